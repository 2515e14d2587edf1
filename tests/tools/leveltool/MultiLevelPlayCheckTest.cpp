// The check of what a player meets: starts for one and two players, and a
// goo that eats smallest first only what is smaller than itself reaching
// each level's goal, on small levels that pass and spoilt ones that do not.
#include "LevelCheck.h"
#include "LevelSource.h"
#include "LevelWriter.h"
#include "MultiLevelPlayCheck.h"
#include "support/BuildPaths.h"

#include "LevelToolFixtures.h"

#include "support/TempDir.h"
#include "support/TestPlatform.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "zgui/core/Pathnames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Tests a check that plays a multi-level on paper. Small level sources are put together as XML
// strings, built into level files in a temporary data root, loaded back as a multi-level and
// checked, and the whole list of problems is compared, wording and order included. The goo starts
// at an area of 1000 and gains the growth rate times each meal's area, so at the usual 0.5 a rock
// of 500 brings it to 1250. Later tests hold the catalogue's names against the files on disk, run
// the tool's whole check, and play the game's own multi-levels.
const std::string kStarts = "<goostart x=\"0\" y=\"0\" area=\"1000\" singleplayer=\"true\" multiplayer1=\"true\"/>"
                            "<goostart x=\"100\" y=\"0\" area=\"1000\" singleplayer=\"false\" multiplayer2=\"true\"/>";

// A level source of one layer holding these children, at that growth rate.
std::string level(const std::string& children, const std::string& growth = "0.5") {
    // The growth rate is text because it goes straight into the attribute. No edges are written
    // here; sources that need them come from edged().
    return "<level growthrate=\"" + growth + "\"><elementengine><layer>" + children +
           "</layer></elementengine></level>";
}

// The same with two layers.
std::string twoLayers(const std::string& first, const std::string& second) {
    // The first string becomes layer 0 and the second layer 1, the numbers by which the problems
    // name a layer the next level lacks.
    return "<level growthrate=\"0.5\"><elementengine><layer>" + first + "</layer><layer>" + second +
           "</layer></elementengine></level>";
}

// Rocks share one spot, 300 right of and below the middle, well away from both starts of kStarts
// and inside the edges that edged() sets. Only the area and the special number tell them apart,
// which is enough for a check that eats by size.
std::string rock(int area, int special = 0) {
    return "<entity entitydef=\"rock1\" posx=\"300\" posy=\"300\" area=\"" + std::to_string(area) + "\" special=\"" +
           std::to_string(special) + "\"/>";
}

// A whole level source, its edges at 500 round the middle, of one layer
// holding these children.
std::string edged(const std::string& children) {
    // The result begins with "<level", by which the test of the tool's check tells a whole source
    // from bare children that still need wrapping.
    return "<level growthrate=\"0.5\" edgeleft=\"-500\" edgetop=\"-500\" edgeright=\"500\" edgebottom=\"500\">"
           "<elementengine><layer>" +
           children + "</layer></elementengine></level>";
}

// Holds the prototypes the level sources refer to and turns sources into problems. The work takes
// two platforms one after the other: build() makes the level files under the first, and the caller
// loads them from the same data root under a second.
class MultiLevelPlayCheckTest : public ::testing::Test {
protected:
    // The built levels of the sources given and the multi-level "m" in the
    // data root's levels folder.
    void build(const TempDir& data, const std::map<std::string, std::string>& sources, const std::string& multi) {
        {
            // The block ends this platform's life before the caller makes its own on the same data
            // root.
            TestPlatform platform(data.str());
            for (const auto& [name, text] : sources) {
                // One file name serves all the sources: each is read into a level before the next
                // overwrites it.
                platform.userDir().write("src.xml", text);
                // A new level for each source, so nothing read from one reaches the files of the
                // next.
                Level l;
                l.setElementEngine(new ElementEngine);
                std::vector<std::string> problems;
                // Only the return value is tested; the problems found while reading are not
                // compared. A failure is recorded under the level's name and the build goes on.
                EXPECT_TRUE(LevelSource::read("user:src.xml", "src.xml", l, problems)) << name;
                EXPECT_TRUE(LevelWriter::write(l, "user:" + name + ".xml", "user:" + name + ".bin"));
                // The writer puts its pair of files in the user folder, so both are copied to the
                // levels folder of the data root, where a multi-level finds them by name.
                data.write("levels/" + name + ".xml", platform.userDir().read(name + ".xml"));
                data.write("levels/" + name + ".bin", platform.userDir().read(name + ".bin"));
            }
        }
        // Drops the shared path instance along with the platform it served, so that the next
        // platform starts with a new one.
        ZGUI::Pathnames::deleteInstance();
        // The multi-level needs no building: its XML is written as given, and its level names must
        // match the keys of the sources.
        data.write("levels/multilevels/m.xml", multi);
    }

