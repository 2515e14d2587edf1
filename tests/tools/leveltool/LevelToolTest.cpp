// The level tool: the test levels it built load in the game and write back
// the same bytes, every prototype of the table can be placed, a source it
// cannot write faithfully fails with its name, and its check passes the
// built levels and names each problem of spoilt ones.
#include "LevelCheck.h"
#include "LevelSource.h"
#include "LevelWriter.h"
#include "support/BuildPaths.h"

#include "LevelToolFixtures.h"

#include "defs/DefinitionSingletons.h"
#include "defs/ElementEntityDefs.h"
#include "support/TempDir.h"
#include "support/TestPlatform.h"
#include "world/ElementDecoration.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/ContVarPathFollow.h"
#include "world/PathEngine.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/PrototypeSource.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Reads in binary mode so that no newline translation alters what is compared. A file that cannot
// be opened gives an empty string rather than an error, so a missing built level shows up as a
// byte mismatch in the caller.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The framework singletons a level load touches, released at the end.
class LevelToolTest : public ::testing::Test {
protected:
    // A fixture member outlives the locals of the test body, so the levels, prototype tables and
    // platforms of a test are gone before these singletons are released. GoogleTest makes a new
    // fixture for each test, so none of the five is carried from one test into the next.
    LoadedSingletons singletons;
    // The level gets its element engine before load() is called on it. Callers create the
    // TestPlatform and the PrototypeTable first and hold the returned level in a later local, so
    // the level is destroyed while both still exist.
    static std::unique_ptr<Level> loadLevel(const std::string& name) {
        auto level = std::make_unique<Level>();
        level->setElementEngine(new ElementEngine);
        level->load(name, false);
        return level;
    }
    // Hands one vector to each layer in turn and counts the matches at the end, so the total spans
    // the layers and relies on each call adding to the vector. An element beyond 100000 units from
    // the origin would fall outside the query rectangle and be missed.
    static int count(Level& level, int type) {
        std::vector<std::shared_ptr<Element>> all;
        for (int i = 0; i < level.getElementEngine()->getNumLayers(); ++i)
            level.getElementEngine()->getLayer(i)->getUnsortedElements(WorldRect{-100000, -100000, 100000, 100000},
                                                                       all);
        return int(std::count_if(all.begin(), all.end(), [&](const auto& e) { return e->getElementType() == type; }));
    }
};

// Serves both as the expected bytes of the round trip and as the folder the check is run over, so
// the two tests judge the same built files.
const std::filesystem::path kBuiltLevels = std::filesystem::path(NOMLIX_DATA_DIR) / "levels";

// Compares whole files, so a change in attribute order, number formatting or element order in
// either the loading or the writing fails here, even if the level would still play the same.
TEST_F(LevelToolTest, EachTestLevelLoadedAndWrittenAgainGivesTheSameBytes) {
    TestPlatform platform;
    PrototypeTable table;
    for (const char* name : {"testopen", "testside", "testbehave", "testegypt", "testlab", "testrome", "testjapan",
                             "testfuture", "testspace"}) {
        // A new Level on each pass keeps anything of the previous level out of the files written
        // next.
        std::unique_ptr<Level> level = loadLevel(name);
        // A failed write stops the whole test, as there would be nothing to compare. The two
        // comparisons after it only record a failure, so a difference in the XML does not hide one
        // in the binary.
        ASSERT_TRUE(LevelWriter::write(*level, str("user:") + name + ".xml", str("user:") + name + ".bin")) << name;
        EXPECT_EQ(platform.userDir().read(std::string(name) + ".xml"), fileBytes(kBuiltLevels / (std::string(name) + ".xml")))
            << name;
        EXPECT_EQ(platform.userDir().read(std::string(name) + ".bin"), fileBytes(kBuiltLevels / (std::string(name) + ".bin")))
            << name;
    }
}

