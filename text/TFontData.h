#pragma once
// The process-wide cache of loaded MVC4 fonts by file name. A font is loaded
// on first use and kept until the cache is deleted; callers hold plain
// pointers that stay valid until then. The rasteriser's span cache is keyed by
// the fonts' glyph programs, so deleting the cache deletes the rasteriser too.
#include "platform/str.h"
#include "text/TMvecFont.h"

#include <map>
#include <memory>
#include <vector>

class TFontData {
public:
    // The name that selects the font built into the program.
    static constexpr const char* kDefaultName = "__DEFAULT";
    // The fallback file for missing fonts and missing characters.
    static constexpr const char* kFallbackFile = "fonts/default.mvec";

    static TFontData* instance();
    static void deleteInstance();

    // The font of a file name, loaded on first use. A file that cannot be
    // read gives the fallback file's font, and without that the built-in
    // font; either way the result is cached under the name asked for, so a
    // missing file costs one attempt, and names that fall back share the
    // one fallback font.
    TMvecFont* GetMvec(const str& name);

    // A copy of the built-in font's file image.
    static std::vector<uint8_t> BuiltinFontImage();

private:
    TFontData() = default;
    static bool readFontFile(const str& name, std::vector<uint8_t>& bytes);

    std::map<str, TMvecFont*> mFonts;
    std::vector<std::unique_ptr<TMvecFont>> mOwned;
};