    // The problems of the multi-level "m" over the level sources given,
    // played by those player counts.
    std::vector<std::string> check(const std::map<std::string, std::string>& sources, const std::string& multi,
                                   MultiLevelPlayCheck::Players players = {}) {
        // Each call has its own data root, so no case sees another's files. It is declared first
        // and so outlives the platform and the multi-level that use it.
        TempDir data;
        build(data, sources, multi);
        TestPlatform platform(data.str());
        MultiLevel ml(nullptr);
        // Loaded by its bare name, without folder or extension. The "m.xml" given to the check
        // below is the label its problems begin with.
        ml.loadCustomForCasual("m", 1);
        std::vector<std::string> problems;
        MultiLevelPlayCheck::run(ml, "m.xml", problems, players);
        return problems;
    }

    // A goo that eats whatever is smaller, as the game's does.
    void SetUp() override {
        // The check takes the goo's diet from this prototype, so the reaction below decides which
        // rocks count as food. A rock of exactly the goo's area is not smaller: at 1000 the goo
        // leaves a rock of 1000 alone.
        std::shared_ptr<ElementEntity> goo = prototypes.add("goo");
        goo->setPlayer(true);
        goo->addEntityReactionAllEntities(Condition::otherSmaller, EntityReactions::eat);
    }

    FixturePrototypes prototypes;
    // Released before the members above.
    LoadedSingletons singletons;
};

