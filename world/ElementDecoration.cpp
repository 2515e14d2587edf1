/*
 * Keeps a decoration's place and look in its own fields and hands them to a sprite only when
 * drawing. The sprite alone knows which cell or animation is shown: names go in through
 * setCellOrAnimation, and are asked back from the sprite for saving and for the debug name. Width
 * is the leading size; calcOtherVars derives the height from the picture, and the extents follow
 * from both. The binary and XML forms carry the same fields, the binary one with less precision.
 */
#include "world/ElementDecoration.h"

#include "world/LevelReadCheck.h"
#include "world/LookRecord.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Functions.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/CellOrAnimation.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The kind a record gives before its name.
constexpr int kKindCell = 0;
// These numbers belong to the file and differ from CellOrAnimation's types, where 1 is a cell and
// 2 an animation, so neither may be written in place of the other.
constexpr int kKindAnimation = 1;
constexpr int kKindNothing = 2;

}  // namespace

ElementDecoration::ElementDecoration() = default;

// The list is written out because the sprite needs a choice of its own; a new field must be added
// here, or copies get its default value.
ElementDecoration::ElementDecoration(const ElementDecoration& o)
    : Element(o),
      pos(o.pos),
      centralAnimUpdate(o.centralAnimUpdate),
      angle(o.angle),
      flipX(o.flipX),
      flipY(o.flipY),
      clipLeft(o.clipLeft),
      clipRight(o.clipRight),
      clipTop(o.clipTop),
      clipBottom(o.clipBottom),
      colour(o.colour),
      width(o.width),
      height(o.height) {
    // The engine advances the shared sprite, so a copy must point at that same one; a sprite of
    // its own is duplicated so that the two decorations do not disturb each other.
    if (o.sprite) sprite = o.centralAnimUpdate ? o.sprite : std::make_shared<ZGUI::Sprite>(*o.sprite);
}

ElementDecoration::~ElementDecoration() = default;

std::shared_ptr<Element> ElementDecoration::clone() const { return std::make_shared<ElementDecoration>(*this); }

void ElementDecoration::setSprite(std::shared_ptr<ZGUI::Sprite> s) { sprite = std::move(s); }

str ElementDecoration::getDebugName() const {
    const CellOrAnimation shown = getCellOrAnimation();
    if (shown.getType() == 2) return "Decoration " + shown.getAnimationDefName();
    if (shown.getType() == 1) return "Decoration " + shown.getCellPairName();
    return "Decoration ";
}

void ElementDecoration::setNeededImages() {
    if (sprite) sprite->setNeededImages();
}

void ElementDecoration::setCellOrAnimation(const CellOrAnimation& c) {
    if (c.getType() == 1) setImageName(c.getCellPairName());
    if (c.getType() == 2) setAnimationName(c.getAnimationDefName());
}

void ElementDecoration::setImageName(const str& cellName) {
    // Letting go first means an unknown name ends up showing nothing instead of the old picture.
    // Other decorations sharing the old sprite keep it.
    sprite.reset();
    // The sprite made below belongs to this decoration alone, so the shared mark must not outlive
    // the old one.
    centralAnimUpdate = false;
    ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(cellName);
    if (!pair) return;
    sprite = std::make_shared<ZGUI::Sprite>();
    sprite->setImageMap(pair->getImageMap());
    sprite->setCell(pair->getCell());
}

void ElementDecoration::setAnimationName(const str& name) {
    sprite.reset();
    centralAnimUpdate = false;
    ZGUI::AnimationDef* def = ZGUI::AnimationDefs::instance()->get(name);
    if (!def) return;
    sprite = std::make_shared<ZGUI::Sprite>();
    sprite->playAnimation(def, 1.0, nullptr);
}

CellOrAnimation ElementDecoration::getCellOrAnimation() const {
    return sprite ? sprite->getCellOrAnimation() : CellOrAnimation();
}