TEST_F(LevelToolTest, TheOpenTestLevelHoldsWhatItShouldShow) {
    TestPlatform platform;
    PrototypeTable table;
    std::unique_ptr<Level> level = loadLevel("testopen");
    ElementEngine& engine = *level->getElementEngine();
    // Must stop the test when it fails, because layer 1 is fetched by index right after.
    ASSERT_EQ(engine.getNumLayers(), 2);
    EXPECT_TRUE(engine.getLayer(1)->getDrawAbove());
    EXPECT_EQ(count(*level, elementWall), 4);
    EXPECT_EQ(count(*level, elementPath), 1);
    EXPECT_EQ(count(*level, elementEntity), 4);
    EXPECT_EQ(count(*level, elementDecoration), 5);
    // Guards the three indexed reads below. Their order matters too: index 0 is the one-player
    // start, 1 and 2 those of the first and second player in multiplayer.
    ASSERT_EQ(level->gooStarts.size(), 3u);
    EXPECT_TRUE(level->gooStarts[0]->getSinglePlayer());
    EXPECT_TRUE(level->gooStarts[1]->getMultiPlayer1());
    EXPECT_TRUE(level->gooStarts[2]->getMultiPlayer2());
    // Five decorations are placed but one tile animation is expected, so the engine has to keep a
    // shared animation once and not once per decoration that uses it.
    EXPECT_EQ(engine.getTileAnimations().size(), 1u) << "two decorations share one animation";

    std::vector<std::shared_ptr<Element>> entities;
    engine.getAllEntities(entities);
    int moveDirection = 0, pathFollow = 0, emitter = 0;
    for (const auto& e : entities) {
        // The cast is unchecked and relies on getAllEntities() delivering nothing but
        // ElementEntity objects.
        auto* entity = static_cast<ElementEntity*>(e.get());
        // Each comparison adds 0 or 1. The three tallies are independent, so an entity that both
        // follows a path and emits would count in two of them.
        moveDirection += entity->getContVarMoveDirection() != nullptr;
        pathFollow += entity->getContVarPathFollow() != nullptr;
        emitter += entity->isEntityEmitter();
    }
    EXPECT_EQ(moveDirection, 1);
    EXPECT_EQ(pathFollow, 1);
    EXPECT_EQ(emitter, 1);
}

TEST_F(LevelToolTest, TheTestMultiLevelPlaysTheTwoLevelsAtTheirScales) {
    TestPlatform platform;
    PrototypeTable table;
    MultiLevel ml(nullptr);
    ml.loadCustomForCasual("testmulti", 1);
    // Stops the test before getLevel(1) is reached if the multi-level came out shorter.
    ASSERT_EQ(ml.getNumLevels(), 2);
    EXPECT_EQ(ml.getLevel(0)->meterPerPix, 100);
    EXPECT_EQ(ml.getLevel(1)->meterPerPix, 50);
    // The second level is side scroll as well as entered at its goo starts. The check's cases
    // further down show that a later level which changes to side scroll must have such a start.
    EXPECT_TRUE(ml.getLevel(1)->gooToStart);
    EXPECT_TRUE(ml.getLevel(1)->sideScroll);
    EXPECT_EQ(ml.getLevel(1)->waterLevel, 350.0);
}

TEST_F(LevelToolTest, TheBuiltLevelsPassTheCheck) {
    TestPlatform platform;
    PrototypeTable table;
    // run() returns its problems as text and an empty list means a pass. Comparing with an empty
    // vector, rather than calling empty(), makes a failure print the problems. The table must be
    // alive here, since without prototypes the check leaves entity names out.
    EXPECT_EQ(LevelCheck::run(kBuiltLevels.string()), std::vector<std::string>());
}

