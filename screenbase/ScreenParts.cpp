#include "screenbase/ScreenParts.h"

#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"
#include "zgui/ui/Window.h"

namespace ScreenParts {

std::unique_ptr<ZGUI::Transition> make(int type, double seconds, int type2, double angle) {
    auto t = std::make_unique<ZGUI::Transition>();
    t->setType(type);
    if (type2 != 0) t->setType2(type2);
    t->setAngle(angle);
    t->setTotalTime(seconds);
    return t;
}

void changeScreen(ZGUI::Window* from, std::unique_ptr<ZGUI::Transition> out, std::unique_ptr<ZGUI::Transition> in,
                  ScreenId to) {
    out->setNextTransition(std::move(in));
    out->setNextWindow(Screens::instance()->window(to));
    from->setTransition(std::move(out));
    from->setAlwaysActive(false);
}

void dimScreen(double factor, double opacity) {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    ZGUI::Shapes::instance()->drawFillRect(nullptr, 0, 0, manager->getWidth(), manager->getHeight(),
                                           ZGUI::Manager::defaultOverlayR, ZGUI::Manager::defaultOverlayG,
                                           ZGUI::Manager::defaultOverlayB, factor * opacity);
}

}  // namespace ScreenParts
