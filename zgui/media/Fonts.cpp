/*
 * Creates the standard fonts once, in table order, and hands them out by index. The shared
 * instance owns them, so deleteInstance() ends every pointer getFont() gave.
 */
#include "zgui/media/Fonts.h"

#include "zgui/core/Pathnames.h"

#include "zgui/media/Font.h"

namespace ZGUI {

namespace {

Fonts* gFonts = nullptr;

struct StandardFont {
    const char* file;
    int pixels;
};
// file in the fonts folder, pixel height
constexpr StandardFont kStandardFonts[Fonts::kCount] = {
    {"ar.mvec", 17}, {"ar.mvec", 14}, {"ar.mvec", 20}, {"sh.mvec", 45}, {"ar.mvec", 30}, {"ar.mvec", 21},
};


}  // namespace

Fonts* Fonts::instance() {
    if (!gFonts) gFonts = new Fonts;
    return gFonts;
}

void Fonts::deleteInstance() {
    delete gFonts;
    gFonts = nullptr;
}

Fonts::Fonts() {
    for (const StandardFont& standard : kStandardFonts) {
        auto* font = new Font;
        // The height must be set before loading, which reads it, and the colour after, since
        // loading makes a new white graphic.
        font->setHeightPix(standard.pixels);
        font->loadPlatformFont(Pathnames::instance()->getFonts() + standard.file);
        font->setColour(0, 0, 0, 1);
        mFonts.push_back(font);
    }
}

Fonts::~Fonts() {
    for (Font* font : mFonts) delete font;
    mFonts.clear();
}

Font* Fonts::getFont(int index) const {
    // Indexes follow the table, so 3 is sh.mvec at 45 pixels; outside it the result is null.
    if (index < 0 || index >= int(mFonts.size())) return nullptr;
    return mFonts[size_t(index)];
}

}  // namespace ZGUI
