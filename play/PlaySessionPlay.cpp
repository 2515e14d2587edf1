// A play session's step: the clocks, the world step with the players'
// input, the checks that end a level, the last ten seconds' ticks and the
// camera that follows the goos.
#include "play/PlaySession.h"

#include "platform/TDebug.h"
#include "play/GooEatWarnings.h"
#include "play/HelperArrow.h"
#include "state/Options.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/ParticleEngine.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "world/WorldTick.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Below this length the camera's offset to the goos is used as it is.
constexpr double kNormaliseAbove = 0.001;
// The camera closes this many times its distance to the goos per second.
constexpr double kCameraGain = 8.0;
// One goo: the zoom grows with its speed (units per second) over this divisor.
constexpr double kZoomSpeedDivisor = 500.0;
constexpr double kOneGooMinZoom = 0.8;
constexpr double kOneGooMaxZoom = 1.3;
// Two goos: the margin round their box, per side, world units.
constexpr double kTwoGooMargin = 200.0;
constexpr double kTwoGooMinZoom = 1.2;
constexpr double kTwoGooMaxZoom = 1.5;
// At or above this zoom-out acceleration (a hand-over) the zoom is held at its least.
constexpr double kHoldZoomAccel = 2.0;
// Two goos: a goo inside this band at a view edge is slowed toward it, to at
// most this speed at the band's inner side (world units, units per second).
constexpr double kBrakeBand = 100.0;
constexpr double kBrakeSpeed = 1000.0;
// A goo found further than this beyond a view edge is put back on it.
constexpr double kPutBackTolerance = 0.01;
// The box of no goo, which every goo's box widens.
constexpr WorldRect kNoGoosBox{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
// The ticking covers the last whole seconds.
constexpr int kTickSeconds = 10;

void playEffect(const char* name) {
    if (SoundEffect* effect = SoundEffectSystem::instance()->getSoundEffect(name)) effect->play(1.0f, 0.0f);
}

// Each goo's controller is handed this update's input; it steers by the keys
// of its own device. A goo eaten and already dropped by the world (which
// clears its controllers) takes none.
void feedGooInput(const std::vector<std::shared_ptr<ElementEntity>>& goos, const GooInput& input) {
    for (const auto& goo : goos) {
        if (!goo || goo->getNumControllers() == 0) continue;
        if (auto controller = std::dynamic_pointer_cast<ControllerGreyGoo>(goo->getController(0)))
            controller->setInput(input);
    }
}

}  // namespace

void PlaySession::update(double dt, const GooInput& input) {
    if (!level || !multiLevel) return;
    gameTime += dt;
    updateOldGooUpdaters(dt);
    makeSureTwoPlayersBigAsSingle();
    if (!victoryAchieved) levelTime += dt;
    multiLevel->update(dt);
    gooEatWarnings->clear();
    feedGooInput(greyGoos, input);
    if (ElementEngine* engine = level->getElementEngine()) engine->update(WorldTick{dt, this}, spriteCamera.get());
    killGoosWithoutSize();
    for (const auto& arrow : helperArrows) arrow->update(dt);
    checkLevelTriggers(dt);

    for (const auto& goo : greyGoos) {
        if (goo && goo->getDead()) {
            gooDeadTime += dt;
            break;
        }
    }

    if (hasTimeLimit) {
        const double before = timeLeft;
        timeLeft = std::max(timeLimit - levelTime, 0.0);
        timeLeftTickSound(timeLeft, before);
    }
    particleEngine->update(dt);

    if (victoryAchieved) {
        timeSinceVictory += dt;
    } else if ((victoryAchieved = checkVictoryAchieved())) {
        levelFailed = false;
        timeSinceFailure = 0.0;
        playVictoryExplosions();
    }
    if (!victoryAchieved) {
        if (levelFailed)
            timeSinceFailure += dt;
        else
            levelFailed = checkFailedLevel(dt);
    }
    if (!greyGoos.empty() && greyGoos[0]) updateCamera(dt);
}

// A goo whose area is no longer a positive finite number has no size to play
// on with: it dies, and the level is lost as by any goo's death.
void PlaySession::killGoosWithoutSize() {
    for (const auto& goo : greyGoos) {
        if (!goo || goo->getDead()) continue;
        const double area = goo->getActualArea();
        if (std::isfinite(area) && area > 0.0) continue;
        WriteDbg("goo: area %g is no size; the goo dies", area);
        goo->destroySelf(this);
    }
}

