#include "text/TPfMiniVecDraw.h"

#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "platform/TWindowManager.h"
#include "text/TMvecFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

TPfMiniVecDraw* gDraw = nullptr;

// Positions far outside any screen are pinned here, so no float ever turns
// into an int it cannot be.
constexpr float kFar = 1.0e7f;
constexpr int kFarPen = 1 << 28;

float pin(float v) {
    if (!(v == v)) return 0;  // NaN
    return std::clamp(v, -kFar, kFar);
}

int16_t read16(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

// Half away from zero, for values known to lie well inside the int range.
int roundNear(float v) { return int(v + std::copysign(0.5f, v)); }

// Half away from zero, for any value: a NaN (an edge whose slope overflowed)
// goes to the far left.
int roundAway(float v) {
    float p = v > -kFar ? v : -kFar;
    p = p < kFar ? p : kFar;
    return roundNear(p);
}

// An edge's x on the sample rows stays between its ends, and one row above
// its top (where it joins the active list) it lies up to its slope beyond;
// the columns of edges within these bounds never need pinning.
bool staysNear(float topX, float bottomX, float slope) {
    constexpr float kNear = kFar / 4;
    return std::fabs(topX) <= kNear && std::fabs(bottomX) <= kNear && std::fabs(slope) <= kNear;
}

// The sample row at or above a y in sub-pixels, for ys near the row table.
int rowOf(float v) {
    const int i = int(v);
    return float(i) > v ? i - 1 : i;
}

// Calls run(first, end, count) for each run of columns first..end - 1 of a
// coverage row with count (0 or more) samples covered, and clears the row's
// differences from low through high. The running sum starts at -1 (no
// sample), so only columns holding a difference end a run; four spare
// counters past the row let the scan pass over four empty columns at once.
template <class Run>
void forEachRun(int32_t* row, int low, int high, const Run& run) {
    int sum = -1, runStart = 0;
    for (int column = low; column <= high;) {
        uint64_t four[2];
        std::memcpy(four, row + column, sizeof four);
        if ((four[0] | four[1]) == 0) {
            column += 4;
            continue;
        }
        const int difference = row[column];
        if (difference == 0) {
            ++column;
            continue;
        }
        row[column] = 0;
        if (sum >= 0) run(runStart, column, sum);
        sum += difference;
        runStart = column;
        ++column;
    }
}

int colourNumber(uint8_t c, int base) {
    if (c == 0) return 0;
    const int n = c + base;
    return n > 255 ? 0 : n;
}

}  // namespace

TPfMiniVecDraw* TPfMiniVecDraw::instance() {
    if (!gDraw) {
        gDraw = new TPfMiniVecDraw;
        gDraw->Calibrate();
    }
    return gDraw;
}

void TPfMiniVecDraw::deleteInstance() {
    delete gDraw;
    gDraw = nullptr;
}

TPfMiniVecDraw::TPfMiniVecDraw(size_t maxSpanBlocks) : mMaxSpanBlocks(std::max<size_t>(maxSpanBlocks, 1)) {
    mSlotOf.fill(2);
    mSlotOf[255] = 0;
    mSlotOf[254] = 1;
    mSlotOf[1] = 3;
    for (auto& table : mTables) table.fill(TColor32(0u));
    // Spare counters past the end for the emitting scan (see forEachRun).
    for (auto& row : mCoverage) row.assign(kColumns + 4, 0);
    mEdges.reserve(512);
    mRows.assign(4096, -1);
    mBuckets.resize(kBuckets);
    mBlocks.push_back(std::make_unique<Span[]>(kSpansPerBlock));
}

TPfMiniVecDraw::~TPfMiniVecDraw() {
    // Lines still batched belong to a draw that never stopped; a locked
    // target must not stay locked.
    mBatchCount = 0;
    if (mTarget && mPixels) mTarget->Unlock();
}

void TPfMiniVecDraw::Calibrate() { mOffsetX0 = mOffsetX1 = mOffsetY = 0.5f; }

void TPfMiniVecDraw::ClearCache() {
    for (auto& bucket : mBuckets) bucket.clear();
    mBlocks.resize(1);
    mWritePos = 0;
}

