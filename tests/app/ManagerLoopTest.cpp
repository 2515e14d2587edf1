// The manager's event loop: each platform event's handling, framework events
// reaching the console or the windows and the application's hook, the frame
// rate switch, the loading steps and the game window during loading; what
// the manager asks of the game through its hooks.
#include "zgui/ui/UiFixture.h"

#include "app/AppHooks.h"
#include "front/LogoScreens.h"
#include "platform/TEvent.h"
#include "platform/TWindowManager.h"
#include "screenbase/Screens.h"
#include "state/Options.h"
#include "zgui/core/LoadProgress.h"
#include "zgui/core/ReplayEvent.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/ui/ConsolePrompt.h"
#include "zgui/ui/GameHooks.h"
#include "zgui/ui/ZGame.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<ZGUI::ZEvent> gHooked;
void hook(ZGUI::ZEvent& e) { gHooked.push_back(e); }

class ManagerLoopTest : public UiTest {
protected:
    // With the game's hooks, as the start-up installs them.
    void SetUp() override {
        ZGUI::Manager::setGameHooks(AppHooks::instance());
        UiTest::SetUp();
        gHooked.clear();
        ZGUI::Manager::setApplicationCallback(&hook);
    }
    void TearDown() override {
        ZGUI::Manager::setApplicationCallback(nullptr);
        UiTest::TearDown();
        Options::deleteInstance();
        ZGUI::Manager::setGameHooks(nullptr);
    }
    bool handle(TEvent e) { return manager()->handleEvent(e); }
};

TEST_F(ManagerLoopTest, EachPlatformEventIsHandledByItsCode) {
    ZGUI::Input* input = ZGUI::Input::instance();
    EXPECT_FALSE(handle({TEvent::kQuit, 0, 0, 0, 0})) << "only the quit event ends the loop";

    EXPECT_TRUE(handle({TEvent::kMouseMove, 0, 120, 130, 0}));
    EXPECT_EQ(input->getMouseX(), 120);
    EXPECT_EQ(input->getMouseY(), 130);

    // A press and a release in one update reach the game in two updates.
    handle({TEvent::kMouseDown, 0, 10, 20, 0});
    handle({TEvent::kMouseUp, 0, 10, 20, 0});
    tick();
    EXPECT_TRUE(input->isLeftMouseButtonDown());
    tick();
    EXPECT_FALSE(input->isLeftMouseButtonDown());

    handle({TEvent::kKeyDown, 'A', 0, 0, 0});
    handle({TEvent::kOtherButton, TEvent::kRightDown, 0, 0, 0});
    EXPECT_TRUE(input->isDown(25));
    // Losing the focus releases every key and button; other values do nothing.
    handle({TEvent::kActivate, 5, 0, 0, 0});
    EXPECT_TRUE(manager()->isApplicationActive());
    EXPECT_TRUE(input->isDown(25));
    handle({TEvent::kActivate, 0, 0, 0, 0});
    EXPECT_FALSE(manager()->isApplicationActive());
    EXPECT_FALSE(input->isDown(25));
    handle({TEvent::kActivate, 1, 0, 0, 0});
    EXPECT_TRUE(manager()->isApplicationActive());

    // The full-screen change: the windowed option follows the platform.
    platform.platform()->SetFullscreen(true);
    handle({TEvent::kFullscreenChanged, 0, 0, 0, 0});
    EXPECT_FALSE(Options::instance()->getWindowed());
    platform.platform()->SetFullscreen(false);
    handle({TEvent::kFullscreenChanged, 0, 0, 0, 0});
    EXPECT_TRUE(Options::instance()->getWindowed());

    // The close request asks the platform to end: the quit event follows.
    handle({TEvent::kCloseRequest, 0, 0, 0, 0});
    TEvent next;
    platform.platform()->GetEvent(&next);
    EXPECT_EQ(next.mType, TEvent::kQuit);
}

