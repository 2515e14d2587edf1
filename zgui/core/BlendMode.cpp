/*
 * Remembers the last mode to spare repeated renderer calls. After reset, set(0) sends nothing, so
 * the renderer must already be blending normally.
 */
#include "zgui/core/BlendMode.h"

#include "platform/TRenderer.h"

namespace ZGUI {

namespace {
int gMode = 0;
}  // namespace

void BlendMode::set(int mode) {
    if (mode == gMode) return;
    gMode = mode;
    if (mode == 0) TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
    if (mode == 1) TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendAdditive);
}

int BlendMode::get() { return gMode; }

void BlendMode::reset() { gMode = 0; }

}  // namespace ZGUI
