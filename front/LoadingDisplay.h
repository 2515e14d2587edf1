#pragma once
// The in-game loading message. So far the singleton alone; the gameplay
// screens fill it.
class LoadingDisplay {
public:
    static LoadingDisplay* instance();
    // Deletes it; nothing when it was never made.
    static void deleteInstance();

    LoadingDisplay(const LoadingDisplay&) = delete;
    LoadingDisplay& operator=(const LoadingDisplay&) = delete;

private:
    LoadingDisplay() = default;
    ~LoadingDisplay() = default;

    static LoadingDisplay* sInstance;
};
