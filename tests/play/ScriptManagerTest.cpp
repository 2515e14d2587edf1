// The script host: the functions it registers, the start-up scripts, threads
// for the console and errors that never stop the game.
#include "play/ScriptManager.h"

#include "platform/TFile.h"
#include "platform/TScript.h"
#include "state/Options.h"
#include "support/TestPlatform.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/core/Timer.h"
#include "zgui/ui/ConsolePrompt.h"
#include "zgui/ui/Manager.h"

#include <lua.h>

#include <memory>
#include <string>

namespace {

class ScriptManagerTest : public ::testing::Test {
protected:
    ScriptManagerTest() : platform(data.str()) {}
    void TearDown() override {
        ScriptManager::deleteInstance();
        ZGUI::SaveReplay::deleteInstance();
        ZGUI::Manager::deleteInstance();
        Options::deleteInstance();
    }
    void run(const std::string& line) { EXPECT_TRUE(ScriptManager::instance()->getScript()->DoLuaString(line.c_str())); }
    // Runs a line on the main host and gives the global "result" as text.
    std::string eval(const std::string& expression) {
        TScript* script = ScriptManager::instance()->getScript();
        EXPECT_TRUE(script->DoLuaString(("result = tostring(" + expression + ")").c_str()));
        lua_State* L = script->GetState();
        lua_getglobal(L, "result");
        const char* text = lua_tostring(L, -1);
        std::string out = text ? text : "";
        lua_pop(L, 1);
        return out;
    }
    TempDir data;
    TestPlatform platform;
};

TEST_F(ScriptManagerTest, TheFrameworkFunctionsAreGlobals) {
    struct Case {
        const char* expression;
        const char* result;
    } cases[] = {
        {"type(randomInt)", "function"},
        {"randomInt(3, 4)", "3"},
        {"randomDouble(2, 2)", "2.0"},
        {"distanceBetweenPoints(0, 0, 3, 4)", "5.0"},
        {"intToCommaString(1234567)", "1#####234#####567"},  // no string table in this data set
        {"select('#', ZASSERT(false))", "0"},
        {"select('#', DEBUG_OUTPUT('x'))", "0"},
        {"getDeltaT()", "0.016"},
        {"getSpeed()", "1.0"},
        {"getString('nokey', 5)", "#####"},
        {"type(setReplaySaving)", "function"},
        {"type(cout)", "nil"},  // no manager: no console
        {"io", "nil"},
        {"os", "nil"},
        {"math.floor(2.5)", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(eval(c.expression), c.result);
    }
    run("setSpeed(2)");
    EXPECT_EQ(eval("getDeltaT()"), "0.032");
    run("setSpeed(0)");
    EXPECT_EQ(eval("getSpeed()"), "2.0") << "a speed below 1e-8 is ignored";
    run("setReplaySaving(true)");
    EXPECT_TRUE(ZGUI::SaveReplay::instance()->isSaving());
    ZGUI::Timer::deleteInstance();
}

TEST_F(ScriptManagerTest, TheConsoleFunctionsAreBoundToTheManagersConsole) {
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    EXPECT_EQ(eval("type(cout)"), "function");
    run("cout('hello')");
    EXPECT_EQ(manager->getConsolePrompt()->getOldLines().back(), "hello");
}

TEST_F(ScriptManagerTest, StartUpScriptsRunInOrderAndAFailureDoesNotStopTheNext) {
    data.write("scripts/tips.lua", "order = 'tips'\n");
    data.write("scripts/comics.lua", "order = order .. ',comics'\nthis is not lua\n");
    data.write("scripts/levelmusic.lua", "order = order .. ',music'\nfunction levelmusic_default() end\n");
    TFile::ScanFolderForResources(data.str() + "/");
    EXPECT_EQ(eval("order"), "tips,music") << "comics.lua failed to load; the next still ran";
    EXPECT_EQ(eval("type(levelmusic_default)"), "function");
}

TEST_F(ScriptManagerTest, ThreadsShareTheStateAndAreOwnedByTheirCaller) {
    std::unique_ptr<TScript> thread(ScriptManager::instance()->getScriptThread());
    ASSERT_TRUE(thread);
    EXPECT_TRUE(thread->DoLuaString("shared = 7"));
    EXPECT_EQ(eval("shared"), "7");
    EXPECT_FALSE(thread->DoLuaString("error('boom')")) << "reported, not fatal";
    EXPECT_TRUE(thread->DoLuaString("shared = shared + 1"));
    EXPECT_EQ(eval("shared"), "8");
    thread.reset();
}

}  // namespace
