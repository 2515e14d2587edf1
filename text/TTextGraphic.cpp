#include "text/TTextGraphic.h"

#include "platform/TDebug.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "text/TFontData.h"
#include "text/TMvecFont.h"
#include "text/TPfMiniVecDraw.h"
#include "text/TTextState.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>

bool TTextGraphic::mLegacyLineWrap = false;

namespace {

constexpr unsigned long kSoftHyphen = 0xAD;

// Half away from zero, for values already kept far from the int limits.
int roundAway(float v) {
    if (!(v == v)) return 0;
    v = std::clamp(v, -1.0e9f, 1.0e9f);
    return int(v < 0 ? v - 0.5f : v + 0.5f);
}

int truncate(float v) {
    if (!(v == v)) return 0;
    return int(std::clamp(v, -1.0e9f, 1.0e9f));
}

// Decodes the character at i by its lead byte, without validation. False
// when the text ends inside it; end is then the text's last byte.
bool decode(const str& text, int i, unsigned long* code, int* end) {
    const int n = int(text.size());
    const auto byte = [&](int k) { return static_cast<unsigned char>(text[size_t(k)]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > n) {
        *end = n - 1;
        return false;
    }
    unsigned long c;
    switch (length) {
    case 1: c = lead; break;
    case 2: c = (lead & 0x1Fu) << 6 | (byte(i + 1) & 0x3Fu); break;
    case 3: c = (lead & 0x0Fu) << 12 | (byte(i + 1) & 0x3Fu) << 6 | (byte(i + 2) & 0x3Fu); break;
    default:
        c = (lead & 0x07u) << 18 | (byte(i + 1) & 0x3Fu) << 12 | (byte(i + 2) & 0x3Fu) << 6 | (byte(i + 3) & 0x3Fu);
        break;
    }
    *code = c;
    *end = i + length - 1;
    return true;
}

// A backslash makes the next character literal.
bool decodeEscaped(const str& text, int i, unsigned long* code, int* end) {
    if (text[size_t(i)] == '\\') {
        if (i + 1 >= int(text.size())) {
            *end = i;
            return false;
        }
        return decode(text, i + 1, code, end);
    }
    return decode(text, i, code, end);
}

bool legacyLineWrap() {
    if (!TTextGraphic::mLegacyLineWrap) {
        // Any value, even an empty one, switches it on.
        static const str kUnset = "\x01unset";
        if (TPlatform::GetInstance()->GetConfig("legacylinewrap", kUnset) != kUnset)
            TTextGraphic::mLegacyLineWrap = true;
    }
    return TTextGraphic::mLegacyLineWrap;
}

// Box programs stay at one address per box, since the rasteriser caches
// spans by program address.
const uint8_t* boxProgram(int x1, int y1, int x2, int y2) {
    static std::map<std::array<int, 4>, std::array<uint8_t, 28>> programs;
    auto [it, made] = programs.try_emplace({x1, y1, x2, y2});
    if (made) {
        auto& p = it->second;
        size_t k = 0;
        const auto point = [&](uint8_t op, int x, int y) {
            const int fx = std::clamp(x * 128, -32768, 32767), fy = std::clamp(y * 128, -32768, 32767);
            p[k++] = op;
            p[k++] = uint8_t(fx & 0xff);
            p[k++] = uint8_t((fx >> 8) & 0xff);
            p[k++] = uint8_t(fy & 0xff);
            p[k++] = uint8_t((fy >> 8) & 0xff);
        };
        x1 = std::clamp(x1, -256, 256);
        y1 = std::clamp(y1, -256, 256);
        x2 = std::clamp(x2, -256, 256);
        y2 = std::clamp(y2, -256, 256);
        p[k++] = TMvecFont::kOpLeftColour;
        p[k++] = 1;
        point(TMvecFont::kOpMove, x1, y1);
        point(TMvecFont::kOpLine, x2, y1);
        point(TMvecFont::kOpLine, x2, y2);
        point(TMvecFont::kOpLine, x1, y2);
        point(TMvecFont::kOpLine, x1, y1);
        p[k++] = TMvecFont::kOpEnd;
    }
    return it->second.data();
}

}  // namespace

TTextGraphic::TTextGraphic() : mState(std::make_unique<TTextState>()) {
    mSpriteMode = std::atoi(TPlatform::GetInstance()->GetConfig("textspriterender", "").c_str()) > 0;
}

TTextGraphic::~TTextGraphic() = default;

TTextGraphic* TTextGraphic::Create(const str& text, unsigned width, unsigned height, unsigned flags, const char* font,
                                   unsigned lineHeight, const TColor& colour) {
    auto* g = new TTextGraphic;
    g->mFlags = flags;
    g->SetFont(font);
    g->mLineHeight = lineHeight;
    g->mColour = colour;
    g->mWidth = width;
    g->mHeight = height;
    g->SetText(text);
    return g;
}

void TTextGraphic::Destroy(TTextGraphic* graphic) { delete graphic; }

void TTextGraphic::SetText(const str& text) {
    if (text == mText) return;
    mText = text;
    RenderText();
}

void TTextGraphic::SetFont(const char* font) {
    const str name = font && *font ? font : TFontData::kDefaultName;
    if (name == mFontName) return;
    mFontName = name;
    RenderText();
}

void TTextGraphic::SetColor(const TColor& colour) {
    if (colour == mColour) return;
    mColour = colour;
    RenderText();
}

void TTextGraphic::SetLineHeight(unsigned pixels) {
    if (pixels == mLineHeight) return;
    mLineHeight = pixels;
    RenderText();
}

void TTextGraphic::SetTextRect(unsigned width, unsigned height) {
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    RenderText();
}

void TTextGraphic::SetRotation(float degrees, unsigned pivotX, unsigned pivotY) {
    const double radians = double(degrees) * 3.141592653589793 / 180.0;
    mCos = float(std::cos(radians));
    mSin = float(std::sin(radians));
    if (std::fabs(mCos - 1.0f) < 1e-4f && std::fabs(mSin) < 1e-4f) {
        mCos = 1;
        mSin = 0;
    }
    mPivotX = int(std::min(pivotX, unsigned(INT_MAX)));
    mPivotY = int(std::min(pivotY, unsigned(INT_MAX)));
    RenderText();
}

// One pass of the layout over the text.
struct TTextGraphic::Layout {
    TMvecFont* fallback = nullptr;  // "fonts/default.mvec", for missing characters
    bool legacyWrap = false;
    int n = 0;                      // bytes of text laid out
    float boxQuarters = 0;          // the box width in quarter pixels
    int pos = 0;                    // the byte being laid out
    int alignOverride = -1;         // set by alignment tags for the lines after theirs
    bool fallbackMode = false;      // the next run draws with the fallback font
    bool fontMissingSaid = false;
};

// The line being laid out. Pens are quarter pixels from the line's start.
struct TTextGraphic::LineLayout {
    std::shared_ptr<TTextLine> line = std::make_shared<TTextLine>();
    int start = 0;  // the line's first byte
    bool lineBreak = false, alignChanged = false;
    int pad = 0;
    int lastSpace = 0;
    float penAtLastSpace = 0;
    bool slant = false, firstGlyph = true;
    float overhang = 0;  // ink past the last glyph's advance, taken back by the next
    int hyphenEnd = -1, hyphenRunEnd = -1;
    float penAtHyphen = 0, hyphenWidth = 0;
    float pen = 0, bearing = 0, firstOutline = 0, lastOutline = 0;
};

// What measuring a character found.
enum class TTextGraphic::GlyphStep : int {
    kPlaced,      // the pen moved past it
    kMissing,     // no font has it: it takes no room
    kBackToFace,  // a fallback run meets a character of its own face
    kToFallback,  // the run's font lacks it and the fallback font has it
};

void TTextGraphic::RenderText() {
    mTop = 0;
    mTotalHeight = 0;
    mLines.clear();
    mState->Reset(mFontName, int(std::min(mLineHeight, unsigned(INT_MAX))), mColour);
    Layout at;
    at.fallback = TFontData::instance()->GetMvec(TFontData::kFallbackFile);
    at.legacyWrap = legacyLineWrap();
    at.n = int(std::min(mText.size(), size_t(INT_MAX / 2)));
    at.boxQuarters = float(mWidth) * 4.0f;
    while (at.pos < at.n) layOutLine(at);
    placeBlock();
}

void TTextGraphic::layOutLine(Layout& at) {
    LineLayout line;
    line.start = at.pos;
    line.lastSpace = at.pos;
    do {
        layOutRun(at, line);
    } while (at.pos < at.n && !line.lineBreak);
    finishLine(at, line);
}

// Lays out one run from the current position: up to a tag, a change of font
// (to or from the fallback), a newline, a soft hyphen or a full line.
void TTextGraphic::layOutRun(Layout& at, LineLayout& line) {
    TTextRun run(mState.get(), at.pos, at.fallbackMode ? at.fallback : nullptr);
    run.linkLeft = roundAway(line.pen) / 4;
    // Upright text after slanted text (or the reverse) steps on so the two
    // do not overlap.
    float adjustment = 0;
    if (line.slant != run.italic) {
        if (run.font) adjustment = run.scale / 3 * (line.slant ? run.font->GetAscent() : run.font->GetDescent());
        line.pen += adjustment;
        line.slant = run.italic;
    }
    int count = 0;  // characters and counted tags
    for (bool ends = false; !ends; adjustment = 0) {
        if (at.pos >= at.n) {
            run.lastByte = at.n - 1;
            break;
        }
        if (takeTag(at, line, run, adjustment, &count)) break;
        ++count;
        ends = layOutCharacter(at, line, run);
    }

    run.linkRight = roundAway(line.pen) / 4;
    if (count == 0) {
        run.size = 0;
        run.baselineOffset = 0;
    }
    line.line->height = std::max(line.line->height, run.size);
    line.line->baseline = std::max(line.line->baseline, run.baselineOffset);
    line.line->runs.push_back(std::move(run));
}

// A tag at the position ends the run; false when there is none.
bool TTextGraphic::takeTag(Layout& at, LineLayout& line, TTextRun& run, float adjustment, int* count) {
    const char* s = mText.c_str();
    if (s[at.pos] != '<') return false;
    int consumed = 0, tab = 0;
    bool cursor = false;
    const bool taken =
        mState->ParseTag(s + at.pos, &consumed, &line.lineBreak, &line.pad, &cursor, &line.alignChanged, &tab);
    if (!taken) return false;
    if (cursor) {
        line.pen -= adjustment;
        ++*count;
    } else if (line.lineBreak) {
        ++*count;
    }
    run.lastByte = at.pos - 1;
    run.cursor = cursor;
    at.pos += consumed;
    if (line.alignChanged) line.lineBreak = true;
    if (tab != 0) {
        line.pen = float(tab);
        run.tab = tab;
    }
    return true;
}

// Lays out the character at the position; true when the run ends with it.
bool TTextGraphic::layOutCharacter(Layout& at, LineLayout& line, TTextRun& run) {
    unsigned long code = 0;
    int end = at.pos;
    if (!decodeEscaped(mText, at.pos, &code, &end)) {
        // Cut short by the end of the text: not drawn.
        run.lastByte = at.n - 1;
        at.pos = at.n;
        return true;
    }
    if (code == ' ') {
        line.lastSpace = end;
        line.hyphenEnd = -1;
        line.penAtLastSpace = line.pen;
    }
    if (!run.font) {
        if (!at.fontMissingSaid)
            WriteDbg("ERROR: FONT missing in text when attempting to render string %s.", mText.c_str());
        at.fontMissingSaid = true;
    } else {
        switch (measureGlyph(at, line, run, code)) {
        case GlyphStep::kBackToFace:
            // Back to the run's own face from here on.
            run.lastByte = at.pos - 1;
            at.fallbackMode = false;
            return true;
        case GlyphStep::kToFallback:
            // This character again, in the fallback font.
            run.lastByte = at.pos;
            at.fallbackMode = true;
            return true;
        case GlyphStep::kPlaced:
        case GlyphStep::kMissing:
            break;
        }
    }

    bool ends = false, positionSet = false;
    if (code == '\n') {
        run.lastByte = end == at.n - 1 ? end : end - 1;
        ends = line.lineBreak = true;
    } else if (float(roundAway((line.firstOutline + 1 + line.lastOutline) * 4 + line.pen)) > at.boxQuarters) {
        ends = line.lineBreak = true;
        positionSet = breakFullLine(at, line, run, end);
    } else if (code == kSoftHyphen) {
        holdSoftHyphen(at, line, run, end);
        ends = true;
    }
    if (!ends && end == at.n - 1) {
        run.lastByte = end;
        ends = true;
    }
    if (!positionSet) at.pos = end + 1;
    return ends;
}

// Moves the pen past a character's glyph in the run's font.
TTextGraphic::GlyphStep TTextGraphic::measureGlyph(const Layout& at, LineLayout& line, const TTextRun& run,
                                                   unsigned long code) {
    if (run.faceFont && run.faceFont->GetGlyphIndex(code) >= 0) return GlyphStep::kBackToFace;
    const int glyph = run.font->GetGlyphIndex(code);
    if (glyph < 0)
        return at.fallback && at.fallback->GetGlyphIndex(code) >= 0 ? GlyphStep::kToFallback : GlyphStep::kMissing;
    const float advance = run.font->GetGlyphAdvance(glyph);
    const float right = run.font->GetGlyphMaxX(glyph);
    const float base = line.pen + line.overhang;
    if (right > advance) {
        line.pen = base + right * run.scale;
        line.overhang = run.scale * (advance - right);
    } else {
        line.pen = base + advance * run.scale;
        line.overhang = 0;
    }
    if (code == kSoftHyphen) line.hyphenWidth = std::max(advance, right) * run.scale;
    if (line.firstGlyph) {
        line.bearing = 4 - run.scale * run.font->GetGlyphMinX(glyph);
        line.pen += line.bearing;
        line.firstOutline = run.outlineSize;
        line.firstGlyph = false;
    }
    line.lastOutline = run.outlineSize;
    return GlyphStep::kPlaced;
}

// A soft hyphen that fits ends the run before it and takes room only if the
// line breaks there.
void TTextGraphic::holdSoftHyphen(const Layout& at, LineLayout& line, TTextRun& run, int end) {
    run.lastByte = at.pos - 1;
    line.hyphenEnd = end;
    line.hyphenRunEnd = run.lastByte;
    line.penAtHyphen = line.pen;
    line.pen -= line.hyphenWidth;
}

// The character ending at end overflows the line: the line breaks at the
// soft hyphen or the space before it, or else around the character itself.
// True when the next line's start is set.
bool TTextGraphic::breakFullLine(Layout& at, LineLayout& line, TTextRun& run, int end) {
    if (line.hyphenEnd != -1) {
        breakAtSoftHyphen(at, line, run);
        return true;
    }
    if (line.penAtLastSpace != 0) {
        breakAtSpace(at, line, run);
        return true;
    }
    if (at.pos == line.start || at.legacyWrap) {
        // Every line keeps at least one character.
        run.lastByte = end;
        return false;
    }
    run.lastByte = at.pos - 1;
    return true;
}

// Breaks at the soft hyphen, which is drawn at the line's end: the runs
// after it go back to the text.
void TTextGraphic::breakAtSoftHyphen(Layout& at, LineLayout& line, TTextRun& run) {
    auto& runs = line.line->runs;
    while (!runs.empty()) {
        run = runs.back();
        runs.pop_back();
        if (run.lastByte == line.hyphenRunEnd) break;
    }
    run.lastByte = line.hyphenEnd;
    line.pen = line.penAtHyphen;
    at.pos = line.hyphenEnd + 1;
}

// Breaks at the last space; runs after it go back to the text, and the font
// stack returns to the depth of the run holding the space.
void TTextGraphic::breakAtSpace(Layout& at, LineLayout& line, TTextRun& run) {
    run.lastByte = line.lastSpace - 1;
    if (line.lastSpace < run.firstByte) {
        auto& runs = line.line->runs;
        while (!runs.empty()) {
            run = runs.back();
            runs.pop_back();
            run.lastByte = line.lastSpace - 1;
            if (run.firstByte <= line.lastSpace) break;
        }
        mState->fontDepth = run.fontDepth;
    }
    line.pen = line.penAtLastSpace;
    at.pos = line.lastSpace + 1;
}

// Places the finished line in the box and adds it.
void TTextGraphic::finishLine(Layout& at, LineLayout& line) {
    TTextLine& l = *line.line;
    l.height += line.pad;
    const unsigned align = at.alignOverride != -1 ? unsigned(at.alignOverride) : mFlags;
    const int width = roundAway(line.pen) / 4;
    const int boxWidth = int(std::min(mWidth, unsigned(INT_MAX)));
    if (align & kCentre) {
        l.x = boxWidth / 2;
        l.xOffset = -float(width) * 0.5f;
    } else if (align & kRight) {
        l.x = boxWidth - roundAway(line.lastOutline) - 1;
        l.xOffset = -float(width);
    } else {
        l.x = roundAway(line.firstOutline);
        l.xOffset = 0;
    }
    l.xOffset += 0.5f + line.bearing * 0.25f;
    if (line.alignChanged) at.alignOverride = mState->CurrentAlignment();
    // Pads come from markup that players type and the score server sends:
    // enough padded lines would pass the int range, so the sum stops at
    // its ends.
    mTotalHeight = int(std::clamp(static_cast<long long>(mTotalHeight) + l.height, static_cast<long long>(INT_MIN),
                                  static_cast<long long>(INT_MAX)));
    mLines.push_back(std::move(line.line));
}

// Places the block of lines in the box by the vertical layout flags.
void TTextGraphic::placeBlock() {
    const int boxHeight = int(std::min(mHeight, unsigned(INT_MAX)));
    if (mFlags & kVerticalCentre) {
        mTop = boxHeight / 2;
        mVerticalOffset = -float(mTotalHeight) * 0.5f;
    } else if (mFlags & kBottom) {
        mTop = boxHeight;
        mVerticalOffset = -float(mTotalHeight);
    } else {
        mTop = 0;
        mVerticalOffset = 0;
    }
}

void TTextGraphic::Draw(const TRect& rect, float scale, int extraSpacing, float alpha, std::shared_ptr<TTexture> target) {
    Draw(TVec2(float(rect.left), float(rect.top)), unsigned(std::max(0, rect.bottom - rect.top)), scale, extraSpacing,
         alpha, std::move(target));
}

void TTextGraphic::Draw(const TVec2& pos, unsigned maxHeight, float scale, int extraSpacing, float alpha,
                        std::shared_ptr<TTexture> target) {
    // A zero scale draws nothing visible either.
    if (!(scale > 0)) return;
    float originX = pos.x, originY = pos.y;
    if (!target) {
        TRect viewport;
        TRenderer::GetInstance()->GetViewport(&viewport);
        originX += float(viewport.left);
        originY += float(viewport.top);
    }
    TPfMiniVecDraw* draw = TPfMiniVecDraw::instance();
    float viewScale = 1;
    const bool hasViewScale = !target && TPlatformData::GetViewPortScale(&viewScale);
    draw->SetRotation(mCos, mSin);

    float lineTop = mSpriteMode ? float(mTop) / scale + mVerticalOffset : float(mTop) + scale * mVerticalOffset;
    const float scroll = std::max(mScrollLine, 0.0f);
    if (!(scroll < float(mLines.size()))) {
        draw->Stop();
        return;
    }
    const size_t first = size_t(scroll);
    const float fraction = scroll - float(first);
    const float baseY = originY - fraction * float(mLineHeight) * scale;
    for (size_t i = first; i < mLines.size(); ++i) {
        const TTextLine& line = *mLines[i];
        const float bottom =
            mSpriteMode ? (lineTop + float(mLineHeight)) * scale : float(line.height) * scale + lineTop;
        if (!line.runs.empty() && bottom >= 0 && bottom <= float(maxHeight))
            drawLine(draw, line, lineTop, originX, baseY, scale, viewScale, hasViewScale, alpha, target);
        lineTop += float(extraSpacing) + float(line.height);
    }
    draw->Stop();
}

void TTextGraphic::drawLine(TPfMiniVecDraw* draw, const TTextLine& line, float lineTop, float originX, float baseY,
                            float scale, float viewScale, bool hasViewScale, float alpha,
                            const std::shared_ptr<TTexture>& target) {
    const float glyphScale = hasViewScale ? scale * viewScale : scale;
    bool slant = false;
    float penX = 0, penY = 0;
    for (const TTextRun& run : line.runs) {
        draw->SetItalic(run.italic);
        float stroke[2] = {0, 0};
        int k = 0;
        if (run.outlineSize != 0) {
            stroke[0] = run.outlineSize;
            draw->SetColor(255, run.outlineColour, alpha);
            k = 1;
        }
        const bool rolledOver = !mRolloverLink.empty() && mRolloverLink == run.linkId;
        const TColor& colour = rolledOver ? run.linkColour : run.colour;
        if (run.font && (run.bold || run.font->GetForceBold())) {
            // The bold stroke lies inside the outline.
            stroke[k] = float(run.size) * scale * 0.0125f * run.font->GetBoldScale();
            draw->SetColor(255 - k, colour, alpha);
            if (k == 1) stroke[0] += stroke[1];
        }
        if (hasViewScale) {
            stroke[0] *= viewScale;
            stroke[1] *= viewScale;
        }
        draw->SetStrokeWidth(0, stroke[0]);
        draw->SetStrokeWidth(1, stroke[1]);

        float u = float(line.x) + scale * line.xOffset;
        float v = (float(line.baseline) * 0.25f + lineTop) * scale;
        if (mSin != 0) {
            const float dx = u - float(mPivotX), dy = v - float(mPivotY);
            u = dx * mCos - dy * mSin + float(mPivotX);
            v = dx * mSin + dy * mCos + float(mPivotY);
        }
        float startX = u + originX, startY = v + baseY;
        if (hasViewScale) {
            startX = std::trunc(originX * viewScale + 0.5f) + u * viewScale;
            startY = std::trunc(baseY * viewScale + 0.5f) + v * viewScale;
        }
        if (!draw->Start(startX, startY, target)) continue;
        draw->SetColor(1, colour, alpha);

        if (run.font && slant != run.italic) {
            const float adjustment =
                scale * run.scale / 3 * (slant ? run.font->GetAscent() : run.font->GetDescent());
            penX += adjustment * mCos;
            penY += adjustment * mSin;
            slant = run.italic;
        }
        const float startPenX = penX, startPenY = penY;
        float advanceSum = 0;
        if (run.font) {
            for (int i = run.firstByte; i <= run.lastByte && i < int(mText.size());) {
                unsigned long code = 0;
                int end = i;
                if (!decodeEscaped(mText, i, &code, &end)) break;
                i = end + 1;
                const int glyph = run.font->GetGlyphIndex(code);
                if (glyph < 0) continue;
                draw->SetScale(glyphScale * run.scale, glyphScale * run.scale * run.font->GetGlyphScaleY(glyph));
                draw->Draw(run.font->GetGlyphData(glyph), roundAway(penX), truncate(penY));
                const float advance = run.font->GetGlyphAdvance(glyph);
                penX += advance * run.scale * glyphScale * mCos;
                penY += advance * run.scale * glyphScale * mSin;
                advanceSum += advance;
            }
        }
        if (run.tab != 0) {
            penX = float(run.tab) * mCos;
            penY = float(run.tab) * mSin;
        }
        if (run.cursor && run.font) {
            draw->SetScale(1, glyphScale * run.scale);
            DrawBox(draw, 0, roundAway(run.font->GetDescent()), 3, roundAway(-run.font->GetAscent()), roundAway(penX),
                    truncate(penY));
        }
        if (run.underline) {
            draw->SetScale(glyphScale * run.scale * advanceSum, 1);
            draw->SetStrokeWidth(0, 0);
            draw->SetStrokeWidth(1, 0);
            draw->SetItalic(false);
            DrawBox(draw, 0, 8, 1, 11, roundAway(startPenX), truncate(startPenY));
        }
    }
}

void TTextGraphic::DrawBox(TPfMiniVecDraw* draw, int x1, int y1, int x2, int y2, int penX, int penY) {
    draw->Draw(boxProgram(x1, y1, x2, y2), penX, penY);
}

void TTextGraphic::GetTextBounds(TRect* out, float scale) const {
    if (!out) return;
    int left = INT_MAX, right = 0;
    const float scroll = std::max(mScrollLine, 0.0f);
    const size_t first = scroll < float(mLines.size()) ? size_t(scroll) : mLines.size();
    for (size_t i = first; i < mLines.size(); ++i) {
        const TTextLine& line = *mLines[i];
        if (line.runs.empty()) continue;
        const float anchor = float(line.x) + scale * line.xOffset;
        left = std::min(left, truncate(float(line.runs.front().linkLeft) * scale + anchor));
        right = std::max(right, truncate(float(line.runs.back().linkRight) * scale + anchor));
    }
    out->top = truncate(scale * mVerticalOffset) + mTop;
    out->bottom = truncate(float(out->top) + float(mTotalHeight) * scale);
    out->left = left == INT_MAX ? 0 : left;
    out->right = right;
}

str TTextGraphic::Pick(const TPoint& point, int extraSpacing) const {
    float y = float(mTop) + mVerticalOffset;
    const float scroll = std::max(mScrollLine, 0.0f);
    const size_t first = scroll < float(mLines.size()) ? size_t(scroll) : mLines.size();
    const float px = float(point.x), py = float(point.y);
    for (size_t i = first; i < mLines.size(); ++i) {
        const TTextLine& line = *mLines[i];
        if (py >= y - float(extraSpacing) && py < y + float(line.height)) {
            for (const TTextRun& run : line.runs) {
                const float anchor = float(line.x) + line.xOffset;
                if (anchor + float(run.linkLeft) <= px && px < anchor + float(run.linkRight)) return run.linkId;
            }
        }
        y += float(extraSpacing) + float(line.height);
    }
    return str();
}

bool TTextGraphic::Rollover(const TPoint* point, int extraSpacing) {
    const str id = point ? Pick(*point, extraSpacing) : str();
    if (id == mRolloverLink) return false;
    mRolloverLink = id;
    return true;
}

float TTextGraphic::GetMaxScroll(float lineFactor, int extraSpacing) const {
    const int n = int(mLines.size());
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += (float(extraSpacing) + float(mLines[size_t(n - 1 - i)]->height)) * lineFactor;
        if (sum > float(mHeight)) return float(n - i);
    }
    return 0;
}
