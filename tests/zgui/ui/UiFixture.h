#pragma once
// Shared pieces of the window tests: a started test platform with the
// manager's tick driven by hand on the virtual clock, a window that logs the
// messages it gets and shows its inner state, and helpers that move the
// pointer and press the left button through the input state.
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "support/TestPlatform.h"
#include "zgui/core/LuaCall.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Input.h"
#include "zgui/core/Timer.h"
#include "zgui/core/ZEvent.h"
#include "zgui/media/Shapes.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MouseCursor.h"
#include "zgui/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the probes saw, in order: "name:what(x,y)" or "name:what".
using Log = std::vector<std::string>;

class ProbeWindow : public ZGUI::Window {
public:
    ProbeWindow(Log* log_, std::string n, int x = 0, int y = 0, int w = 100, int h = 100) : log(log_) {
        setName(n);
        setPixAlPos(x, y);
        setPixSize(w, h);
        // Placed already, as if updated once.
        setPixPosX(x);
        setPixPosY(y);
    }

    void messageMouseMove(int x, int y, int button, bool moved) override {
        note("move", x, y, button);
        Window::messageMouseMove(x, y, button, moved);
    }
    void messageMouseDrag(int x, int y, int button, bool moved) override {
        note("drag", x, y, button);
        Window::messageMouseDrag(x, y, button, moved);
    }
    void messageMouseEnter(int x, int y, int button) override {
        note("enter", x, y, button);
        Window::messageMouseEnter(x, y, button);
    }
    void messageMouseExit(int x, int y, int button) override {
        note("exit", x, y, button);
        Window::messageMouseExit(x, y, button);
    }
    void messageMousePressed(int x, int y, int button) override {
        note("press", x, y, button);
        Window::messageMousePressed(x, y, button);
    }
    void messageMouseReleased(int x, int y, int button) override {
        note("release", x, y, button);
        Window::messageMouseReleased(x, y, button);
    }
    void messageMouseReleasedOut(int x, int y, int button) override {
        note("releaseOut", x, y, button);
        Window::messageMouseReleasedOut(x, y, button);
    }
    void messageMouseDrop(int x, int y, int button) override {
        note("drop", x, y, button);
        Window::messageMouseDrop(x, y, button);
    }
    void messageCallback(ZGUI::ZEvent& event) override {
        add("key" + std::to_string(event.keyIndex));
        Window::messageCallback(event);
    }
    void messageActivate() override { add("activate"); }
    void messageDeactivate() override { add("deactivate"); }
    void messageBecomeVisible() override { add("visible"); }
    void messageBecomeInvisible() override { add("invisible"); }
    void transitionFinished(bool wasIn) override { add(wasIn ? "finishedIn" : "finishedOut"); }
    void updateSelf() override {
        if (logUpdates) add("update");
        Window::updateSelf();
    }
    void draw() override {
        if (logDraws && visible && visibleAtLastUpdate) add("draw");
        Window::draw();
    }

    bool isMouseOver() const { return mouseOver; }
    bool wasActiveAtLastUpdate() const { return activeAtLastUpdate; }
    bool wasVisibleAtLastUpdate() const { return visibleAtLastUpdate; }
    double getMouseVirtX() const { return mouseVirtX; }
    double getMouseVirtY() const { return mouseVirtY; }
    double getMouseDownTime() const { return mouseDownTime; }
    bool isTooltipShown() const { return tooltipShown; }

    bool logUpdates = false;
    bool logDraws = false;

private:
    void add(const std::string& what) {
        if (log) log->push_back(getName() + ":" + what);
    }
    void note(const char* what, int x, int y, int button) {
        add(std::string(what) + "(" + std::to_string(x) + "," + std::to_string(y) + (button ? ",1" : "") + ")");
    }

    Log* log;
};

// How fast real time and the game run: the real milliseconds per tick and
// the script's game speed, with the windowing step that results (real time,
// clamped to 0.001..0.04 s) while the fixed step stays 0.016 s x speed.
struct Pace {
    const char* what;
    int msPerTick;
    double speed;
    double windowingStep;
};
inline const std::vector<Pace> kPaces = {
    {"16 ms per tick", 16, 1, 0.016},
    {"30 ms per tick", 30, 1, 0.030},
    {"100 ms per tick, clamped", 100, 1, 0.04},
    {"no time between ticks, clamped", 0, 1, 0.001},
    {"game speed 3", 16, 3, 0.016},
    {"game speed 0.5 at 30 ms per tick", 30, 0.5, 0.030},
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        deleteSingletons();
        // The pointer starts off the screen, so no window hears of it until a
        // test moves it; the clock starts now, so every tick is 16 ms of real time.
        ZGUI::Input::instance()->messageMouseMove(-1000, -1000);
        manager();
        ZGUI::Timer::instance();
        // Frames hold only what the windows draw, not the software pointer.
        manager()->getMouseCursor()->hide();
    }
    void TearDown() override { deleteSingletons(); }
    static void deleteSingletons() {
        ZGUI::Manager::deleteInstance();
        ZGUI::Shapes::deleteInstance();
        ZGUI::Timer::deleteInstance();
        ZGUI::Input::deleteInstance();
        ZGUI::EggTimers::deleteInstance();
    }

    static ZGUI::Manager* manager() { return ZGUI::Manager::instance(); }
    static ZGUI::Window* root() { return manager()->getRoot(); }

    // One tick (16 ms unless a pace says otherwise) and the frame after it.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            platform.platform()->AdvanceVirtualClock(uint32_t(msPerTick));
            manager()->update();
            manager()->draw();
        }
    }
    // One tick, recording what its frame draws.
    std::vector<TDrawRecord> tickRecorded() {
        platform.platform()->AdvanceVirtualClock(uint32_t(msPerTick));
        manager()->update();
        TRenderer::GetInstance()->StartRecording();
        manager()->draw();
        return TRenderer::GetInstance()->StopRecording();
    }

    // Real time per tick and game speed from now on; the game speed is set
    // as a script sets it.
    void setPace(const Pace& pace) {
        msPerTick = pace.msPerTick;
        LuaCall lua;
        ASSERT_EQ(lua.call(&ZGUI::Timer::luaSetSpeed, pace.speed), 0);
    }
    // After a tick at the pace: the two steps it is meant to tell apart.
    static void expectSteps(const Pace& pace) {
        EXPECT_DOUBLE_EQ(ZGUI::Timer::instance()->getWindowingDeltaT(), pace.windowingStep);
        EXPECT_DOUBLE_EQ(ZGUI::Timer::instance()->getDeltaT(), 0.016 * pace.speed);
    }

    static void pointerTo(int x, int y) { ZGUI::Input::instance()->messageMouseMove(x, y); }
    static void press(int x, int y) { ZGUI::Input::instance()->messageLeftMouseDown(x, y); }
    static void release(int x, int y) { ZGUI::Input::instance()->messageLeftMouseUp(x, y); }

    TestPlatform platform;
    int msPerTick = 16;
};
