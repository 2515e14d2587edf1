#pragma once
// The whole game started in process on a headless test platform (as main
// does: the platform configured, the text hooks installed, ZGUIinit), driven
// on the virtual clock one 16 ms tick at a time through the manager's event
// handling, update and frame, and shut down by ZGUIfini. Helpers click
// widgets where they are on the screen, type, and skip to the main menu.
#include "app/Startup.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "support/TestPlatform.h"
#include "text/TextEngine.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FrontTest : public ::testing::Test {
protected:
    FrontTest() = default;
    // The game over a data root of the test's own.
    explicit FrontTest(const std::string& dataDir) : platform(dataDir) {}

    struct Hooks {
        Hooks() {
            PlatformInit();
            TextEngine::installPlatformHooks();
        }
    };

    void SetUp() override {
        ZGUI::Manager::setApplicationCallback(&ZGUICallback);
        startGame();
        platform.onRead([this] { frame(); });
    }
    void TearDown() override {
        platform.onRead(nullptr);
        if (ZGUI::Manager::exists()) ZGUIfini();
        ZGUI::Manager::setApplicationCallback(nullptr);
    }
    // The game ended as the program ends it and started again over the same
    // folders, as the next start of the program finds them.
    void restartGame() {
        ZGUIfini();
        startGame();
    }
    void startGame() {
        // The start's loading steps draw the load bar and pump the
        // platform's events between them: frames nobody reads here, and a
        // third of a screen test's start. The program runs show the bar.
        ZGUI::Manager::finishedLoading = true;
        ZGUIinit();
        manager = ZGUI::Manager::instance();
        // What the start posted (the display's change to full screen),
        // handled as those steps' pumping would have.
        for (TEvent e; platform.platform()->GetEvent(&e) && e.mType != TEvent::kIdle;) manager->handleEvent(e);
        undrawn = 0;
    }

    // One platform event, as the event loop hands it over: after the frame
    // of the last update, which the player saw.
    void send(TEvent e) {
        frame();
        manager->handleEvent(e);
    }
    // n ticks. A frame is drawn after every fourth update, as the game's own
    // loop draws on a machine too slow to draw after each (the manager holds
    // a fifth update back until a frame is drawn); after each of a player's
    // actions (a click, typing, a key), which the player sees the result of
    // and some dialogs act on only once they have drawn it; before the next
    // event; and whenever a test reads the frame: frame(), the platform's
    // pixels. Drawing is most of a screen's tick here, and a frame nobody
    // reads shows nothing.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            platform.platform()->AdvanceVirtualClock(16);
            manager->update();
            if (++undrawn >= updatesPerFrame) drawFrame();
        }
    }
    // The frame of the last update, drawn when it was not. It starts
    // cleared, as the event loop starts it: the headless renderer then drops
    // the last frame's waiting draws instead of piling them up.
    void frame() {
        if (undrawn > 0) drawFrame();
    }
    void drawFrame() {
        TRenderer::GetInstance()->BeginFrame();
        manager->draw();
        undrawn = 0;
    }
    // 1 for a test that follows what each frame draws.
    int updatesPerFrame = 4;
    // One tick whose frame is recorded.
    std::vector<TDrawRecord> tickRecorded() {
        platform.platform()->AdvanceVirtualClock(16);
        manager->update();
        TRenderer::GetInstance()->BeginFrame();
        TRenderer::GetInstance()->StartRecording();
        manager->draw();
        undrawn = 0;
        return TRenderer::GetInstance()->StopRecording();
    }
    // Ticks until no screen change runs: none queued in the manager and no
    // window in a transition. The front end's longest change (0.5 s out,
    // 0.5 s in) takes about 65 ticks; one still running after kSettleCap
    // ticks is a fault of its own.
    void settle() {
        tick();
        int ticks = 1;
        for (; ticks < kSettleCap && changeRunning(); ++ticks) tick();
        if (changeRunning()) ADD_FAILURE() << "a screen change still runs after " << ticks << " ticks";
    }
    static constexpr int kSettleCap = 250;
    bool changeRunning() const {
        return manager->hasQueuedTransitions() || inTransition(manager->getRoot());
    }
    static bool inTransition(ZGUI::Window* w) {
        if (w->getTransition()) return true;
        for (ZGUI::Window* child : w->getChildren())
            if (inTransition(child)) return true;
        return false;
    }

    void moveTo(int x, int y) { send({TEvent::kMouseMove, 0, x, y, 0}); }
    // A press and a release at a point, each reaching the windows in a tick.
    void clickAt(int x, int y) {
        moveTo(x, y);
        tick();
        send({TEvent::kMouseDown, 0, x, y, 0});
        tick();
        send({TEvent::kMouseUp, 0, x, y, 0});
        tick();
        frame();
    }
    // The middle of a widget as last placed on the screen.
    void click(ZGUI::Window* w) {
        ASSERT_NE(w, nullptr);
        frame();
        clickAt((w->getLeft() + w->getRight()) / 2, (w->getTop() + w->getBottom()) / 2);
    }
    void type(const std::string& text) {
        for (char c : text) send({TEvent::kChar, static_cast<int32_t>(static_cast<unsigned char>(c)), 0, 0, 0});
        tick();
        frame();
    }
    // A key press as the platform reports it: Backspace, Tab, Enter and
    // Escape also type their control character.
    void key(int32_t code) {
        send({TEvent::kKeyDown, code, 0, 0, 0});
        if (code == TEvent::kBackspace || code == TEvent::kTab || code == TEvent::kEnter || code == TEvent::kEscape)
            send({TEvent::kChar, code, 0, 0, 0});
        send({TEvent::kKeyUp, code, 0, 0, 0});
        tick();
        frame();
    }

    // Releases past the logo pages, then the main menu's fade-in.
    void toMainMenu() {
        ZGUI::Window* menu = screen("mainmenu");
        for (int i = 0; i < 200 && !menu->isVisible(); ++i) {
            send({TEvent::kMouseUp, 0, 400, 300, 0});
            tick();
        }
        settle();
    }

    ZGUI::Window* screen(const std::string& name) { return manager->getChild(name); }
    template <typename T>
    T* screenAs(const std::string& name) {
        return dynamic_cast<T*>(screen(name));
    }
    // The screen is shown, takes the input, and no change runs on it.
    bool isShownAndActive(const std::string& name) {
        ZGUI::Window* w = screen(name);
        return w && w->isVisible() && w->isAlwaysActive() && !w->getTransition();
    }
    // The platform has been asked to end (its next event is the quit).
    bool quitRequested() {
        TEvent e;
        platform.platform()->GetEvent(&e);
        return e.mType == TEvent::kQuit;
    }
    std::string saved(const std::string& name) const { return platform.userDir().read(name); }
    bool savedExists(const std::string& name) const { return platform.userDir().exists(name); }

    Hooks hooks;
    TestPlatform platform;
    ZGUI::Manager* manager = nullptr;
    int undrawn = 0;  // updates since the last frame
};
