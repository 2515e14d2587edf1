// The game's start-up and shut-down sequences, in process on a headless
// platform: the screens made and registered, the saved files written at quit
// and read back at the next start.
#include "app/Startup.h"

#include "front/ChangePlayerWindow.h"
#include "front/ConfirmExitWindow.h"
#include "front/CreditsWindow.h"
#include "front/DeletePlayerWindow.h"
#include "front/DisplayConfirmWindow.h"
#include "front/EnterNameWindow.h"
#include "front/EntityGallery.h"
#include "front/LevelSelect.h"
#include "front/LogoScreens.h"

#include "front/MainMenu.h"
#include "front/ModeSelectWindow.h"
#include "front/OptionsWindow.h"
#include "front/TwoPlayerControlWindow.h"
#include "online/HighScoreChangeProfileWindow.h"
#include "online/HighScoreProfileWindow.h"
#include "online/HighScoreStartWindow.h"
#include "online/HighScoreWindow.h"
#include "platform/TEvent.h"
#include "platform/TPlatform.h"
#include "platform/TScript.h"
#include "play/ComicWindow.h"
#include "play/FailureWindow.h"
#include "play/GamePaused.h"
#include "play/GameWindow.h"
#include "play/ScriptManager.h"
#include "play/VictoryWindow.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/Profiles.h"
#include "state/SavedFile.h"
#include "state/TotalEntitiesEaten.h"
#include "support/TestPlatform.h"
#include "text/TextEngine.h"
#include "zgui/core/Functions.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Window.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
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
    void TearDown() override {
        SavedFile::setObserver(nullptr);
        setScreenObserver(nullptr);
    }
    std::string saved(const std::string& name) const { return platform.userDir().read(name); }

    // What the start-up and shut-down do, in order: "read F" and "wrote F"
    // for the saved files (F without its folder), "made S" and "deleting S"
    // for the screens (S the window name). onScreen, when set, runs at each
    // screen step before it is logged.
    void recordSteps() {
        SavedFile::setObserver([this](const str& path, bool written) {
            steps.push_back((written ? "wrote " : "read ") + path.substr(path.find(':') + 1));
        });
        setScreenObserver([this](ZGUI::Window* screen, bool made) {
            if (onScreen) onScreen(screen, made);
            steps.push_back((made ? "made " : "deleting ") + screen->getName());
        });
    }
    // The position of the first step that begins with the text; steps.size()
    // when none does.
    size_t firstStep(const std::string& start) const {
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].rfind(start, 0) == 0) return i;
        return steps.size();
    }

    Hooks hooks;
    TestPlatform platform;
    std::vector<std::string> steps;
    std::function<void(ZGUI::Window*, bool)> onScreen;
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
    // A count of 0 for every eatable kind of the built catalogue, in name order.
    const std::string totals = saved(eaten);
    EXPECT_EQ(totals.rfind("<eatenentities>\n    <eatenentity\n        name=\"agomphus\"\n        num=\"0\">", 0), 0u)
        << totals;
    size_t kinds = 0;
    for (size_t at = totals.find("<eatenentity\n"); at != std::string::npos; at = totals.find("<eatenentity\n", at + 1))
        ++kinds;
    EXPECT_EQ(kinds, 240u);
    EXPECT_EQ(totals.find("num=\"0\"") != std::string::npos, true);
    EXPECT_EQ(totals.find("num=\"1"), std::string::npos);
    EXPECT_EQ(saved(options).rfind("<options\n    lih=\"84219\"\n", 0), 0u) << saved(options);
}

// The kinds and counts of an eaten-totals file as written, in file order.
std::vector<std::pair<std::string, int>> totalsIn(const std::string& file) {
    std::vector<std::pair<std::string, int>> out;
    const std::string nameAt = "name=\"", numAt = "num=\"";
    for (size_t at = file.find(nameAt); at != std::string::npos; at = file.find(nameAt, at + 1)) {
        const size_t nameEnd = file.find('"', at + nameAt.size());
        const size_t num = file.find(numAt, nameEnd);
        if (nameEnd == std::string::npos || num == std::string::npos) break;
        out.emplace_back(file.substr(at + nameAt.size(), nameEnd - at - nameAt.size()),
                         std::stoi(file.substr(num + numAt.size())));
    }
    return out;
}

