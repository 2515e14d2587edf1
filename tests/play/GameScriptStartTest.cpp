// The level scripts at a real level start: the multi-level's tip and music
// functions run by the start, on the game's script host, with the shipped
// level-music script.
#include "GameFixture.h"

#include "play/TipWindow.h"
#include "world/MultiLevel.h"

#include <lua.h>

#include <string>
#include <vector>

namespace {

// Starts levels whose definitions name Lua functions and checks what those functions did to the
// game. The constructor defines two multi-levels, SetUp defines the functions they name, and play
// runs them as part of the start. Results come back through Lua globals, the multi-level's song
// list and the tip window. The names in the XML and in the Lua text have to match.
class GameScriptStartTest : public GameTest {
protected:
    GameScriptStartTest() {
        multiLevel("fixturesparky", R"(<multilevel victorytype="0" levelmusicscript="sparkytwice">)"
                                    R"(<level name="testopen" triggerarea="3000"/></multilevel>)");
        multiLevel("fixturetip", R"(<multilevel victorytype="0" tipscriptfunction="tipfortest">)"
                                 R"(<level name="testopen" triggerarea="3000"/></multilevel>)");
    }
    void SetUp() override {
        GameTest::SetUp();
        // The variable seen is deliberately not local: as a global it outlives the call, and the
        // test can read it afterwards.
        run("function sparkytwice() addAllowedSong('sparky') addAllowedSong('sparky') end\n"
            "function tipfortest()\n"
            "  seen = getNumPlayers() .. ' ' .. tostring(isLevelDeadly()) .. ' ' .. get2PlayerControl(1)\n"
            "  setTipText('Eat what is smaller') activateTipWindow()\n"
            "end\n");
    }
    void run(const std::string& lua) {
        EXPECT_TRUE(ScriptManager::instance()->getScript()->DoLuaString(lua.c_str())) << lua;
    }
    std::string global(const std::string& name) {
        // Going through tostring lets numbers and booleans be read as text, and an unset name
        // comes back as the word nil.
        run("result = tostring(" + name + ")");
        lua_State* L = ScriptManager::instance()->getScript()->GetState();
        lua_getglobal(L, "result");
        const char* text = lua_tostring(L, -1);
        // Copied before the pop, because Lua guarantees the text only while its value is on the
        // stack.
        std::string out = text ? text : "";
        lua_pop(L, 1);
        return out;
    }
    std::vector<int> songs() const { return game->getMultiLevel()->allowedSongs; }
};

TEST_F(GameScriptStartTest, EachStartCollectsItsOwnSongs) {
    ASSERT_TRUE(play("fixturesparky"));
    // Adding the same song twice lists it twice. A list carried over to the second start would
    // hold four entries.
    EXPECT_EQ(songs(), (std::vector<int>{2, 2}));
    ASSERT_TRUE(play("fixturesparky"));
    EXPECT_EQ(songs(), (std::vector<int>{2, 2})) << "a new start begins with an empty list";
    ASSERT_TRUE(play("fixtureone"));
    EXPECT_EQ(songs(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "no levelmusicscript: levelmusic_default";
}

TEST_F(GameScriptStartTest, WithoutATipFunctionPlayRuns) {
    ASSERT_TRUE(play("fixtureone"));
    EXPECT_FALSE(game->getTipWindow()->isVisible());
    EXPECT_FALSE(game->isTipVisible());
    step(10);
    EXPECT_GT(game->getGameTime(), 0.0) << "play is not frozen";
}

TEST_F(GameScriptStartTest, ATipFunctionSeesTheLevelAndFreezesPlay) {
    ASSERT_TRUE(play("fixturetip", 1, 2, true));
    // Two players, deadly and the first player's keys: the function runs after the start has set
    // these values.
    EXPECT_EQ(global("seen"), "2 true asdf");
    EXPECT_EQ(game->getTipWindow()->getTipText(), "Eat what is smaller");
    EXPECT_TRUE(game->getTipWindow()->isVisible());
    EXPECT_TRUE(game->isTipVisible());
    step(10);
    // The same ten steps move the clock in the test above, where no tip shows.
    EXPECT_EQ(game->getGameTime(), 0.0) << "frozen while the tip shows";
    // The next start clears the tip before its own tip function runs.
    ASSERT_TRUE(play("fixtureone"));
    EXPECT_EQ(game->getTipWindow()->getTipText(), "");
}

}  // namespace
