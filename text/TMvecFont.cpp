#include "text/TMvecFont.h"

#include <algorithm>
#include <cstring>

namespace {

// Handed out for glyphs whose program lies outside the data.
const uint8_t kEmptyProgram[1] = {TMvecFont::kOpEnd};
constexpr uint32_t kNoProgram = UINT32_MAX;

constexpr size_t kCode = 0, kMinX = 4, kMaxX = 6, kTop = 8, kBottom = 10, kAdvance = 12, kOffset = 14;

uint16_t read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t read32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

// Operand bytes after an opcode; -1 for an opcode that ends a program (the
// end opcode, and any unknown one, which the rasteriser stops at too).
int operandBytes(uint8_t op) {
    switch (op) {
    case TMvecFont::kOpLayer: return 0;
    case TMvecFont::kOpLeftColour:
    case TMvecFont::kOpRightColour: return 1;
    case TMvecFont::kOpMove:
    case TMvecFont::kOpLine: return 4;
    case TMvecFont::kOpQuad: return 8;
    case TMvecFont::kOpDefineColour: return 3;
    default: return -1;
    }
}

}  // namespace

TMvecFont::TMvecFont(std::vector<uint8_t> data) : mData(std::move(data)) {
    if (mData.size() < kHeaderSize || std::memcmp(mData.data(), "MVC4", 4) != 0) {
        mData.clear();
        return;
    }
    // Records that lie inside the data, in strictly ascending code order
    // (the lookup is a binary search); the table ends at the first that is not.
    const size_t declared = read16(mData.data() + 4);
    const size_t fit = (mData.size() - kHeaderSize) / kRecordSize;
    const size_t limit = std::min(declared, fit);
    mCodes.reserve(limit);
    for (size_t i = 0; i < limit; ++i) {
        const uint32_t code = read32(mData.data() + kHeaderSize + i * kRecordSize + kCode);
        if (!mCodes.empty() && code <= mCodes.back()) break;
        mCodes.push_back(code);
    }
    mCount = int(mCodes.size());
    sealPrograms(kHeaderSize + size_t(mCount) * kRecordSize);

    // Ascent from the capital W; a font without one takes its tallest ink.
    const int w = GetGlyphIndex('W');
    if (w >= 0) {
        mAscent = -GetGlyphTop(w);
    } else {
        for (int i = 0; i < mCount; ++i) mAscent = std::max(mAscent, -GetGlyphTop(i));
    }
    // Descenders of the basic Latin letters define the descent; the
    // underscore may hang lower.
    for (int i = 0; i < mCount && mCodes[size_t(i)] < 128; ++i)
        if (mCodes[size_t(i)] != '_') mDescent = std::max(mDescent, GetGlyphBottom(i));

    const float s = gLSTop + gLSBot;
    const float extra = (mAscent + mDescent) * s / (1.0f - s);
    const float above = mAscent + gLSTop * extra / s;
    const float below = mDescent + gLSBot * extra / s;
    mSquash.resize(size_t(mCount), 1.0f);
    for (int i = 0; i < mCount; ++i) {
        const float up = above > 0 ? -GetGlyphTop(i) / above : 0.0f;
        const float down = below > 0 ? GetGlyphBottom(i) / below : 0.0f;
        const float most = std::max(up, down);
        if (most > 1.0f) mSquash[size_t(i)] = 1.0f / most;
    }
}

// Checks every glyph's program once: an offset outside the programs area
// gives the glyph the empty program, and an instruction whose operands run
// past the data becomes the end of its program. An end opcode placed after
// the data ends a program that runs into it. Programs may share bytes; each
// instruction start is walked at most once, so a hostile file with many
// glyphs over one long program costs no more than the data's size.
void TMvecFont::sealPrograms(size_t programsStart) {
    const size_t size = mData.size();
    mData.push_back(kOpEnd);
    mOffsets.assign(size_t(mCount), kNoProgram);
    std::vector<uint8_t> sound(size + 1, 0);
    std::vector<size_t> walked;
    for (int i = 0; i < mCount; ++i) {
        const uint32_t offset = read32(mData.data() + kHeaderSize + size_t(i) * kRecordSize + kOffset);
        if (offset < programsStart || offset >= size) continue;
        mOffsets[size_t(i)] = offset;
        walked.clear();
        size_t p = offset;
        while (!sound[p]) {
            walked.push_back(p);
            const int operands = operandBytes(mData[p]);
            if (operands < 0) break;
            if (p + 1 + size_t(operands) > size) {
                mData[p] = kOpEnd;
                break;
            }
            p += 1 + size_t(operands);
        }
        for (size_t q : walked) sound[q] = 1;
    }
}

int16_t TMvecFont::field(int index, size_t offset) const {
    return int16_t(read16(mData.data() + kHeaderSize + size_t(index) * kRecordSize + offset));
}

int TMvecFont::GetGlyphIndex(unsigned long code) const {
    int lo = 0, hi = mCount - 1;
    const uint32_t c = uint32_t(code);
    if (uint64_t(code) > UINT32_MAX) return -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const uint32_t m = mCodes[size_t(mid)];
        if (m == c) return mid;
        if (m < c)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

unsigned long TMvecFont::GetGlyphCode(int index) const {
    return index >= 0 && index < mCount ? mCodes[size_t(index)] : 0;
}

float TMvecFont::GetGlyphMinX(int index) const { return index >= 0 && index < mCount ? field(index, kMinX) / 128.0f : 0; }
float TMvecFont::GetGlyphMaxX(int index) const { return index >= 0 && index < mCount ? field(index, kMaxX) / 128.0f : 0; }
float TMvecFont::GetGlyphTop(int index) const { return index >= 0 && index < mCount ? field(index, kTop) / 128.0f : 0; }
float TMvecFont::GetGlyphBottom(int index) const {
    return index >= 0 && index < mCount ? field(index, kBottom) / 128.0f : 0;
}
float TMvecFont::GetGlyphAdvance(int index) const {
    return index >= 0 && index < mCount ? field(index, kAdvance) / 128.0f : 0;
}

const uint8_t* TMvecFont::GetGlyphData(int index) const {
    if (index < 0 || index >= mCount) return nullptr;
    const uint32_t offset = mOffsets[size_t(index)];
    return offset == kNoProgram ? kEmptyProgram : mData.data() + offset;
}

float TMvecFont::GetGlyphScaleY(int index) const { return index >= 0 && index < mCount ? mSquash[size_t(index)] : 1.0f; }

float TMvecFont::GetLeading(bool top) const {
    const float s = gLSTop + gLSBot;
    const float extra = (mAscent + mDescent) * s / (1.0f - s);
    return extra * (top ? gLSTop : gLSBot) / s;
}
