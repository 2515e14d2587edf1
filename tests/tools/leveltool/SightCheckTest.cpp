// The goo-in-sight check on small levels: walls on the edges leave the goo
// under the panels and cut by the screen's edges; walls inset by the
// panels' extent, or the edges placed out beyond the walls, keep it in
// sight; a level without walls lets it go; two goos' wider view, a level
// smaller than the view and a goo too big for the screen.
#include "LevelSource.h"
#include "LevelWriter.h"
#include "SightCheck.h"

#include "LevelToolFixtures.h"

#include "support/TempDir.h"
#include "support/TestPlatform.h"
#include "world/ElementEngine.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The gameplay screen's panels as they stand in the built data set: the
// size panel, the clock and the card of the last meal.
SightCheck::Screen testScreen() {
    SightCheck::Screen s;
    s.panels = {{"the size panel", {10, 10, 228, 72}},
                {"the clock", {698, 10, 790, 42}},
                {"the card of the last meal", {10, 448, 118, 590}}};
    return s;
}

std::string number(double v) { return std::to_string(v); }

// A wall filling the rectangle.
std::string wall(double left, double top, double right, double bottom) {
    const double w = right - left, h = bottom - top, half = 0.5 * h / w;
    return "<wall posx=\"" + number((left + right) / 2) + "\" posy=\"" + number((top + bottom) / 2) + "\" width=\"" +
           number(w) + "\" height=\"" + number(h) + "\" walltype=\"everything\"><shapes><shape type=\"poly\">" +
           "<p x=\"-0.5\" y=\"" + number(-half) + "\"/><p x=\"0.5\" y=\"" + number(-half) + "\"/>" + "<p x=\"0.5\" y=\"" +
           number(half) + "\"/><p x=\"-0.5\" y=\"" + number(half) + "\"/></shape></shapes></wall>";
}

// Four walls, 40 thick, whose inner faces stand at these places.
std::string walls(double left, double top, double right, double bottom) {
    return wall(left - 40, top - 40, right + 40, top) + wall(left - 40, bottom, right + 40, bottom + 40) +
           wall(left - 40, top, left, bottom) + wall(right, top, right + 40, bottom);
}

// A level source with these edges and children, a goo start in the middle.
std::string level(double left, double top, double right, double bottom, const std::string& children) {
    return "<level growthrate=\"0.5\" edgeleft=\"" + number(left) + "\" edgetop=\"" + number(top) +
           "\" edgeright=\"" + number(right) + "\" edgebottom=\"" + number(bottom) +
           "\"><elementengine><layer>"
           "<goostart x=\"0\" y=\"0\" area=\"1000\" singleplayer=\"true\" multiplayer1=\"true\"/>"
           "<goostart x=\"100\" y=\"0\" area=\"1000\" singleplayer=\"false\" multiplayer2=\"true\"/>" +
           children + "</layer></elementengine></level>";
}

class SightCheckTest : public ::testing::Test {
protected:
    void SetUp() override { prototypes.add("goo")->setPlayer(true); }

    // Builds each named level source into the data root's levels.
    static void build(TempDir& data, const std::vector<std::pair<std::string, std::string>>& sources) {
        {
            TestPlatform platform(data.str());
            for (const auto& [name, source] : sources) {
                platform.userDir().write("src.xml", source);
                Level l;
                l.setElementEngine(new ElementEngine);
                std::vector<std::string> problems;
                EXPECT_TRUE(LevelSource::read("user:src.xml", "src.xml", l, problems));
                EXPECT_TRUE(LevelWriter::write(l, "user:" + name + ".xml", "user:" + name + ".bin"));
                data.write("levels/" + name + ".xml", platform.userDir().read(name + ".xml"));
                data.write("levels/" + name + ".bin", platform.userDir().read(name + ".bin"));
            }
        }
        ZGUI::Pathnames::deleteInstance();
    }

    // The kinds of place out of sight of the level "a" built from the source.
    SightCheck::LevelResult check(const std::string& source, const SightCheck::Seen& seen) {
        TempDir data;
        build(data, {{"a", source}});
        data.write("levels/multilevels/m.xml", "<m><level name=\"a\" triggerarea=\"1000\"/></m>");
        TestPlatform platform(data.str());
        MultiLevel ml(nullptr);
        ml.loadCustomForCasual("m", 1);
        return SightCheck::check(*ml.getLevel(0), seen, testScreen());
    }

    // The problems of the multi-level (its file's body) over the levels
    // built from the sources, played by one player, untimed.
    std::vector<std::string> run(const std::vector<std::pair<std::string, std::string>>& sources,
                                 const std::string& multiLevel) {
        TempDir data;
        build(data, sources);
        data.write("levels/multilevels/m.xml", "<m>" + multiLevel + "</m>");
        TestPlatform platform(data.str());
        MultiLevel ml(nullptr);
        ml.loadCustomForCasual("m", 1);
        std::vector<std::string> problems;
        SightCheck::run(ml, "m", false, PlayerCounts{.one = true, .two = false}, problems);
        return problems;
    }

