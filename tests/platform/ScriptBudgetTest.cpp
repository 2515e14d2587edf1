#include "platform/TScript.h"
#include "platform/TScriptBudget.h"
#include "platform/TSignals.h"
#include "LuaGlobals.h"

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <csignal>
#include <string>

// Scripts that would hold the game for good, each stopped by a limit of the
// call it runs in, whatever it does to go on; the host goes on after them.
// The limits are small here and the clock stands still unless a case moves
// it, so no case depends on the machine's speed.
namespace {

constexpr int64_t kTestInstructions = 1000000;
constexpr size_t kTestMemory = size_t(8) << 20;

double gClock = 0.0;
double gClockStep = 0.0;
// Each reading moves the clock on by gClockStep.
double testClock() {
    const double now = gClock;
    gClock += gClockStep;
    return now;
}

class ScriptBudget : public ::testing::Test {
protected:
    void SetUp() override {
        TScriptBudget::SetInstructions(kTestInstructions);
        TScriptBudget::SetMemoryBytes(kTestMemory);
        gClock = 0.0;
        gClockStep = 0.0;
        TScriptBudget::SetClock(testClock);
        L = script.GetState();
        // A game function that calls back into Lua, as the runners do.
        lua_pushlightuserdata(L, &script);
        lua_pushcclosure(
            L,
            [](lua_State* S) {
                auto* host = static_cast<TScript*>(lua_touserdata(S, lua_upvalueindex(1)));
                lua_getglobal(S, "callee");
                host->RunFunction(0, 0);
                return 0;
            },
            1);
        lua_setglobal(L, "callGame");
        lua_pushcfunction(L, [](lua_State*) {
            TSignals::Request(SIGTERM);
            return 0;
        });
        lua_setglobal(L, "askToStop");
    }
    void TearDown() override {
        TSignals::Clear();
        TScriptBudget::Reset();
    }

    // The script fails with the message, nothing after the stop ran, and
    // the host runs the next call as before.
    void expectStopped(const std::string& text, const std::string& message) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(script.DoLuaString("escaped = nil"));
        EXPECT_FALSE(script.DoLuaString(text.c_str()));
        gClockStep = 0.0;
        TSignals::Clear();
        EXPECT_NE(script.GetLastError().find(message), std::string::npos) << script.GetLastError();
        EXPECT_EQ(globalString(L, "escaped"), "<nil>") << "an instruction ran after the stop";
        EXPECT_EQ(lua_gettop(L), 0);
        EXPECT_EQ(TScriptBudget::Reason(), TScriptBudget::Stop::None) << "the stop outlived its call";
        ASSERT_TRUE(script.DoLuaString("local n = 0 for i = 1, 1000 do n = n + i end after = n"));
        EXPECT_EQ(globalString(L, "after"), "500500");
    }

    TScript script;
    lua_State* L = nullptr;
};

// A script, and what it is.
struct Case {
    const char* what;
    const char* text;
};

