#include "text/TPfMiniVecDraw.h"

#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "platform/TWindowManager.h"
#include "text/TMvecFont.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

// Half away from zero.
int roundAway(float v) {
    const float p = pin(v);
    return int(p < 0 ? p - 0.5f : p + 0.5f);
}

// The sample row at or above a y in sub-pixels.
double rowOf(double v) { return std::floor(v); }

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
    for (auto& row : mCoverage) row.assign(kColumns + 1, 0);
    mLowColumn = kColumns;
    mHighColumn = -1;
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
    if (mTarget) {
        // A target whose pixels could not be locked receives nothing.
        if (mPixels) FlushToPixelBuffer();
    } else {
        TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawLineList,
                                               TVertexSet(mBatch.data(), uint32_t(mBatchCount)));
    }
    mBatchCount = 0;
}

void TPfMiniVecDraw::FlushToPixelBuffer() {
    for (int i = 0; i + 1 < mBatchCount; i += 2) {
        const auto& a = mBatch[size_t(i)];
        const auto& b = mBatch[size_t(i + 1)];
        const int row = int(a.pos.y - mOffsetY);
        if (row < 0 || row >= mTargetHeight) continue;
        int first = int(a.pos.x - mOffsetX0);
        if (first >= mTargetWidth) continue;
        const int last = std::min(int(b.pos.x - mOffsetX1), mTargetWidth);
        first = std::max(first, 0);
        const uint32_t alpha = a.color.Alpha(), keep = 255 - alpha;
        const uint32_t r = a.color.Red() * alpha, g = a.color.Green() * alpha, bl = a.color.Blue() * alpha;
        uint32_t* px = mPixels + size_t(row) * size_t(mPitch);
        for (int p = first; p < last; ++p) {
            const uint32_t old = px[p];
            const uint32_t nr = (r + ((old >> 16) & 0xff) * keep) / 255;
            const uint32_t ng = (g + ((old >> 8) & 0xff) * keep) / 255;
            const uint32_t nb = (bl + (old & 0xff) * keep) / 255;
            px[p] = (old & 0xff000000u) | (nr << 16) | (ng << 8) | nb;
        }
    }
}

