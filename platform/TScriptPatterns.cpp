/*
 * Searches and rewrites Lua strings with a backtracking matcher that charges its work to the
 * running call's budget. The functions Lua calls build a Matcher on the C stack, then use
 * restart() and match() at successive subject positions until one succeeds. match() walks the
 * pattern in a loop and recurses through the capture and repetition helpers where a choice may
 * have to be undone; they share level and captures, which a failed branch puts back. pushCaptures
 * and capture read that state after a success, so they must run before the next restart(). Plain
 * searches bypass this and use Matcher::find. Malformed patterns and a spent budget leave as Lua
 * errors.
 */
#include "platform/TScriptPatterns.h"

#include "platform/TScriptBudget.h"

#include <lauxlib.h>
#include <lua.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The pattern language is Lua's: single character classes (".", "%a" ...,
// "[set]") with the quantifiers "*", "+", "-" and "?", anchors, captures and
// position captures, back-references "%1" to "%9", "%bxy" and "%f[set]".
// The matcher backtracks as Lua's does, so results, the order of tries and
// the errors are the same; it only counts what it does.
namespace {

// The size of Matcher's capture array; startCapture raises an error before a 33rd capture would be
// written.
constexpr int kMaxCaptures = 32;
// Nesting of the matcher's own recursion, as Lua allows it.
constexpr int kMaxDepth = 200;
// Both markers are negative so that they share the length field with real lengths, which are 0 or
// more.
constexpr ptrdiff_t kUnfinished = -1;
constexpr ptrdiff_t kPosition = -2;
// Steps are handed to the budget in batches.
constexpr int64_t kStepBatch = 1024;
// Bytes compared in one go that count as one step.
constexpr size_t kBytesPerStep = 64;

constexpr char kEscape = '%';
// A lone ']' is missing because outside a set it matches itself, so a pattern such as "a]" can
// still take the plain search.
constexpr const char* kSpecials = "^$*+?.([%-";

// The cast keeps bytes above 127 from becoming negative, which the ctype functions do not accept
// and which would break the range comparisons in sets.
unsigned char byteAt(const char* p) { return static_cast<unsigned char>(*p); }

// The position a possibly negative index names, 1-based; 1 for 0 and for
// anything before the start.
size_t startPosition(lua_Integer pos, size_t length) {
    // The result may lie beyond the text; the callers compare it with the length themselves.
    if (pos > 0) return size_t(pos);
    if (pos == 0) return 1;
    if (pos < -lua_Integer(length)) return 1;
    // Unsigned wrap-around does the subtraction: for length 5 and pos -2 this gives 5 - 2 + 1 = 4,
    // the fourth byte.
    return length + size_t(pos) + 1;
}

// Tells whether a pattern can be searched for as plain text. Zero bytes are skipped because strchr
// would find the terminator of kSpecials and report them as special.
bool noSpecials(const char* p, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (p[i] != '\0' && std::strchr(kSpecials, p[i])) return false;
    return true;
}

class Matcher {
public:
    // Borrows both texts without copying them, so the Lua strings must stay on the stack or in
    // upvalues while the matcher is used. A leading '^' that serves as an anchor has to be
    // stripped by the caller beforehand.
    Matcher(lua_State* state, const char* subject, size_t subjectLength, const char* pattern, size_t patternLength)
        : L(state), subjectStart(subject), subjectEnd(subject + subjectLength), patternEnd(pattern + patternLength) {}

    // Before each try at a new subject position.
    void restart() {
        // Old entries of captures are left in place; level alone decides which of them count.
        level = 0;
        depth = kMaxDepth;
    }

    // May not return, since Spend raises a Lua error once the call is over a limit. The pending
    // count carries over from one restart() to the next, so many short tries within one Matcher
    // add up to a batch.
    void step(int64_t steps = 1) {
        pending += steps;
        if (pending >= kStepBatch) {
            const int64_t spent = pending;
            pending = 0;
            TScriptBudget::Spend(L, spent);
        }
    }

