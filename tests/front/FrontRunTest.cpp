// Runs of the real program through the front end: the logo pages and their
// timing, the main menu's welcome line and buttons, options and two-player
// controls saved, profiles made, renamed, chosen and deleted with their
// files, quitting through the confirmation, the level map with the starts
// of levels and the ways back to it, the gallery's pages, and the credits
// after the final level. Screen positions are those of the screens' layouts
// on the 800 x 600 screen.
#include "ProgramRun.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>


namespace {

// The title page's goo, the "made with love" card's heart and the main
// menu's big goo, each at full opacity.
bool titleShown(const Picture& p) { return near(p.at(400, 300), 112, 231, 113, 12); }
bool loveCardShown(const Picture& p) { return near(p.at(400, 300), 255, 91, 118, 12); }
bool mainMenuShown(const Picture& p) { return near(p.at(150, 470), 121, 222, 130, 20); }
bool black(const Picture& p) { return near(p.at(400, 300), 0, 0, 0, 2) && near(p.at(150, 470), 0, 0, 0, 2); }

// The update tick after which the title page first shows: the loading steps
// before it take ticks of their own, as many as the data set needs. A ctest
// run finds it once (front_title_tick, TitleTick.cmake); a run of this
// program by hand finds it here, from the same debug line of the game: the
// page's first frame, still black, comes a tick before it first shows.
int titleTick() {
    static const int tick = [] {
        int found = -1;
        if (std::ifstream in(NOMLIX_TITLE_TICK_FILE); in >> found) return found;
        const std::string line = "first title frame after update tick ";
        for (int ticks : {150, 1500}) {
            TempDir dir;
            const std::string err = runGame(dir, "", ticks, "").stderrText;
            if (const size_t at = err.find(line); at != std::string::npos)
                return std::atoi(err.c_str() + at + line.size()) + 1;
        }
        return -1;
    }();
    return tick;
}

// Where the main menu is shown and takes clicks after skipping the logo
// pages with releases: the last page's change waits for the logo screens'
// own 0.5 s fade-in, then the menu fades in over 0.5 s.
int menuTick() { return titleTick() + 90; }
std::string skipLogos() {
    std::string events;
    for (int i = 0; i < 4; ++i) events += std::to_string(titleTick() + 1 + 3 * i) + " 7 0 400 300 0\n";
    return events;
}

std::string shot(const TempDir& dir, int tick, const std::string& name) {
    return " --screenshot " + std::to_string(tick) + ":" + dir.str() + "/" + name + ".png";
}

TEST(FrontRun, TheLogoPagesFadeInStandFadeOutAndLeadToTheMainMenu) {
    const int t0 = titleTick();
    ASSERT_GT(t0, 0) << "the title page never showed";
    TempDir dir;
    // Ticks after the title page first showed, and what the screen shows.
    // The page starts a tick before it first shows: 0.5 s (31 ticks) of
    // fading in, 3 s standing, 0.5 s fading out, 4 s (250 ticks) in all.
    const struct {
        int after;
        const char* name;
        bool (*shows)(const Picture&);
    } timeline[] = {
        {10, "fading in", [](const Picture& p) { return !titleShown(p) && !black(p); }},
        {32, "the title, whole", titleShown},
        {215, "still the title", titleShown},
        {235, "fading out", [](const Picture& p) { return !titleShown(p) && !black(p); }},
        {255, "the love card coming", [](const Picture& p) { return !titleShown(p) && !loveCardShown(p); }},
        {285, "the love card, whole", loveCardShown},
        {465, "still the love card", loveCardShown},
        {485, "the love card fading", [](const Picture& p) { return !loveCardShown(p) && !black(p); }},
        // The two pages whose pictures are missing end at once; the main
        // menu fades in over 0.5 s.
        {505, "the main menu coming", [](const Picture& p) { return !mainMenuShown(p) && !black(p); }},
        {540, "the main menu", mainMenuShown},
    };
    std::string shots;
    for (const auto& step : timeline) shots += shot(dir, t0 + step.after, std::to_string(step.after));
    const GameResult run = runGame(dir, "", t0 + 570, shots);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const auto& step : timeline) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(step.shows(Picture(dir.str() + "/" + std::to_string(step.after) + ".png")));
    }
    // The picture is centred on black.
    const Picture title(dir.str() + "/32.png");
    EXPECT_TRUE(near(title.at(40, 300), 0, 0, 0, 2));
    EXPECT_TRUE(near(title.at(760, 300), 0, 0, 0, 2));
}

