/*
 * Measures and draws text through one shared text graphic, which each call refills with its own
 * string. Centred and right-aligned drawing measure first, then reduce to drawStringFromLeft with
 * a shifted x.
 */
#include "zgui/media/Font.h"

#include "text/TTextGraphic.h"
#include "zgui/core/BlendMode.h"
#include "zgui/core/Functions.h"

#include <algorithm>
#include <cmath>

namespace ZGUI {

namespace {

constexpr unsigned kBoxSize = 1000;

void setNormalBlending() { BlendMode::set(0); }

}  // namespace

Font::~Font() { TTextGraphic::Destroy(mText); }

void Font::loadPlatformFont(str fileName) {
    mFontName = fileName;
    TTextGraphic::Destroy(mText);
    // The graphic starts out white, so setColour must come after loading; before it, the colour is
    // dropped. A negative height is raised to 0, as the unsigned cast would turn it into a huge
    // number.
    mText = TTextGraphic::Create("", kBoxSize, kBoxSize, 0, mFontName.c_str(), unsigned(std::max(mHeightPix, 0)),
                                 TColor(1, 1, 1, 1));
}

void Font::setColour(double r, double g, double b, double a) {
    if (mText) mText->SetColor(TColor(float(r), float(g), float(b), float(a)));
}

void Font::setKerning(float kerning) { mKerning = roundToInt(kerning); }

int Font::getStringWidth(const str& text) {
    if (!mText) return 0;
    mText->SetText(text);
    TRect bounds;
    mText->GetTextBounds(&bounds, 1.0f);
    return bounds.right - bounds.left;
}

void Font::drawStringFromLeft(const str& text, int x, int y) {
    setNormalBlending();
    if (!mText) return;
    mText->SetText(text);
    mText->Draw(TVec2(float(x), float(y)), kBoxSize, 1.0f, 0, 1.0f, nullptr);
}

void Font::drawStringCentered(const str& text, int x1, int x2, int y) {
    setNormalBlending();
    const int width = getStringWidth(text);
    // With x1 = 100, x2 = 300 and width 51, the text starts at 200 - 25 = 175.
    drawStringFromLeft(text, (x1 + x2) / 2 - width / 2, y);
}

void Font::drawStringFromRight(const str& text, int x, int y) {
    setNormalBlending();
    const int width = getStringWidth(text);
    drawStringFromLeft(text, x - width, y);
}

}  // namespace ZGUI
