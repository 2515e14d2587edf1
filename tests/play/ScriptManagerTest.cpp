// The script host: the functions it registers, the start-up scripts, threads
// for the console and errors that never stop the game.
#include "play/ScriptManager.h"

#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TScript.h"
#include "platform/TScriptBudget.h"
#include "play/LuaBinding.h"
#include "state/Options.h"
#include "support/TestPlatform.h"
#include "tools/scoreserver/TinyHttpServer.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/core/Timer.h"
#include "zgui/ui/ConsolePrompt.h"
#include "zgui/ui/Manager.h"

#include <lua.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A port on which nothing listens.
int closedPort() { return TinyHttpServer::closedPort(); }

std::string okReply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

class ScriptManagerTest : public ::testing::Test {
protected:
    ScriptManagerTest() : platform(data.str()) {}
    void TearDown() override {
        // A test may have changed the scripts' limits or their clock.
        TScriptBudget::Reset();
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

// A damaged start-up script that would never end is stopped by its budget
// and reported; the game goes on without it, with the other scripts.
TEST_F(ScriptManagerTest, AStartUpScriptThatNeverEndsIsStoppedAndTheNextRun) {
    TScriptBudget::SetInstructions(1000000);
    data.write("scripts/tips.lua", "while true do pcall(function() while true do end end) end\n"
                                   "function tip_lab2() end\n");
    data.write("scripts/comics.lua", "function comic_start() end\n");
    data.write("scripts/levelmusic.lua", "function levelmusic_default() end\n");
    TFile::ScanFolderForResources(data.str() + "/");
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ::testing::internal::CaptureStderr();
    ScriptManager::instance();
    const std::string said = ::testing::internal::GetCapturedStderr();
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
    EXPECT_NE(said.find("scripts/tips.lua): the script ran past its budget of 1000000 instructions and was stopped"),
              std::string::npos)
        << said;
    EXPECT_EQ(eval("type(tip_lab2)"), "nil");
    EXPECT_EQ(eval("type(comic_start)"), "function");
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

// What the start-up scripts can call while they run: rows 1 to 26, none of
// the screens' functions. A script calling one at load time stops there; the
// next script still runs.
TEST_F(ScriptManagerTest, StartUpScriptsSeeTheFunctionsOfTheHostAndTheConsoleOnly) {
    data.write("scripts/tips.lua",
               "local names = {'randomInt', 'randomDouble', 'distanceBetweenPoints', 'intToFrancs',\n"
               "  'intToCommaString', 'ZASSERT', 'DEBUG_OUTPUT', 'getDeltaT', 'getSpeed', 'setSpeed', 'getString',\n"
               "  'setReplaySaving', 'bigger', 'mult', 'getGooArea', 'addSpecialEaten', 'printWebsite',\n"
               "  'validProfileName', 'createProfile', 'changeProfileName', 'getLevelRank', 'getLevelScores',\n"
               "  'submitScores', 'cout', 'reload', 'load'}\n"
               "missing = ''\n"
               "for _, name in ipairs(names) do if type(_G[name]) ~= 'function' then missing = missing .. name .. ' ' end end\n"
               "screens = ''\n"
               "for _, name in ipairs({'nextInMultiLevel', 'setTipText', 'activateTipWindow', 'isLevelDeadly',\n"
               "  'loadLevel', 'createComic'}) do screens = screens .. type(_G[name]) .. ' ' end\n"
               "counted = #names\n"
               "setTipText('too early')\n"
               "after = 'reached'\n");
    data.write("scripts/comics.lua", "comics = 'ran'\n");
    TFile::ScanFolderForResources(data.str() + "/");
    ZGUI::Manager::instance();  // the console the host binds to
    EXPECT_EQ(eval("counted"), "26");
    EXPECT_EQ(eval("missing"), "");
    EXPECT_EQ(eval("screens"), "nil nil nil nil nil nil ");
    EXPECT_EQ(eval("after"), "nil") << "tips.lua stopped at the call";
    EXPECT_EQ(eval("comics"), "ran") << "the next script ran";
}

// Without a gameplay screen the developer aids do nothing and give 0, and
// no argument of rows 13 to 23 raises a Lua error: each gives its result
// count and its default.
TEST_F(ScriptManagerTest, HostFunctionsTakeAnyArgumentsWithoutAScreen) {
    const struct {
        const char* call;
        const char* results;  // the count of results
        const char* first;    // the first result as text
    } cases[] = {
        {"getGooArea()", "1", "0.0"},
        {"getGooArea('3')", "1", "0.0"},
        {"getGooArea({})", "1", "0.0"},
        {"bigger()", "0", "nil"},
        {"bigger(true)", "0", "nil"},
        {"mult(2, 0)", "0", "nil"},
        {"mult({}, print)", "0", "nil"},
        {"addSpecialEaten(2.5)", "0", "nil"},
        {"addSpecialEaten(1e12)", "0", "nil"},
        {"addSpecialEaten('many')", "0", "nil"},
        {"printWebsite()", "1", ""},
        {"printWebsite({})", "1", ""},
        {"printWebsite('file:///etc/hostname')", "1", ""},
        {"validProfileName('ann')", "1", ""},
        {"createProfile('ann')", "1", ""},
        {"changeProfileName(12, 'bob')", "1", ""},
        {"getLevelRank(12, 'lab2', 'one')", "1", ""},
        {"getLevelScores(1, 10, 'lab2', 'one')", "1", ""},
        {"submitScores(12)", "1", ""},
        {"submitScores()", "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(eval(std::string("select('#', ") + c.call + ")"), c.results);
        EXPECT_EQ(eval(std::string("(") + c.call + ")"), c.first);
    }
}

TEST_F(ScriptManagerTest, PrintWebsitePostsItsFixedBodyAndGivesTheReply) {
    TinyHttpServer server([](TinyHttpServer::Connection& c) { c.send(okReply("<p>hello</p>")); });
    EXPECT_EQ(eval("printWebsite('" + server.url("page.htm") + "')"), "<p>hello</p>");
    ASSERT_EQ(server.requestCount(), 1u);
    const TinyHttpServer::Request request = server.takeRequest();
    EXPECT_EQ(request.requestLine, "POST /page.htm HTTP/1.1");
    EXPECT_EQ(request.body, ScriptManager::kPrintWebsiteBody);
    EXPECT_EQ(request.body.size(), 29u);

    EXPECT_EQ(eval("printWebsite('http://127.0.0.1:" + std::to_string(closedPort()) + "/')"), "")
        << "nothing listens";
}

// printWebsite follows the score requests' address rule: https anywhere,
// plain http only to this machine and never through a proxy.
TEST_F(ScriptManagerTest, PrintWebsiteSendsPlainHttpOnlyToThisMachineAndNeverThroughAProxy) {
    TinyHttpServer server([](TinyHttpServer::Connection& c) { c.send(okReply("direct")); });
    TinyHttpServer proxy([](TinyHttpServer::Connection& c) { c.send(okReply("proxied")); });
    const char* names[] = {"http_proxy", "no_proxy", "NO_PROXY"};
    std::string saved[3];
    bool had[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) {
            had[i] = true;
            saved[i] = v;
        }
        ::unsetenv(names[i]);
    }
    ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.port())).c_str(), 1);

