#include "world/VisualRepImages.h"

#include "world/SpriteToScreen.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"

#include <algorithm>

namespace {

// Null when the name is not registered; the callers then add nothing.
std::unique_ptr<ZGUI::Sprite> spriteShowing(const str& cellName) {
    ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(cellName);
    if (!pair) return nullptr;
    auto sprite = std::make_unique<ZGUI::Sprite>();
    sprite->setImageMap(pair->imageMap);
    sprite->setCell(pair->cell);
    return sprite;
}

}  // namespace

VisualRepImages::VisualRepImages() : VisualRep(true) {}

// Copies the sprites themselves, so that moving or tinting a clone leaves the original alone.
// miniInUse may be copied as it stands because the mini image comes with it.
VisualRepImages::VisualRepImages(const VisualRepImages& o)
    : VisualRep(o),
      miniThreshold(o.miniThreshold),
      miniImage(o.miniImage ? std::make_unique<ZGUI::Sprite>(*o.miniImage) : nullptr),
      miniInUse(o.miniInUse) {
    for (const auto& s : o.layers) layers.push_back(std::make_unique<ZGUI::Sprite>(*s));
}

VisualRepImages::~VisualRepImages() = default;

// Plain new, because std::make_unique cannot reach the protected copy constructor.
std::unique_ptr<VisualRep> VisualRepImages::clone() const { return std::unique_ptr<VisualRep>(new VisualRepImages(*this)); }

void VisualRepImages::init() {
    miniThreshold = 0.0;
    miniImage.reset();
    // Must fall together with the mini image: the draw methods dereference it unchecked while this
    // is set.
    miniInUse = false;
}

template <class F>
void VisualRepImages::forEachSprite(F f) {
    for (const auto& s : layers) f(*s);
    if (miniImage) f(*miniImage);
}

void VisualRepImages::addImage(const str& cellName) {
    if (auto sprite = spriteShowing(cellName)) layers.push_back(std::move(sprite));
}

void VisualRepImages::addImageLockColour(const str& cellName, ZGUI::Colour c) {
    auto sprite = spriteShowing(cellName);
    if (!sprite) return;
    // The colour goes in before the lock, which would keep a later tint out.
    sprite->setBlitColour(c.r, c.g, c.b, c.a);
    sprite->setLockColour(true);
    layers.push_back(std::move(sprite));
}

void VisualRepImages::setMiniImage(double threshold, const str& cellName) {
    // miniInUse is not worked out again here; a new threshold counts from the next unfrozen
    // setMiniVars.
    miniThreshold = threshold;
    if (auto sprite = spriteShowing(cellName)) miniImage = std::move(sprite);
}

void VisualRepImages::setMiniVars(double width, bool frozen) {
    if (frozen) return;
    // With a threshold of 20, a width of 20 shows the mini image and 20.5 the layers. Testing the
    // pointer here is what lets drawing skip the test.
    miniInUse = miniImage && width <= miniThreshold;
}

void VisualRepImages::setPos(ZGUI::Vector2d p) {
    forEachSprite([p](ZGUI::Sprite& s) { s.setPos(p); });
}

void VisualRepImages::setAngle(double a) {
    forEachSprite([a](ZGUI::Sprite& s) { s.setAngle(a); });
}

void VisualRepImages::setClipSource(bool on, int left, int top, int right, int bottom) {
    forEachSprite([=](ZGUI::Sprite& s) { s.setClipSource(on, left, top, right, bottom); });
}

void VisualRepImages::setFlip(bool x, bool y) {
    forEachSprite([=](ZGUI::Sprite& s) { s.setFlip(x, y); });
}

void VisualRepImages::setWidth(double w) {
    forEachSprite([w](ZGUI::Sprite& s) { s.setWidth(w); });
}

void VisualRepImages::setScaleDraw(double scale) {
    forEachSprite([scale](ZGUI::Sprite& s) { s.setScaleDraw(scale); });
}

void VisualRepImages::setBlitColour(float r, float g, float b, float a) {
    forEachSprite([=](ZGUI::Sprite& s) { s.setBlitColour(r, g, b, a); });
}

void VisualRepImages::setNaturalSize(bool on) {
    forEachSprite([on](ZGUI::Sprite& s) { s.setNaturalSize(on); });
}

void VisualRepImages::setNeededImages() {
    forEachSprite([](ZGUI::Sprite& s) { s.setNeededImages(); });
}

str VisualRepImages::getOneNeededImage() const {
    for (const auto& s : layers) {
        str name = s->getOneNeededImage();
        if (!name.empty()) return name;
    }
    return miniImage ? miniImage->getOneNeededImage() : str();
}

double VisualRepImages::getLargestSourceWidth() const {
    int w = 0;
    for (const auto& s : layers) w = std::max(w, s->getLargestSourceWidth());
    return w;
}

double VisualRepImages::getLargestSourceHeight() const {
    int h = 0;
    for (const auto& s : layers) h = std::max(h, s->getLargestSourceHeight());
    return h;
}

bool VisualRepImages::reach(bool horizontal, int& value) const {
    bool any = false;
    for (const auto& s : layers) {
        ZGUI::ImageMap* map = nullptr;
        int cell = 0;
        bool flipX = false, flipY = false;
        s->getImageMapAndCell(map, cell, flipX, flipY);
        if (!map) continue;
        // The map answers for its selected cell, so the layer's own cell is selected before
        // measuring.
        map->setCell(cell);
        const int half = ZGUI::roundUpToInt(0.5 * (horizontal ? map->getCellOrigWidth() : map->getCellOrigHeight()));
        // The first measured layer replaces whatever the caller passed in; later ones can only
        // raise it. Cells 31 and 40 wide give halves 16 and 20, so 20.
        value = any ? std::max(value, half) : half;
        any = true;
    }
    return any;
}

NaturalExtent VisualRepImages::getNaturalExtent() const {
    NaturalExtent e;
    int half = 0;
    if (reach(true, half)) {
        e.x1 = -half;
        e.x2 = half;
    }
    // half still holds the horizontal result, which does no harm since reach starts afresh.
    if (reach(false, half)) {
        e.y1 = -half;
        e.y2 = half;
    }
    return e;
}

void VisualRepImages::draw(SpriteToScreen* screen) {
    if (miniInUse) {
        miniImage->draw(screen);
        return;
    }
    for (const auto& s : layers) s->draw(screen);
}

void VisualRepImages::drawForceAllColour(SpriteToScreen* screen, ZGUI::Colour& colour, ZGUI::Vector2d& offset) {
    const auto drawOne = [&](ZGUI::Sprite& s) {
        // The old position is put back after drawing, so offsets do not add up from one draw to
        // the next.
        const ZGUI::Vector2d at = s.getPos();
        s.setPos(at + offset);
        s.drawForceColour(screen, colour);
        s.setPos(at);
    };
    if (miniInUse) {
        drawOne(*miniImage);
        return;
    }
    for (const auto& s : layers) drawOne(*s);
}
