/*
 * Runs a timed effect on one window: update advances a clock, turns it into a progress from 0 to 1
 * and moves the window or sets its opacity from it, and drawOnTop paints a fade from the same
 * progress. Without a window from setWindow, update, drawOnTop and finish do nothing. Slides are
 * measured from the position taken at the first update. Reaching the end calls setDone, which
 * passes the successor pair to the manager, and the destructor does so if that has not happened
 * yet.
 */
#include "zgui/ui/Transition.h"

#include "zgui/core/Functions.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Window.h"

#include <cfloat>
#include <cmath>

namespace ZGUI {

namespace {
constexpr double kMinTotalTime = 0.05;
// Where a slide-from window waits between binding and its first update.
constexpr int kOffScreenY = -2000;

bool isOutType(int t) { return t == 2 || t == 4 || t == 5 || t == 7 || t == 10; }
}  // namespace

Transition::Transition()
    : colourR(Manager::getDefaultBackR()), colourG(Manager::getDefaultBackG()), colourB(Manager::getDefaultBackB()) {}

Transition::~Transition() {
    // A transition deleted after the manager has gone (screens are deleted
    // after it stops) must not make a new manager, which would open a window.
    if (nextWindow && nextTransition && Manager::exists()) {
        Manager::instance()->addTransition(std::unique_ptr<Transition>(nextTransition), nextWindow);
    } else {
        delete nextTransition;
    }
    nextTransition = nullptr;
    nextWindow = nullptr;
}

void Transition::setType(int t) {
    type = t;
    in = !isOutType(t);
}

void Transition::setType2(int t) { type2 = t; }

void Transition::setColour(double r, double g, double b) {
    colourR = r;
    colourG = g;
    colourB = b;
}

void Transition::setAngle(double degrees) { angle = degrees; }

void Transition::setTotalTime(double seconds) {
    // Also catches NaN.
    totalTime = seconds > kMinTotalTime ? seconds : kMinTotalTime;
}

void Transition::setNextTransition(std::unique_ptr<Transition> owned) {
    Transition* t = owned.release();
    // The pointer already held is kept when it is given again, so the member never points at a
    // deleted transition.
    if (nextTransition != t) delete nextTransition;
    nextTransition = t;
}

void Transition::setNextWindow(Window* w) { nextWindow = w; }

void Transition::setWindow(Window* w) {
    window = w;
    if (!w) return;
    w->setVisible(true);
    if (hasType(transitionOpacityIn)) w->setOpacity(0.0);
    if (hasType(transitionSlideFrom)) w->setPixPosY(kOffScreenY);
}

void Transition::update() {
    if (!window) return;
    time += Timer::instance()->getDeltaT();
    // setTotalTime keeps the divisor at 0.05 or more. With a total of 2.0 and 0.5 elapsed the
    // progress is 0.25. The effects below still run in the tick that reaches 1, so the last step
    // lands on the end value.
    progress = time / totalTime;
    clampDouble(progress, 0.0, 1.0);
    if (progress >= 1.0) setDone(true);

    // Taken here and not in setWindow, because Window::updateSelf lays the window out just before
    // this call and so replaces the parked position with the real one.
    if (firstUpdate) {
        startPixX = window->getPixPosX();
        startPixY = window->getPixPosY();
        firstUpdate = false;
    }
    if (hasType(transitionIn) || hasType(transitionOut)) return;

    if (hasType(transitionSlideTo)) updateSlideTo();
    if (hasType(transitionSlideFrom)) updateSlideFrom();
    // Replaces the opacity that the window worked out earlier in the tick. An own opacity of 0.8
    // gives 0.4 at half time.
    if (hasType(transitionOpacityIn)) window->setOpacity(progress * window->getOpacitySelf());
    if (hasType(transitionOpacityOut)) {
        const double s = window->getOpacitySelf();
        window->setOpacity(s - s * progress);
    }
}

void Transition::drawOnTop() {
    if (!window) return;
    double alpha = 0.0;
    if (hasType(transitionFadeOut))
        alpha = progress;
    else if (hasType(transitionFadeIn))
        alpha = 1.0 - progress;
    else
        return;
    const int x = window->getParentPixPosX();
    const int y = window->getParentPixPosY();
    Shapes::instance()->drawFillRect(nullptr, x, y, x + window->getParentPixWidth(), y + window->getParentPixHeight(),
                                     colourR, colourG, colourB, alpha);
}

void Transition::finish() {
    if (!window) return;
    window->setVisible(!isOutType(type));
}

void Transition::setDone(bool v) {
    const bool wasDone = done;
    done = v;
    if (v && !wasDone && nextWindow && nextTransition) {
        Transition* t = nextTransition;
        Window* w = nextWindow;
        // Both members are cleared before the call, so the destructor finds no pair and cannot
        // hand the same transition over twice.
        nextTransition = nullptr;
        nextWindow = nullptr;
        Manager::instance()->addTransition(std::unique_ptr<Transition>(t), w);
    }
}

// ------------------------------------------------------------ slides

int Transition::getDistXToLeave() {
    if (!window) return 0;
    Window* root = Manager::instance()->getRoot();
    // Rightwards the distance is positive, leftwards negative. For a root from 0 to 800 and a
    // window 200 wide starting at 100, it is 700 or -300.
    if (angleIsBetweenAngles(angle, 0.0, 90.0)) return root->getPixPosX() + root->getPixWidth() - startPixX;
    return root->getPixPosX() - startPixX - window->getPixWidth();
}

int Transition::getDistYToLeave() {
    if (!window) return 0;
    Window* root = Manager::instance()->getRoot();
    if (angleIsBetweenAngles(angle, 90.0, 90.0)) return root->getPixPosY() - startPixY - window->getPixHeight();
    return root->getPixPosY() + root->getPixHeight() - startPixY;
}

double Transition::getTransitionSpeed() {
    const double dx = getDistXToLeave();
    const double dy = getDistYToLeave();
    const double c = cosDeg(angle);
    const double s = sinDeg(angle);
    // The time, in path length, to pass each edge; the nearer one decides.
    const double tx = c == 0.0 ? DBL_MAX : std::fabs(dx / c);
    // At 45 degrees with dx = 700 and dy = -400, tx is about 990 and ty about 566, so the vertical
    // edge decides. Over 2 seconds that gives about 283 pixels per second.
    const double ty = s == 0.0 ? DBL_MAX : std::fabs(dy / -s);
    double e = 0.0;
    if (ty > tx)
        e = c == 0.0 ? DBL_MAX : dx / c;
    else
        e = s == 0.0 ? DBL_MAX : dy / s;
    return std::fabs(e / totalTime);
}

double Transition::slideFunction(double p) {
    clampDouble(p, 0.0, 1.0);
    // Slides out start slowly, slides in arrive slowly.
    double f = hasType(transitionSlideTo) ? p * p : std::sqrt(p);
    clampDouble(f, 0.0, 1.0);
    return f;
}

void Transition::placeAlongSlide(double d) {
    const double v = getTransitionSpeed();
    const double c = cosDeg(angle);
    const double s = sinDeg(angle);
    window->setPixPosX(roundToInt(startPixX + d * (v * c)));
    // Screen y grows downwards while the angle turns counter-clockwise, hence the minus. Each call
    // starts again from the start position, so rounding does not add up over the ticks.
    window->setPixPosY(roundToInt(startPixY + v * (-s) * d));
}

void Transition::updateSlideTo() {
    if (!window) return;
    placeAlongSlide(slideFunction(progress) * totalTime);
}

void Transition::updateSlideFrom() {
    if (!window) return;
    // Runs the path backwards: the full distance away at progress 0, the start position at
    // progress 1.
    placeAlongSlide((1.0 - slideFunction(progress)) * totalTime);
}

}  // namespace ZGUI
