#pragma once
// One "MVC4" vector font held whole in memory: glyph records sorted by
// character code, each with its ink box, advance and outline program. Metrics
// are font units (the file's signed 16-bit values / 128, y down, origin on the
// baseline at the pen). The font owns its file bytes; glyph programs point
// into them and stay valid for the font's life.
//
// The bytes are untrusted: a file that is not MVC4 gives an empty font, a
// table cut short or out of order is read up to its last sound record, a
// program offset outside the data gives an empty glyph, and an instruction
// cut short by the end of the data ends its program there. Every program the
// font hands out therefore ends inside the font's bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

// Shares of a line given to leading above the ascent and below the descent.
constexpr float gLSTop = 0.15f;
constexpr float gLSBot = 0.05f;

class TMvecFont {
public:
    // Outline program opcodes.
    enum Opcode : uint8_t {
        kOpLayer = 1,
        kOpLeftColour = 2,
        kOpRightColour = 3,
        kOpMove = 4,
        kOpLine = 5,
        kOpQuad = 6,
        kOpDefineColour = 7,
        kOpEnd = 8,
    };
    static constexpr size_t kHeaderSize = 12;
    static constexpr size_t kRecordSize = 18;

    // Takes the file image.
    explicit TMvecFont(std::vector<uint8_t> data);

    int GetGlyphCount() const { return mCount; }
    // Record index of a character code, or -1 when the font has none.
    int GetGlyphIndex(unsigned long code) const;
    unsigned long GetGlyphCode(int index) const;

    // Metrics of a glyph in font units; 0 for an index outside the font.
    float GetGlyphMinX(int index) const;
    float GetGlyphMaxX(int index) const;
    float GetGlyphTop(int index) const;
    float GetGlyphBottom(int index) const;
    float GetGlyphAdvance(int index) const;
    // The glyph's outline program; null for an index outside the font.
    const uint8_t* GetGlyphData(int index) const;
    // Vertical squash that keeps an unusually tall or deep glyph inside the
    // line; 1 for ordinary glyphs and for an index outside the font.
    float GetGlyphScaleY(int index) const;

    float GetAscent() const { return mAscent; }
    float GetDescent() const { return mDescent; }
    // Share of a line the glyph area fills (the same for every font).
    static float GetLinePercent() { return 1.0f - gLSTop - gLSBot; }
    // Leading above (top) or below the glyph area, font units.
    float GetLeading(bool top) const;
    bool GetForceBold() const { return false; }
    float GetBoldScale() const { return 1.0f; }

private:
    int16_t field(int index, size_t offset) const;
    void sealPrograms(size_t programsStart);

    std::vector<uint8_t> mData;
    int mCount = 0;
    std::vector<uint32_t> mCodes;
    std::vector<uint32_t> mOffsets;  // a sound program start for each glyph
    std::vector<float> mSquash;
    float mAscent = 0, mDescent = 0;
};