// Each case changes one thing about a small multi-level and expects the exact problems, an empty
// list meaning that it can be won and has the starts it needs.
TEST_F(MultiLevelPlayCheckTest, PassesWhatCanBeWonAndNamesWhatCannot) {
    // From 1000 to 1500 the goo needs 500 more, which at a rate of 0.5 is 1000 of food: rocks of
    // 500 and 600 are enough, a rock of 500 alone is not.
    const std::string one = "<m><level name=\"a\" triggerarea=\"1500\"/></m>";
    // Neither level gives a scale, so the goo enters the second at the area it left the first
    // with: 1550, then 1800 after a rock of 500, past the 1600 asked.
    const std::string two = "<m><level name=\"a\" triggerarea=\"1500\"/><level name=\"b\" triggerarea=\"1600\"/></m>";
    struct Case {
        const char* name;
        std::map<std::string, std::string> sources;
        std::string multi;
        std::vector<std::string> problems;
    };
    // More of the sums: at a rate of 0.1, 1000 + 50 + 60 = 1110. With special rocks of 500 and
    // 1200 and a plain 600 the goo grows 1250, 1550, 2150 and gets both special ones, while one of
    // 3000 stays out of reach. Where special entities are the goal, the area of 100000 is not
    // reached and not reported either. The rock at (110, 5) lies about 11 from the second start,
    // which the problem calls goostart 1 because starts count from 0.
    const std::vector<Case> cases = {
        // 1000 + 250 + 300 = 1550; the 5000 is never smaller.
        {"winnable", {{"a", level(kStarts + rock(500) + rock(5000) + rock(600))}}, one, {}},
        {"unwinnable: the food runs out",
         {{"a", level(kStarts + rock(500) + rock(5000))}},
         one,
         {"m.xml: level 0/triggerarea: eating smallest first only what is smaller than the goo reaches an area of "
          "1250, not 1500"}},
        {"unwinnable: a meal as large as the goo is not eaten",
         {{"a", level(kStarts + rock(1000) + rock(1000))}},
         one,
         {"m.xml: level 0/triggerarea: eating smallest first only what is smaller than the goo reaches an area of "
          "1000, not 1500"}},
        {"unwinnable at the level's own growth rate",
         {{"a", level(kStarts + rock(500) + rock(600), "0.1")}},
         one,
         {"m.xml: level 0/triggerarea: eating smallest first only what is smaller than the goo reaches an area of "
          "1110, not 1500"}},
        {"growth stops at 1.25 times the target",
         // 1000 + 0.5 * 900 = 1450 would eat the 1400 of the second level;
         // capped at 1.25 * 1100 = 1375 it cannot.
         {{"a", level(kStarts + rock(900))}, {"b", level(kStarts + rock(1400), "1")}},
         "<m><level name=\"a\" triggerarea=\"1100\" meterperpix=\"100\"/>"
         "<level name=\"b\" triggerarea=\"2000\" meterperpix=\"100\"/></m>",
         {"m.xml: level 1/triggerarea: eating smallest first only what is smaller than the goo reaches an area of "
          "1375, not 2000"}},
        {"a later level is entered scaled",
         // Enters at 1375 * (100 / 50)^2 = 5500, then eats the 5000.
         {{"a", level(kStarts + rock(900))}, {"b", level(kStarts + rock(5000), "0.1")}},
         "<m><level name=\"a\" triggerarea=\"1100\" meterperpix=\"100\"/>"
         "<level name=\"b\" triggerarea=\"5900\" meterperpix=\"50\"/></m>",
         {}},
        {"no start for two players",
         {{"a", level("<goostart x=\"0\" y=\"0\" area=\"1000\" singleplayer=\"true\"/>" + rock(500) + rock(600))}},
         one,
         {"m.xml: level 0/goostart: none flagged \"multiplayer1\" for the first of two players",
          "m.xml: level 0/goostart: none flagged \"multiplayer2\" for the second of two players",
          "m.xml: level 0/goostart: fewer than two: two players would start on one spot"}},
        {"no start for one player",
         {{"a", level("<goostart area=\"1000\" singleplayer=\"false\" multiplayer1=\"true\"/>"
                      "<goostart area=\"1000\" singleplayer=\"false\" multiplayer2=\"true\"/>" +
                      rock(500) + rock(600))}},
         one,
         {"m.xml: level 0/goostart: none flagged \"singleplayer\" for one player"}},
        {"an entity lying on a goo start",
         {{"a", level(kStarts + rock(500) + rock(600) +
                      "<entity entitydef=\"rock1\" posx=\"110\" posy=\"5\" area=\"200\"/>")}},
         one,
         {"m.xml: level 0/goostart 1: \"rock1\" at (110, 5) lies on it: the goo meets it before the player moves"}},
        {"won by special entities",
         {{"a", level(kStarts + rock(500, 1) + rock(600) + rock(1200, 1))}},
         "<m victorytype=\"1\" numspecialentities=\"2\"><level name=\"a\" triggerarea=\"100000\"/></m>",
         {}},
        {"a special entity out of reach",
         {{"a", level(kStarts + rock(500, 1) + rock(600) + rock(3000, 1))}},
         "<m victorytype=\"1\" numspecialentities=\"2\"><level name=\"a\" triggerarea=\"100000\"/></m>",
         {"m.xml: numspecialentities: eating smallest first only what is smaller than the goo reaches 1 special "
          "entities, not 2"}},
        {"a level handing over by special entities",
         {{"a", level(kStarts + rock(500) + rock(900, 1) + rock(1100, 1))}, {"b", level(kStarts + rock(500))}},
         "<m><level name=\"a\" triggerspecial=\"3\" triggerarea=\"100000\"/><level name=\"b\" triggerarea=\"1\"/></m>",
         {"m.xml: level 0/triggerspecial: eating smallest first only what is smaller than the goo reaches 2 "
          "special entities, not 3"}},
        // Two levels at one scale: the second, of one layer, is entered at
        // 1550 and reaches 1800.
        {"something travelling into a layer the next level lacks",
         {{"a", twoLayers(kStarts + rock(500) + rock(600),
                          "<entity entitydef=\"rock1\" posx=\"900\" posy=\"900\" area=\"9000\" tranlevs=\"1\"/>")},
          {"b", level(kStarts + rock(500))}},
         two,
         {"m.xml: level 1: no layer 1 for \"rock1\" travelling from level 0"}},
        {"a goo entering a level without starts and without its layer",
         {{"a", twoLayers(rock(500) + rock(600), kStarts)}, {"b", level(rock(500))}},
         two,
         {"m.xml: level 1: no goo start and no layer 1 for the goo entering from level 0"}},
        {"what stays behind may lack a layer",
         {{"a", twoLayers(kStarts + rock(500) + rock(600),
                          "<entity entitydef=\"rock1\" posx=\"900\" posy=\"900\" area=\"9000\" tranlevs=\"0\"/>")},
          {"b", level(kStarts + rock(500))}},
         two,
         {}},
    };
    // No player counts are passed, and the default asks for the starts of both one and two
    // players, as the cases with missing starts show. A failing case does not stop the ones after
    // it.
    for (const Case& c : cases) EXPECT_EQ(check(c.sources, c.multi), c.problems) << c.name;
}