TEST_F(ManagerLoopTest, FrameworkEventsGoToTheWindowsThenTheHook) {
    Log log;
    auto* probe = new ProbeWindow(&log, "probe");
    probe->setAlwaysActive(true);
    root()->addWindow(probe);
    tick();
    log.clear();

    struct Case {
        TEvent event;
        int type;  // the framework event the hook gets; -1: none
    } cases[] = {
        {{TEvent::kKeyDown, 'B', 0, 0, 0}, ZGUI::eventKeyDown},
        {{TEvent::kKeyUp, 'B', 0, 0, 0}, ZGUI::eventKeyUp},
        {{TEvent::kChar, 'b', 0, 0, 0}, ZGUI::eventChar},
        {{TEvent::kOtherButton, TEvent::kWheelUp, 5, 5, 0}, ZGUI::eventScrollUp},
        {{TEvent::kOtherButton, TEvent::kRightDown, 5, 5, 0}, -1},
        {{TEvent::kMouseMove, 0, 5, 5, 0}, -2},  // no framework event at all
        {{TEvent::kMouseDown, 0, 5, 5, 0}, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.mType);
        gHooked.clear();
        handle(c.event);
        if (c.type == -2) {
            EXPECT_TRUE(gHooked.empty());
        } else {
            ASSERT_EQ(gHooked.size(), 1u);
            EXPECT_EQ(gHooked[0].type, c.type);
        }
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "probe:key26"), 2) << "key down and up of B reached the window";

    // After exit() no framework event reaches anyone.
    gHooked.clear();
    log.clear();
    manager()->exit();
    handle({TEvent::kKeyDown, 'C', 0, 0, 0});
    handle({TEvent::kChar, 'c', 0, 0, 0});
    EXPECT_TRUE(gHooked.empty());
    EXPECT_TRUE(log.empty());
    root()->removeWindow(probe);
    delete probe;
}

TEST_F(ManagerLoopTest, TheOpenConsoleTakesKeysInsteadOfTheWindows) {
    Log log;
    auto* probe = new ProbeWindow(&log, "probe");
    probe->setAlwaysActive(true);
    root()->addWindow(probe);
    tick();
    log.clear();
    manager()->setConsolePromptOpen(true);
    handle({TEvent::kChar, 'x', 0, 0, 0});
    EXPECT_EQ(manager()->getConsolePrompt()->getLine(), ">x");
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(gHooked.size(), 1u) << "the hook still hears it";
    manager()->setConsolePromptOpen(false);
    handle({TEvent::kChar, 'y', 0, 0, 0});
    EXPECT_EQ(manager()->getConsolePrompt()->getLine(), ">x");
    root()->removeWindow(probe);
    delete probe;
}

TEST_F(ManagerLoopTest, TabWithOneTogglesTheFrameRateAndStillReachesTheHook) {
    EXPECT_FALSE(manager()->isFrameRateShown());
    handle({TEvent::kKeyDown, '1', 0, 0, 0});
    EXPECT_FALSE(manager()->isFrameRateShown()) << "1 alone does nothing";
    handle({TEvent::kKeyDown, TEvent::kTab, 0, 0, 0});
    handle({TEvent::kKeyDown, '1', 0, 0, 0});
    EXPECT_TRUE(manager()->isFrameRateShown());
    handle({TEvent::kKeyDown, '1', 0, 0, 0});
    EXPECT_FALSE(manager()->isFrameRateShown());
    EXPECT_EQ(gHooked.size(), 4u);
}

TEST_F(ManagerLoopTest, LogoPagesHearOfEveryLeftRelease) {
    auto* logos = new LogoScreens();
    manager()->addWindow(logos);
    Screens::instance()->logoScreens = logos;
    manager()->initRun();
    handle({TEvent::kMouseUp, 0, 1, 1, 0});
    EXPECT_TRUE(logos->isMouseReleased());
    Screens::instance()->logoScreens = nullptr;
    root()->removeWindow(logos);
    delete logos;
}

TEST_F(ManagerLoopTest, LoadingStepsPumpEventsForTheirTime) {
    // As at the start of a run: the first step pumps 0.2 s of 16 ms ticks.
    ZGUI::Manager::loadedChunks = 0;
    const uint32_t start = platform.platform()->Timer();
    ZGUI::Manager::drawLoadBar();
    EXPECT_EQ(ZGUI::Manager::loadedChunks, 1);
    const uint32_t afterFirst = platform.platform()->Timer();
    EXPECT_EQ(afterFirst - start, 13u * 16u) << "13 ticks pass 0.2 s";
    ZGUI::Manager::drawLoadBar();
    EXPECT_EQ(ZGUI::Manager::loadedChunks, 2);
    EXPECT_EQ(platform.platform()->Timer() - afterFirst, 2u * 16u) << "later steps pump 0.02 s";
    // Events taken while loading reach only the platform's window manager.
    platform.platform()->PostEvent({TEvent::kKeyDown, 'A', 0, 0, 0});
    ZGUI::Manager::drawLoadBar();
    EXPECT_FALSE(ZGUI::Input::instance()->isDown(25));

    manager()->initRun();
    const uint32_t before = platform.platform()->Timer();
    ZGUI::Manager::drawLoadBar();
    EXPECT_EQ(ZGUI::Manager::loadedChunks, 3) << "nothing once loading has finished";
    EXPECT_EQ(platform.platform()->Timer(), before);
}

