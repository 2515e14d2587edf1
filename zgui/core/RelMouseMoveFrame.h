#pragma once
// Relative mouse motion of one update still to be handed out, spread over the
// updates the manager expects until the next frame.
namespace ZGUI {

struct RelMouseMoveFrame {
    int dx = 0;
    int dy = 0;
    int updatesLeft = 1;
};

}  // namespace ZGUI
