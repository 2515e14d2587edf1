/*
 * Runs the platform window in two states, chosen by Manager::finishedLoading. Until it is set,
 * ticks leave the manager alone and drawing paints a loading screen from Manager::loadedChunks;
 * afterwards both update and draw go to the manager's instance. Either way, drawing happens
 * between Begin2d and End2d.
 */
#include "zgui/ui/ZGame.h"

#include "platform/TRenderer.h"
#include "platform/TVertexSet.h"
#include "platform/TWindowManager.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Settings.h"
#include "zgui/ui/InitialLoadingGraphic.h"
#include "zgui/ui/Manager.h"

#include <algorithm>

namespace ZGUI {

namespace {
// The load bar: 17 steps fill a 748-pixel bar inside a 750-pixel frame.
constexpr int kLoadBarSteps = 17;
constexpr int kLoadBarHalfWidth = 375;
constexpr int kLoadBarFill = 748;
}  // namespace

TWindow* ZGameDynamicCreate() { return new ZGame; }

TClassId ZGame::ClassId() { return reinterpret_cast<TClassId>(&ZGameDynamicCreate); }

void ZGame::UpdateGame() {
    if (Manager::finishedLoading) Manager::instance()->update();
    // Requested during loading too, so the bar can advance before the manager gets any updates.
    TWindowManager::GetInstance()->InvalidateScreen();
}

void ZGame::drawFillRect(double x1, double y1, double x2, double y2, double r, double g, double b, double a) {
    const TColor32 c{TColor(float(r), float(g), float(b), float(a))};
    const float l = float(x1), t = float(y1), rt = float(x2), bt = float(y2);
    TTransformedLitVert v[6];
    // Two triangles sharing the diagonal from top right to bottom left.
    const TVec2 corners[6] = {{l, t}, {rt, t}, {l, bt}, {rt, t}, {rt, bt}, {l, bt}};
    for (int i = 0; i < 6; ++i) {
        v[i].pos = corners[i];
        v[i].color = c;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    renderer->SetTexture(nullptr);
    renderer->DrawVertices(TRenderer::kDrawTriangleList, TVertexSet(v, 6));
}

void ZGame::Draw() {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->Begin2d();
    if (Manager::finishedLoading) {
        Manager::instance()->draw();
    } else {
        const int w = Settings::current().width, h = Settings::current().height;
        // The clamp keeps the bar inside its frame if more than 17 chunks are counted.
        const double p = std::clamp(double(Manager::loadedChunks) / kLoadBarSteps, 0.0, 1.0);
        drawFillRect(0, 0, w, h, 0, 0, 0, 1);
        InitialLoadingGraphic::instance()->draw(0.45f, 0.5f, 0.55f);
        drawFillRect(w / 2 - kLoadBarHalfWidth, h - 40, w / 2 + kLoadBarHalfWidth, h - 20, 0.45, 0.5, 0.55, 1);
        // Painted over the frame, inset one pixel on each side. With 5 chunks loaded the fill is
        // 748 * 5 / 17 = 220 pixels wide.
        drawFillRect(w / 2 - (kLoadBarHalfWidth - 1), h - 39, w / 2 - (kLoadBarHalfWidth - 1) + roundToInt(kLoadBarFill * p),
                     h - 21, 0.85, 0.85, 1, 1);
    }
    renderer->End2d();
}

}  // namespace ZGUI