TEST_F(ManagerLoopTest, WhileLoadingTicksOnlyRedrawAndTheLoadingScreenShowsTheBar) {
    auto* game = static_cast<ZGUI::ZGame*>(TWindowManager::GetInstance()->GetTopModalWindow());
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->GetTypeName(), "ZGame");
    EXPECT_EQ(TWindowManager::GetInstance()->GetWindowType("GameWindow"), ZGUI::ZGame::ClassId());
    TMessage message;
    EXPECT_TRUE(game->OnMessage(&message)) << "every message is swallowed";

    // A tick during loading updates nothing: the frame rate window stays empty.
    const double frameRateBefore = ZGUI::Timer::instance()->getFrameRate();
    for (int i = 0; i < 200; ++i) game->UpdateGame();
    EXPECT_EQ(ZGUI::Timer::instance()->getFrameRate(), frameRateBefore);

    struct Case {
        int chunks;
        int lastLitX;  // the bar's last light column, -1 for none
    } cases[] = {{0, -1}, {1, 26 + 44 - 1}, {17, 26 + 748 - 1}, {40, 26 + 748 - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunks);
        ZGUI::Manager::loadedChunks = c.chunks;
        TRenderer::GetInstance()->BeginFrame();
        game->Draw();
        int w = 0;
        const std::vector<uint32_t> frame = platform.pixels(&w);
        auto at = [&](int x, int y) { return frame[size_t(y * w + x)]; };
        int last = -1;
        for (int x = 0; x < 800; ++x)
            if (PixelNear(at(x, 570), 0xffd8d8ffu, 3)) last = x;
        EXPECT_EQ(last, c.lastLitX);
        EXPECT_TRUE(PixelNear(at(774, 570), 0xff727f8cu, 3)) << "the frame";
        EXPECT_TRUE(PixelNear(at(775, 570), 0xff000000u, 3));
    }
}

