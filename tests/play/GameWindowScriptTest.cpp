// The gameplay screen's script functions and the runners that call a
// multi-level's script functions by name (those of the level being played
// the play session's, forwarded), on the shipped level-music script and
// fixture multi-level files.
#include "play/GameWindow.h"
#include "play/ScriptManager.h"
#include "play/TipWindow.h"
#include "support/BuildPaths.h"

#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "platform/TScript.h"
#include "state/Options.h"
#include "support/TestPlatform.h"
#include "world/MultiLevel.h"
#include "zgui/core/Input.h"
#include "zgui/core/EggTimers.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/core/StringTable.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/Manager.h"

#include <lua.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the whole script byte for byte from the shipped data folder. A file that can't be opened
// gives an empty string and no error here, so the trouble shows only later, when a test calls a
// function the script should have defined.
std::string shippedScript(const std::string& name) {
    std::ifstream in(std::string(NOMLIX_DATA_DIR) + "/scripts/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A play session standing in a multi-level read from a fixture file (which
// holds the file's settings and script function names), a player count and
// the deadly flag.
class ScriptedSession : public PlaySession {
public:
    // Null before the first start() and after stop(), which is how a test puts the screen in the
    // state of having no multi-level.
    MultiLevel* getMultiLevel() override { return fixtureLevel.get(); }
    int getNumPlayers() const override { return numPlayers; }
    bool getDeadly() override { return deadly; }

    // Owned here and replaced by each start(), so a pointer got from getMultiLevel() must not be
    // kept across a start() or stop().
    std::unique_ptr<MultiLevel> fixtureLevel;
    int numPlayers = 1;
    bool deadly = false;
};

// A gameplay screen showing such a session.
class ScriptedScreen : public GameWindow {
public:
    // The session handed over here is what makes the cast in scripted() valid; a screen built on
    // another kind of session would break it.
    ScriptedScreen() : GameWindow(std::make_unique<ScriptedSession>()) {}

    // Stands the session in a freshly loaded multi-level, named as in the fixture's table of
    // files. The old multi-level goes with its allowed songs, so each start begins with an empty
    // song list, while the tip window and the script globals carry over from the call before.
    void start(const std::string& name, int players = 1, bool isDeadly = false) {
        ScriptedSession& session = scripted();
        session.fixtureLevel = std::make_unique<MultiLevel>(this);
        session.fixtureLevel->loadCustomForCasual(name, 1);
        session.numPlayers = players;
        session.deadly = isDeadly;
    }
    void stop() { scripted().fixtureLevel.reset(); }
    TipWindow* tip() const { return getTipWindow(); }

private:
    // An unchecked downcast: it relies on the constructor having supplied a ScriptedSession and on
    // the session staying the same for the screen's life.
    ScriptedSession& scripted() const { return static_cast<ScriptedSession&>(*getSession()); }
};

// Gives each test its own data root, script host and screen. Tests define Lua functions with
// run(), choose a multi-level file that names them with start(), call a runner and read the
// outcome back through eval(), songs() or the tip window.
class GameWindowScriptTest : public ::testing::Test {
protected:
    // The order matters: the scripts and level files are written first, then the folder is
    // scanned, and only then is the screen made, which binds its functions into the script host.
    GameWindowScriptTest() : platform(data.str()) {
        // The other start-up scripts are empty: the host reports no error
        // before a test calls a function.
        data.write("scripts/tips.lua", "");
        data.write("scripts/comics.lua", "");
        // The real script, because the default music and the chapters' functions are tested as
        // shipped.
        data.write("scripts/levelmusic.lua", shippedScript("levelmusic.lua"));
        // File name and content of each multi-level. An attribute names the Lua global its runner
        // is to call; "plain" has none, and "gamefunctions" names globals that belong to the game
        // or to Lua instead of to the scripts.
        const std::pair<const char*, const char*> multiLevels[] = {
            {"plain", "<multilevel/>"},
            {"named", "<multilevel tipscriptfunction=\"on_tip\" levelmusicscript=\"on_music\" "
                      "comicstartfunction=\"on_comicstart\" comicendfunction=\"on_comicend\"/>"},
            {"showtip", "<multilevel tipscriptfunction=\"tip_show\"/>"},
            {"quiettip", "<multilevel tipscriptfunction=\"tip_quiet\"/>"},
            {"music", "<multilevel levelmusicscript=\"music\"/>"},
            {"gamefunctions", "<multilevel tipscriptfunction=\"mult\" levelmusicscript=\"nextInMultiLevel\" "
                              "comicstartfunction=\"print\" comicendfunction=\"addAllowedSong\"/>"},
        };
        for (const auto& [name, xml] : multiLevels) data.write("levels/multilevels/" + std::string(name) + ".xml", xml);
        TFile::ScanFolderForResources(data.str() + "/");
        // The screen binds the script functions to itself as it is made.
        screen = std::make_unique<ScriptedScreen>();
    }
    // The screen goes first, while the script host still exists, because its end takes its
    // functions out of the host's globals. The singletons follow, so that the next test in this
    // process starts with new ones over its own data root.
    ~GameWindowScriptTest() override {
        screen.reset();
        ScriptManager::deleteInstance();
        MusicSystem::deleteInstance();
        SoundEffectSystem::deleteInstance();
        ZGUI::Input::deleteInstance();
        ZGUI::SaveReplay::deleteInstance();
        ZGUI::Manager::deleteInstance();
        Options::deleteInstance();
        // No manager ran here to take the framework's registries with it:
        // the screen's helpers read them over this fixture's data root,
        // whose image maps are none (a hover tag's test after this one
        // would find no cell).
        ZGUI::ImageMaps::deleteInstance();
        ZGUI::AnimationDefs::deleteInstance();
        ZGUI::Fonts::deleteInstance();
        ZGUI::Shapes::deleteInstance();
        ZGUI::StringTable::deleteInstance();
        ZGUI::EggTimers::deleteInstance();
        ZGUI::Timer::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
    }

    TScript* host() const { return ScriptManager::instance()->getScript(); }
    // For lines that must succeed: a Lua error fails the test but does not stop it. A line
    // expected to fail goes to DoLuaString directly.
    void run(const std::string& line) { EXPECT_TRUE(host()->DoLuaString(line.c_str())) << line; }
    // The value of a Lua expression as text.
    std::string eval(const std::string& expression) {
        // The value travels through the Lua global "result", turned into text by tostring, so a
        // missing global reads as "nil" and a boolean as "true" or "false". If the expression
        // fails, the check reports it and "result" still holds the value of an earlier call.
        EXPECT_TRUE(host()->DoLuaString(("result = tostring(" + expression + ")").c_str())) << expression;
        lua_State* L = host()->GetState();
        lua_getglobal(L, "result");
        const char* text = lua_tostring(L, -1);
        // Copied before the pop, since Lua keeps the text alive only while its value is on the
        // stack. A null pointer, given for a value that is neither string nor number, becomes
        // empty text.
        std::string out = text ? text : "";
        lua_pop(L, 1);
        return out;
    }
    // Needs a multi-level in play: call it only after start() and not after stop(), as the pointer
    // is not checked. Returns a copy, which stays valid when the level is replaced.
    std::vector<int> songs() { return screen->getMultiLevel()->allowedSongs; }

    // Declared before the platform, which is built from this folder's path; members are made in
    // this order and destroyed in reverse.
    TempDir data;
    TestPlatform platform;
    std::unique_ptr<ScriptedScreen> screen;
};

TEST_F(GameWindowScriptTest, TheTenFunctionsAreGlobalsWhileTheScreenLives) {
    const char* globals[] = {"nextInMultiLevel", "setTipTitle", "setTipText",        "setTipImage",       "activateTipWindow",
                             "getNumPlayers",    "get2PlayerControl", "addAllowedSong", "setRepeatSameSong", "isLevelDeadly"};
    for (const char* global : globals) EXPECT_EQ(eval(std::string("type(") + global + ")"), "function") << global;
    // Only the screen ends here; the script host lives on, so the same globals can be asked for
    // again and must now be nil.
    screen.reset();
    for (const char* global : globals) EXPECT_EQ(eval(std::string("type(") + global + ")"), "nil") << global;
    EXPECT_FALSE(host()->DoLuaString("getNumPlayers()")) << "a script reaches no screen that is gone";
}

TEST_F(GameWindowScriptTest, RunnersCallTheirFunctionByName) {
    // Each function appends its own word, so a runner that called two functions, or one function
    // twice, would leave a longer text than the case expects.
    run("calls = ''\n"
        "function on_tip() calls = calls .. 'tip ' end\n"
        "function on_music() calls = calls .. 'music ' end\n"
        "function on_comicstart() calls = calls .. 'comicstart ' end\n"
        "function on_comicend() calls = calls .. 'comicend ' end\n");
    struct Case {
        void (GameWindow::*runner)();
        const char* called;
    };
    const Case cases[] = {
        {&GameWindow::runMultiLevelTipScript, "tip "},
        {&GameWindow::runMultiLevelMusicAdd, "music "},
        {&GameWindow::runMultiLevelComicStart, "comicstart "},
        {&GameWindow::runMultiLevelComicEnd, "comicend "},
    };
    screen->start("named");
    lua_State* L = host()->GetState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.called);
        // Emptied for each case, so that the text holds only what this runner called.
        run("calls = ''");
        // Taken after run() and compared after eval(), which pops what it pushes; a difference can
        // therefore come only from the runner leaving something on the stack.
        const int top = lua_gettop(L);
        (screen.get()->*c.runner)();
        EXPECT_EQ(eval("calls"), c.called);
        EXPECT_EQ(lua_gettop(L), top) << "the host's stack is left as it was";
    }
}

