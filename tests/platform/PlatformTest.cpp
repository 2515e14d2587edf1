// The platform's options, event stream, clocks and task schedule.
#include "platform/TAnimTask.h"
#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindow.h"
#include "platform/TWindowManager.h"
#include "support/TestPlatform.h"

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- options

std::vector<const char*> argv(std::initializer_list<const char*> args) {
    // The vector opens with a program name, so the options start at index 1 as in a real main. It
    // holds pointers to string literals, so it may outlive the initializer list.
    std::vector<const char*> v{"nomlix"};
    v.insert(v.end(), args);
    return v;
}

TEST(PlatformOptions, ParsesEveryOption) {
    const auto args = argv({"--headless", "--virtual-clock", "--ticks", "120", "--events", "ev.txt", "--screenshot",
                            "5:a.png", "--screenshot", "60:/tmp/b:c.png", "--data", "d", "--user-dir", "u",
                            "--common-dir", "c", "--desktop-dir", "k", "--silent", "--stringtest"});
    TPlatformOptions o;
    std::string error;
    ASSERT_TRUE(TPlatformOptions::Parse(int(args.size()), args.data(), o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.virtualClock);
    EXPECT_EQ(o.ticks, 120);
    EXPECT_EQ(o.eventsFile, "ev.txt");
    // An ASSERT, because the next lines index the vector and a wrong size would read past its end.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].tick, 5u);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    EXPECT_EQ(o.screenshots[1].file, "/tmp/b:c.png") << "only the first colon splits";
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.userDir, "u");
    EXPECT_EQ(o.commonDir, "c");
    EXPECT_EQ(o.desktopDir, "k");
    EXPECT_TRUE(o.silent);
    EXPECT_TRUE(o.stringTest);
    EXPECT_FALSE(o.help);
}

