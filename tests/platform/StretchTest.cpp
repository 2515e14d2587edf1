// Any part of a picture stretched smoothly and mirrored is pixel for pixel
// the part of what SDL's own stretch makes of the whole picture.
#include "platform/TStretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Busy pixels: every channel, alpha included, varies from pixel to pixel.
std::vector<uint32_t> busyPixels(int w, int h) {
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    uint32_t seed = 12345;
    for (uint32_t& p : out) {
        // A fixed seed gives the same picture on each run. The multiplication wraps modulo 2^32,
        // as unsigned arithmetic does.
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a sequence repeat quickly (the lowest just alternates), so higher
        // bits are mixed into them.
        p = seed ^ (seed >> 13);
    }
    return out;
}

// SDL's smooth stretch of the source rectangle to w x h, then mirrored.
std::vector<uint32_t> sdlStretch(SDL_Surface* source, const SDL_Rect& from, int w, int h, bool flipX, bool flipY) {
    // SDL_SoftStretchLinear works between 32-bit surfaces of one format, so this one matches the
    // source's.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect to{0, 0, w, h};
    SDL_SoftStretchLinear(source, &from, out, &to);
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    // Mirroring is done by reading from the far side: with w = 37 and flipX, x = 0 takes column
    // 36. SDL's pitch counts bytes, hence the division by 4 to step in pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y * w + x)] = static_cast<const uint32_t*>(
                out->pixels)[(flipY ? h - 1 - y : y) * (out->pitch / 4) + (flipX ? w - 1 - x : x)];
    SDL_FreeSurface(out);
    return pixels;
}

TEST(StretchTest, EveryPartIsWhatSdlMakesOfTheWhole) {
    constexpr int kW = 70, kH = 50;
    std::vector<uint32_t> picture = busyPixels(kW, kH);
    // The surface uses picture's memory without copying it, so picture must outlive it. A row is
    // 70 * 4 = 280 bytes.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(source, nullptr);
    struct Case {
        const char* what;
        SDL_Rect from;
        int w, h;
    };
    const Case cases[] = {
        {"grown a little", {0, 0, 32, 32}, 37, 41},
        {"grown much", {3, 5, 20, 16}, 301, 255},
        {"shrunk", {0, 0, 70, 50}, 23, 17},
        {"shrunk to two", {10, 10, 40, 30}, 2, 2},
        {"grown from two", {6, 7, 2, 2}, 40, 33},
        {"the same size", {1, 2, 30, 20}, 30, 20},
        {"one axis grown, the other shrunk", {0, 0, 64, 48}, 200, 30},
        {"an odd ratio", {9, 1, 61, 49}, 257, 181},
    };
    for (const Case& c : cases)
        for (int mirror = 0; mirror < 4; ++mirror) {
            // Bit 0 of mirror flips left to right and bit 1 top to bottom, so 0 to 3 cover the
            // four combinations; 2 is top to bottom alone.
            const bool flipX = mirror & 1, flipY = mirror & 2;
            SCOPED_TRACE(std::string(c.what) + (flipX ? ", mirrored left to right" : "") +
                         (flipY ? ", mirrored top to bottom" : ""));
            const std::vector<uint32_t> whole = sdlStretch(source, c.from, c.w, c.h, flipX, flipY);
            TStretch s;
            // Starts at the upper left pixel of the source rectangle: {3, 5, 20, 16} gives 5 * 70
            // + 3 = 353. The pitch set next counts pixels, where SDL's counts bytes.
            s.pixels = picture.data() + c.from.y * kW + c.from.x;
            s.pitch = kW;
            s.w = c.from.w;
            s.h = c.from.h;
            s.toW = c.w;
            s.toH = c.h;
            s.flipX = flipX;
            s.flipY = flipY;
            // The whole, each edge's band and a middle part, each alone.
            const SDL_Rect parts[] = {{0, 0, c.w, c.h},
                                      {0, 0, std::min(3, c.w), c.h},
                                      {c.w - std::min(3, c.w), 0, std::min(3, c.w), c.h},
                                      {0, c.h - 1, c.w, 1},
                                      {c.w / 3, c.h / 4, c.w / 2 + 1, c.h / 2}};
            // At 37 x 41 the middle part is {12, 10, 19, 20}. At 2 x 2 the min calls narrow the
            // side bands to 2, so no part reaches outside the whole.
            for (const SDL_Rect& part : parts) {
                std::vector<uint32_t> got(size_t(part.w) * size_t(part.h), 0);
                // The part is written packed, part.w pixels from row to row, so got is indexed by
                // the part's own width and whole by c.w with the part's offset added.
                s.run(part.x, part.y, part.w, part.h, got.data(), part.w);
                // Counting first gives one failure per part instead of one per pixel.
                int differing = 0;
                for (int y = 0; y < part.h; ++y)
                    for (int x = 0; x < part.w; ++x)
                        if (got[size_t(y * part.w + x)] != whole[size_t((part.y + y) * c.w + part.x + x)]) ++differing;
                EXPECT_EQ(differing, 0) << "part at " << part.x << ", " << part.y << ", " << part.w << " x " << part.h;
            }
        }
    SDL_FreeSurface(source);
}

}  // namespace
