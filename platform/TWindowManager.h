#pragma once
// The kit's window manager: a stack of modal windows, each with its tasks. On
// the idle event it runs the top window's due tasks and redraws when asked.
#include "platform/TEvent.h"
#include "platform/str.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TModalWindow;
class TWindow;

// A window class is named by the address of its factory function.
using TWindowFactory = TWindow* (*)();
using TClassId = std::intptr_t;

class TWindowManager {
public:
    static TWindowManager* GetInstance();
    static void DeleteInstance();

    void AddWindowType(const str& name, TClassId classId);
    TClassId GetWindowType(const str& name) const;

    // Takes ownership of the window.
    void PushModal(TModalWindow* window);
    // Deletes the top window; false when there is none.
    bool PopModal();
    TModalWindow* GetTopModalWindow() const;

    // Asks for a redraw after the current event.
    void InvalidateScreen() { mInvalid = true; }
    bool IsScreenInvalid() const { return mInvalid; }

    // Idle: runs the due tasks, then redraws when the screen was invalidated.
    // Other events go to the top window's OnMessage.
    void HandleEvent(TEvent& event);

    // Draws the top window now and presents the frame (tests call it too).
    void Redraw();

private:
    TWindowManager() = default;
    ~TWindowManager();
    void takeScreenshots();

    std::map<str, TClassId> mTypes;
    std::vector<std::unique_ptr<TModalWindow>> mModals;
    bool mInvalid = true;
    uint64_t mLastDrawnTick = UINT64_MAX;
};