// A profile's totals from before the future world and space, whose kinds are
// missing from its file: the next run reads what it holds, counts every new
// kind at 0 and writes all 240 kinds back in byte order, nothing lost.
TEST_F(StartupTest, TotalsWrittenWithFewerKindsReadBackWithTheNewKindsAtZero) {
    runOnce();
    const std::string eaten = "842190210365ea.xml";
    const auto fresh = totalsIn(saved(eaten));
    ASSERT_EQ(fresh.size(), 240u);
    for (size_t i = 1; i < fresh.size(); ++i)
        EXPECT_LT(fresh[i - 1].first, fresh[i].first) << "byte order, each kind once, at " << i;

    // The kinds the future world's and space's rows started.
    const std::set<std::string> newKinds = {
        "amoeba1_base", "asteroid1_base", "asteroid2_base", "bacteria1_base", "bacteria2_base", "bacteria3_base",
        "blackhole", "brain_base", "earth_base", "moon_base", "mercury_base", "venus_base", "mars_base",
        "jupiter_base", "saturn_base", "uranus_base", "neptune_base", "future_person", "hoverguy_base",
        "galaxycluster_base", "galaxygroup_base", "galaxyspiral_base", "galaxyelliptical_base", "hoverboard",
        "nanobot_base", "nebula1_base", "nebula2_base", "pollen1_base", "pollen2_base", "spacestation_base", "star",
        "redgiant", "supergiant", "hypergiant", "starcluster_base", "future_tank_base", "supercluster_base",
        "fabricspace", "ufo_base", "vacuum_base", "hovercar_base", "shuttlecraft_base", "goo_enemy_base"};
    std::string older = "<eatenentities>";
    std::vector<std::pair<std::string, int>> expected;
    int count = 0;
    for (const auto& [name, num] : fresh) {
        if (newKinds.count(name)) {
            expected.emplace_back(name, 0);
            continue;
        }
        ++count;
        older += "<eatenentity name=\"" + name + "\" num=\"" + std::to_string(count) + "\"/>";
        expected.emplace_back(name, count);
    }
    older += "</eatenentities>";
    ASSERT_EQ(expected.size() - size_t(count), newKinds.size()) << "every new kind is in the catalogue";
    platform.userDir().write(eaten, older);

    runOnce();
    EXPECT_EQ(totalsIn(saved(eaten)), expected);
}

// Each screen's typed handle, as the screens reach one another.
template <auto Field>
ZGUI::Window* handle(const Screens& screens) {
    return screens.*Field;
}
const struct {
    const char* name;
    ZGUI::Window* (*of)(const Screens&);
} kHandles[] = {
    {"logoscreens", &handle<&Screens::logoScreens>},
    {"mainmenu", &handle<&Screens::mainMenu>},
    {"gamewindow", &handle<&Screens::gameWindow>},
    {"modeselectwindow", &handle<&Screens::modeSelect>},
    {"levelselect", &handle<&Screens::levelSelect>},
    {"gamepaused", &handle<&Screens::gamePaused>},
    {"comicwindow", &handle<&Screens::comicWindow>},
    {"creditswindow", &handle<&Screens::creditsWindow>},
    {"victorywindow", &handle<&Screens::victoryWindow>},
    {"failurewindow", &handle<&Screens::failureWindow>},
    {"entitygallery", &handle<&Screens::entityGallery>},
    {"optionswindow", &handle<&Screens::optionsWindow>},
    {"twoplayercontrolwindow", &handle<&Screens::twoPlayerControlWindow>},
    {"displayconfirmwindow", &handle<&Screens::displayConfirmWindow>},
    {"enternamewindow", &handle<&Screens::enterNameWindow>},
    {"changeplayerwindow", &handle<&Screens::changePlayerWindow>},
    {"deleteplayerwindow", &handle<&Screens::deletePlayerWindow>},
    {"confirmexitwindow", &handle<&Screens::confirmExitWindow>},
    {"highscorewindow", &handle<&Screens::highScoreWindow>},
    {"highscoreprofilewindow", &handle<&Screens::highScoreProfileWindow>},
    {"highscorestartwindow", &handle<&Screens::highScoreStartWindow>},
    {"highscorechangeprofilewindow", &handle<&Screens::highScoreChangeProfileWindow>},
};
static_assert(std::size(kHandles) == std::size(kScreens));

// Null until the start-up has made the screens; then each is the screen of
// its name, the one the manager hands out where it has one; each is null
// before its screen is deleted, so none ever points at a deleted screen.
TEST_F(StartupTest, EachScreenHasItsTypedHandleFromTheStartUpToTheQuit) {
    const Screens& screens = *Screens::instance();
    for (const auto& h : kHandles) EXPECT_EQ(h.of(screens), nullptr) << h.name << " before the start";

    std::vector<std::string> deleted;
    onScreen = [&](ZGUI::Window* screen, bool made) {
        if (made) {
            EXPECT_EQ(ZGUI::Manager::instance()->getChild(screen->getName()), nullptr)
                << "made before any is in the root window";
            for (const auto& h : kHandles) EXPECT_EQ(h.of(screens), nullptr) << h.name << " while screens are made";
            return;
        }
        deleted.push_back(screen->getName());
        for (const auto& h : kHandles) EXPECT_NE(h.of(screens), screen) << h.name << " kept a deleted screen";
    };
    recordSteps();
    ZGUIinit();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    for (const auto& h : kHandles) {
        SCOPED_TRACE(h.name);
        ASSERT_NE(h.of(screens), nullptr);
        EXPECT_EQ(h.of(screens), manager->getChild(h.name));
        EXPECT_EQ(h.of(screens)->getName(), h.name);
    }
    EXPECT_EQ(manager->getGameWindow(), handle<&Screens::gameWindow>(screens));
    EXPECT_EQ(manager->getLogoScreens(), handle<&Screens::logoScreens>(screens));

    platform.platform()->PostEvent(TEvent{TEvent::kCloseRequest, 0, 0, 0, 0});
    manager->run();
    ZGUIfini();
    EXPECT_EQ(deleted.size(), std::size(kHandles));
    for (const auto& h : kHandles) EXPECT_EQ(h.of(screens), nullptr) << h.name << " after the quit";
}

