#pragma once
// The blend mode the framework's drawing last set on the renderer: 0 alpha
// blending, 1 additive; any other mode is only remembered. The renderer is
// called only when the mode changes. The manager starts it afresh at 0.
namespace ZGUI {

class BlendMode {
public:
    static void set(int mode);
    static int get();
    // Back to 0 without a renderer call.
    static void reset();
};

}  // namespace ZGUI
