#pragma once
// The glyph rasteriser: turns MVC4 outline programs into anti-aliased
// horizontal spans, sampled 4 x 4 per pixel, and draws them as one-pixel
// lines through the renderer or blends them straight into a locked texture.
// Positions inside a glyph draw are quarter pixels ("sub-pixels"); glyph
// coordinates are font units scaled by the x and y scales into sub-pixels.
// Each glyph rasterised at a given quarter-pixel phase, scale, stroke,
// shear and rotation is cached as spans and replayed in the current colours;
// the cache is only emptied as a whole, when it reaches its size limit.
//
// A draw is Start (per run of text), Draw (per glyph) and one Stop. Main
// thread only; one process-wide instance, made on first use.
#include "platform/TTypes.h"
#include "platform/TVertexSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TTexture;

class TPfMiniVecDraw {
public:
    // The shared rasteriser, made (and calibrated) on first use.
    static TPfMiniVecDraw* instance();
    static void deleteInstance();

    // maxSpanBlocks: the span cache's size limit, in blocks of 8192 spans.
    explicit TPfMiniVecDraw(size_t maxSpanBlocks = kMaxSpanBlocks);
    ~TPfMiniVecDraw();
    TPfMiniVecDraw(const TPfMiniVecDraw&) = delete;
    TPfMiniVecDraw& operator=(const TPfMiniVecDraw&) = delete;

    // Lines go through pixel centres from now on.
    void Calibrate();

    // Colour number 0..255 (0 is always transparent; 255 and 254 are the
    // two stroke colours, 1 the text colour); alpha multiplies the colour's.
    void SetColor(int number, const TColor& colour, float alpha);

    // Sets the origin (pixels) of the following glyphs and where they go:
    // the screen with an empty target, else the target texture's pixels.
    bool Start(float x, float y, std::shared_ptr<TTexture> target);
    // Draws one glyph program with its pen at (penX, penY) sub-pixels from
    // the origin.
    void Draw(const uint8_t* program, int penX, int penY);
    // Flushes and lets go of the target texture.
    void Stop();
    // Draws the lines batched for the screen so far (lines into a target
    // texture are written as they come).
    void Flush();

    // Settings for the following glyphs.
    void SetScale(float x, float y) {
        mXScale = x;
        mYScale = y;
    }
    void SetRotation(float cosine, float sine) {
        mCos = cosine;
        mSin = sine;
    }
    // Stroke layer 0 or 1 width in pixels; 0 = no stroke.
    void SetStrokeWidth(int layer, float pixels) {
        if (layer == 0 || layer == 1) mStrokeWidth[layer] = pixels;
    }
    void SetItalic(bool italic) { mItalic = italic; }

    // Glyphs rasterised so far (cache misses); for tests and benchmarks.
    uint64_t GetRasterisedCount() const { return mRasterised; }
    // Forgets every cached glyph.
    void ClearCache();
    size_t GetSpanBlockCount() const { return mBlocks.size(); }

    // Limits that keep a hostile glyph bounded.
    static constexpr int kMaxEdges = 1 << 14;
    static constexpr int kMaxRows = 1 << 14;
    // The span cache starts again when it would grow past this many blocks
    // of spans (32 MB) unless told otherwise; ordinary play stays far below.
    static constexpr size_t kMaxSpanBlocks = 512;

private:
    struct Edge {
        float topX, topY, bottomX, bottomY;
        float slope;  // change of x per row
        int nextInRow;
        uint8_t colour, layer;
        bool upward;
    };
    // An edge the sample rows cross, in the active list (kept in x order):
    // its x on the current row, the change of x per row, and x rounded to
    // a sample column.
    struct Active {
        float x, slope;
        int column;
        int edge;
    };
    // A span of one sample row between two edges of the active list (their
    // positions), in one slot. Rows whose active list is the same as the
    // row before's, edge for edge, have the same spans between the same
    // edges; only the edges' columns move.
    struct SpanRef {
        int start, end;
        int slot;
    };
    struct Key {
        const uint8_t* program;
        uint8_t phaseX, phaseY;
        float xScale, yScale, stroke0, stroke1;
        bool italic;
        float cosine, sine;
        bool operator==(const Key&) const = default;
    };
    struct Span {
        int16_t first, end, row;
        uint8_t coverage;  // table entry; kEndOfGlyph ends a glyph's spans
        uint8_t slot;
    };
    struct Entry {
        Key key;
        uint32_t block, index;
    };
    static constexpr uint8_t kEndOfGlyph = 0xFF;
    static constexpr int kSlots = 4;
    static constexpr int kColumns = 3200;  // pixel columns -1600..1599 around a glyph
    static constexpr int kColumnBias = 1600;
    static constexpr int kBuckets = 2039;
    static constexpr uint32_t kSpansPerBlock = 8192;
    static constexpr int kBatchVertices = 256;