// Every prototype but the player's goo, which only goo starts place.
TEST_F(LevelToolTest, EveryPrototypeOfTheTableCanBePlaced) {
    TestPlatform platform;
    PrototypeTable table;
    std::map<str, std::shared_ptr<ElementEntity>> defs;
    for (const auto& [name, def] : ElementEntityDefs::instance()->getDefs())
        if (!def->isPlayer()) defs[name] = def;
    // Proves that the filter above dropped exactly one prototype: with 40 in the table, 39 must be
    // left. A second player prototype, or none, fails here instead of quietly changing what the
    // rest of the test covers.
    ASSERT_EQ(defs.size() + 1, ElementEntityDefs::instance()->getDefs().size()) << "one goo";
    std::string source = "<level><elementengine><layer>";
    // Raised by 50 inside the loop before it is used, so the entities stand at 50, 100, 150 and so
    // on, each at its own place. The area of 400 is needed because the reader refuses an entity
    // whose area is 0.
    int x = 0;
    for (const auto& [name, def] : defs)
        source += "<entity entitydef=\"" + name + "\" posx=\"" + std::to_string(x += 50) + "\" posy=\"0\" area=\"400\"/>";
    source += "</layer></elementengine></level>";
    platform.userDir().write("every.xml", source);
    {
        // This level lives only in the inner block, so the one read back below can take its
        // entities from nothing but the two written files.
        Level level;
        level.setElementEngine(new ElementEngine);
        std::vector<std::string> problems;
        // The message looks at problems[0] only if there is one, so a read that fails without
        // naming a problem does not index an empty vector.
        ASSERT_TRUE(LevelSource::read("user:every.xml", "every.xml", level, problems))
            << (problems.empty() ? "" : problems[0]);
        ASSERT_TRUE(LevelWriter::write(level, "user:every.xml", "user:every.bin"));
    }
    // Read back as a level start reads it: each entity a clone of its own
    // prototype.
    Level level;
    level.setElementEngine(new ElementEngine);
    level.readNewXML("user:every.xml");
    level.readBinary("user:every.bin");
    std::vector<std::shared_ptr<Element>> entities;
    level.getElementEngine()->getAllEntities(entities);
    // Counts entities by name. The two size checks after the loop work together: for prototypes a,
    // b, c the entities a, a, b, c give 3 names but 4 entities, so only one of each passes both.
    std::map<str, int> placed;
    for (const auto& e : entities) {
        const auto& entity = static_cast<const ElementEntity&>(*e);
        ++placed[entity.getName()];
        const auto def = defs.find(entity.getName());
        // Has to stop the test on an unknown name, because the next lines dereference the
        // iterator.
        ASSERT_NE(def, defs.end()) << entity.getName();
        // Category and width are not in the source text above, so they can match only if the
        // entity was built from the prototype of its own name.
        EXPECT_EQ(entity.getAICategory(), def->second->getAICategory()) << entity.getName();
        EXPECT_EQ(entity.getNaturalWidth(), def->second->getNaturalWidth()) << entity.getName();
    }
    EXPECT_EQ(placed.size(), defs.size());
    EXPECT_EQ(int(entities.size()), int(defs.size()));

    // The entity has no area either, yet exactly one problem is expected: once the definition is
    // refused, the missing area is not reported as well.
    platform.userDir().write("goo.xml", "<level><elementengine><layer><entity entitydef=\"goo\"/></layer>"
                                        "</elementengine></level>");
    Level withGoo;
    withGoo.setElementEngine(new ElementEngine);
    std::vector<std::string> problems;
    EXPECT_FALSE(LevelSource::read("user:goo.xml", "goo.xml", withGoo, problems));
    EXPECT_EQ(problems, std::vector<std::string>{
                            "goo.xml: layer 0/entity 0/entitydef: \"goo\" is a player's goo: a goo start places it"});
}

TEST_F(LevelToolTest, TheCheckNamesEntitiesWithoutAPrototype) {
    // Declared before the platform that is given its path, so the folder outlives the platform.
    TempDir data;
    TestPlatform platform(data.str());
    {
        // Knows "gone" only inside this block, so that the source can be read and written. Its
        // destructor sets the current source to null, which is the state the first check below
        // needs.
        FixturePrototypes prototypes({"rock1", "gone"});
        // Places "gone" twice, on either side of a good entity, while the check is expected to
        // name it once: a missing prototype is reported per name, not per entity.
        platform.userDir().write("src.xml", "<level><elementengine><layer><entity entitydef=\"gone\" area=\"9\"/>"
                                            "<entity entitydef=\"rock1\" area=\"9\"/><entity entitydef=\"gone\" area=\"9\"/>"
                                            "</layer></elementengine></level>");
        Level level;
        level.setElementEngine(new ElementEngine);
        std::vector<std::string> problems;
        ASSERT_TRUE(LevelSource::read("user:src.xml", "src.xml", level, problems));
        ASSERT_TRUE(LevelWriter::write(level, "user:a.xml", "user:a.bin"));
    }
    // The writer puts its files in the user folder, but the check is run on the data folder, so
    // they are copied over byte for byte.
    data.write("levels/a.xml", platform.userDir().read("a.xml"));
    data.write("levels/a.bin", platform.userDir().read("a.bin"));
    // Without prototypes the names are not checked; the records still are.
    EXPECT_EQ(LevelCheck::run((data.path() / "levels").string()), std::vector<std::string>());
    // From here a source is current again but lacks "gone", so the same files that passed a moment
    // ago now give a problem.
    FixturePrototypes prototypes({"rock1"});
    EXPECT_EQ(LevelCheck::run((data.path() / "levels").string()),
              std::vector<std::string>{"levels/a.bin: entity \"gone\": no prototype has that name"});
    EXPECT_EQ(PrototypeSource::current(), &prototypes) << "the check gives the current source back";
}

