// Coloured shapes as the renderer receives them: every primitive in pixels
// and through a world-to-screen mapping, 1-pixel lines, circles and discs,
// colours truncated from floats, the delayed-shape queue, and the physics
// debug drawer.
#include "zgui/ui/UiFixture.h"
#include "zgui/core/Functions.h"
#include "platform/TTexture.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/media/DebugDraw.h"
#include "zgui/media/Shapes.h"

#include <box2d/box2d.h>

#include <cmath>
#include <functional>

using namespace ZGUI;

namespace {

// Helpers for tests that compare what Shapes hands to the renderer, record by record, instead of
// looking at pixels. Records come back in the order they were issued, so the tests can index them
// to check drawing order as well as geometry.
class DrawnShapesTest : public UiTest {
protected:
    static Shapes* shapes() { return Shapes::instance(); }

    // What one piece of drawing sends to the renderer.
    static std::vector<TDrawRecord> record(const std::function<void()>& draw) {
        // Only drawing done between these two calls ends up in the result, so state set up
        // beforehand by a test is not counted as output.
        TRenderer::GetInstance()->StartRecording();
        draw();
        return TRenderer::GetInstance()->StopRecording();
    }

    // A camera over the world point (cx, cy) at the given zoom, mapped onto
    // the whole 800 x 600 screen.
    static SpriteToScreen mapping(double cx, double cy, double zoom) {
        // A larger zoom shows more of the world. Zoom 2 over (1000, 500) spans 800 * 2 = 1600 by
        // 1200 units, so world (200, -100) lands on pixel (0, 0), and a point maps as (world -
        // left edge) / zoom.
        SpriteCamera camera;
        camera.setPos(Vector2d(cx, cy));
        camera.setZoom(zoom);
        SpriteToScreen m;
        m.setToCamera(&camera, 1, 1, 0, 0, 800, 600);
        return m;
    }
};

// The rectangle a record of two triangles fills: (x1, y1) - (x2, y2) as given.
struct Rect {
    // The corners keep the order in which they were passed to the drawing call, so x1 may exceed
    // x2.
    float x1, y1, x2, y2;
};

// The six vertices run (x1, y1), (x2, y1), (x1, y2), then (x2, y1), (x2, y2), (x1, y2). Index 0
// and index 4 are therefore the two opposite corners. The record must hold at least five vertices,
// which is not checked here.
Rect rectOf(const TDrawRecord& r) {
    return {r.vertices[0].pos.x, r.vertices[0].pos.y, r.vertices[4].pos.x, r.vertices[4].pos.y};
}

// Kind and vertex count are asserted before rectOf indexes into the vertices. A failed ASSERT
// leaves this helper only; the calling test goes on with its next line.
void expectRect(const TDrawRecord& r, Rect want) {
    ASSERT_EQ(r.kind, TDrawRecord::kTriangles);
    ASSERT_EQ(r.vertices.size(), 6u);
    const Rect got = rectOf(r);
    EXPECT_FLOAT_EQ(got.x1, want.x1);
    EXPECT_FLOAT_EQ(got.y1, want.y1);
    EXPECT_FLOAT_EQ(got.x2, want.x2);
    EXPECT_FLOAT_EQ(got.y2, want.y2);
}

// ---------------------------------------------------------------- colours and state

TEST_F(DrawnShapesTest, ColoursAreClampedAndTruncated) {
    struct Case {
        double channel;
        uint8_t want;
    };
    // A channel is clamped to 0..1, multiplied by 255 and cut down, not rounded: 0.5 gives 127.5
    // and so 127, 0.999 gives 254.7 and so 254. NaN has to come out as 0; it fails every ordered
    // comparison, so a clamp made of plain comparisons can let it through.
    const std::vector<Case> cases = {{1.2, 255}, {-0.1, 0}, {0.5, 127}, {1.0, 255}, {0.0, 0},
                                     {0.999, 254}, {0.2, 51}, {1.0 / 255, 1}, {NAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // The tested value goes in as both red and alpha, while green stays 0 and blue stays 1, so
        // a mixed-up channel order would show.
        const auto r = record([&] { shapes()->drawFillRect(nullptr, 0, 0, 1, 1, c.channel, 0, 1, c.channel); });
        ASSERT_EQ(r.size(), 1u);
        for (const TTransformedLitVert& v : r[0].vertices) {
            EXPECT_EQ(v.color, TColor32(c.want, 0, 255, c.want)) << "one colour for every vertex";
        }
    }
}

TEST_F(DrawnShapesTest, PrimitivesDrawUntexturedWithAlphaBlending) {
    // A blend mode and a bound texture are set before recording, so the null texture expected
    // below has to come from the primitives themselves and not from a renderer that had none.
    manager()->setGlobalBlendMode(1);
    TRenderer::GetInstance()->SetTexture(TTexture::Create(4, 4, true));
    const auto r = record([] {
        shapes()->drawFillTriangle(nullptr, 0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
        shapes()->drawLine(nullptr, 0, 0, 10, 10, 1, 1, 1, 1);
    });
    ASSERT_EQ(r.size(), 2u);
    for (const TDrawRecord& d : r) {
        EXPECT_EQ(d.blendMode, TRenderer::kBlendNormal);
        EXPECT_EQ(d.texture, nullptr);
    }
}

// ---------------------------------------------------------------- primitives

TEST_F(DrawnShapesTest, FilledRectanglesTrianglesAndPolygons) {
    // Two triangles; the corners need not be ordered.
    auto r = record([] { shapes()->drawFillRect(nullptr, 50, 40, 10, 20, 1, 0, 0, 1); });
    ASSERT_EQ(r.size(), 1u);
    // The corners are used exactly as passed, without sorting: x1 = 50, y1 = 40, x2 = 10, y2 = 20.
    // Both triangles share the diagonal from (10, 40) to (50, 20).
    const std::vector<TVec2> rect = {{50, 40}, {10, 40}, {50, 20}, {10, 40}, {10, 20}, {50, 20}};
    ASSERT_EQ(r[0].vertices.size(), rect.size());
    for (size_t i = 0; i < rect.size(); ++i) EXPECT_EQ(r[0].vertices[i].pos, rect[i]) << i;

    r = record([] { shapes()->drawFillTriangle(nullptr, 1, 2, 3, 4, 5, 6, 1, 0, 0, 1); });
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].vertices.size(), 3u);
    EXPECT_EQ(r[0].vertices[2].pos, TVec2(5, 6));

    // A fan from the first point: a concave polygon comes out as its fan.
    const std::vector<Vector2d> arrow = {{0, 0}, {10, 5}, {0, 10}, {3, 5}};
    r = record([&] { shapes()->drawFillPoly(nullptr, arrow, 1, 1, 1, 1); });
    ASSERT_EQ(r.size(), 1u);
    // n points give n - 2 triangles, each starting at point 0. Here the notch point (3, 5) lies
    // inside the first triangle, so the second triangle covers area already filled and the notch
    // does not stay open.
    const std::vector<TVec2> fan = {{0, 0}, {10, 5}, {0, 10}, {0, 0}, {0, 10}, {3, 5}};
    ASSERT_EQ(r[0].vertices.size(), fan.size());
    for (size_t i = 0; i < fan.size(); ++i) EXPECT_EQ(r[0].vertices[i].pos, fan[i]) << i;

    // Fewer than three points draw nothing at all, for the outline too: two points do not fall
    // back to a single line.
    for (size_t n : {0u, 1u, 2u}) {
        const std::vector<Vector2d> few(n, Vector2d(1, 1));
        EXPECT_TRUE(record([&] { shapes()->drawFillPoly(nullptr, few, 1, 1, 1, 1); }).empty()) << n;
        EXPECT_TRUE(record([&] { shapes()->drawPoly(nullptr, few, 1, 1, 1, 1); }).empty()) << n;
    }
}

TEST_F(DrawnShapesTest, FrameWithAHole) {
    const auto r = record([] { shapes()->drawRectCutOut(nullptr, 0, 0, 800, 600, 100, 50, 700, 550, 0, 0, 0, 1); });
    ASSERT_EQ(r.size(), 4u);
    // The side strips take the full height, while the top and bottom strips span only the width of
    // the hole, x 100 to 700. The four pieces therefore never overlap, which matters for a
    // translucent colour, as an overlap would be blended twice.
    expectRect(r[0], {0, 0, 100, 600});
    expectRect(r[1], {700, 0, 800, 600});
    expectRect(r[2], {100, 0, 700, 50});
    expectRect(r[3], {100, 550, 700, 600});
}

TEST_F(DrawnShapesTest, LinesAreOnePixelThickWhenLevelOrUpright) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool asRect;
        Rect want;  // the rectangle, or the two end points of the segment
    };
    // A line counts as level when its ends differ by a small amount in y; the limit lies above 0.1
    // and at or below 0.125. The rectangle is then built from the first end alone, so 20 to 20.05
    // becomes 20 to 21. Level is decided before upright: a single point satisfies both and comes
    // out as (5, 5) - (5, 6), not (5, 5) - (6, 5).
    const std::vector<Case> cases = {
        {"nearly level", 10, 20, 50, 20.05, true, {10, 20, 50, 21}},
        {"level, right to left", 50, 20, 10, 20, true, {50, 20, 10, 21}},
        {"0.1 off level still counts", 10, 0, 50, 0.1, true, {10, 0, 50, 1}},
        {"0.125 off level is slanted", 10, 20, 50, 20.125, false, {10, 20, 50, 20.125}},
        {"upright", 30, 10, 30.05, 90, true, {30, 10, 31, 90}},
        {"a point", 5, 5, 5, 5, true, {5, 5, 5, 6}},
        {"slanted", 10, 20, 50, 21, false, {10, 20, 50, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = record([&] { shapes()->drawLine(nullptr, c.x1, c.y1, c.x2, c.y2, 1, 1, 1, 1); });
        ASSERT_EQ(r.size(), 1u);
        if (c.asRect) {
            expectRect(r[0], c.want);
        } else {
            ASSERT_EQ(r[0].kind, TDrawRecord::kLines);
            ASSERT_EQ(r[0].vertices.size(), 2u);
            EXPECT_EQ(r[0].vertices[0].pos, TVec2(c.want.x1, c.want.y1));
            EXPECT_EQ(r[0].vertices[1].pos, TVec2(c.want.x2, c.want.y2));
        }
    }

    // The outline of a rectangle: top, bottom, left, right.
    auto r = record([] { shapes()->drawRectEdge(nullptr, 10, 20, 50, 40, 1, 1, 1, 1); });
    ASSERT_EQ(r.size(), 4u);
    // Each side is a level or upright line, so it grows by one pixel downwards or to the right
    // from its coordinate. The bottom side fills row 40 and the right side column 50.
    expectRect(r[0], {10, 20, 50, 21});
    expectRect(r[1], {10, 40, 50, 41});
    expectRect(r[2], {10, 20, 11, 40});
    expectRect(r[3], {50, 20, 51, 40});

    // A closed polygon outline: one line per side, the last back to the first.
    const std::vector<Vector2d> tri = {{0, 0}, {10, 0}, {5, 8}};
    r = record([&] { shapes()->drawPoly(nullptr, tri, 1, 1, 1, 1); });
    ASSERT_EQ(r.size(), 3u);
    expectRect(r[0], {0, 0, 10, 1});
    // The closing side is slanted, so it arrives as a two-point segment, whereas the level first
    // side arrived as a rectangle.
    EXPECT_EQ(r[2].vertices[0].pos, TVec2(5, 8));
    EXPECT_EQ(r[2].vertices[1].pos, TVec2(0, 0));
}

TEST_F(DrawnShapesTest, OnePixelLinesAsTheSoftwareRendererDrawsThem) {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->BeginFrame();
    shapes()->drawLine(nullptr, 10, 20, 50, 20.05, 1, 1, 1, 1);
    shapes()->drawLine(nullptr, 100, 10, 100, 60, 1, 0, 0, 1);
    // The rectangle covers x 10 to 50 and y 20 to 21 with its far edges exclusive, so (49, 20) is
    // the last lit pixel and rows 19 and 21 keep the black background.
    EXPECT_TRUE(PixelNear(platform.pixel(10, 20), 0xffffffff));
    EXPECT_TRUE(PixelNear(platform.pixel(49, 20), 0xffffffff));
    EXPECT_TRUE(PixelNear(platform.pixel(30, 21), 0xff000000)) << "one pixel thick";
    EXPECT_TRUE(PixelNear(platform.pixel(30, 19), 0xff000000));
    EXPECT_TRUE(PixelNear(platform.pixel(100, 30), 0xffff0000));
    EXPECT_TRUE(PixelNear(platform.pixel(101, 30), 0xff000000));
    EXPECT_TRUE(PixelNear(platform.pixel(99, 30), 0xff000000));
}

// ---------------------------------------------------------------- circles

TEST_F(DrawnShapesTest, CircleOutlineSegments) {
    struct Case {
        double radius;
        size_t segments;
    };
    // About one segment per 4 pixels of circumference, 10 to 100.
    const std::vector<Case> cases = {{0, 10}, {1, 10}, {8, 10}, {12.73, 10}, {12.74, 10}, {14.01, 11},
                                     {40, 31}, {127.3, 99}, {200, 100}, {1e9, 100}, {-5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const auto r = record([&] { shapes()->drawCircleEdge(nullptr, 400, 300, c.radius, 1, 1, 1, 1); });
        EXPECT_EQ(r.size(), c.segments);
    }

    // The first segment runs from the rightmost point counter-clockwise on
    // the screen (upwards).
    const auto r = record([] { shapes()->drawCircleEdge(nullptr, 400, 300, 40, 1, 1, 1, 1); });
    ASSERT_EQ(r[0].kind, TDrawRecord::kLines);
    // With 31 segments a step is about 11.6 degrees, so the first segment ends near (439.2,
    // 291.9). Screen y grows downwards, which is why the sine is subtracted.
    const double step = 360.0 / 31 * D_PI / 180;
    EXPECT_NEAR(r[0].vertices[0].pos.x, 440, 1e-3);
    EXPECT_NEAR(r[0].vertices[0].pos.y, 300, 1e-3);
    EXPECT_NEAR(r[0].vertices[1].pos.x, 400 + 40 * std::cos(step), 1e-3);
    EXPECT_NEAR(r[0].vertices[1].pos.y, 300 - 40 * std::sin(step), 1e-3);
}

TEST_F(DrawnShapesTest, CircleOutlineOffTheMappedScreenDrawsNothing) {
    // The view spans world x 0..800 and y 0..600.
    SpriteToScreen m = mapping(400, 300, 1);
    struct Case {
        double cx, cy, radius;
        bool drawn;
    };
    // The circle is culled by its extent, centre plus or minus radius, against the view. At x =
    // 900 a radius of 99 stops at 801 and is dropped, while 100 just touches 800 and is drawn. The
    // radius of 1000 around the centre is still drawn although its whole outline lies off the
    // screen, because its extent overlaps the view.
    const std::vector<Case> cases = {
        {-50, 300, 40, false}, {-50, 300, 60, true}, {900, 300, 99, false}, {900, 300, 100, true},
        {400, -41, 40, false}, {400, 641, 40, false}, {400, 300, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << ", " << c.cy << " r " << c.radius);
        const auto r = record([&] { shapes()->drawCircleEdge(&m, c.cx, c.cy, c.radius, 1, 1, 1, 1); });
        EXPECT_EQ(!r.empty(), c.drawn);
    }
    // Without a mapping nothing is culled.
    EXPECT_FALSE(record([] { shapes()->drawCircleEdge(nullptr, -500, -500, 40, 1, 1, 1, 1); }).empty());
}

TEST_F(DrawnShapesTest, FilledCircleRows) {
    // One pixel row of the disc: its top y, and how far it reaches to each side of the rounded
    // centre x.
    struct Row {
        int y, half;
    };
    struct Case {
        const char* what;
        double cx, cy, radius;
        std::vector<Row> rows;
    };
    // Half-widths are sqrt(r * r - dy * dy), rounded. For radius 3 the row at dy = 2 gives 2.24,
    // so 2, and dy = 1 gives 2.83, so 3. Rows run from centre - radius up to, but not including,
    // centre + radius. With the centre at 100.4, row 97 is 3.4 away and drops out, while row 102
    // is only 1.6 away and widens to 3. Radius 1.4 is rounded to 1 first; otherwise row 19 would
    // have half-width 1.
    const std::vector<Case> cases = {
        {"radius 3", 100, 100.0, 3, {{97, 0}, {98, 2}, {99, 3}, {100, 3}, {101, 3}, {102, 2}}},
        // Rows come from the rounded centre, widths from the unrounded one.
        {"centre below a row", 100, 100.4, 3, {{98, 2}, {99, 3}, {100, 3}, {101, 3}, {102, 3}}},
        {"rounded centre and radius", 10.5, 20, 1.4, {{19, 0}, {20, 1}}},
        {"radius below a half", 10, 20, 0.4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = record([&] { shapes()->drawFillCircle(nullptr, c.cx, c.cy, c.radius, 0, 1, 0, 1); });
        ASSERT_EQ(r.size(), c.rows.size());
        // Halves round up, so a centre at 10.5 becomes 11.
        const float gx = std::floor(c.cx + 0.5);
        for (size_t i = 0; i < r.size(); ++i) {
            SCOPED_TRACE(c.rows[i].y);
            expectRect(r[i], {gx - c.rows[i].half, float(c.rows[i].y), gx + c.rows[i].half, float(c.rows[i].y + 1)});
        }
    }

    // A huge disc ends and draws only rows that can lie on a drawing surface.
    const auto r = record([] { shapes()->drawFillCircle(nullptr, 0, 0, 1e12, 1, 1, 1, 1); });
    // Unlimited, this radius would mean about 2e12 rows, so the loop itself has to be bounded, not
    // just its output.
    EXPECT_LE(r.size(), 32769u);
    EXPECT_FALSE(r.empty());
}

// ---------------------------------------------------------------- through a mapping

TEST_F(DrawnShapesTest, WorldUnitsThroughAMapping) {
    // Zoom 2: the view spans world x 200..1800 and y -100..1100; half a pixel per unit.
    SpriteToScreen m = mapping(1000, 500, 2);
    auto r = record([&] { shapes()->drawFillRect(&m, 200, -100, 400, 100, 1, 1, 1, 1); });
    ASSERT_EQ(r.size(), 1u);
    // (400 - 200) / 2 = 100 and (100 + 100) / 2 = 100.
    expectRect(r[0], {0, 0, 100, 100});

    r = record([&] { shapes()->drawRectCutOut(&m, 200, -100, 1800, 1100, 400, 100, 1600, 900, 1, 1, 1, 1); });
    ASSERT_EQ(r.size(), 4u);
    expectRect(r[0], {0, 0, 100, 600});
    expectRect(r[3], {100, 500, 700, 600});

    r = record([&] { shapes()->drawFillTriangle(&m, 200, -100, 400, -100, 200, 100, 1, 1, 1, 1); });
    EXPECT_EQ(r[0].vertices[1].pos, TVec2(100, 0));
    EXPECT_EQ(r[0].vertices[2].pos, TVec2(0, 100));

    r = record([&] { shapes()->drawFillPoly(&m, {{200, -100}, {400, -100}, {400, 100}}, 1, 1, 1, 1); });
    EXPECT_EQ(r[0].vertices[2].pos, TVec2(100, 100));

    // A level world line 0.1 units off level becomes 0.05 pixels: a 1-pixel rectangle.
    r = record([&] { shapes()->drawLine(&m, 400, 300, 600, 300.1, 1, 1, 1, 1); });
    // Thickness is added after the mapping. One world unit is half a pixel here, yet the line is
    // still a full pixel high.
    expectRect(r[0], {100, 200, 200, 201});
    r = record([&] { shapes()->drawRectEdge(&m, 400, 300, 600, 500, 1, 1, 1, 1); });
    ASSERT_EQ(r.size(), 4u);
    expectRect(r[1], {100, 300, 200, 301});
    r = record([&] { shapes()->drawPoly(&m, {{400, 300}, {600, 300}, {600, 500}}, 1, 1, 1, 1); });
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].vertices[0].pos, TVec2(200, 300));

    // A world radius of 80 is 40 pixels: 31 segments around (400, 300).
    r = record([&] { shapes()->drawCircleEdge(&m, 1000, 500, 80, 1, 1, 1, 1); });
    EXPECT_EQ(r.size(), 31u);
    EXPECT_NEAR(r[0].vertices[0].pos.x, 440, 1e-3);
    // A world radius of 6 is a 3-pixel disc.
    r = record([&] { shapes()->drawFillCircle(&m, 1000, 500, 6, 1, 1, 1, 1); });
    ASSERT_EQ(r.size(), 6u);
    // Row 297 is the top of the disc and has zero width, yet it is still sent as a record, just as
    // in the unmapped radius 3 case.
    expectRect(r[0], {400, 297, 400, 298});
}

// ---------------------------------------------------------------- delayed shapes

TEST_F(DrawnShapesTest, DelayedShapesDrawInQueueOrderUntilCleared) {
    SpriteToScreen m = mapping(1000, 500, 2);  // world (200, -100) is pixel (0, 0)
    // The first argument tells whether the coordinates are world units, to be mapped at drawing
    // time, or pixels, which ignore the mapping. Both kinds are mixed so that a flag applied to
    // the wrong entry would show.
    shapes()->addDrawLine(false, 10, 10, 50, 10, 1, 0, 0, 1);
    shapes()->addDelayDrawFillCircle(true, 1000, 500, 6, 0, 1, 0, 1);
    shapes()->addDelayDrawCircleEdge(false, 100, 100, 40, 0, 0, 1, 1);
    shapes()->addDrawLine(true, 200, -100, 400, -100, 1, 1, 1, 1);

    // Drawn twice because drawing must leave the queue as it was.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const auto r = record([&] { shapes()->drawDelayDraws(&m); });
        // The records fall at 0 for the line, 1 to 6 for the disc rows, 7 to 37 for the circle and
        // 38 for the last line; the indices below rely on these counts.
        ASSERT_EQ(r.size(), 1u + 6u + 31u + 1u) << "kept after drawing";
        expectRect(r[0], {10, 10, 50, 11});
        EXPECT_EQ(r[0].vertices[0].color, TColor32(255, 0, 0, 255));
        expectRect(r[1], {400, 297, 400, 298});  // mapped
        EXPECT_NEAR(r[7].vertices[0].pos.x, 140, 1e-3);  // pixels
        expectRect(r[38], {0, 0, 100, 1});
    }
    // Queued in world units but drawn without a mapping: pixels.
    auto r = record([&] { shapes()->drawDelayDraws(nullptr); });
    // Without the mapping the radius stays 6, giving 12 rows instead of 6, so the last line moves
    // from index 38 to 1 + 12 + 31 = 44.
    ASSERT_EQ(r.size(), 1u + 12u + 31u + 1u) << "the disc is 6 pixels now";
    expectRect(r[44], {200, -100, 400, -99});

    shapes()->clearDelayDraws();
    EXPECT_TRUE(record([&] { shapes()->drawDelayDraws(&m); }).empty());
}

