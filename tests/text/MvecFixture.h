#pragma once
// Small MVC4 font images built in the tests, and a data root holding them.
#include "support/TempDir.h"
#include "text/TTextGraphic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Outline program bytes; coordinates in font units.
class Program {
public:
    Program& move(float x, float y);
    Program& line(float x, float y);
    Program& quad(float cx, float cy, float x, float y);
    Program& left(uint8_t colour);
    Program& right(uint8_t colour);
    Program& layer();
    Program& define(uint8_t r, uint8_t g, uint8_t b);
    Program& end();
    Program& raw(std::initializer_list<uint8_t> bytes);
    // A filled axis-aligned rectangle in colour 1 (a one-colour glyph).
    static Program box(float x0, float y0, float x1, float y1);
    const std::vector<uint8_t>& bytes() const { return mBytes; }

private:
    Program& point(uint8_t op, float x, float y);
    std::vector<uint8_t> mBytes;
};

struct FixtureGlyph {
    uint32_t code = 0;
    float minX = 0, maxX = 0, top = 0, bottom = 0, advance = 0;
    std::vector<uint8_t> program = {8};
};

// The file image: header, records in the given order, then the programs.
std::string buildMvec(const std::vector<FixtureGlyph>& glyphs);

// The layout tests' font. Ascent 6 and descent 2 font units, so at a size of
// 10 pixels one font unit is exactly one pixel (4 quarter pixels):
//  - 'W' and most printable ASCII letters: advance 5, ink 0..4, top -6;
//  - 'g': the same with its ink down to 2 (the descent);
//  - 'f': advance 5 but ink to 6 (overhangs the next letter);
//  - ' ': advance 3, no ink; U+00AD soft hyphen: advance 3, ink 0..3;
//  - no 'Z' and no U+263A.
std::vector<FixtureGlyph> boxFontGlyphs();
// The fallback font of the layout tests: 'Z' and U+263A, advance 7.
std::vector<FixtureGlyph> fallbackFontGlyphs();

// A data root with fonts/box.mvec and fonts/default.mvec, made the file
// layer's data root for the test's life; the text engine's singletons and
// the platform object are deleted when it ends.
class TextDataRoot {
public:
    TextDataRoot();
    ~TextDataRoot();
    const TempDir& dir() const { return mDir; }
    void write(const std::string& name, const std::string& bytes) const;

private:
    TempDir mDir;
};

// A text graphic owned by a test, destroyed as the game destroys one.
struct GraphicDeleter {
    void operator()(TTextGraphic* g) const { TTextGraphic::Destroy(g); }
};
using Graphic = std::unique_ptr<TTextGraphic, GraphicDeleter>;
