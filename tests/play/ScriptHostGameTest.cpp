// The script host in the whole game: the screens' functions bound once the
// screens exist, and the developer aids acting on the goos of a level being
// played by two players.
#include "GameFixture.h"

#include "platform/TScript.h"
#include "world/ElementEntity.h"

#include <lua.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class ScriptHostGameTest : public GameTest {
protected:
    TScript* host() const { return ScriptManager::instance()->getScript(); }
    void run(const std::string& line) { EXPECT_TRUE(host()->DoLuaString(line.c_str())) << line; }
    std::string eval(const std::string& expression) {
        run("result = tostring(" + expression + ")");
        lua_State* L = host()->GetState();
        lua_getglobal(L, "result");
        const char* text = lua_tostring(L, -1);
        std::string out = text ? text : "";
        lua_pop(L, 1);
        return out;
    }
    double number(const std::string& expression) { return std::stod(eval(expression)); }
    // Two goos of different sizes, the level not cheated.
    void twoGoos() {
        ASSERT_TRUE(play("fixtureone", 1, 2));
        ASSERT_EQ(game->getNumGreyGoos(), 2);
        reset();
    }
    void reset() {
        game->getGreyGoo(0)->setActualArea(kArea0);
        game->getGreyGoo(1)->setActualArea(kArea1);
        game->setCheated(false);
    }
    static constexpr double kArea0 = 400.0;
    static constexpr double kArea1 = 900.0;
};

TEST_F(ScriptHostGameTest, TheScreensFunctionsAreGlobalsOnceTheScreensExist) {
    const char* globals[] = {"nextInMultiLevel",  "setTipTitle",    "setTipText",        "setTipImage",
                             "activateTipWindow", "getNumPlayers",  "get2PlayerControl", "addAllowedSong",
                             "setRepeatSameSong", "isLevelDeadly",  "loadLevel",         "cout",
                             "reload",            "load"};
    for (const char* global : globals) EXPECT_EQ(eval(std::string("type(") + global + ")"), "function") << global;
}

TEST_F(ScriptHostGameTest, GooAreaReadsAPlayersGooWithoutCheating) {
    twoGoos();
    const struct {
        const char* call;
        double area;
    } cases[] = {
        {"getGooArea()", kArea0},      {"getGooArea(0)", kArea0}, {"getGooArea(1)", kArea1},
        {"getGooArea('1')", kArea1},   {"getGooArea(0.5)", kArea1}, {"getGooArea(2)", 0.0},
        {"getGooArea(-1)", 0.0},       {"getGooArea(nil)", kArea0}, {"getGooArea('x')", kArea0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_DOUBLE_EQ(number(c.call), c.area);
    }
    EXPECT_FALSE(game->getCheated());
}

// "bigger" triples and "mult" multiplies the goos a player index picks
// (every goo without one); both mark the level cheated, also when they
// change nothing.
TEST_F(ScriptHostGameTest, BiggerAndMultGrowThePickedGoosAndMarkTheLevelCheated) {
    twoGoos();
    const struct {
        const char* call;
        double factor0, factor1;
    } cases[] = {
        // bigger
        {"bigger()", 3, 3},
        {"bigger(-1)", 3, 3},
        {"bigger(1)", 1, 3},
        {"bigger('0')", 3, 1},
        {"bigger(1.4)", 1, 3},
        {"bigger(2)", 1, 1},
        {"bigger(-2)", 1, 1},
        // mult
        {"mult(2, 0)", 2, 1},
        {"mult(2)", 2, 2},
        {"mult(0.5, 1)", 1, 0.5},
        {"mult('3', '1')", 1, 3},
        // factors that would spoil a size change nothing
        {"mult(0)", 1, 1},
        {"mult(-2)", 1, 1},
        {"mult()", 1, 1},
        {"mult('x')", 1, 1},
        {"mult(0/0)", 1, 1},
        {"mult(math.huge)", 1, 1},
        {"mult(1e308)", 1, 1},  // the product is not finite
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        reset();
        run(c.call);
        EXPECT_DOUBLE_EQ(game->getGreyGoo(0)->getActualArea(), kArea0 * c.factor0);
        EXPECT_DOUBLE_EQ(game->getGreyGoo(1)->getActualArea(), kArea1 * c.factor1);
        EXPECT_TRUE(game->getCheated());
    }
}

TEST_F(ScriptHostGameTest, SpecialEntitiesCountAtOnceWithoutCheating) {
    ASSERT_TRUE(play("fixturespecial"));
    const int most = std::numeric_limits<int>::max();
    const struct {
        const char* call;
        int total;  // after the call, counted from the level start
    } cases[] = {
        {"addSpecialEaten(2.5)", 3},  {"addSpecialEaten(-1)", 3}, {"addSpecialEaten(0)", 3},
        {"addSpecialEaten()", 3},     {"addSpecialEaten('4')", 7}, {"addSpecialEaten(0.4)", 7},
        {"addSpecialEaten(1e12)", most}, {"addSpecialEaten(1e12)", most},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        run(c.call);
        EXPECT_EQ(game->getNumSpecialEaten(), c.total);
        EXPECT_EQ(game->getNumSpecialEatenInLevel(), c.total);
        EXPECT_FALSE(game->getCheated());
    }
}

}  // namespace