// A level is asked only for the starts of the player counts that play it.
TEST_F(MultiLevelPlayCheckTest, StartsAreAskedForThePlayerCountsThatPlayTheLevel) {
    // The multiplayer flags are left out, which counts as not set: played by two, this start
    // brings all three problems about two players.
    const std::string alone = "<goostart x=\"0\" y=\"0\" area=\"1000\" singleplayer=\"true\"/>";
    // The singleplayer flag is written out as false because a start without it serves one player
    // too, as the case of a missing two-player start in the tool's test shows.
    const std::string pair = "<goostart x=\"0\" y=\"0\" area=\"1000\" singleplayer=\"false\" multiplayer1=\"true\"/>"
                             "<goostart x=\"100\" y=\"0\" area=\"1000\" singleplayer=\"false\" multiplayer2=\"true\"/>";
    const std::string multi = "<m><level name=\"a\" triggerarea=\"1500\"/></m>";
    // Enough to reach 1550 of the 1500 asked, so any problem in these cases comes from the starts.
    const std::string meals = rock(500) + rock(600);
    struct Case {
        const char* name;
        std::string starts;
        MultiLevelPlayCheck::Players players;
        std::vector<std::string> problems;
    };
    // The same starts come back with other player counts, which shows that the counts and not the
    // level decide which flags are asked for. The pair played by one has two starts and still
    // fails, since neither is flagged for one player.
    const std::vector<Case> cases = {
        {"one player, one start", alone, {.one = true, .two = false}, {}},
        {"two players only, no one-player start", pair, {.one = false, .two = true}, {}},
        {"one and two players, both kinds", kStarts, {.one = true, .two = true}, {}},
        {"one player only, a two-player start missing is no fault", alone, {.one = true, .two = false}, {}},
        {"one player, only two-player starts",
         pair,
         {.one = true, .two = false},
         {"m.xml: level 0/goostart: none flagged \"singleplayer\" for one player"}},
        {"two players, only a one-player start",
         alone,
         {.one = false, .two = true},
         {"m.xml: level 0/goostart: none flagged \"multiplayer1\" for the first of two players",
          "m.xml: level 0/goostart: none flagged \"multiplayer2\" for the second of two players",
          "m.xml: level 0/goostart: fewer than two: two players would start on one spot"}},
    };
    // The level is built anew for each case, with the same meals after the case's starts.
    for (const Case& c : cases)
        EXPECT_EQ(check({{"a", level(c.starts + meals)}}, multi, c.players), c.problems) << c.name;
}