    EXPECT_EQ(eval("printWebsite('" + server.url("page.htm") + "')"), "direct");
    EXPECT_EQ(eval("printWebsite('http://example.org/page.htm')"), "") << "plain http off this machine";
    EXPECT_EQ(eval("printWebsite('http://192.0.2.1/page.htm')"), "");
    EXPECT_EQ(eval("printWebsite('ftp://127.0.0.1/page.htm')"), "");
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(proxy.requestCount(), 0u) << "something went through the proxy";

    for (int i = 0; i < 3; ++i) {
        ::unsetenv(names[i]);
        if (had[i]) ::setenv(names[i], saved[i].c_str(), 1);
    }
}

double gTestClock = 0.0;
double movingClock() { return gTestClock += 0.25; }
double standingClock() { return gTestClock; }

// Work of the game's that takes longer than a script's whole time, as
// loading a comic's pictures may on a slow machine.
struct SlowGameWork {
    int load(lua_State*) {
        gTestClock += 1.5 * TScriptBudget::kSeconds;
        ++loads;
        return 0;
    }
    int loads = 0;
};
int slowPlainWork(lua_State*) {
    gTestClock += 1.5 * TScriptBudget::kSeconds;
    return 0;
}

// The game's functions a script calls do not spend the script's time: the
// script goes on after them and finishes. Its own loop is still stopped.
TEST_F(ScriptManagerTest, TheGamesOwnWorkDoesNotSpendAScriptsTime) {
    gTestClock = 0.0;
    TScriptBudget::SetClock(standingClock);
    TScriptBudget::SetInstructions(INT64_MAX);
    SlowGameWork work;
    lua_State* L = ScriptManager::instance()->getScript()->GetState();
    registerLuaMember(L, "loadPictures", &work, &SlowGameWork::load);
    registerLuaFunction(L, "loadMore", &slowPlainWork);
    EXPECT_EQ(eval("(function() loadPictures() loadMore() loadPictures() "
                   "local n = 0 for i = 1, 10000 do n = n + i end return n end)()"),
              "50005000");
    EXPECT_EQ(work.loads, 2);
    // Past the time by its own work, the script is stopped.
    TScriptBudget::SetClock(movingClock);
    EXPECT_FALSE(ScriptManager::instance()->getScript()->DoLuaString("loadPictures() while true do end"));
    EXPECT_NE(ScriptManager::instance()->getScript()->GetLastError().find("seconds"), std::string::npos);
}

// A server that never answers: a script's blocking requests share the time
// of the call they are made in, so six of them hold the game no longer than
// one; the later ones are not even sent, and the game goes on. The clock
// moves a quarter second at each reading, so the waits end at once.
TEST_F(ScriptManagerTest, BlockingRequestsShareTheTimeOfTheirCall) {
    TinyHttpServer server([](TinyHttpServer::Connection& c) { c.waitForRelease(1); });
    TPlatform::GetInstance()->SetConfig("scoreserver", server.url("").substr(0, server.url("").size() - 1));
    TScriptBudget::SetClock(movingClock);
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(eval("validProfileName('a') .. createProfile('b') .. changeProfileName(1, 'c') .. "
                   "getLevelRank(1, 'lab2', 'one') .. getLevelScores(1, 16, 'lab2', 'one') .. submitScores(1) .. "
                   "printWebsite('" + server.url("x") + "')"),
              "");
    const std::string said = ::testing::internal::GetCapturedStderr();
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
    EXPECT_EQ(server.requestCount(), 1u) << "sent after the call's time was spent";
    EXPECT_NE(said.find("validprofilename.htm: no reply within the script's time; given up"), std::string::npos)
        << said;
    // The next call has its own time.
    server.release();
    EXPECT_EQ(eval("1 + 1"), "2");
    TPlatform::GetInstance()->SetConfig("scoreserver", "");
}

}  // namespace
