// The glyph rasteriser on outline programs built here, drawn into a texture's
// pixels (white on black, so the red channel is the coverage) or recorded as
// the renderer's line lists.
#include "MvecFixture.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "platform/TWindowManager.h"
#include "text/TPfMiniVecDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>

namespace {

constexpr int kW = 64, kH = 48;

class RasteriserTest : public ::testing::Test {
protected:
    void SetUp() override {
        draw.Calibrate();
        draw.SetScale(4, 4);  // one font unit is one pixel
        draw.SetColor(1, TColor(1, 1, 1, 1), 1);
        target = TTexture::Create(kW, kH, true);
    }
    void TearDown() override {
        target.reset();
        TWindowManager::DeleteInstance();
        TRenderer::DeleteInstance();
        TPlatform::DeleteInstance();
    }

    // Draws one program with the origin at (x, y) pixels; returns the red
    // channel of every pixel.
    std::vector<int> render(const Program& program, float x, float y, int penX = 0, int penY = 0) {
        target->Clear();
        draw.Start(x, y, target);
        draw.Draw(program.bytes().data(), penX, penY);
        draw.Stop();
        return pixels();
    }
    std::vector<int> pixels(int shift = 16) {
        uint32_t pitch = 0;
        const uint32_t* p = target->Lock(&pitch);
        std::vector<int> out(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out[size_t(y * kW + x)] = int((p[y * int(pitch) + x] >> shift) & 0xff);
        target->Unlock();
        return out;
    }
    static int at(const std::vector<int>& px, int x, int y) { return px[size_t(y * kW + x)]; }
    static int inked(const std::vector<int>& px) {
        int n = 0;
        for (int v : px) n += v != 0;
        return n;
    }
    // Lines recorded while drawing to the screen.
    std::vector<TDrawRecord> recordScreen(const std::function<void()>& drawing) {
        TRenderer::GetInstance()->StartRecording();
        drawing();
        return TRenderer::GetInstance()->StopRecording();
    }

    // The rasteriser caches a glyph's spans by its program's address: in the
    // game a program lives in its font, and the fonts go only with the
    // rasteriser. A program a test makes in a loop is kept here as long, so
    // the next one never takes its address and replays its spans.
    Program& keep(Program program) { return kept.emplace_back(std::move(program)); }

    TPfMiniVecDraw draw;
    std::shared_ptr<TTexture> target;
    std::deque<Program> kept;
};

// Alpha of a pixel covered by n of its 16 samples (entry n - 1). Spans of
// one colour that meet share their end column, whose samples then count
// twice: past 16 a pixel takes 255 / 256 of the alpha.
int alphaFor(int n) { return n == 16 ? 255 : n > 16 ? 255 * 255 / 256 : 16 * n * 255 / 256; }

// Closed contours in font units, filled even-odd in colour 1.
using Contours = std::vector<std::vector<std::pair<float, float>>>;

Program programOf(const Contours& contours) {
    Program p;
    p.left(1);
    for (const auto& c : contours) {
        p.move(c[0].first, c[0].second);
        for (size_t i = 1; i <= c.size(); ++i) p.line(c[i % c.size()].first, c[i % c.size()].second);
    }
    return p;
}

// The red channel the sampling rule gives white contours drawn at scale 4
// (a font unit is a pixel, four samples) with the origin on a whole pixel:
// sample rows lie on whole sub-pixels, an edge crosses the rows below its
// top down to its bottom, each crossing is rounded half away from zero to a
// sample column, and a row's crossings pair up left to right into spans
// that include both end columns.
std::vector<int> sampledCoverage(const Contours& contours, int originX, int originY, int penX, int penY) {
    struct Edge {
        double topX, topY, bottomX, bottomY;
    };
    std::vector<Edge> edges;
    double low = 1e9, high = -1e9;
    for (const auto& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            double x0 = 4 * c[i].first, y0 = 4 * c[i].second;
            double x1 = 4 * c[(i + 1) % c.size()].first, y1 = 4 * c[(i + 1) % c.size()].second;
            if (y0 == y1) continue;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            edges.push_back({x0, y0, x1, y1});
            low = std::min(low, y0);
            high = std::max(high, y1);
        }
    const auto floorDiv4 = [](int v) { return v >= 0 ? v / 4 : -((-v + 3) / 4); };
    std::map<std::pair<int, int>, int> samples;
    for (int y = int(std::floor(low)); y <= int(std::ceil(high)); ++y) {
        std::vector<long> columns;
        for (const Edge& e : edges)
            if (e.topY < y && y <= e.bottomY)
                columns.push_back(std::lround(e.topX + (y - e.topY) * (e.bottomX - e.topX) / (e.bottomY - e.topY)));
        std::sort(columns.begin(), columns.end());
        for (size_t k = 0; k + 1 < columns.size(); k += 2)
            for (long c = columns[k]; c <= columns[k + 1]; ++c)
                ++samples[{floorDiv4(y + penY) + originY, floorDiv4(int(c) + penX) + originX}];
    }
    std::vector<int> out(kW * kH, 0);
    for (const auto& [at, n] : samples)
        if (at.first >= 0 && at.first < kH && at.second >= 0 && at.second < kW)
            out[size_t(at.first * kW + at.second)] = alphaFor(n);
    return out;
}

// Shapes whose edges have slopes of whole or half sub-pixels per row, so
// stepping from row to row is exact: crossings, holes, concave turns, a
// slant, and ends between sample rows.
const struct Shape {
    const char* name;
    Contours contours;
} kShapes[] = {
    {.name = "bow tie", .contours = {{{1, -9}, {9, -1}, {9, -9}, {1, -1}}}},
    {.name = "chevron", .contours = {{{2, -10}, {6, -2}, {10, -10}, {6, -6}}}},
    {.name = "ends between rows",
     .contours = {{{2.125f, -6.625f}, {7.875f, -6.625f}, {7.875f, -1.375f}, {2.125f, -1.375f}}}},
    {.name = "overlap makes a hole",
     .contours = {{{1, -8}, {7, -8}, {7, -2}, {1, -2}}, {{4, -10}, {10, -10}, {10, -4}, {4, -4}}}},
    {.name = "slant", .contours = {{{2, -8}, {6, -8}, {8, 0}, {4, 0}}}},
    {.name = "diamond", .contours = {{{6, -11}, {11, -6}, {6, -1}, {1, -6}}}},
};

}  // namespace

TEST_F(RasteriserTest, SamplesFourByFourPerPixel) {
    // A 4 x 4 pixel square. Samples lie on whole quarter pixels; a sample
    // row counts when it lies below the top edge and at or above the bottom
    // edge, and a span includes its right end column. So the square's top
    // pixel row gets 3 of 4 sample rows, its bottom edge one more row, and
    // the column right of it one sample column of four.
    const Program square = Program::box(2, -6, 6, -2);
    const auto px = render(square, 10, 20);
    for (int x = 12; x <= 15; ++x) {
        EXPECT_EQ(at(px, x, 14), alphaFor(12)) << x;
        for (int y = 15; y <= 17; ++y) EXPECT_EQ(at(px, x, y), 255) << x << "," << y;
        EXPECT_EQ(at(px, x, 18), alphaFor(4)) << x;
    }
    EXPECT_EQ(at(px, 16, 16), alphaFor(4));
    EXPECT_EQ(at(px, 16, 14), alphaFor(3));
    EXPECT_EQ(at(px, 11, 16), 0);
    EXPECT_EQ(at(px, 13, 13), 0);
    EXPECT_EQ(at(px, 13, 19), 0);
    EXPECT_EQ(inked(px), 5 * 5);
}

TEST_F(RasteriserTest, ShapesCoverTheSamplesTheSamplingRuleGives) {
    for (const Shape& shape : kShapes)
        for (const auto& [penX, penY] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 3}, std::pair{3, 1}}) {
            const auto px = render(keep(programOf(shape.contours)).end(), 10, 20, penX, penY);
            EXPECT_EQ(px, sampledCoverage(shape.contours, 10, 20, penX, penY))
                << shape.name << " at pen (" << penX << ", " << penY << ")";
        }
}