void ElementDecoration::setClip(int left, int top, int right, int bottom) {
    clipLeft = left;
    clipTop = top;
    clipRight = right;
    clipBottom = bottom;
    if (!sprite) return;
    // In 64 bits: the sum of two ints may not fit one.
    if (sprite->getLargestSourceWidth() < int64_t(clipLeft) + clipRight) clipLeft = clipRight = 0;
    // For a picture 40 high, clips of 30 and 20 add up to 50 and both become 0, while 20 and 20
    // just fit and stay.
    if (sprite->getLargestSourceHeight() < int64_t(clipTop) + clipBottom) clipTop = clipBottom = 0;
}

void ElementDecoration::setNaturalWidth() {
    if (sprite) setWidth(sprite->getLargestSourceWidth());
}

// Only the width changes, so 50 x 50 scaled by 2 is 100 x 50 until calcOtherVars brings the
// height, and with it the extents, into line.
void ElementDecoration::scaleFromCurrent(double factor) { setWidth(getWidth() * factor); }

void ElementDecoration::rotateFromCurrent(double degrees) { setAngle(getAngle() + degrees); }

void ElementDecoration::calcOtherVars() {
    if (!sprite) return;
    // A source of 200 x 100 shown at width 50 gets the height 100 / 200 * 50 = 25. Without a
    // sprite or a source width the height stays as it was.
    const double sourceWidth = sprite->getLargestSourceWidth();
    // A picture of no width has no aspect to follow.
    if (sourceWidth > 0) height = double(sprite->getLargestSourceHeight()) / sourceWidth * width;
}

// The diagonal of the picture: 30 x 40 gives 50, so the extents reach 25 from the position on each
// side and hold the picture at any rotation.
double ElementDecoration::getDiameter() const { return std::sqrt(width * width + height * height); }

double ElementDecoration::getExtentBigDim() const {
    return std::max(getExtentX2() - getExtentX1(), getExtentY2() - getExtentY1());
}

double ElementDecoration::getBiggerDim() const { return std::max(width, height); }

// The fields have no names in the file, so the reads must keep exactly the order and types of
// writeBinary. The version is ignored: there is one layout.
void ElementDecoration::readBinary(ZGUI::BinaryFile& file, int) {
    CellOrAnimation shown;
    const int kind = file.readInt();
    // A string follows only for a cell or an animation. For another kind none is read, shown stays
    // at type 0 and the present sprite is left alone.
    if (kind == kKindCell) shown.setCellPairName(file.readString());
    if (kind == kKindAnimation) shown.setAnimationDefName(file.readString());
    setCellOrAnimation(shown);
    const int x = file.readInt();
    const int y = file.readInt();
    // Positions are stored in whole hundredths of a world unit: 1234 becomes 12.34.
    pos = ZGUI::Vector2d(x * 0.01, y * 0.01);
    // The position and the size are the layer's to check (Layer::placeable).
    angle = LevelReadCheck::inRange(file.readFloat(), -LevelReadCheck::kMaxAngle, LevelReadCheck::kMaxAngle, angle,
                                    "decoration", "angle");
    flipX = file.readBoolean();
    flipY = file.readBoolean();
    LookRecord::readClips(file, clipLeft, clipRight, clipTop, clipBottom, "decoration");
    LookRecord::readColour(file, colour, "decoration");
    // Both sizes are taken as stored; the height is not worked out from the picture here.
    width = file.readFloat();
    height = file.readFloat();
    setDrawPriority(LevelReadCheck::priority(file.readInt(), "decoration"));
}

