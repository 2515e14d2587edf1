/*
 * Keeps a single font cache, made on first use, that maps names to fonts. The map holds plain
 * pointers, while a separate list owns the fonts, so several names can lead to one font without
 * freeing it twice. Deleting the cache makes pointers handed out earlier invalid.
 */
#include "text/TFontData.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "text/BuiltinMvecFont.h"
#include "text/TPfMiniVecDraw.h"

namespace {
TFontData* gFontData = nullptr;
}

TFontData* TFontData::instance() {
    if (!gFontData) gFontData = new TFontData;
    return gFontData;
}

void TFontData::deleteInstance() {
    // Cached spans name glyph programs by address; they must not outlive the
    // fonts whose bytes those addresses point into.
    TPfMiniVecDraw::deleteInstance();
    delete gFontData;
    gFontData = nullptr;
}

std::vector<uint8_t> TFontData::BuiltinFontImage() {
    return std::vector<uint8_t>(kBuiltinMvecFont, kBuiltinMvecFont + kBuiltinMvecFontSize);
}

bool TFontData::readFontFile(const str& name, std::vector<uint8_t>& bytes) {
    std::string whole;
    if (!TFile::ReadWholeFile(name, whole)) return false;
    bytes.assign(whole.begin(), whole.end());
    return true;
}

TMvecFont* TFontData::GetMvec(const str& name) {
    auto it = mFonts.find(name);
    if (it != mFonts.end()) return it->second;

    TMvecFont* font = nullptr;
    std::vector<uint8_t> bytes;
    if (name == kDefaultName) {
        mOwned.push_back(std::make_unique<TMvecFont>(BuiltinFontImage()));
        font = mOwned.back().get();
    } else if (readFontFile(name, bytes)) {
        mOwned.push_back(std::make_unique<TMvecFont>(std::move(bytes)));
        font = mOwned.back().get();
    } else {
        // At most two steps deep: an unreadable name asks for the fallback file, and if that fails
        // too, for the built-in font, which is made from memory and asks no further.
        font = GetMvec(name == kFallbackFile ? kDefaultName : kFallbackFile);
    }
    if (!font) WriteDbg("Font not found: %s", name.c_str());
    mFonts[name] = font;
    return font;
}
