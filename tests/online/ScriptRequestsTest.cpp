// The online requests scripts send: their bodies, the raw replies they give
// back, the empty text on a failure, the wait bounded by the call's time, and "submitScores"
// with its two requests. No saved file is touched.
#include "online/HighScoreProtocol.h"
#include "play/ScriptManager.h"
#include "platform/TPlatform.h"
#include "platform/TScript.h"
#include "platform/TScriptBudget.h"
#include "state/Options.h"
#include "state/SavedFile.h"
#include "tools/scoreserver/ScoreServer.h"
#include "support/TestPlatform.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/ui/Manager.h"

#include <gtest/gtest.h>
#include <lua.h>


namespace {

using P = HighScoreProtocol;
using Fault = ScoreServer::Fault;

// Runs the script functions against a score server in this process, which records each request and
// can be told what to answer.
class ScriptRequestsTest : public ::testing::Test {
protected:
    ScriptRequestsTest() : platform(data.str()) {}
    void SetUp() override {
        TPlatform::GetInstance()->SetConfig(P::kServerSetting, server.baseUrl());
        // Takes both reads and writes, as the flag is ignored. The lambda holds this fixture, so
        // TearDown has to remove it before the fixture is gone.
        SavedFile::setObserver([this](const str& path, bool) { touched.push_back(path); });
    }
    void TearDown() override {
        // A test may have changed the scripts' limits or their clock.
        TScriptBudget::Reset();
        SavedFile::setObserver(nullptr);
        TPlatform::GetInstance()->SetConfig(P::kServerSetting, "");
        // The singletons are deleted here, while the platform member still exists; members are
        // destroyed only after TearDown.
        ScriptManager::deleteInstance();
        ZGUI::SaveReplay::deleteInstance();
        ZGUI::Manager::deleteInstance();
        Options::deleteInstance();
    }
    // Runs a line and gives the global "result" as text.
    std::string eval(const std::string& expression) {
        TScript* script = ScriptManager::instance()->getScript();
        EXPECT_TRUE(script->DoLuaString(("result = " + expression).c_str())) << expression;
        lua_State* L = script->GetState();
        lua_getglobal(L, "result");
        size_t length = 0;
        // lua_tolstring also accepts numbers, and gives null for nil, which becomes a visible
        // marker instead of a crash. Passing the length keeps any zero bytes in the reply.
        const char* text = lua_tolstring(L, -1, &length);
        // The text belongs to Lua and may be collected once it is popped, so it is copied first.
        std::string out = text ? std::string(text, length) : "<not a string>";
        lua_pop(L, 1);
        return out;
    }
    // Members are built in this order and destroyed in reverse: the platform is constructed from
    // the directory's path, so the directory has to come before it.
    TempDir data;
    TestPlatform platform;
    ScoreServer server;
    std::vector<str> touched;
};

// The scripts get the server's text without interpretation: "Valid", which readProfileCheck would
// call Unknown, comes back as it is, and so does the body of a reply with status 500.
TEST_F(ScriptRequestsTest, EachFunctionSendsItsBodyAndGivesTheReplyUnread) {
    struct Case {
        const char* call;
        const char* page;
        // Numbers from scripts are rounded, with 0.5 going to 1 and 15.5 to 16, and number strings
        // such as '3' are accepted. Missing arguments become 0 or empty elements, and the request
        // is still sent.
        std::string body;
        std::string reply;  // canned
    } cases[] = {
        {"validProfileName('Player 1')", P::kValidProfileName, "<request><profilename>Player 1</profilename></request>",
         "Valid"},
        {"validProfileName()", P::kValidProfileName, "<request><profilename></profilename></request>", "invalid"},
        {"createProfile('a&b<c')", P::kCreateProfileName,
         "<request><profilename>a&amp;b&lt;c</profilename></request>", "profileid:12"},
        {"changeProfileName(12, 'Bo')", P::kChangeProfileName,
         "<request><profileid>12</profileid><newprofilename>Bo</newprofilename></request>", "success"},
        {"getLevelRank(42, 'lab2', 'one_deadly')", P::kGetLevelRank,
         "<request><profileid>42</profileid><levelname>lab2</levelname><leveltype>one_deadly</leveltype></request>",
         "rank:3"},
        {"getLevelScores(0.5, 15.5, 'lab2', 'two')", P::kGetLevelScores,
         "<request><startrank>1</startrank><endrank>16</endrank><levelname>lab2</levelname>"
         "<leveltype>two</leveltype></request>",
         "<highscores/>"},
        {"getLevelScores('3', '9', 'lab2', 'one')", P::kGetLevelScores,
         "<request><startrank>3</startrank><endrank>9</endrank><levelname>lab2</levelname>"
         "<leveltype>one</leveltype></request>",
         "an error page"},
        {"getLevelScores()", P::kGetLevelScores,
         "<request><startrank>0</startrank><endrank>0</endrank><levelname></levelname>"
         "<leveltype></leveltype></request>",
         ""},
    };
    for (const Case& c : cases) {
        server.setReply(c.page, c.reply, c.reply == "an error page" ? 500 : 200);
        EXPECT_EQ(eval(c.call), c.reply) << c.call;
        // Calling back() on an empty list is undefined, so the test stops here if no request
        // arrived.
        ASSERT_FALSE(server.received().empty());
        EXPECT_EQ(server.received().back().page, c.page) << c.call;
        EXPECT_EQ(server.received().back().body, c.body) << c.call;
        server.clear(c.page);
    }
    EXPECT_TRUE(touched.empty());
}

TEST_F(ScriptRequestsTest, AFailedTransferGivesTheEmptyText) {
    server.setFault(P::kValidProfileName, Fault::Refuse);
    EXPECT_EQ(eval("validProfileName('Ann')"), "");
    server.setReply(P::kValidProfileName, "");
    EXPECT_EQ(eval("validProfileName('Ann')"), "") << "the same as an empty reply";
    TPlatform::GetInstance()->SetConfig(P::kServerSetting, "http://example.org");
    EXPECT_EQ(eval("createProfile('Ann')"), "");
    // The refused request and the one with the empty reply both count; the third call, made after
    // the address was changed, did not reach this server.
    EXPECT_EQ(server.requestCount(), 2u);
}

// submitScores first asks for the profile's scores and then uploads. It returns the upload's
// reply, or the first reply if the upload fails. The id 7.4 is sent as 7 in both requests.
TEST_F(ScriptRequestsTest, SubmitScoresUploadsItsFixedRowsToALocalServer) {
    server.setReply(P::kGetProfileScores, "<highscores/>");
    EXPECT_EQ(eval("submitScores(7.4)"), "success");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].body, "<request><profileid>7</profileid></request>");
    EXPECT_EQ(got[1].page, P::kSetProfileScores);
    // The rows are those of testUploadBody, so they don't depend on the player's stored progress.
    EXPECT_EQ(got[1].body, P::testUploadBody("7"));

    // Only the upload fails: the first reply.
    server.setFault(P::kSetProfileScores, Fault::Refuse);
    EXPECT_EQ(eval("submitScores(7)"), "<highscores/>");
    // Both fail: the empty text.
    server.setFault(P::kGetProfileScores, Fault::Refuse);
    EXPECT_EQ(eval("submitScores(7)"), "");
    EXPECT_TRUE(touched.empty());
}

// Starts at 0 and only grows, as a clock must for a limit on elapsed time to work.
double gClock = 0.0;
double movingClock() { return gClock += 0.25; }

// The call's wall time runs out (the clock moves a quarter second at each
// reading): the call gives up rather than hang for good.
TEST_F(ScriptRequestsTest, AHangingServerHoldsACallNoLongerThanTheCallMayLast) {
    // With this clock eight readings use up two seconds, so the limit is reached by repeated
    // checking and not by real waiting. It must be set before the script runs.
    TScriptBudget::SetClock(movingClock);
    server.setFault(P::kGetProfileScores, Fault::Hang);
    EXPECT_EQ(eval("submitScores(7)"), "");
    // An ordinary failure of the first request still lets the second one go out; running out of
    // time ends the whole call.
    EXPECT_EQ(server.requestCount(), 1u) << "no upload after a wait that ran out";
    // Giving up must also close the connection, and the server's side is where that can be seen.
    EXPECT_TRUE(server.waitForClientClosed());
}

}  // namespace
