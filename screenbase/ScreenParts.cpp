/*
 * Builds transitions and changes screens, keeping per screen a count of the in-transitions alive.
 * changeScreen replaces the given in by a counting copy and hangs it on out; the count drops when
 * that copy is destroyed, whether it ended or was replaced.
 */
#include "screenbase/ScreenParts.h"

#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"
#include "zgui/ui/Window.h"

#include <array>

namespace ScreenParts {

namespace {

// The changes into each screen whose in-transition still exists.
std::array<int, kNumScreens>& arrivals() {
    // Counts rather than flags: if two changes into one screen overlap, the end of one leaves 1
    // and the screen still arriving.
    static std::array<int, kNumScreens> counts{};
    return counts;
}

// The in-transition of a change: its screen is arriving while it exists.
class ArrivalTransition : public ZGUI::Transition {
public:
    explicit ArrivalTransition(ScreenId to) : to(to) { ++arrivals()[size_t(to)]; }
    ~ArrivalTransition() override { --arrivals()[size_t(to)]; }

private:
    ScreenId to;
};

// The same effect as in, counting its screen as arriving.
std::unique_ptr<ZGUI::Transition> arrivalLike(const ZGUI::Transition& in, ScreenId to) {
    // The caller's object is a plain transition and cannot count, so its settings are copied; one
    // not listed here is lost.
    auto t = std::make_unique<ArrivalTransition>(to);
    t->setType(in.getType());
    t->setType2(in.getType2());
    t->setAngle(in.getAngle());
    t->setColour(in.getColourR(), in.getColourG(), in.getColourB());
    t->setTotalTime(in.getTotalTime());
    return t;
}

}  // namespace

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
    // The copy counts from here on, before out has even begun. Both links must be set before out
    // is moved away.
    out->setNextTransition(arrivalLike(*in, to));
    out->setNextWindow(Screens::instance()->window(to));
    from->setTransition(std::move(out));
    from->setAlwaysActive(false);
}

bool isArriving(ScreenId id) { return arrivals()[size_t(id)] > 0; }

void dimScreen(double factor, double opacity) {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    ZGUI::Shapes::instance()->drawFillRect(nullptr, 0, 0, manager->getWidth(), manager->getHeight(),
                                           ZGUI::Manager::defaultOverlayR, ZGUI::Manager::defaultOverlayG,
                                           ZGUI::Manager::defaultOverlayB, factor * opacity);
}

}  // namespace ScreenParts
