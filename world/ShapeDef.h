#pragma once
// One collision shape of an entity or a wall, relative to its owner's centre
// in multiples of a scale the caller supplies at each use (the owner's
// width): a circle or a convex polygon, y pointing down. Held by
// std::shared_ptr in the owner's shape list (ShapeDefs).
#include "platform/str.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Vector2d.h"

#include <memory>

class SpriteToScreen;

namespace ZGUI {
class XmlElement;
}

class ShapeDef {
public:
    enum Type { circle = 0, polygon = 1 };

    ShapeDef() = default;
    ShapeDef(const ShapeDef&) = default;
    ShapeDef& operator=(const ShapeDef&) = delete;
    virtual ~ShapeDef();

    virtual int getType() const = 0;
    // "circle" or "poly".
    virtual str getTypeName() const = 0;
    // Both do nothing for an invalid element.
    virtual void readXML(ZGUI::XmlElement& element) = 0;
    virtual void writeXML(ZGUI::XmlElement& element) const = 0;
    // The bounding box: X1 left, Y1 top, X2 right, Y2 bottom.
    virtual double getExtentX1() const = 0;
    virtual double getExtentY1() const = 0;
    virtual double getExtentX2() const = 0;
    virtual double getExtentY2() const = 0;
    // The topmost and the bottommost point.
    virtual void getMinPointY(ZGUI::Vector2d& p) const = 0;
    virtual void getMaxPointY(ZGUI::Vector2d& p) const = 0;
    // The topmost point, the bottommost point and the rightmost x in a frame
    // turned by -angle (after mirroring y when flip is set).
    virtual void getEdgesRotatedCoords(double angle, bool flip, ZGUI::Vector2d& top, ZGUI::Vector2d& bottom,
                                       double& right) const = 0;
    // Every point p becomes (p + (x, y)) x factor; a radius x factor.
    virtual void rescale(double x, double y, double factor) = 0;
    // Mirrored in y when flip is set, turned by angle, times scale, moved by
    // pos; world units through the mapping.
    virtual void draw(SpriteToScreen* screen, ZGUI::Vector2d pos, double angle, double scale, bool flip,
                      ZGUI::Colour colour, bool filled) const = 0;
    // A deep copy.
    virtual std::shared_ptr<ShapeDef> clone() const = 0;

    // A circle for "circle", a polygon for "poly", empty for any other name
    // (compared exactly).
    static std::shared_ptr<ShapeDef> createShape(const str& name);

    // Whether the physics body builder already said that this shape is left
    // out of a body; it says so once per shape.
    bool reportedUnusable = false;
};
