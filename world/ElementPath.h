#pragma once
// A named curve of a level: a spline path (control points in absolute world
// units) with an editing box (position, width, height) that is the element's
// extent. It does nothing in play but hold its curve, which path-following
// controllers find by name; the developer view draws it. Moving, scaling and
// turning the element rewrite the control points. Owns its path; shared by
// its layer's quadtree and the level's path list.
#include "world/ElementRect.h"

#include <memory>

namespace ZGUI {
class Path;
}

class ElementPath : public ElementRect {
public:
    // A 50 x 50 box at (0, 0), no name, an empty path.
    ElementPath();
    // The draw priority, box, name and a deep copy of the path.
    ElementPath(const ElementPath& other);
    ~ElementPath() override;

    str getDebugName() const override { return "Path"; }
    ZGUI::Vector2d getPos() const override { return pos; }
    // Moves the box and every control point by the same step.
    void setPos(ZGUI::Vector2d p) override;
    double getAngle() const override { return 0.0; }
    void setAngle(double) override {}
    double getWidth() const override { return width; }
    double getHeight() const override { return height; }
    // Scales the box, the handles and every control point's distance from
    // the position.
    void scaleFromCurrent(double factor) override;
    // Turns the control points about the position and the handles with them
    // (degrees counter-clockwise); the box stays as it is.
    void rotateFromCurrent(double degrees) override;
    void calcOtherVars() override {}
    int getElementType() const override { return elementPath; }
    bool getRemoveFromEngine() const override { return false; }
    // A "path" element of a level file; nothing for an invalid element.
    void readXML(ZGUI::XmlElement& element) override;
    void writeXML(ZGUI::XmlElement& element) override;
    void update(const WorldTick&) final {}
    bool updatesNothing() const final { return true; }
    // Developer view with the paths switched on: the box in grey, the curve in white.
    void draw(SpriteToScreen* screen) override;
    // The curve alone in green.
    void drawSelected(SpriteToScreen* screen) override;
    std::shared_ptr<Element> clone() const override;

    // The defaults of a new path element but the path.
    virtual void init();
    virtual void setName(const str& n) { name = n; }
    virtual str getName() const { return name; }
    // The box only; the curve does not change.
    virtual void setWidth(double w) { width = w; }
    virtual void setHeight(double h) { height = h; }
    // A new position without moving the control points.
    virtual void setPosLeavePathUnchanged(ZGUI::Vector2d p) { pos = p; }

    ZGUI::Path* getPath() const { return path.get(); }

private:
    ZGUI::Vector2d pos;
    double width = 50.0;
    double height = 50.0;
    str name;
    std::unique_ptr<ZGUI::Path> path;
};
