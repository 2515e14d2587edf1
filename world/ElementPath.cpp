/*
 * Keeps a level's curve and its editing box in step. The control points are absolute, so moving,
 * scaling or turning the element passes through rewritePoints, which edits each point and then
 * segments the path once. Loading and the plain box setters bypass that step and leave the points
 * to the path itself. Files hold box and curve separately, the curve as a "path" child.
 */
#include "world/ElementPath.h"

#include "world/SpriteToScreen.h"
#include "zgui/core/Colour.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Path.h"
#include "zgui/media/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// A path element of a file without "width" or "height".
constexpr double kFileDefaultSize = 10.0;

// Rewrites every control point with the change and re-segments the path.
template <class Change>
void rewritePoints(ZGUI::Path& path, Change change) {
    // The point is a local copy, so a change counts only once setSplinePoint stores it; segmenting
    // waits until the last point is in place.
    for (int i = 0; i < path.getNumSplinePoints(); ++i) {
        ZGUI::SplinePoint p = path.getSplinePoint(i);
        change(p);
        path.setSplinePoint(i, p);
    }
    path.segmentPath();
}

}  // namespace

ElementPath::ElementPath() : path(std::make_unique<ZGUI::Path>()) { init(); }

// The path is held by a unique_ptr and needs an explicit copy; other.path is dereferenced
// unchecked because both constructors create one.
ElementPath::ElementPath(const ElementPath& other)
    : ElementRect(other),
      pos(other.pos),
      width(other.width),
      height(other.height),
      name(other.name),
      path(std::make_unique<ZGUI::Path>(*other.path)) {}

ElementPath::~ElementPath() = default;

void ElementPath::init() {
    width = 50.0;
    height = 50.0;
}

std::shared_ptr<Element> ElementPath::clone() const { return std::make_shared<ElementPath>(*this); }

void ElementPath::setPos(ZGUI::Vector2d p) {
    // The step needs the old position, so pos is assigned last. Going from (10, 0) to (15, 0) adds
    // 5 to each point's x; handles are offsets from their point and need no change.
    const ZGUI::Vector2d delta = p - pos;
    rewritePoints(*path, [&](ZGUI::SplinePoint& point) { point.pos += delta; });
    pos = p;
}

void ElementPath::scaleFromCurrent(double factor) {
    setWidth(getWidth() * factor);
    setHeight(getHeight() * factor);
    rewritePoints(*path, [&](ZGUI::SplinePoint& point) {
        // The position is the fixed centre: with pos (10, 0) and factor 2, a point at (14, 0)
        // lands at (18, 0). Handles, being offsets, are multiplied directly.
        point.pos = pos + (point.pos - pos) * factor;
        point.inHandle *= factor;
        point.outHandle *= factor;
    });
}

void ElementPath::rotateFromCurrent(double degrees) {
    rewritePoints(*path, [&](ZGUI::SplinePoint& point) {
        // The turn is applied to the offset from the position, which is then added back, so a
        // point lying on the position stays there.
        ZGUI::Vector2d offset = point.pos - pos;
        offset.rotatePoint(degrees);
        point.pos = pos + offset;
        point.inHandle.rotatePoint(degrees);
        point.outHandle.rotatePoint(degrees);
    });
}

void ElementPath::readXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    element.queryStringAttribute("name", name);
    double x = 0.0, y = 0.0, w = kFileDefaultSize, h = kFileDefaultSize;
    element.queryDoubleAttribute("posx", x);
    element.queryDoubleAttribute("posy", y);
    // Assigned directly, since setPos would also shift the control points the path already holds.
    pos = ZGUI::Vector2d(x, y);
    element.queryDoubleAttribute("width", w);
    element.queryDoubleAttribute("height", h);
    setWidth(w);
    setHeight(h);
    element.resetIterateChildren();
    ZGUI::XmlElement curve = element.iterateChildren("path");
    // Without a "path" child the present curve stays as it is.
    if (curve.isValid()) path->readXML(curve);
    readDrawPriority(element);
}

void ElementPath::writeXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    element.setAttribute("name", name);
    element.setDoubleAttribute("posx", pos.x);
    element.setDoubleAttribute("posy", pos.y);
    element.setDoubleAttribute("width", width);
    element.setDoubleAttribute("height", height);
    ZGUI::XmlElement curve("path");
    path->writeXML(curve);
    element.insertEndChild(curve);
    element.setAttribute("priority", getDrawPriority());
}

void ElementPath::draw(SpriteToScreen* screen) {
    if (!screen || !screen->showPaths || !screen->shouldDrawElement(this)) return;
    ZGUI::Shapes::instance()->drawFillRect(screen, pos.x - width / 2.0, pos.y - height / 2.0, pos.x + width / 2.0,
                                           pos.y + height / 2.0, 0.5, 0.5, 0.5, 0.25);
    path->draw(screen, ZGUI::Colour(1.0f, 1.0f, 1.0f, 1.0f));
}

void ElementPath::drawSelected(SpriteToScreen* screen) {
    if (screen && !screen->shouldDrawElement(this)) return;
    path->draw(screen, ZGUI::Colour(0.0f, 1.0f, 0.0f, 0.35f));
}
