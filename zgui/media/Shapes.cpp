/*
 * Turns each primitive into pixel-space vertices and hands them to the renderer through one
 * helper, submit, which sets blend mode and texture for each batch. Coordinates are mapped exactly
 * once: a method that maps its own points passes null to the helpers it calls, while the outline
 * methods leave the mapping to drawLine. Circles are built from drawLine calls, which in turn
 * become thin rectangles or real lines. The delayed shapes take a separate path: the add methods
 * only store an object, drawDelayDraws draws what is stored, and the queue grows until
 * clearDelayDraws is called.
 */
#include "zgui/media/Shapes.h"

#include "platform/TRenderer.h"
#include "zgui/core/BlendMode.h"
#include "zgui/core/Functions.h"
#include "zgui/media/DelayShape.h"
#include "zgui/media/DelayShapeCircle.h"
#include "zgui/media/DelayShapeLine.h"
#include "zgui/media/ScreenMapping.h"

#include <cmath>
#include <cstdint>

namespace ZGUI {

namespace {

constexpr double kStraightTolerance = 0.1;  // pixels: closer than this to level is drawn as a rectangle
constexpr int kMinSegments = 10;
constexpr int kMaxSegments = 100;
// Rows of a disc beyond this many pixels from the origin lie on no drawing
// surface; skipping them keeps a huge radius from taking forever.
constexpr int kMaxRow = 16384;

uint8_t channel(double c) {
    // The range is tested before the cast because converting an out-of-range double to an 8-bit
    // integer is undefined. In between it truncates: 0.5 gives 127.5 and so 127.
    if (!(c > 0.0)) return 0;  // also NaN
    if (c >= 1.0) return 255;
    return static_cast<uint8_t>(c * 255.0);
}

TColor32 colour32(double r, double g, double b, double a) {
    return TColor32(channel(r), channel(g), channel(b), channel(a));
}

// Truncation toward zero that saturates instead of overflowing; NaN gives 0.
int truncToInt(double x) {
    // NaN must be caught first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}

// Expects count x, y pairs in xy, already in pixels, and gives all vertices one colour. Up to six
// vertices, enough for a rectangle, stay on the stack; only larger polygons allocate. Both buffers
// live until the draw call has returned.
void submit(TRenderer::PrimitiveType type, const double* xy, int count, double r, double g, double b, double a) {
    BlendMode::set(0);
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTexture(nullptr);
    TTransformedLitVert v[6];
    std::vector<TTransformedLitVert> many;
    TTransformedLitVert* out = v;
    if (count > 6) {
        many.resize(size_t(count));
        out = many.data();
    }
    const TColor32 c = colour32(r, g, b, a);
    for (int i = 0; i < count; ++i) {
        out[i].pos = TVec2(static_cast<float>(xy[2 * i]), static_cast<float>(xy[2 * i + 1]));
        out[i].color = c;
    }
    renderer->DrawVertices(type, TVertexSet(out, uint32_t(count)));
}

void mapPoint(const ScreenMapping* m, double& x, double& y) {
    // Without a mapping the point is left as it is, which is how already mapped pixels pass
    // through unchanged.
    if (!m) return;
    x = m->spriteToScreenX(x);
    y = m->spriteToScreenY(y);
}

}  // namespace

Shapes* Shapes::sInstance = nullptr;

Shapes* Shapes::instance() {
    if (!sInstance) sInstance = new Shapes();
    return sInstance;
}

void Shapes::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

// Defined here and not in the header, where DelayShape is only declared: destroying the queue's
// unique_ptrs needs the complete type.
Shapes::Shapes() = default;
Shapes::~Shapes() = default;

void Shapes::drawFillRect(const ScreenMapping* m, double x1, double y1, double x2, double y2, double r, double g,
                          double b, double a) {
    mapPoint(m, x1, y1);
    mapPoint(m, x2, y2);
    // The two triangles share the diagonal from (x2, y1) to (x1, y2).
    const double xy[12] = {x1, y1, x2, y1, x1, y2, x2, y1, x2, y2, x1, y2};
    submit(TRenderer::kDrawTriangleList, xy, 6, r, g, b, a);
}

void Shapes::drawRectCutOut(const ScreenMapping* m, double ox1, double oy1, double ox2, double oy2, double ix1,
                            double iy1, double ix2, double iy2, double r, double g, double b, double a) {
    mapPoint(m, ox1, oy1);
    mapPoint(m, ox2, oy2);
    mapPoint(m, ix1, iy1);
    mapPoint(m, ix2, iy2);
    // The side strips take the full outer height and the other two only the inner width, so
    // nothing overlaps and a translucent colour is not blended twice. Outer 0..10 by 0..10 with
    // inner 2..8 by 3..7 gives x 0..2 and 8..10 at full height, then y 0..3 and 7..10 between x 2
    // and 8. The inner rectangle has to lie inside the outer one, with corners in the same order.
    drawFillRect(nullptr, ox1, oy1, ix1, oy2, r, g, b, a);
    drawFillRect(nullptr, ix2, oy1, ox2, oy2, r, g, b, a);
    drawFillRect(nullptr, ix1, oy1, ix2, iy1, r, g, b, a);
    drawFillRect(nullptr, ix1, iy2, ix2, oy2, r, g, b, a);
}

void Shapes::drawFillTriangle(const ScreenMapping* m, double x1, double y1, double x2, double y2, double x3, double y3,
                              double r, double g, double b, double a) {
    mapPoint(m, x1, y1);
    mapPoint(m, x2, y2);
    mapPoint(m, x3, y3);
    const double xy[6] = {x1, y1, x2, y2, x3, y3};
    submit(TRenderer::kDrawTriangleList, xy, 3, r, g, b, a);
}

void Shapes::drawFillPoly(const ScreenMapping* m, const std::vector<Vector2d>& points, double r, double g, double b,
                          double a) {
    const size_t n = points.size();
    // Also keeps the unsigned n - 2 below from wrapping round.
    if (n < 3) return;
    std::vector<double> mapped(2 * n);
    for (size_t i = 0; i < n; ++i) {
        mapped[2 * i] = points[i].x;
        mapped[2 * i + 1] = points[i].y;
        mapPoint(m, mapped[2 * i], mapped[2 * i + 1]);
    }
    std::vector<double> xy;
    xy.reserve(6 * (n - 2));
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4: n - 2 triangles of six doubles each,
    // as reserved above.
    for (size_t i = 0; i + 2 < n; ++i) {
        for (size_t k : {size_t(0), i + 1, i + 2}) {
            xy.push_back(mapped[2 * k]);
            xy.push_back(mapped[2 * k + 1]);
        }
    }
    submit(TRenderer::kDrawTriangleList, xy.data(), int(xy.size() / 2), r, g, b, a);
}

void Shapes::drawLine(const ScreenMapping* m, double x1, double y1, double x2, double y2, double r, double g, double b,
                      double a) {
    mapPoint(m, x1, y1);
    mapPoint(m, x2, y2);
    // Tested after mapping, so the tolerance is in pixels at any zoom. A nearly level line is
    // flattened onto y1: from y 10 to 10.05 it fills 10 to 11. A line of zero length lands here
    // too and covers no area.
    if (std::fabs(y1 - y2) <= kStraightTolerance) {
        drawFillRect(nullptr, x1, y1, x2, y1 + 1.0, r, g, b, a);
    } else if (std::fabs(x1 - x2) <= kStraightTolerance) {
        drawFillRect(nullptr, x1, y1, x1 + 1.0, y2, r, g, b, a);
    } else {
        const double xy[4] = {x1, y1, x2, y2};
        submit(TRenderer::kDrawLineList, xy, 2, r, g, b, a);
    }
}

void Shapes::drawRectEdge(const ScreenMapping* m, double x1, double y1, double x2, double y2, double r, double g,
                          double b, double a) {
    drawLine(m, x1, y1, x2, y1, r, g, b, a);
    drawLine(m, x1, y2, x2, y2, r, g, b, a);
    drawLine(m, x1, y1, x1, y2, r, g, b, a);
    drawLine(m, x2, y1, x2, y2, r, g, b, a);
}

void Shapes::drawPoly(const ScreenMapping* m, const std::vector<Vector2d>& points, double r, double g, double b,
                      double a) {
    const size_t n = points.size();
    if (n < 3) return;
    for (size_t i = 0; i < n; ++i) {
        const Vector2d& p = points[i];
        // The modulo joins the last point back to the first.
        const Vector2d& q = points[(i + 1) % n];
        drawLine(m, p.x, p.y, q.x, q.y, r, g, b, a);
    }
}

void Shapes::drawCircleEdge(const ScreenMapping* m, double cx, double cy, double radius, double r, double g, double b,
                            double a) {
    drawCircleEdgeApprox(m, cx, cy, radius, r, g, b, a);
}

void Shapes::drawCircleEdgeApprox(const ScreenMapping* m, double cx, double cy, double radius, double r, double g,
                                  double b, double a) {
    if (m) {
        mapPoint(m, cx, cy);
        radius = m->spriteToScreenWidth(radius);
        // Possible only with a mapping, which supplies the screen rectangle; a circle just
        // touching the border is still drawn.
        if (m->getDisplayLeft() > cx + radius || m->getDisplayTop() > cy + radius ||
            cx - radius > m->getDisplayRight() || cy - radius > m->getDisplayBottom())
            return;
    }
    // Radius 100 gives 78 segments of about 8 pixels each. Radius 5 gives 3, raised to 10, and
    // radius 200 gives 157, cut to 100.
    int n = truncToInt(radius * D_PI * 0.25);  // about one segment per 4 pixels of circumference
    clampInt(n, kMinSegments, kMaxSegments);
    const double step = 360.0 / n;
    for (int i = 0; i < n; ++i) {
        // Both ends are rotated afresh from angle 0, so rounding errors do not add up, and a
        // segment's end uses the same angle as the next one's start, leaving no gaps.
        Vector2d p(radius, 0.0);
        Vector2d q(radius, 0.0);
        p.rotatePoint(i * step);
        q.rotatePoint((i + 1) * step);
        drawLine(nullptr, p.x + cx, p.y + cy, q.x + cx, q.y + cy, r, g, b, a);
    }
}

void Shapes::drawFillCircle(const ScreenMapping* m, double cx, double cy, double radius, double r, double g, double b,
                            double a) {
    if (m) {
        mapPoint(m, cx, cy);
        radius = m->spriteToScreenWidth(radius);
    }
    const int gx = roundToInt(cx);
    const int gy = roundToInt(cy);
    const int gr = roundToInt(radius);
    // The row range in 64 bits: gy +- gr may leave the int range.
    int64_t first = int64_t(gy) - gr;
    // The last row is one short because each row fills y to y + 1. Radius 3 at y 10 covers rows 7
    // to 12; a radius of 0 leaves the range empty.
    int64_t last = int64_t(gy) + gr - 1;
    if (first < -kMaxRow) first = -kMaxRow;
    if (last > kMaxRow) last = kMaxRow;
    // Squared as doubles, since the int product would overflow from radius 46341.
    const double gr2 = double(gr) * double(gr);
    for (int64_t y = first; y <= last; ++y) {
        const double dy = cy - double(y);
        const double q = gr2 - dy * dy;
        // The rows come from the rounded centre but dy from the exact one, so an outer row can
        // miss the circle: centre y 10.4 with radius 3 puts row 7 at 3.4 away. Its square root
        // would be NaN.
        if (q < 0.0) continue;
        // With centre (10, 10) and radius 3, row 8 has q = 9 - 4 = 5 and half = 2, a line from x 8
        // to 12.
        const int half = roundDownToInt(std::sqrt(q) + 0.5);
        drawLine(nullptr, double(gx) - half, double(y), double(gx) + half, double(y), r, g, b, a);
    }
}

void Shapes::addDelayDrawCircleEdge(bool useMapping, int cx, int cy, int radius, double r, double g, double b,
                                    double a) {
    // The last argument is the only difference between the two circle kinds: false for the
    // outline, true for the disc.
    delayShapes.push_back(std::make_unique<DelayShapeCircle>(useMapping, Vector2d(cx, cy), radius, r, g, b, a, false));
}

void Shapes::addDelayDrawFillCircle(bool useMapping, double cx, double cy, double radius, double r, double g, double b,
                                    double a) {
    delayShapes.push_back(std::make_unique<DelayShapeCircle>(useMapping, Vector2d(cx, cy), radius, r, g, b, a, true));
}

void Shapes::addDrawLine(bool useMapping, double x1, double y1, double x2, double y2, double r, double g, double b,
                         double a) {
    delayShapes.push_back(std::make_unique<DelayShapeLine>(useMapping, x1, y1, x2, y2, r, g, b, a));
}

void Shapes::drawDelayDraws(const ScreenMapping* m) {
    // Shapes left in the queue are drawn again by the next call, so whoever fills it each update
    // must also clear it.
    for (const auto& shape : delayShapes) shape->draw(m);
}

void Shapes::clearDelayDraws() { delayShapes.clear(); }

}  // namespace ZGUI
