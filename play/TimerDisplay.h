#pragma once
// The panel in the top-right corner of the gameplay screen, named
// "timerdisplay": the time left in a timed level as minutes and seconds
// (rounded up to whole seconds) on the cell "timer", 10 pixels from the
// screen's top and right edges. It shows only the number; the gameplay
// screen decides when it shows and passes the time on every update. Without
// the cell it draws nothing. Owns its box and label.
#include "zgui/ui/Graphic.h"

#include <memory>

namespace ZGUI {
class Label;
}  // namespace ZGUI

class TimerDisplay : public ZGUI::Graphic {
public:
    // Shows 0 seconds.
    TimerDisplay();
    ~TimerDisplay() override;

    // Seconds; shown as "M:SS".
    void setTimeLeft(double seconds);
    double getTimeLeft() const { return timeLeft; }

    ZGUI::Label* getTimeLabel() const { return timeLabel.get(); }
    ZGUI::Window* getTimeHolder() const { return timeHolder.get(); }

private:
    std::unique_ptr<ZGUI::Label> timeLabel;
    // Centres the label in the cell's 55 x 30 text box at its left.
    std::unique_ptr<ZGUI::Window> timeHolder;
    double timeLeft = 0.0;
    // The whole seconds the label shows.
    bool shownMade = false;
    int shownSeconds = 0;
};
