// The game's start-up and shut-down sequences, in process on a headless
// platform: the screens made and registered, the saved files written at quit
// and read back at the next start.
#include "app/Startup.h"

#include "front/LogoScreens.h"

#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TScript.h"
#include "play/ScriptManager.h"
#include "state/Options.h"
#include "state/Profiles.h"
#include "support/TestPlatform.h"
#include "text/TextEngine.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Window.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// The text engine's hooks go in before the platform starts, as in main.
struct Hooks {
    Hooks() {
        PlatformInit();
        TextEngine::installPlatformHooks();
    }
};

class StartupTest : public ::testing::Test {
protected:
    // Starts the game, quits it through the window's close request and shuts
    // it down: one whole run.
    void runOnce() {
        ZGUIinit();
        platform.platform()->PostEvent(TEvent{TEvent::kCloseRequest, 0, 0, 0, 0});
        ZGUI::Manager::instance()->run();
        ZGUIfini();
    }
    std::string saved(const std::string& name) const { return platform.userDir().read(name); }
    // Modification time in nanoseconds, to tell the order files were written.
    long long writtenAt(const std::string& name) const {
        struct stat st {};
        if (stat((platform.userDir().path() / name).c_str(), &st) != 0) return -1;
        return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }

    Hooks hooks;
    TestPlatform platform;
};

const char* const kScreens[] = {
    "logoscreens", "mainmenu", "gamewindow", "modeselectwindow", "levelselect", "gamepaused",
    "comicwindow", "creditswindow", "victorywindow", "failurewindow", "entitygallery", "optionswindow",
    "twoplayercontrolwindow", "displayconfirmwindow", "enternamewindow", "changeplayerwindow",
    "deleteplayerwindow", "confirmexitwindow", "highscorewindow", "highscoreprofilewindow",
    "highscorestartwindow", "highscorechangeprofilewindow",
};

TEST_F(StartupTest, EveryScreenExistsByNameAndOnlyTheLogoScreensAreShown) {
    ZGUIinit();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    EXPECT_TRUE(ZGUI::Manager::finishedLoading);
    EXPECT_GE(ZGUI::Manager::loadedChunks, 1);
    for (const char* name : kScreens) {
        SCOPED_TRACE(name);
        ZGUI::Window* screen = manager->getChild(name);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->isVisible(), std::string(name) == "logoscreens");
    }
    EXPECT_EQ(manager->getChild("nosuchscreen"), nullptr);
    EXPECT_NE(manager->getGameWindow(), nullptr);
    EXPECT_NE(manager->getLogoScreens(), nullptr);

    // Added in order, the level select before the mode select: each later
    // screen lies above the earlier ones.
    std::vector<std::string> stacking;
    // The root's children from the top down.
    for (ZGUI::Window* w : manager->getRoot()->getChildren()) stacking.insert(stacking.begin(), w->getName());
    std::vector<std::string> expected(std::begin(kScreens), std::end(kScreens));
    std::swap(expected[3], expected[4]);
    std::vector<std::string> screensOnly;
    for (const auto& n : stacking)
        if (std::find(expected.begin(), expected.end(), n) != expected.end()) screensOnly.push_back(n);
    EXPECT_EQ(screensOnly, expected);

    platform.platform()->PostEvent(TEvent{TEvent::kCloseRequest, 0, 0, 0, 0});
    manager->run();
    ZGUIfini();
    EXPECT_FALSE(ZGUI::Manager::exists());
}

TEST_F(StartupTest, AFirstRunMakesPlayerOneAndSavesEverythingInOrderAtQuit) {
    runOnce();
    const std::string options = "options.xml", eaten = "842190210365ea.xml", progress = "842190210365pr.xml",
                      list = "84219p123.xml";
    for (const auto& name : {options, eaten, progress, list}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(saved(name).empty());
    }
    EXPECT_EQ(saved(list), "<profiles\n    active=\"Player 1\">\n    <profile\n        name=\"Player 1\">\n    </profile>\n</profiles>\n");
    EXPECT_EQ(saved(eaten), "<eatenentities>\n</eatenentities>\n");
    EXPECT_EQ(saved(options).rfind("<options\n    lih=\"84219\"\n", 0), 0u) << saved(options);
    // Options, eaten totals, progress, profile list.
    EXPECT_LE(writtenAt(options), writtenAt(eaten));
    EXPECT_LE(writtenAt(eaten), writtenAt(progress));
    EXPECT_LE(writtenAt(progress), writtenAt(list));
}

TEST_F(StartupTest, ASecondStartReadsTheSavedStateBack) {
    runOnce();
    // The player turned the music down and made a second profile, active.
    std::string options = saved("options.xml");
    options.replace(options.find("musicvolume=\"6.500000e-01\""), 26, "musicvolume=\"2.500000e-01\"");
    platform.userDir().write("options.xml", options);
    platform.userDir().write("84219p123.xml",
                             "<profiles\n    active=\"Goo Fan\">\n    <profile\n        name=\"Player 1\">\n    </profile>\n"
                             "    <profile\n        name=\"Goo Fan\">\n    </profile>\n</profiles>\n");
    ZGUIinit();
    EXPECT_DOUBLE_EQ(Options::instance()->getMusicVolume(), 0.25);
    EXPECT_EQ(Profiles::instance()->activeProfile, "Goo Fan");
    platform.platform()->PostEvent(TEvent{TEvent::kCloseRequest, 0, 0, 0, 0});
    ZGUI::Manager::instance()->run();
    ZGUIfini();
    EXPECT_NE(saved("options.xml").find("musicvolume=\"2.500000e-01\""), std::string::npos);
    EXPECT_NE(saved("84219p123.xml").find("active=\"Goo Fan\""), std::string::npos);
}

TEST_F(StartupTest, ARecordingSwitchedOnByAScriptIsWrittenAtQuit) {
    ZGUIinit();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    // Nothing is recorded while the logo screens show.
    manager->getLogoScreens()->setVisible(false);
    ASSERT_TRUE(ScriptManager::instance()->getScript()->DoLuaString("setReplaySaving(true)"));
    TPlatform* p = platform.platform();
    p->PostEvent(TEvent{TEvent::kMouseMove, 0, 100, 120, 0});
    p->PostEvent(TEvent{TEvent::kMouseMove, 0, 105, 121, 0});
    p->PostEvent(TEvent{TEvent::kKeyDown, 'A', 0, 0, 0});
    p->PostEvent(TEvent{TEvent::kCloseRequest, 0, 0, 0, 0});
    manager->run();
    ZGUIfini();

    const std::string replay = platform.desktopDir().read("nomlixreplay");
    ASSERT_GE(replay.size(), 8u);
    EXPECT_EQ(replay.substr(0, 4), std::string(4, '\0'));
    std::string items = replay.substr(8);
    // The moves as small differences (100, 120 from 0, 0; then +5, +1), the
    // key, the close request and the quit event in full; no idle events.
    EXPECT_EQ(items.substr(0, 6), std::string("\x01\x64\x78\x01\x05\x01", 6));
    EXPECT_EQ(items.find(std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00", 13)),
              std::string::npos);
    const int32_t count = int32_t(uint8_t(replay[4]) | uint8_t(replay[5]) << 8 | uint8_t(replay[6]) << 16 |
                                  uint32_t(uint8_t(replay[7])) << 24);
    EXPECT_EQ(count, 5) << "the five events; no update ran between them";
}

}  // namespace