TEST(FrontRun, AMouseReleaseSkipsTheShownPage) {
    const int t0 = titleTick();
    TempDir dir;
    std::string events = std::to_string(t0 + 100) + " 7 0 10 10 0\n";
    events += std::to_string(t0 + 150) + " 7 0 10 10 0\n";
    const GameResult run = runGame(dir, events, t0 + 220,
                                   shot(dir, t0 + 99, "before") + shot(dir, t0 + 145, "love") + shot(dir, t0 + 200, "menu"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(titleShown(Picture(dir.str() + "/before.png")));
    EXPECT_TRUE(loveCardShown(Picture(dir.str() + "/love.png")));
    EXPECT_TRUE(mainMenuShown(Picture(dir.str() + "/menu.png")));
}

// One run: the welcome line as a first start shows it, then every main menu
// button; a second start with another profile active shows its name.
TEST(FrontRun, TheWelcomeLineNamesTheActiveProfileAndEachMainMenuButtonOpensItsScreen) {
    // The left end of the welcome line's white text, right-aligned above the
    // change-player button.
    auto welcomeLeft = [](const Picture& p) {
        for (int x = 300; x < 800; ++x)
            for (int y = 530; y < 555; ++y)
                if (near(p.at(x, y), 255, 255, 255, 30)) return x;
        return 800;
    };
    // The buttons, and a pixel of the dialog frame's rim that only the
    // opened screen puts there (its top-left corner knob).
    const struct {
        const char* name;  // also the screenshot's
        int x, y;       // the button
        int rimX, rimY; // on the opened screen
        int backX, backY;  // its way back
    } cases[] = {
        {"oneplayer", 400, 209, 167 + 3, 132 + 3, 527, 429},
        {"twoplayers", 400, 244, 167 + 3, 132 + 3, 527, 429},
        {"gallery", 400, 314, 40 + 3, 40 + 3, 655, 525},
        {"options", 400, 349, 245 + 3, 85 + 3, 475, 467},
        {"changeplayer", 722, 572, 220 + 3, 100 + 3, 477, 452},
        {"quit", 400, 384, 260 + 3, 240 + 3, 440, 312},
    };
    TempDir first, second;
    // The menu as it first stands, before the pointer moves for the clicks.
    std::string events = skipLogos(), shots = shot(first, menuTick(), "menu");
    int t = menuTick() + 5;
    for (const auto& c : cases) {
        events += clickAt(t, c.x, c.y);
        shots += shot(first, t + 45, c.name);
        events += clickAt(t + 50, c.backX, c.backY);
        shots += shot(first, t + 98, std::string(c.name) + "-back");
        t += 100;
    }
    shots += shot(first, t, "back");
    GameResult run = runGame(first, events, t + 10, shots);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture p(first.str() + "/" + c.name + ".png");
        ASSERT_TRUE(p.exists());
        // The frame's teal rim where the menu has sky or hills.
        EXPECT_GT(p.count(c.rimX - 4, c.rimY - 4, c.rimX + 5, c.rimY + 5, 58, 168, 138, 50), 5);
        EXPECT_FALSE(mainMenuShown(p));
        EXPECT_TRUE(mainMenuShown(Picture(first.str() + "/" + c.name + "-back.png"))) << "the way back";
    }
    EXPECT_TRUE(mainMenuShown(Picture(first.str() + "/back.png"))) << "every screen returned";

    second.write("user/84219p123.xml",
                 "<profiles active=\"Ada\"><profile name=\"Player 1\"/><profile name=\"Ada\"/></profiles>");
    second.write("user/options.xml", first.read("user/options.xml"));
    run = runGame(second, skipLogos(), menuTick() + 5, shot(second, menuTick(), "menu"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const int player1 = welcomeLeft(Picture(first.str() + "/menu.png"));
    const int ada = welcomeLeft(Picture(second.str() + "/menu.png"));
    EXPECT_LT(player1, 700) << "the line shows";
    // "Welcome, Ada!" is 5 characters shorter than "Welcome, Player 1!".
    EXPECT_GT(ada - player1, 20);
}

// One session of a player: the options and the two-player controls
// confirmed, a profile made, renamed and chosen, and the program left through
// the quit confirmation; every file is checked after it. The next start
// deletes the profile.
TEST(FrontRun, OptionsAProfileAndTheQuitConfirmationInOneSessionThenTheProfileDeleted) {
    TempDir dir;
    int t = menuTick();
    std::string events = skipLogos();
    events += clickAt(t, 400, 349);           // options
    events += clickAt(t += 50, 285, 155);     // high detail
    // The music slider's knob dragged to the left end.
    t += 10;
    events += std::to_string(t) + " 8 0 433 415 0\n" + std::to_string(t + 1) + " 5 0 433 415 0\n";
    events += std::to_string(t + 3) + " 8 0 360 415 0\n" + std::to_string(t + 5) + " 8 0 200 415 0\n";
    events += std::to_string(t + 7) + " 7 0 200 415 0\n";
    events += clickAt(t += 10, 400, 288);     // two-player controls
    events += clickAt(t += 50, 400, 394);     // goo 2: the arrows
    events += clickAt(t += 10, 485, 502);     // ok
    events += clickAt(t += 50, 475, 467);     // options' ok

    events += clickAt(t += 50, 722, 572);           // change player
    events += clickAt(t += 50, 322, 452);           // new player
    events += typed(t += 40, "Kim");
    events += keyPress(t += 2, 13);                 // enter
    events += clickAt(t += 50, 322, 407);           // rename the new, selected profile
    t += 40;
    events += keyPress(t, 8) + keyPress(t + 1, 8) + keyPress(t + 2, 8);
    events += typed(t += 4, "Kai 2");
    events += keyPress(t += 2, 13);
    events += clickAt(t += 50, 477, 452);           // ok: Kai 2 is chosen

    events += clickAt(t += 60, 400, 384);           // quit
    events += clickAt(t += 50, 340, 312);           // yes
    // Long after the 0.5 s fade a frame would be saved, if the program ran.
    GameResult run = runGame(dir, events, t + 500, shot(dir, t + 10, "fading") + shot(dir, t + 200, "after"));
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(Picture(dir.str() + "/fading.png").exists());
    EXPECT_FALSE(Picture(dir.str() + "/after.png").exists()) << "the program had ended";
    for (const char* file : {"options.xml", "84219p123.xml", "842190210365pr.xml", "842190210365ea.xml"})
        EXPECT_TRUE(dir.exists(std::string("user/") + file)) << file;

    const std::string options = dir.read("user/options.xml");
    EXPECT_NE(options.find("highdetail=\"true\""), std::string::npos) << options;
    EXPECT_NE(options.find("musicvolume=\"0.000000e+00\""), std::string::npos) << options;
    EXPECT_NE(options.find("twoplayergoo1control=\"mouse\""), std::string::npos) << options;
    EXPECT_NE(options.find("twoplayergoo2control=\"arrows\""), std::string::npos) << options;

    const std::string list = dir.read("user/84219p123.xml");
    EXPECT_NE(list.find("active=\"Kai 2\""), std::string::npos) << list;
    EXPECT_NE(list.find("name=\"Player 1\""), std::string::npos) << list;
    EXPECT_EQ(list.find("Kim"), std::string::npos) << list;
    // The new name's files, named from its hash, hold the progress; the old
    // name's are gone.
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "user")) files.push_back(e.path().filename().string());
    EXPECT_EQ(files.size(), 6u) << "options, the list, and two files for each of the two profiles";

    // The next run deletes it, and the change player dialog's ok leaves
    // Player 1 active.
    t = menuTick();
    events = skipLogos();
    events += clickAt(t, 722, 572);
    events += clickAt(t += 50, 400, 210);           // the second entry, Kai 2
    events += clickAt(t += 10, 477, 407);           // delete player
    events += clickAt(t += 40, 420, 337);           // yes
    events += clickAt(t += 50, 477, 452);           // ok
    events += closeWindow(t += 60);
    run = runGame(dir, events, t + 20, "");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string after = dir.read("user/84219p123.xml");
    EXPECT_NE(after.find("active=\"Player 1\""), std::string::npos) << after;
    EXPECT_EQ(after.find("Kai"), std::string::npos) << after;
    files.clear();
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "user")) files.push_back(e.path().filename().string());
    EXPECT_EQ(files.size(), 4u) << "the deleted profile's two files are gone";
}

