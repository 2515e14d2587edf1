/*
 * These tests drive TScript as a host for Lua: they push values and functions through the C API,
 * run texts, pushed functions or script files, and read the globals back. Each test makes its own
 * TScript, so no Lua state passes from one to another. The recurring checks are that a failing
 * call returns false, leaves its message in GetLastError and keeps the caller's stack as it was,
 * so that the next call works. The last test also changes the folders and the resource map held by
 * TFile, and puts them back at its end.
 */
#include "platform/TFile.h"
#include "platform/TScript.h"
#include "LuaGlobals.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <memory>
#include <string>

namespace {

// luaL_checkinteger leaves by a Lua error when the argument is no integer. Pushing the product as
// an integer keeps its subtype, so double(21) gives 42 and not 42.0.
int registeredDouble(lua_State* L) {
    lua_pushinteger(L, luaL_checkinteger(L, 1) * 2);
    return 1;
}

}  // namespace

TEST(Script, GlobalsPassBetweenCAndLua) {
    TScript script;
    lua_State* L = script.GetState();
    ASSERT_NE(L, nullptr);
    EXPECT_FALSE(script.IsThread());

    lua_pushinteger(L, 3);
    lua_setglobal(L, "n");
    lua_pushstring(L, "abc");
    lua_setglobal(L, "s");
    lua_pushnumber(L, 0.5);
    lua_setglobal(L, "half");
    lua_pushcfunction(L, registeredDouble);
    lua_setglobal(L, "double");
    ASSERT_TRUE(script.DoLuaString("m = n * 2; t = tostring(n) .. s; h = half + n; d = double(21); q = 7 // 2"));
    EXPECT_EQ(globalString(L, "t"), "3abc") << "a whole number pushed from C reads without a fraction";
    // lua_isinteger looks at the subtype and not at the value, so a float 6.0 would fail here. All
    // three results stay integers: 3 * 2, double(21) and 7 // 2, which is 3.
    for (const char* name : {"m", "d", "q"}) {
        lua_getglobal(L, name);
        EXPECT_TRUE(lua_isinteger(L, -1)) << name;
        lua_pop(L, 1);
    }
    EXPECT_EQ(globalString(L, "m"), "6");
    EXPECT_EQ(globalString(L, "d"), "42");
    EXPECT_EQ(globalString(L, "h"), "3.5");
    EXPECT_EQ(lua_gettop(L), 0);

    // The length bounds the text.
    EXPECT_TRUE(script.DoLuaString("z = 1 -- and then garbage", 5));
    EXPECT_EQ(globalString(L, "z"), "1");
}

TEST(Script, OnlyTheSafeLibrariesAreOpen) {
    TScript script;
    ASSERT_TRUE(script.DoLuaString(
        "gone = ''\n"
        "for _, n in ipairs({'io', 'os', 'package', 'debug', 'require', 'dofile', 'loadfile', 'utf8'}) do\n"
        "  if _G[n] ~= nil then gone = gone .. n .. ' ' end\n"
        "end\n"
        "present = ''\n"
        "for _, n in ipairs({'string', 'table', 'math', 'coroutine', 'print', 'pcall', 'tostring', 'load'}) do\n"
        "  if _G[n] ~= nil then present = present .. n .. ' ' end\n"
        "end\n"
        "up = string.upper('x') .. table.concat({1, 2}) .. math.floor(2.5)\n"));
    EXPECT_EQ(globalString(script.GetState(), "gone"), "") << "opened where they must not be";
    // Names are added in the order of the list, each with a space after it, so the text must match
    // exactly, with the space at its end.
    EXPECT_EQ(globalString(script.GetState(), "present"), "string table math coroutine print pcall tostring load ");
    // "X", then "12" from the joined table, then 2: math.floor gives an integer, so no "2.0"
    // appears.
    EXPECT_EQ(globalString(script.GetState(), "up"), "X122");
}