TEST_F(LevelToolTest, ASourceItCannotWriteFaithfullyFailsWithItsName) {
    // The problem field holds the start of the expected message, not all of it. It can therefore
    // leave out a tail that is not under test, such as the wording after "bad.xml: " in the two
    // priority cases.
    struct Case {
        const char* name;
        const char* source;
        const char* problem;
    };
    // Layers and entities are counted from 0, and an empty layer or a good entity placed before
    // the bad one shows that the right index is reported. "Rock1" fails beside "rock1" because
    // names are matched by case. The priority 2147482648 is 999 below the largest 32-bit int, so
    // adding a gap of 1000 or more overflows it. The area of 9 on most entities keeps a missing
    // area from becoming the first problem.
    const std::vector<Case> cases = {
        {"not XML", "<level><elementengine>", "bad.xml: not a readable XML file"},
        {"no layers", "<level/>", "bad.xml: elementengine: missing"},
        {"an entity without its definition", "<level><elementengine><layer/><layer><entity posx=\"3\"/></layer>"
                                             "</elementengine></level>",
         "bad.xml: layer 1/entity 0: no \"entitydef\""},
        {"an entity naming no prototype",
         "<level><elementengine><layer><entity entitydef=\"rock1\" area=\"9\"/><entity entitydef=\"Rock1\"/></layer>"
         "</elementengine></level>",
         "bad.xml: layer 0/entity 1/entitydef: no prototype \"Rock1\""},
        {"a cell that is not registered",
         "<level><elementengine><layer><decoration cell=\"goohead\"/><decoration cell=\"nosuchcell\"/>"
         "</layer></elementengine></level>",
         "bad.xml: layer 0/decoration 1/cell: cell \"nosuchcell\" is not registered"},
        {"an animation that is not registered",
         "<level><elementengine><layer><decoration anim=\"nosuchanim\"/></layer></elementengine></level>",
         "bad.xml: layer 0/decoration 0/anim: animation \"nosuchanim\" is not registered"},
        // Values the game would have to mend as it reads the level.
        {"a draw priority the layers' gap would overflow",
         "<level><elementengine><layer><entity entitydef=\"rock1\" area=\"9\" priority=\"2147482648\"/></layer>"
         "</elementengine></level>",
         "bad.xml: "},
        {"a wall's draw priority out of range",
         "<level><elementengine><layer><wall priority=\"-2000000000\"/></layer></elementengine></level>",
         "bad.xml: "},
        {"an emitter with no period",
         "<level><elementengine><layer><entity entitydef=\"rock1\" area=\"9\"><entemit emitminperiod=\"0\"/></entity>"
         "</layer></elementengine></level>",
         "bad.xml: entemit/emitminperiod: 0 is out of range; 0.016 is used"},
        {"an emitter with no limit",
         "<level><elementengine><layer><entity entitydef=\"rock1\" area=\"9\"><entemit maxentities=\"2147483647\"/>"
         "</entity></layer></elementengine></level>",
         "bad.xml: entemit/maxentities: 2147483647 is out of range; 200 is used"},
        {"a clip out of range",
         "<level><elementengine><layer><decoration cell=\"goohead\" clipleft=\"-5\"/></layer></elementengine>"
         "</level>",
         "bad.xml: decoration: clip -5 is out of range; 0 is used"},
        {"infinite edges", "<level edgeleft=\"-inf\"><elementengine><layer/></elementengine></level>",
         "bad.xml: level/edgeleft: -inf is no usable number; -2000 is used"},
        {"an entity of no area",
         "<level><elementengine><layer><entity entitydef=\"rock1\"/></layer></elementengine></level>",
         "bad.xml: layer 0/entity 0/entity \"rock1\"/area: 0 is out of range 1..100000000; not placed"},
        {"a path type beyond 2",
         "<level><elementengine><layer><entity entitydef=\"rock1\" area=\"9\"><pathfol type=\"3\"/></entity>"
         "</layer></elementengine></level>",
         "bad.xml: pathfol/type: 3 is out of range 0..2; 0 is used"},
        {"a starting velocity of -1.7e38",
         "<level><elementengine><layer><entity entitydef=\"rock1\" area=\"9\" initvely=\"-1.7e38\"/></layer>"
         "</elementengine></level>",
         "bad.xml: entity \"rock1\" at (0, 0)/initvely: -1.7e+38 is out of range -1000..1000; 0 is used"},
    };
    TestPlatform platform;
    // The default names include "rock1", which the cases place. Without it they would fail on the
    // unknown prototype before reaching the value they are about.
    FixturePrototypes prototypes;
    for (const Case& c : cases) {
        // Overwrites the same file on each pass, which is why each expected message begins with
        // "bad.xml".
        platform.userDir().write("bad.xml", c.source);
        Level level;
        level.setElementEngine(new ElementEngine);
        std::vector<std::string> problems;
        // The read must fail even where the message says that a replacement value "is used":
        // mending a value is enough to refuse a source.
        EXPECT_FALSE(LevelSource::read("user:bad.xml", "bad.xml", level, problems)) << c.name;
        // Stops the test before problems[0] is read from an empty vector. Only that first problem
        // is compared, so a case may cause more.
        ASSERT_FALSE(problems.empty()) << c.name;
        // rfind with position 0 can match only at the very start, so this is a "begins with" test:
        // 0 when the prefix fits, npos otherwise.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.name << ": " << problems[0];
        // Selects by the case's name, not by its data. The two priority cases expect only
        // "bad.xml: ", so this is what ties them to the right attribute; renaming one without the
        // word "priority" would drop that test silently.
        if (std::string(c.name).find("priority") != std::string::npos) {
            EXPECT_NE(problems[0].find("priority"), std::string::npos) << problems[0];
        }
    }
}