// The level map's teal background beside the goo, whole (not fading); the
// green of an open level's button at its centre ("lab2" at (149, 29),
// "lab3" at (40, 71)).
bool mapShown(const Picture& p) { return near(p.at(400, 100), 151, 209, 187, 6); }
bool levelOpen(const Picture& p, int x, int y) {
    const uint32_t c = p.at(x, y);
    const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
    return g - r > 50 && g - b > 80;
}
// The glow round a button changes with the flash: its ring 15 pixels above
// the centre differs between two frames of the map half a rise apart.
int glowChange(const Picture& a, const Picture& b, int x, int y) {
    const uint32_t p = a.at(x, y - 15), q = b.at(x, y - 15);
    return std::abs(int((p >> 16) & 0xff) - int((q >> 16) & 0xff)) + std::abs(int((p >> 8) & 0xff) - int((q >> 8) & 0xff));
}

// Events that start a level from the developer console while the map is
// shown: the console opened, the line typed and run, the console closed.
std::string consoleLine(int tick, const std::string& line) {
    const std::string backQuote = std::to_string(tick) + " 11 96 0 0 0\n" + std::to_string(tick) + " 12 96 0 0 0\n";
    const std::string closing =
        std::to_string(tick + 3) + " 11 96 0 0 0\n" + std::to_string(tick + 3) + " 12 96 0 0 0\n";
    return backQuote + typed(tick + 1, line) + std::to_string(tick + 1) + " 11 13 0 0 0\n" +
           std::to_string(tick + 1) + " 12 13 0 0 0\n" + closing;
}

