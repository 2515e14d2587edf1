// Starting a level from the map: what an empty name, a level that does not
// start (damaged files among them), a level that starts and the script
// function "loadLevel" do; the play target after the mode select and after a
// win; the level names the player reads.
#include "LevelSelectFixture.h"
#include "support/BuildPaths.h"

#include "platform/TPlatform.h"
#include "platform/TScript.h"
#include "play/Cheats.h"
#include "online/HighScoreWindow.h"
#include "play/GameWindow.h"
#include "play/ScriptManager.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/TextButton.h"

#include <lua.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include <sys/stat.h>

namespace {

class LevelStartTest : public LevelSelectTest {
protected:
    LevelStartTest() = default;
    explicit LevelStartTest(const std::string& dataDir) : LevelSelectTest(dataDir) {}

    void SetUp() override {
        LevelSelectTest::SetUp();
        game = screenAs<GameWindow>("gamewindow");
        ASSERT_NE(game, nullptr);
    }
    bool run(const std::string& line) { return ScriptManager::instance()->getScript()->DoLuaString(line.c_str()); }
    // The level the last start asked for, as the gameplay screen tells the
    // high-score screen at every start (also one that does not load).
    std::string started() {
        auto* scores = screenAs<HighScoreWindow>("highscorewindow");
        return scores ? scores->getLastStartedLevelName() : std::string("(no high-score screen)");
    }
    // Nothing changed: the map shown and usable, the front-end music on.
    void expectMapStays() {
        EXPECT_TRUE(isShownAndActive("levelselect"));
        EXPECT_FALSE(game->isVisible());
        EXPECT_TRUE(IntroLoop::instance()->isPlaying());
        EXPECT_FALSE(IntroLoop::instance()->isFadingOut());
        EXPECT_FALSE(MusicSystem::instance()->isJukeboxOn());
    }
    // The start handed over to play: the map fading out, no longer taking
    // the input, the gameplay screen shown beneath it, unpaused.
    void expectPlayStarted() {
        EXPECT_NE(levels->getTransition(), nullptr);
        EXPECT_FALSE(levels->isAlwaysActive());
        EXPECT_TRUE(game->isVisible());
        EXPECT_TRUE(game->isAlwaysActive());
        EXPECT_FALSE(game->isPaused());
    }
    // Play left by hand, the map entered again as the mode select enters it.
    void backToMap(int timeMode, int players) {
        settle();
        game->setPaused(true);
        game->setVisible(false);
        enter(timeMode, players, kMain);
    }

