#pragma once
// The steps of a long load (reading the picture registry, loading its
// pictures, reading the animation definitions), told to whoever shows the
// loading progress: the manager installs its load bar here while it exists.
// Without a hook a step does nothing.
namespace ZGUI {

class LoadProgress {
public:
    using Hook = void (*)();
    // The function each step calls; null for none. Gives the one before.
    static Hook setHook(Hook hook);
    static void step();
};

}  // namespace ZGUI