// One run of a new profile: one player, timed, the map with only "lab2" open
// and glowing; a level started from the map ("loadLevel" from the console,
// on the test multi-level), paused, and the pause dialog's level select back
// to the map; started again and the pause dialog's main menu; then two
// players, untimed, the map and a start.
TEST(FrontRun, TheMapStartsALevelAndThePauseDialogLeadsBackToTheMapAndTheMainMenu) {
    TempDir dir;
    const int m = menuTick();
    std::string events = skipLogos(), shots;
    events += clickAt(m, 400, 209);          // one player
    events += clickAt(m + 50, 298, 221);     // timed
    // The map's fade-in ends near m + 84; the flash peaks near m + 115.
    shots += shot(dir, m + 88, "map") + shot(dir, m + 113, "mapflash");
    int t = m + 130;
    events += typed(t, "quimbar");           // developer mode, for the console
    events += consoleLine(t + 1, "loadLevel('testmulti')");
    shots += shot(dir, t + 50, "play");
    events += keyPress(t += 60, 27);         // escape pauses
    shots += shot(dir, t + 25, "pause");
    events += clickAt(t + 30, 400, 363);     // the pause dialog's level select
    shots += shot(dir, t + 80, "mapagain");
    events += consoleLine(t += 90, "loadLevel('testmulti')");
    events += keyPress(t + 40, 27);
    events += clickAt(t + 70, 400, 408);     // the pause dialog's main menu
    shots += shot(dir, t + 130, "menu");
    events += clickAt(t += 140, 400, 244);   // two players
    events += clickAt(t + 50, 298, 271);     // untimed
    shots += shot(dir, t + 120, "map2");
    events += consoleLine(t += 130, "loadLevel('testmulti')");
    shots += shot(dir, t + 50, "play2");
    const GameResult run = runGame(dir, events, t + 60, shots);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto picture = [&](const char* name) { return Picture(dir.str() + "/" + name + ".png"); };

    {
        SCOPED_TRACE("the map of a new profile");
        const Picture map = picture("map"), flash = picture("mapflash");
        ASSERT_TRUE(mapShown(map));
        EXPECT_TRUE(levelOpen(map, 149, 29)) << "lab2";
        EXPECT_FALSE(levelOpen(map, 40, 71)) << "lab3";
        EXPECT_GT(glowChange(map, flash, 149, 29), 60) << "lab2 glows";
        EXPECT_LT(glowChange(map, flash, 40, 71), 6) << "lab3 does not";
    }
    EXPECT_FALSE(mapShown(picture("play"))) << "play replaced the map";
    // The pause dialog's frame, 200 x 300 in the middle, its teal rim.
    EXPECT_GT(picture("pause").count(299, 149, 308, 158, 58, 168, 138, 50), 5);
    {
        SCOPED_TRACE("back to the map from the pause dialog");
        const Picture map = picture("mapagain");
        EXPECT_TRUE(mapShown(map));
        EXPECT_TRUE(levelOpen(map, 149, 29));
    }
    EXPECT_TRUE(mainMenuShown(picture("menu"))) << "the pause dialog's main menu";
    {
        SCOPED_TRACE("two players, untimed");
        const Picture map = picture("map2");
        EXPECT_TRUE(mapShown(map));
        EXPECT_TRUE(levelOpen(map, 149, 29));
        EXPECT_FALSE(levelOpen(map, 40, 71));
        // The title names the other mode and player count.
        const Picture first = picture("map");
        int changed = 0;
        for (int x = 276; x < 516; ++x)
            for (int y = 14; y < 40; ++y) changed += map.at(x, y) != first.at(x, y) ? 1 : 0;
        EXPECT_GT(changed, 100);
        EXPECT_FALSE(mapShown(picture("play2")));
    }
}

