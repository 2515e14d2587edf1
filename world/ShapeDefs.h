#pragma once
// The collision shapes of one owner (an entity or a wall), in owner widths:
// the shapes in reading order and an optional simpler small shape for small
// owners. Read from an entity definition's or a wall's XML, written back,
// asked for the owner's extreme points in a turned frame, and the builder of
// the owner's physics body. An entity's list is shared by every copy of its
// prototype; owners hold it by std::shared_ptr.
//
// A body's user data (GetUserData().pointer) is a heap-held BodyOwner, which
// begins with the std::weak_ptr<Element> naming its owner (so the data also
// reads as that); destroyBody frees it with the body.
#include "platform/str.h"
#include "zgui/core/Vector2d.h"

#include <memory>
#include <vector>

class b2Body;
class b2World;
class Element;
class ShapeDef;
class ShapeDefConPoly;

namespace ZGUI {
class XmlElement;
}

// What a body's user data points at: its owner, held weakly, and beside it
// the owner's address and whether it is an entity, which the engine reads for
// every body before each step without taking the owner (once the owner has
// gone, the weak reference says so).
struct BodyOwner {
    std::weak_ptr<Element> owner;
    Element* element = nullptr;
    bool entity = false;
};

class ShapeDefs {
public:
    ShapeDefs() = default;
    ShapeDefs(const ShapeDefs&) = delete;
    ShapeDefs& operator=(const ShapeDefs&) = delete;

    // Appends one shape per "shape" child (its "type" names the kind) and
    // takes the first "smallshape" child as the small shape; nothing is
    // cleared first. A shape of another type is skipped and said once.
    void readXML(ZGUI::XmlElement& owner);
    void writeXML(ZGUI::XmlElement& owner) const;

    // Over the shapes (never the small shape): the topmost and bottommost
    // point, turned back into the owner's frame, and the rightmost x of the
    // frame turned by -angle. Without shapes the starting values stay.
    void getEdges(double angle, bool flip, ZGUI::Vector2d& top, ZGUI::Vector2d& bottom, double& right) const;

    // A body in the world at pos (world units, turned by angle degrees),
    // static or dynamic, with one fixture per shape at the scale (density 1,
    // friction 0, restitution 0, the default filter): the small shape alone
    // when useSmallShape is set and there is one, else every shape. A shape
    // the physics library cannot take at this scale (a polygon without three
    // points 0.0025 m apart, collinear points, more than 8 points; a circle
    // without a positive radius) is left out and said once. Null, and said
    // once, when pos, angle, scale or a damping is not a usable number.
    b2Body* createB2Body(const std::shared_ptr<b2World>& world, ZGUI::Vector2d pos, double angle, bool flip,
                         double linearDamping, double angularDamping, const std::shared_ptr<Element>& owner,
                         double scale, bool useSmallShape, bool staticBody) const;

    // Whether the polygon at the scale (mirrored in y when flip is set) is
    // one the physics library takes and can weigh, worked out in full; and
    // whether that is sure from what was worked out once for the polygon,
    // with wide margins, which spares createB2Body the full work (false
    // says nothing).
    static bool physicsTakes(const ShapeDefConPoly& poly, double scale, bool flip);
    static bool surelyTaken(const ShapeDefConPoly& poly, double scale);

    // The element a body belongs to, empty when it has none or it is gone.
    static std::shared_ptr<Element> getBodyOwner(b2Body* body);
    // What the body's user data points at; null for a body without one.
    static const BodyOwner* ownerOf(b2Body* body);
    // Frees the owner the body carries and destroys the body.
    static void destroyBody(b2World& world, b2Body* body);

    void addShape(std::shared_ptr<ShapeDef> shape) { shapes.push_back(std::move(shape)); }
    void setSmallShape(std::shared_ptr<ShapeDef> shape) { smallShape = std::move(shape); }
    // Holds the other list's shapes and small shape (the same shape objects,
    // which nothing changes once read) in place of its own: an earlier state
    // of a shared list put back.
    void assign(const ShapeDefs& other) {
        shapes = other.shapes;
        smallShape = other.smallShape;
    }
    const std::vector<std::shared_ptr<ShapeDef>>& getShapes() const { return shapes; }
    const std::shared_ptr<ShapeDef>& getSmallShape() const { return smallShape; }

private:
    std::vector<std::shared_ptr<ShapeDef>> shapes;
    std::shared_ptr<ShapeDef> smallShape;
    mutable bool reportedBadPlacement = false;
};
