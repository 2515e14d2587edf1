#pragma once
// A dialog over the other screens. While it is always-active it claims the
// whole screen, so that nothing behind it hears the mouse; while it or its
// parent has a transition running, or it is hidden, it claims no point; else
// again every point. Under itself it dims the whole screen with the overlay
// colour at its dim factor times its opacity (a factor of 0 dims nothing).
#include "zgui/ui/FancyWindow.h"

class ModalDialog : public ZGUI::FancyWindow {
public:
    explicit ModalDialog(double dimFactor);

    bool contains(double x, double y) override;
    bool contains(int x, int y) override;
    void draw() override;

private:
    bool claimsEveryPoint();

    double dimFactor;
};