    // Where a match of the pattern from p at s ends; null for none.
    const char* match(const char* s, const char* p);

    // The captures of a match from s to e (the whole match when there are
    // none and s is given); their count.
    int pushCaptures(const char* s, const char* e);
    // Capture i (0-based) of a match from s to e; for a text capture its
    // bytes in text and length, for a position capture the position pushed.
    ptrdiff_t capture(int i, const char* s, const char* e, const char** text);
    void pushCapture(int i, const char* s, const char* e);

    // A plain search for needle in the subject from s on.
    const char* find(const char* s, const char* needle, size_t needleLength);

    lua_State* const L;
    const char* const subjectStart;
    const char* const subjectEnd;

private:
    // One capture: where it starts, and its length in bytes or one of the two negative markers.
    // Entries below level are in use, in the order of their opening parentheses.
    struct Capture {
        const char* start = nullptr;
        ptrdiff_t length = 0;
    };

    const char* classEnd(const char* p);
    bool matchClass(int c, int cl) const;
    bool matchBracketClass(int c, const char* p, const char* classLast) const;
    bool singleMatch(const char* s, const char* p, const char* ep) const;
    const char* matchBalance(const char* s, const char* p);
    const char* maxExpand(const char* s, const char* p, const char* ep);
    const char* minExpand(const char* s, const char* p, const char* ep);
    const char* startCapture(const char* s, const char* p, ptrdiff_t what);
    const char* endCapture(const char* s, const char* p);
    const char* matchCapture(const char* s, int digit);
    int captureToClose();

