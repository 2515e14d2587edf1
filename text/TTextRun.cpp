/*
 * Opens a run by copying the style in force in the markup state, then finds the font of its face
 * and derives from that font's metrics the scale and baseline used to place glyphs.
 */
#include "text/TTextRun.h"

#include "text/TFontData.h"
#include "text/TMvecFont.h"
#include "text/TTextState.h"

#include <cmath>

TTextRun::TTextRun(const TTextState* state, int first, TMvecFont* fallback) : firstByte(first) {
    const TFontEntry& entry = state->CurrentFont();
    size = entry.size;
    colour = entry.colour;
    bold = state->bold;
    italic = state->italic;
    underline = state->underline;
    linkId = state->linkId;
    linkColour = state->linkColour;
    outlineSize = state->outlineSize;
    outlineColour = state->outlineColour;
    fontDepth = state->fontDepth;

    font = TFontData::instance()->GetMvec(entry.face);
    if (fallback) {
        faceFont = font;
        font = fallback;
    }
    // Without a font, scale and baselineOffset keep their 0.
    if (!font) return;
    // A line of the font is exactly size pixels tall, leading included.
    const float height = font->GetAscent() + font->GetDescent();
    // With a line percent of 1, size 16 and height 2048 give 16 * 4 / 2048 = 0.03125.
    if (height > 0) scale = TMvecFont::GetLinePercent() * float(size) * 4.0f / height;
    baselineOffset = int(std::trunc(scale * (font->GetAscent() + font->GetLeading(true))));
}
