#pragma once
// The hand-over of an online screen back to the main menu: at once, without
// a transition.
namespace ZGUI {
class Window;
}

namespace OnlineScreens {

// from gives up its input and hides; the main menu takes the input and shows.
void leaveForMainMenu(ZGUI::Window* from);

}  // namespace OnlineScreens
