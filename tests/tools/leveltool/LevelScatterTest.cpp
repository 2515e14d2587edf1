// The level sources' scatter element: one seed gives the same copies every
// time and on every machine, the copies keep to the rectangle, the ranges
// and the spacing, carry the element's other settings into the written
// level, and a bad attribute is said as "file: element/attribute: problem".
#include "LevelScatter.h"
#include "LevelSource.h"
#include "LevelWriter.h"
#include "ScatterRandom.h"

#include "LevelToolFixtures.h"

#include "support/TestPlatform.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/Layer.h"
#include "world/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// What a placed copy is made of.
struct Copy {
    std::string name;
    double x, y, area, angle;
    int priority, special;
    // Compares the doubles exactly, so two equal lists mean the same numbers to the last bit, not
    // merely close ones.
    bool operator==(const Copy&) const = default;
};

// Most tests write a source into the user directory, read it into a level and compare the entities
// found there as plain Copy values, which stay usable once that level is gone.
class LevelScatterTest : public ::testing::Test {
protected:
    // The empty first layer puts the children into layer 1, counted from 0. The problem texts
    // below name that layer, and the expected draw priorities carry its offset.
    static std::string source(const std::string& layerChildren) {
        return "<level><elementengine><layer/><layer>" + layerChildren + "</layer></elementengine></level>";
    }

    // Gathers entities from the whole level, placed and scattered alike. The unchecked cast relies
    // on getAllEntities returning nothing but entities.
    static std::vector<Copy> copies(Level& level) {
        std::vector<std::shared_ptr<Element>> all;
        level.getElementEngine()->getAllEntities(all);
        std::vector<Copy> out;
        for (const auto& e : all) {
            const auto& entity = static_cast<const ElementEntity&>(*e);
            out.push_back({entity.getName(), entity.getPos().x, entity.getPos().y, entity.getActualArea(),
                           entity.getAngle(), entity.getDrawPriority(), entity.getSpecial()});
        }
        return out;
    }

    // The copies the source's layers hold once read (problems into the list).
    std::vector<Copy> read(const std::string& text, std::vector<std::string>& problems) {
        platform.userDir().write("s.xml", text);
        Level level;
        level.setElementEngine(new ElementEngine);
        // The result is not looked at, so a source with problems still yields whatever copies were
        // placed. Problems are added to the caller's list; a list used for several reads collects
        // them from each.
        LevelSource::read("user:s.xml", "s.xml", level, problems);
        return copies(level);
    }

    TestPlatform platform;
    // The two names are the prototypes a source here can use; the test of bad attributes adds a
    // third.
    FixturePrototypes prototypes{"pebble1", "rock1"};
    // Released before the members above.
    LoadedSingletons singletons;
};

TEST(ScatterRandom, GivesTheSameNumbersEverywhere) {
    // The generator's published first outputs for seed 0: a change of the
    // arithmetic would move every scattered entity of every shipped level.
    ScatterRandom random(0);
    // Three calls in a row pin both the starting state and the step from one state to the next.
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ULL);
    EXPECT_EQ(random.next(), 0x06c45d188009454fULL);
    // Two generators drawn from in turn must agree, so neither may disturb the other through
    // shared state.
    ScatterRandom a(12345), b(12345);
    for (int i = 0; i < 1000; ++i) {
        const double u = a.unit();
        ASSERT_GE(u, 0.0);
        // One is excluded. The copies' ranges keep the same form: the lower end can occur, the
        // upper end cannot.
        ASSERT_LT(u, 1.0);
        ASSERT_EQ(u, b.unit());
    }
    // A range whose ends are equal gives exactly that value, with no rounding error from the draw.
    EXPECT_EQ(ScatterRandom(7).between(3.0, 3.0), 3.0);
}

