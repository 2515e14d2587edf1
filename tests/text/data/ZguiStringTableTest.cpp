/*
 * Checks the string lookup that ZGUI code and Lua scripts use on top of the platform's string
 * table. The tests work on small files of their own, where the user's file overrides one key of
 * the data root's. The table is shared state: the first use of the ZGUI singleton reloads it from
 * the data root, so the same key can read differently before and after. Both singletons are
 * deleted after each test.
 */
#include "TextDataFixtures.h"

#include "platform/TPlatform.h"
#include "text/TStringTable.h"
#include "text/TextEngine.h"
#include "zgui/core/StringTable.h"

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <string>

using namespace fixtures;

namespace {

class ZguiStringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.write("strings.xml",
                   stringsFile({{"hello", "Hello %1%!"}, {"five", "%1%%2%%3%%4%%5%"}, {"shared", "from data"}}));
        user.write("strings_extra.xml", stringsFile({{"shared", "from the user's file"}, {"extra", "user only"}}));
    }
    // Runs after a test's own StartedPlatform is gone. The platform is deleted here as well for
    // the test that uses the singleton without starting it.
    void TearDown() override {
        ZGUI::StringTable::deleteInstance();
        TPlatform::DeleteInstance();
    }

    // The result of one script line "return <call>".
    std::string script(const std::string& call) {
        lua_State* L = luaL_newstate();
        lua_register(L, "getString", ZGUI::StringTable::luaGetString);
        std::string result = "<error>";
        // A script error, or a result that is neither a string nor a number, leaves the fallback
        // text. The result is copied before lua_close, which frees the string that Lua owns.
        if (luaL_dostring(L, ("return " + call).c_str()) == LUA_OK && lua_isstring(L, -1)) result = lua_tostring(L, -1);
        lua_close(L);
        return result;
    }

    // Members of the fixture, so the folders outlive the platform that a test starts on them.
    TempDir data, user, common;
};

}  // namespace

TEST_F(ZguiStringTableTest, FirstUseReloadsTheDataRootTableQuietly) {
    StartedPlatform platform(data, user, common);
    ASSERT_TRUE(platform.started());
    TStringTable* table = TPlatform::GetInstance()->GetStringTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetString("shared", "", "", "", "", ""), "from the user's file");

    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    EXPECT_EQ(strings, ZGUI::StringTable::instance());
    EXPECT_EQ(TPlatform::GetInstance()->GetStringTable(), table) << "the platform's table is used";
    // Reloading the data root's file drops what the start merged.
    EXPECT_EQ(strings->getString("shared"), "from data");
    EXPECT_EQ(strings->getString("extra"), "#####");
    EXPECT_EQ(strings->getString("hello", "goo"), "Hello goo!");
    EXPECT_EQ(strings->getString("five", "a", "b", "c", "d", "e"), "abcde");

    // Turned on so that the silence expected below is tested with verbose debug output asked for.
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(strings->getString("absent"), "#####");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // A reload reads the file as it is now; the texts outlive the singleton.
    data.write("strings.xml", stringsFile({{"hello", "Changed %1%"}}));
    ZGUI::StringTable::reload();
    EXPECT_EQ(strings->getString("hello", "x"), "Changed x");
    ZGUI::StringTable::deleteInstance();
    EXPECT_EQ(table->GetString("hello", "y", "", "", "", ""), "Changed y");
}

TEST_F(ZguiStringTableTest, ScriptsPassStringsAndNumbersAsArguments) {
    StartedPlatform platform(data, user, common);
    ASSERT_TRUE(platform.started());
    struct Case {
        const char* call;
        const char* expected;
    };
    // Values other than strings and numbers count as empty, an argument after the fifth is
    // dropped, and a doubled percent sign in an argument comes out as one.
    const Case cases[] = {
        {"getString('hello', 5)", "Hello 5!"},
        {"getString('hello', 1.5)", "Hello 1.5!"},
        {"getString('hello', '%%')", "Hello %!"},
        {"getString('hello', true)", "Hello !"},
        {"getString('hello', nil)", "Hello !"},
        {"getString('hello', {})", "Hello !"},
        {"getString('hello')", "Hello !"},
        {"getString('five', 'a', 2, 'c', 4, 'e', 'ignored')", "a2c4e"},
        {"getString('missing')", "#####"},
        {"getString()", "#####"},
        {"getString(42)", "#####"},
    };
    for (const Case& c : cases) EXPECT_EQ(script(c.call), c.expected) << c.call;
}

TEST_F(ZguiStringTableTest, WithoutAStartedPlatformEveryKeyIsMissing) {
    // No start hooks ran: the text engine hands the platform an empty table.
    TPlatform::GetInstance()->SetStringTable(nullptr);
    EXPECT_EQ(ZGUI::StringTable::instance()->getString("hello"), "#####");
    EXPECT_NE(TPlatform::GetInstance()->GetStringTable(), nullptr);
}