// A run over a copy of the data set whose "lab2" level file is cut short:
// with every level opened ("pardix"), a click on "lab2" says why it cannot
// start and leaves the map shown and usable, and "lab3" then starts.
TEST(FrontRun, ADamagedLevelClickedOnTheMapSaysWhyAndTheNextLevelStarts) {
    namespace fs = std::filesystem;
    TempDir dir, data;
    const fs::path shipped = NOMLIX_DATA_DIR;
    fs::copy(shipped, data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(shipped / "levels" / "lab2.xml", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 100u);
    data.write("levels/lab2.xml", whole.substr(0, whole.size() / 2));

    const int m = menuTick();
    std::string events = skipLogos(), shots;
    events += typed(m, "pardix");            // every level open
    events += clickAt(m + 5, 400, 209);      // one player
    events += clickAt(m + 55, 298, 221);     // timed
    int t = m + 150;
    events += clickAt(t, 149, 29);           // lab2
    shots += shot(dir, t + 60, "refused");
    events += clickAt(t += 70, 40, 71);      // lab3
    shots += shot(dir, t + 60, "play");
    const GameResult run = runGame(dir, events, t + 70, shots, "--data " + data.str());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string said = "level \"lab2\" cannot start: levels/lab2.xml: is not well-formed XML";
    const size_t at = run.stderrText.find(said);
    EXPECT_NE(at, std::string::npos) << run.stderrText;
    EXPECT_EQ(run.stderrText.find(said, at + 1), std::string::npos) << "said once";
    EXPECT_EQ(run.stderrText.find("\"lab3\" cannot start"), std::string::npos) << run.stderrText;
    const Picture refused(dir.str() + "/refused.png");
    EXPECT_TRUE(mapShown(refused)) << "the map stays";
    EXPECT_TRUE(levelOpen(refused, 40, 71)) << "lab3 open";
    EXPECT_FALSE(mapShown(Picture(dir.str() + "/play.png"))) << "lab3 plays";
}

// The continue button of the first level's tip for one player: the dialog,
// 380 wide and 216 high, centred; the button 20 pixels from its right and
// bottom edges.
constexpr int kTipContinueX = 520, kTipContinueY = 370;

// The mean of the red, green and blue of a rectangle's pixels.
double brightness(const Picture& p, int x1, int y1, int x2, int y2) {
    double sum = 0;
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y) {
            const uint32_t c = p.at(x, y);
            sum += ((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff);
        }
    return sum / (3.0 * (x2 - x1) * (y2 - y1));
}
// Pixels that differ between two pictures in a rectangle.
int changed(const Picture& a, const Picture& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y) n += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return n;
}

// The comic window's next button, 110 x 36, 5 pixels in from the right and
// bottom edges.
constexpr int kNextComicX = 740, kNextComicY = 577;
// The light band across the top of a comic page where its captions stand.
bool comicPageShown(const Picture& p) { return p.count(24, 30, 30, 90, 255, 248, 224, 6) > 20; }

