/*
 * Draws one gallery tile and moves its animation along. Each draw picks the question mark or the
 * kind's prototype by the count eaten, takes the size and the centre from advance, and paints with
 * them. As the animation steps inside draw, a second draw in the same frame would move it twice as
 * far. The inherited mouseOver decides which way it runs.
 */
#include "front/GalleryItem.h"

#include "defs/EatenEntityDefs.h"
#include "state/EntityNum.h"
#include "world/ElementEntity.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Font.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHoverRate = 10.0;        // per second: 0.1 s to grow or shrink
constexpr double kTurnRate = 90.0;         // degrees per second while hovered
constexpr double kReturnRate = 5.0;        // per second, times the angle left
constexpr double kReturnMinimum = 10.0;    // degrees per second at least
constexpr double kUprightWithin = 1.0;     // degrees
constexpr double kShownAtHover = 0.01;
constexpr int kNameBelow = 45;
constexpr int kCountBelow = 60;
constexpr int kShadowOffset = 5;

}  // namespace

GalleryItem::GalleryItem(EntityNum* entityNum) : entityNum(entityNum) {
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    questionMark = ZGUI::ImageMaps::instance()->getPair("questionmark");
}

GalleryItem::~GalleryItem() = default;

void GalleryItem::updateSelf() { ZGUI::Window::updateSelf(); }

void GalleryItem::messageMouseEnter(int x, int y, int button) { ZGUI::Window::messageMouseEnter(x, y, button); }

void GalleryItem::messageMouseExit(int x, int y, int button) { ZGUI::Window::messageMouseExit(x, y, button); }

// Cut to whole pixels, not rounded: a 108 pixel tile gives 43 (from 43.2) at hover 0, 64 (from
// 64.8) at 0.5 and 86 (from 86.4) at 1.
int GalleryItem::sizeFor(double hover, int tileWidth) {
    return ZGUI::roundToInt(std::trunc((0.4 * hover + 0.4) * tileWidth));
}

double GalleryItem::kindWidth(const std::shared_ptr<ElementEntity>& prototype, int size) {
    // Measures once per prototype object. The weak pointer does not keep it alive, and an expired
    // or empty one differs from the live prototype passed in, so the reach is then measured
    // afresh.
    if (measured.lock() != prototype) {
        measured = prototype;
        reach = prototype->measureTurningReach();
    }
    // The limit is the radius at full hover, 86 / 2 = 43 pixels for a 108 pixel tile, whatever
    // size is asked for.
    return ElementEntity::widthWithinRadius(size, reach, sizeFor(1.0, getPixWidth()) / 2.0);
}

void GalleryItem::advance(int& cx, int& cy, int& size) {
    const double dt = ZGUI::Timer::instance()->getDeltaT();
    cx = getLeft() + getPixWidth() / 2;
    cy = getTop() + getPixHeight() / 2;
    hover = std::clamp(hover + (mouseOver ? kHoverRate : -kHoverRate) * dt, 0.0, 1.0);
    size = sizeFor(hover, getPixWidth());
    if (mouseOver) {
        angle -= kTurnRate * dt;
        ZGUI::set0To360(angle);
    } else {
        const double d = ZGUI::angleDifference(0.0, angle);
        // Turns back faster the further it is off: 10 degrees give 5 * 10 + 10 = 60 degrees per
        // second. The added 10 keeps the last stretch from crawling, and the snap to 0 within 1
        // degree stops the angle swinging to and fro about upright.
        angle += (d > 0 ? kReturnRate * d + kReturnMinimum : kReturnRate * d - kReturnMinimum) * dt;
        ZGUI::set0To360(angle);
        if (std::fabs(ZGUI::angleDifference(0.0, angle)) < kUprightWithin) angle = 0.0;
    }
}

void GalleryItem::drawCaption(const str& text, int cx, int y) {
    ZGUI::Font* font = getFont();
    if (!font) return;
    font->setColour(0, 0, 0, hover);
    font->drawStringCentered(text, cx, cx, y);
}

void GalleryItem::draw() {
    ZGUI::Window::draw();
    if (!entityNum || entityNum->num <= 0) {
        drawQuestionMark();
        return;
    }
    std::shared_ptr<EatenEntityDef> entry = EatenEntityDefs::instance()->getDef(entityNum->eatenIndex);
    // Without an entry nothing more is drawn and the animation stands still; without a prototype
    // it still advances.
    if (!entry) return;
    std::shared_ptr<ElementEntity> prototype = entry->getDef();
    int cx = 0, cy = 0, size = 0;
    advance(cx, cy, size);
    if (!prototype) return;
    const double opacity = (0.75 + 0.25 * hover) * getOpacity();
    const ZGUI::Vector2d at(cx, cy);
    const double width = kindWidth(prototype, size);
    // The two passes differ in the flag alone; the one with true lies underneath.
    prototype->drawToScreen(at, angle, width, opacity, true, 0.0f, ZGUI::Vector2d());
    prototype->drawToScreen(at, angle, width, opacity, false, 0.0f, ZGUI::Vector2d());
    if (hover > kShownAtHover) {
        drawCaption(prototype->getDisplayName(), cx, cy + kNameBelow);
        drawCaption(ZGUI::intToCommaString(entityNum->num) + " eaten", cx, cy + kCountBelow);
    }
}

void GalleryItem::drawQuestionMark() {
    ZGUI::Colour tint(1, 1, 1, 1);
    // Stays white if the entry or the prototype is missing.
    if (entityNum)
        if (std::shared_ptr<EatenEntityDef> entry = EatenEntityDefs::instance()->getDef(entityNum->eatenIndex))
            if (std::shared_ptr<ElementEntity> prototype = entry->getDef()) tint = prototype->getFinalEffectColour();
    int cx = 0, cy = 0, size = 0;
    advance(cx, cy, size);
    ZGUI::ImageMap* map = questionMark ? questionMark->getImageMap() : nullptr;
    if (map) {
        questionMark->setCell();
        const int cw = map->getCellWidth(), ch = map->getCellHeight();
        // Guards the division below. The longer side is scaled to size: a 64 x 32 cell at size 43
        // gets 43 / 64 = 0.67.
        if (cw > 0 && ch > 0) {
            const int x0 = cx - cw / 2, y0 = cy - ch / 2;
            const float scale = float(size) / float(cw > ch ? cw : ch);
            // The shadow is painted first to lie beneath, and its opacity follows the hover
            // amount, so at rest it is not seen.
            map->setBlitColour(0, 0, 0, 0.5f);
            map->blitAlphaRectFx(x0 + kShadowOffset, y0 + kShadowOffset, float(angle), scale,
                                 float(hover * getOpacity()), false, false);
            map->setBlitColour(tint.r, tint.g, tint.b, tint.a);
            map->blitAlphaRectFx(x0, y0, float(angle), scale, float((0.75 + 0.25 * hover) * getOpacity()), false,
                                 false);
        }
    }
    if (hover > kShownAtHover) drawCaption("Unknown", cx, cy + kNameBelow);
}
