/*
 * Keeps a place in a level where a goo starts, with its size and three player flags, and shows it
 * as a sprite in the level editor. Size is held as both area and width, and each setter derives
 * the other through the "goo" prototype, so the two agree only when changed through the setters.
 * Loading goes through the area and scaling through the width.
 */
#include "world/ElementGooStart.h"

#include "platform/TDebug.h"
#include "world/ElementEntity.h"
#include "world/PrototypeSource.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The goo's width at an area and back. Without a "goo" prototype the sizes
// are those of an entity of the default look (coverage 0.6, aspect 1), and
// that is said once for each source of prototypes.
std::shared_ptr<ElementEntity> gooSizes() {
    std::shared_ptr<ElementEntity> goo = PrototypeSource::find("goo");
    if (goo) return goo;
    static int reportedGeneration = -1;
    // If the generation is 3, the first miss writes the message and later misses stay silent until
    // the number changes.
    if (reportedGeneration != PrototypeSource::getGeneration())
        WriteDbg("goostart: there is no \"goo\" prototype; goo starts convert area and width as a default entity does");
    reportedGeneration = PrototypeSource::getGeneration();
    return std::make_shared<ElementEntity>();
}

}  // namespace

ElementGooStart::ElementGooStart() : marker(std::make_unique<ZGUI::Sprite>()) {
    if (ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair("goo1")) {
        marker->setImageMap(pair->getImageMap());
        marker->setCell(pair->getCell());
    }
}

// The marker is held by a unique_ptr, so the copy needs its own sprite. A new field must be added
// to this list by hand, or clone() loses it.
ElementGooStart::ElementGooStart(const ElementGooStart& other)
    : ElementRect(other),
      pos(other.pos),
      marker(other.marker ? std::make_unique<ZGUI::Sprite>(*other.marker) : nullptr),
      area(other.area),
      width(other.width),
      height(other.height),
      singlePlayer(other.singlePlayer),
      multiPlayer1(other.multiPlayer1),
      multiPlayer2(other.multiPlayer2) {}

ElementGooStart::~ElementGooStart() = default;

std::shared_ptr<Element> ElementGooStart::clone() const { return std::make_shared<ElementGooStart>(*this); }

// The prototype is looked up at each call, so a width already stored keeps its value when the
// prototypes change.
void ElementGooStart::setArea(double a) {
    area = a;
    width = gooSizes()->areaToWidth(a);
}

void ElementGooStart::setWidth(double w) {
    width = w;
    area = gooSizes()->widthToArea(w);
}

void ElementGooStart::setDefaultSize() { setWidth(100.0); }

// The factor applies to the width: 2 takes a width of 100 to 200, and the area follows from that.
void ElementGooStart::scaleFromCurrent(double factor) { setWidth(width * factor); }

void ElementGooStart::rotateFromCurrent(double degrees) { setAngle(getAngle() + degrees); }

void ElementGooStart::readXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    // These values stand for attributes that the queries leave unset.
    double x = 0.0, y = 0.0, a = 10.0;
    element.queryDoubleAttribute("x", x);
    element.queryDoubleAttribute("y", y);
    pos = ZGUI::Vector2d(x, y);
    element.queryDoubleAttribute("area", a);
    setArea(a);
    calcOtherVars();
    element.queryBoolAttribute("singleplayer", singlePlayer);
    element.queryBoolAttribute("multiplayer1", multiPlayer1);
    element.queryBoolAttribute("multiplayer2", multiPlayer2);
    readDrawPriority(element);
}

// The width is not written, because readXML derives it from the area.
void ElementGooStart::writeXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    element.setDoubleAttribute("x", pos.x);
    element.setDoubleAttribute("y", pos.y);
    element.setDoubleAttribute("area", area);
    element.setBoolAttribute("singleplayer", singlePlayer);
    element.setBoolAttribute("multiplayer1", multiPlayer1);
    element.setBoolAttribute("multiplayer2", multiPlayer2);
    element.setAttribute("priority", getDrawPriority());
}

void ElementGooStart::draw(SpriteToScreen* screen) {
    if (!marker || !screen || !screen->getIsLevelEditor() || !screen->shouldDrawElement(this)) return;
    // Size and place reach the marker only here, so the setters need not touch it.
    marker->setWidth(width);
    marker->setPos(pos);
    marker->draw(screen);
}