TEST_F(RasteriserTest, ColourlessEdgesInAnUpperLayerChangeNoPixel) {
    // A glyph filled in one colour is walked as pairs of edges; an upper
    // layer of colourless edges (a frame round the glyph and a bar through
    // it) makes the glyph walk row by row through the layers instead, most
    // rows reusing the walk of the row before, with every pixel the same.
    for (const Shape& shape : kShapes) {
        Program& plain = keep(programOf(shape.contours));
        Program& layered = keep(programOf(shape.contours));
        layered.layer().left(0).move(0, -12).line(12, -12).line(12, 1).line(0, 1).line(0, -12);
        layered.move(3, -7).line(8, -4).line(8, -3).line(3, -6).line(3, -7);
        EXPECT_EQ(render(layered.end(), 10, 20, 1, 2), render(plain.end(), 10, 20, 1, 2)) << shape.name;
    }
}

TEST_F(RasteriserTest, HalfCoveredPixelsGetHalfTheAlpha) {
    // The top edge at -5.625 units leaves two of the top pixel row's four
    // sample rows inside: 8 of 16 samples.
    const Program bar = Program::box(2, -5.625f, 6, -2);
    const auto px = render(bar, 10, 20);
    EXPECT_EQ(at(px, 13, 14), alphaFor(8));
    EXPECT_EQ(alphaFor(8), 127);
    EXPECT_EQ(at(px, 13, 16), 255);
}

