#pragma once
// Builds "MVC4" vector font images from the outlines of a TrueType or
// OpenType font read with FreeType: one glyph record per character the font
// has, sorted by code, and one outline program per glyph. Output depends
// only on the font file and the codes asked for.
#include <cstdint>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

class MvecFontBuilder {
public:
    // MVC4 font units per em. The format holds coordinates of +-256 units
    // in steps of 1/128, so this gives +-4 em in steps of 1/8192 em.
    static constexpr double kUnitsPerEm = 64.0;

    MvecFontBuilder() = default;
    ~MvecFontBuilder();
    MvecFontBuilder(const MvecFontBuilder&) = delete;
    MvecFontBuilder& operator=(const MvecFontBuilder&) = delete;

    bool load(const std::string& fontPath, std::string& error);
    // Adds the glyphs the font has among the codes; returns how many.
    int addCodes(const std::vector<uint32_t>& codes);
    std::vector<uint8_t> build() const;
    // Glyphs whose contours overlap so that even-odd filling differs from
    // the font's non-zero filling and that could not be split into two
    // layers (reported by the tool).
    const std::vector<uint32_t>& unresolvedOverlaps() const { return mUnresolved; }

private:
    struct Glyph {
        uint32_t code = 0;
        int16_t minX = 0, maxX = 0, top = 0, bottom = 0, advance = 0;
        std::vector<uint8_t> program;
    };
    bool convert(uint32_t code, Glyph& glyph);

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    std::vector<Glyph> mGlyphs;
    std::vector<uint32_t> mUnresolved;
};
