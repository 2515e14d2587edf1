// The gameplay screen's play update: pausing, the clocks, the world step, the
// checks that end a level, the panels, the last ten seconds' ticks and the
// camera that follows the goos.
#include "play/GameWindow.h"

#include "platform/TDebug.h"
#include "play/EatenDisplay.h"
#include "play/GamePaused.h"
#include "play/GooEatWarnings.h"
#include "play/HelperArrow.h"
#include "play/LevelStatus.h"
#include "play/TimerDisplay.h"
#include "screenbase/Screens.h"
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
#include "zgui/core/Input.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/core/Settings.h"
#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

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
// The pause dialog slides in over this time, from this direction.
constexpr double kPauseSlideSeconds = 0.3;
constexpr double kPauseSlideAngle = 90.0;
// Space, escape and P in the framework's key table.
constexpr int kPauseKeys[] = {4, 24, 40};

void playEffect(const char* name) {
    if (SoundEffect* effect = SoundEffectSystem::instance()->getSoundEffect(name)) effect->play(1.0f, 0.0f);
}

// Each goo's controller is handed this update's input; it steers by the keys
// of its own device. A goo eaten and already dropped by the world (which
// clears its controllers) takes none.
void feedGooInput(const std::vector<std::shared_ptr<ElementEntity>>& goos) {
    const GooInput input =
        ControllerGreyGoo::readInput(*ZGUI::Input::instance(), ZGUI::Manager::instance()->getConsolePromptOpen(),
                                     ZGUI::Settings::current().mouseSensitivity);
    for (const auto& goo : goos) {
        if (!goo || goo->getNumControllers() == 0) continue;
        if (auto controller = std::dynamic_pointer_cast<ControllerGreyGoo>(goo->getController(0)))
            controller->setInput(input);
    }
}

}  // namespace

void GameWindow::updateSelf() {
    ZGUI::Window::updateSelf();
    ZGUI::Shapes::instance()->clearDelayDraws();
    if (!isVisible() || !level || !multiLevel) return;
    if (!paused && !tipVisible && !ZGUI::Manager::instance()->isApplicationActive()) {
        setPauseTransition();
        return;
    }
    if (!paused && !tipVisible) updatePlay(ZGUI::Timer::instance()->getDeltaT());
    if (victoryAchieved) levelStatus->setCompleteLevel();
}

void GameWindow::updatePlay(double dt) {
    gameTime += dt;
    updateOldGooUpdaters();
    makeSureTwoPlayersBigAsSingle();
    if (!victoryAchieved) levelTime += dt;
    multiLevel->update(dt);
    gooEatWarnings->clear();
    feedGooInput(greyGoos);
    if (ElementEngine* engine = level->getElementEngine()) engine->update(WorldTick{dt, this}, spriteCamera.get());
    killGoosWithoutSize();
    for (const auto& arrow : helperArrows) arrow->update();
    checkLevelTriggers();

    for (const auto& goo : greyGoos) {
        if (goo && goo->getDead()) {
            gooDeadTime += dt;
            break;
        }
    }

    double largest = 10.0;
    for (const auto& goo : greyGoos)
        if (goo) largest = std::max(largest, goo->getActualArea());
    levelStatus->setGooActualArea(largest);
    levelStatus->setNumSpecialEaten(numSpecialEaten);

    if (hasTimeLimit) {
        const double before = timeLeft;
        timeLeft = std::max(timeLimit - levelTime, 0.0);
        timeLeftTickSound(timeLeft, before);
        timerDisplay->setTimeLeft(timeLeft);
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
            levelFailed = checkFailedLevel();
    }
    updateEndOfLevel();
    if (!greyGoos.empty() && greyGoos[0]) updateCamera();
}

// A goo whose area is no longer a positive finite number has no size to play
// on with: it dies, and the level is lost as by any goo's death.
void GameWindow::killGoosWithoutSize() {
    for (const auto& goo : greyGoos) {
        if (!goo || goo->getDead()) continue;
        const double area = goo->getActualArea();
        if (std::isfinite(area) && area > 0.0) continue;
        WriteDbg("goo: area %g is no size; the goo dies", area);
        goo->destroySelf(this);
    }
}

// ---------------------------------------------------------------- pausing

void GameWindow::setPaused(bool p) {
    paused = p;
    if (p) {
        setAlwaysActive(false);
        SoundEffectSystem::instance()->stopLoopSounds();
        ZGUI::Input::instance()->setUseRelativeMouse(false);
    } else {
        setAlwaysActive(true);
        if (!tipVisible) ZGUI::Input::instance()->setUseRelativeMouse(true);
    }
}

void GameWindow::setPauseTransition() {
    if (paused || tipVisible) return;
    GamePaused* dialog = Screens::instance()->gamePaused;
    if (!dialog || dialog->getTransition()) return;
    auto in = std::make_unique<ZGUI::Transition>();
    in->setType(ZGUI::transitionOpacityIn);
    in->setType2(ZGUI::transitionSlideFrom);
    in->setAngle(kPauseSlideAngle);
    in->setTotalTime(kPauseSlideSeconds);
    dialog->setTransition(std::move(in));
    dialog->setAlwaysActive(true);
    dialog->setTimeMode(timeMode);
    ZGUI::Manager::instance()->moveChildToTopMes(dialog);
    setAlwaysActive(false);
    setPaused(true);
}