TEST_F(RasteriserTest, RunAlphaScalesEveryPixel) {
    draw.SetColor(1, TColor(1, 1, 1, 1), 0.5f);
    const Program square = Program::box(2, -6, 6, -2);
    const auto px = render(square, 10, 20);
    EXPECT_EQ(at(px, 13, 16), 127);  // 255 x 0.5 as a byte, blended onto black
}

TEST_F(RasteriserTest, ReplaysCachedSpansAtTheSamePhaseAndRasterisesOtherPhases) {
    const Program square = Program::box(2, -6, 6, -2);
    const auto first = render(square, 10, 20, 0, 0);
    const uint64_t rasterised = draw.GetRasterisedCount();
    const auto moved = render(square, 10, 20, 4, 0);  // one pixel right: same phase
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised);
    for (int y = 0; y < kH; ++y)
        for (int x = 1; x < kW; ++x) ASSERT_EQ(at(moved, x, y), at(first, x - 1, y)) << x << "," << y;

    render(square, 10, 20, 1, 0);  // a quarter pixel on: another phase
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised + 1);
    render(square, 10, 20, 0, 1);
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised + 2);
    draw.SetScale(4, 5);  // another size
    render(square, 10, 20);
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised + 3);
}

TEST_F(RasteriserTest, OriginQuarterPixelsBecomePhases) {
    const Program square = Program::box(2, -6, 6, -2);
    const auto whole = render(square, 10, 20);
    const auto quarter = render(square, 10.25f, 20);  // the same as pen x 1
    const auto pen = render(square, 10, 20, 1, 0);
    EXPECT_EQ(quarter, pen);
    EXPECT_NE(quarter, whole);
}

TEST_F(RasteriserTest, GlyphsWithoutEdgesDrawNothingAndAreCached) {
    const Program space = Program().end();
    EXPECT_EQ(inked(render(space, 10, 20)), 0);
    const uint64_t rasterised = draw.GetRasterisedCount();
    EXPECT_EQ(inked(render(space, 10, 20)), 0);
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised);
}