TEST_F(GameWindowScriptTest, WithoutNamesOnlyTheDefaultMusicRuns) {
    // This file names no functions at all, so the tip and comic runners have nothing to call,
    // while the music runner falls back to levelmusic_default.
    screen->start("plain");
    screen->runMultiLevelTipScript();
    screen->runMultiLevelComicStart();
    screen->runMultiLevelComicEnd();
    EXPECT_EQ(host()->GetLastError(), "") << "an empty name calls nothing, not a global named \"\"";
    EXPECT_TRUE(songs().empty());
    screen->runMultiLevelMusicAdd();
    EXPECT_EQ(songs(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "levelmusic_default allows every song";
    EXPECT_EQ(host()->GetLastError(), "");
}

// A level-music function that is missing, is no function or fails: reported
// by the host, and play goes on with what it added before failing.
TEST_F(GameWindowScriptTest, AFailingFunctionIsReportedAndPlayGoesOn) {
    // The songs are those expected after the call: 'sparky' is 2 and 'muito' is 5. In the half-way
    // case song 2 was added before the error and stays; in the last case the table argument adds
    // nothing and does not end the function, so 5 still follows.
    struct Case {
        const char* what;
        const char* script;  // defines the global "music"
        std::vector<int> songs;
    };
    const Case cases[] = {
        {"no such global", "music = nil", {}},
        {"not a function", "music = 5", {}},
        {"a table", "music = {}", {}},
        {"fails half-way", "function music() addAllowedSong('sparky') error('boom') end", {2}},
        {"reads a file", "music = dofile", {}},  // the host has no file functions
        {"passes a bad argument", "function music() addAllowedSong({}) addAllowedSong('muito') end", {5}},
    };
    lua_State* L = host()->GetState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Redefines the one global the "music" file names, so the same file serves every case.
        run(c.script);
        screen->start("music");
        const int top = lua_gettop(L);
        screen->runMultiLevelMusicAdd();
        EXPECT_EQ(songs(), c.songs);
        EXPECT_EQ(lua_gettop(L), top);
    }
    // After all the failures above the same host must still run a good function: 'redcat' is song
    // 0.
    run("function music() addAllowedSong('redcat') end");
    screen->start("music");
    screen->runMultiLevelMusicAdd();
    EXPECT_EQ(songs(), std::vector<int>{0}) << "the next call works";
}

// A multi-level file may name the scripts' own functions only: one of the
// game's (a free win, a skipped stage) or of Lua's library is not called,
// and each is said once.
TEST_F(GameWindowScriptTest, NamesOfTheGamesOwnFunctionsAreIgnored) {
    screen->start("gamefunctions");
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ::testing::internal::CaptureStderr();
    // Two rounds, so that a message printed at every call would turn up twice in the captured
    // text.
    for (int round = 0; round < 2; ++round) {
        screen->runMultiLevelTipScript();
        screen->runMultiLevelMusicAdd();
        screen->runMultiLevelComicStart();
        screen->runMultiLevelComicEnd();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0");
    EXPECT_FALSE(screen->getCheated()) << "\"mult\" ran";
    EXPECT_TRUE(songs().empty());
    for (const char* attribute : {"tipscriptfunction \"mult\"", "levelmusicscript \"nextInMultiLevel\"",
                                  "comicstartfunction \"print\"", "comicendfunction \"addAllowedSong\""}) {
        const std::string line = std::string(attribute) + " names no function of the game's scripts; ignored";
        const size_t at = said.find(line);
        EXPECT_NE(at, std::string::npos) << attribute << " in: " << said;
        // The search goes on one character past the first hit, so it finds only a second copy. If
        // there was no first hit, npos + 1 wraps to 0 and the whole text is searched again without
        // success, leaving just the check above to fail.
        EXPECT_EQ(said.find(line, at + 1), std::string::npos) << attribute << " said more than once";
    }
    EXPECT_NE(said.find("gamefunctions"), std::string::npos) << "the file is named: " << said;
    // The scripts' own function of that name is called.
    run("function mult() calls = 'own' end");
    run("calls = ''");
    // The level was not started again, so the name "mult" refused above is now accepted: it is
    // judged anew at the call, by what the global holds then.
    screen->runMultiLevelTipScript();
    EXPECT_EQ(eval("calls"), "own");
}

TEST_F(GameWindowScriptTest, ATipFunctionFillsTheTipAndOnlyActivatingShowsIt) {
    // The two functions differ in the last step: tip_quiet fills in a text but never calls
    // activateTipWindow(), so its tip must stay hidden.
    run("function tip_show()\n"
        "  setTipTitle('First steps') setTipText('Eat <b>small</b> things') setTipImage('tip_goo')\n"
        "  activateTipWindow()\n"
        "end\n"
        "function tip_quiet() setTipText('continue') end\n");
    struct Case {
        const char* level;
        const char* title;
        const char* text;
        const char* image;
        bool shown;
    };
    const Case cases[] = {
        {"plain", "", "", "", false},
        // The text is passed on as it stands: no string-table lookup.
        {"quiettip", "", "continue", "", false},
        {"showtip", "First steps", "Eat <b>small</b> things", "tip_goo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // One screen serves all cases, so the tip's contents, its visible and always-active states
        // and the screen's own tip flag are reset separately. Whatever is set afterwards comes
        // from this case's script.
        screen->tip()->clearTipVars();
        screen->tip()->setVisible(false);
        screen->tip()->setAlwaysActive(false);
        screen->setTipVisible(false);
        screen->start(c.level);
        screen->runMultiLevelTipScript();
        EXPECT_EQ(screen->tip()->getTipTitle(), c.title);
        EXPECT_EQ(screen->tip()->getTipText(), c.text);
        EXPECT_EQ(screen->tip()->getTipImage(), c.image);
        EXPECT_EQ(screen->tip()->isVisible(), c.shown);
        EXPECT_EQ(screen->tip()->isAlwaysActive(), c.shown);
        EXPECT_EQ(screen->isTipVisible(), c.shown) << "play is frozen only while a tip shows";
    }
}

TEST_F(GameWindowScriptTest, TipArgumentsReadAsText) {
    struct Case {
        const char* call;
        const char* text;
    };
    // Numbers read as their digits, while a table, a boolean or no argument reads as empty text; a
    // second argument is ignored.
    const Case cases[] = {
        {"setTipText('plain')", "plain"}, {"setTipText()", ""},         {"setTipText(12)", "12"},
        {"setTipText({})", ""},           {"setTipText(true)", ""},     {"setTipText('a', 'b')", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Sets a known text first, so an empty result shows that the call replaced it:
        // setTipText({}) must leave "" and not "before".
        run("setTipText('before')");
        run(c.call);
        EXPECT_EQ(screen->tip()->getTipText(), c.text);
    }
    run("setTipImage()");
    EXPECT_EQ(screen->tip()->getTipImage(), "") << "no picture";
}

TEST_F(GameWindowScriptTest, QueriesOfTheLevelBeingPlayed) {
    screen->start("plain", 2, true);
    EXPECT_EQ(eval("getNumPlayers()"), "2");
    EXPECT_EQ(eval("isLevelDeadly()"), "true");
    // Started again with other values, to show that the functions ask the session at each call and
    // keep no earlier answer.
    screen->start("plain", 1, false);
    EXPECT_EQ(eval("getNumPlayers()"), "1");
    EXPECT_EQ(eval("isLevelDeadly()"), "false");
}

TEST_F(GameWindowScriptTest, TwoPlayerControlNamesTheDevice) {
    struct Case {
        const char* argument;
        const char* device;  // under the default options
    };
    // 0 and 1 select the two players, any negative number tried gives "all" and 2 gives nothing. A
    // fraction is not simply cut off: 1.5 gives the empty answer of 2, not the "asdf" of 1. Text
    // counts if it reads as a number, as '1' does; 'one' or no argument is answered like 0.
    const Case cases[] = {
        {"0", "arrows"}, {"1", "asdf"},    {"2", ""},      {"-1", "all"},   {"-7", "all"},
        {"", "arrows"},  {"0.4", "arrows"}, {"1.5", ""},   {"'1'", "asdf"}, {"'one'", "arrows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(eval(std::string("get2PlayerControl(") + c.argument + ")"), c.device);
    }
    // Player 0 follows the first goo's option and player 1 the second's, and a change shows in the
    // next call. The fixture's destructor deletes the options, so later tests get the defaults
    // back.
    Options::instance()->setTwoPlayerGoo1Control(1);
    Options::instance()->setTwoPlayerGoo2Control(4);
    EXPECT_EQ(eval("get2PlayerControl(0)"), "mouse");
    EXPECT_EQ(eval("get2PlayerControl(1)"), "keyboard");
}

TEST_F(GameWindowScriptTest, AllowedSongsAreSongNumbersInOrder) {
    struct Case {
        const char* calls;
        std::vector<int> songs;
    };
    // Songs are kept in the order of the calls, unsorted and with repeats: 'muito', 'redcat',
    // '2oclock' give 5, 0, 3. Names are case-sensitive, and the number 2 is not taken as a song
    // number, though 'sparky' is song 2.
    const Case cases[] = {
        {"addAllowedSong('sparky') addAllowedSong('sparky')", {2, 2}},
        {"addAllowedSong('muito') addAllowedSong('redcat') addAllowedSong('2oclock')", {5, 0, 3}},
        // Names that are no song add nothing.
        {"addAllowedSong('Sparky') addAllowedSong('none') addAllowedSong('') addAllowedSong(2) addAllowedSong()", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls);
        screen->start("plain");
        EXPECT_TRUE(songs().empty()) << "a new start begins with no songs";
        run(c.calls);
        EXPECT_EQ(songs(), c.songs);
    }
    // From here songs() must not be called, as there is no multi-level to read; what is checked is
    // that the call raises no Lua error.
    screen->stop();
    run("addAllowedSong('sparky')");  // without a multi-level: nothing
}

TEST_F(GameWindowScriptTest, RepeatSameSongFollowsLuaTruth) {
    // Lua counts only nil and false as untrue, so 0 and the text 'no' switch repeating on; a
    // missing argument counts as nil.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"false", false}, {"1", true}, {"0", true}, {"nil", false}, {"", false}, {"'no'", true},
    };
    for (const auto& [argument, on] : cases) {
        SCOPED_TRACE(argument);
        // Starts from the opposite value, so the expected one can come only from the script's
        // call: for "0" it goes from false to true.
        MusicSystem::instance()->setRepeatSameSong(!on);
        run(std::string("setRepeatSameSong(") + argument + ")");
        EXPECT_EQ(MusicSystem::instance()->getRepeatSameSong(), on);
    }
}

// Every chapter's level-music function of the shipped script allows songs
// and only songs the jukebox has.
TEST_F(GameWindowScriptTest, ShippedMusicFunctionsAllowSongs) {
    const char* functions[] = {"levelmusic_default", "levelmusic_lab",   "levelmusic_dino",  "levelmusic_egypt",
                               "levelmusic_rome",    "levelmusic_japan", "levelmusic_future"};
    for (const char* function : functions) {
        SCOPED_TRACE(function);
        // Puts the shipped function under the name that the "music" file calls. Were the shipped
        // script to lack it, "music" would be nil, no song would be added and the size check below
        // would fail.
        run(std::string("music = ") + function);
        screen->start("music");
        screen->runMultiLevelMusicAdd();
        EXPECT_EQ(host()->GetLastError(), "");
        const std::vector<int> allowed = songs();
        EXPECT_GE(allowed.size(), 2u);
        // Song numbers run from 0 to kNumSongs - 1.
        for (int song : allowed) EXPECT_TRUE(song >= 0 && song < MusicSystem::kNumSongs) << song;
    }
}

}  // namespace
