#pragma once
// Small shared steps of the front-end screens: making a transition from its
// type, second type, angle and time; starting a change to another screen; the
// hit test of a modal dialog, which claims the whole screen while it is
// shown; and the dimming a dialog puts over the screens behind it. Times in
// seconds, angles in degrees.
#include "zgui/ui/Window.h"

namespace ZGUI {
class Transition;
}  // namespace ZGUI

namespace ScreenParts {

// A new transition; the caller hands it to a window, which owns it. A second
// type of 0 means none.
ZGUI::Transition* make(int type, double seconds, int type2 = 0, double angle = 0.0);

// Starts a screen change: from leaves with out, whose end hands in and the
// screen to over to the manager; from gives up being always-active. Both
// transitions are new ones the windows come to own.
void changeScreen(ZGUI::Window* from, ZGUI::Transition* out, ZGUI::Transition* in, ZGUI::Window* to);

// A modal dialog's contains: every point while it is always-active, none
// while it or its parent has a transition running or it is hidden, every
// point otherwise.
bool modalContains(ZGUI::Window* dialog);

// Fills the whole screen with the overlay colour at factor x opacity.
void dimScreen(double factor, double opacity);

}  // namespace ScreenParts
