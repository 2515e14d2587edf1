/*
 * Keeps the stack of modal windows and drives the frame from events. An idle event moves time on,
 * runs the top window's tasks, updates the sound and then redraws if the screen is marked invalid;
 * other events go straight to the top window. Only the top window gets messages, runs tasks and is
 * drawn.
 */
#include "platform/TWindowManager.h"

#include "platform/TDebug.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TSoundManager.h"
#include "platform/TWindow.h"

namespace {
TWindowManager* gWindowManager = nullptr;
constexpr uint32_t kVirtualTickMs = 16;
}  // namespace

TWindowManager* TWindowManager::GetInstance() {
    if (!gWindowManager) gWindowManager = new TWindowManager;
    return gWindowManager;
}

// The pointer is cleared after the delete, so a window destructor that calls GetInstance still
// gets this manager and does not create another.
void TWindowManager::DeleteInstance() {
    delete gWindowManager;
    gWindowManager = nullptr;
}

TWindowManager::~TWindowManager() {
    // Pops from the top, so a window is destroyed before those beneath it.
    while (PopModal()) {
    }
}

void TWindowManager::AddWindowType(const str& name, TClassId classId) { mTypes[name] = classId; }

TClassId TWindowManager::GetWindowType(const str& name) const {
    auto it = mTypes.find(name);
    return it == mTypes.end() ? 0 : it->second;
}

void TWindowManager::PushModal(TModalWindow* window) {
    if (window) mModals.emplace_back(window);
    mInvalid = true;
}

bool TWindowManager::PopModal() {
    if (mModals.empty()) return false;
    mModals.pop_back();
    mInvalid = true;
    return true;
}

TModalWindow* TWindowManager::GetTopModalWindow() const { return mModals.empty() ? nullptr : mModals.back().get(); }

void TWindowManager::HandleEvent(TEvent& event) {
    TPlatform* platform = TPlatform::GetInstance();
    if (event.mType != TEvent::kIdle) {
        if (TModalWindow* top = GetTopModalWindow()) {
            TMessage message{event};
            top->OnMessage(&message);
        }
        return;
    }
    // Under the virtual clock every idle event is one 16 ms step of time.
    if (platform->GetOptions().virtualClock) platform->AdvanceVirtualClock(kVirtualTickMs);
    // Read after the virtual clock has moved, so the tasks see this step's time.
    const uint32_t now = platform->Timer();
    if (TModalWindow* top = GetTopModalWindow()) top->RunTasks(now);
    platform->GetSoundManager()->Update(platform->Timer());
    if (mInvalid) Redraw();
}

void TWindowManager::Redraw() {
    // Cleared before drawing, so an InvalidateScreen call made inside Draw survives and brings
    // another redraw on the next idle event.
    mInvalid = false;
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->IsReady()) return;
    renderer->BeginFrame();
    if (TModalWindow* top = GetTopModalWindow()) top->Draw();
    takeScreenshots();
    renderer->Present();
}

void TWindowManager::takeScreenshots() {
    TPlatform* platform = TPlatform::GetInstance();
    const uint64_t tick = platform->GetTickCount();
    // A second redraw within one tick takes no more pictures.
    if (tick == mLastDrawnTick) return;
    // With the last drawn tick at 10 and the current one at 13, shots named for 11 to 13 are taken
    // now and one for 10 is not. On the first draw, every shot up to the current tick is due.
    for (const auto& shot : platform->GetOptions().screenshots) {
        // The first frame drawn after the named tick (the same one under the
        // virtual clock; the next one when several ticks ran before a draw).
        const bool due = shot.tick <= tick && (mLastDrawnTick == UINT64_MAX || shot.tick > mLastDrawnTick);
        if (!due) continue;
        if (!TRenderer::GetInstance()->SaveScreenshot(shot.file)) {
            WriteErr("could not save the screenshot '%s'", shot.file.c_str());
            platform->Exit(1);
        }
    }
    mLastDrawnTick = tick;
}