// At quit the four files are written in their order while every screen is
// still in place; then each screen leaves the root window before it is
// deleted, so the root never holds a deleted screen.
TEST_F(StartupTest, TheQuitSavesEverythingBeforeTheScreensGoAndEachLeavesTheRootFirst) {
    recordSteps();
    size_t screensDeleted = 0;
    onScreen = [&](ZGUI::Window* screen, bool made) {
        if (made) return;
        ++screensDeleted;
        const auto& children = ZGUI::Manager::instance()->getRoot()->getChildren();
        EXPECT_EQ(std::find(children.begin(), children.end(), screen), children.end())
            << screen->getName() << " is still in the root window";
    };
    runOnce();
    EXPECT_EQ(screensDeleted, std::size(kScreens));

    std::vector<std::string> writes;
    for (const auto& step : steps)
        if (step.rfind("wrote ", 0) == 0) writes.push_back(step);
    EXPECT_EQ(writes, (std::vector<std::string>{"wrote options.xml", "wrote 842190210365ea.xml",
                                                "wrote 842190210365pr.xml", "wrote 84219p123.xml"}));
    const size_t lastWrite = firstStep("wrote 84219p123.xml");
    EXPECT_LT(lastWrite, firstStep("deleting ")) << "everything is saved before the first screen goes";
    for (size_t i = lastWrite + 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].rfind("deleting ", 0), 0u) << "nothing is written after the screens go: " << steps[i];
}

// A start with an active profile reads its eaten totals and progress before
// any screen exists: the screens' constructors may look at them.
TEST_F(StartupTest, TheActiveProfilesFilesAreReadBeforeAnyScreenIsMade) {
    const std::string ada = "84219" + ZGUI::stringHashDigits("Ada", 7);
    platform.userDir().write("84219p123.xml",
                             "<profiles active=\"Ada\"><profile name=\"Player 1\"/><profile name=\"Ada\"/></profiles>");
    platform.userDir().write(ada + "ea.xml", "<eatenentities/>");
    platform.userDir().write(ada + "pr.xml", "<levelprogress><level name=\"lab2\" leveltype=\"timed\" "
                                             "numplayers=\"1\" completed=\"true\" time=\"35000\"/></levelprogress>");
    recordSteps();
    bool progressSeen = false;
    onScreen = [&](ZGUI::Window*, bool made) {
        if (!made || progressSeen) return;
        progressSeen = true;
        EXPECT_TRUE(TotalEntitiesEaten::instance()->isInitialized());
        ASSERT_TRUE(LevelProgress::instance()->isInitialized());
        EXPECT_NE(LevelProgress::instance()->getLevelProgressItem(1, "lab2", 1, false), nullptr);
    };
    runOnce();
    EXPECT_TRUE(progressSeen);
    const size_t firstScreen = firstStep("made ");
    EXPECT_LT(firstStep("read 84219p123.xml"), firstStep("read " + ada + "ea.xml"));
    EXPECT_LT(firstStep("read " + ada + "ea.xml"), firstStep("read " + ada + "pr.xml"));
    EXPECT_LT(firstStep("read " + ada + "pr.xml"), firstScreen);
    EXPECT_EQ(firstStep("made "), firstStep("made logoscreens"));
}

// The start records whether this is the first time the game is played: no
// profile was active after the list was read.
TEST_F(StartupTest, TheStartTellsTheProfilesWhetherThisIsTheFirstTime) {
    struct Case {
        const char* what;
        const char* list;  // null: no list file
        bool firstTime;
    };
    const Case cases[] = {
        {"no list file", nullptr, true},
        {"a list without profiles", "<profiles active=\"\"/>", true},
        {"a damaged list", "<profiles active=", true},
        {"a list with an active profile", "<profiles active=\"Ada\"><profile name=\"Ada\"/></profiles>", false},
        {"a list naming no listed profile", "<profiles active=\"Zed\"><profile name=\"Ada\"/></profiles>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(platform.userDir().path());
        std::filesystem::create_directories(platform.userDir().path());
        if (c.list) platform.userDir().write("84219p123.xml", c.list);
        ZGUIinit();
        EXPECT_EQ(Profiles::instance()->firstTimePlayingGame, c.firstTime);
        EXPECT_FALSE(Profiles::instance()->activeProfile.empty());
        platform.platform()->PostEvent(TEvent{TEvent::kCloseRequest, 0, 0, 0, 0});
        ZGUI::Manager::instance()->run();
        ZGUIfini();
    }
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
