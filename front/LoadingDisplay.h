#pragma once
// The loading text put over the screen in the frame before a dialog writes
// and reads profile files, which holds up that update. Singleton without
// state.
class LoadingDisplay {
public:
    static LoadingDisplay* instance();
    // Deletes it; nothing when it was never made.
    static void deleteInstance();

    LoadingDisplay(const LoadingDisplay&) = delete;
    LoadingDisplay& operator=(const LoadingDisplay&) = delete;

    // "ingameloading" in white with a dark shadow at the screen's top left;
    // leaves standard font 0 white.
    void drawLoadingMessage();

private:
    LoadingDisplay() = default;
    ~LoadingDisplay() = default;

    static LoadingDisplay* sInstance;
};
