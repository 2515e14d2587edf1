/*
 * Each pattern call runs twice, once in a stock Lua state with the standard libraries and once in
 * the state of a TScript, and the two outcomes are compared as text. run() builds a small chunk
 * from a Call, passes it the string function, the subject and the pattern, and turns the results
 * or the error into one string, so the wording of an error counts as much as a value. The fixture
 * owns both states and defines the same helper globals in them before a test body starts. It also
 * counts comparisons and errors, which the random test uses to judge its own mix of cases.
 */
#include "platform/TScript.h"

#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

// The kit's string.find, match, gmatch and gsub against Lua's own: the same
// results and the same errors for a table of cases and for many random ones.
namespace {

// Defined in both states: the replacements gsub is given besides texts.
constexpr const char* kHelpers =
    "joinCaptures = function(...) local t = {...} for i = 1, #t do t[i] = tostring(t[i]) end "
    "  return '[' .. table.concat(t, ',') .. ']' end\n"
    "keepAll = function() return false end\n"
    "badValue = function() return {} end\n"
    "replacements = {a = 'A', ab = false, b = 7}\n";

struct Call {
    std::string function;           // "find", "match", "gmatch" or "gsub"
    // Pushed as raw bytes with their length, so both may hold zero bytes, quotes or anything else
    // that would need escaping inside a chunk.
    std::string subject, pattern;
    // Spliced into the chunk as source: a text needs its own Lua quotes, as in "'x'", while a bare
    // word such as joinCaptures names a helper global.
    std::vector<std::string> extra;  // Lua expressions for the further arguments
};

std::string describe(const Call& c) {
    std::string text = c.function + "(" + c.subject + ", " + c.pattern;
    for (const std::string& e : c.extra) text += ", " + e;
    return text + ")";
}

// What the call gives in a state: its results or its error, as text.
std::string run(lua_State* L, const Call& c) {
    const int base = lua_gettop(L);
    std::string chunk = "local f, s, p = ... return f(s, p";
    // A find with the extra "-2" becomes "local f, s, p = ... return f(s, p, -2)".
    for (const std::string& e : c.extra) chunk += ", " + e;
    chunk += ")";
    // gmatch returns an iterator, which says nothing as text, so the loop runs inside Lua and its
    // captures are joined. Up to three are kept and an absent one reads nil: "(%w+)=(%w+)" on
    // "k=v, x=y" gives "k/v/nil;x/y/nil". Only the first extra, the start, is used, and the loop
    // ends after 50 matches.
    if (c.function == "gmatch")
        chunk = "local f, s, p = ... local out = {} local n = 0 for a, b, c in f(s, p" +
                std::string(c.extra.empty() ? "" : ", " + c.extra[0]) +
                ") do n = n + 1 out[n] = tostring(a) .. '/' .. tostring(b) .. '/' .. tostring(c) "
                "if n == 50 then break end end return table.concat(out, ';')";
    if (luaL_loadstring(L, chunk.c_str()) != LUA_OK) return "load: " + std::string(lua_tostring(L, -1));
    lua_getglobal(L, "string");
    lua_getfield(L, -1, c.function.c_str());
    // Drops the string table from under the function, so that chunk, function, subject and pattern
    // lie in the order the call needs.
    lua_remove(L, -2);
    lua_pushlstring(L, c.subject.data(), c.subject.size());
    lua_pushlstring(L, c.pattern.data(), c.pattern.size());
    std::string out;
    if (lua_pcall(L, 3, LUA_MULTRET, 0) != LUA_OK) {
        out = "error: " + std::string(lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
    } else {
        // On success the results have replaced the chunk and its arguments, so they fill the slots
        // above base. The type name keeps the number 1 apart from the text "1": finding "o w" in
        // "hello world" gives "number:5|number:7|". luaL_tolstring pushes a copy, which has to be
        // popped each time or the loop would take it for another result.
        for (int i = base + 1; i <= lua_gettop(L); ++i) {
            out += luaL_typename(L, i);
            out += ":";
            size_t length = 0;
            const char* text = luaL_tolstring(L, i, &length);
            out.append(text, length);
            lua_pop(L, 1);
            out += "|";
        }
    }
    lua_settop(L, base);
    return out;
}

class ScriptPatterns : public ::testing::Test {
protected:
    void SetUp() override {
        reference.reset(luaL_newstate());
        luaL_openlibs(reference.get());
        ASSERT_EQ(luaL_dostring(reference.get(), kHelpers), LUA_OK);
        ASSERT_TRUE(kit.DoLuaString(kHelpers));
    }

    void expectSame(const Call& c) {
        const std::string expected = run(reference.get(), c);
        const std::string got = run(kit.GetState(), c);
        EXPECT_EQ(got, expected) << describe(c);
        ++compared;
        // The stock state's outcome decides the count. Successful results begin with a type name,
        // so none of them can be taken for an error.
        if (expected.rfind("error", 0) == 0) ++errors;
    }

    // lua_State is an opaque type that delete cannot handle; lua_close frees the state and
    // everything in it.
    struct StateClose {
        void operator()(lua_State* L) const { lua_close(L); }
    };
    std::unique_ptr<lua_State, StateClose> reference;
    TScript kit;
    int compared = 0, errors = 0;
};

TEST_F(ScriptPatterns, MatchLikeLuasOwnOnChosenCases) {
    // The explicit length keeps the zero byte and the b after it; built from the literal alone,
    // the string would end after the a.
    const std::string nul("a\0b", 3);
    // No expected results are listed, since the stock state supplies them: a new case needs only
    // the call. A case meant to fail passes when both states raise the same message.
    const Call cases[] = {
        // Plain searches and where they start.
        {"find", "hello world", "o w", {}},
        {"find", "hello", "l", {"-2"}},
        {"find", "hello", "", {"10"}},
        {"find", "hello", "", {"6"}},
        {"find", "a.b", ".", {"1", "true"}},
        {"find", nul, std::string("\0", 1), {}},
        {"find", "abc", "c", {"-100"}},
        // Classes, sets and quantifiers.
        {"match", "  key = value  ", "^%s*(%w+)%s*=%s*(.-)%s*$", {}},
        {"match", "2024-01-31", "(%d+)-(%d+)-(%d+)", {}},
        {"match", "x]y", "[]]", {}},
        {"match", "a-b", "[a%-]+", {}},
        {"match", "Hello", "[^%l]", {}},
        {"match", "zebra", "[a-f]+", {}},
        {"match", "aaa", "a-", {}},
        {"match", "aaa", "a-$", {}},
        {"match", "ab", "a?b?c?", {}},
        {"match", "x$y", "$y", {}},
        {"match", "\xe9t\xe9", "%a+", {}},
        // Captures, positions, back-references, balances and frontiers.
        {"match", "hello", "()ll()", {}},
        {"match", "say \"hi\" now", "([\"'])(.-)%1", {}},
        {"match", "f(a(b)c)d", "%b()", {}},
        {"match", "THE (quick) fox", "%f[%a]%a+", {}},
        {"find", "THE (quick) fox", "%f[%a]%a+", {"5"}},
        {"match", "abc", "((a)(b))", {}},
        {"match", "abc", "()", {"4"}},
        // gmatch, its start and empty matches.
        {"gmatch", "one two  three", "%a+", {}},
        {"gmatch", "abc", "", {}},
        {"gmatch", "k=v, x=y", "(%w+)=(%w+)", {}},
        {"gmatch", "abcabc", "()b", {"3"}},
        {"gmatch", "^a^a", "^a", {}},
        // gsub with every kind of replacement.
        {"gsub", "hello world", "o", {"'0'"}},
        {"gsub", "hello world", "(o)", {"'<%1%0%%>'"}},
        {"gsub", "hello", "", {"'-'"}},
        {"gsub", "abc", "%w", {"'%1'"}},
        {"gsub", "abc", "()", {"'%1'"}},
        {"gsub", "a ab b", "%w+", {"replacements"}},
        {"gsub", "a b", "(%w)", {"joinCaptures"}},
        {"gsub", "a b", "%w", {"keepAll"}},
        {"gsub", "aaa", "^a", {"'b'"}},
        {"gsub", "aaaa", "a", {"'b'", "2"}},
        {"gsub", "abc", "b", {"5"}},
        // Errors.
        {"find", "abc", "%", {}},
        {"find", "abc", "[a", {}},
        {"find", "abc", "[]", {}},
        {"find", "abc", "(a", {}},
        {"find", "abc", "a)", {}},
        {"find", "abc", "%1", {}},
        {"find", "abc", "%0", {}},
        {"find", "abc", "%b", {}},
        {"find", "abc", "%fa", {}},
        {"find", "abc", std::string(40, '(') + "a" + std::string(40, ')'), {}},
        {"find", std::string(300, 'a'), std::string(300, 'a') + "?", {}},
        {"match", std::string(300, 'a'), std::string(250, '(') + std::string(250, ')'), {}},
        {"gsub", "abc", "b", {"'%'"}},
        {"gsub", "abc", "b", {"'%x'"}},
        {"gsub", "abc", "b", {"'%2'"}},
        {"gsub", "abc", "b", {"badValue"}},
        {"gsub", "abc", "b", {"true"}},
        {"gsub", "abc", "(b", {"'x'"}},
        {"find", "abc", "b", {"'x'"}},
        {"gmatch", "abc", "%", {}},
    };
    for (const Call& c : cases) expectSame(c);
}

TEST_F(ScriptPatterns, MatchLikeLuasOwnOnRandomCases) {
    // The fixed seed makes a failing case come back on the next run with the same standard
    // library.
    std::mt19937 random(1729);
    auto pick = [&](const std::vector<std::string>& from) {
        // The list must not be empty, or size() - 1 would wrap round. An entry listed twice is
        // drawn twice as often, as "a" is among the subject bytes.
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    // Tokens are joined without regard to syntax, so a lone "[", "(" or "%" can make a malformed
    // pattern, and "%" followed by "a" turns into a class.
    const std::vector<std::string> tokens = {
        ".",  "a",  "b",   "x",    "%a",   "%d",   "%s",    "%w",      "%W",      "%p",  "%%", "%.", "[ab]",
        "[^a]", "[a-c]", "[%a_]", "[]]", "[^]a]", "(", ")", "()",   "*",  "+", "-", "?", "^", "$", "%1", "%2",
        "%b()", "%bab", "%f[%w]", "%f[a]", "[", "]", "%", " ", std::string("\0", 1)};
    const std::vector<std::string> subjectBytes = {"a", "a", "b", "x", "(", ")", " ", "1", "_", ".", "%", "]",
                                                   std::string("\0", 1)};
    // An empty entry means the argument is left out. 20 lies beyond the longest subject, which has
    // 12 bytes.
    const std::vector<std::string> starts = {"", "1", "2", "-1", "-3", "0", "20"};
    const std::vector<std::string> replacements = {"'<%0>'", "'%1'", "'%2'", "'x%%'", "'%'", "joinCaptures",
                                                   "keepAll", "replacements", "42"};
    const std::vector<std::string> counts = {"", "0", "1", "2"};
    // The four functions take turns by n % 4, so a full run gives 2000 cases to each.
    for (int n = 0; n < 8000; ++n) {
        Call c;
        const int tokenCount = std::uniform_int_distribution<int>(0, 6)(random);
        for (int i = 0; i < tokenCount; ++i) c.pattern += pick(tokens);
        const int subjectLength = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < subjectLength; ++i) c.subject += pick(subjectBytes);
        switch (n % 4) {
            case 0: {
                c.function = "find";
                const std::string start = pick(starts);
                if (!start.empty()) c.extra.push_back(start);
                // The plain flag comes after the start in find's arguments, so it can only be
                // given along with one; about a quarter of those calls get it.
                if (!start.empty() && random() % 4 == 0) c.extra.push_back("true");
                break;
            }
            case 1:
                c.function = "match";
                if (const std::string start = pick(starts); !start.empty()) c.extra.push_back(start);
                break;
            case 2:
                c.function = "gmatch";
                if (const std::string start = pick(starts); !start.empty()) c.extra.push_back(start);
                break;
            default:
                c.function = "gsub";
                c.extra.push_back(pick(replacements));
                if (const std::string count = pick(counts); !count.empty()) c.extra.push_back(count);
                break;
        }
        expectSame(c);
        // Stops at the first difference, so that one cause does not fill the log with thousands of
        // cases.
        if (HasFailure()) break;
    }
    // The random cases reach both the matches and the errors.
    EXPECT_GT(errors, compared / 20);
    // After all 8000 cases the errors must number more than 400 and fewer than 4000. Outside that
    // range, the tokens yield too few malformed calls or too few working ones to test both sides.
    EXPECT_LT(errors, compared / 2);
}

}  // namespace