TEST_F(ScriptBudget, NothingInsideTheScriptOutlastsItsInstructions) {
    const Case cases[] = {
        {"a loop", "while true do end"},
        {"protected calls in a loop", "while true do pcall(function() while true do end end) end escaped = 1"},
        {"protected calls nested",
         "local function deep(n) if n > 0 then pcall(deep, n - 1) end while true do end end deep(50) escaped = 1"},
        {"an error handler that loops",
         "while true do xpcall(function() error('x') end, function() while true do end end) end escaped = 1"},
        {"a handler of the stop itself",
         "xpcall(function() while true do end end, function() escaped = 1 while true do end end) escaped = 2"},
        {"a coroutine resumed in a loop",
         "local co = coroutine.wrap(function() while true do coroutine.yield() end end)\n"
         "while true do pcall(co) end escaped = 1"},
        {"coroutines made in a loop",
         "while true do coroutine.resume(coroutine.create(function() while true do end end)) end escaped = 1"},
        {"a coroutine catching inside",
         "coroutine.wrap(function() while true do pcall(function() while true do end end) end end)() escaped = 1"},
        {"a game function calling back",
         "function callee() while true do end end while true do pcall(callGame) end escaped = 1"},
        {"a pattern on a long text", "pcall(string.find, ('a'):rep(100000), '.-b') escaped = 1"},
        {"a pattern as a method", "local s = ('a'):rep(100000) escaped = s:find('.-.-b')"},
        {"gmatch on a long text", "for w in ('a'):rep(100000):gmatch('.-b') do end escaped = 1"},
        {"gsub on a long text", "escaped = ('a'):rep(100000):gsub('.-b', '')"},
        {"a back-reference", "escaped = ('a'):rep(200000):find('(a*)%1b')"},
        {"a plain search", "escaped = ('a'):rep(1000000):find(('a'):rep(100000) .. 'b', 1, true)"},
        {"a move of a huge range", "pcall(table.move, {}, 1, 1e15, 2) escaped = 1"},
        {"inserts at the front",
         "local t = {} for i = 1, 5000 do t[i] = i end while true do table.insert(t, 1, 0) table.remove(t, 1) end"},
        {"a sort of long texts",
         "local s = ('a'):rep(2^20) local t = {} for i = 1, 2000 do t[i] = s end pcall(table.sort, t) escaped = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectStopped(c.text, "budget of 1000000 instructions");
    }
    // A function the game calls by name.
    ASSERT_TRUE(script.DoLuaString("function spin() while true do pcall(spin) end end"));
    lua_getglobal(L, "spin");
    EXPECT_FALSE(script.RunFunction(0, 0));
    EXPECT_NE(script.GetLastError().find("budget"), std::string::npos) << script.GetLastError();
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptBudget, MemoryHasItsCap) {
    const Case cases[] = {
        {"a 2^30 repetition", "escaped = string.rep('x', 2^30)"},
        {"repetitions in a loop", "while true do pcall(string.rep, 'x', 2^30) end"},
        {"a table fill", "local t = {} for i = 1, 1e9 do t[i] = ('x'):rep(1000) end escaped = 1"},
        {"table fills in a loop",
         "while true do pcall(function() local t = {} for i = 1, 1e9 do t[i] = ('x'):rep(1000) end end) end"},
        {"doubling a text", "local s = 'x' while true do s = s .. s end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectStopped(c.text, "memory limit of 8 MiB");
    }
    // A script that stays under the cap keeps what it made.
    ASSERT_TRUE(script.DoLuaString("kept = string.rep('x', 2^20)"));
    lua_getglobal(L, "kept");
    EXPECT_EQ(lua_rawlen(L, -1), size_t(1) << 20);
    lua_pop(L, 1);
}

TEST_F(ScriptBudget, WallTimeAndStopRequestsEndACall) {
    // Instructions that cost far more than their count: only the clock
    // stops them.
    TScriptBudget::SetInstructions(INT64_MAX);
    gClockStep = 0.25;
    expectStopped("while true do pcall(function() while true do end end) end", "its 2.0 seconds");
    EXPECT_DOUBLE_EQ(TScriptBudget::SecondsLeft(), TScriptBudget::kSeconds) << "a new call has all its time";

    gClockStep = 0.0;
    expectStopped("askToStop() while true do pcall(function() while true do end end) end", "game is closing");
    // Without limits only the stop request ends a call.
    TSignals::Clear();
    TScriptBudget::SetUnlimited(true);
    expectStopped("local n = 0 while true do n = n + 1 if n == 200000 then askToStop() end end", "game is closing");
}

// A game function doing work that takes the clock's gSlowWork seconds, with
// the script's clock standing still meanwhile, as the game's bound functions
// do; "slowCallback" also calls back into Lua ("callee") and "slowFailing"
// leaves by a Lua error.
double gSlowWork = 0.0;
int slowWork(lua_State* L, bool callBack, bool fail) {
    const bool paused = TScriptBudget::PauseClock();
    gClock += gSlowWork;
    if (callBack) {
        lua_getglobal(L, "callee");
        lua_call(L, 0, 0);
    }
    if (fail) luaL_error(L, "the work failed");
    if (paused) TScriptBudget::ResumeClock();
    return 0;
}

TEST_F(ScriptBudget, TheGamesWorkDoesNotCountAgainstTheScriptsTime) {
    TScriptBudget::SetInstructions(INT64_MAX);
    lua_register(L, "slow", [](lua_State* S) { return slowWork(S, false, false); });
    lua_register(L, "slowCallback", [](lua_State* S) { return slowWork(S, true, false); });
    lua_register(L, "slowFailing", [](lua_State* S) { return slowWork(S, false, true); });
    EXPECT_FALSE(TScriptBudget::PauseClock()) << "no call, no clock to stop";

    // Three 1.5 s pieces of the game's work in a call of 2 s, and script
    // work after them long enough for the clock to be read.
    gSlowWork = 1.5;
    ASSERT_TRUE(script.DoLuaString("function callee() end slow() slow() slow() for i = 1, 1000 do end done = 1")) << script.GetLastError();
    EXPECT_EQ(globalString(L, "done"), "1");
    ASSERT_TRUE(script.DoLuaString("slowCallback() slowCallback() for i = 1, 1000 do end done = 2")) << script.GetLastError();
    EXPECT_EQ(globalString(L, "done"), "2");

    // Lua run from inside the game's work is the script's: a loop there is
    // stopped by the clock as anywhere.
    gClockStep = 0.25;
    gSlowWork = 0.0;
    expectStopped("function callee() while true do end end slowCallback() escaped = 1", "its 2.0 seconds");
    // The clock goes on after an error left the game's work.
    gClockStep = 0.25;
    expectStopped("pcall(slowFailing) while true do end", "its 2.0 seconds");
    // The game's work is excused only so far: calling it over and over
    // still ends.
    gClockStep = 0.0;
    gSlowWork = 1.0;
    expectStopped("while true do slow() end", "its 2.0 seconds");
    EXPECT_GT(gClock, TScriptBudget::kGameWorkSeconds + TScriptBudget::kSeconds);
}

TEST_F(ScriptBudget, TheGuardedFunctionsKeepTheirResults) {
    ASSERT_TRUE(script.DoLuaString(
        "empty = #string.rep('', 2^53) .. #string.rep('', 2^53, '')\n"
        "reps = string.rep('ab', 3, '-')\n"
        "local t = {5, 3, 9, 1} table.sort(t) sorted = table.concat(t, ',')\n"
        "table.sort(t, function(a, b) return a > b end) reversed = table.concat(t, ',')\n"
        "table.insert(t, 1, 0) table.insert(t, 7) table.remove(t, 2) table.remove(t) edited = table.concat(t, ',')\n"
        "moved = table.concat(table.move({1, 2, 3}, 1, 3, 2), ',')\n"
        "local ok, a, b = xpcall(function(x, y) return x + y, x * y end, print, 3, 4) called = tostring(ok) .. a .. b\n"
        "local ok2, h = xpcall(error, function(e) return 'handled ' .. e end, 'boom', 0) handled = tostring(ok2) .. h\n"
        "local co = coroutine.wrap(function() return xpcall(function() coroutine.yield(1) return 2 end, print) end)\n"
        "yielded = co() .. tostring(co())\n"
        "plain = getmetatable(setmetatable({}, {__index = {v = 7}})).__index.v\n"
        "local f = load('return 6 * 7') loaded = f()\n"));
    EXPECT_EQ(globalString(L, "empty"), "00");
    EXPECT_EQ(globalString(L, "reps"), "ab-ab-ab");
    EXPECT_EQ(globalString(L, "sorted"), "1,3,5,9");
    EXPECT_EQ(globalString(L, "reversed"), "9,5,3,1");
    EXPECT_EQ(globalString(L, "edited"), "0,5,3,1");
    EXPECT_EQ(globalString(L, "moved"), "1,1,2,3");
    EXPECT_EQ(globalString(L, "called"), "true712");
    EXPECT_EQ(globalString(L, "handled"), "falsehandled boom");
    EXPECT_EQ(globalString(L, "yielded"), "1true");
    EXPECT_EQ(globalString(L, "plain"), "7");
    EXPECT_EQ(globalString(L, "loaded"), "42");
}

}  // namespace
