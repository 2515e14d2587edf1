#pragma once
// Small shared steps of the screens: making a transition from its type,
// second type, angle and time; the one way to change to another screen, by
// its handle; the dimming a dialog puts over the screens behind it. Times in
// seconds, angles in degrees.
#include "screenbase/Screens.h"
#include "zgui/ui/Window.h"

#include <memory>

namespace ZGUI {
class Transition;
}  // namespace ZGUI

namespace ScreenParts {

// A new transition, for the caller to hand to a window. A second type of 0
// means none.
std::unique_ptr<ZGUI::Transition> make(int type, double seconds, int type2 = 0, double angle = 0.0);

// Starts a screen change: from leaves with out, whose end hands in and the
// screen of the handle to the manager's queue, which starts in on it at its
// next update; from gives up being always-active. While the screen of the
// handle does not exist, from leaves and nothing comes in. The screen of the
// handle is arriving from now until its in-transition is gone (ended, or
// replaced); in's own next transition and window, if any, are dropped.
void changeScreen(ZGUI::Window* from, std::unique_ptr<ZGUI::Transition> out, std::unique_ptr<ZGUI::Transition> in,
                  ScreenId to);
// A change into the screen of that handle has started and its in-transition
// has not yet ended: a screen that changes away must wait, or the arriving
// in-transition would replace its way out.
bool isArriving(ScreenId id);

// Fills the whole screen with the overlay colour at factor x opacity.
void dimScreen(double factor, double opacity);

}  // namespace ScreenParts
