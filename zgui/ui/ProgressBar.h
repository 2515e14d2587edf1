#pragma once
// A fill ratio 0..1 shown as a bar whose drawn value eases toward the target
// in real time (0.1 per second plus four times the remaining distance per
// second), never passing it. Drawn as a grey bar on black, ignoring the
// opacity and drawing no children.
#include "zgui/ui/Window.h"

namespace ZGUI {

class ProgressBar : public Window {
public:
    ProgressBar();
    ~ProgressBar() override;

    // The full bar's width in pixels.
    virtual int getMaxBarWidth();
    // The target, clamped to 0..1; the drawn bar eases toward it.
    void setActualRatioFull(double ratio);
    // Target and drawn value at once, clamped to 0..1.
    void setActualDisplayRatioFull(double ratio);
    double getActualRatio() const { return actualRatio; }
    double getDisplayRatio() const { return displayRatio; }
    // The drawn bar's width in pixels.
    int getBarWidth();

    void updateSelf() override;
    void draw() override;

protected:
    double actualRatio = 0.0;
    double displayRatio = 0.0;
};

}  // namespace ZGUI