    void runProgram(const uint8_t* program);
    // A point of a glyph in sub-pixels; finite when both coordinates are.
    struct Point {
        float x, y;
        bool finite;
    };
    Point transform(float x, float y) const;
    void addStrokes(float x0, float y0, float x1, float y1);
    void SetEdge(float x0, float y0, float x1, float y1, int left, int right, int layer);
    void addEdge(const Point& p0, const Point& p1, int colour, int layer);
    void pushEdge(const Point& a, const Point& b, int firstRow, int lastRow, int colour, int layer, bool upward);
    void SetEdgeOutline(float x0, float y0, float x1, float y1, int layer);
    void rasterise();
    void dropEndedEdges(float rowY, float* lowestBottom);
    bool advanceEdges();
    void sortActiveEdges();
    void addRowEdges(int row, float rowY, float* lowestBottom);
    // The coverage columns and slots a pixel row's spans have touched.
    struct Touched {
        int low = kColumns, high = -1;
        unsigned slots = 0;
    };
    void fillRow(Touched& touched, float rowY, int slot, bool starts);
    bool walkRow(float rowY);
    void writeSpan(Touched& touched, int slot, int a, int b);
    void writeClippedSpan(Touched& touched, int slot, int A, int B);
    void HLineBatchFlush(int pixelRow, Touched& touched);
    void putLine(int x0, int x1, int row, TColor32 colour);
    void addLine(int x0, int x1, int row, TColor32 colour);
    static void blendLine(uint32_t* px, int width, int x0, int x1, TColor32 colour);
    void recordSpan(const Span& span);
    void addSpanBlock();
    void GetPixelAccess();

    // Line batch.
    std::array<TPreScaledTransformedLitVert, kBatchVertices> mBatch{};
    int mBatchCount = 0;

    // Colours: slot of each colour number, each slot's table by coverage.
    std::array<uint8_t, 256> mSlotOf{};
    std::array<std::array<TColor32, 32>, kSlots> mTables{};
    std::array<std::vector<int32_t>, kSlots> mCoverage;

    float mXScale = 1, mYScale = 1;
    float mCos = 1, mSin = 0;
    float mStrokeWidth[2] = {0, 0};
    bool mItalic = false;

    // Origin of the current Start and the glyph being drawn.
    int mOriginX = 0, mOriginY = 0, mPhaseX = 0, mPhaseY = 0;
    int mGlyphX = 0, mGlyphPhaseX = 0, mGlyphY = 0;  // mGlyphY: pen y + origin phase, sub-pixels

    std::vector<Edge> mEdges;
    std::vector<int> mRows;
    std::vector<Active> mActive;
    std::vector<SpanRef> mSpanRefs;
    int mRowOffset = 0, mRowCount = 0, mLowRow = 0, mHighRow = 0;
    bool mEdgesFull = false;
    // Set when some edge reaches far enough out that its columns are pinned.
    bool mPinColumns = false;

    // Span cache.
    std::vector<std::vector<Entry>> mBuckets;
    std::vector<std::unique_ptr<Span[]>> mBlocks;
    size_t mMaxSpanBlocks;
    uint32_t mWritePos = 0;  // in the last block
    bool mRecording = false;
    uint64_t mRasterised = 0;

    // Pixel target.
    std::shared_ptr<TTexture> mTarget;
    uint32_t* mPixels = nullptr;
    int mTargetWidth = 0, mTargetHeight = 0, mPitch = 0;

    float mOffsetX0 = 0.25f, mOffsetX1 = 0.25f, mOffsetY = 0.25f;
};
