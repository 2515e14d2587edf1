/*
 * Holds the steps several screens share for transitions, modal hit tests and dimming, as free
 * functions that keep no state between calls.
 */
#include "front/ScreenParts.h"

#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"
#include "zgui/ui/Window.h"

namespace ScreenParts {

ZGUI::Transition* make(int type, double seconds, int type2, double angle) {
    auto* t = new ZGUI::Transition();
    t->setType(type);
    // A second type of 0 is not passed on, so the transition keeps whatever it was constructed
    // with.
    if (type2 != 0) t->setType2(type2);
    t->setAngle(angle);
    t->setTotalTime(seconds);
    return t;
}

void changeScreen(ZGUI::Window* from, ZGUI::Transition* out, ZGUI::Transition* in, ZGUI::Window* to) {
    out->setNextTransition(in);
    out->setNextWindow(to);
    from->setTransition(out);
    from->setAlwaysActive(false);
}

bool modalContains(ZGUI::Window* dialog) {
    // Tested first, so an always-active dialog claims the point whatever dontCheckContains would
    // say.
    if (dialog->isAlwaysActive()) return true;
    return !dialog->dontCheckContains();
}

void dimScreen(double factor, double opacity) {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    // The last argument multiplies both values: factor 0.75 at opacity 0.5 fills at 0.375.
    ZGUI::Shapes::instance()->drawFillRect(nullptr, 0, 0, manager->getWidth(), manager->getHeight(),
                                           ZGUI::Manager::defaultOverlayR, ZGUI::Manager::defaultOverlayG,
                                           ZGUI::Manager::defaultOverlayB, factor * opacity);
}

}  // namespace ScreenParts