void ElementDecoration::writeBinary(ZGUI::BinaryFile& file, int) {
    // Since the sprite is the source of the name, a name that was unknown when set is not kept,
    // and the decoration is written as showing nothing.
    const CellOrAnimation shown = getCellOrAnimation();
    if (shown.getType() == 1) {
        file.writeInt(kKindCell);
        file.writeString(shown.getCellPairName());
    } else if (shown.getType() == 2) {
        file.writeInt(kKindAnimation);
        file.writeString(shown.getAnimationDefName());
    } else {
        file.writeInt(kKindNothing);
    }
    // Rounds to the nearest hundredth, so 12.344 is saved as 1234 and comes back as 12.34. Within
    // the layer's bounds of 32768 the product stays near 3.3 million, well inside an int.
    file.writeInt(ZGUI::roundToInt(pos.x * 100.0));
    file.writeInt(ZGUI::roundToInt(pos.y * 100.0));
    file.writeFloat(static_cast<float>(angle));
    file.writeBoolean(flipX);
    file.writeBoolean(flipY);
    LookRecord::writeClips(file, clipLeft, clipRight, clipTop, clipBottom);
    LookRecord::writeColour(file, colour);
    file.writeFloat(static_cast<float>(width));
    file.writeFloat(static_cast<float>(height));
    file.writeInt(getDrawPriority());
}

void ElementDecoration::readXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    str cell, anim;
    element.queryStringAttribute("cell", cell);
    element.queryStringAttribute("anim", anim);
    CellOrAnimation shown;
    // An empty name is not passed on, so an element with neither attribute leaves the present
    // sprite as it is.
    if (!cell.empty()) shown.setCellPairName(cell);
    if (!anim.empty()) shown.setAnimationDefName(anim);
    setCellOrAnimation(shown);
    double x = 0.0, y = 0.0;
    element.queryDoubleAttribute("posx", x);
    element.queryDoubleAttribute("posy", y);
    pos = ZGUI::Vector2d(x, y);
    LevelReadCheck::read(element, "angle", -LevelReadCheck::kMaxAngle, LevelReadCheck::kMaxAngle, angle, "decoration");
    element.queryBoolAttribute("flipx", flipX);
    element.queryBoolAttribute("flipy", flipY);
    LookRecord::readClips(element, clipLeft, clipRight, clipTop, clipBottom, "decoration");
    element.queryDoubleAttribute("width", width);
    element.queryDoubleAttribute("height", height);
    // The base class keeps the priority private, so it is read through its helper, not into a
    // field as the others are.
    readDrawPriority(element);
    LookRecord::readColour(element, colour, "decoration");
}

void ElementDecoration::writeXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    const CellOrAnimation shown = getCellOrAnimation();
    if (shown.getType() == 1) element.setAttribute("cell", shown.getCellPairName());
    if (shown.getType() == 2) element.setAttribute("anim", shown.getAnimationDefName());
    // Written as a double, without the rounding to hundredths of the binary record.
    element.setDoubleAttribute("posx", pos.x);
    element.setDoubleAttribute("posy", pos.y);
    element.setDoubleAttribute("angle", angle);
    element.setBoolAttribute("flipx", flipX);
    element.setBoolAttribute("flipy", flipY);
    LookRecord::writeClips(element, clipLeft, clipRight, clipTop, clipBottom);
    LookRecord::writeColour(element, colour);
    element.setDoubleAttribute("width", width);
    element.setDoubleAttribute("height", height);
    element.setAttribute("priority", getDrawPriority());
}

void ElementDecoration::draw(SpriteToScreen* screen) {
    // A null screen skips the visibility test and, further down, counts as full opacity.
    if (!sprite || (screen && !screen->shouldDrawElement(this))) return;
    // A shared sprite still holds what the last decoration set, so every look field must be passed
    // on before each draw; a new one left out here would take on a neighbour's value.
    sprite->setPos(pos);
    sprite->setAngle(angle);
    sprite->setClipSource(true, clipLeft, clipTop, clipRight, clipBottom);
    sprite->setFlip(flipX, flipY);
    sprite->setWidth(width);
    const float opacity = static_cast<float>(screen ? screen->getOpacity() : 1.0);
    // The screen's opacity scales only the alpha: a colour with alpha 0.5 on a screen at 0.5 is
    // drawn at 0.25. The stored colour does not change.
    sprite->setBlitColour(colour.r, colour.g, colour.b, colour.a * opacity);
    sprite->draw(screen);
}