// ---------------------------------------------------------------- physics debug drawing

TEST_F(DrawnShapesTest, DebugDrawTurnsPhysicsOutputIntoShapes) {
    SpriteToScreen m = mapping(400, 300, 1);  // world units are pixels
    DebugDraw draw;
    draw.setSpriteToScreen(&m);
    // Physics units: 3 is 100 world units.
    const b2Vec2 square[4] = {{3, 3}, {6, 3}, {6, 6}, {3, 6}};
    const b2Color orange(1.0f, 0.5f, 0.0f);

    auto r = record([&] { draw.DrawPolygon(square, 4, orange); });
    ASSERT_EQ(r.size(), 4u);
    expectRect(r[0], {100, 100, 200, 101});
    EXPECT_EQ(r[0].vertices[0].color, TColor32(255, 127, 0, 255));

    r = record([&] { draw.DrawSolidPolygon(square, 4, orange); });
    // One fill record and four sides. The fill has to come first, or it would tint the outline
    // that is drawn over it.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].vertices.size(), 6u) << "filled first";
    EXPECT_EQ(r[0].vertices[0].color.Alpha(), 102) << "0.4";
    EXPECT_EQ(r[1].vertices[0].color.Alpha(), 255) << "then the outline";

    // Scaled by 100 / 3, the centre (12, 9) becomes (400, 300) and the radius 1.2 becomes 40. The
    // looser tolerance allows for Box2D's float coordinates.
    r = record([&] { draw.DrawCircle(b2Vec2(12, 9), 1.2f, orange); });
    EXPECT_EQ(r.size(), 31u) << "40 units around (400, 300)";
    EXPECT_NEAR(r[0].vertices[0].pos.x, 440, 1e-2);

    // A 3-unit disc centred 0.4 below row 300 covers rows 298 to 302.
    r = record([&] { draw.DrawSolidCircle(b2Vec2(12, 9.012f), 0.09f, b2Vec2(1, 0), orange); });
    ASSERT_EQ(r.size(), 5u + 10u) << "the disc, then its outline";
    EXPECT_EQ(r[0].vertices[0].color.Alpha(), 127) << "0.5";
    EXPECT_FLOAT_EQ(r[0].vertices[0].pos.y, 298);
    EXPECT_EQ(r[5].vertices[0].color.Alpha(), 255);

    // Segments, transforms and points produce no shapes, so whatever Box2D reports through these
    // three callbacks leaves no mark on the screen.
    r = record([&] {
        draw.DrawSegment(b2Vec2(0, 0), b2Vec2(3, 3), orange);
        draw.DrawTransform(b2Transform(b2Vec2(1, 1), b2Rot(0.5f)));
        draw.DrawPoint(b2Vec2(1, 1), 4, orange);
    });
    EXPECT_TRUE(r.empty());

    // As the physics world calls it: a static box draws as a filled polygon
    // with its outline.
    b2World world(b2Vec2(0, 0));
    // The world keeps the pointer it is given, so the drawer must outlive it; here it is declared
    // first and destroyed last. Fixtures are reported only while e_shapeBit is set.
    world.SetDebugDraw(&draw);
    draw.SetFlags(b2Draw::e_shapeBit);
    b2BodyDef def;
    def.position.Set(6, 6);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half-extents and a body definition is static by default, so the box spans 4.5
    // to 7.5 physics units around 6, or 150 to 250 world units.
    box.SetAsBox(1.5f, 1.5f);
    body->CreateFixture(&box, 1.0f);
    r = record([&] { world.DebugDraw(); });
    ASSERT_EQ(r.size(), 5u);
    // The fill is a fan, so its vertex 0 is the polygon's first point, the corner with the
    // smallest x and y.
    EXPECT_NEAR(rectOf(r[0]).x1, 150, 1e-2);
}

}  // namespace