    static std::set<std::string> kinds(const SightCheck::LevelResult& r) {
        std::set<std::string> out;
        for (const auto& f : r.findings) out.insert(f.what);
        return out;
    }

    static SightCheck::Seen seen(int players, double areaHigh = 1250.0) {
        SightCheck::Seen s = SightCheck::zoomsFor(players);
        s.areaLow = 1000.0;
        s.areaHigh = areaHigh;
        return s;
    }

    FixturePrototypes prototypes;
    LoadedSingletons singletons;
};

TEST_F(SightCheckTest, FindsTheGooOutOfSightWhereItsWallsLetItGo) {
    const SightCheck::ScreenRect one = SightCheck::insets(testScreen(), SightCheck::zoomsFor(1));
    const SightCheck::ScreenRect two = SightCheck::insets(testScreen(), SightCheck::zoomsFor(2));
    // A level of 800 x 600: the zoom is held at 1.
    const SightCheck::ScreenRect small = SightCheck::insets(testScreen(), SightCheck::zoomsFor(1), 1.0);
    const std::set<std::string> everything = {"cut by the screen's left edge",     "cut by the screen's top edge",
                                              "cut by the screen's right edge",    "cut by the screen's bottom edge",
                                              "under the size panel",              "under the clock",
                                              "under the card of the last meal"};
    struct Case {
        const char* name;
        std::string source;
        int players;
        double areaHigh;
        std::set<std::string> kinds;
    };
    const std::vector<Case> cases = {
        {"walls on the edges", level(-800, -600, 800, 600, walls(-800, -600, 800, 600)), 1, 1250.0, everything},
        {"walls inset by the panels' extent",
         level(-800, -600, 800, 600, walls(-800 + one.left, -600 + one.top, 800 - one.right, 600 - one.bottom)),
         1,
         1250.0,
         {}},
        {"the edges placed out beyond the walls",
         level(-800 - one.left, -600 - one.top, 800 + one.right, 600 + one.bottom, walls(-800, -600, 800, 600)),
         1,
         1250.0,
         {}},
        // Two goos' camera shows more: the panels cover more of the level.
        {"walls inset for one goo, played by two",
         level(-800, -600, 800, 600, walls(-800 + one.left, -600 + one.top, 800 - one.right, 600 - one.bottom)),
         2,
         1250.0,
         {"under the size panel", "under the card of the last meal"}},
        {"walls inset for two goos",
         level(-800, -600, 800, 600, walls(-800 + two.left, -600 + two.top, 800 - two.right, 600 - two.bottom)),
         2,
         1250.0,
         {}},
        // 800 x 600 at most: the camera never zooms out past 1.
        {"a level no bigger than the screen",
         level(-400, -300, 400, 300, walls(-400 + small.left, -300 + small.top, 400 - small.right, 300 - small.bottom)),
         1,
         1250.0,
         {}},
        // Wider than the screen is high, even at the widest zoom.
        {"a goo too big for the screen",
         level(-2000, -1500, 2000, 1500,
               walls(-2000 + one.left, -1500 + one.top, 2000 - one.right, 1500 - one.bottom)),
         1,
         1.0e6,
         everything},
    };
    for (const Case& c : cases) {
        const SightCheck::LevelResult r = check(c.source, seen(c.players, c.areaHigh));
        EXPECT_FALSE(r.escapes) << c.name;
        EXPECT_EQ(kinds(r), c.kinds) << c.name;
    }
}

TEST_F(SightCheckTest, AGooThatNoWallHoldsLeavesTheLevel) {
    const std::string open = walls(-800, -600, 800, 600);
    struct Case {
        const char* name;
        std::string source;
    };
    const std::vector<Case> cases = {
        {"no walls", level(-800, -600, 800, 600, "")},
        // The right wall left out.
        {"a side open",
         level(-800, -600, 800, 600,
               wall(-840, -640, 840, -600) + wall(-840, 600, 840, 640) + wall(-840, -600, -800, 600))},
    };
    for (const Case& c : cases) EXPECT_TRUE(check(c.source, seen(1)).escapes) << c.name;
}

