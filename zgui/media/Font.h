#pragma once
// One font file at one pixel height and colour, wrapped around one text
// graphic: measures a line of text and draws it from the left, centred
// between two x values or ending at an x value. Positions are screen pixels;
// (x, y) is the top-left of the layout box, which is 1000 x 1000 pixels, so a
// longer text wraps. Markup in the text is honoured. Owns its text graphic.
#include "platform/str.h"

class TTextGraphic;

namespace ZGUI {

class Font {
public:
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Creates the text graphic for the file at the current pixel height.
    void loadPlatformFont(str fileName);
    str getFontName() const { return mFontName; }

    int getHeightPix() const { return mHeightPix; }
    // Only stores the number: a font already loaded keeps its size.
    void setHeightPix(int pixels) { mHeightPix = pixels; }
    void setColour(double r, double g, double b, double a);
    // Kept for callers that save and restore it; measuring and drawing do
    // not use it.
    void setKerning(float kerning);
    float getKerning() const { return float(mKerning); }

    // Width in whole pixels; the text stays set in the graphic.
    int getStringWidth(const str& text);
    void drawStringFromLeft(const str& text, int x, int y);
    void drawStringCentered(const str& text, int x1, int x2, int y);
    void drawStringFromRight(const str& text, int x, int y);

    TTextGraphic* getTextGraphic() const { return mText; }

private:
    TTextGraphic* mText = nullptr;
    int mHeightPix = 10;
    str mFontName;
    int mKerning = 0;
};

}  // namespace ZGUI