void TPfMiniVecDraw::SetColor(int number, const TColor& colour, float alpha) {
    // Colour 0 is never drawn (a gap between edges), so it has no table.
    if (number <= 0 || number > 255) return;
    const TColor32 c(colour);
    float a = float(c.Alpha()) * alpha;
    if (!(a > 0)) a = 0;
    const int alpha8 = int(std::min(a, 255.0f));
    auto& table = mTables[mSlotOf[size_t(number)]];
    for (int j = 0; j < 32; ++j) {
        const int share = j < 16 ? 16 * (j + 1) : 255;
        table[size_t(j)] = TColor32(c.Red(), c.Green(), c.Blue(), uint8_t(share * alpha8 / 256));
    }
}

bool TPfMiniVecDraw::Start(float x, float y, std::shared_ptr<TTexture> target) {
    if (!target) TRenderer::GetInstance()->SetTexture(nullptr);
    x = pin(x);
    y = pin(y);
    mOriginX = int(x);
    mOriginY = int(y);
    mPhaseX = int(std::trunc(4 * x)) % 4;
    mPhaseY = int(std::trunc(4 * y)) % 4;
    if (target != mTarget) {
        Stop();
        mTarget = std::move(target);
        if (mTarget) GetPixelAccess();
    }
    return true;
}

void TPfMiniVecDraw::GetPixelAccess() {
    uint32_t pitch = 0;
    mPixels = mTarget->Lock(&pitch);
    mTargetWidth = int(mTarget->GetWidth());
    mTargetHeight = int(mTarget->GetHeight());
    mPitch = int(pitch);
}

void TPfMiniVecDraw::Stop() {
    Flush();
    if (mTarget) {
        if (mPixels) {
            mTarget->Unlock();
            TWindowManager::GetInstance()->InvalidateScreen();
        }
        mPixels = nullptr;
        mTarget.reset();
    }
}

void TPfMiniVecDraw::Flush() {
    if (mBatchCount == 0) return;
    TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawLineList, TVertexSet(mBatch.data(), uint32_t(mBatchCount)));
    mBatchCount = 0;
}

inline void TPfMiniVecDraw::addLine(int x0, int x1, int row, TColor32 colour) {
    auto& a = mBatch[size_t(mBatchCount)];
    auto& b = mBatch[size_t(mBatchCount + 1)];
    a.pos = {float(x0) + mOffsetX0, float(row) + mOffsetY};
    b.pos = {float(x1) + mOffsetX1, float(row) + mOffsetY};
    a.color = b.color = colour;
    mBatchCount += 2;
    if (mBatchCount == kBatchVertices) Flush();
}

