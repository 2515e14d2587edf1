#pragma once
// A route through a level: cubic Bezier segments through control points,
// turned once into a polyline of points about 3 world units apart so that
// followers moving by a fraction 0..1 of the path move at an even speed.
// Positions and directions by fraction are read from the polyline. A value;
// owned by the level's path elements.
#include "zgui/core/Vector2d.h"
#include "zgui/media/SplinePoint.h"

#include <vector>

namespace ZGUI {

class Colour;
class ScreenMapping;
class XmlElement;

class Path {
public:
    // Appends one control point per "point" child, then segments the path.
    void readXML(XmlElement& element);
    // Appends one "point" child per control point.
    void writeXML(XmlElement& element) const;

    int getNumSplinePoints() const { return int(splinePoints.size()); }
    SplinePoint getSplinePoint(int i) const;
    // The polyline stays as it is until segmentPath is called.
    void setSplinePoint(int i, const SplinePoint& p);

    // Rebuilds the polyline and the length.
    void segmentPath();
    // 3.005 per polyline interval: the nominal length in world units.
    double getLength() const { return length; }
    int getNumPoints() const { return int(points.size()); }
    const std::vector<Vector2d>& getPoints() const { return points; }

    // The position at fraction f of the polyline; (0, 0) without one.
    Vector2d getPos(double f) const;
    // The direction (degrees counter-clockwise) of the polyline interval at
    // fraction f; 0 without an interval.
    double getDirectionAtPos(double f) const;

    // Debug drawing: the control points and handles, and the route.
    void draw(const ScreenMapping* m, const Colour& colour);

private:
    // The curve at parameter t: 0 at the first control point, n - 1 at the last.
    Vector2d getPoint(double t) const;

    std::vector<SplinePoint> splinePoints;
    std::vector<Vector2d> points;
    double length = 0.0;
};

}  // namespace ZGUI