    GameWindow* game = nullptr;
};

// The built data set seen through links, with multi-levels of the test's
// own beside the shipped ones, over the shipped test level "testopen".
class DataWithOwnMultiLevels {
protected:
    DataWithOwnMultiLevels() {
        namespace fs = std::filesystem;
        const fs::path data = NOMLIX_DATA_DIR;
        auto linkAllBut = [](const fs::path& from, const fs::path& to, const std::string& except) {
            fs::create_directories(to);
            for (const auto& entry : fs::directory_iterator(from))
                if (entry.path().filename() != except) fs::create_symlink(entry.path(), to / entry.path().filename());
        };
        linkAllBut(data, root.path(), "levels");
        linkAllBut(data / "levels", root.path() / "levels", "multilevels");
        linkAllBut(data / "levels" / "multilevels", root.path() / "levels" / "multilevels", "");
        const struct {
            const char* name;
            const char* musicFunction;
        } own[] = {
            // Songs out of their id order: "meditation", "redcat", "boulangerie".
            {"japanstart", "levelmusic_japan"},
            {"silentstart", "levelstart_nosongs"},
        };
        for (const auto& m : own)
            root.write(std::string("levels/multilevels/") + m.name + ".xml",
                       std::string("<multilevel timelimit=\"120\" victorytype=\"0\" levelmusicscript=\"") +
                           m.musicFunction +
                           "\" comicstartfunction=\"levelstart_comics\">\n"
                           "    <level name=\"testopen\" meterperpix=\"100\" triggerarea=\"3000\"/>\n"
                           "</multilevel>\n");
    }
    TempDir root;
};

// Starts of levels that load, with the comic-start function and the level
// music of the multi-levels above defined by the test.
class LevelStartPlayTest : private DataWithOwnMultiLevels, public LevelStartTest {
protected:
    LevelStartPlayTest() : LevelStartTest(root.str()) {}
    void SetUp() override {
        LevelStartTest::SetUp();
        ASSERT_TRUE(run("comicStarts = 0\n"
                        "function levelstart_comics() comicStarts = comicStarts + 1 end\n"
                        "function levelstart_nosongs() end"));
    }
    lua_Integer comicStarts() {
        lua_State* L = ScriptManager::instance()->getScript()->GetState();
        lua_getglobal(L, "comicStarts");
        const lua_Integer n = lua_tointeger(L, -1);
        lua_pop(L, 1);
        return n;
    }
    static int song(const char* name) { return MusicSystem::songStringToInt(name); }
};

// The built data set seen through links, with damaged levels of the test's
// own beside the shipped ones: each multi-level "dmgNAME" shows one damage,
// in its own file or in that of its level "dmgNAME_l".
class DataWithDamagedLevels {
protected:
    DataWithDamagedLevels() {
        namespace fs = std::filesystem;
        const fs::path data = NOMLIX_DATA_DIR;
        auto linkAll = [](const fs::path& from, const fs::path& to, const std::string& except) {
            fs::create_directories(to);
            for (const auto& entry : fs::directory_iterator(from))
                if (entry.path().filename() != except) fs::create_symlink(entry.path(), to / entry.path().filename());
        };
        linkAll(data, root.path(), "levels");
        linkAll(data / "levels", root.path() / "levels", "multilevels");
        linkAll(data / "levels" / "multilevels", root.path() / "levels" / "multilevels", "");
        const fs::path multi = root.path() / "levels" / "multilevels";
        const fs::path levels = root.path() / "levels";
        auto multiFor = [&](const std::string& name) {
            root.write("levels/multilevels/" + name + ".xml",
                       "<multilevel><level name=\"" + name + "_l\" triggerarea=\"3000\"/></multilevel>");
        };
        root.write("levels/multilevels/dmgemptymulti.xml", "");
        root.write("levels/multilevels/dmgbrokenmulti.xml", "<multilevel><level name=\"testopen\"");
        root.write("levels/multilevels/dmgnolevels.xml", "<multilevel timelimit=\"50\"/>");
        fs::create_directory(multi / "dmgfoldermulti.xml");
        EXPECT_EQ(::mkfifo((multi / "dmgfifomulti.xml").c_str(), 0600), 0);
        root.write("levels/multilevels/dmghugemulti.xml", "<multilevel/>");
        fs::resize_file(multi / "dmghugemulti.xml", (uint64_t(64) << 20) + 1);
        for (const char* name : {"dmgnoxml", "dmgbrokenxml", "dmgnostart", "dmgbadstart", "dmgfifolevel"})
            multiFor(name);
        root.write("levels/dmgbrokenxml_l.xml", "<level><elementengine>");
        // The two levels without a usable goo start have the open test
        // level's records, for its two layers.
        root.write("levels/dmgnostart_l.xml",
                   "<level><elementengine><layer name=\"a\"/><layer name=\"b\"/></elementengine></level>");
        root.write("levels/dmgbadstart_l.xml",
                   "<level><elementengine><layer><goostart x=\"0\" y=\"0\" area=\"-1\" singleplayer=\"true\"/>"
                   "</layer><layer/></elementengine></level>");
        for (const char* name : {"dmgnostart_l.bin", "dmgbadstart_l.bin"})
            fs::create_symlink(data / "levels" / "testopen.bin", levels / name);
        EXPECT_EQ(::mkfifo((levels / "dmgfifolevel_l.xml").c_str(), 0600), 0);
    }
    TempDir root;
};

class DamagedLevelStartTest : private DataWithDamagedLevels, public LevelStartTest {
protected:
    DamagedLevelStartTest() : LevelStartTest(root.str()) {}
};

// Every level that cannot start says why once, naming the file and what is
// wrong with it, whatever the debug setting; the map stays shown and usable.
// A FIFO or an oversized file is refused without being read.
TEST_F(DamagedLevelStartTest, EachDamagedLevelSaysWhyOnceAndLeavesTheMapUsable) {
    const struct {
        const char* level;
        const char* said;
    } cases[] = {
        {"dmgnomulti", "levels/multilevels/dmgnomulti.xml: does not exist"},
        {"dmgemptymulti", "levels/multilevels/dmgemptymulti.xml: is empty"},
        {"dmgbrokenmulti", "levels/multilevels/dmgbrokenmulti.xml: is not well-formed XML"},
        {"dmgnolevels", "levels/multilevels/dmgnolevels.xml: names no level"},
        {"dmgfoldermulti", "levels/multilevels/dmgfoldermulti.xml: is not a regular file"},
        {"dmgfifomulti", "levels/multilevels/dmgfifomulti.xml: is not a regular file"},
        {"dmghugemulti", "levels/multilevels/dmghugemulti.xml: is larger than the 64 MiB"},
        {"dmgnoxml", "levels/dmgnoxml_l.xml: does not exist"},
        {"dmgbrokenxml", "levels/dmgbrokenxml_l.xml: is not well-formed XML"},
        {"dmgnostart", "levels/multilevels/dmgnostart.xml: level \"dmgnostart_l\": no usable goo start"},
        {"dmgbadstart", "levels/multilevels/dmgbadstart.xml: level \"dmgbadstart_l\": no usable goo start"},
        {"dmgfifolevel", "levels/dmgfifolevel_l.xml: is not a regular file"},
        {"Bad Name", "not a level name"},
    };
    TPlatform* platform = TPlatform::GetInstance();
    const str verbose = platform->GetConfig(TPlatform::kVerboseDebug, "0");
    platform->SetConfig(TPlatform::kVerboseDebug, "0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        enter(kTimed, 1, kMain);
        ::testing::internal::CaptureStderr();
        levels->setTransitionToLevel(c.level, kTimed, 1, false, levels);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(game->getMultiLevel(), nullptr);
        const std::string expected = std::string("level \"") + c.level + "\" cannot start: " + c.said;
        EXPECT_NE(said.find(expected), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "once:\n" << said;
        settle();
        expectMapStays();
    }
    platform->SetConfig(TPlatform::kVerboseDebug, verbose);
    click(levels->getBackButton());
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu")) << "the map stays usable";
}

TEST_F(LevelStartTest, AnEmptyNameDoesNothingAtAll) {
    enter(kTimed, 1, kMain);
    levels->setTransitionToLevel("", kTimed, 1, false, levels);
    EXPECT_EQ(started(), "") << "no load was asked for";
    expectMapStays();
}

// The level is loaded first; the fade and the music change only once it has
// loaded.
TEST_F(LevelStartTest, ALevelThatDoesNotStartLeavesTheMapShownAndTheMusicOn) {
    enter(kTimed, 1, kMain);
    EXPECT_TRUE(run("loadLevel('nosuchlevel')"));
    EXPECT_EQ(started(), "nosuchlevel") << "the start was asked for";
    EXPECT_EQ(game->getMultiLevel(), nullptr);
    settle();
    expectMapStays();
    EXPECT_NE(levels->getMapPicture(), nullptr);
    click(levels->getBackButton());
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu")) << "the map stays usable";
}

// The hand-over as it is made, before a tick has passed, then once the
// changes have run.
TEST_F(LevelStartPlayTest, ALevelThatStartsFadesTheMapOutAndPlayIn) {
    enter(kTimed, 1, kMain);
    levels->setTransitionToLevel("japanstart", kTimed, 1, false, levels);
    ASSERT_NE(game->getMultiLevel(), nullptr) << "the level loaded";
    EXPECT_EQ(game->getMultiLevelFilename(), "japanstart");
    EXPECT_EQ(comicStarts(), 1) << "the comic-start function ran once";

    {
        SCOPED_TRACE("no comic: play follows");
        expectFadeChangeTo(game);
    }
    ASSERT_NE(levels->getTransition(), nullptr);
    EXPECT_DOUBLE_EQ(levels->getTransition()->getAngle(), 270.0);
    expectPlayStarted();
    EXPECT_FALSE(screen("comicwindow")->isVisible());
    EXPECT_TRUE(IntroLoop::instance()->isFadingOut());

    tick();
    const auto& order = manager->getRoot()->getChildren();
    const auto at = [&](ZGUI::Window* w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
    EXPECT_LT(at(levels), at(game)) << "the map is raised over play to fade out";

    settle();
    EXPECT_TRUE(isShownAndActive("gamewindow"));
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(levels->isVisible());
    EXPECT_EQ(levels->getMapPicture(), nullptr) << "the map is freed when its fade-out ends";
    EXPECT_TRUE(levels->getLevels().empty());
}

// The front-end loop fades out over 0.3 s (18.75 ticks), not over the
// screens' 0.25 s (15.6 ticks).
TEST_F(LevelStartPlayTest, TheFrontEndLoopFadesOutOverThreeTenthsOfASecond) {
    enter(kTimed, 1, kMain);
    IntroLoop* loop = IntroLoop::instance();
    ASSERT_TRUE(loop->isPlaying());
    levels->setTransitionToLevel("japanstart", kTimed, 1, false, levels);
    tick(17);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->isFadingOut());
    tick(3);
    EXPECT_FALSE(loop->isPlaying());
}

// The jukebox gets the songs of the multi-level just loaded, in its order,
// in place of those of the last start; a level without songs leaves it
// empty and switched on all the same.
TEST_F(LevelStartPlayTest, TheJukeboxGetsTheLevelsSongsInOrderSkipsTheRepeatOnceAndIsOn) {
    const struct {
        const char* level;
        std::vector<int> songs;
    } cases[] = {
        {"japanstart", {song("meditation"), song("redcat"), song("boulangerie")}},
        {"silentstart", {}},
        {"japanstart", {song("meditation"), song("redcat"), song("boulangerie")}},
    };
    MusicSystem* music = MusicSystem::instance();
    enter(kTimed, 1, kMain);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        music->setJukeboxOn(false);
        music->setIgnoreRepeatOnNextSong(false);
        levels->setTransitionToLevel(c.level, kTimed, 1, false, levels);
        ASSERT_NE(game->getMultiLevel(), nullptr);
        EXPECT_EQ(music->getAllowedSongs(), c.songs);
        EXPECT_TRUE(music->getIgnoreRepeatOnNextSong());
        EXPECT_TRUE(music->isJukeboxOn());
        backToMap(kTimed, 1);
    }
    EXPECT_EQ(comicStarts(), 3);
}

// "loadLevel" starts the level in the map's mode and player count, deadly
// only for a boolean true.
TEST_F(LevelStartPlayTest, TheScriptFunctionLoadLevelStartsALevelThatLoads) {
    const struct {
        const char* call;
        bool deadly;
    } cases[] = {
        {"loadLevel('japanstart')", false},
        {"loadLevel('japanstart', true)", true},
        {"loadLevel('japanstart', 1)", false},
        {"loadLevel('japanstart', false)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        enter(kUntimed, 2, kMain);
        game->setPaused(true);
        EXPECT_TRUE(run(c.call)) << "no script error";
        ASSERT_NE(game->getMultiLevel(), nullptr);
        EXPECT_EQ(game->getDeadly(), c.deadly);
        EXPECT_EQ(game->getTimeMode(), kUntimed);
        EXPECT_EQ(game->getNumPlayers(), 2);
        expectPlayStarted();
        backToMap(kUntimed, 2);
    }
}

TEST_F(LevelStartTest, TheButtonsStartTheirLevelInTheShownModeAndTheLockedOnesNothing) {
    type("pardix");
    enter(kUntimed, 2, kBonus);
    click(buttonOf("lab4"));
    EXPECT_EQ(started(), "lab4");
    EXPECT_EQ(game->getTimeMode(), kUntimed);
    EXPECT_EQ(game->getNumPlayers(), 2);
    EXPECT_TRUE(game->getDeadly()) << "the two-player bonus lab4 is the deadly variant";
}

TEST_F(LevelStartTest, ALockedLevelAndThePlayButtonWithoutATargetStartNothing) {
    enter(kTimed, 1, kMain);
    click(buttonOf("lab3"));
    EXPECT_EQ(started(), "") << "lab3 is locked on a new profile";
    click(levels->getPlayButton());
    EXPECT_EQ(started(), "lab2") << "the play button starts the first open level";
}

// Without a name, or with the map hidden, "loadLevel" starts nothing and
// gives the script no error.
TEST_F(LevelStartTest, TheScriptFunctionLoadLevelWithoutANameOrWithTheMapHidden) {
    enter(kTimed, 1, kMain);
    for (const char* call : {"loadLevel()", "loadLevel('')", "loadLevel(nil, true)"}) {
        SCOPED_TRACE(call);
        game->loadLevel("", 0, 1, false);  // forget the last start
        EXPECT_TRUE(run(call)) << "no script error";
        EXPECT_EQ(started(), "");
        EXPECT_EQ(levels->getTransition(), nullptr);
    }
    expectMapStays();
    levels->setAlwaysActive(false);
    levels->setVisible(false);
    game->loadLevel("", 0, 1, false);
    EXPECT_TRUE(run("loadLevel('testmulti')")) << "hidden, the function gives no error";
    EXPECT_EQ(started(), "") << "and starts nothing";
    EXPECT_EQ(game->getMultiLevel(), nullptr);
    EXPECT_FALSE(game->isVisible());
}

TEST_F(LevelStartTest, ThePlayTargetAfterTheModeSelect) {
    const auto& main1 = catalogue()->mainSingleLevels;
    const struct {
        const char* name;
        int levelType;
        size_t done;
        bool allLevels;
        int target;
    } cases[] = {
        {"a new profile", kMain, 0, false, 0},
        {"five levels won", kMain, 5, false, 5},
        {"every level won", kMain, main1.size(), false, 0},
        {"bonus levels", kBonus, 5, false, -1},
        {"the all-levels switch", kMain, 5, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelProgress::instance()->init(Profiles::instance()->activeProfile, "");
        complete(kTimed, main1, 0, c.done);
        if (c.allLevels) type("pardix");
        enter(kTimed, 1, c.levelType);
        EXPECT_EQ(levels->getPlayTarget(), c.target);
    }
    // Another level type leaves the target as it was.
    levels->setLevelType(2);
    levels->calculateScreenState();
    levels->setNextLevelToLastAvailable();
    EXPECT_EQ(levels->getPlayTarget(), 0);
}

TEST_F(LevelStartTest, ThePlayTargetAfterAWin) {
    enter(kTimed, 1, kMain);
    const auto& main1 = catalogue()->mainSingleLevels;
    const struct {
        const char* won;
        int target;
    } cases[] = {
        {"lab2", 1},
        {"dinopart1", 5},
        {"nosuchlevel", 5},  // unchanged
        {"futurefull", 0},   // the last wraps to the first
        {"lab4", 3},
    };
    ASSERT_EQ(main1.back()->name, "futurefull");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        levels->calculateScreenState();
        levels->setNextLevelAfter(c.won);
        EXPECT_EQ(levels->getPlayTarget(), c.target);
    }
    tick();  // the rebuilt buttons placed
    click(levels->getPlayButton());
    EXPECT_EQ(started(), "lab1") << "the play button starts the target, open or not";

    enter(kTimed, 1, kBonus);
    levels->setNextLevelAfter("labcalliper1");
    EXPECT_EQ(levels->getPlayTarget(), -1) << "a bonus list has no play target";
}

TEST_F(LevelStartTest, DisplayNamesWithAndWithoutTheirWords) {
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    const str plain = strings->getString("lab4_level");
    const str deadly = strings->getString("deadlyname");
    const str two = strings->getString("twoplayername");
    const struct {
        bool deadly, nameTwoPlayers;
        int players;
        str expected;
    } cases[] = {
        {false, false, 1, plain},
        {true, false, 1, strings->getString("lab4_level", deadly)},
        {false, true, 1, plain},
        {false, false, 2, plain},
        {false, true, 2, strings->getString("lab4_level", "", two)},
        {true, true, 2, strings->getString("lab4_level", deadly, two)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(LevelSelect::getLevelDisplayName("lab4", c.deadly, c.nameTwoPlayers, c.players), c.expected);
    }
    EXPECT_NE(plain, strings->getString("lab4_level", deadly));
    EXPECT_NE(plain, strings->getString("lab4_level", "", two));
}

// Every level of the catalogue has a name of its own that reads without its
// words and takes both.
TEST_F(LevelStartTest, EveryCatalogueLevelHasADisplayName) {
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    std::set<str> names;
    for (const auto* list : {&catalogue()->mainSingleLevels, &catalogue()->bonusSingleLevels,
                             &catalogue()->mainTwoLevels, &catalogue()->bonusTwoLevels})
        for (const LevelDefinition* d : *list) names.insert(d->name);
    EXPECT_EQ(names.size(), 75u);
    std::set<str> shown;
    for (const str& name : names) {
        SCOPED_TRACE(name);
        const str plain = strings->getString(name + "_level");
        ASSERT_NE(plain, "#####");
        EXPECT_EQ(plain.find("%"), str::npos);
        EXPECT_EQ(plain.front(), std::toupper(static_cast<unsigned char>(plain.front())));
        const str both = strings->getString(name + "_level", "[D]", "[T]");
        EXPECT_NE(both.find("[D]"), str::npos);
        EXPECT_NE(both.find("[T]"), str::npos);
        shown.insert(plain);
    }
    EXPECT_EQ(shown.size(), names.size()) << "no two levels read the same";
}

}  // namespace