// The catalogue's names of every chapter, with their player counts as its
// lists give them.
TEST(LevelCatalogueCheck, NamesEveryChapterWithItsPlayerCounts) {
    // Kept in a variable because the iterators found below point into it.
    const auto names = LevelCheck::catalogue();
    struct Case {
        const char* name;
        bool one;
        bool two;
    };
    // A sample from each chapter rather than the full list, with names for one player only, for
    // two only and for both.
    for (const Case& c : {Case{"lab2", true, true}, Case{"dinotwoflush1", false, true}, Case{"dinowater1", true, false},
                          Case{"bone2", true, false}, Case{"labcatcompete1", true, true},
                          Case{"egypttwopath1", false, true}, Case{"egyptcow1", true, true},
                          Case{"romemosaik1", true, true}, Case{"romefull", true, true},
                          Case{"japanmonster1", true, true}, Case{"japantea1", true, true},
                          Case{"futurebrain1", true, true}, Case{"futurefull", true, true}}) {
        const auto it = names.find(c.name);
        // An assertion that ends the test, because the next lines read through the iterator, which
        // must not be the end.
        ASSERT_NE(it, names.end()) << c.name;
        EXPECT_EQ(it->second.one, c.one) << c.name;
        EXPECT_EQ(it->second.two, c.two) << c.name;
    }
    // The sample would not notice a name added or lost elsewhere, but the total does: 11 + 14 + 15
    // + 9 + 10 + 16 = 75. A change to the catalogue has to change this number too.
    EXPECT_EQ(names.size(), 75u)
        << "the lab's 11 names, the dinosaurs' 14, Egypt's 15, Rome's 9, Japan's 10 and the future's 16";
}

// Gives each catalogue name a file except two, then expects exactly those two back, in
// alphabetical order.
TEST(LevelCatalogueCheck, SaysEachNameWithoutItsFile) {
    TempDir data;
    for (const auto& [name, players] : LevelCheck::catalogue())
        if (name != "worm1" && name != "labpaper1") data.write("levels/multilevels/" + name + ".xml", "<m/>");
    // A file with the right name but the wrong extension does not count: worm1 is still reported
    // as missing.
    data.write("levels/multilevels/worm1.bin", "");
    // The folder passed is the levels folder itself, while the problems name each file from
    // "levels/" on, whatever the temporary folder is called.
    EXPECT_EQ(LevelCheck::missingFromCatalogue((data.path() / "levels").string()),
              (std::vector<std::string>{"levels/multilevels/labpaper1.xml: missing: the catalogue lists \"labpaper1\"",
                                        "levels/multilevels/worm1.xml: missing: the catalogue lists \"worm1\""}));
}