// A goo handed over keeps its place, carried by the scale and offset of the
// hand-over: it enters where the goos of the level before reached, not in
// the band between the walls and the edges placed out beyond them; a goo
// carried past the new level's walls is still found.
TEST_F(SightCheckTest, AGooHandedOverEntersWhereTheLevelBeforeLetItGo) {
    const SightCheck::ScreenRect one = SightCheck::insets(testScreen(), SightCheck::zoomsFor(1));
    // Walls 1600 x 1200 and the edges out beyond them, at both scales.
    const std::string roomy = level(-800 - one.left, -600 - one.top, 800 + one.right, 600 + one.bottom,
                                    walls(-800, -600, 800, 600));
    struct Case {
        const char* name;
        std::string multiLevel;
        bool escapes;
    };
    const std::vector<Case> cases = {
        // The first level lies in the middle of the second at half the size.
        {"the level before in the middle",
         "<level name=\"a\" meterperpix=\"1\" triggerarea=\"1100\"/>"
         "<level name=\"b\" meterperpix=\"2\" triggerarea=\"1200\"/>",
         false},
        // Offset so far that its left end lies beyond the second's left wall.
        {"the level before beyond a wall",
         "<level name=\"a\" meterperpix=\"1\" posx=\"-700\" triggerarea=\"1100\"/>"
         "<level name=\"b\" meterperpix=\"2\" triggerarea=\"1200\"/>",
         true},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = run({{"a", roomy}, {"b", roomy}}, c.multiLevel);
        bool escapes = false;
        for (const std::string& p : problems) escapes = escapes || p.find("no wall keeps") != std::string::npos;
        EXPECT_EQ(escapes, c.escapes) << c.name << ": " << ::testing::PrintToString(problems);
    }
}

// Where the goo is found out of sight: the worst place of each kind, in
// the corner of the level that its panel's corner of the screen shows.
TEST_F(SightCheckTest, SaysWhereAndHowBadly) {
    const SightCheck::LevelResult r = check(level(-800, -600, 800, 600, walls(-800, -600, 800, 600)), seen(1));
    ASSERT_EQ(r.findings.size(), 7u);
    for (const auto& f : r.findings) {
        SCOPED_TRACE(f.what);
        const bool left = f.what == "under the size panel" || f.what == "under the card of the last meal";
        const bool top = f.what == "under the size panel" || f.what == "under the clock";
        if (f.what.starts_with("under ")) {
            EXPECT_EQ(f.centre.x < -500, left);
            EXPECT_EQ(f.centre.y < -400, top);
            EXPECT_EQ(f.centre.y > 400, !top);
            // Pressed into the corner, most of the disc lies under the panel.
            EXPECT_GT(f.pixels, 0.5 * f.width / f.zoom);
        } else {
            // Against a wall on the edge the disc touches the screen's edge,
            // and while the camera zooms in it falls back: the disc is cut by
            // at most the half of it outside the box the camera keeps in view.
            EXPECT_GT(f.pixels, SightCheck::kMarginPixels + 5.0);
            EXPECT_LE(f.pixels, SightCheck::kMarginPixels + 0.25 * f.width / f.zoom + 0.5);
        }
        EXPECT_GE(f.area, 1000.0);
        EXPECT_LE(f.area, 1250.0);
        EXPECT_GE(f.zoom, 0.8);
        EXPECT_LE(f.zoom, 1.3);
    }
}

// The check's view of the camera is the camera's own: a SpriteCamera at
// rest, updated once, shows the same rectangle, in the middle of a level,
// against each edge and corner, zoomed past the level's size, and shifted
// to keep a box in view.
TEST(SightCheckCameraTest, SeesWhatTheGamesCameraShows) {
    const WorldRect edges{-1000, -700, 1400, 900};
    struct Case {
        const char* name;
        ZGUI::Vector2d at;
        double zoom;
        std::optional<WorldRect> keep;
    };
    const Case cases[] = {
        {"the middle", {100, 50}, 0.8, std::nullopt},
        {"the left edge", {-950, 0}, 1.3, std::nullopt},
        {"the right edge", {1390, 0}, 1.3, std::nullopt},
        {"the top-left corner", {-990, -690}, 1.0, std::nullopt},
        {"the bottom-right corner", {1390, 890}, 1.5, std::nullopt},
        {"a zoom wider than the level", {0, 0}, 4.0, std::nullopt},
        {"a box left of the view", {200, 100}, 0.8, WorldRect{-400, 80, -300, 120}},
        {"a box below, by the edge", {200, 100}, 0.8, WorldRect{150, 850, 250, 900}},
    };
    for (const Case& c : cases) {
        SpriteCamera camera;
        camera.setPos(c.at);
        camera.setZoom(c.zoom);
        camera.setDesiredZoom(c.zoom);
        camera.update(0.016, edges, c.keep);
        SpriteToScreen view;
        view.setToCamera(&camera, 1.0, 1.0, 0, 0, 800, 600);
        const WorldRect seen = SightCheck::cameraView(c.at, c.zoom, edges, 800, 600, c.keep);
        EXPECT_NEAR(seen.left, view.getSpriteLeft(), 1e-6) << c.name;
        EXPECT_NEAR(seen.top, view.getSpriteTop(), 1e-6) << c.name;
        EXPECT_NEAR(seen.right, view.getSpriteRight(), 1e-6) << c.name;
        EXPECT_NEAR(seen.bottom, view.getSpriteBottom(), 1e-6) << c.name;
    }
}

}  // namespace
