/*
 * Turns a wall's rectangle and shapes into a physics body and decides which entities it stops.
 * setb2world has to supply the world before createB2Body can build anything. Later changes of size
 * or place reach the body only through a rebuild, which calcOtherVars does. The body is a raw
 * pointer that must be destroyed through its world, so deleteB2Body both destroys it and clears
 * the pointer.
 */
#include "world/ElementWall.h"

#include "world/ElementEntity.h"
#include "world/ShapeDef.h"
#include "world/ShapeDefs.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Colour.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Damping handed to a wall's (static) body.
constexpr double kWallDamping = 4.0;
// A wall of a file without "width" or "height".
constexpr double kFileDefaultSize = 10.0;

// Debug colour of each wall type: standard colours blue, white, green.
int wallColourType(int wallType) {
    switch (wallType) {
    case ElementWall::gooOnly: return 5;
    case ElementWall::edge: return 4;
    default: return 0;
    }
}

}  // namespace

ElementWall::ElementWall() { init(); }

ElementWall::ElementWall(const ElementWall& other)
    : ElementRect(other), pos(other.pos), width(other.width), height(other.height), wallType(other.wallType) {
    // The wall needs its own list before the clones go in; sharing the other's list would make an
    // edit to one wall's shapes appear in both. The small shape is fetched separately and may be
    // absent.
    init();
    for (const auto& shape : other.shapes->getShapes()) shapes->addShape(shape->clone());
    if (other.shapes->getSmallShape()) shapes->setSmallShape(other.shapes->getSmallShape()->clone());
}

ElementWall::~ElementWall() {
    // The body has to go while the world is still held, because deleteB2Body can destroy nothing
    // without it.
    deleteB2Body();
    shapes.reset();
    owner.reset();
    world.reset();
}

void ElementWall::init() { shapes = std::make_shared<ShapeDefs>(); }

std::shared_ptr<Element> ElementWall::clone() const { return std::make_shared<ElementWall>(*this); }

void ElementWall::scaleFromCurrent(double factor) {
    setWidth(width * factor);
    setHeight(height * factor);
}

void ElementWall::calcOtherVars() {
    // A wall without a body stays without one, so this can be called before createB2Body.
    if (!body) return;
    deleteB2Body();
    createB2Body();
}

void ElementWall::setb2world(std::shared_ptr<b2World> w, std::shared_ptr<Element> self) {
    world = std::move(w);
    // Kept as a weak reference: a strong one from the wall to itself would stop it from ever being
    // freed.
    owner = self;
}

void ElementWall::createB2Body() {
    if (!shapes || !world) return;
    // Removing the old body first keeps a repeated call from leaving two bodies in the world.
    deleteB2Body();
    // The angle is 0, as getAngle reports, and the width scales the shapes: at width 50, a shape
    // length of 0.5 spans 25 world units.
    body = shapes->createB2Body(world, pos, 0.0, false, kWallDamping, kWallDamping, owner.lock(), width, false, true);
}

void ElementWall::deleteB2Body() {
    if (world && body) ShapeDefs::destroyBody(*world, body);
    body = nullptr;
}

bool ElementWall::shouldCollideEntity(const ElementEntity* entity) const {
    if (!entity) return false;
    // The type is a plain int that setWallType does not check, so the default case is reachable
    // and stops nobody.
    switch (wallType) {
    case gooOnly: return entity->isPlayer();
    case everything: return true;
    case edge: return !entity->getGoThroughEdge();
    default: return false;
    }
}

int ElementWall::wallTypeStringToInt(const str& n) {
    if (n == "goo_only") return gooOnly;
    if (n == "edge") return edge;
    // An unknown name becomes a wall that stops every entity, while wallTypeIntToString turns an
    // unknown number into an empty string.
    return everything;
}

str ElementWall::wallTypeIntToString(int type) {
    switch (type) {
    case gooOnly: return "goo_only";
    case everything: return "everything";
    case edge: return "edge";
    default: return "";
    }
}

void ElementWall::readXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    double x = 0.0, y = 0.0, w = kFileDefaultSize, h = kFileDefaultSize;
    element.queryDoubleAttribute("posx", x);
    element.queryDoubleAttribute("posy", y);
    element.queryDoubleAttribute("width", w);
    element.queryDoubleAttribute("height", h);
    pos = ZGUI::Vector2d(x, y);
    setWidth(w);
    setHeight(h);
    str type;
    // A result of 0 means the attribute was read. A missing or empty type keeps the current one,
    // so the "" written for type 7, say, does not turn into "everything" here.
    if (element.queryStringAttribute("walltype", type) == 0 && !type.empty()) wallType = wallTypeStringToInt(type);
    element.resetIterateChildren();
    ZGUI::XmlElement shapesElement = element.iterateChildren("shapes");
    // Only the shape list is filled; a body that already exists keeps its old form until it is
    // rebuilt.
    if (shapesElement.isValid()) shapes->readXML(shapesElement);
    readDrawPriority(element);
}

void ElementWall::writeXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    element.setDoubleAttribute("posx", pos.x);
    element.setDoubleAttribute("posy", pos.y);
    element.setDoubleAttribute("width", width);
    element.setDoubleAttribute("height", height);
    element.setAttribute("walltype", wallTypeIntToString(wallType));
    ZGUI::XmlElement shapesElement("shapes");
    shapes->writeXML(shapesElement);
    element.insertEndChild(shapesElement);
    element.setAttribute("priority", getDrawPriority());
}

void ElementWall::draw(SpriteToScreen* screen) {
    if (!screen || !screen->showCollisionInfo || !screen->shouldDrawElement(this)) return;
    ZGUI::Shapes::instance()->drawFillRect(screen, pos.x - width / 2.0, pos.y - height / 2.0, pos.x + width / 2.0,
                                           pos.y + height / 2.0, 0.5, 0.5, 0.5, 0.25);
    ZGUI::Colour colour(wallColourType(wallType));
    colour.a = 0.3f;
    for (const auto& shape : shapes->getShapes()) shape->draw(screen, pos, 0.0, width, false, colour, true);
}
