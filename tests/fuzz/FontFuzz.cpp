// An MVC4 font file: its glyph table and metrics, and the rasteriser drawing
// its glyph programs into a texture at a scale and phase the input picks.
#include "FuzzPlatform.h"

#include "platform/TTexture.h"
#include "platform/TTypes.h"
#include "text/TMvecFont.h"
#include "text/TPfMiniVecDraw.h"

#include <algorithm>
#include <vector>

namespace {

// Enough glyphs to reach every part of a large table; a font of more draws
// the rest the same way.
constexpr int kGlyphsDrawn = 96;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzPlatform::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<TTexture> target = TTexture::Create(96, 64, true);
    // The last byte, when there is one, picks the scale (1 to 16 sub-pixels
    // per font unit) and the pen's quarter-pixel phase.
    const uint8_t knobs = size ? data[size - 1] : 0;
    TMvecFont font(std::vector<uint8_t>(data, data + size));
    font.GetGlyphIndex('A');
    font.GetGlyphIndex(0xffffffffu);
    (void)font.GetLeading(true);
    (void)font.GetLeading(false);

    // One rasteriser for the process, its span cache emptied per font: the
    // cache is keyed by the font's programs, which go with the font.
    static TPfMiniVecDraw draw(1);
    draw.ClearCache();
    draw.Calibrate();
    const float scale = float(1 + (knobs & 15));
    draw.SetScale(scale, scale);
    draw.SetColor(1, TColor(1, 1, 1, 1), 1);
    draw.SetColor(2, TColor(1, 0, 0, 1), 0.5f);
    draw.Start(8, 40, target);
    int pen = knobs >> 6;
    for (int i = -1; i < std::min(font.GetGlyphCount(), kGlyphsDrawn) + 1; ++i) {
        (void)font.GetGlyphCode(i);
        (void)font.GetGlyphScaleY(i);
        const float advance = font.GetGlyphAdvance(i) + font.GetGlyphMaxX(i) - font.GetGlyphMinX(i) +
                              font.GetGlyphTop(i) - font.GetGlyphBottom(i);
        if (const uint8_t* program = font.GetGlyphData(i)) draw.Draw(program, pen, 0);
        // Keep the pen inside the texture's reach whatever the advances.
        pen = (pen + int(std::clamp(advance, 0.0f, 64.0f) * scale)) % 1024;
    }
    draw.Stop();
    target->Clear();
    return 0;
}
