#pragma once
// The windows a screen or widget made for itself: owned together, deleted
// with the list, the last made first. Where they hang in the window tree is
// the owner's business (the tree holds plain pointers); the list only owns,
// so nothing else deletes them.
#include "zgui/ui/Window.h"

#include <memory>
#include <utility>
#include <vector>

namespace ZGUI {

class OwnedWindows {
public:
    OwnedWindows() = default;
    OwnedWindows(const OwnedWindows&) = delete;
    OwnedWindows& operator=(const OwnedWindows&) = delete;
    ~OwnedWindows() {
        while (!windows.empty()) windows.pop_back();
    }

    // Takes the window over and gives it back for setting up.
    template <typename T>
    T* add(std::unique_ptr<T> window) {
        T* raw = window.get();
        windows.push_back(std::move(window));
        return raw;
    }
    template <typename T, typename... Args>
    T* make(Args&&... args) {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }

private:
    std::vector<std::unique_ptr<Window>> windows;
};

}  // namespace ZGUI
