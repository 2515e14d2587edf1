#pragma once
// How TTexture::DrawSprite places a texture: the pivot (pixels from the source
// rectangle's top-left) is mapped through mMatrix, so with
// Translation(pos) * Rotation(r) * Scale(sx, sy) the pivot lands on pos, the
// picture is scaled along its own axes and turned about the pivot.
#include "platform/TTypes.h"

#include <cstdint>

struct TDrawSpec {
    enum Flags : uint32_t {
        kFlipX = 1,          // mirror the picture left to right
        kFlipY = 2,          // mirror it top to bottom
        kUseSourceRect = 4,  // draw mSourceRect, not the whole texture
        kUseCenter = 8,      // pivot at mCenter, not the source rectangle's centre
    };

    TMat3 mMatrix;
    TVec2 mCenter;
    TRect mSourceRect;
    TColor mTint{1, 1, 1, 1};
    float mAlpha = 1;
    uint32_t mFlags = 0;
};