TEST(PlatformOptions, RefusesBadCommandLines) {
    // Each command line breaks one rule: a number that is absent, not numeric or negative; a
    // screenshot without a colon, with a tick that is no number, or with an empty file name; an
    // unknown option; a text option without its value.
    const std::vector<std::vector<const char*>> bad = {
        argv({"--ticks"}),          argv({"--ticks", "x"}),         argv({"--ticks", "-3"}),
        argv({"--screenshot", "5"}), argv({"--screenshot", "a:b.png"}), argv({"--screenshot", "5:"}),
        argv({"--frobnicate"}),     argv({"--data"}),
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        TPlatformOptions o;
        // A new string for each case, so a message left by one case cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_FALSE(TPlatformOptions::Parse(int(args.size()), args.data(), o, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(TPlatformOptions::Usage("nomlix").find("--virtual-clock"), std::string::npos);
}

// ---------------------------------------------------------------- events

class EventTest : public ::testing::Test {
protected:
    // Takes exactly one event. The result of GetEvent is dropped, since the tests compare the
    // event itself.
    TEvent next() {
        TEvent e;
        tp.platform()->GetEvent(&e);
        return e;
    }
    // ASSERT_EQ returns only from the function it stands in, so a failed push is recorded but the
    // calling test goes on. SDL copies the event into its queue, which is why the address of a
    // parameter will do and why one event can be pushed twice.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    SDL_Event key(bool down, SDL_Keycode sym, uint16_t mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    // GoogleTest builds a new fixture for each test, so each one has a TestPlatform of its own.
    TestPlatform tp;
};

TEST_F(EventTest, IdleWhenNothingIsPending) {
    // The five words of a TEvent are type, value, x, y and modifiers, the same order as in an
    // events file after the tick.
    EXPECT_EQ(next(), (TEvent{TEvent::kIdle, 0, 0, 0, 0}));
}

TEST_F(EventTest, KeysMapToTheEventValues) {
    // The value is the same for the key-down and the key-up. A letter gives its capital with or
    // without shift, so SDLK_a alone gives 65, while control turns it into its place in the
    // alphabet. The left and right variants of a modifier set the same bit, and a key without a
    // mapping arrives as kUnknownKey instead of being dropped.
    struct Case {
        SDL_Keycode sym;
        uint16_t mod;
        int32_t value;
        int32_t modifiers;
    } cases[] = {
        {SDLK_a, 0, 'A', 0},
        {SDLK_z, KMOD_LSHIFT, 'Z', TEvent::kShiftBit},
        {SDLK_a, KMOD_LCTRL, 1, TEvent::kControlBit},  // control letters give 1..26
        {SDLK_z, KMOD_RCTRL, 26, TEvent::kControlBit},
        {SDLK_0, 0, '0', 0},
        {SDLK_9, KMOD_LALT, '9', TEvent::kOptionBit},
        {SDLK_LEFT, 0, TEvent::kLeft, 0},
        {SDLK_RIGHT, 0, TEvent::kRight, 0},
        {SDLK_UP, 0, TEvent::kUp, 0},
        {SDLK_DOWN, 0, TEvent::kDown, 0},
        {SDLK_RETURN, 0, TEvent::kEnter, 0},
        {SDLK_ESCAPE, 0, TEvent::kEscape, 0},
        {SDLK_TAB, 0, TEvent::kTab, 0},
        {SDLK_BACKSPACE, 0, TEvent::kBackspace, 0},
        {SDLK_SPACE, 0, 32, 0},
        {SDLK_LSHIFT, KMOD_LSHIFT, 16, TEvent::kShiftBit},
        {SDLK_RCTRL, KMOD_RCTRL, 17, TEvent::kControlBit},
        {SDLK_F1, 0, 112, 0},
        {SDLK_F12, 0, 123, 0},
        {SDLK_BACKQUOTE, 0, 96, 0},
        {SDLK_PAGEUP, 0, TEvent::kUnknownKey, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        // Both SDL events are queued before the first read. A character event must therefore be
        // slipped in between them: return gives key-down, character, key-up, although the key-up
        // was already waiting.
        push(key(true, c.sym, c.mod));
        push(key(false, c.sym, c.mod));
        TEvent down = next();
        EXPECT_EQ(down, (TEvent{TEvent::kKeyDown, c.value, 0, 0, c.modifiers}));
        // Keys that type a control character follow their key-down with it.
        if (c.sym == SDLK_RETURN || c.sym == SDLK_ESCAPE || c.sym == SDLK_TAB || c.sym == SDLK_BACKSPACE) {
            EXPECT_EQ(next(), (TEvent{TEvent::kChar, c.value, 0, 0, c.modifiers}));
        }
        EXPECT_EQ(next(), (TEvent{TEvent::kKeyUp, c.value, 0, 0, c.modifiers}));
        // Idle here proves that the pair gave nothing more. A letter key in particular makes no
        // character event, as typed text comes separately through SDL_TEXTINPUT.
        EXPECT_EQ(next().mType, TEvent::kIdle);
    }
}

TEST_F(EventTest, MouseAndWindowEventsMapToTheirCodes) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The absolute and the relative pair differ, so the result shows which one was read: 12, 34
    // here and 3, -4 in cursor mode 1.
    e.motion.x = 12;
    e.motion.y = 34;
    e.motion.xrel = 3;
    e.motion.yrel = -4;
    push(e);
    EXPECT_EQ(next(), (TEvent{TEvent::kMouseMove, 0, 12, 34, 0}));

    // Cursor mode 1 reports relative motion.
    tp.platform()->SetCursorMode(1);
    push(e);
    EXPECT_EQ(next(), (TEvent{TEvent::kMouseMove, 0, 3, -4, 0}));
    // Back to absolute positions for the cases below.
    tp.platform()->SetCursorMode(0);

    // Only the left button has event types of its own. The others share kOtherButton and are told
    // apart by the value: right gives 1 down and 0 up, middle gives 3 down and 2 up, so the lowest
    // bit says whether the button is down.
    struct Button {
        uint8_t button;
        bool down;
        TEvent expected;
    } buttons[] = {
        {SDL_BUTTON_LEFT, true, {TEvent::kMouseDown, 0, 5, 6, 0}},
        {SDL_BUTTON_LEFT, false, {TEvent::kMouseUp, 0, 5, 6, 0}},
        {SDL_BUTTON_RIGHT, true, {TEvent::kOtherButton, 1, 5, 6, 0}},
        {SDL_BUTTON_RIGHT, false, {TEvent::kOtherButton, 0, 5, 6, 0}},
        {SDL_BUTTON_MIDDLE, true, {TEvent::kOtherButton, 3, 5, 6, 0}},
        {SDL_BUTTON_MIDDLE, false, {TEvent::kOtherButton, 2, 5, 6, 0}},
    };
    for (const auto& b : buttons) {
        SDL_Event m{};
        m.type = b.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        m.button.button = b.button;
        m.button.x = 5;
        m.button.y = 6;
        push(m);
        EXPECT_EQ(next(), b.expected);
    }

    // The wheel also arrives as kOtherButton, with a value for each direction. In SDL a positive y
    // is a turn away from the user and a positive x a turn to the right.
    struct Wheel {
        int x, y;
        int32_t value;
    } wheels[] = {{0, 1, TEvent::kWheelUp}, {0, -1, TEvent::kWheelDown}, {-1, 0, TEvent::kWheelLeft}, {1, 0, TEvent::kWheelRight}};
    for (const auto& w : wheels) {
        SDL_Event m{};
        m.type = SDL_MOUSEWHEEL;
        m.wheel.x = w.x;
        m.wheel.y = w.y;
        push(m);
        const TEvent got = next();
        EXPECT_EQ(got.mType, TEvent::kOtherButton);
        EXPECT_EQ(got.mValue, w.value);
    }

    // Gaining and losing the focus share kActivate, with 1 or 0 as the value.
    struct Window {
        uint8_t event;
        TEvent expected;
    } windows[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, {TEvent::kActivate, 1, 0, 0, 0}},
        {SDL_WINDOWEVENT_FOCUS_LOST, {TEvent::kActivate, 0, 0, 0, 0}},
        {SDL_WINDOWEVENT_LEAVE, {TEvent::kMouseLeave, 0, 0, 0, 0}},
        {SDL_WINDOWEVENT_CLOSE, {TEvent::kCloseRequest, 0, 0, 0, 0}},
    };
    for (const auto& w : windows) {
        SDL_Event m{};
        m.type = SDL_WINDOWEVENT;
        m.window.event = w.event;
        push(m);
        EXPECT_EQ(next(), w.expected);
    }
    // SDL's own quit event is only a request, the same one as closing the window. The program has
    // to answer it by calling Exit, which is what brings kQuit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(next(), (TEvent{TEvent::kCloseRequest, 0, 0, 0, 0}));
}