void GameWindow::messageCallback(ZGUI::ZEvent& event) {
    if (event.type == ZGUI::eventKeyDown &&
        std::find(std::begin(kPauseKeys), std::end(kPauseKeys), event.keyIndex) != std::end(kPauseKeys))
        setPauseTransition();
    ZGUI::Window::messageCallback(event);
}

void GameWindow::messageMouseMove(int x, int y, int button, bool moved) {
    ZGUI::Window::messageMouseMove(x, y, button, moved);
}

void GameWindow::messageMouseDrag(int x, int y, int button, bool moved) {
    ZGUI::Window::messageMouseDrag(x, y, button, moved);
}

// ---------------------------------------------------------------- sizes and sounds

void GameWindow::makeSureTwoPlayersBigAsSingle() {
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

void GameWindow::playBuzzerSound() { playEffect("buzz"); }
void GameWindow::playTickSound() { playEffect("clock"); }

int GameWindow::ticksPassed(double now, double before) {
    int ticks = 0;
    for (int w = kTickSeconds; w >= 1; --w)
        if (w >= now && before > w) ++ticks;
    return ticks;
}

void GameWindow::timeLeftTickSound(double now, double before) {
    if (victoryAchieved || levelFailed) return;
    for (int i = ticksPassed(now, before); i > 0; --i) playTickSound();
    if (ranOut(now, before)) playBuzzerSound();
}

// ---------------------------------------------------------------- the goos' places

WorldRect GameWindow::getGooIntersectionExtents(const std::shared_ptr<ElementEntity>& goo) {
    ZGUI::Vector2d centre = goo->getPos();
    if (b2Body* body = goo->getB2Body()) centre = ZGUI::PhysicsUnits::box2dToSprite(body->GetPosition());
    return WorldRect::around(centre.x, centre.y, goo->getRadius() / 2.0);
}

std::optional<WorldRect> GameWindow::getGoosBox() {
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

ZGUI::Vector2d GameWindow::getAverageGooPos() {
    const std::optional<WorldRect> box = getGoosBox();
    if (!box) return ZGUI::Vector2d();
    return ZGUI::Vector2d((box->left + box->right) / 2.0, (box->top + box->bottom) / 2.0);
}

ZGUI::Vector2d GameWindow::getClosestGooPos(ZGUI::Vector2d point) {
    const ElementEntity* closest = nullptr;
    double best = 0.0;
    for (const auto& goo : greyGoos) {
        if (!goo || !goo->getAlive()) continue;
        const double d = (goo->getPos() - point).getRSquared();
        if (!closest || d < best) {
            closest = goo.get();
            best = d;
        }
    }
    if (closest) return closest->getPos();
    return spriteCamera ? spriteCamera->getPos() : ZGUI::Vector2d();
}

// ---------------------------------------------------------------- the camera

void GameWindow::setToScreen(SpriteToScreen& mapping) const {
    mapping.setIsLevelEditor(false);
    mapping.setToCamera(spriteCamera.get(), 1.0, 1.0, 0, 0, Options::instance()->getWidth(),
                        Options::instance()->getHeight());
}

ZGUI::Vector2d GameWindow::cameraVelocity(ZGUI::Vector2d centre, ZGUI::Vector2d target, double gain) {
    const ZGUI::Vector2d d = target - centre;
    const double r = d.getR();
    const ZGUI::Vector2d u = r > kNormaliseAbove ? d / r : d;
    return u * (gain * r);
}

double GameWindow::oneGooZoom(double speed) {
    return std::clamp(kOneGooMinZoom + speed / kZoomSpeedDivisor, kOneGooMinZoom, kOneGooMaxZoom);
}

double GameWindow::twoGooZoom(ZGUI::Vector2d centre, const WorldRect& box, int screenWidth, int screenHeight) {
    // The half-extent on an axis: the nearer side of the box when the
    // camera's centre lies strictly between its sides, else 1.
    auto halfExtent = [](double a, double b) {
        return ((a > 0 && b < 0) || (a < 0 && b > 0)) ? std::min(std::fabs(a), std::fabs(b)) : 1.0;
    };
    const double ex = 2.0 * (kTwoGooMargin + halfExtent(box.left - centre.x, box.right - centre.x));
    const double ey = 2.0 * (kTwoGooMargin + halfExtent(box.top - centre.y, box.bottom - centre.y));
    return std::clamp(std::max(ex / screenWidth, ey / screenHeight), kTwoGooMinZoom, kTwoGooMaxZoom);
}

void GameWindow::keepOnAxis(double boxLow, double boxHigh, double viewLow, double viewHigh, double& pos, double& vel,
                            bool& moved, bool& slowed) {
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

void GameWindow::updateCamera() {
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
    spriteCamera->update(ZGUI::Timer::instance()->getDeltaT(), level->getEdges(), keep);
    if (greyGoos.size() > 1) keepGoosInView();
    if (spriteCamera->getZoomingIn()) spriteCamera->resetZoomOutAccel();
}

void GameWindow::keepGoosInView() {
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