TEST_F(RasteriserTest, GlyphsWithManyEdgesAreDrawnWhole) {
    // A 600-sided polygon (more edges than the first edge buffer holds)
    // covers what a 60-sided one does, to within the polygons' difference.
    const auto polygon = [](int sides) {
        Program p;
        p.move(10, -10).left(1);
        for (int i = 1; i <= sides; ++i) {
            const double a = 2 * M_PI * i / sides;
            p.line(float(10 * std::cos(a)), float(-10 + 10 * std::sin(a)));
        }
        return p.end();
    };
    const Program many = polygon(600), few = polygon(60);
    const auto a = render(many, 20, 30);
    const auto b = render(few, 20, 30);
    EXPECT_EQ(at(a, 20, 20), 255);
    EXPECT_EQ(at(a, 27, 20), 255);
    EXPECT_EQ(at(a, 13, 20), 255);
    EXPECT_NEAR(inked(a), inked(b), 8);
}

TEST_F(RasteriserTest, UnknownInstructionsEndTheGlyph) {
    Program cut;
    cut.move(2, -6).left(1).line(6, -6).line(6, -2).line(2, -2).line(2, -6);
    cut.raw({0x42}).move(8, -6).line(12, -6).line(12, -2).line(8, -2).line(8, -6).end();
    const Program ended = Program::box(2, -6, 6, -2);
    const auto px = render(cut, 10, 20);
    EXPECT_EQ(px, render(ended, 10, 20));
    EXPECT_EQ(at(px, 13, 16), 255);
}

TEST_F(RasteriserTest, ALayerBeyondTheFourthEndsTheGlyph) {
    Program p = Program();
    p.move(2, -6).left(1).line(6, -6).line(6, -2).line(2, -2).line(2, -6);
    p.layer().move(8, -6).left(1).line(12, -6).line(12, -2).line(8, -2).line(8, -6);
    p.layer().move(14, -6).left(1).line(18, -6).line(18, -2).line(14, -2).line(14, -6).end();
    const auto px = render(p, 10, 20);
    EXPECT_EQ(at(px, 13, 16), 255);
    EXPECT_EQ(at(px, 19, 16), 255);
    EXPECT_EQ(at(px, 25, 16), 0);  // the third layer was never read
}

TEST_F(RasteriserTest, TooManyEdgesEndTheGlyphInsteadOfGrowingWithoutBound) {
    // More edges than the limit, going there and back along one short line,
    // then a square: the square's edges lie past the limit and are never read.
    const auto square = [](Program& p) { p.move(8, -6).left(1).line(12, -6).line(12, -2).line(8, -2).line(8, -6); };
    Program many;
    many.move(0, 0).left(1);
    for (int i = 0; i < TPfMiniVecDraw::kMaxEdges + 5000; ++i) many.line(float(i % 2), float(-(i % 2)));
    square(many);
    EXPECT_EQ(at(render(many.end(), 10, 20), 20, 16), 0) << "the square past the limit is not drawn";
    // The limit holds for one glyph: the square alone, drawn next, is whole.
    Program alone;
    square(alone);
    EXPECT_EQ(at(render(alone.end(), 10, 20), 20, 16), 255);
}

TEST(Rasteriser, TheSpanCacheStartsAgainAtItsLimit) {
    // A glyph 1,000 pixels tall gives a span per pixel row; each new x scale
    // is another cache entry. A limit of 4 blocks is 32,768 spans.
    TPfMiniVecDraw draw(4);
    const Program tall = Program::box(0, -250, 0.5f, 250);
    const auto drawAt = [&](float xScale) {
        draw.SetScale(xScale, 8);
        draw.Start(0, 0, nullptr);
        draw.Draw(tall.bytes().data(), 0, 0);
        draw.Stop();
    };
    size_t most = 0;
    int glyphs = 0;
    for (; most < 4 && glyphs < 200; ++glyphs) {
        drawAt(4 + float(glyphs) / 64);
        most = std::max(most, draw.GetSpanBlockCount());
    }
    EXPECT_EQ(most, 4u);
    const uint64_t rasterised = draw.GetRasterisedCount();
    drawAt(4);  // still cached
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised);
    drawAt(3);  // a new glyph: the full cache is emptied first
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised + 1);
    EXPECT_LT(draw.GetSpanBlockCount(), 4u);
    drawAt(4);  // forgotten with the rest
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised + 2);
    TRenderer::DeleteInstance();
    TPlatform::DeleteInstance();
}