// Positions from any source (an events file, a replay, the system) reach
// the game within the kit's limit; other words and other events are left as
// they are.
TEST_F(EventTest, PointerPositionsAreClampedOtherWordsAreNot) {
    // The allowed range runs from -limit to limit with both ends included: limit stays as it is
    // and limit + 1 becomes limit. In pointer events the value and modifiers pass through
    // untouched. In key and character events x and y do too, even at the ends of the 32-bit range.
    constexpr int32_t lo = INT32_MIN, hi = INT32_MAX, limit = TPlatform::kPointerLimit;
    struct Case {
        TEvent posted, expected;
    } cases[] = {
        {{TEvent::kMouseMove, 0, hi, lo, 0}, {TEvent::kMouseMove, 0, limit, -limit, 0}},
        {{TEvent::kMouseDown, 0, lo, hi, 1}, {TEvent::kMouseDown, 0, -limit, limit, 1}},
        {{TEvent::kMouseUp, 0, limit + 1, -limit - 1, 0}, {TEvent::kMouseUp, 0, limit, -limit, 0}},
        {{TEvent::kOtherButton, TEvent::kWheelUp, hi, hi, 0}, {TEvent::kOtherButton, TEvent::kWheelUp, limit, limit, 0}},
        {{TEvent::kMouseMove, 0, -limit, limit, 0}, {TEvent::kMouseMove, 0, -limit, limit, 0}},
        {{TEvent::kMouseMove, 0, 799, 0, 0}, {TEvent::kMouseMove, 0, 799, 0, 0}},
        {{TEvent::kKeyDown, hi, hi, lo, hi}, {TEvent::kKeyDown, hi, hi, lo, hi}},
        {{TEvent::kChar, lo, lo, hi, 0}, {TEvent::kChar, lo, lo, hi, 0}},
    };
    for (const Case& c : cases) {
        // PostEvent takes a finished TEvent, so this goes around the mapping from SDL events. The
        // clamp must have been applied by the time GetEvent hands the event out.
        tp.platform()->PostEvent(c.posted);
        EXPECT_EQ(next(), c.expected) << "code " << c.posted.mType << " at " << c.posted.mX << ", " << c.posted.mY;
    }
}