// The tool's check plays each multi-level that passes its other checks; a
// name without a prototype is said once and the level is played without it.
TEST_F(MultiLevelPlayCheckTest, TheToolsCheckSaysWhatAPlayerWouldMeet) {
    // The name has to be known while the levels are built. The loop takes it away before the check
    // and puts it back for the next case.
    prototypes.add("gone");
    struct Case {
        const char* name;
        std::string level;
        std::vector<std::string> problems;
    };
    // The meal at (5000, 5000) would bring the goo to 1550, yet only its place is reported,
    // because a multi-level that fails the other checks is not played. The unknown name does not
    // stop the play: its 600 is left out and the goo ends at 1250. The start at y -500 lies
    // exactly on the top edge, and that already counts as outside.
    const std::vector<Case> cases = {
        {"winnable", kStarts + rock(500) + rock(600), {}},
        {"unwinnable",
         kStarts + rock(500),
         {"levels/multilevels/m.xml: level 0/triggerarea: eating smallest first only what is smaller than the goo "
          "reaches an area of 1250, not 1500"}},
        {"a missing two-player start",
         "<goostart area=\"1000\" multiplayer1=\"true\"/>" + rock(500) + rock(600),
         {"levels/multilevels/m.xml: level 0/goostart: none flagged \"multiplayer2\" for the second of two players",
          "levels/multilevels/m.xml: level 0/goostart: fewer than two: two players would start on one spot"}},
        {"a meal placed outside the edges, winnable only on paper",
         edged(kStarts + rock(500) + "<entity entitydef=\"rock1\" posx=\"5000\" posy=\"5000\" area=\"600\"/>"),
         {"levels/a.bin: layer 0/entity \"rock1\" at (5000, 5000)/posx/posy: outside the level's edges (-500, "
          "-500) to (500, 500)"}},
        {"a goo start outside the edges",
         edged("<goostart x=\"0\" y=\"0\" area=\"1000\" singleplayer=\"true\" multiplayer1=\"true\"/>"
               "<goostart x=\"0\" y=\"-500\" area=\"1000\" multiplayer2=\"true\"/>" +
               rock(500) + rock(600)),
         {"levels/a.xml: goostart 1 at (0, -500): outside the level's edges (-500, -500) to (500, 500)"}},
        {"no goo start at all",
         rock(500),
         {"levels/multilevels/m.xml: level 0: no goo start"}},
        {"an unknown name, whose meal the game never offers",
         kStarts + rock(500) + "<entity entitydef=\"gone\" posx=\"-300\" posy=\"0\" area=\"600\"/>",
         {"levels/a.bin: entity \"gone\": no prototype has that name",
          "levels/multilevels/m.xml: level 0/triggerarea: eating smallest first only what is smaller than the goo "
          "reaches an area of 1250, not 1500"}},
    };
    for (const Case& c : cases) {
        TempDir data;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with "<level". Such a source is used whole; the others get their
        // level and layer from level().
        const std::string source = c.level.rfind("<level", 0) == 0 ? c.level : level(c.level);
        build(data, {{"a", source}}, "<m><level name=\"a\" triggerarea=\"1500\"/></m>");
        // After the build and before the check, so that the built files name an entity which no
        // prototype answers to. In the cases that do not use the name this changes nothing.
        prototypes.defs.erase("gone");
        TestPlatform platform(data.str());
        // The tool's entry point takes only the folder and finds the levels and multi-levels in
        // it, so its problems carry file paths where the direct check has the label it was given.
        EXPECT_EQ(LevelCheck::run((data.path() / "levels").string()), c.problems) << c.name;
        prototypes.add("gone");
        // The next case has another data root, so the paths of this one must not linger in the
        // shared instance.
        ZGUI::Pathnames::deleteInstance();
    }
}

// With the game's own prototypes, as the tool checks them.
TEST(ShippedMultiLevels, EachCanBeWonByEatingWhatIsSmaller) {
    // Runs outside the fixture, on the project's data folder instead of a temporary one.
    TestPlatform platform;
    // The real table in place of the fixture's few prototypes, declared before the singletons so
    // that they are released first, as in the fixture.
    PrototypeTable table;
    LoadedSingletons singletons;
    // The names come from the files present, without their extension, so a multi-level added to
    // the folder is tested with no change here.
    const std::vector<std::string> names =
        LevelCheck::xmlStems((std::filesystem::path(NOMLIX_DATA_DIR) / "levels" / "multilevels").string());
    // The other direction: each name in the catalogue must have its file, which the loop over the
    // files could not notice.
    EXPECT_EQ(LevelCheck::missingFromCatalogue((std::filesystem::path(NOMLIX_DATA_DIR) / "levels").string()),
              std::vector<std::string>());
    const auto catalogue = LevelCheck::catalogue();
    for (const std::string& name : names) {
        // A fresh multi-level for each name, so one play leaves nothing behind for the next.
        MultiLevel ml(nullptr);
        ml.loadCustomForCasual(name, 1);
        std::vector<std::string> problems;
        const auto it = catalogue.find(name);
        // A file the catalogue does not list is still played, with the default counts, and so
        // needs starts for both one and two players. A listed one is asked only for the counts its
        // lists give.
        MultiLevelPlayCheck::run(ml, name, problems, it == catalogue.end() ? MultiLevelPlayCheck::Players{} : it->second);
        EXPECT_EQ(problems, std::vector<std::string>()) << name;
    }
}

}  // namespace