TEST_F(RasteriserTest, EvenOddFillLeavesHolesAndTheUpperLayerWins) {
    // An outer square with an inner square: the inner one is a hole. Then
    // a red square in the upper layer over the ring's corner: red over white.
    Program p;
    p.define(255, 255, 255).move(1, -11).left(1).line(11, -11).line(11, -1).line(1, -1).line(1, -11);
    p.move(4, -8).line(8, -8).line(8, -4).line(4, -4).line(4, -8);
    p.layer().define(255, 0, 0).left(1).move(7, -11).line(11, -11).line(11, -7).line(7, -7).line(7, -11).end();
    draw.SetColor(1, TColor(1, 1, 1, 1), 1);
    const auto red = render(p, 10, 20);
    const auto green = pixels(8);
    EXPECT_EQ(at(red, 12, 11), 255);   // ring
    EXPECT_EQ(at(green, 12, 11), 255);
    EXPECT_EQ(at(red, 15, 14), 0);     // hole
    EXPECT_EQ(at(red, 19, 10), 255);   // red square
    EXPECT_EQ(at(green, 19, 10), 0);
}

TEST_F(RasteriserTest, ColourChangesReachCachedGlyphsWithoutRasterising) {
    const Program square = Program::box(2, -6, 6, -2);
    render(square, 10, 20);
    const uint64_t rasterised = draw.GetRasterisedCount();
    draw.SetColor(1, TColor(0, 1, 0, 1), 1);
    const auto red = render(square, 10, 20);
    const auto green = pixels(8);
    EXPECT_EQ(draw.GetRasterisedCount(), rasterised);
    EXPECT_EQ(at(red, 13, 16), 0);
    EXPECT_EQ(at(green, 13, 16), 255);
}

TEST_F(RasteriserTest, ItalicShearsTheTopToTheRight) {
    const Program bar = Program::box(4, -12, 6, 0);
    draw.SetItalic(true);
    const auto px = render(bar, 10, 30);
    // x -= y / 3: at 12 units above the baseline the bar lies 4 px right.
    EXPECT_EQ(at(px, 15, 28), 255);
    EXPECT_EQ(at(px, 18, 28), 0);
    EXPECT_EQ(at(px, 18, 19), 255);
    EXPECT_EQ(at(px, 14, 19), 0);
}

TEST_F(RasteriserTest, RotationTurnsTheGlyphAboutItsPen) {
    // A wide, low bar turned by 90 degrees stands upright below the pen.
    const Program bar = Program::box(0, -2, 8, 0);
    draw.SetRotation(0, 1);
    const auto px = render(bar, 30, 10);
    EXPECT_EQ(at(px, 31, 14), 255);
    EXPECT_EQ(at(px, 31, 9), 0);
    EXPECT_EQ(at(px, 36, 12), 0);
}

TEST_F(RasteriserTest, StrokesWidenTheOutlineUnderTheFill) {
    const Program square = Program::box(4, -10, 10, -4);
    draw.SetStrokeWidth(0, 2);
    draw.SetColor(255, TColor(0, 0, 1, 1), 1);  // outline: blue
    const auto red = render(square, 10, 30);
    const auto blue = pixels(0);
    EXPECT_EQ(at(red, 17, 23), 255);   // fill
    EXPECT_EQ(at(blue, 12, 23), 255);  // 2 px left of the fill's edge
    EXPECT_EQ(at(red, 12, 23), 0);
    EXPECT_EQ(at(blue, 10, 23), 0);    // beyond the stroke
}