// One run of a new profile: timed, one player, "lab2" from the map. Its
// opening comic comes first: two pages, each turned by the next button.
// Then its tip stands over the darkened level and the clock stays at its
// full limit until the tip's continue; then play runs and the clock counts
// down. Left through the pause dialog's main menu, two players start it
// again: their tip names each player's keys, so its text differs.
TEST(FrontRun, TheFirstLevelsComicAndTipHoldThePlayUntilContinue) {
    TempDir dir;
    const int m = menuTick();
    std::string events = skipLogos(), shots;
    events += clickAt(m, 400, 209);           // one player
    events += clickAt(m + 50, 298, 221);      // timed
    events += clickAt(m + 100, 149, 29);      // lab2
    // The map fades out and the comic window in, about 65 ticks.
    shots += shot(dir, m + 175, "page1");
    events += clickAt(m + 180, kNextComicX, kNextComicY);
    shots += shot(dir, m + 200, "page2");
    events += clickAt(m + 210, kNextComicX, kNextComicY);
    shots += shot(dir, m + 260, "tip") + shot(dir, m + 310, "tiplater");
    events += clickAt(m + 320, kTipContinueX, kTipContinueY);
    shots += shot(dir, m + 370, "play") + shot(dir, m + 430, "playlater");
    events += keyPress(m + 440, 27);          // escape pauses
    events += clickAt(m + 470, 400, 408);     // the pause dialog's main menu
    events += clickAt(m + 580, 400, 244);     // two players
    events += clickAt(m + 630, 298, 221);     // timed
    events += clickAt(m + 680, 149, 29);      // lab2
    events += clickAt(m + 760, kNextComicX, kNextComicY);
    events += clickAt(m + 790, kNextComicX, kNextComicY);
    shots += shot(dir, m + 850, "tiptwo");
    const GameResult run = runGame(dir, events, m + 860, shots);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto picture = [&](const char* name) { return Picture(dir.str() + "/" + name + ".png"); };
    // The teal rim of the tip's left edge, 380 pixels wide and centred.
    auto tipShown = [](const Picture& p) { return p.count(208, 240, 216, 360, 58, 168, 138, 12) > 20; };
    const Picture page1 = picture("page1"), page2 = picture("page2"), tip = picture("tip"),
                  later = picture("tiplater"), play = picture("play"), playLater = picture("playlater"),
                  two = picture("tiptwo");

    EXPECT_TRUE(comicPageShown(page1));
    EXPECT_TRUE(comicPageShown(page2));
    EXPECT_GT(changed(page1, page2, 0, 120, 800, 540), 10000) << "the next button turned the page";
    EXPECT_FALSE(tipShown(page1)) << "the comic comes before the tip";
    EXPECT_FALSE(comicPageShown(tip));
    EXPECT_TRUE(tipShown(tip));
    EXPECT_TRUE(tipShown(later));
    EXPECT_FALSE(tipShown(play)) << "continue slid it away";
    // Below the dialog the level is drawn at half its brightness.
    EXPECT_LT(brightness(tip, 0, 440, 800, 600), 0.7 * brightness(play, 0, 440, 800, 600));
    // The timer at the top right.
    EXPECT_EQ(changed(tip, later, 700, 12, 762, 40), 0) << "the clock waits at its limit";
    EXPECT_GT(changed(play, playLater, 700, 12, 762, 40), 0) << "then counts down";
    EXPECT_TRUE(tipShown(two));
    EXPECT_GT(changed(tip, two, 365, 200, 575, 250), 100) << "the two players' tip names their keys";
}

// The recorded win of a level (screenshots/events/win-LEVEL.events, which
// the levels' sweep replays in the real program): its events, from the
// logo screens through a new profile's main menu, the map, the level's
// comic and tip to the victory window, and the tick of that window.
std::string recordedWin(const std::string& level, int& wonTick) {
    std::ifstream in(std::string(NOMLIX_SOURCE_DIR) + "/screenshots/events/win-" + level + ".events");
    std::string events;
    wonTick = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# won: ", 0) == 0) wonTick = std::atoi(line.c_str() + 7);
        if (!line.empty() && line[0] != '#') events += line + "\n";
    }
    return events;
}

