// Starting a level from the map: what an empty name, a level that does not
// start and the script function "loadLevel" do; the play target after the
// mode select and after a win; the level names the player reads.
#include "LevelSelectFixture.h"

#include "platform/TScript.h"
#include "play/Cheats.h"
#include "online/HighScoreWindow.h"
#include "play/GameWindow.h"
#include "play/ScriptManager.h"
#include "world/ElementEntity.h"
#include "world/PrototypeSource.h"
#include "zgui/core/StringTable.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/TextButton.h"

#include <cctype>
#include <set>

namespace {

class LevelStartTest : public LevelSelectTest {
protected:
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
        return scores ? scores->getSelectedLevelName() : std::string("(no high-score screen)");
    }
    // Nothing changed: the map shown and usable, the front-end music on.
    void expectMapStays() {
        EXPECT_TRUE(isShownAndActive("levelselect"));
        EXPECT_FALSE(game->isVisible());
        EXPECT_TRUE(IntroLoop::instance()->isPlaying());
        EXPECT_FALSE(IntroLoop::instance()->isFadingOut());
        EXPECT_FALSE(MusicSystem::instance()->isJukeboxOn());
    }

    GameWindow* game = nullptr;
};

TEST_F(LevelStartTest, AnEmptyNameDoesNothingAtAll) {
    enter(kTimed, 1, kMain);
    levels->setTransitionToLevel("", kTimed, 1, false, levels);
    EXPECT_EQ(started(), "") << "no load was asked for";
    expectMapStays();
}

// No prototype at all while it is current: no level can place its goo, so
// none starts.
class NoPrototypes : public PrototypeSource {
public:
    NoPrototypes() : previous(PrototypeSource::current()) { PrototypeSource::setCurrent(this); }
    ~NoPrototypes() override { PrototypeSource::setCurrent(previous); }
    std::shared_ptr<ElementEntity> getDef(const str&) const override { return nullptr; }

private:
    PrototypeSource* previous;
};

// The level is loaded first; the fade and the music change only once it has
// loaded.
TEST_F(LevelStartTest, ALevelThatDoesNotStartLeavesTheMapShownAndTheMusicOn) {
    enter(kTimed, 1, kMain);
    {
        NoPrototypes none;
        click(buttonOf("lab2"));
        EXPECT_EQ(started(), "lab2") << "the start was asked for";
        settle();
    }
    expectMapStays();
    EXPECT_NE(levels->getMapPicture(), nullptr);
    click(levels->getBackButton());
    settle();
    EXPECT_TRUE(isShownAndActive("mainmenu")) << "the map stays usable";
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

TEST_F(LevelStartTest, TheScriptFunctionLoadLevel) {
    const struct {
        const char* call;
        const char* started;  // empty: nothing
        bool deadly;
    } cases[] = {
        {"loadLevel('lab4')", "lab4", false},
        {"loadLevel('dinoegg2', true)", "dinoegg2", true},
        {"loadLevel('lab1', 1)", "lab1", false},
        {"loadLevel('lab3', false)", "lab3", false},
        {"loadLevel()", "", false},
        {"loadLevel('')", "", false},
    };
    enter(kTimed, 1, kMain);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        game->loadLevel("", 0, 1, false);  // forget the last start
        EXPECT_TRUE(run(c.call)) << "no script error";
        EXPECT_EQ(started(), c.started);
        if (*c.started) {
            EXPECT_EQ(game->getDeadly(), c.deadly);
            EXPECT_EQ(game->getTimeMode(), kTimed);
            EXPECT_EQ(game->getNumPlayers(), 1);
        }
    }
    levels->setAlwaysActive(false);
    levels->setVisible(false);
    game->loadLevel("", 0, 1, false);
    EXPECT_TRUE(run("loadLevel('lab4')")) << "hidden, the function gives no error";
    EXPECT_EQ(started(), "") << "and starts nothing";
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