// ---------------------------------------------------------------- sizes and sounds

void PlaySession::makeSureTwoPlayersBigAsSingle() {
    if (numPlayers <= 1) return;
    std::shared_ptr<ElementEntity> largest;
    double largestArea = 0.0;
    for (const auto& goo : greyGoos) {
        if (!goo || !goo->getAlive()) continue;
        if (goo->getActualArea() > largestArea) {
            largestArea = goo->getActualArea();
            largest = goo;
        }
    }
    if (!largest || !(singlePlayerGrowthTracker > largestArea)) return;
    if (ElementEngine* engine = level->getElementEngine())
        engine->requestMove(EntityMove{largest, {}, {}, singlePlayerGrowthTracker});
}

void PlaySession::playBuzzerSound() { playEffect("buzz"); }
void PlaySession::playTickSound() { playEffect("clock"); }

int PlaySession::ticksPassed(double now, double before) {
    int ticks = 0;
    for (int w = kTickSeconds; w >= 1; --w)
        if (w >= now && before > w) ++ticks;
    return ticks;
}

void PlaySession::timeLeftTickSound(double now, double before) {
    if (victoryAchieved || levelFailed) return;
    for (int i = ticksPassed(now, before); i > 0; --i) playTickSound();
    if (ranOut(now, before)) playBuzzerSound();
}

// ---------------------------------------------------------------- the goos' places

WorldRect PlaySession::getGooIntersectionExtents(const std::shared_ptr<ElementEntity>& goo) {
    ZGUI::Vector2d centre = goo->getPos();
    if (b2Body* body = goo->getB2Body()) centre = ZGUI::PhysicsUnits::box2dToSprite(body->GetPosition());
    return WorldRect::around(centre.x, centre.y, goo->getRadius() / 2.0);
}

std::optional<WorldRect> PlaySession::getGoosBox() {
    std::optional<WorldRect> box;
    for (const auto& goo : greyGoos) {
        if (!goo) continue;
        const WorldRect r = getGooIntersectionExtents(goo);
        if (!box) box = kNoGoosBox;
        box->left = std::min(box->left, r.left);
        box->right = std::max(box->right, r.right);
        box->top = std::min(box->top, r.top);
        box->bottom = std::max(box->bottom, r.bottom);
    }
    return box;
}

ZGUI::Vector2d PlaySession::getAverageGooPos() {
    const std::optional<WorldRect> box = getGoosBox();
    if (!box) return ZGUI::Vector2d();
    return ZGUI::Vector2d((box->left + box->right) / 2.0, (box->top + box->bottom) / 2.0);
}

ZGUI::Vector2d PlaySession::getClosestGooPos(ZGUI::Vector2d point) {
    // Every looping sound asks at every update: the goos' places are read
    // without the virtual call, and the difference and its squared length
    // (Vector2d's operator- and getRSquared) written out, the same
    // operations in the same order.
    const ElementEntity* closest = nullptr;
    double best = 0.0;
    for (const auto& goo : greyGoos) {
        if (!goo || !goo->getAlive()) continue;
        const ZGUI::Vector2d at = goo->ElementEntity::getPos();
        const double dx = at.x - point.x, dy = at.y - point.y;
        const double d = dx * dx + dy * dy;
        if (!closest || d < best) {
            closest = goo.get();
            best = d;
        }
    }
    if (closest) return closest->ElementEntity::getPos();
    return spriteCamera ? spriteCamera->getPos() : ZGUI::Vector2d();
}

// ---------------------------------------------------------------- the camera

void PlaySession::setToScreen(SpriteToScreen& mapping) const {
    mapping.setIsLevelEditor(false);
    mapping.setToCamera(spriteCamera.get(), 1.0, 1.0, 0, 0, Options::instance()->getWidth(),
                        Options::instance()->getHeight());
}

ZGUI::Vector2d PlaySession::cameraVelocity(ZGUI::Vector2d centre, ZGUI::Vector2d target, double gain) {
    const ZGUI::Vector2d d = target - centre;
    const double r = d.getR();
    const ZGUI::Vector2d u = r > kNormaliseAbove ? d / r : d;
    return u * (gain * r);
}

double PlaySession::oneGooZoom(double speed) {
    return std::clamp(kOneGooMinZoom + speed / kZoomSpeedDivisor, kOneGooMinZoom, kOneGooMaxZoom);
}

