#pragma once
// Untextured coloured primitives: filled rectangles and frames, triangles,
// convex polygons, lines and circles. Every primitive takes a world-to-screen
// mapping first: given, the coordinates are world units; null, screen pixels.
// Colours are red, green, blue, alpha in 0..1, drawn as 8-bit channels
// clamped and truncated. Also keeps the queue of delayed shapes that code
// running in an update fills and a later frame draws; the queue owns them.
#include "zgui/core/Vector2d.h"

#include <memory>
#include <vector>

namespace ZGUI {

class DelayShape;
class ScreenMapping;

class Shapes {
public:
    static Shapes* instance();
    static void deleteInstance();

    // The rectangle between two corners in any order, as two triangles.
    void drawFillRect(const ScreenMapping* m, double x1, double y1, double x2, double y2, double r, double g, double b,
                      double a);
    // The outer rectangle less the inner one, as four filled rectangles.
    void drawRectCutOut(const ScreenMapping* m, double ox1, double oy1, double ox2, double oy2, double ix1, double iy1,
                        double ix2, double iy2, double r, double g, double b, double a);
    void drawFillTriangle(const ScreenMapping* m, double x1, double y1, double x2, double y2, double x3, double y3,
                          double r, double g, double b, double a);
    // A fan from the first point, so only convex polygons come out right;
    // fewer than three points draw nothing.
    void drawFillPoly(const ScreenMapping* m, const std::vector<Vector2d>& points, double r, double g, double b,
                      double a);
    // Horizontal and vertical lines are one pixel thick: drawn as filled
    // rectangles one pixel high or wide.
    void drawLine(const ScreenMapping* m, double x1, double y1, double x2, double y2, double r, double g, double b,
                  double a);
    void drawRectEdge(const ScreenMapping* m, double x1, double y1, double x2, double y2, double r, double g, double b,
                      double a);
    // The closed outline; fewer than three points draw nothing.
    void drawPoly(const ScreenMapping* m, const std::vector<Vector2d>& points, double r, double g, double b, double a);
    // The outline as 10 to 100 straight segments; nothing when it lies
    // wholly outside the mapping's screen rectangle.
    void drawCircleEdge(const ScreenMapping* m, double cx, double cy, double radius, double r, double g, double b,
                        double a);
    // The disc as one horizontal line per pixel row.
    void drawFillCircle(const ScreenMapping* m, double cx, double cy, double radius, double r, double g, double b,
                        double a);

    // Queued shapes; with useMapping they draw through the mapping given to
    // drawDelayDraws, else in pixels.
    void addDelayDrawCircleEdge(bool useMapping, int cx, int cy, int radius, double r, double g, double b, double a);
    void addDelayDrawFillCircle(bool useMapping, double cx, double cy, double radius, double r, double g, double b,
                                double a);
    void addDrawLine(bool useMapping, double x1, double y1, double x2, double y2, double r, double g, double b,
                     double a);
    // Draws every queued shape in queue order and keeps the queue.
    void drawDelayDraws(const ScreenMapping* m);
    void clearDelayDraws();

private:
    Shapes();
    ~Shapes();
    Shapes(const Shapes&) = delete;
    Shapes& operator=(const Shapes&) = delete;

    void drawCircleEdgeApprox(const ScreenMapping* m, double cx, double cy, double radius, double r, double g, double b,
                              double a);

    std::vector<std::unique_ptr<DelayShape>> delayShapes;

    static Shapes* sInstance;
};

}  // namespace ZGUI