TEST(Script, ErrorsAreReportedAndTheHostGoesOn) {
    TScript script;
    lua_State* L = script.GetState();
    lua_pushinteger(L, 99);  // something of the caller's on the stack
    // The message is only a part to look for in the last error, so a case names just the words
    // that tell its failure from others.
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"x = = 1", "console:1:"},
        {"error('boom')", "boom"},
        {"local t = nil; t.field = 1", "attempt to index"},
        {"undefinedFunction()", "attempt to call"},
        {"coroutine.yield(1)", "outside a coroutine"},
        {"error({})", "not a string"},
        // Finalizers run with the hooks off, also when the state closes.
        {"setmetatable({}, {__gc = function() while true do end end})", "finalizers (__gc) are not allowed"},
        // Lua does not check precompiled chunks.
        {"assert(load(string.dump(function() return 1 end)))", "attempt to load a binary chunk"},
        {"assert(load(string.dump(function() return 1 end), 'x', 'b'))", "attempt to load a binary chunk"},
        {"xpcall(print)", "bad argument #2 to 'xpcall'"},
        {"table.sort({}, 5)", "bad argument #2 to 'sort'"},
        {"local t = {} for i = 1, 100 do t[i] = i end table.sort(t, function() return true end)",
         "invalid order function"},
        {"\x1bLua", "binary"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(script.DoLuaString(c.text)) << c.text;
        EXPECT_NE(script.GetLastError().find(c.message), std::string::npos) << c.text << ": " << script.GetLastError();
        // One slot means that only the caller's 99 is left: neither the error value nor a
        // half-built call stays behind.
        EXPECT_EQ(lua_gettop(L), 1) << c.text;
    }
    EXPECT_FALSE(script.DoLuaString(nullptr));
    EXPECT_TRUE(script.DoLuaString("after = 'fine'"));
    EXPECT_EQ(globalString(L, "after"), "fine");
    // The depth alone would not show that the slot had been overwritten, so its value is checked
    // too.
    EXPECT_EQ(lua_tointeger(L, 1), 99);
}

TEST(Script, RunFunctionCallsWhatWasPushed) {
    TScript script;
    lua_State* L = script.GetState();
    ASSERT_TRUE(script.DoLuaString("function add(a, b) return a + b end\n"
                                   "function fail() error('inside') end\n"
                                   "function set() called = 'yes' end"));

    // The function goes first and its arguments after it in order. RunFunction(2, 1) takes all
    // three off the stack and leaves the one result, 2 + 5 = 7.
    lua_getglobal(L, "add");
    lua_pushinteger(L, 2);
    lua_pushinteger(L, 5);
    ASSERT_TRUE(script.RunFunction(2, 1));
    ASSERT_EQ(lua_gettop(L), 1);
    EXPECT_TRUE(lua_isinteger(L, -1));
    EXPECT_EQ(lua_tointeger(L, -1), 7);
    lua_pop(L, 1);

    // As the game calls a script function by name.
    for (const char* name : {"set", "fail", "missing"}) {
        lua_pushglobaltable(L);
        lua_pushstring(L, name);
        // Replaces the name with the global's value. Removing the table below it then leaves that
        // value alone as the thing to call; for "missing" it is nil, and the call has to fail
        // without leaving anything behind.
        lua_gettable(L, -2);
        lua_remove(L, -2);
        const bool ok = script.RunFunction(0, 0);
        EXPECT_EQ(ok, std::string(name) == "set") << name;
        EXPECT_EQ(lua_gettop(L), 0) << name;
    }
    EXPECT_EQ(globalString(L, "called"), "yes");
    // "missing" is the last name in the loop, so the last error is the one for calling nil and not
    // the 'inside' of fail.
    EXPECT_NE(script.GetLastError().find("attempt to call"), std::string::npos) << script.GetLastError();

    // Nothing pushed: refused, stack untouched.
    EXPECT_FALSE(script.RunFunction(0, 0));
    // One value cannot be both the function and its argument, so a call with one argument is
    // refused, as is a negative count. The value stays where it was.
    lua_pushinteger(L, 1);
    EXPECT_FALSE(script.RunFunction(1, 0));
    EXPECT_FALSE(script.RunFunction(-1, 0));
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST(Script, ThreadsShareTheMainStateGlobals) {
    TScript script;
    lua_State* L = script.GetState();
    ASSERT_TRUE(script.DoLuaString("g = 5"));
    // The caller owns the new host, which has a Lua stack of its own but sees the same globals.
    std::unique_ptr<TScript> thread(script.NewThread());
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->IsThread());
    EXPECT_NE(thread->GetState(), L);
    EXPECT_EQ(lua_gettop(L), 0) << "making the thread leaves the main stack as it was";

    // h is followed through the hosts: 5 + 1 = 6 here, 7 after the thread's failed chunk, 70 on
    // the inner thread and 71 back on the main state.
    ASSERT_TRUE(thread->DoLuaString("h = g + 1"));
    EXPECT_EQ(globalString(L, "h"), "6");
    EXPECT_FALSE(thread->DoLuaString("error('on the thread')"));
    EXPECT_NE(thread->GetLastError().find("on the thread"), std::string::npos);
    EXPECT_TRUE(script.GetLastError().empty()) << "each host keeps its own last error";
    ASSERT_TRUE(thread->DoLuaString("h = h + 1"));
    EXPECT_EQ(globalString(L, "h"), "7");

    // A thread of a thread, and threads surviving a collection.
    std::unique_ptr<TScript> inner(thread->NewThread());
    ASSERT_NE(inner, nullptr);
    // Lua collects a coroutine that nothing refers to, so running the inner thread after a full
    // collection shows that its state is still held.
    ASSERT_TRUE(script.DoLuaString("collectgarbage('collect')"));
    ASSERT_TRUE(inner->DoLuaString("h = h * 10"));
    EXPECT_EQ(globalString(L, "h"), "70");
    // The thread hosts go while the main state is still open; the collection and the chunk after
    // it show that their end leaves the main state usable.
    inner.reset();
    thread.reset();
    ASSERT_TRUE(script.DoLuaString("collectgarbage('collect'); h = h + 1"));
    EXPECT_EQ(globalString(L, "h"), "71");

    // Coroutines work inside a host.
    ASSERT_TRUE(script.DoLuaString("local co = coroutine.wrap(function() coroutine.yield(1) return 2 end)\n"
                                   "r = co() + co()"));
    // The first resume gives the yielded 1 and the second the returned 2.
    EXPECT_EQ(globalString(L, "r"), "3");
}