TEST_F(ManagerLoopTest, ALateUpdateTaskRunsAtMostFourUpdatesBeforeTheNextFrame) {
    // The kit's update task after a long frame runs every tick it owes in
    // one turn (up to a second's worth); the manager updates four times at
    // most before the next frame and drops the rest of the backlog.
    Log log;
    auto* probe = new ProbeWindow(&log, "probe");
    probe->logUpdates = true;
    root()->addWindow(probe);
    manager()->initRun();
    TModalWindow* game = TWindowManager::GetInstance()->GetTopModalWindow();
    ASSERT_NE(game, nullptr);
    TPlatform* p = platform.platform();
    const struct {
        const char* what;
        uint32_t late;  // ms past the due time when the turn comes
        uint64_t ticks;
        size_t updates;
    } cases[] = {
        {"on time", 0, 1, 1},
        {"a 40 ms frame", 40, 3, 3},
        {"a 50 ms frame", 50, 4, 4},
        {"a 100 ms frame", 100, 7, 4},
        {"a frame of nearly a second", 990, 62, 4},
        {"more than a second: the schedule restarts", 1500, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager()->draw();
        log.clear();
        p->AdvanceVirtualClock(game->NextDueTime() + c.late - p->Timer());
        const uint64_t ticksBefore = p->GetTickCount();
        game->RunTasks(p->Timer());
        EXPECT_EQ(p->GetTickCount() - ticksBefore, c.ticks) << "ticks the task ran";
        EXPECT_EQ(log.size(), c.updates);
    }
    // Without a frame between two late turns, the second updates nothing.
    manager()->draw();
    p->AdvanceVirtualClock(game->NextDueTime() + 100 - p->Timer());
    game->RunTasks(p->Timer());
    log.clear();
    p->AdvanceVirtualClock(game->NextDueTime() + 100 - p->Timer());
    game->RunTasks(p->Timer());
    EXPECT_TRUE(log.empty());
    root()->removeWindow(probe);
    delete probe;
}

// The framework on its own: what it asks of the game goes through hooks, here
// a recording stand-in.
struct RecordingHooks : ZGUI::GameHooks {
    std::vector<std::string> calls;
    bool recordingAllowed = true;
    ZGUI::Window* findGameWindow() override {
        calls.push_back("findGameWindow");
        return nullptr;
    }
    ZGUI::Window* findLogoScreens() override {
        calls.push_back("findLogoScreens");
        return nullptr;
    }
    std::unique_ptr<ZGUI::OverlayEffects> makeOverlayEffects(ZGUI::Window*) override {
        calls.push_back("makeOverlayEffects");
        return nullptr;
    }
    void update() override { calls.push_back("update"); }
    void fullScreenChanged(bool fullScreen) override { calls.push_back(fullScreen ? "full" : "windowed"); }
    void leftButtonReleased() override { calls.push_back("released"); }
    bool mayRecordInput() override { return recordingAllowed; }
    int getScreenOverlay() override { return 0; }
};

class ManagerHooksTest : public UiTest {
protected:
    void SetUp() override {
        ZGUI::Manager::setGameHooks(&hooks);
        UiTest::SetUp();
        hooks.calls.clear();
    }
    void TearDown() override {
        ZGUI::SaveReplay::deleteInstance();
        UiTest::TearDown();
        Options::deleteInstance();
        ZGUI::Manager::setGameHooks(nullptr);
    }
    std::vector<std::string> take() { return std::exchange(hooks.calls, {}); }
    bool handle(TEvent e) { return manager()->handleEvent(e); }

    RecordingHooks hooks;
};

TEST_F(ManagerHooksTest, EventsAndTicksReachTheGameOnlyThroughItsHooks) {
    using Calls = std::vector<std::string>;
    ASSERT_TRUE(platform.platform()->IsFullscreen()) << "the first-run settings ask for full screen";
    struct Case {
        const char* name;
        std::function<void()> act;
        Calls expected;
    } cases[] = {
        // The platform reports its change as an event, which a loading step
        // takes from the queue.
        {"loading step",
         [&] {
             platform.platform()->SetFullscreen(false);
             const int chunks = ZGUI::Manager::loadedChunks;
             ZGUI::LoadProgress::step();  // the manager's bar is the hook
             EXPECT_EQ(ZGUI::Manager::loadedChunks, chunks + 1);
         },
         {"windowed"}},
        {"full screen",
         [&] {
             platform.platform()->SetFullscreen(true);
             handle({TEvent::kFullscreenChanged, 0, 0, 0, 0});
         },
         {"full"}},
        {"window",
         [&] {
             platform.platform()->SetFullscreen(false);
             handle({TEvent::kFullscreenChanged, 0, 0, 0, 0});
         },
         {"windowed"}},
        {"press",
         [&] {
             handle({TEvent::kMouseDown, 0, 5, 5, 0});
         },
         {}},
        {"release",
         [&] {
             handle({TEvent::kMouseUp, 0, 5, 5, 0});
         },
         {"released"}},
        {"one tick", [&] { tick(); }, {"update"}},
        {"loading done", [&] { manager()->initRun(); }, {"findGameWindow", "findLogoScreens"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(take(), c.expected);
    }

    // A tick past the four allowed between two frames asks nothing.
    for (int i = 0; i < 4; ++i) manager()->update();
    EXPECT_EQ(take(), Calls(4, "update"));
    manager()->update();
    EXPECT_EQ(take(), Calls());
}

TEST_F(ManagerHooksTest, TheGameSaysWhenInputMayBeRecorded) {
    ZGUI::SaveReplay::instance()->setSaving(true);
    auto recorded = [] { return ZGUI::SaveReplay::instance()->getEvents().size(); };
    hooks.recordingAllowed = false;
    EXPECT_FALSE(manager()->isRecordingInput());
    const auto before = recorded();
    tick();
    EXPECT_EQ(recorded(), before) << "neither the update mark nor the clock reading";

    hooks.recordingAllowed = true;
    EXPECT_TRUE(manager()->isRecordingInput());
    tick();
    EXPECT_EQ(recorded(), before + 2) << "the update mark and the clock reading";
}

}  // namespace