TEST(EventScript, ParsesLinesSortsByTickAndRefusesWhatIsNotAnEvent) {
    std::vector<TPlatform::ScriptedEvent> events;
    std::string error;
    // The comment line, the blank line and the comment behind the click are skipped. The tick 2
    // line stands after a tick 5 line but must come out first, and the sort must be stable to keep
    // the two events of tick 5 in order.
    ASSERT_TRUE(TPlatform::ParseEventScript("# a run\n"
                                            "5 8 0 2147483647 -2147483648 0\n"
                                            "\n"
                                            "2 5 0 10 20 0   # a click\n"
                                            "5 7 0 -1 -2 4\n",
                                            "ev.txt", events, error))
        << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].tick, 2u);
    EXPECT_EQ(events[0].event, (TEvent{TEvent::kMouseDown, 0, 10, 20, 0}));
    EXPECT_EQ(events[1].tick, 5u);
    // The parser keeps the extreme positions. Clamping belongs to the delivery of an event, not to
    // the reading of the script.
    EXPECT_EQ(events[1].event, (TEvent{TEvent::kMouseMove, 0, INT32_MAX, INT32_MIN, 0})) << "as written";
    EXPECT_EQ(events[2].event, (TEvent{TEvent::kMouseUp, 0, -1, -2, 4})) << "one tick keeps the file's order";

    // The numbers sit just outside their ranges: 2147483648 is INT32_MAX + 1, and -2147483649 is
    // INT32_MIN - 1. The code 4294967304 is 2^32 + 8, which would pass for a mouse move, code 8,
    // if it were cut to 32 bits before the range check.
    const struct {
        const char* what;
        const char* text;
    } bad[] = {
        {"five words", "1 2 3 4 5\n"},
        {"seven words", "1 8 0 0 0 0 7\n"},
        {"a word that is no number", "x 8 0 0 0 0\n"},
        {"a number with a tail", "1 8 0 12px 0 0\n"},
        {"a negative tick", "-1 8 0 0 0 0\n"},
        {"x beyond 32 bits", "1 8 0 2147483648 0 0\n"},
        {"y below 32 bits", "1 8 0 0 -2147483649 0\n"},
        {"a code beyond 32 bits", "1 4294967304 0 0 0 0\n"},
        {"beyond 64 bits", "99999999999999999999 8 0 0 0 0\n"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_FALSE(TPlatform::ParseEventScript(std::string("0 8 0 0 0 0\n") + b.text, "ev.txt", events, error));
        EXPECT_NE(error.find("ev.txt:2:"), std::string::npos) << error;
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(EventTest, TypedTextGivesOneCharacterEventPerCharacter) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL delivers text as UTF-8. The bytes c3 a9 are one character: 3 * 64 + 41 = 233, or 0xe9.
    // The exclamation mark also ends the hex escape; a letter from a to f there would be read as
    // part of it.
    std::snprintf(e.text.text, sizeof e.text.text, "a\xc3\xa9!");  // a, e acute, !
    push(e);
    // One SDL event yields three kit events, so the platform has to hold back the rest and hand
    // them out in order over the next calls.
    EXPECT_EQ(next(), (TEvent{TEvent::kChar, 'a', 0, 0, 0}));
    EXPECT_EQ(next(), (TEvent{TEvent::kChar, 0xe9, 0, 0, 0}));
    EXPECT_EQ(next(), (TEvent{TEvent::kChar, '!', 0, 0, 0}));
}

TEST_F(EventTest, ExitMakesEveryLaterEventTheQuitEvent) {
    // The key is posted before Exit, yet it is never delivered: the quit event goes ahead of what
    // is still waiting and repeats on later calls, with the exit code as its value.
    tp.platform()->PostEvent({TEvent::kKeyDown, 'A', 0, 0, 0});
    tp.platform()->Exit(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(next(), (TEvent{TEvent::kQuit, 3, 0, 0, 0}));
}

TEST_F(EventTest, FullscreenChangesAreReported) {
    TPlatform* p = tp.platform();
    EXPECT_FALSE(p->IsFullscreen());
    p->SetFullscreen(true);
    EXPECT_TRUE(p->IsFullscreen());
    EXPECT_EQ(next().mType, TEvent::kFullscreenChanged);
    p->SetFullscreen(true);
    EXPECT_EQ(next().mType, TEvent::kIdle) << "no change, no event";
    // The third argument is the fullscreen flag. Leaving fullscreen through SetDisplay is reported
    // in the same way as a change through SetFullscreen.
    p->SetDisplay(800, 600, false);
    EXPECT_FALSE(p->IsFullscreen());
    EXPECT_EQ(next().mType, TEvent::kFullscreenChanged);
}

// ---------------------------------------------------------------- clocks and tasks

class CountingTask : public TAnimTask {
public:
    // The result says whether the task goes on. A test clears keepGoing to make the next run the
    // last.
    bool Animate() override {
        ++runs;
        return keepGoing;
    }
    int runs = 0;
    bool keepGoing = true;
};

TEST(TaskSchedule, CatchesUpRestartsAndStops) {
    TestPlatform tp;
    TPlatform* p = tp.platform();
    EXPECT_EQ(p->Timer(), 0u) << "the virtual clock starts at 0";
    // The calendar stands still between two calls as well, which a real clock would not promise.
    EXPECT_EQ(p->CalendarTime(), p->CalendarTime());

    CountingTask task;
    task.SetDelay(16, true, false, true);
    EXPECT_EQ(task.GetDueTime(), 16u);

    // One DoTask call runs the first tick if it is due at or before the present, and further ones
    // only if they were due strictly before it. At 104 the ticks of 64, 80 and 96 run, which
    // leaves 112 as the next. A task that is far too late does not catch up: at 1628, 1500 ms
    // after its due time of 128, it runs once and is next due at 1628 + 16 = 1644.
    struct Step {
        const char* name;
        uint32_t advance;
        int runs;
        uint32_t due;
    } steps[] = {
        {"not yet due", 15, 0, 16},
        {"due: one tick", 1, 1, 32},
        // The tick due at 48 is not before the present: it waits a turn.
        {"32 ms on: the tick due at 32 only", 32, 1, 48},        // now 48
        {"the next turn, same time: the tick due at 48", 0, 1, 64},
        {"40 ms late: due+16, +32, +48", 56, 3, 112},          // now 104
        {"exactly on time again", 8, 1, 128},                   // now 112
        {"1.5 s late: one tick, schedule from now", 1516, 1, 1644},
    };
    uint64_t ticksBefore = p->GetTickCount();
    int total = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The clock moves first and DoTask is then called once, so an advance of 0 is a second
        // call at the same time.
        p->AdvanceVirtualClock(s.advance);
        const int before = task.runs;
        EXPECT_TRUE(task.DoTask(p->Timer()));
        EXPECT_EQ(task.runs - before, s.runs);
        EXPECT_EQ(task.GetDueTime(), s.due);
        total += s.runs;
    }
    // The ticks run while catching up count singly, so the seven steps add 0 + 1 + 1 + 1 + 3 + 1 +
    // 1 = 8 to the count.
    EXPECT_EQ(p->GetTickCount() - ticksBefore, uint64_t(total)) << "every run is an update tick";

    task.keepGoing = false;
    // The clock goes from 1628 to 1828, past the due time of 1644, so Animate really runs and its
    // false reaches the caller.
    p->AdvanceVirtualClock(200);
    EXPECT_FALSE(task.DoTask(p->Timer())) << "a task that returns false ends";
}

class TickWindow : public TModalWindow {
public:
    void Draw() override { ++draws; }
    bool OnMessage(TMessage* m) override {
        // Keeps a copy of the event, not the message pointer, so the list does not depend on how
        // long the message lives.
        messages.push_back(m->event);
        return true;
    }
    int draws = 0;
    std::vector<TEvent> messages;
};

class InvalidatingTask : public CountingTask {
public:
    bool Animate() override {
        // Asks for a redraw on every tick, so a test can compare the number of draws with the
        // number of ticks.
        TWindowManager::GetInstance()->InvalidateScreen();
        return CountingTask::Animate();
    }
};

TEST(WindowManager, IdleRunsOneTickAndRedrawsUnderTheVirtualClock) {
    TestPlatform tp;
    // The window is handed to the window manager by PushModal and the task to the window by
    // AdoptTask. The test deletes neither of them, and reads their counters while both are still
    // in place.
    auto* window = new TickWindow;
    auto* task = new InvalidatingTask;
    TWindowManager* wm = TWindowManager::GetInstance();
    wm->AddWindowType("GameWindow", TModalWindow::ClassId());
    EXPECT_EQ(wm->GetWindowType("GameWindow"), TModalWindow::ClassId());
    // An unregistered name gives 0, not an error.
    EXPECT_EQ(wm->GetWindowType("Other"), 0);
    wm->PushModal(window);
    EXPECT_EQ(wm->GetTopModalWindow(), window);
    task->SetDelay(16, true, false, true);
    window->AdoptTask(task);

    // Each idle turn moves the clock by 16 ms and then runs what is due. The first tick is due at
    // 16 with the clock at 0, so ten runs in ten turns are possible only if the clock moves before
    // the tasks run. Ten turns end at 10 * 16 = 160.
    for (int i = 0; i < 10; ++i) {
        TEvent e;
        tp.platform()->GetEvent(&e);
        ASSERT_EQ(e.mType, TEvent::kIdle);
        wm->HandleEvent(e);
    }
    EXPECT_EQ(task->runs, 10);
    EXPECT_EQ(window->draws, 10);
    EXPECT_EQ(tp.platform()->Timer(), 160u);

    TEvent key{TEvent::kKeyDown, 'Q', 0, 0, 0};
    // The key goes straight to the window manager without passing through GetEvent, and must reach
    // the top window unchanged.
    wm->HandleEvent(key);
    ASSERT_EQ(window->messages.size(), 1u);
    EXPECT_EQ(window->messages[0], key);
    EXPECT_EQ(task->runs, 10) << "only the idle event runs tasks";
    EXPECT_EQ(tp.platform()->Timer(), 160u) << "and only it moves the virtual clock";
}

TEST(WindowManager, ScriptedEventsArriveBeforeTheirTickAndTicksEndTheRun) {
    TempDir dir;
    // The lines are out of order on purpose of the sort: the tick 1 event stands between the two
    // of tick 2 and must still arrive first.
    dir.write("events.txt",
              "# tick code value x y modifiers\n"
              "2 8 0 100 200 0\n"
              "\n"
              "1 11 65 0 0 1   # before the first tick\n"
              "2 7 0 100 200 0\n");
    TPlatformOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.silent = true;
    options.ticks = 3;
    options.eventsFile = (dir.path() / "events.txt").string();
    options.userDir = dir.str();
    options.dataDir = dir.str();
    TPlatform* p = TPlatform::GetInstance();
    std::string error;
    ASSERT_TRUE(p->Start(options, error)) << error;

    auto* window = new TickWindow;
    auto* task = new InvalidatingTask;
    TWindowManager::GetInstance()->PushModal(window);
    task->SetDelay(16, true, false, true);
    window->AdoptTask(task);

    std::vector<std::pair<uint64_t, TEvent>> seen;  // (ticks run before it, event)
    TEvent e;
    while (p->GetEvent(&e) && e.mType != TEvent::kQuit) {
        // The count is read before HandleEvent, so it tells how many ticks had finished when the
        // event arrived. An event for tick n comes after n - 1 ticks: 0 for tick 1, and 1 for both
        // events of tick 2.
        if (e.mType != TEvent::kIdle) seen.emplace_back(p->GetTickCount(), e);
        TWindowManager::GetInstance()->HandleEvent(e);
        // The loop normally ends with the quit event after three ticks. This bound keeps a run
        // whose tick limit does not work from going on for ever.
        ASSERT_LT(p->GetTickCount(), 10u);
    }
    EXPECT_EQ(task->runs, 3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(uint64_t(0), TEvent{11, 65, 0, 0, 1}));
    EXPECT_EQ(seen[1], std::make_pair(uint64_t(1), TEvent{8, 0, 100, 200, 0})) << "file order kept within a tick";
    EXPECT_EQ(seen[2], std::make_pair(uint64_t(1), TEvent{7, 0, 100, 200, 0}));

    // Both singletons last for the whole process, so they are removed here to give the next test
    // new ones. The window manager goes first, while the platform is still started.
    TWindowManager::DeleteInstance();
    p->Shutdown();
    TPlatform::DeleteInstance();
}

TEST(WindowManager, NoTicksQuitsBeforeTheFirstTick) {
    TempDir dir;
    TPlatformOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.silent = true;
    // Zero is a real limit, not a way to say unlimited.
    options.ticks = 0;
    options.userDir = options.dataDir = dir.str();
    TPlatform* p = TPlatform::GetInstance();
    std::string error;
    ASSERT_TRUE(p->Start(options, error)) << error;
    auto* window = new TickWindow;
    auto* task = new InvalidatingTask;
    TWindowManager::GetInstance()->PushModal(window);
    task->SetDelay(16, true, true, true);
    window->AdoptTask(task);

    TEvent e;
    // GetEvent returns true even for the quit event, so a loop over it has to test the type as
    // well.
    ASSERT_TRUE(p->GetEvent(&e));
    EXPECT_EQ(e.mType, TEvent::kQuit) << "the very first event ends the run";
    EXPECT_EQ(e.mValue, 0);
    // Even an idle turn handed straight to the window manager runs no tick.
    TEvent idle{TEvent::kIdle, 0, 0, 0, 0};
    // The limit must hold where the ticks are run too, not only where GetEvent decides to end the
    // run.
    TWindowManager::GetInstance()->HandleEvent(idle);
    EXPECT_EQ(task->runs, 0);
    EXPECT_EQ(p->GetTickCount(), 0u);

    TWindowManager::DeleteInstance();
    p->Shutdown();
    TPlatform::DeleteInstance();
}

TEST(WindowManager, BadEventFilesAreRefused) {
    TempDir dir;
    for (const char* text : {"1 2 3\n", "x 8 0 0 0 0\n", "-1 8 0 0 0 0\n", "1 8 0 0 0 0 7\n"}) {
        SCOPED_TRACE(text);
        dir.write("events.txt", text);
        TPlatformOptions options;
        options.headless = true;
        options.silent = true;
        options.eventsFile = (dir.path() / "events.txt").string();
        options.userDir = options.dataDir = dir.str();
        std::string error;
        EXPECT_FALSE(TPlatform::GetInstance()->Start(options, error));
        EXPECT_NE(error.find("events.txt:1"), std::string::npos) << error;
        // A refused Start leaves the instance behind. Deleting it gives the next file a new
        // platform; there is no Shutdown, as nothing was started.
        TPlatform::DeleteInstance();
    }
}

TEST(Platform, ConfigurationAndSettings) {
    TempDir data;
    // Spaces around the key and the value are dropped, and a line without an equals sign defines
    // nothing.
    data.write("settings.cfg", "# comment\n  key = some value  \nbroken line\nempty =\n");
    TestPlatform tp(data.str());
    TPlatform* p = tp.platform();
    p->SetConfig("a", "1");
    p->SetConfig("a", "2");
    EXPECT_EQ(p->GetConfig("a"), "2");
    EXPECT_EQ(p->GetConfig("missing", "dflt"), "dflt");
    EXPECT_EQ(p->GetSetting("key"), "some value");
    // A key that is present with an empty value gives the empty string. The default is only for
    // keys that are absent.
    EXPECT_EQ(p->GetSetting("empty", "x"), "");
    EXPECT_EQ(p->GetSetting("broken line", "none"), "none");
}

TEST(Platform, TheVsyncKeyReachesTheRendererBeforeAndAfterTheStart) {
    // This call creates the platform before TestPlatform starts it, so the key is already in the
    // configuration when the renderer is made.
    TPlatform::GetInstance()->SetConfig(TPlatform::kVsyncWindowedMode, "1");
    TestPlatform tp;
    TPlatform* p = tp.platform();
    TRenderer* renderer = TRenderer::GetInstance();
    EXPECT_TRUE(renderer->IsVSyncRequested()) << "set before the start: the renderer is made with it";

    // The game sets the key once the platform runs; each change reaches the
    // renderer, whose headless frame ignores it.
    struct Step {
        const char* key;
        const char* value;
        bool requested;
    } steps[] = {
        {TPlatform::kVsyncWindowedMode, "0", false},
        {"othersetting", "1", false},
        {TPlatform::kVsyncWindowedMode, "1", true},
        {TPlatform::kVsyncWindowedMode, "1", true},
        {TPlatform::kVsyncWindowedMode, "yes", false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.key) + " = " + s.value);
        p->SetConfig(s.key, s.value);
        EXPECT_EQ(renderer->IsVSyncRequested(), s.requested);
        EXPECT_TRUE(renderer->IsReady());
    }
}