TEST_F(LevelToolTest, TheCheckNamesEachProblem) {
    // One level that passes; its ".bin" the version, the skipped int and one
    // empty layer block.
    const std::string good = "<level edgeleft=\"-100\" edgeright=\"100\" edgetop=\"-100\" edgebottom=\"100\">"
                             "<elementengine><layer><goostart x=\"0\" y=\"0\"/></layer></elementengine></level>";
    // Sixteen zero bytes with the first set to 1, which reads as version 1 in a little-endian int.
    // The zeros after it give the skipped int and a block whose counts are 0. The cases below
    // spoil it by adding one byte or by cutting it to 14.
    std::string emptyBin(16, '\0');
    emptyBin[0] = 1;
    // Maps each path below "levels/" to the content to be written there, so that a case can lay
    // out a whole folder of levels and multi-levels.
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* problem;  // the start of the one problem expected
    };
    // Each case must break one rule only, since exactly one problem is accepted. In the edge case
    // the start at x 0 lies left of the edge at 10. Level b of the one-player case does have a goo
    // start, but only for multiplayer. The side scroll case expects the same message as that one,
    // although it does not set gootostart. A single level is a fault only under a journey's name:
    // "m.xml" with one level draws no such problem in the other cases.
    const std::vector<Case> cases = {
        {"a multi-level naming missing files",
         {{"multilevels/m.xml", "<m><level name=\"gone\" triggerarea=\"5\"/></m>"}},
         "levels/multilevels/m.xml: level 0/name: no level files \"gone\""},
        {"a multi-level that does not parse", {{"multilevels/m.xml", "<m>"}}, "levels/multilevels/m.xml: not a"},
        {"no trigger area",
         {{"a.xml", good}, {"a.bin", emptyBin}, {"multilevels/m.xml", "<m><level name=\"a\"/></m>"}},
         "levels/multilevels/m.xml: level 0/triggerarea: not above 0"},
        {"bytes after the last block",
         {{"a.xml", good}, {"a.bin", emptyBin + "x"}},
         "levels/a.bin: 1 bytes after the last layer's block"},
        {"a block cut short",
         {{"a.xml", good}, {"a.bin", emptyBin.substr(0, 14)}},
         "levels/a.bin: layer \"Unnamed Layer\": decoration count 0 does not fit the file"},
        {"the first goo start outside the edges",
         {{"a.xml", "<level edgeleft=\"10\"><elementengine><layer><goostart x=\"0\" y=\"0\"/></layer>"
                    "</elementengine></level>"},
          {"a.bin", emptyBin},
          {"multilevels/m.xml", "<m><level name=\"a\" triggerarea=\"5\"/></m>"}},
         "levels/a.xml: goostart 0 at (0, 0): outside the level's edges (10, "},
        {"a multi-level's first level without a goo start",
         {{"a.xml", "<level><elementengine><layer/></elementengine></level>"},
          {"a.bin", emptyBin},
          {"multilevels/m.xml", "<m><level name=\"a\" triggerarea=\"5\"/></m>"}},
         "levels/multilevels/m.xml: level 0: no goo start"},
        {"a later level entered at no one-player start",
         {{"a.xml", good},
          {"a.bin", emptyBin},
          {"b.xml", "<level><elementengine><layer><goostart singleplayer=\"false\" multiplayer1=\"true\"/>"
                    "</layer></elementengine></level>"},
          {"b.bin", emptyBin},
          {"multilevels/m.xml",
           "<m><level name=\"a\" triggerarea=\"5\"/><level name=\"b\" triggerarea=\"9\" gootostart=\"true\"/></m>"}},
         "levels/multilevels/m.xml: level 1: entered at its goo starts"},
        {"a journey of a single level",
         {{"a.xml", good}, {"a.bin", emptyBin}, {"multilevels/dinopart9.xml", "<m><level name=\"a\" triggerarea=\"5\"/></m>"}},
         "levels/multilevels/dinopart9.xml: a journey (\"part\" or \"full\") of a single level"},
        {"a later level changing to side scroll",
         {{"a.xml", good},
          {"a.bin", emptyBin},
          {"b.xml", "<level sidescroll=\"true\"><elementengine><layer/></elementengine></level>"},
          {"b.bin", emptyBin},
          {"multilevels/m.xml", "<m><level name=\"a\" triggerarea=\"5\"/><level name=\"b\" triggerarea=\"9\"/></m>"}},
         "levels/multilevels/m.xml: level 1: entered at its goo starts"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so files of an earlier case cannot satisfy a name that a
        // later one expects to be missing.
        TempDir data;
        for (const auto& [name, bytes] : c.files) data.write("levels/" + name, bytes);
        TestPlatform platform(data.str());
        const std::vector<std::string> problems = LevelCheck::run((data.path() / "levels").string());
        // Demands exactly one problem, so a fault that sets off follow-on messages fails as well.
        // On failure the first problem found is printed.
        ASSERT_EQ(problems.size(), 1u) << c.name << (problems.empty() ? "" : ": " + problems[0]);
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.name << ": " << problems[0];
        // The fixture releases the path names only when the whole test ends. Each pass has a
        // different data folder, so they are dropped here before the next platform is made.
        ZGUI::Pathnames::deleteInstance();
    }
}

