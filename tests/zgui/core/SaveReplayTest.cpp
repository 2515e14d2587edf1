// The replay file: what is recorded and the bytes written, built here from
// the file's tables.
#include "zgui/core/SaveReplay.h"
#include "zgui/core/Pathnames.h"

#include "platform/TEvent.h"
#include "support/TestPlatform.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <string>

namespace {

// Little-endian byte writers for the expected file.
struct Bytes {
    std::string b;
    // The cast to unsigned keeps the shifts well defined for negative values. The low byte goes
    // out first: 1000, which is 0x3E8, becomes E8 03 00 00. Returning the object lets one record
    // follow another in a single expression.
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) b += char((uint32_t(v) >> (8 * i)) & 0xff);
        return *this;
    }
    Bytes& u8(uint8_t v) {
        b += char(v);
        return *this;
    }
    // Keeps the two's complement bit pattern, so -127 is stored as 0x81.
    Bytes& s8(int8_t v) { return u8(uint8_t(v)); }
    // Tag 0: value, modifiers, code, x, y.
    Bytes& full(const TEvent& e) { return u8(0).i32(e.mValue).i32(e.mModifiers).i32(e.mType).i32(e.mX).i32(e.mY); }
};

// The recorder is a process-wide singleton, so whatever one test records would still be there in
// the next one.
class SaveReplayTest : public ::testing::Test {
protected:
    // Runs before tp is destroyed, so both singletons are dropped while the test platform still
    // exists.
    void TearDown() override {
        ZGUI::SaveReplay::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
    }
    // Saves the recording and returns the raw bytes found in the desktop folder. A failed save is
    // reported but does not stop the test, so the comparison of the bytes still runs.
    std::string written() {
        EXPECT_TRUE(rec()->writeBinary());
        return tp.desktopDir().read("nomlixreplay");
    }
    ZGUI::SaveReplay* rec() { return ZGUI::SaveReplay::instance(); }
    TestPlatform tp;
};

// The second header int is the number of items that follow, as the other tests show; the first is
// 0 in all recordings made here.
TEST_F(SaveReplayTest, AnEmptyRecordingIsEightBytes) {
    EXPECT_EQ(rec()->getFileName(), "desktop:nomlixreplay");
    EXPECT_EQ(written(), Bytes().i32(0).i32(0).b);
}

// One event of each code from 0 to 25 is offered. The twelve codes listed survive in the order
// they were added; the rest, such as 10 and 14 to 17, are dropped without a trace.
TEST_F(SaveReplayTest, OnlyTheEventsOfTheGameAreRecorded) {
    for (int code = 0; code <= 25; ++code) rec()->addTEvent(TEvent{code, 0, 0, 0, 0});
    std::vector<int> codes;
    for (const auto& e : rec()->getEvents()) codes.push_back(e.event.mType);
    EXPECT_EQ(codes, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 18, 19}));
}

// A move is compared with the position of the move before it, and the first one with 0, 0. Small
// differences take three bytes: tag 1, then x and y as signed bytes. Here m1 differs by 50, 60 and
// fits, m2 jumps 250 in x and is written in full, and m3 differs by 1, 1 and is small again.
TEST_F(SaveReplayTest, MouseMovesAreWrittenAsSmallDifferencesWhenTheyFit) {
    struct Case {
        const char* name;
        std::vector<TEvent> moves;
        std::string expected;  // items only
    };
    const TEvent m1{8, 0, 50, 60, 0}, m2{8, 0, 300, 60, 0}, m3{8, 0, 301, 61, 0};
    const TEvent left127{8, 0, -127, 0, 0}, left128{8, 0, -128, 0, 0}, right127{8, 0, 127, 0, 0};
    const std::vector<Case> cases = {
        {"first move small, then a jump, then small again", {m1, m2, m3},
         Bytes().u8(1).s8(50).s8(60).full(m2).u8(1).s8(1).s8(1).b},
        {"-127 fits", {left127}, Bytes().u8(1).s8(-127).s8(0).b},
        {"-128 does not", {left128}, Bytes().full(left128).b},
        {"+127 does not", {right127}, Bytes().full(right127).b},
        // A full write still moves the encoder: the next move is relative to it.
        {"full then relative", {right127, TEvent{8, 0, 130, 2, 0}}, Bytes().full(right127).u8(1).s8(3).s8(2).b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new recorder: the old one would still hold the earlier moves, and they
        // would be counted and written too.
        ZGUI::SaveReplay::deleteInstance();
        for (const auto& e : c.moves) rec()->addTEvent(e);
        EXPECT_EQ(written(), Bytes().i32(0).i32(int32_t(c.moves.size())).b + c.expected);
    }
}

// A reading is stored as one byte after tag 4 when it is less than 255 above the previous reading,
// otherwise as four bytes after tag 3. So 1016 - 1000 gives 16, while 1300 - 1016 = 284 is written
// whole, and 1299 + 254 reaches the largest difference that fits. The update is a bare tag 2, and
// the seed follows tag 5.
TEST_F(SaveReplayTest, ClockReadingsUpdatesAndSeed) {
    rec()->addRandomSeed(0xdeadbeef);
    rec()->addTimerSave(1000);
    rec()->addUpdateEvent();
    rec()->addTimerSave(1016);
    rec()->addTimerSave(1300);
    rec()->addTimerSave(1299);  // going back: a huge unsigned difference
    rec()->addTimerSave(1299 + 254);
    rec()->addTEvent(TEvent{11, 'A', 0, 0, 1});
    const std::string expected = Bytes()
                                     .i32(0)
                                     .i32(8)
                                     .u8(5).i32(int32_t(0xdeadbeef))
                                     .u8(3).i32(1000)
                                     .u8(2)
                                     .u8(4).u8(16)
                                     .u8(3).i32(1300)
                                     .u8(3).i32(1299)
                                     .u8(4).u8(254)
                                     .full(TEvent{11, 'A', 0, 0, 1})
                                     .b;
    EXPECT_EQ(written(), expected);
    // Writing again starts the encoder afresh and gives the same bytes.
    EXPECT_EQ(written(), expected);
}

// With no reading before it the previous one counts as 0, so 200 is stored as the difference 200 -
// 0.
TEST_F(SaveReplayTest, AFirstReadingBelow255IsADifference) {
    rec()->addTimerSave(200);
    EXPECT_EQ(written(), Bytes().i32(0).i32(1).u8(4).u8(200).b);
}

// The argument goes by Lua truth, so the number 1 switches recording on and nil switches it off.
// The instance and the static query must agree after each change.
TEST_F(SaveReplayTest, ScriptSwitchesRecording) {
    lua_State* L = luaL_newstate();
    for (auto [arg, on] : {std::pair{"true", true}, {"false", false}, {"1", true}, {"nil", false}}) {
        SCOPED_TRACE(arg);
        luaL_loadstring(L, (std::string("return ") + arg).c_str());
        lua_pcall(L, 0, 1, 0);
        rec()->luaSetSaving(L);
        // Takes the value off again, so that the next one is not stacked on top of it.
        lua_pop(L, 1);
        EXPECT_EQ(rec()->isSaving(), on);
        EXPECT_EQ(ZGUI::SaveReplay::isRecordingOn(), on);
    }
    lua_close(L);
}

TEST_F(SaveReplayTest, AFileThatCannotBeWrittenGivesFalse) {
    rec()->addUpdateEvent();
    tp.desktopDir().write("nomlixreplay/blocker", "a folder stands where the file would go");
    EXPECT_FALSE(rec()->writeBinary());
}

}  // namespace