// Lines into a texture go straight into its pixels (px: the line's row,
// width pixels wide) in the order they come, each pixel from the line's
// first column up to (not including) its end column: what the screen's line
// through the pixel centres covers.
inline void TPfMiniVecDraw::blendLine(uint32_t* px, int width, int x0, int x1, TColor32 colour) {
    const int first = std::max(x0, 0), last = std::min(x1, width);
    const uint32_t alpha = colour.Alpha();
    if (first >= last || alpha == 0) return;
    if (alpha == 255) {
        const uint32_t rgb = colour.argb & 0x00ffffffu;
        for (int p = first; p < last; ++p) px[p] = (px[p] & 0xff000000u) | rgb;
        return;
    }
    // Each channel becomes (colour x alpha + pixel x (255 - alpha)) / 255,
    // the pixel's alpha stays. Red and blue are worked on together, one in
    // each 16-bit half; no sum passes 255 x 255, and for sums that small
    // (v + 1 + (v >> 8)) >> 8 is v / 255 exactly.
    const uint32_t keep = 255 - alpha;
    const uint32_t rb = (colour.argb & 0x00ff00ffu) * alpha, g = uint32_t(colour.Green()) * alpha;
    for (int p = first; p < last; ++p) {
        const uint32_t old = px[p];
        uint32_t vrb = rb + (old & 0x00ff00ffu) * keep;
        uint32_t vg = g + ((old >> 8) & 0xffu) * keep;
        vrb = ((vrb + 0x00010001u + ((vrb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        vg = (vg + 1 + (vg >> 8)) >> 8;
        px[p] = (old & 0xff000000u) | vrb | (vg << 8);
    }
}

void TPfMiniVecDraw::putLine(int x0, int x1, int row, TColor32 colour) {
    if (!mTarget) {
        addLine(x0, x1, row, colour);
    } else if (mPixels && row >= 0 && row < mTargetHeight) {
        // A target whose pixels could not be locked receives nothing.
        blendLine(mPixels + size_t(row) * size_t(mPitch), mTargetWidth, x0, x1, colour);
    }
}

inline void TPfMiniVecDraw::recordSpan(const Span& span) {
    if (mWritePos == kSpansPerBlock) addSpanBlock();
    mBlocks.back()[mWritePos++] = span;
}

void TPfMiniVecDraw::addSpanBlock() {
    // Only spans written are ever read: a glyph's spans end at its marker.
    mBlocks.push_back(std::make_unique_for_overwrite<Span[]>(kSpansPerBlock));
    mWritePos = 0;
}

void TPfMiniVecDraw::Draw(const uint8_t* program, int penX, int penY) {
    if (!program) return;
    penX = std::clamp(penX, -kFarPen, kFarPen);
    penY = std::clamp(penY, -kFarPen, kFarPen);
    const int x = penX + mPhaseX;
    mGlyphX = x >> 2;
    mGlyphPhaseX = x & 3;
    mGlyphY = penY + mPhaseY;

    const Key key{program,       uint8_t(mGlyphPhaseX), uint8_t(mGlyphY & 3), mXScale, mYScale, mStrokeWidth[0],
                  mStrokeWidth[1], mItalic,              mCos,                  mSin};
    auto& bucket = mBuckets[reinterpret_cast<uintptr_t>(program) % kBuckets];
    for (const Entry& entry : bucket) {
        if (!(entry.key == key)) continue;
        const int baseX = mOriginX + mGlyphX, baseY = mOriginY + (mGlyphY >> 2);
        uint32_t block = entry.block, index = entry.index;
        for (;;) {
            if (index == kSpansPerBlock) {
                ++block;
                index = 0;
            }
            const Span& s = mBlocks[block][index++];
            if (s.coverage == kEndOfGlyph) break;
            putLine(s.first + baseX, s.end + baseX, s.row + baseY, mTables[s.slot][s.coverage]);
        }
        return;
    }

    if (mBlocks.size() >= mMaxSpanBlocks) ClearCache();
    bucket.push_back(Entry{key, uint32_t(mBlocks.size() - 1), mWritePos});
    mRecording = true;

    // Enough sample rows for any coordinate the format can hold at this
    // scale (a rotated glyph reaches as far along y as along x).
    double reach = std::fabs(double(mYScale));
    if (mSin != 0) reach = std::max(reach, std::fabs(double(mXScale)));
    double rows = std::trunc(1.0 + reach) * 1024.0;
    if (!(rows <= kMaxRows)) rows = kMaxRows;
    mRowCount = int(rows);
    if (int(mRows.size()) < mRowCount) {
        size_t size = mRows.size();
        while (int(size) < mRowCount) size *= 2;
        mRows.assign(size, -1);
    }
    mRowOffset = mRowCount / 2;

    runProgram(program);
    rasterise();
    recordSpan(Span{0, 0, 0, kEndOfGlyph, 0});
    mRecording = false;
    ++mRasterised;
}

// Font units to sub-pixels: italic shear, scales, then the rotation.
inline TPfMiniVecDraw::Point TPfMiniVecDraw::transform(float x, float y) const {
    if (mItalic) x -= y / 3;
    x *= mXScale;
    y *= mYScale;
    if (mSin != 0) {
        const float rx = x * mCos - y * mSin, ry = x * mSin + y * mCos;
        x = rx;
        y = ry;
    }
    return Point{.x = x, .y = y, .finite = std::isfinite(x) && std::isfinite(y)};
}

void TPfMiniVecDraw::SetEdge(float x0, float y0, float x1, float y1, int left, int right, int layer) {
    addEdge(transform(x0, y0), transform(x1, y1), left != 0 ? left : right, layer);
}

inline void TPfMiniVecDraw::addEdge(const Point& p0, const Point& p1, int colour, int layer) {
    if (int(mEdges.size()) >= kMaxEdges) {
        mEdgesFull = true;
        return;
    }
    if (!p0.finite || !p1.finite) return;
    const bool upward = p0.y > p1.y;
    const Point& a = upward ? p1 : p0;
    const Point& b = upward ? p0 : p1;

    // Rows outside the table are not sampled. The first and last rows are
    // the rows at or above the two ends; with the ends pinned to one row
    // beyond the table they stay the same where it matters.
    const int lowest = -mRowOffset, highest = mRowCount - 1 - mRowOffset;
    if (b.y < float(lowest) || a.y >= float(highest + 1)) return;
    const int first = rowOf(std::max(a.y, float(lowest - 1))), last = rowOf(std::min(b.y, float(highest + 1)));
    if (first == last) return;
    pushEdge(a, b, std::max(first, lowest) + mRowOffset, std::min(last, highest) + mRowOffset,
             layer < 2 ? (upward ? 1 : 0) : colour, layer, upward);
}

void TPfMiniVecDraw::pushEdge(const Point& a, const Point& b, int firstRow, int lastRow, int colour, int layer,
                              bool upward) {
    const float slope = (b.x - a.x) / (b.y - a.y);
    if (!staysNear(a.x, b.x, slope)) mPinColumns = true;
    mEdges.push_back(Edge{.topX = a.x,
                          .topY = a.y,
                          .bottomX = b.x,
                          .bottomY = b.y,
                          .slope = slope,
                          .nextInRow = mRows[size_t(firstRow)],
                          .colour = uint8_t(colour),
                          .layer = uint8_t(layer),
                          .upward = upward});
    mRows[size_t(firstRow)] = int(mEdges.size()) - 1;
    mLowRow = std::min(mLowRow, firstRow);
    mHighRow = std::max(mHighRow, lastRow);
}

void TPfMiniVecDraw::runProgram(const uint8_t* p) {
    mEdges.clear();
    mEdgesFull = false;
    mPinColumns = false;
    mLowRow = INT_MAX;
    mHighRow = INT_MIN;
    const bool strokes = mStrokeWidth[0] != 0;
    float cx = 0, cy = 0;
    Point current = transform(0, 0);
    int layer = 2, base = 0, defined = 0, left = 0, right = 0;
    // Each point is placed (sheared, scaled, turned) once and serves both
    // edges it ends; strokes build their own corners.
    const auto segment = [&](float x, float y) {
        const Point next = transform(x, y);
        if (strokes) addStrokes(cx, cy, x, y);
        addEdge(current, next, left != 0 ? left : right, layer);
        cx = x;
        cy = y;
        current = next;
    };
    // Unknown opcodes end the glyph, and so does a third layer (only layers
    // 0..3 exist) or more edges than the limit.
    while (!mEdgesFull) {
        switch (p[0]) {
        case TMvecFont::kOpLayer:
            if (layer >= 3) return;
            ++layer;
            base = defined;
            left = right = 0;
            p += 1;
            break;
        case TMvecFont::kOpLeftColour:
            left = colourNumber(p[1], base);
            p += 2;
            break;
        case TMvecFont::kOpRightColour:
            right = colourNumber(p[1], base);
            p += 2;
            break;
        case TMvecFont::kOpMove:
            cx = read16(p + 1) / 128.0f;
            cy = read16(p + 3) / 128.0f;
            current = transform(cx, cy);
            p += 5;
            break;
        case TMvecFont::kOpLine:
            segment(read16(p + 1) / 128.0f, read16(p + 3) / 128.0f);
            p += 5;
            break;
        case TMvecFont::kOpQuad: {
            // Cut at a third and two thirds of the way.
            const float qx = read16(p + 1) / 128.0f, qy = read16(p + 3) / 128.0f;
            const float x = read16(p + 5) / 128.0f, y = read16(p + 7) / 128.0f;
            const float x0 = cx, y0 = cy;
            for (int i = 1; i < 3; ++i) {
                const float t = float(i) / 3.0f;
                segment(x0 + 2 * t * (qx - x0) + t * t * (x0 - 2 * qx + x),
                        y0 + 2 * t * (qy - y0) + t * t * (y0 - 2 * qy + y));
            }
            segment(x, y);
            p += 9;
            break;
        }
        case TMvecFont::kOpDefineColour:
            // Numbers 254 and 255 belong to the strokes.
            if (defined < 253) {
                ++defined;
                SetColor(defined, TColor(p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f, 1.0f), 1.0f);
            }
            p += 4;
            break;
        default:
            return;
        }
    }
}

void TPfMiniVecDraw::addStrokes(float x0, float y0, float x1, float y1) {
    for (int stroke = 0; stroke < 2 && mStrokeWidth[stroke] != 0; ++stroke) SetEdgeOutline(x0, y0, x1, y1, stroke);
}

void TPfMiniVecDraw::SetEdgeOutline(float x0, float y0, float x1, float y1, int layer) {
    const float w = 4 * mStrokeWidth[layer];
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0) || mXScale == 0 || mYScale == 0) return;
    const float h = w / mYScale * dy / length;
    const float k = w / mXScale * dx / length;
    const float corners[6][2] = {{x0 + h, y0 - k}, {x0 - k, y0 - h}, {x0 - h, y0 + k},
                                 {x1 - h, y1 + k}, {x1 + k, y1 + h}, {x1 + h, y1 - k}};
    for (int i = 0; i < 6; ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % 6];
        SetEdge(a[0], a[1], b[0], b[1], 1, 0, layer);
    }
}

// Adds a span [a, b] of sample columns (relative to the glyph's pixel
// column, ends included) to a slot's coverage row as differences: each
// pixel's count of covered samples is the running sum up to its column.
inline void TPfMiniVecDraw::writeSpan(Touched& touched, int slot, int a, int b) {
    if (b < a) return;
    const int A = a + 4 * kColumnBias, B = b + 4 * kColumnBias + 1;
    const int first = A >> 2, last = B >> 2;
    if (first < 0 || last + 1 >= kColumns) {
        writeClippedSpan(touched, slot, A, B);
        return;
    }
    int32_t* row = mCoverage[size_t(slot)].data();
    row[first] += 4 - (A & 3);
    row[first + 1] += A & 3;
    row[last] += (B & 3) - 4;
    row[last + 1] -= B & 3;
    touched.low = std::min(touched.low, first);
    touched.high = std::max(touched.high, last + 1);
    touched.slots |= 1u << slot;
}

// A span reaching past the coverage row's ends: what lies beyond piles up
// on its first or last column, and a span wholly outside is dropped.
void TPfMiniVecDraw::writeClippedSpan(Touched& touched, int slot, int A, int B) {
    const int first = A >> 2, last = B >> 2;
    if (last < 0 || first >= kColumns) return;
    int32_t* row = mCoverage[size_t(slot)].data();
    const auto add = [&](int column, int amount) { row[std::clamp(column, 0, kColumns - 1)] += amount; };
    add(first, 4 - (A & 3));
    add(first + 1, A & 3);
    add(last, (B & 3) - 4);
    add(last + 1, -(B & 3));
    touched.low = std::min(touched.low, std::clamp(first, 0, kColumns - 1));
    touched.high = std::max(touched.high, std::clamp(last + 1, 0, kColumns - 1));
    touched.slots |= 1u << slot;
}

void TPfMiniVecDraw::dropEndedEdges(float rowY, float* lowestBottom) {
    *lowestBottom = HUGE_VALF;
    std::erase_if(mActive, [&](const Active& a) {
        const float bottom = mEdges[size_t(a.edge)].bottomY;
        if (bottom < rowY) return true;
        *lowestBottom = std::min(*lowestBottom, bottom);
        return false;
    });
}

// Steps every active edge on by its slope and puts the list back in x
// order; true when the order changed.
inline bool TPfMiniVecDraw::advanceEdges() {
    bool sorted = true;
    float previous = -HUGE_VALF;
    if (mPinColumns) {
        for (Active& a : mActive) {
            a.x += a.slope;
            a.column = roundAway(a.x);
            sorted &= !(a.x < previous);
            previous = a.x;
        }
    } else {
        for (Active& a : mActive) {
            a.x += a.slope;
            a.column = roundNear(a.x);
            sorted &= !(a.x < previous);
            previous = a.x;
        }
    }
    if (sorted) return false;
    sortActiveEdges();
    return true;
}

void TPfMiniVecDraw::sortActiveEdges() {
    // Edges cross rarely, so the list is nearly in order: adjacent swaps put
    // it right, unless a hostile glyph makes many.
    const auto byX = [](const Active& a, const Active& b) { return a.x < b.x; };
    size_t swaps = 0;
    const size_t swapLimit = 4 * mActive.size() + 16;
    for (size_t i = 1; i < mActive.size() && swaps <= swapLimit; ++i)
        for (size_t j = i; j > 0 && byX(mActive[j], mActive[j - 1]) && swaps <= swapLimit; --j, ++swaps)
            std::swap(mActive[j], mActive[j - 1]);
    if (swaps > swapLimit) std::stable_sort(mActive.begin(), mActive.end(), byX);
}

// The edges starting at a row go in by x, after active edges at the same x.
void TPfMiniVecDraw::addRowEdges(int row, float rowY, float* lowestBottom) {
    const size_t active = mActive.size();
    for (int i = mRows[size_t(row)]; i != -1;) {
        const Edge& e = mEdges[size_t(i)];
        const float x = e.topX + (rowY - e.topY) * e.slope + float(mGlyphPhaseX);
        const int column = mPinColumns ? roundAway(x) : roundNear(x);
        mActive.push_back(Active{.x = x, .slope = e.slope, .column = column, .edge = i});
        *lowestBottom = std::min(*lowestBottom, e.bottomY);
        i = e.nextInRow;
    }
    mRows[size_t(row)] = -1;
    if (mActive.size() - active <= 8) {
        for (size_t k = active; k < mActive.size(); ++k) {
            const Active a = mActive[k];
            size_t j = k;
            for (; j > 0 && a.x < mActive[j - 1].x; --j) mActive[j] = mActive[j - 1];
            mActive[j] = a;
        }
    } else {
        const auto byX = [](const Active& a, const Active& b) { return a.x < b.x; };
        std::stable_sort(mActive.begin() + long(active), mActive.end(), byX);
        std::inplace_merge(mActive.begin(), mActive.begin() + long(active), mActive.end(), byX);
    }
}

// One row of a glyph filled in one colour: a span between each pair of
// edges, even-odd. Edges that start below the row are passed over.
inline void TPfMiniVecDraw::fillRow(Touched& touched, float rowY, int slot, bool starts) {
    const Active* a = mActive.data();
    const int n = int(mActive.size());
    if (!starts) {
        for (int k = 0; k + 1 < n; k += 2) writeSpan(touched, slot, a[k].column, a[k + 1].column);
        return;
    }
    int open = -1;
    for (int k = 0; k < n; ++k) {
        if (!(mEdges[size_t(a[k].edge)].topY < rowY)) continue;
        if (open < 0) {
            open = k;
        } else {
            writeSpan(touched, slot, a[open].column, a[k].column);
            open = -1;
        }
    }
}

// Sample rows are taken one at a time from the top: the edges that end
// above the row leave the active list, the others step on by their slope and
// the list is put back in x order, the edges that start at the row join it,
// and the row is walked from left to right into spans. A glyph filled in one
// colour has its spans between pairs of edges. Otherwise most rows keep the
// list of the row before, edge for edge, and reuse its walk (the spans
// between the same edges, in the same slots) at the edges' new columns.
void TPfMiniVecDraw::rasterise() {
    mActive.clear();
    if (mLowRow > mHighRow) return;
    // Whether every edge fills in one colour in one layer (the usual glyph).
    const uint8_t fillColour = mEdges[0].colour, fillLayer = mEdges[0].layer;
    bool oneFill = fillLayer >= 2 && fillColour != 0;
    for (const Edge& e : mEdges) oneFill &= e.colour == fillColour && e.layer == fillLayer;
    const int fillSlot = mSlotOf[fillColour];

    const int rowOffset = mRowOffset, lastRow = mHighRow, glyphY = mGlyphY, originY = mOriginY;
    Touched touched;
    int pixelRow = 0;
    float lowestBottom = HUGE_VALF;  // of the active edges
    bool walkValid = false;          // the last walk holds for an unchanged list
    for (int r = mLowRow; r <= lastRow; ++r) {
        const float rowY = float(r - rowOffset);
        bool changed = false;
        if (lowestBottom < rowY) {
            dropEndedEdges(rowY, &lowestBottom);
            changed = true;
        }
        if (advanceEdges()) changed = true;
        const bool starts = mRows[size_t(r)] != -1;
        if (starts) addRowEdges(r, rowY, &lowestBottom);
        if (oneFill) {
            fillRow(touched, rowY, fillSlot, starts);
        } else {
            if (changed || starts || !walkValid) walkValid = walkRow(rowY);
            for (const SpanRef& span : mSpanRefs)
                writeSpan(touched, span.slot, mActive[size_t(span.start)].column, mActive[size_t(span.end)].column);
        }

        const int subRow = r - rowOffset + glyphY;
        pixelRow = (subRow >> 2) + originY;
        if ((subRow & 3) == 3) HLineBatchFlush(pixelRow, touched);
    }
    HLineBatchFlush(pixelRow, touched);
    mActive.clear();
}

// Walks a row from left to right into spans between active edges. Fill
// layers (2, 3) are even-odd per colour, stroke layers (0, 1) non-zero; the
// highest layer with a colour is what shows between two edges. Edges that
// start below the row are passed over; false when there were any, since the
// next row walks them.
bool TPfMiniVecDraw::walkRow(float rowY) {
    mSpanRefs.clear();
    int state[4] = {0, 0, 0, 0};
    int winding[2] = {0, 0};
    int current = 0, start = 0, end = 0;
    bool open = false, passedOver = false;
    for (int k = 0; k < int(mActive.size()); ++k) {
        const Edge& e = mEdges[size_t(mActive[size_t(k)].edge)];
        if (!(e.topY < rowY)) {
            passedOver = true;
            continue;
        }
        int visible = 0;
        for (int l = 3; l >= 0; --l)
            if (state[l] != 0) {
                visible = state[l];
                break;
            }
        if (visible == 0) {
            if (open) mSpanRefs.push_back(SpanRef{.start = start, .end = end, .slot = mSlotOf[size_t(current)]});
            open = false;
            start = k;
        } else if (visible != current) {
            if (open) mSpanRefs.push_back(SpanRef{.start = start, .end = end, .slot = mSlotOf[size_t(current)]});
            start = end;
            current = visible;
            open = true;
        } else {
            open = true;
        }
        if (e.layer >= 2) {
            state[e.layer] = state[e.layer] == e.colour ? 0 : e.colour;
        } else {
            winding[e.layer] += e.upward ? 1 : -1;
            state[e.layer] = winding[e.layer] != 0 ? 255 - e.layer : 0;
        }
        end = k;
    }
    if (open) mSpanRefs.push_back(SpanRef{.start = start, .end = end, .slot = mSlotOf[size_t(current)]});
    return !passedOver;
}

// Emits a pixel row: each slot's running sums give every pixel's covered
// sample count, and each run of equal counts becomes one line in the slot's
// colour for that count (recorded as a span while rasterising). Slots go in
// order 0..3, so strokes lie under the text colour.
void TPfMiniVecDraw::HLineBatchFlush(int pixelRow, Touched& touched) {
    if (touched.low > touched.high) return;
    const int low = touched.low, high = touched.high;
    const unsigned slots = touched.slots;
    touched = Touched();
    const int baseX = mOriginX + mGlyphX - kColumnBias;
    const int16_t spanRow = int16_t(pixelRow - mOriginY - (mGlyphY >> 2));
    // Where the lines go: the screen's batch, or the target's pixel row (none
    // when the row lies outside the target or its pixels are not locked).
    const bool toScreen = !mTarget;
    uint32_t* const pixels = !toScreen && mPixels && pixelRow >= 0 && pixelRow < mTargetHeight
                                 ? mPixels + size_t(pixelRow) * size_t(mPitch)
                                 : nullptr;
    const int width = mTargetWidth;
    const bool recording = mRecording;
    Span* block = mBlocks.back().get();
    uint32_t writePos = mWritePos;
    for (int s = 0; s < kSlots; ++s) {
        if (!(slots & (1u << s))) continue;
        const TColor32* table = mTables[size_t(s)].data();
        const auto emit = [&](const auto& line) {
            forEachRun(mCoverage[size_t(s)].data(), low, high, [&](int first, int end, int count) {
                const int index = std::min(count, 31);
                line(first + baseX, end + baseX, table[index]);
                if (!recording) return;
                if (writePos == kSpansPerBlock) {
                    addSpanBlock();
                    block = mBlocks.back().get();
                    writePos = 0;
                }
                block[writePos++] = Span{.first = int16_t(first - kColumnBias),
                                         .end = int16_t(end - kColumnBias),
                                         .row = spanRow,
                                         .coverage = uint8_t(index),
                                         .slot = uint8_t(s)};
            });
        };
        if (toScreen)
            emit([&](int x0, int x1, TColor32 colour) { addLine(x0, x1, pixelRow, colour); });
        else if (pixels)
            emit([&](int x0, int x1, TColor32 colour) { blendLine(pixels, width, x0, x1, colour); });
        else
            emit([](int, int, TColor32) {});
    }
    mWritePos = writePos;
}