TEST_F(LevelToolTest, TheBehavioursTestLevelHoldsWhatItShouldShow) {
    TestPlatform platform;
    PrototypeTable table;
    std::unique_ptr<Level> level = loadLevel("testbehave");
    // The two paths are the "ring" and the "line" named in the expected kinds below.
    ASSERT_EQ(level->getPathEngine()->getNumPaths(), 2);
    std::vector<std::shared_ptr<Element>> entities;
    level->getElementEngine()->getAllEntities(entities);
    // Tallies by a descriptive key, so that one map comparison at the end reports a missing kind,
    // a surplus one and a wrong count alike.
    std::map<std::string, int> kinds;
    for (const auto& e : entities) {
        auto* entity = static_cast<ElementEntity*>(e.get());
        if (entity->getContVarMoveDirection()) ++kinds["wanderer"];
        // Builds keys such as "ring loop type 1" from the path's name, the loop flag and the type.
        // An entity with several behaviours adds to more than one key.
        if (const auto f = entity->getContVarPathFollow())
            ++kinds[f->pathName + (f->loop ? " loop" : " open") + " type " + std::to_string(f->type)];
        if (entity->isEntityEmitter()) ++kinds["emitter " + entity->getName()];
    }
    // Covers the types 0 to 2, the whole range the source reader accepts, both on a looping and on
    // an open path. Seven entities follow a path in all, two of them on the ring with type 1.
    const std::map<std::string, int> expected = {
        {"wanderer", 1},         {"ring loop type 0", 1},     {"ring loop type 1", 2}, {"ring loop type 2", 1},
        {"line open type 0", 1}, {"line open type 1", 1},     {"line open type 2", 1}, {"emitter maiasaura_dino2", 1},
        {"emitter larva_dino1", 1}};
    EXPECT_EQ(kinds, expected);
}