double PlaySession::twoGooZoom(ZGUI::Vector2d centre, const WorldRect& box, int screenWidth, int screenHeight) {
    // The half-extent on an axis: the nearer side of the box when the
    // camera's centre lies strictly between its sides, else 1.
    auto halfExtent = [](double a, double b) {
        return ((a > 0 && b < 0) || (a < 0 && b > 0)) ? std::min(std::fabs(a), std::fabs(b)) : 1.0;
    };
    const double ex = 2.0 * (kTwoGooMargin + halfExtent(box.left - centre.x, box.right - centre.x));
    const double ey = 2.0 * (kTwoGooMargin + halfExtent(box.top - centre.y, box.bottom - centre.y));
    return std::clamp(std::max(ex / screenWidth, ey / screenHeight), kTwoGooMinZoom, kTwoGooMaxZoom);
}

void PlaySession::keepOnAxis(double boxLow, double boxHigh, double viewLow, double viewHigh, double& pos,
                             double& vel, bool& moved, bool& slowed) {
    const double lowGap = boxLow - viewLow;
    if (lowGap < kBrakeBand) {
        const double limit = kBrakeSpeed * std::clamp(lowGap / kBrakeBand, 0.0, 1.0);
        if (vel < -limit) {
            vel = -limit;
            slowed = true;
        }
    }
    if (lowGap < -kPutBackTolerance) {
        pos -= lowGap;
        moved = true;
    }
    const double highGap = boxHigh - viewHigh;
    if (highGap > -kBrakeBand) {
        const double limit = kBrakeSpeed * std::clamp(highGap / -kBrakeBand, 0.0, 1.0);
        if (vel > limit) {
            vel = limit;
            slowed = true;
        }
    }
    if (highGap > kPutBackTolerance) {
        pos -= highGap;
        moved = true;
    }
}

void PlaySession::updateCamera(double dt) {
    const ZGUI::Vector2d c = spriteCamera->getPos();
    double gain = kCameraGain;
    if (multiLevel->getTransitioningLevel()) gain *= multiLevel->getTransitionPosition();
    const ZGUI::Vector2d velocity = cameraVelocity(c, getAverageGooPos(), gain);
    const bool holdZoom = spriteCamera->getZoomOutAccel() >= kHoldZoomAccel;

    double zoom;
    if (greyGoos.size() == 1) {
        zoom = holdZoom ? kOneGooMinZoom : oneGooZoom(greyGoos[0]->getVel().getR());
    } else {
        const WorldRect box = getGoosBox().value_or(kNoGoosBox);
        zoom = holdZoom ? kTwoGooMinZoom
                        : twoGooZoom(c, box, Options::instance()->getWidth(), Options::instance()->getHeight());
    }
    spriteCamera->setDesiredZoom(zoom);
    spriteCamera->setVel(velocity);

    std::optional<WorldRect> keep;
    if (greyGoos.size() == 1 && greyGoos[0]) keep = getGooIntersectionExtents(greyGoos[0]);
    spriteCamera->update(dt, level->getEdges(), keep);
    if (greyGoos.size() > 1) keepGoosInView();
    if (spriteCamera->getZoomingIn()) spriteCamera->resetZoomOutAccel();
}

void PlaySession::keepGoosInView() {
    ElementEngine* engine = level->getElementEngine();
    if (!engine) return;
    SpriteToScreen view;
    setToScreen(view);
    for (const auto& goo : greyGoos) {
        // A goo without a body has nothing to move.
        if (!goo || !goo->getB2Body()) continue;
        ZGUI::Vector2d p = ZGUI::PhysicsUnits::box2dToSprite(goo->getB2Body()->GetPosition());
        ZGUI::Vector2d v = goo->getVel();
        const WorldRect box = getGooIntersectionExtents(goo);
        bool moved = false, slowed = false;
        keepOnAxis(box.left, box.right, view.getSpriteLeft(), view.getSpriteRight(), p.x, v.x, moved, slowed);
        keepOnAxis(box.top, box.bottom, view.getSpriteTop(), view.getSpriteBottom(), p.y, v.y, moved, slowed);
        if (!moved && !slowed) continue;
        EntityMove move{goo, {}, {}, {}};
        if (moved) move.pos = p;
        if (slowed) move.vel = v;
        engine->requestMove(std::move(move));
    }
}