TEST(Script, RunScriptReadsAssets) {
    TempDir data;
    // Folders and map are reached through static calls and outlast this test, so copies are kept
    // to be put back for the tests that follow.
    const TFolders saved = TFile::GetFolders();
    const TResourceMap savedMap = TFile::GetResourceMap();
    TFolders folders = saved;
    folders.data = data.str() + "/";
    TFile::SetFolders(folders);
    data.write("scripts/tips.lua", "function tip() return 'a tip' end\nloaded = 1\n");
    data.write("scripts/broken.lua", "loaded = 2\n\nerror('broken script')\n");
    data.write("scripts/syntax.lua", "function (\n");
    TFile::ScanFolderForResources(folders.data);

    TScript script;
    lua_State* L = script.GetState();
    EXPECT_TRUE(script.RunScript("scripts/tips.lua"));
    EXPECT_EQ(globalString(L, "loaded"), "1");
    EXPECT_FALSE(script.RunScript("scripts/broken.lua"));
    // The error stands on the third line because the second is empty, so this checks both the name
    // of the script and the line count. The assignment on the first line has already run by then.
    EXPECT_NE(script.GetLastError().find("scripts/broken.lua:3:"), std::string::npos) << script.GetLastError();
    EXPECT_EQ(globalString(L, "loaded"), "2") << "the lines before the error ran";
    EXPECT_FALSE(script.RunScript("scripts/syntax.lua"));
    // This file fails while it is compiled, so nothing in it runs.
    EXPECT_NE(script.GetLastError().find("scripts/syntax.lua:1:"), std::string::npos) << script.GetLastError();
    EXPECT_FALSE(script.RunScript("scripts/missing.lua"));
    EXPECT_NE(script.GetLastError().find("scripts/missing.lua"), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);

    // Precompiled chunks are refused.
    ASSERT_TRUE(script.DoLuaString("dumped = string.dump(tip)"));
    lua_getglobal(L, "dumped");
    size_t length = 0;
    const char* dumped = lua_tolstring(L, -1, &length);
    // The bytes belong to the Lua string on the stack, so they are copied before the pop. The
    // length is passed because a dumped chunk holds zero bytes.
    data.write("scripts/dumped.lua", std::string(dumped, length));
    lua_pop(L, 1);
    EXPECT_FALSE(script.RunScript("scripts/dumped.lua"));
    EXPECT_EQ(lua_gettop(L), 0);

    TFile::SetFolders(saved);
    TFile::GetResourceMap() = savedMap;
}
