#pragma once
// Any part of a picture stretched as SDL's software renderer stretches it
// with smooth sampling (SDL_SoftStretchLinear: a rectangle of 32-bit pixels
// scaled to another size): pixel for pixel the same, yet only the part asked
// for is worked out, so a picture of which a corner shows costs the corner.
// Kit-internal: used by the renderer.
#include <cstdint>

struct TStretch {
    // The source: a rectangle of w x h pixels (each at least 2), the first
    // at pixels, pitch pixels from one row to the next.
    const uint32_t* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    // The size it is stretched to.
    int toW = 0, toH = 0;
    // Mirrored after stretching: left to right, top to bottom.
    bool flipX = false, flipY = false;

    // Writes the pixels (x, y) .. (x + width, y + height) of the stretched
    // (and mirrored) picture, which must lie inside it, to out, outPitch
    // pixels from one row to the next.
    void run(int x, int y, int width, int height, uint32_t* out, int outPitch) const;
};