TEST_F(LevelToolTest, TheCheckNamesEachBehaviourProblem) {
    struct Case {
        const char* name;
        const char* record;   // a child of the one entity
        const char* problem;  // after the entity's name and place
    };
    // The first three records get through the source reader and are caught only by the check.
    // "Road" differs from the level's path "road" by its capital alone, so path names are matched
    // by case.
    const std::vector<Case> cases = {
        {"a path the level lacks", "<pathfol pathname=\"nowhere\"/>",
         "pathfol/pathname: no path \"nowhere\" in the level"},
        {"a path named in another case", "<pathfol pathname=\"Road\"/>",
         "pathfol/pathname: no path \"Road\" in the level"},
        {"copies of no size", "<entemit minsizemult=\"0\"/>", "entemit/minsizemult: 0 makes copies of no size"},
        // The source reader refuses a negative size or period (the game's
        // reader mends it, to 0 and to one update's period); written all the
        // same, the size is caught by the check.
        {"copies of a negative size", "<entemit maxsizemult=\"-0.5\"/>",
         "entemit/maxsizemult: 0 makes copies of no size"},
    };
    for (const Case& c : cases) {
        const std::string source =
            "<level><elementengine><layer><path name=\"road\"><path><point x=\"0\" y=\"0\"/>"
            "<point x=\"100\" y=\"0\"/></path></path><entity entitydef=\"rock1\" posx=\"5\" posy=\"6\" area=\"9\">" +
            std::string(c.record) + "</entity></layer></elementengine></level>";
        // Declared outside the block so that the bytes survive the first platform and its user
        // folder.
        std::string xml, bin;
        {
            // This platform must be gone before the one over the data folder is made further down,
            // so reading and writing have a block of their own.
            TestPlatform platform;
            FixturePrototypes prototypes;
            platform.userDir().write("source.xml", source);
            Level level;
            level.setElementEngine(new ElementEngine);
            std::vector<std::string> problems;
            // True only for the case with the size of -0.5. For it the read is expected to return
            // false, yet the level is filled and still gets written, with 0 in place of the
            // negative size.
            const bool mended = std::string(c.record).find("-0.5") != std::string::npos;
            ASSERT_EQ(LevelSource::read("user:source.xml", "source.xml", level, problems), !mended) << c.name;
            ASSERT_TRUE(LevelWriter::write(level, "user:a.xml", "user:a.bin")) << c.name;
            xml = platform.userDir().read("a.xml");
            bin = platform.userDir().read("a.bin");
            // Drops the path names that belong to this platform, so that the check below does not
            // work with them.
            ZGUI::Pathnames::deleteInstance();
        }
        TempDir data;
        data.write("levels/a.xml", xml);
        data.write("levels/a.bin", bin);
        TestPlatform platform(data.str());
        // No prototype source is current any more, as the fixture's one ended with the block
        // above. The entity's name is thus not checked, and the behaviour is the only thing left
        // to report.
        const std::vector<std::string> problems = LevelCheck::run((data.path() / "levels").string());
        ASSERT_EQ(problems.size(), 1u) << c.name << (problems.empty() ? "" : ": " + problems[0]);
        // Compares the whole message, not just its start as the other tables do, so the layer, the
        // entity's name and its place (5, 6) must be right too.
        EXPECT_EQ(problems[0], "levels/a.bin: layer 0/entity \"rock1\" at (5, 6)/" + std::string(c.problem))
            << c.name;
        // Done again at the end of the pass, as the next case starts with a new platform.
        ZGUI::Pathnames::deleteInstance();
    }
}

}  // namespace