TEST_F(RasteriserTest, OutlineBoldAndFillDrawInSlotOrder) {
    const Program square = Program::box(4, -10, 10, -4);
    const TColor32 outline(0, 0, 255, 255), bold(0, 255, 0, 255), fill(255, 255, 255, 255);
    draw.SetStrokeWidth(0, 3);
    draw.SetStrokeWidth(1, 1.5f);
    draw.SetColor(255, TColor(0, 0, 1, 1), 1);
    draw.SetColor(254, TColor(0, 1, 0, 1), 1);
    const auto records = recordScreen([&] {
        draw.Start(20, 30, nullptr);
        draw.Draw(square.bytes().data(), 0, 0);
        draw.Stop();
    });
    ASSERT_FALSE(records.empty());
    // Within each pixel row: outline lines, then bold lines, then fill lines.
    std::map<float, std::vector<int>> rows;
    const auto rank = [&](TColor32 c) {
        const uint32_t rgb = c.argb & 0xffffffu;
        return rgb == (outline.argb & 0xffffffu) ? 0 : rgb == (bold.argb & 0xffffffu) ? 1 : rgb == (fill.argb & 0xffffffu) ? 2 : -1;
    };
    for (const auto& r : records) {
        EXPECT_EQ(r.kind, TDrawRecord::kLines);
        for (size_t i = 0; i + 1 < r.vertices.size(); i += 2) {
            EXPECT_EQ(r.vertices[i].pos.y, r.vertices[i + 1].pos.y);
            rows[r.vertices[i].pos.y].push_back(rank(r.vertices[i].color));
        }
    }
    bool sawAll[3] = {false, false, false};
    for (const auto& [y, ranks] : rows) {
        EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end())) << "row " << y;
        for (int k : ranks) {
            ASSERT_GE(k, 0);
            sawAll[k] = true;
        }
    }
    EXPECT_TRUE(sawAll[0] && sawAll[1] && sawAll[2]);
}

TEST_F(RasteriserTest, ScreenLinesRunThroughPixelCentres) {
    const Program square = Program::box(2, -6, 6, -2);
    const auto records = recordScreen([&] {
        draw.Start(10, 20, nullptr);
        draw.Draw(square.bytes().data(), 0, 0);
        draw.Stop();
    });
    ASSERT_FALSE(records.empty());
    for (const auto& r : records)
        for (const auto& v : r.vertices) {
            EXPECT_EQ(v.pos.x - std::floor(v.pos.x), 0.5f);
            EXPECT_EQ(v.pos.y - std::floor(v.pos.y), 0.5f);
        }
}

TEST_F(RasteriserTest, SpansStayWithin1600PixelsOfTheGlyph) {
    // 10,000 pixels wide, and 10 million (past where edge columns are pinned).
    const Program wide = Program().move(-250, -2).left(1).line(250, -2).line(200, 0).line(-250, 0).line(-250, -2).end();
    for (const float xScale : {40.0f, 40000.0f}) {
        draw.SetScale(xScale, 4);
        const auto records = recordScreen([&] {
            draw.Start(100, 20, nullptr);
            draw.Draw(wide.bytes().data(), 0, 0);
            draw.Stop();
        });
        ASSERT_FALSE(records.empty()) << xScale;
        for (const auto& r : records)
            for (const auto& v : r.vertices) {
                EXPECT_GE(v.pos.x, 100 - 1600) << xScale;
                EXPECT_LE(v.pos.x, 100 + 1600 + 1) << xScale;
            }
        EXPECT_EQ(records.front().vertices.front().pos.x, 100 - 1600 + 0.5f) << xScale;
    }
}

TEST_F(RasteriserTest, ATargetThatCannotBeLockedReceivesNothing) {
    uint32_t pitch = 0;
    ASSERT_NE(target->Lock(&pitch), nullptr);  // held by someone else
    const Program square = Program::box(2, -6, 6, -2);
    draw.Start(10, 20, target);
    draw.Draw(square.bytes().data(), 0, 0);
    draw.Stop();
    target->Unlock();
    EXPECT_EQ(inked(pixels()), 0);
}

TEST_F(RasteriserTest, GlyphsPartlyOutsideTheTargetAreClipped) {
    const Program square = Program::box(-4, -6, 4, 2);
    const auto px = render(square, 1, 3);  // reaches past the left and top edges
    EXPECT_EQ(at(px, 0, 0), 255);
    EXPECT_EQ(at(px, 4, 4), 255);
    const auto right = render(square, float(kW - 2), float(kH - 2));
    EXPECT_EQ(at(right, kW - 1, kH - 3), 255);  // the last column is written too
}