TEST_F(LevelScatterTest, OneSeedGivesTheSameCopiesInsideTheRectangleAndRanges) {
    const std::string element = "<scatter entitydef=\"pebble1\" count=\"60\" seed=\"42\" left=\"-300\" top=\"100\" "
                                "right=\"500\" bottom=\"400\" minarea=\"50\" maxarea=\"400\" minangle=\"-30\" "
                                "maxangle=\"30\" special=\"2\" priority=\"7\"/>";
    std::vector<std::string> problems;
    // One problem list serves the three reads, so a single check afterwards covers them.
    const std::vector<Copy> first = read(source(element), problems);
    const std::vector<Copy> again = read(source(element), problems);
    std::string other = element;
    // The 9 is the length of the seed attribute as written, quotes included; nothing else in the
    // element differs between the two sources.
    other.replace(other.find("seed=\"42\""), 9, "seed=\"43\"");
    const std::vector<Copy> otherSeed = read(source(other), problems);
    ASSERT_EQ(problems, std::vector<std::string>());

    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, otherSeed);
    // The starting values lie outside the range of areas on the far side, so the first copy
    // replaces both.
    double smallest = 1e9, largest = 0.0;
    for (const Copy& c : first) {
        EXPECT_EQ(c.name, "pebble1");
        EXPECT_GE(c.x, -300.0);
        EXPECT_LT(c.x, 500.0);
        EXPECT_GE(c.y, 100.0);
        EXPECT_LT(c.y, 400.0);
        EXPECT_GE(c.area, 50.0);
        EXPECT_LT(c.area, 400.0);
        EXPECT_GE(c.angle, -30.0);
        EXPECT_LT(c.angle, 30.0);
        EXPECT_EQ(c.special, 2) << "the element's other settings apply to every copy";
        // The element asks for 7 and lies in layer 1, which adds 1000.
        EXPECT_EQ(c.priority, 1007) << "with the layers' priority gap";
        smallest = std::min(smallest, c.area), largest = std::max(largest, c.area);
    }
    // The range from 50 to 400 is 350 wide, so 120 and 330 mark its lowest and highest fifth.
    // Sixty even draws can be expected to reach both, while a constant area would fail one of the
    // checks.
    EXPECT_LT(smallest, 120.0) << "the range is used, not one value";
    EXPECT_GT(largest, 330.0);
}

TEST_F(LevelScatterTest, TheWrittenLevelHoldsTheCopiesBesideThePlacedEntities) {
    platform.userDir().write(
        "s.xml", source("<entity entitydef=\"rock1\" posx=\"5\" posy=\"6\" area=\"900\"/>"
                        "<scatter entitydef=\"pebble1\" count=\"25\" seed=\"1\" left=\"0\" top=\"0\" right=\"100\" "
                        "bottom=\"50\" area=\"30\"/>"
                        "<scatter entitydef=\"rock1\" count=\"3\" seed=\"1\" left=\"-10\" top=\"-10\" right=\"-5\" "
                        "bottom=\"-5\" area=\"80\"/>"));
    {
        // The inner block ends this level before the written one is loaded, so the counts below
        // rest on the files alone.
        Level level;
        level.setElementEngine(new ElementEngine);
        std::vector<std::string> problems;
        ASSERT_TRUE(LevelSource::read("user:s.xml", "s.xml", level, problems)) << problems[0];
        // Writes over the source under the same name. From here on s.xml is the built level, and
        // no scatter element is left to be carried out again.
        ASSERT_TRUE(LevelWriter::write(level, "user:s.xml", "user:s.bin"));
    }
    Level level;
    level.setElementEngine(new ElementEngine);
    level.readNewXML("user:s.xml");
    level.readBinary("user:s.bin");
    std::map<std::string, int> byName;
    for (const Copy& c : copies(level)) {
        ++byName[c.name];
        // The upper limits are included here, unlike after a plain read: an x of 99.7 kept as a
        // whole number can come back as 100.
        if (c.name == "pebble1") {
            // Positions are written as whole units.
            EXPECT_TRUE(c.x >= 0.0 && c.x <= 100.0 && c.y >= 0.0 && c.y <= 50.0) << c.x << ", " << c.y;
            EXPECT_DOUBLE_EQ(c.area, 30.0);
        }
    }
    // rock1 counts the one placed by hand and the three scattered, so neither element may replace
    // what the other put in the layer.
    EXPECT_EQ(byName, (std::map<std::string, int>{{"pebble1", 25}, {"rock1", 4}}));
}

