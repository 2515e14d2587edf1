#pragma once
// The whole game started in process for a benchmark, as the front-end
// benchmarks share it: past the logo pages to the main menu on the virtual
// clock. ZGUIfini ends it.

namespace ZGUI {
class Manager;
}  // namespace ZGUI

// One 16 ms tick of the clock, then the manager's update and frame.
void tickGame(ZGUI::Manager* manager);
// ZGUIinit, releases past the logo pages until the main menu shows, then
// its fade-in; the manager.
ZGUI::Manager* startToMainMenu();
// Every screen hidden and no longer always active, for a screen of the
// benchmark's choosing to be shown alone.
void hideEveryScreen(ZGUI::Manager* manager);
