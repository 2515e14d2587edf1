#pragma once
// A convex collision polygon in owner widths: its points are kept in
// clockwise order on the screen around their mean (each addPoint sorts
// them), and every successful addPoint or setPoint leaves a simple convex
// polygon (or fewer than three points). Read from a level or definition
// file it has at most 8 points, the physics library's limit.
#include "world/ShapeDef.h"

#include <vector>

class ShapeDefConPoly : public ShapeDef {
public:
    ShapeDefConPoly() = default;
    ShapeDefConPoly(const ShapeDefConPoly&) = default;

    int getType() const override { return polygon; }
    str getTypeName() const override { return getStaticTypeName(); }
    // One "p" child per point ("x" and "y", missing ones 0), each through
    // addPoint with the limit: refused points are dropped.
    void readXML(ZGUI::XmlElement& element) override;
    void writeXML(ZGUI::XmlElement& element) const override;
    // 0 for an empty polygon.
    double getExtentX1() const override { return extreme(&ZGUI::Vector2d::x, false); }
    double getExtentY1() const override { return extreme(&ZGUI::Vector2d::y, false); }
    double getExtentX2() const override { return extreme(&ZGUI::Vector2d::x, true); }
    double getExtentY2() const override { return extreme(&ZGUI::Vector2d::y, true); }
    // The first point with the least (greatest) y; (0, 0) when empty.
    void getMinPointY(ZGUI::Vector2d& p) const override;
    void getMaxPointY(ZGUI::Vector2d& p) const override;
    void getEdgesRotatedCoords(double angle, bool flip, ZGUI::Vector2d& top, ZGUI::Vector2d& bottom,
                               double& right) const override;
    void rescale(double x, double y, double factor) override;
    // Filled or outlined, then a handle on every point.
    void draw(SpriteToScreen* screen, ZGUI::Vector2d pos, double angle, double scale, bool flip, ZGUI::Colour colour,
              bool filled) const override;
    std::shared_ptr<ShapeDef> clone() const override;

    // False when refused: with limit, a polygon of 8 points takes no more;
    // from the third point on, a point that would leave the polygon
    // non-convex is refused. The first two points are always taken.
    bool addPoint(ZGUI::Vector2d p, bool limit);
    // Replaces point i (0 <= i < n); the old point comes back when the
    // polygon would not be convex. The order is not re-sorted.
    void setPoint(int i, ZGUI::Vector2d p);
    int getNumPoints() const { return int(points.size()); }
    // (0, 0) for an index outside the polygon.
    ZGUI::Vector2d getPoint(int i) const;
    // Nothing for an index outside the polygon.
    void removePoint(int i);
    const std::vector<ZGUI::Vector2d>& getPoints() const { return points; }

    static str getStaticTypeName() { return "poly"; }
    // Sorts the points clockwise on the screen around their mean (not stable).
    static void pointsToClockwise(std::vector<ZGUI::Vector2d>& points);
    // At least 3 points and no two edges that are not neighbours meet.
    static bool isSimplePolygon(const std::vector<ZGUI::Vector2d>& points);
    // Simple and every corner turns the same way.
    static bool isConvex(const std::vector<ZGUI::Vector2d>& points);

    // The most points a polygon of a file may have.
    static constexpr int kMaxPoints = 8;

    // The scales between which the physics body builder found that the
    // polygon surely makes a shape the physics library takes and weighs
    // (ShapeDefs.cpp), kept with the points until they change; least above
    // most when there are none.
    struct SureScales {
        double least, most;
    };
    const SureScales* keptSureScales() const { return sureScalesKept ? &sureScales : nullptr; }
    void keepSureScales(SureScales s) const {
        sureScales = s;
        sureScalesKept = true;
    }

private:
    // The least or greatest coordinate of the points on one axis.
    double extreme(double ZGUI::Vector2d::*axis, bool greatest) const;

    std::vector<ZGUI::Vector2d> points;
    mutable SureScales sureScales{};
    mutable bool sureScalesKept = false;
};

// The centre the clockwise sort measures directions from.
extern ZGUI::Vector2d angleCompareCenter;
// True when a lies at a greater direction from angleCompareCenter than b.
bool angleVectorCmp(ZGUI::Vector2d a, ZGUI::Vector2d b);