TEST_F(LevelScatterTest, ASpacingKeepsTheCopiesApartWhereThereIsRoom) {
    std::vector<std::string> problems;
    // There is room whatever the draws: a copy shuts out a disc of radius 80, about 20106 square
    // units, so 29 of them take at most some 583000 of the 1000000.
    const std::vector<Copy> spread = read(source("<scatter entitydef=\"pebble1\" count=\"30\" seed=\"9\" left=\"0\" "
                                                 "top=\"0\" right=\"1000\" bottom=\"1000\" area=\"10\" "
                                                 "spacing=\"80\"/>"),
                                          problems);
    ASSERT_EQ(problems, std::vector<std::string>());
    ASSERT_EQ(spread.size(), 30u);
    // Compares each of the 435 pairs once. The spacing is held between centres, without regard to
    // the copies' own size.
    for (size_t i = 0; i < spread.size(); ++i)
        for (size_t j = i + 1; j < spread.size(); ++j)
            EXPECT_GE(std::hypot(spread[i].x - spread[j].x, spread[i].y - spread[j].y), 80.0) << i << ", " << j;
    // Where there is no room every copy is still placed.
    const std::vector<Copy> crowded = read(source("<scatter entitydef=\"pebble1\" count=\"20\" seed=\"9\" left=\"0\" "
                                                  "top=\"0\" right=\"10\" bottom=\"10\" area=\"10\" spacing=\"50\"/>"),
                                           problems);
    // Two points in a 10 x 10 square are at most about 14.1 apart, so a spacing of 50 cannot be
    // kept. It gives way without a problem being reported, unlike the goo starts in the next test.
    EXPECT_EQ(problems, std::vector<std::string>());
    EXPECT_EQ(crowded.size(), 20u);
}

// No copy lies on a goo start, where the goo would meet it before the
// player moved; a scatter with no room clear of them says so.
TEST_F(LevelScatterTest, NoCopyLiesOnAGooStart) {
    // One start is for a single player and one for several; both must be kept clear, whichever way
    // the level is played.
    const std::string starts = "<goostart x=\"0\" y=\"0\" area=\"2000\" singleplayer=\"true\"/>"
                               "<goostart x=\"130\" y=\"0\" area=\"900\" multiplayer2=\"true\"/>";
    platform.userDir().write("s.xml", source(starts + "<scatter entitydef=\"pebble1\" count=\"200\" seed=\"5\" "
                                                      "left=\"-300\" top=\"-300\" right=\"300\" bottom=\"300\" "
                                                      "minarea=\"50\" maxarea=\"400\"/>"));
    // Read here and not through the helper, because the goo starts and the copies' radii are
    // needed as well.
    Level level;
    level.setElementEngine(new ElementEngine);
    std::vector<std::string> problems;
    // The message indexes the problem list. GoogleTest evaluates it on failure alone, so an empty
    // list after a good read does no harm.
    ASSERT_TRUE(LevelSource::read("user:s.xml", "s.xml", level, problems)) << problems[0];
    ASSERT_EQ(level.gooStarts.size(), 2u);
    std::vector<std::shared_ptr<Element>> all;
    level.getElementEngine()->getAllEntities(all);
    ASSERT_EQ(all.size(), 200u);
    int near = 0;
    for (const auto& e : all)
        for (const auto& start : level.gooStarts) {
            // The gap runs from edge to edge: the distance of the centres less half the start's
            // width and the copy's radius. Centres 60 apart with 25 and 8 taken off leave 27,
            // which also counts as near.
            const double gap = std::hypot(e->getPos().x - start->getPos().x, e->getPos().y - start->getPos().y) -
                               start->getWidth() * 0.5 - e->getRadius();
            EXPECT_GE(gap, 0.0) << "at " << e->getPos().x << ", " << e->getPos().y;
            // Guards against the opposite mistake, a scatter that keeps far more distance from the
            // starts than it has to.
            if (gap < 30.0) ++near;
        }
    EXPECT_GT(near, 0) << "the room beside the starts is used";

    // A rectangle inside the first start.
    const std::vector<Copy> none = read(source(starts + "<scatter entitydef=\"pebble1\" count=\"3\" seed=\"5\" "
                                                        "left=\"-2\" top=\"-2\" right=\"2\" bottom=\"2\" "
                                                        "area=\"10\"/>"),
                                        problems);
    // The first copy without a place ends the element: three were asked for, none is placed and
    // one problem is reported, not three.
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(problems, std::vector<std::string>{
                            "s.xml: layer 1/scatter 0: copy 0 finds no place clear of the goo starts"});
}