TEST(Platform, StartRunsTheStringTableLoaderOnceTheAssetsAreKnown) {
    TempDir data;
    data.write("strings.xml", "<Row/>");
    int calls = 0;
    bool sawTheAssets = false;
    TPlatform* given = nullptr;
    // The loader is kept outside any one platform and captures locals of this test by reference,
    // so it has to be removed before the test returns.
    TPlatform::SetStringTableLoader([&](TPlatform& platform) {
        ++calls;
        given = &platform;
        // Looked up during the call itself, because the point is that the resource map is already
        // filled at that moment.
        sawTheAssets = TFile::GetResourceMap().Contains("strings.xml");
    });
    {
        TestPlatform tp(data.str());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(given, tp.platform());
        EXPECT_TRUE(sawTheAssets);
    }
    TPlatform::SetStringTableLoader(nullptr);
    // A second start after the removal must not call the loader, so the count stays at 1.
    TestPlatform again(data.str());
    EXPECT_EQ(calls, 1);
}

TEST(Platform, StartRefusesADataFolderWithoutTheRequiredAssets) {
    TempDir data;
    data.write("strings.xml", "<Row/>");
    data.write("fonts/ar.mvec", "MVC4");
    // The list applies to every later Start, not to one platform. It is emptied at the end of the
    // test, or other tests whose data folders lack these files would be refused.
    TPlatform::SetRequiredAssets({"fonts/ar.mvec", "fonts/sh.mvec", "strings.xml", "graphics/imagemaps.xml"});
    const struct {
        const char* name;
        std::string folder;
        std::vector<std::string> said;     // in the message
        std::vector<std::string> notSaid;  // present, so not named
    } cases[] = {
        {"two missing", data.str(), {"lacks fonts/sh.mvec, graphics/imagemaps.xml"}, {"ar.mvec", "strings.xml"}},
        {"no such folder", data.str() + "/nowhere", {"/nowhere' does not exist"}, {"lacks"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPlatformOptions options;
        options.headless = true;
        options.silent = true;
        options.userDir = data.str() + "/user";
        options.dataDir = c.folder;
        std::string error;
        EXPECT_FALSE(TPlatform::GetInstance()->Start(options, error));
        // Until DeleteInstance runs, GetInstance gives the platform whose Start has just failed,
        // so this checks that the failure did not leave it marked as started.
        EXPECT_FALSE(TPlatform::GetInstance()->IsStarted());
        // Both folders begin with the same path, so one prefix fits both messages.
        EXPECT_NE(error.find("the data folder '" + data.str()), std::string::npos) << error;
        EXPECT_NE(error.find("--data"), std::string::npos) << error;
        for (const auto& text : c.said) EXPECT_NE(error.find(text), std::string::npos) << error;
        for (const auto& text : c.notSaid) EXPECT_EQ(error.find(text), std::string::npos) << error;
        TPlatform::DeleteInstance();
    }
    // With everything there it starts.
    data.write("fonts/sh.mvec", "MVC4");
    data.write("graphics/imagemaps.xml", "<imagemaps/>");
    {
        TestPlatform tp(data.str());
        EXPECT_TRUE(tp.platform()->IsStarted());
    }
    TPlatform::SetRequiredAssets({});
}

}  // namespace
