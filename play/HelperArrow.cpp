#include "play/HelperArrow.h"

#include "play/PlaySession.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/EntityController.h"
#include "world/Level.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Random.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// A search every tenth of a second: every seventh update at the fixed step.
constexpr double kSearchPeriod = 0.1;
// Candidates lie within the goo's radius plus this gap (world units) and are
// smaller than the goo.
constexpr double kSearchGap = 300.0;
// Opacity per second of a fade: a sixth of a second each way.
constexpr double kFadeRate = 6.0;
// The wander point lies within this box round the goo (world units), the
// next one after this many seconds.
constexpr double kWanderReach = 200.0;
constexpr double kWanderMinSeconds = 1.0;
constexpr double kWanderMaxSeconds = 3.0;
// The arrow's base, as a share of the goo's radius from its centre.
constexpr double kBaseShare = 0.65;
// The arrow's length in pixels: the shortest, and what a target as large as
// the goo adds; targets up to this share of the goo's diameter get the
// shortest.
constexpr double kShortestArrow = 15.0;
constexpr double kArrowGrowth = 22.0;
constexpr double kSmallDiameterShare = 0.4;
// The arrow's tail, pixels from the cell's left edge on its middle line.
constexpr float kArrowTail = 5.0f;
// The pale shape under the arrow.
constexpr float kBackAlpha = 0.15f;
// The reticle's marks: 12 pixels up to a target diameter of 30, growing to
// 16 at 100.
constexpr double kSmallestMark = 12.0;
constexpr double kLargestMark = 16.0;
constexpr double kMarkFromDiameter = 30.0;
constexpr double kMarkDiameterSpan = 70.0;

}  // namespace

HelperArrow::HelperArrow(PlaySession* session_) : session(session_), reticle(std::make_unique<ZGUI::Sprite>()) {
    init();
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    if (ZGUI::ImageMapCellPair* pair = maps->getPair("reticle")) {
        reticle->setImageMap(pair->getImageMap());
        reticle->setCell(pair->getCell());
    }
    arrowCell = maps->getPair("helperarrow");
    arrowBackCell = maps->getPair("helperarrowback");
}

HelperArrow::~HelperArrow() = default;

void HelperArrow::init() {
    goo.reset();
    shownTarget.reset();
    targetArea = 0.0;
    targetRadius = 0.0;
    targetWidth = 10.0;
    targetHeight = 10.0;
    targetAngle = 0.0;
    targetAngularVel = 0.0;
    fadeIn = false;
    fadeOut = false;
    opacity = 0.0;
    distanceFade = 0.0;
    searchClock = 1000.0;
    wanderInterval = 1.0;
    wanderClock = 0.0;
}

void HelperArrow::initGreyGoo(std::shared_ptr<ElementEntity> g) {
    init();
    goo = std::move(g);
}

void HelperArrow::update(double dt) {
    wanderClock += dt;
    searchClock += dt;
    search();
    chooseShown();
    followTarget(dt);
    fade(dt);
    aimEyes();
}

void HelperArrow::search() {
    if (!goo || !session) return;
    const std::shared_ptr<EntityController> controller = goo->getActiveController();
    if (!controller) return;
    if (!(searchClock > kSearchPeriod || (foundTarget && foundTarget->getDead()))) return;
    Level* level = session->getLevel();
    ElementEngine* engine = level ? level->getElementEngine() : nullptr;
    if (!engine) return;
    const double area = goo->getActualArea();
    foundTarget = engine->getClosestEntityWithArea(controller.get(), goo->getRadius() + kSearchGap, level, area);
    searchClock = 0.0;
}

void HelperArrow::chooseShown() {
    if (shownTarget) {
        const bool same = foundTarget == shownTarget;
        if (fadeOut) {
            if (same) {
                fadeIn = true;
                fadeOut = false;
            }
        } else if (fadeIn) {
            if (!same) {
                fadeIn = false;
                fadeOut = true;
            }
        } else {
            fadeIn = same;
            fadeOut = !same;
        }
    } else if (foundTarget) {
        shownTarget = foundTarget;
        fadeIn = true;
        fadeOut = false;
    }
}

// While the shown target is the latest result its values are copied; after
// that the copies drift on so the arrow and reticle follow it as they fade.
void HelperArrow::followTarget(double dt) {
    if (shownTarget && shownTarget == foundTarget) {
        targetPos = shownTarget->getPos();
        targetArea = shownTarget->getActualArea();
        targetRadius = shownTarget->getRadius();
        targetColour = shownTarget->getFinalEffectColour();
        targetWidth = shownTarget->getWidth();
        targetHeight = shownTarget->getHeight();
        targetAngle = shownTarget->getAngle();
        targetVel = shownTarget->getVel();
        targetAngularVel = shownTarget->getAngularVel();
        return;
    }
    targetPos += targetVel * dt;
    targetAngle += targetAngularVel * dt;
}

void HelperArrow::fade(double dt) {
    if (fadeIn) {
        opacity += kFadeRate * dt;
        if (opacity >= 1.0) {
            opacity = 1.0;
            fadeIn = false;
        }
    } else if (fadeOut) {
        opacity -= kFadeRate * dt;
        if (opacity <= 0.0) {
            opacity = 0.0;
            fadeOut = false;
            if (foundTarget) {
                shownTarget = foundTarget;
                fadeIn = true;
            }
        }
    }
}