void TPfMiniVecDraw::addLine(int x0, int x1, int row, TColor32 colour) {
    auto& a = mBatch[size_t(mBatchCount)];
    auto& b = mBatch[size_t(mBatchCount + 1)];
    a.pos = {float(x0) + mOffsetX0, float(row) + mOffsetY};
    b.pos = {float(x1) + mOffsetX1, float(row) + mOffsetY};
    a.color = b.color = colour;
    mBatchCount += 2;
    if (mBatchCount == kBatchVertices) Flush();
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
            addLine(s.first + baseX, s.end + baseX, s.row + baseY, mTables[s.slot][s.coverage]);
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

void TPfMiniVecDraw::runProgram(const uint8_t* p) {
    mEdges.clear();
    mEdgesFull = false;
    mLowRow = INT_MAX;
    mHighRow = INT_MIN;
    float cx = 0, cy = 0;
    int layer = 2, base = 0, defined = 0, left = 0, right = 0;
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
            p += 5;
            break;
        case TMvecFont::kOpLine: {
            const float x = read16(p + 1) / 128.0f, y = read16(p + 3) / 128.0f;
            addSegment(cx, cy, x, y, left, right, layer);
            cx = x;
            cy = y;
            p += 5;
            break;
        }
        case TMvecFont::kOpQuad: {
            const float qx = read16(p + 1) / 128.0f, qy = read16(p + 3) / 128.0f;
            const float x = read16(p + 5) / 128.0f, y = read16(p + 7) / 128.0f;
            float px = cx, py = cy;
            for (int i = 1; i <= 3; ++i) {
                const float t = float(i) / 3.0f;
                float nx = cx + 2 * t * (qx - cx) + t * t * (cx - 2 * qx + x);
                float ny = cy + 2 * t * (qy - cy) + t * t * (cy - 2 * qy + y);
                if (i == 3) {
                    nx = x;
                    ny = y;
                }
                addSegment(px, py, nx, ny, left, right, layer);
                px = nx;
                py = ny;
            }
            cx = x;
            cy = y;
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

void TPfMiniVecDraw::addSegment(float x0, float y0, float x1, float y1, int left, int right, int layer) {
    for (int stroke = 0; stroke < 2 && mStrokeWidth[stroke] != 0; ++stroke) SetEdgeOutline(x0, y0, x1, y1, stroke);
    SetEdge(x0, y0, x1, y1, left, right, layer);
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

void TPfMiniVecDraw::SetEdge(float x0, float y0, float x1, float y1, int left, int right, int layer) {
    if (int(mEdges.size()) >= kMaxEdges) {
        mEdgesFull = true;
        return;
    }
    if (mItalic) {
        x0 -= y0 / 3;
        x1 -= y1 / 3;
    }
    x0 *= mXScale;
    x1 *= mXScale;
    y0 *= mYScale;
    y1 *= mYScale;
    if (mSin != 0) {
        const float rx0 = x0 * mCos - y0 * mSin, ry0 = x0 * mSin + y0 * mCos;
        const float rx1 = x1 * mCos - y1 * mSin, ry1 = x1 * mSin + y1 * mCos;
        x0 = rx0;
        y0 = ry0;
        x1 = rx1;
        y1 = ry1;
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    const bool upward = y0 > y1;
    if (upward) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int colour = left != 0 ? left : right;
    if (layer < 2) colour = upward ? 1 : 0;

    const double first = rowOf(y0), last = rowOf(y1);
    if (first == last) return;
    // Rows outside the table are not sampled.
    const double lowest = -mRowOffset, highest = mRowCount - 1 - mRowOffset;
    if (last < lowest || first > highest) return;
    const int firstRow = int(std::max(first, lowest)) + mRowOffset;
    const int lastRow = int(std::min(last, highest)) + mRowOffset;

    Edge e{};
    e.topX = x0;
    e.topY = y0;
    e.bottomX = x1;
    e.bottomY = y1;
    e.colour = uint8_t(colour);
    e.layer = uint8_t(layer);
    e.upward = upward;
    e.nextInRow = mRows[size_t(firstRow)];
    mRows[size_t(firstRow)] = int(mEdges.size());
    mEdges.push_back(e);
    mLowRow = std::min(mLowRow, firstRow);
    mHighRow = std::max(mHighRow, lastRow);
}

void TPfMiniVecDraw::rasterise() {
    mActive.clear();
    if (mLowRow > mHighRow) return;
    int pixelRow = 0;
    for (int r = mLowRow; r <= mHighRow; ++r) {
        const float rowY = float(r - mRowOffset);

        std::erase_if(mActive, [&](int i) { return mEdges[size_t(i)].bottomY < rowY; });
        for (int i : mActive) mEdges[size_t(i)].x += mEdges[size_t(i)].slope;
        // Edges cross rarely, so the list is nearly always still in order:
        // adjacent swaps put it right, unless a hostile glyph makes many.
        const auto byX = [&](int a, int b) { return mEdges[size_t(a)].x < mEdges[size_t(b)].x; };
        size_t swaps = 0;
        const size_t swapLimit = 4 * mActive.size() + 16;
        for (size_t i = 1; i < mActive.size() && swaps <= swapLimit; ++i)
            for (size_t j = i; j > 0 && byX(mActive[j], mActive[j - 1]) && swaps <= swapLimit; --j, ++swaps)
                std::swap(mActive[j], mActive[j - 1]);
        if (swaps > swapLimit) std::stable_sort(mActive.begin(), mActive.end(), byX);

        // The row's new edges go in by x, after active edges at the same x.
        const size_t active = mActive.size();
        for (int i = mRows[size_t(r)]; i != -1;) {
            Edge& e = mEdges[size_t(i)];
            e.slope = (e.bottomX - e.topX) / (e.bottomY - e.topY);
            e.x = e.topX + (rowY - e.topY) * e.slope + float(mGlyphPhaseX);
            mActive.push_back(i);
            i = e.nextInRow;
        }
        if (mActive.size() - active <= 8) {
            for (size_t k = active; k < mActive.size(); ++k) {
                const int edge = mActive[k];
                const auto at = std::upper_bound(mActive.begin(), mActive.begin() + long(k), edge, byX);
                std::rotate(at, mActive.begin() + long(k), mActive.begin() + long(k) + 1);
            }
        } else {
            std::stable_sort(mActive.begin() + long(active), mActive.end(), byX);
            std::inplace_merge(mActive.begin(), mActive.begin() + long(active), mActive.end(), byX);
        }
        mRows[size_t(r)] = -1;

        // Walk the row from left to right. Fill layers (2, 3) are even-odd
        // per colour, stroke layers (0, 1) non-zero; the highest layer with a
        // colour is what shows between two edges.
        int state[4] = {0, 0, 0, 0};
        int winding[2] = {0, 0};
        int current = 0, start = 0, end = 0;
        bool open = false;
        for (int i : mActive) {
            const Edge& e = mEdges[size_t(i)];
            if (!(e.topY < rowY)) continue;
            int visible = 0;
            for (int l = 3; l >= 0; --l)
                if (state[l] != 0) {
                    visible = state[l];
                    break;
                }
            const int x = roundAway(e.x);
            if (visible == 0) {
                if (open) writeSpan(mSlotOf[size_t(current)], start, end);
                open = false;
                start = x;
            } else if (visible != current) {
                if (open) writeSpan(mSlotOf[size_t(current)], start, end);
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
            end = x;
        }
        if (open) writeSpan(mSlotOf[size_t(current)], start, end);

        const int subRow = int(rowY) + mGlyphY;
        pixelRow = (subRow >> 2) + mOriginY;
        if ((subRow & 3) == 3) HLineBatchFlush(pixelRow);
    }
    HLineBatchFlush(pixelRow);
    mActive.clear();
}

void TPfMiniVecDraw::writeSpan(int slot, int a, int b) {
    if (b < a) return;
    const int A = a + 4 * kColumnBias, B = b + 4 * kColumnBias + 1;
    const int first = A >> 2, last = B >> 2;
    if (last < 0 || first >= kColumns) return;
    auto& row = mCoverage[size_t(slot)];
    auto add = [&](int column, int amount) { row[size_t(std::clamp(column, 0, kColumns - 1))] += amount; };
    add(first, 4 - (A & 3));
    add(first + 1, A & 3);
    add(last, (B & 3) - 4);
    add(last + 1, -(B & 3));
    mLowColumn = std::min(mLowColumn, std::clamp(first, 0, kColumns - 1));
    mHighColumn = std::max(mHighColumn, std::clamp(last + 1, 0, kColumns - 1));
    mSlotUsed[size_t(slot)] = true;
}

void TPfMiniVecDraw::HLineBatchFlush(int pixelRow) {
    if (mLowColumn > mHighColumn) return;
    // Slots in order, so strokes lie under the text colour.
    for (int s = 0; s < kSlots; ++s) {
        if (!mSlotUsed[size_t(s)]) continue;
        auto& row = mCoverage[size_t(s)];
        int sum = -1, previous = -1, runStart = mLowColumn;
        for (int column = mLowColumn; column <= mHighColumn + 1; ++column) {
            sum += row[size_t(column)];
            row[size_t(column)] = 0;
            if (sum != previous) {
                if (previous >= 0) emitLine(s, runStart, column, previous, pixelRow);
                runStart = column;
                previous = sum;
            }
        }
        mSlotUsed[size_t(s)] = false;
    }
    mLowColumn = kColumns;
    mHighColumn = -1;
}

void TPfMiniVecDraw::emitLine(int slot, int firstColumn, int endColumn, int coverage, int pixelRow) {
    const int index = std::min(coverage, 31);
    const int first = firstColumn - kColumnBias, end = endColumn - kColumnBias;
    addLine(first + mOriginX + mGlyphX, end + mOriginX + mGlyphX, pixelRow, mTables[size_t(slot)][size_t(index)]);
    if (mRecording)
        recordSpan(Span{int16_t(first), int16_t(end), int16_t(pixelRow - mOriginY - (mGlyphY >> 2)), uint8_t(index),
                        uint8_t(slot)});
}

void TPfMiniVecDraw::recordSpan(const Span& span) {
    if (mWritePos == kSpansPerBlock) {
        mBlocks.push_back(std::make_unique<Span[]>(kSpansPerBlock));
        mWritePos = 0;
    }
    mBlocks.back()[mWritePos++] = span;
}