// One run of a new profile through the first level, "lab2": started from
// its button, its comic turned and its tip closed, won by the purposeful
// route its recorded win steers (a fixed spiral of arrow keys no longer
// wins the first bench), the victory window's continue to the map with
// "lab3" open and glowing, the result saved, and "lab3" started without the
// last level's card. (The same level lost when its time runs out, retried
// and left through the pause dialog to the map is in process:
// GameEndTest.AFirstLevelLostFromTheMapIsRetriedAndLeftThroughThePauseDialog.)
TEST(FrontRun, TheFirstLevelWonOpensTheNextLevelOnTheMap) {
    TempDir dir;
    int victory = 0;
    std::string events = recordedWin("lab2", victory), shots;
    ASSERT_GT(victory, 0) << "the recorded win of lab2 names its victory's tick";
    // The victory window's count-up has ended.
    const int won = victory + 260;
    shots += shot(dir, won - 10, "won");
    events += clickAt(won, 518, 516);         // continue
    // The map's fade-in ends about 33 ticks after the click, the flash
    // peaks about 30 ticks later.
    shots += shot(dir, won + 35, "next") + shot(dir, won + 63, "nextflash");
    // The next level started: it starts without the last level's card.
    const int next = won + 100;
    events += clickAt(next, 40, 71);          // lab3
    const int startShots[] = {20, 30, 45, 60};
    for (int after : startShots) shots += shot(dir, next + after, "start" + std::to_string(after));
    const GameResult run = runGame(dir, events, next + 70, shots);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto picture = [&](const char* name) { return Picture(dir.str() + "/" + name + ".png"); };
    // The teal rim of the victory window's left edge.
    auto victoryShown = [](const Picture& p) { return p.count(200, 290, 210, 310, 58, 168, 138, 12) > 20; };

    EXPECT_TRUE(victoryShown(picture("won")));
    {
        SCOPED_TRACE("the map after the win");
        const Picture map = picture("next"), flash = picture("nextflash");
        ASSERT_TRUE(mapShown(map));
        EXPECT_TRUE(levelOpen(map, 40, 71)) << "lab3";
        EXPECT_GT(glowChange(map, flash, 40, 71), 20) << "lab3 glows";
        EXPECT_LT(glowChange(map, flash, 149, 29), 6) << "lab2 no longer does";
    }
    for (int after : startShots) {
        SCOPED_TRACE(after);
        const Picture start = picture(("start" + std::to_string(after)).c_str());
        EXPECT_FALSE(mapShown(start)) << "the level plays";
        // The card's green frame in the bottom-left corner.
        EXPECT_LT(start.count(8, 446, 120, 592, 108, 194, 74, 24), 20) << "no card";
    }
    const std::string progress = dir.read("user/842190210365pr.xml");
    EXPECT_NE(progress.find("name=\"lab2\""), std::string::npos) << progress;
    EXPECT_NE(progress.find("leveltype=\"timed\""), std::string::npos) << progress;
    EXPECT_NE(progress.find("completed=\"true\""), std::string::npos) << progress;
}

// A data root of the built data set whose "futurefull", the final level, is
// the open test level, won at its first update once the console's
// "mult(100)" has grown the goo past its target (a level with a target of
// nothing is refused), without an end comic: the gameplay screen hands
// straight over to the credits. (The shipped journey's
// end comic, credits and victory window, and its deadly variant's, are the
// levels' sweep's replays, LevelReplay.futurefull and futurefull-deadly.)
struct FinalLevelDataRoot {
    FinalLevelDataRoot() {
        namespace fs = std::filesystem;
        fs::copy(NOMLIX_DATA_DIR, root.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        root.write("levels/multilevels/futurefull.xml",
                   "<multilevel victorytype=\"0\"><level name=\"testopen\" triggerarea=\"3000\"/></multilevel>");
    }
    TempDir root;
};

}  // namespace