    const char* const patternEnd;
    int level = 0;
    // How many more nested match() calls are allowed; it counts down from kMaxDepth.
    int depth = kMaxDepth;
    int64_t pending = 0;
    Capture captures[kMaxCaptures];
};

// Returns the position just after the single character class at p, where a quantifier may stand.
// It also validates the class, so the matching functions can read it without checking for the
// pattern's end. For "[a-z]+" it returns the position of '+'.
const char* Matcher::classEnd(const char* p) {
    const char c = *p++;
    if (c == kEscape) {
        if (p >= patternEnd) luaL_error(L, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[') {
        if (p < patternEnd && *p == '^') ++p;
        // The first character is part of the set even when it is ']'.
        do {
            if (p >= patternEnd) luaL_error(L, "malformed pattern (missing ']')");
            // An escaped character is stepped over as a pair, so the ']' in "[%]]" does not close
            // the set.
            if (*p++ == kEscape && p < patternEnd) ++p;
        } while (p >= patternEnd || *p != ']');
        return p + 1;
    }
    return p;
}

// Tests byte c against the letter after '%'. An upper case letter inverts the class, so "%D"
// accepts what "%d" does not; anything that is no class letter stands for itself, as in "%.".
bool Matcher::matchClass(int c, int cl) const {
    bool result;
    switch (std::tolower(cl)) {
        case 'a': result = std::isalpha(c); break;
        case 'c': result = std::iscntrl(c); break;
        case 'd': result = std::isdigit(c); break;
        case 'g': result = std::isgraph(c); break;
        case 'l': result = std::islower(c); break;
        case 'p': result = std::ispunct(c); break;
        case 's': result = std::isspace(c); break;
        case 'u': result = std::isupper(c); break;
        case 'w': result = std::isalnum(c); break;
        case 'x': result = std::isxdigit(c); break;
        default: return cl == c;
    }
    return std::isupper(cl) ? !result : result;
}

// p is the set's '[', classLast its closing ']'.
bool Matcher::matchBracketClass(int c, const char* p, const char* classLast) const {
    bool inSet = true;
    if (p[1] == '^') {
        inSet = false;
        ++p;
    }
    // Each round handles one item: an escaped class, a range or a single byte. The first hit
    // decides, and inSet already holds the answer for a hit, so a negated set gives false there.
    while (++p < classLast) {
        if (*p == kEscape) {
            ++p;
            // Reading p after the increment stays inside the set because classEnd took the escape
            // and its character as a pair.
            if (matchClass(c, byteAt(p))) return inSet;
        } else if (p[1] == '-' && p + 2 < classLast) {
            p += 2;
            // A range needs an end before the closing ']', so in "[a-]" the '-' is an ordinary
            // member.
            if (byteAt(p - 2) <= c && c <= byteAt(p)) return inSet;
        } else if (byteAt(p) == c) {
            return inSet;
        }
    }
    return !inSet;
}

bool Matcher::singleMatch(const char* s, const char* p, const char* ep) const {
    // At the subject's end no class matches, not even "." or a negated set; this is what ends the
    // loops in maxExpand and minExpand.
    if (s >= subjectEnd) return false;
    const int c = byteAt(s);
    switch (*p) {
        case '.': return true;
        case kEscape: return matchClass(c, byteAt(p + 1));
        // ep is classEnd's result, one past the ']', hence the step back.
        case '[': return matchBracketClass(c, p, ep - 1);
        default: return byteAt(p) == c;
    }
}

// Handles "%bxy" with p at the x. Returns the position after the balancing y, or null when s is
// not at an x or the text ends first.
const char* Matcher::matchBalance(const char* s, const char* p) {
    if (p >= patternEnd - 1) luaL_error(L, "malformed pattern (missing arguments to '%%b')");
    if (s >= subjectEnd || *s != *p) return nullptr;
    const char open = *p, close = p[1];
    int unclosed = 1;
    while (++s < subjectEnd) {
        step();
        // The closing character is tested first, so with two equal delimiters, as in "%b||", the
        // next one closes the run instead of nesting.
        if (*s == close) {
            if (--unclosed == 0) return s + 1;
        } else if (*s == open) {
            ++unclosed;
        }
    }
    return nullptr;
}

// Measures the longest run without recursing, then tries the rest of the pattern after it, giving
// back one character at a time. For "a*ab" on "aaab" the run is 3, the rest fails at "b", and with
// 2 it matches "ab". A count of 0 is tried too; for '+' the caller has already moved s past the
// one required character.
const char* Matcher::maxExpand(const char* s, const char* p, const char* ep) {
    ptrdiff_t count = 0;
    while (singleMatch(s + count, p, ep)) {
        ++count;
        step();
    }
    // The longest run first, then shorter ones.
    for (; count >= 0; --count)
        if (const char* end = match(s + count, ep + 1)) return end;
    return nullptr;
}

// Tries the rest of the pattern first and takes one more character only after a failure. So "<.->"
// on "<a><b>" stops at the first '>' and yields "<a>". The steps are counted in the match() calls.
const char* Matcher::minExpand(const char* s, const char* p, const char* ep) {
    for (;;) {
        if (const char* end = match(s, ep + 1)) return end;
        if (!singleMatch(s, p, ep)) return nullptr;
        ++s;
    }
}

// Opens a capture and matches the remaining pattern inside this call, so that a failure can
// release the slot for another try. A position capture is complete at once and needs no closing
// parenthesis.
const char* Matcher::startCapture(const char* s, const char* p, ptrdiff_t what) {
    if (level >= kMaxCaptures) luaL_error(L, "too many captures");
    captures[level].start = s;
    captures[level].length = what;
    ++level;
    const char* end = match(s, p);
    if (!end) --level;
    return end;
}

// Finds the innermost capture still open: in "(a(b)c)" the first ')' closes the second capture and
// the last ')' the first.
int Matcher::captureToClose() {
    for (int l = level - 1; l >= 0; --l)
        if (captures[l].length == kUnfinished) return l;
    luaL_error(L, "invalid pattern capture");
    return 0;
}

const char* Matcher::endCapture(const char* s, const char* p) {
    const int l = captureToClose();
    captures[l].length = s - captures[l].start;
    const char* end = match(s, p);
    // Reopening it lets an earlier repetition try another length. With "(a*)ab" on "aaab" the
    // capture is closed at length 3, reopened when "ab" fails, then closed at length 2.
    if (!end) captures[l].length = kUnfinished;
    return end;
}

// Matches the text of an earlier capture again at s. The capture must exist and be closed, so
// "(a%1)" is an error, as is "%0".
const char* Matcher::matchCapture(const char* s, int digit) {
    const int l = digit - '1';
    if (l < 0 || l >= level || captures[l].length == kUnfinished)
        luaL_error(L, "invalid capture index %%%d", l + 1);
    const ptrdiff_t length = captures[l].length;
    // The comparison is paid for before it is made: a capture of 200 bytes costs 1 + 3 steps.
    step(1 + (length > 0 ? int64_t(size_t(length) / kBytesPerStep) : 0));
    // The test for a negative length comes first, so a back-reference to a position capture simply
    // does not match.
    if (length >= 0 && subjectEnd - s >= length && std::memcmp(captures[l].start, s, size_t(length)) == 0)
        return s + length;
    return nullptr;
}

// The loop handles items that leave nothing to undo, while captures and quantifiers recurse. A
// long plain pattern therefore uses one level of depth, and the limit concerns nesting alone.
const char* Matcher::match(const char* s, const char* p) {
    // With the counter at 200 the 201st nested call fails here, before the C stack can run out.
    if (depth-- == 0) luaL_error(L, "pattern too complex");
    // Gives the level back on each of the many returns, so that successive tries in maxExpand or
    // minExpand do not add up.
    struct Leave {
        int& depth;
        ~Leave() { ++depth; }
    } leave{depth};
    for (;;) {
        step();
        if (p == patternEnd) return s;
        switch (*p) {
            case '(':
                if (p + 1 < patternEnd && p[1] == ')') return startCapture(s, p + 2, kPosition);
                return startCapture(s, p + 1, kUnfinished);
            case ')':
                return endCapture(s, p + 1);
            case '$':
                // Elsewhere than at the pattern's end a '$' is an ordinary character and falls
                // through to the class code below.
                if (p + 1 == patternEnd) return s == subjectEnd ? s : nullptr;
                break;
            case kEscape:
                // A pattern ending in '%' goes on to classEnd, which raises the error for it.
                if (p + 1 >= patternEnd) break;
                if (p[1] == 'b') {
                    s = matchBalance(s, p + 2);
                    if (!s) return nullptr;
                    // Skips "%b" and its two delimiters, whose presence matchBalance has checked.
                    p += 4;
                    continue;
                }
                if (p[1] == 'f') {
                    p += 2;
                    if (p >= patternEnd || *p != '[') luaL_error(L, "missing '[' after '%%f' in pattern");
                    const char* ep = classEnd(p);
                    // The subject's two ends count as zero bytes, so "%f[%w]" holds before a word
                    // at the very start and "%f[%W]" after one at the very end. The previous byte
                    // comes from the whole subject, even when the search began further on.
                    const int previous = s == subjectStart ? '\0' : byteAt(s - 1);
                    const int current = s < subjectEnd ? byteAt(s) : '\0';
                    if (matchBracketClass(previous, p, ep - 1) || !matchBracketClass(current, p, ep - 1))
                        return nullptr;
                    // A frontier consumes no text: s stays and the pattern moves past the set.
                    p = ep;
                    continue;
                }
                if (std::isdigit(byteAt(p + 1))) {
                    s = matchCapture(s, byteAt(p + 1));
                    if (!s) return nullptr;
                    p += 2;
                    continue;
                }
                break;
            default:
                break;
        }
        // One character class, perhaps with a quantifier.
        const char* ep = classEnd(p);
        // A zero byte stands for "no quantifier" when the pattern ends here.
        const char quantifier = ep < patternEnd ? *ep : '\0';
        if (!singleMatch(s, p, ep)) {
            // The quantifiers that accept nothing go on after it.
            if (quantifier == '*' || quantifier == '?' || quantifier == '-') {
                p = ep + 1;
                continue;
            }
            return nullptr;
        }
        switch (quantifier) {
            case '?':
                // The try with the character comes first; when it fails, the loop goes on without
                // it at the same s.
                if (const char* end = match(s + 1, ep + 1)) return end;
                p = ep + 1;
                continue;
            case '+': return maxExpand(s + 1, p, ep);
            case '*': return maxExpand(s, p, ep);
            case '-': return minExpand(s, p, ep);
            default:
                ++s;
                p = ep;
                continue;
        }
    }
}

// Returns the length of capture i, or kPosition after pushing an integer, in which case the caller
// must not push the text as well.
ptrdiff_t Matcher::capture(int i, const char* s, const char* e, const char** text) {
    if (i >= level) {
        // A pattern without captures behaves as if the whole match were its first, which is why
        // "%1" works in a replacement for "%a+".
        if (i != 0) luaL_error(L, "invalid capture index %%%d", i + 1);
        *text = s;
        return e - s;
    }
    const ptrdiff_t length = captures[i].length;
    *text = captures[i].start;
    if (length == kUnfinished) luaL_error(L, "unfinished capture");
    if (length == kPosition) lua_pushinteger(L, (captures[i].start - subjectStart) + 1);
    return length;
}

// Leaves one value on the stack whichever kind the capture is.
void Matcher::pushCapture(int i, const char* s, const char* e) {
    const char* text = nullptr;
    const ptrdiff_t length = capture(i, s, e, &text);
    if (length != kPosition) lua_pushlstring(L, text, size_t(length));
}

int Matcher::pushCaptures(const char* s, const char* e) {
    // find passes null for s, as it has already pushed the match's bounds and wants nothing extra
    // for a pattern without captures.
    const int count = (level == 0 && s) ? 1 : level;
    luaL_checkstack(L, count, "too many captures");
    for (int i = 0; i < count; ++i) pushCapture(i, s, e);
    return count;
}

const char* Matcher::find(const char* s, const char* needle, size_t needleLength) {
    if (needleLength == 0) return s;
    size_t left = size_t(subjectEnd - s);
    if (needleLength > left) return nullptr;
    // Candidates are the places of the needle's first byte where the rest
    // still fits.
    const size_t rest = needleLength - 1;
    // From here on left counts candidate positions, not bytes: 10 bytes and a needle of 3 leave 8.
    // Since a candidate is within that count, the memcmp below stays inside the subject.
    left -= rest;
    while (left > 0) {
        const auto* at = static_cast<const char*>(std::memchr(s, needle[0], left));
        if (!at) return nullptr;
        // Charges for the bytes memchr skipped as well as those about to be compared, so a search
        // through a long text without a near hit is counted too.
        step(1 + int64_t((size_t(at - s) + rest) / kBytesPerStep));
        if (std::memcmp(at + 1, needle + 1, rest) == 0) return at;
        // Resumes one byte after the failed candidate, so overlapping places are not missed.
        left -= size_t(at + 1 - s);
        s = at + 1;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the functions

int findOrMatch(lua_State* L, bool find) {
    size_t subjectLength = 0, patternLength = 0;
    const char* subject = luaL_checklstring(L, 1, &subjectLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    const size_t start = startPosition(luaL_optinteger(L, 3, 1), subjectLength) - 1;
    // A start exactly at the end is allowed, since an empty match is possible there: find("abc",
    // "", 4) gives 4 and 3.
    if (start > subjectLength) {
        lua_pushnil(L);
        return 1;
    }
    // A fourth argument that is true makes even special characters plain, and match, which has to
    // return captures, does not come this way.
    if (find && (lua_toboolean(L, 4) || noSpecials(pattern, patternLength))) {
        Matcher m(L, subject, subjectLength, pattern, patternLength);
        if (const char* at = m.find(subject + start, pattern, patternLength)) {
            lua_pushinteger(L, (at - subject) + 1);
            // The end is inclusive and 1-based, which equals the 0-based offset after the match.
            lua_pushinteger(L, lua_Integer((at - subject) + ptrdiff_t(patternLength)));
            return 2;
        }
    } else {
        const bool anchor = patternLength > 0 && *pattern == '^';
        if (anchor) {
            ++pattern;
            --patternLength;
        }
        Matcher m(L, subject, subjectLength, pattern, patternLength);
        const char* s = subject + start;
        // The position at the subject's end is tried as well, so "$" or "a*" can match there. An
        // anchored pattern gets a single try, at the start position.
        do {
            m.restart();
            if (const char* end = m.match(s, pattern)) {
                if (!find) return m.pushCaptures(s, end);
                lua_pushinteger(L, (s - subject) + 1);
                lua_pushinteger(L, end - subject);
                return m.pushCaptures(nullptr, nullptr) + 2;
            }
        } while (s++ < m.subjectEnd && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

int find(lua_State* L) { return findOrMatch(L, true); }

int match(lua_State* L) { return findOrMatch(L, false); }

// What an iterator of gmatch keeps between its calls, as offsets into the
// subject (upvalue 1); the pattern is upvalue 2.
struct Iteration {
    size_t next = 0;
    ptrdiff_t lastMatch = -1;  // where the last match ended; -1 for none
};

// Gives the next match or, by returning no values, ends the loop. A leading '^' is not stripped
// here and so matches a literal '^'.
int gmatchStep(lua_State* L) {
    size_t subjectLength = 0, patternLength = 0;
    const char* subject = lua_tolstring(L, lua_upvalueindex(1), &subjectLength);
    const char* pattern = lua_tolstring(L, lua_upvalueindex(2), &patternLength);
    auto* it = static_cast<Iteration*>(lua_touserdata(L, lua_upvalueindex(3)));
    Matcher m(L, subject, subjectLength, pattern, patternLength);
    for (const char* s = subject + it->next; s <= m.subjectEnd; ++s) {
        m.restart();
        const char* end = m.match(s, pattern);
        // An empty match right where the last one ended is passed over. For "%a*" on "ab c" the
        // first call gives "ab"; the next skips the empty match at offset 2 and gives "c".
        if (end && end - subject != it->lastMatch) {
            it->next = size_t(end - subject);
            it->lastMatch = end - subject;
            return m.pushCaptures(s, end);
        }
    }
    // One past the end keeps further calls from trying again, even at the empty position there.
    it->next = subjectLength + 1;
    return 0;
}

int gmatch(lua_State* L) {
    size_t subjectLength = 0;
    luaL_checklstring(L, 1, &subjectLength);
    luaL_checkstring(L, 2);
    size_t start = startPosition(luaL_optinteger(L, 3, 1), subjectLength) - 1;
    if (start > subjectLength) start = subjectLength + 1;
    // Drops extra arguments so that the userdata lands at index 3 and the three values become the
    // closure's upvalues in the order gmatchStep reads them. Numbers were turned into strings in
    // place by the checks above.
    lua_settop(L, 2);
    auto* it = static_cast<Iteration*>(lua_newuserdatauv(L, sizeof(Iteration), 0));
    *it = Iteration{start, -1};
    lua_pushcclosure(L, gmatchStep, 3);
    return 1;
}

// The replacement text (argument 3) for a match from s to e, with "%0" to
// "%9" and "%%".
void addReplacementText(Matcher& m, luaL_Buffer* b, const char* s, const char* e) {
    lua_State* L = m.L;
    size_t left = 0;
    const char* text = lua_tolstring(L, 3, &left);
    while (const auto* p = static_cast<const char*>(std::memchr(text, kEscape, left))) {
        luaL_addlstring(b, text, size_t(p - text));
        ++p;
        // A '%' at the end of the text reads Lua's terminating zero here and so reaches the error
        // below.
        if (*p == kEscape) {
            luaL_addchar(b, *p);
        } else if (*p == '0') {
            luaL_addlstring(b, s, size_t(e - s));
        } else if (std::isdigit(byteAt(p))) {
            const char* captured = nullptr;
            const ptrdiff_t length = m.capture(*p - '1', s, e, &captured);
            // capture() left the position on top of the stack, where luaL_addvalue takes it from.
            if (length == kPosition)
                luaL_addvalue(b);
            else
                luaL_addlstring(b, captured, size_t(length));
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
        }
        left -= size_t(p + 1 - text);
        text = p + 1;
    }
    luaL_addlstring(b, text, left);
}

// Adds the replacement of a match from s to e; false when the match stays
// as it was.
bool addReplacement(Matcher& m, luaL_Buffer* b, const char* s, const char* e, int kind) {
    lua_State* L = m.L;
    switch (kind) {
        case LUA_TFUNCTION: {
            lua_pushvalue(L, 3);
            const int n = m.pushCaptures(s, e);
            lua_call(L, n, 1);
            break;
        }
        case LUA_TTABLE:
            m.pushCapture(0, s, e);
            lua_gettable(L, 3);
            break;
        default:
            addReplacementText(m, b, s, e);
            return true;
    }
    if (!lua_toboolean(L, -1)) {
        // The value must go before the text is added, because the buffer may keep a slot of its
        // own on the stack and expects it on top.
        lua_pop(L, 1);
        luaL_addlstring(b, s, size_t(e - s));
        return false;
    }
    // Numbers pass as strings do, while true or a table is an error.
    if (!lua_isstring(L, -1)) return luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1)) != 0;
    luaL_addvalue(b);
    return true;
}

int gsub(lua_State* L) {
    size_t subjectLength = 0, patternLength = 0;
    const char* s = luaL_checklstring(L, 1, &subjectLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    // Read before the replacement is used, since lua_tolstring turns a number at index 3 into a
    // string in place.
    const int kind = lua_type(L, 3);
    // The default is the most matches a subject can have: an empty pattern matches "abc" at 4
    // places.
    const lua_Integer most = luaL_optinteger(L, 4, lua_Integer(subjectLength) + 1);
    const bool anchor = patternLength > 0 && *pattern == '^';
    luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                     "string/function/table");
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    if (anchor) {
        ++pattern;
        --patternLength;
    }
    Matcher m(L, s, subjectLength, pattern, patternLength);
    // Null differs from every real end, so an empty match at the very start is accepted.
    const char* lastMatch = nullptr;
    lua_Integer count = 0;
    bool changed = false;
    while (count < most) {
        m.restart();
        const char* end = m.match(s, pattern);
        // With "%w*" on "abc" the match ends at 3; the empty one found there next has the same end
        // and is refused, giving one replacement. When a match is refused or absent, one byte is
        // copied and the search moves on.
        if (end && end != lastMatch) {
            ++count;
            changed = addReplacement(m, &b, s, end, kind) || changed;
            s = lastMatch = end;
        } else if (s < m.subjectEnd) {
            luaL_addchar(&b, *s++);
        } else {
            break;
        }
        // An anchored pattern has its one try at the start; whatever follows is appended after the
        // loop.
        if (anchor) break;
    }
    if (!changed) {
        // When no match was altered the subject itself is returned and the buffer is abandoned;
        // count still includes matches whose replacement was nil or false.
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, s, size_t(m.subjectEnd - s));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

namespace TScriptPatterns {

// Expects the string table on top of the stack and leaves it there; each setfield pops the
// function just pushed.
void Install(lua_State* L) {
    static const luaL_Reg kFunctions[] = {
        {"find", find},
        {"match", match},
        {"gmatch", gmatch},
        {"gsub", gsub},
    };
    for (const luaL_Reg& f : kFunctions) {
        lua_pushcfunction(L, f.func);
        lua_setfield(L, -2, f.name);
    }
}

}  // namespace TScriptPatterns
