/*
 * Builds font images in memory and sets up the folder the tests load them from. Program appends
 * opcodes and operands to a byte list, and buildMvec joins a header, glyph records and those byte
 * lists into one image. TextDataRoot writes two such images to its temporary folder, then makes
 * that folder the data folder. Its destructor drops the global objects and settings, so the next
 * test starts afresh.
 */
#include "MvecFixture.h"

#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindowManager.h"
#include "text/TFontData.h"
#include "text/TTextGraphic.h"

#include <cmath>

namespace {
// Low byte first; a negative value keeps its two's complement bits, so -768 (-6 units) becomes 00
// FD.
void put16(std::string& out, int v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
}
// Coordinates are stored in 1/128 units, so 4.25 becomes 544. Sixteen signed bits hold -256 to
// just under 256 units.
int fix(float v) { return int(std::lround(v * 128.0f)); }
}  // namespace

Program& Program::point(uint8_t op, float x, float y) {
    mBytes.push_back(op);
    const int fx = fix(x), fy = fix(y);
    mBytes.push_back(uint8_t(fx & 0xff));
    mBytes.push_back(uint8_t((fx >> 8) & 0xff));
    mBytes.push_back(uint8_t(fy & 0xff));
    mBytes.push_back(uint8_t((fy >> 8) & 0xff));
    return *this;
}
Program& Program::move(float x, float y) { return point(4, x, y); }
Program& Program::line(float x, float y) { return point(5, x, y); }
// The end point follows the control point without an opcode of its own: nine bytes in all.
Program& Program::quad(float cx, float cy, float x, float y) {
    point(6, cx, cy);
    const int fx = fix(x), fy = fix(y);
    mBytes.insert(mBytes.end(), {uint8_t(fx & 0xff), uint8_t((fx >> 8) & 0xff), uint8_t(fy & 0xff),
                                 uint8_t((fy >> 8) & 0xff)});
    return *this;
}
Program& Program::left(uint8_t colour) { return raw({2, colour}); }
Program& Program::right(uint8_t colour) { return raw({3, colour}); }
Program& Program::layer() { return raw({1}); }
Program& Program::define(uint8_t r, uint8_t g, uint8_t b) { return raw({7, r, g, b}); }
Program& Program::end() { return raw({8}); }
Program& Program::raw(std::initializer_list<uint8_t> bytes) {
    mBytes.insert(mBytes.end(), bytes);
    return *this;
}
// The fourth line returns to the start, closing the outline. The program takes 5 + 2 + 4 x 5 + 1 =
// 28 bytes.
Program Program::box(float x0, float y0, float x1, float y1) {
    Program p;
    p.move(x0, y0).left(1).line(x1, y0).line(x1, y1).line(x0, y1).line(x0, y0).end();
    return p;
}

std::string buildMvec(const std::vector<FixtureGlyph>& glyphs) {
    std::string out = "MVC4";
    put16(out, int(glyphs.size()));
    out.append(6, '\0');
    // Offsets count from the start of the image: with two glyphs the first program lies at 12 + 36
    // = 48.
    uint32_t offset = uint32_t(12 + 18 * glyphs.size());
    for (const FixtureGlyph& g : glyphs) {
        put32(out, g.code);
        put16(out, fix(g.minX));
        put16(out, fix(g.maxX));
        put16(out, fix(g.top));
        put16(out, fix(g.bottom));
        put16(out, fix(g.advance));
        put32(out, offset);
        offset += uint32_t(g.program.size());
    }
    for (const FixtureGlyph& g : glyphs) out.append(g.program.begin(), g.program.end());
    return out;
}

// Codes must ascend, because the reader searches them as a sorted table.
std::vector<FixtureGlyph> boxFontGlyphs() {
    std::vector<FixtureGlyph> glyphs;
    glyphs.push_back({' ', 0, 0, 0, 0, 3, {8}});
    for (uint32_t c = '!'; c <= '~'; ++c) {
        if (c == 'Z') continue;
        FixtureGlyph g{c, 0, 4, -6, 0, 5, Program::box(0, -6, 4, 0).bytes()};
        if (c == 'g') g = {c, 0, 4, -6, 2, 5, Program::box(0, -6, 4, 2).bytes()};
        if (c == 'f') g = {c, 0, 6, -6, 0, 5, Program::box(0, -6, 6, 0).bytes()};
        glyphs.push_back(g);
    }
    glyphs.push_back({0xAD, 0, 3, -3, -2, 3, Program::box(0, -3, 3, -2).bytes()});
    return glyphs;
}

std::vector<FixtureGlyph> fallbackFontGlyphs() {
    return {{'W', 0, 6, -6, 0, 7, Program::box(0, -6, 6, 0).bytes()},
            {'Z', 0, 6, -6, 0, 7, Program::box(0, -6, 6, 0).bytes()},
            {0x263A, 0, 6, -6, 0, 7, Program::box(0, -6, 6, 0).bytes()}};
}

TextDataRoot::TextDataRoot() {
    write("fonts/box.mvec", buildMvec(boxFontGlyphs()));
    write("fonts/default.mvec", buildMvec(fallbackFontGlyphs()));
    TFolders folders;
    folders.data = mDir.str() + "/";
    TFile::SetFolders(folders);
    TTextGraphic::mLegacyLineWrap = false;
}

// The temporary folder outlives this body, since members are destroyed after it.
TextDataRoot::~TextDataRoot() {
    TFontData::deleteInstance();
    TTextGraphic::mLegacyLineWrap = false;
    TWindowManager::DeleteInstance();
    TRenderer::DeleteInstance();
    TPlatform::DeleteInstance();
    TFile::SetFolders(TFolders{});
}

void TextDataRoot::write(const std::string& name, const std::string& bytes) const { mDir.write(name, bytes); }