// A profile that has seen the credits wins the final level from the map
// (the console's "loadLevel"): the credits show the skip button at the
// bottom right, which leaves them for the victory window at once. (The
// first showing, which rises to its end and saves "playedcredits", is the
// sweep's replay of the shipped final journey, LevelReplay's "futurefull",
// and CreditsTest's in process.)
TEST(FrontRun, TheCreditsSeenBeforeAreSkippedWithTheirButton) {
    const FinalLevelDataRoot data;
    TempDir dir;
    dir.write("user/options.xml", "<options playedcredits=\"true\"/>");
    const int m = menuTick();
    // The victory window's teal left edge; the skip button's teal rim at the
    // bottom right.
    auto victoryShown = [](const Picture& p) { return p.count(200, 290, 210, 310, 58, 168, 138, 12) > 20; };
    auto skipShown = [](const Picture& p) { return p.count(675, 555, 785, 585, 47, 143, 116, 30) > 20; };
    // Won at once, half a second, the 1 s fade to the credits and their 1 s fade-in.
    const int creditsIn = m + 135 + 31 + 63 + 63;

    std::string events = skipLogos();
    events += clickAt(m, 400, 209);       // one player
    events += clickAt(m + 50, 298, 221);  // timed
    events += typed(m + 130, "quimbar");  // developer mode, for the console
    events += consoleLine(m + 131, "loadLevel('futurefull') mult(100)");
    events += clickAt(creditsIn + 20, 730, 562);
    const std::string shots = shot(dir, creditsIn + 15, "again") + shot(dir, creditsIn + 120, "skipped");
    const GameResult run = runGame(dir, events, creditsIn + 125, shots, "--data " + data.root.str());
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Picture again(dir.str() + "/again.png");
    EXPECT_TRUE(skipShown(again));
    EXPECT_FALSE(victoryShown(again));
    EXPECT_TRUE(victoryShown(Picture(dir.str() + "/skipped.png"))) << "the victory window at once";
    const std::string options = dir.read("user/options.xml");
    EXPECT_NE(options.find("playedcredits=\"true\""), std::string::npos) << options;
}

// Kinds of the first page (the first, "agomphus", among them) and of the
// second.
const char* const kEatenByTheGalleryRun =
    "<eatenentities><eatenentity name=\"agomphus\" num=\"3\"/><eatenentity name=\"ant_base\" num=\"1234\"/>"
    "<eatenentity name=\"butterfly1_base\" num=\"2\"/><eatenentity name=\"triceratops_base\" num=\"1\"/>"
    "<eatenentity name=\"tyrannosaurus_base\" num=\"5\"/></eatenentities>";

// A profile that has eaten a few kinds: the main menu's gallery, a page
// turned right and back left, a tile under the pointer, and back.
TEST(FrontRun, TheGalleryTurnsItsPagesShowsAHoveredKindAndGoesBack) {
    TempDir dir;
    dir.write("user/84219p123.xml", "<profiles active=\"Player 1\"><profile name=\"Player 1\"/></profiles>");
    dir.write("user/842190210365pr.xml", "<levelprogress/>");
    dir.write("user/842190210365ea.xml", kEatenByTheGalleryRun);
    const int m = menuTick();
    std::string events = skipLogos(), shots;
    events += clickAt(m, 400, 314);  // gallery
    events += std::to_string(m + 5) + " 8 0 790 590 0\n";  // the pointer off the tiles
    // The dialog at (40, 40); its arrows either side of the page label.
    shots += shot(dir, m + 45, "page1");
    events += clickAt(m + 50, 464, 524);  // right
    shots += shot(dir, m + 100, "page2");
    events += clickAt(m + 105, 336, 524);  // left
    shots += shot(dir, m + 155, "page1again");
    events += std::to_string(m + 160) + " 8 0 131 146 0\n";  // over the first tile
    shots += shot(dir, m + 190, "hovered");
    events += clickAt(m + 200, 655, 525);  // back
    shots += shot(dir, m + 250, "menu");
    const GameResult run = runGame(dir, events, m + 255, shots);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto picture = [&](const char* name) { return Picture(dir.str() + "/" + name + ".png"); };
    const Picture page1 = picture("page1"), page2 = picture("page2"), again = picture("page1again");
    const Picture hovered = picture("hovered");
    // The frame's teal rim at the dialog's top-left corner.
    EXPECT_GT(page1.count(39, 39, 48, 48, 58, 168, 138, 50), 5);
    EXPECT_FALSE(mainMenuShown(page1));
    // The pages differ; turning back shows the first again.
    EXPECT_GT(changed(page1, page2, 70, 100, 720, 480), 2000);
    EXPECT_LT(changed(page1, again, 70, 100, 720, 480), 50);
    // The label between the arrows changed with the page.
    EXPECT_GT(changed(page1, page2, 360, 505, 440, 535), 20);
    // The first tile (centre (131, 146)) grew and named itself.
    EXPECT_GT(changed(again, hovered, 77, 80, 185, 213), 300);
    EXPECT_LT(changed(again, hovered, 300, 80, 700, 213), 50) << "only the hovered tile changed";
    EXPECT_TRUE(mainMenuShown(picture("menu")));
}