void HelperArrow::aimEyes() {
    if (foundTarget) {
        eyeBallTarget = foundTarget->getPos();
        return;
    }
    if (wanderClock > wanderInterval) {
        const double y = ZGUI::randomDouble(-kWanderReach, kWanderReach);
        const double x = ZGUI::randomDouble(-kWanderReach, kWanderReach);
        wanderPoint = (goo ? goo->getPos() : ZGUI::Vector2d()) + ZGUI::Vector2d(x, y);
        wanderClock = 0.0;
        wanderInterval = ZGUI::randomDouble(kWanderMinSeconds, kWanderMaxSeconds);
    }
    eyeBallTarget = wanderPoint;
}

double HelperArrow::arrowLength(double targetArea, double gooArea) {
    double s = 0.0;
    if (gooArea > 0.0 && targetArea > 0.0)
        s = std::clamp(std::sqrt(targetArea) / std::sqrt(gooArea) - kSmallDiameterShare, 0.0, 1.0) /
            (1.0 - kSmallDiameterShare);
    return kShortestArrow + kArrowGrowth * s;
}

double HelperArrow::reticleMarkSize(double targetRadius) {
    const double m =
        (2.0 * targetRadius - kMarkFromDiameter) / kMarkDiameterSpan * (kLargestMark - kSmallestMark) + kSmallestMark;
    return std::clamp(m, kSmallestMark, kLargestMark);
}

void HelperArrow::draw(SpriteToScreen* mapping) {
    if (!shownTarget || !goo || !mapping) return;
    const ZGUI::Vector2d d = targetPos - goo->getPos();
    const double theta = d.getTheta();
    const double dist = d.getR();
    const double length = arrowLength(targetArea, goo->getActualArea());
    const double offset = kBaseShare * goo->getRadius();
    ZGUI::Vector2d toBase(offset, 0.0);
    toBase.setTheta(theta);
    const ZGUI::Vector2d base = goo->getPos() + toBase;
    // A target or goo that has left the numbers (flung beyond any range)
    // gives nothing to point with or at.
    for (double v : {base.x, base.y, theta, dist, length, targetPos.x, targetPos.y, targetWidth, targetHeight,
                     targetAngle, targetRadius})
        if (!std::isfinite(v)) return;

    // The arrow dims as the goo closes in; it brightens again only while the
    // target lives, so a target being eaten never lights it up.
    const double fadeByDistance = std::clamp((dist - offset) / (2.0 * length), 0.0, 1.0);
    if (distanceFade > fadeByDistance || shownTarget->getAlive()) distanceFade = fadeByDistance;
    const double alpha = distanceFade * opacity;
    if (!std::isfinite(alpha)) return;

    if (arrowCell && arrowCell->getImageMap()) {
        ZGUI::ImageMap* arrow = arrowCell->getImageMap();
        arrow->setCell(arrowCell->getCell());
        const int width = arrow->getCellWidth();
        const float pivotY = float(arrow->getCellHeight()) / 2.0f;
        if (width > 0) {
            const float scale = float(length / width);
            const float sx = float(mapping->spriteToScreenX(base.x));
            const float sy = float(mapping->spriteToScreenY(base.y));
            if (arrowBackCell && arrowBackCell->getImageMap()) {
                ZGUI::ImageMap* back = arrowBackCell->getImageMap();
                back->setCell(arrowBackCell->getCell());
                back->setBlitColour(1.0f, 1.0f, 1.0f, kBackAlpha);
                back->blitAlphaFxFCustomCenter(sx, sy, kArrowTail, pivotY, float(theta), scale, float(alpha), false,
                                               false);
            }
            arrow->setCell(arrowCell->getCell());
            arrow->setBlitColour(targetColour.r, targetColour.g, targetColour.b, targetColour.a);
            arrow->blitAlphaFxFCustomCenter(sx, sy, kArrowTail, pivotY, float(theta), scale, float(alpha), false,
                                            false);
            // The maps are shared with the panels, which draw untinted.
            arrow->setBlitColour(1.0f, 1.0f, 1.0f, 1.0f);
            if (arrowBackCell && arrowBackCell->getImageMap())
                arrowBackCell->getImageMap()->setBlitColour(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    drawReticle(mapping, alpha);
}

void HelperArrow::drawReticle(SpriteToScreen* mapping, double alpha) {
    if (!mapping || !reticle->getImageMap()) return;
    reticle->setBlitColour(targetColour.r, targetColour.g, targetColour.b, float(targetColour.a * alpha));
    reticle->setShadow(false, 0, 0);
    reticle->setWidth(mapping->screenToSpriteWidth(reticleMarkSize(targetRadius)));
    const double w = targetWidth / 2.0, h = targetHeight / 2.0;
    // Top left, top right, bottom right, bottom left; each copy of the
    // top-left mark turned to point into the box.
    const struct {
        ZGUI::Vector2d offset;
        double turn;
    } corners[] = {{{-w, -h}, 0.0}, {{w, -h}, 270.0}, {{w, h}, 180.0}, {{-w, h}, 90.0}};
    for (const auto& c : corners) {
        ZGUI::Vector2d offset = c.offset;
        offset.setTheta(offset.getTheta() + targetAngle);
        reticle->setPos(targetPos + offset);
        reticle->setAngle(c.turn + targetAngle);
        reticle->draw(mapping);
    }
}
