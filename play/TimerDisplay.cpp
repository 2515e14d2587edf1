#include "play/TimerDisplay.h"

#include "play/PlayPanels.h"
#include "zgui/core/Functions.h"
#include "zgui/ui/Label.h"

TimerDisplay::TimerDisplay() {
    PlayPanels::showCell(this, "timer");
    PlayPanels::placePanel(this, "timerdisplay", ZGUI::alignRight, ZGUI::alignTop, 10, 10);

    timeHolder = PlayPanels::makeBox(0, 0, 55, 30);
    addWindow(timeHolder.get());
    // The centring decides the place; the position is kept as given.
    timeLabel = PlayPanels::makeLabel(ZGUI::alignCenter, ZGUI::alignCenter, 20, 7);
    timeHolder->addWindow(timeLabel.get());

    setTimeLeft(0.0);
}

TimerDisplay::~TimerDisplay() = default;

void TimerDisplay::setTimeLeft(double seconds) {
    timeLeft = seconds;
    // The text shows whole seconds rounded up (as
    // doubleTimeSecondsToSecondDisplay rounds them): made again only when
    // they change, once a second at most while the time runs.
    const int shown = ZGUI::roundUpToInt(seconds);
    if (shownMade && shown == shownSeconds) return;
    timeLabel->setText(ZGUI::timeSecondsToSecondDisplay(shown));
    shownMade = true;
    shownSeconds = shown;
}
