#pragma once
// A block of UTF-8 text with markup tags, laid out in a box with MVC4 vector
// fonts and drawn through the glyph rasteriser, on the screen or into a
// texture. Units: the box, line heights and line positions are pixels; pen
// positions inside a line are quarter pixels; font metrics are font units.
// Made with Create and freed with Destroy; owns its layout. The fonts belong
// to the process-wide font cache.
//
// Markup: <b> <i> <u> (and their closing tags), <font size color face>,
// <a id color>, <outline size color>, <br pad>, </p>, <center> <left>
// <right>, <tab pos>, <cursor>. A backslash makes the next character literal.
#include "platform/TTypes.h"
#include "platform/str.h"
#include "text/TTextLine.h"

#include <memory>
#include <vector>

class TTexture;
class TTextState;
class TPfMiniVecDraw;

class TTextGraphic {
public:
    // Layout flags.
    enum Flags : unsigned {
        kCentre = 1,           // centre each line
        kRight = 2,            // right-align each line
        kVerticalCentre = 4,   // centre the block vertically in the box
        kBottom = 8,           // align the block to the bottom of the box
    };

    static TTextGraphic* Create(const str& text, unsigned width, unsigned height, unsigned flags, const char* font,
                                unsigned lineHeight, const TColor& colour);
    static void Destroy(TTextGraphic* graphic);

    // Each lays the text out again only when the value changes.
    void SetText(const str& text);
    void SetFont(const char* font);  // null or empty selects the built-in font
    void SetColor(const TColor& colour);
    void SetLineHeight(unsigned pixels);
    void SetTextRect(unsigned width, unsigned height);
    // Rotation in degrees about a pivot in pixels; always lays out again.
    void SetRotation(float degrees, unsigned pivotX, unsigned pivotY);
    void GetRotation(float* cosine, float* sine) const {
        *cosine = mCos;
        *sine = mSin;
    }

    const str& GetText() const { return mText; }
    str GetFont() const { return mFontName; }
    int GetLineCount() const { return int(mLines.size()); }

    // Draws the lines from the scroll line on with the top-left of the box at
    // pos, skipping lines whose bottom lies outside 0..maxHeight. An empty
    // target draws on the screen, a texture receives the text in its pixels.
    void Draw(const TVec2& pos, unsigned maxHeight, float scale, int extraSpacing, float alpha,
              std::shared_ptr<TTexture> target);
    void Draw(const TRect& rect, float scale, int extraSpacing, float alpha, std::shared_ptr<TTexture> target);
    // Bounding box of the laid-out runs, pixels.
    void GetTextBounds(TRect* out, float scale) const;
    // The link id under a point in the graphic's layout coordinates, or "".
    str Pick(const TPoint& point, int extraSpacing) const;
    // Tracks the link under the pointer (null: none); true when it changed.
    bool Rollover(const TPoint* point, int extraSpacing);
    float GetMaxScroll(float lineFactor, int extraSpacing) const;

    // Draws the rectangle (x1, y1)-(x2, y2), whole font units, like a glyph at
    // the pen position (quarter pixels) with the rasteriser's current scales.
    static void DrawBox(TPfMiniVecDraw* draw, int x1, int y1, int x2, int y2, int penX, int penY);

    // The first line drawn is the whole part; the fraction moves the text up
    // by that share of a line. Owners set it; no layout is needed.
    void SetScrollLine(float line) { mScrollLine = line; }
    const str& GetRolloverLink() const { return mRolloverLink; }

    // The last layout.
    const std::vector<std::shared_ptr<TTextLine>>& GetLines() const { return mLines; }
    int GetTop() const { return mTop; }
    int GetTotalHeight() const { return mTotalHeight; }
    float GetVerticalOffset() const { return mVerticalOffset; }

    // Set once the configuration key "legacylinewrap" has been given any
    // value: a word wider than the box then breaks after the character that
    // overflows instead of before it.
    static bool mLegacyLineWrap;

private:
    TTextGraphic();
    ~TTextGraphic();
    TTextGraphic(const TTextGraphic&) = delete;
    TTextGraphic& operator=(const TTextGraphic&) = delete;

    // The layout, in steps.
    struct Layout;
    struct LineLayout;
    enum class GlyphStep : int;
    void RenderText();
    void layOutLine(Layout& at);
    inline void layOutRun(Layout& at, LineLayout& line);
    inline bool takeTag(Layout& at, LineLayout& line, TTextRun& run, float adjustment, int* count);
    inline bool layOutCharacter(Layout& at, LineLayout& line, TTextRun& run);
    inline GlyphStep measureGlyph(const Layout& at, LineLayout& line, const TTextRun& run, unsigned long code);
    inline void holdSoftHyphen(const Layout& at, LineLayout& line, TTextRun& run, int end);
    inline bool breakFullLine(Layout& at, LineLayout& line, TTextRun& run, int end);
    void breakAtSoftHyphen(Layout& at, LineLayout& line, TTextRun& run);
    void breakAtSpace(Layout& at, LineLayout& line, TTextRun& run);
    void finishLine(Layout& at, LineLayout& line);
    void placeBlock();
    void drawLine(TPfMiniVecDraw* draw, const TTextLine& line, float lineTop, float originX, float baseY,
                  float drawScale, float viewScale, bool hasViewScale, float alpha,
                  const std::shared_ptr<TTexture>& target);

    str mText;
    std::unique_ptr<TTextState> mState;
    int mTop = 0;
    int mTotalHeight = 0;
    unsigned mWidth = 0, mHeight = 0;
    float mCos = 1, mSin = 0;
    int mPivotX = 0, mPivotY = 0;
    std::vector<std::shared_ptr<TTextLine>> mLines;
    str mFontName;
    unsigned mLineHeight = 0;
    TColor mColour;
    float mScrollLine = 0;
    float mVerticalOffset = 0;
    str mRolloverLink;
    unsigned mFlags = 0;
    bool mSpriteMode = false;
};