TEST_F(LevelScatterTest, ABadAttributeIsSaidWithItsPlace) {
    // Adds a prototype under a name the fixture lacks and marks it as a player's, so the case for
    // "goo" fails for that reason and not as an unknown name.
    prototypes.add("goo")->setPlayer(true);
    const std::string region = "left=\"0\" top=\"0\" right=\"10\" bottom=\"10\"";
    // A complete and valid element. Cases that test an optional attribute append it to this, so
    // that attribute is the one thing that can be wrong.
    const std::string ok = "entitydef=\"pebble1\" count=\"3\" seed=\"1\" " + region + " area=\"5\"";
    struct Case {
        std::string attributes;
        std::vector<std::string> problems;  // after "s.xml: layer 1/scatter 0"
    };
    // Apart from the last, each case spoils one point and expects exactly one problem. 0 and 1001
    // lie just outside the allowed counts, and equal left and right are refused like reversed
    // ones. The last case spoils two attributes: reading goes on after the first problem and
    // reports both, count before right.
    const std::vector<Case> cases = {
        {"count=\"3\" seed=\"1\" " + region + " area=\"5\"", {": no \"entitydef\""}},
        {"entitydef=\"Pebble1\" count=\"3\" seed=\"1\" " + region + " area=\"5\"",
         {"/entitydef: no prototype \"Pebble1\""}},
        {"entitydef=\"goo\" count=\"3\" seed=\"1\" " + region + " area=\"5\"",
         {"/entitydef: \"goo\" is a player's goo: a goo start places it"}},
        {"entitydef=\"pebble1\" seed=\"1\" " + region + " area=\"5\"", {"/count: missing"}},
        {"entitydef=\"pebble1\" count=\"three\" seed=\"1\" " + region + " area=\"5\"",
         {"/count: \"three\" is not a whole number"}},
        {"entitydef=\"pebble1\" count=\"2.5\" seed=\"1\" " + region + " area=\"5\"",
         {"/count: \"2.5\" is not a whole number"}},
        {"entitydef=\"pebble1\" count=\"0\" seed=\"1\" " + region + " area=\"5\"", {"/count: not from 1 to 1000"}},
        {"entitydef=\"pebble1\" count=\"1001\" seed=\"1\" " + region + " area=\"5\"",
         {"/count: not from 1 to 1000"}},
        {"entitydef=\"pebble1\" count=\"3\" " + region + " area=\"5\"", {"/seed: missing"}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"-4\" " + region + " area=\"5\"",
         {"/seed: \"-4\" is not a whole number"}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" top=\"0\" right=\"10\" bottom=\"10\" area=\"5\"",
         {"/left: missing"}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" left=\"10\" top=\"0\" right=\"10\" bottom=\"10\" area=\"5\"",
         {"/right: not right of \"left\""}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" left=\"0\" top=\"20\" right=\"10\" bottom=\"10\" area=\"5\"",
         {"/bottom: not below \"top\""}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" left=\"0x\" top=\"0\" right=\"10\" bottom=\"10\" area=\"5\"",
         {"/left: \"0x\" is not a number"}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" " + region,
         {"/area: missing (give \"area\", or \"minarea\" and \"maxarea\")"}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" " + region + " area=\"0\"", {"/area: not above 0"}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" " + region + " area=\"5\" maxarea=\"9\"",
         {"/area: given with \"minarea\" or \"maxarea\""}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" " + region + " minarea=\"5\"", {"/maxarea: missing"}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" " + region + " minarea=\"9\" maxarea=\"5\"",
         {"/maxarea: below \"minarea\""}},
        {"entitydef=\"pebble1\" count=\"3\" seed=\"1\" " + region + " minarea=\"-1\" maxarea=\"5\"",
         {"/minarea: not above 0"}},
        {ok + " minangle=\"90\" maxangle=\"10\"", {"/maxangle: below \"minangle\""}},
        {ok + " spacing=\"-1\"", {"/spacing: below 0"}},
        {"entitydef=\"pebble1\" count=\"x\" seed=\"1\" left=\"5\" top=\"0\" right=\"1\" bottom=\"10\" area=\"5\"",
         {"/count: \"x\" is not a whole number", "/right: not right of \"left\""}},
    };
    // Each case gets a new list and a new level, so no problem or copy carries over to the next.
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const std::vector<Copy> placed = read(source("<scatter " + c.attributes + "/>"), problems);
        std::vector<std::string> expected;
        for (const std::string& p : c.problems) expected.push_back("s.xml: layer 1/scatter 0" + p);
        EXPECT_EQ(problems, expected) << c.attributes;
        // An element with a problem places nothing, even when the bad attribute is an optional
        // one.
        EXPECT_TRUE(placed.empty()) << c.attributes;
    }
    // A second element is numbered as such; the first's copies stand.
    std::vector<std::string> problems;
    const std::vector<Copy> placed =
        read(source("<scatter " + ok + "/><scatter entitydef=\"pebble1\" count=\"0\" seed=\"1\" " + region +
                    " area=\"5\"/>"),
             problems);
    // The number in the message is the element's position among the layer's scatters, counted from
    // 0.
    EXPECT_EQ(problems, std::vector<std::string>{"s.xml: layer 1/scatter 1/count: not from 1 to 1000"});
    EXPECT_EQ(placed.size(), 3u);
}

}  // namespace
