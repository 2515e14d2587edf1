// A level loaded whole from its two files, and a multi-level sequence from
// its file: their defaults, what missing and short files leave, the casual
// variants, the transition and the conversions between two levels; damaged
// files: values mended where read, and what is said about them.
#include "platform/TPlatform.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/ElementPath.h"
#include "world/ElementWall.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/LevelReadCheck.h"
#include "world/MultiLevel.h"
#include "world/PathEngine.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "zgui/core/Timer.h"
#include "zgui/media/pictures/PictureFixture.h"

#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include <sys/stat.h>

namespace {

// Writes small level, record and sequence files into a data folder, loads them through Level and
// MultiLevel, and checks settings, placed elements, load problems and debug output. A level takes
// its settings, walls, paths and goo starts from its XML file, and its entities and decorations
// from a ".bin" file with one block for each layer, in the XML file's order. A file must be
// written and the folder scanned before a load can find it. The later fixtures build on this one:
// they capture what is said during a load, and damage one value at a time in a level that is
// otherwise playable.
class LevelFilesTest : public PictureFixture {
protected:
    // Registered before any test body runs, because the binary records refer to this prototype by
    // name. Without it the cats in the ".bin" files would be read and then dropped.
    LevelFilesTest() {
        auto cat = std::make_shared<ElementEntity>();
        cat->setName("cat", false);
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        cat->getShapeDefs()->addShape(circle);
        prototypes.defs["cat"] = cat;
    }

    // Writes the level files (an empty ".bin" text: no file) and makes them
    // visible.
    void level(const std::string& name, const std::string& xml, const std::string& bin = "") {
        // Leaving out the binary text only skips the write; it does not remove a ".bin" file that
        // an earlier call wrote under the same name. A test that wants no records has to use a
        // fresh name or remove the file.
        writeFile("levels/" + name + ".xml", xml);
        if (!bin.empty()) writeFile("levels/" + name + ".bin", bin);
        rescan();
    }
    void multiLevel(const std::string& name, const std::string& xml) {
        writeFile("levels/multilevels/" + name + ".xml", xml);
        rescan();
    }
    std::unique_ptr<Level> load(const std::string& name) {
        auto l = std::make_unique<Level>();
        // The engine has to be in place before the load, which puts the layers into it. It reports
        // to the fixture's host, so the fixture must outlive the level, as it does for a level
        // held in a test body.
        l->setElementEngine(new ElementEngine(nullptr, &host));
        l->load(name, false);
        return l;
    }
    static int count(Level& l, int type) {
        std::vector<std::shared_ptr<Element>> out;
        // Goes through the layers one by one, as there is no query across layers here. The
        // rectangle is far larger than the default edges of 2000, so the position of an element
        // does not matter for the count.
        for (int i = 0; i < l.getElementEngine()->getNumLayers(); ++i)
            l.getElementEngine()->getLayer(i)->getUnsortedElements(WorldRect{-1000000, -1000000, 1000000, 1000000},
                                                                   out);
        int n = 0;
        for (const auto& e : out) n += e->getElementType() == type;
        return n;
    }
    // A layer block: n cats and no decorations.
    static Bytes& cats(Bytes& b, int n) {
        b.i32(n);
        for (int i = 0; i < n; ++i) {
            // The cats differ in x, which is 10 times their index, and in priority, which is the
            // index itself. A test can therefore tell which record an element came from: the first
            // cat of a block ends with priority 0 + 1000.
            b.string("cat").i32(10 * i).i32(0).i32(1).i32(0).f32(0).f32(0).f32(0).f32(0).boolean(false);
            b.i32(0).i32(0).i32(0).i32(0).f32(1).f32(1).f32(1).f32(1).f64(100).i32(i);
            b.boolean(false).boolean(false).boolean(false);
        }
        return b.i32(0);
    }

    RecordingHost host;
    TestPrototypes prototypes;
};

// Only the back layer has elements of its own, one of each kind that the XML file can hold. The
// front layer is empty, so what is found in it must have come from the second block of the binary
// file.
const char* const kTwoLayers =
    "<level edgeleft=\"-500\"><elementengine>"
    "<layer name=\"back\"><wall walltype=\"everything\"/><path name=\"route\"/><goostart x=\"5\" y=\"6\"/></layer>"
    "<layer name=\"front\"/>"
    "</elementengine></level>";

// ------------------------------------------------------------------ levels

TEST_F(LevelFilesTest, TheSettingsOfTheLevelFile) {
    struct Case {
        const char* name;
        const char* xml;
        double left, top, right, bottom, growth, water;
        bool sideScroll;
    };
    // The name of the root does not matter, only its attributes do. The second case gives every
    // setting a value that differs from its default, so an attribute that was ignored would show.
    const std::vector<Case> cases = {
        {"an attribute-less root", "<anything/>", -2000, -2000, 2000, 2000, 0.1, 0, false},
        {"every attribute",
         "<level sidescroll=\"true\" waterlevel=\"350\" edgeleft=\"-10\" edgetop=\"-20\" edgeright=\"30\" "
         "edgebottom=\"40\" growthrate=\"0.5\"/>",
         -10, -20, 30, 40, 0.5, 350, true},
    };
    for (const Case& c : cases) {
        // The same name is written again for each case, so the load must read the file anew and
        // not return what it read for the case before.
        level("settings", c.xml);
        auto l = load("settings");
        EXPECT_EQ(l->edgeLeft, c.left) << c.name;
        EXPECT_EQ(l->edgeTop, c.top) << c.name;
        EXPECT_EQ(l->edgeRight, c.right) << c.name;
        EXPECT_EQ(l->edgeBottom, c.bottom) << c.name;
        EXPECT_EQ(l->growthRate, c.growth) << c.name;
        EXPECT_EQ(l->waterLevel, c.water) << c.name;
        EXPECT_EQ(l->sideScroll, c.sideScroll) << c.name;
        EXPECT_EQ(l->getFilename(), "settings");
    }
}

TEST_F(LevelFilesTest, AMissingOrBrokenXmlFileGivesTheDefaultsAndNoLayers) {
    // The tag is never closed. Its edge of 5 could be read from the text, yet it must not be used:
    // a file that does not parse gives nothing, and the level keeps its default of -2000.
    level("broken", "<level edgeleft=\"5\"");
    for (const char* name : {"nosuchlevel", "broken"}) {
        auto l = load(name);
        EXPECT_EQ(l->edgeLeft, -2000) << name;
        EXPECT_EQ(l->getElementEngine()->getNumLayers(), 0) << name;
    }
}

TEST_F(LevelFilesTest, AMissingBinaryFileKeepsWallsPathsAndGooStartsOnlyAndRefusesTheLevel) {
    level("nobin", kTwoLayers);
    auto l = load("nobin");
    // The problem starts with the path of the file concerned, here the binary one, because the XML
    // file was read without trouble. The elements from the XML file stay placed although the level
    // is refused.
    EXPECT_EQ(l->getLoadProblem(), "levels/nobin.bin: does not exist");
    ASSERT_EQ(l->getElementEngine()->getNumLayers(), 2);
    EXPECT_EQ(count(*l, elementWall), 1);
    EXPECT_EQ(count(*l, elementPath), 1);
    EXPECT_EQ(count(*l, elementGooStart), 1);
    EXPECT_EQ(count(*l, elementEntity), 0);
    ASSERT_EQ(l->gooStarts.size(), 1u);
    EXPECT_EQ(l->gooStarts[0]->getPos().x, 5);
    EXPECT_NE(l->getPathEngine()->getPath("route"), nullptr);
    EXPECT_EQ(l->gooStarts[0]->getDrawPriority(), 1000);
}

TEST_F(LevelFilesTest, BinaryBlocksGoToTheLayersInOrder) {
    Bytes bin;
    // Two ints come before the first block; the 3 is the version. Then follows one block for each
    // layer, with no layer name in it, so the order alone decides that the back layer gets two
    // cats and the front layer one.
    bin.i32(3).i32(0);
    cats(bin, 2);
    cats(bin, 1);
    level("full", kTwoLayers, bin.data);
    auto l = load("full");
    std::vector<std::shared_ptr<Element>> back, front;
    l->getElementEngine()->getLayer(0)->getAllEntities(back);
    l->getElementEngine()->getLayer(1)->getAllEntities(front);
    ASSERT_EQ(back.size(), 2u);
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0]->getDrawPriority(), 1000) << "the priority gap";
    auto* cat = static_cast<ElementEntity*>(back[0].get());
    EXPECT_EQ(cat->getLevel(), l.get());
    EXPECT_NE(cat->getB2Body(), nullptr);
}

TEST_F(LevelFilesTest, AShortBinaryFileKeepsWhatItReadAndRefusesTheLevel) {
    // The first layer's block, then the file ends: the second layer gets
    // nothing.
    Bytes bin;
    // The file ends exactly after a complete block. That is a clean place to stop for the back
    // layer, which keeps its cat, but the front layer finds no byte left and is named in the
    // problem.
    bin.i32(3).i32(0);
    cats(bin, 1);
    level("short", kTwoLayers, bin.data);
    auto l = load("short");
    std::vector<std::shared_ptr<Element>> back, front;
    l->getElementEngine()->getLayer(0)->getAllEntities(back);
    l->getElementEngine()->getLayer(1)->getAllEntities(front);
    EXPECT_EQ(back.size(), 1u);
    EXPECT_EQ(front.size(), 0u);
    EXPECT_EQ(l->getLoadProblem(), "levels/short.bin: layer \"front\": the file ends before this layer");

    // Only the version: no layer gets anything.
    level("shorter", kTwoLayers, Bytes().i32(3).data);
    auto shorter = load("shorter");
    EXPECT_EQ(count(*shorter, elementEntity), 0);
    EXPECT_EQ(shorter->getLoadProblem(), "levels/shorter.bin: layer \"back\": the file ends before this layer");
}

TEST_F(LevelFilesTest, LoadingCompletesEveryElement) {
    // Decorations of one animation share their sprite once loaded; with no
    // such decorations the map stays empty, and the wall has its body.
    level("plain", kTwoLayers, Bytes().i32(3).i32(0).i32(0).i32(0).i32(0).i32(0).data);
    auto l = load("plain");
    std::vector<std::shared_ptr<Element>> out;
    l->getElementEngine()->getLayer(0)->getUnsortedElements(WorldRect{-100000, -100000, 100000, 100000}, out);
    int walls = 0;
    for (const auto& e : out) {
        if (e->getElementType() != elementWall) continue;
        ++walls;
        EXPECT_NE(static_cast<ElementWall*>(e.get())->getB2Body(), nullptr);
    }
    EXPECT_EQ(walls, 1);
    EXPECT_TRUE(l->getElementEngine()->getTileAnimations().empty());
}

// ------------------------------------------------------------ multi-levels

TEST_F(LevelFilesTest, CasualVariantsAreReadInUntimedModeOnly) {
    level("a", "<level edgeleft=\"-1\"/>");
    level("b", "<level edgeleft=\"-2\"/>");
    // Both sequences hold one level, and the two levels differ only in their left edge. That edge
    // tells which sequence file was opened: -1 for the plain one and -2 for the casual one.
    multiLevel("romerat1", "<multilevel><level name=\"a\"/></multilevel>");
    multiLevel("romeratcas1", "<multilevel><level name=\"b\"/></multilevel>");
    struct Case {
        const char* asked;
        int timeMode;
        double edgeRead;
    };
    // Time mode 0 turns "romerat1" into "romeratcas1", with the addition placed before the number;
    // mode 1 opens the name as asked. In both cases the sequence reports the name it was asked
    // for, so a caller cannot tell the variants apart by getFilename.
    const std::vector<Case> cases = {{"romerat1", 0, -2}, {"romerat1", 1, -1}};
    for (const Case& c : cases) {
        MultiLevel ml(nullptr);
        ml.loadCustomForCasual(c.asked, c.timeMode);
        ASSERT_NE(ml.getCurrentLevel(), nullptr) << c.timeMode;
        EXPECT_EQ(ml.getCurrentLevel()->edgeLeft, c.edgeRead) << c.timeMode;
        EXPECT_EQ(ml.getFilename(), "romerat1") << "the name asked for";
    }
}

TEST_F(LevelFilesTest, TheMultiLevelFileAndItsDefaults) {
    level("a", "<level/>");
    multiLevel("all",
               "<multilevel timelimit=\"7\" victorytype=\"1\" numspecialentities=\"3\" goldtime=\"1\" "
               "silvertime=\"2\" bronzetime=\"4\" smallfailstring=\"nosmall\" tipscriptfunction=\"tip\" "
               "comicstartfunction=\"start\" comicendfunction=\"end\" levelmusicscript=\"music\">"
               "<level name=\"a\" meterperpix=\"50\" posx=\"3\" posy=\"4\" triggerarea=\"900\" "
               "triggerspecial=\"2\" gootostart=\"true\"/>"
               "<level name=\"a\"/>"
               "<level name=\"a\" meterperpix=\"0\"/>"
               "<level name=\"a\" meterperpix=\"4e18\"/>"
               "<level name=\"a\" meterperpix=\"1e30\"/>"
               "</multilevel>");
    multiLevel("none", "<multilevel levelmusicscript=\"\"/>");
    MultiLevel ml(nullptr);
    ml.loadCustomForCasual("all", 1);
    EXPECT_EQ(ml.getTimeLimit(), 7);
    EXPECT_EQ(ml.getVictoryType(), 1);
    EXPECT_EQ(ml.getNumSpecialEntities(), 3);
    EXPECT_EQ(ml.getGoldTime(), 1);
    EXPECT_EQ(ml.getSilverTime(), 2);
    EXPECT_EQ(ml.getBronzeTime(), 4);
    EXPECT_EQ(ml.getSmallerFailureStringID(), "nosmall");
    EXPECT_EQ(ml.getTipScriptFunction(), "tip");
    EXPECT_EQ(ml.getComicStartFunction(), "start");
    EXPECT_EQ(ml.getComicEndFunction(), "end");
    EXPECT_EQ(ml.getMusicLevelFunction(), "music");
    ASSERT_EQ(ml.getNumLevels(), 5);
    const Level* first = ml.getLevel(0);
    // The values of the sequence's level element go onto the loaded Level: the scale, the position
    // on the next level and the two triggers. The level file knows nothing of them, which is why
    // the same level "a" can appear five times with different goals.
    EXPECT_EQ(first->meterPerPix, 50);
    EXPECT_EQ(first->posOnNext.x, 3);
    EXPECT_EQ(first->posOnNext.y, 4);
    EXPECT_EQ(first->targetArea, 900);
    EXPECT_EQ(first->targetSpecialCount, 2);
    EXPECT_TRUE(first->gooToStart);
    const Level* bare = ml.getLevel(1);
    // A missing scale and a refused scale end differently. Without the attribute the sequence sets
    // 100; with 0 or 1e30 the attribute is there but not taken, and the level keeps the 1.0 it was
    // built with.
    EXPECT_EQ(bare->meterPerPix, 100);
    EXPECT_EQ(bare->targetArea, 0) << "a level without a trigger area";
    // -1 stands for no goal by special entities. Zero would not do, as it is a count that could be
    // reached at once.
    EXPECT_EQ(bare->targetSpecialCount, -1);
    EXPECT_FALSE(bare->gooToStart);
    EXPECT_EQ(ml.getLevel(2)->meterPerPix, 1.0) << "no positive scale leaves the level's own";
    EXPECT_EQ(ml.getLevel(3)->meterPerPix, 4e18) << "the galaxies' scale, some four hundred light-years a pixel";
    EXPECT_EQ(ml.getLevel(4)->meterPerPix, 1.0) << "beyond a million light-years a pixel";
    EXPECT_EQ(ml.getCurrentLevelIndex(), 0);
    EXPECT_TRUE(ml.allowedSongs.empty());

    MultiLevel defaults(nullptr);
    defaults.loadCustomForCasual("none", 1);
    // The attribute is present but empty. It must not replace the default, or the level would have
    // no music function to call.
    EXPECT_EQ(defaults.getMusicLevelFunction(), "levelmusic_default") << "an empty text keeps the default";
    EXPECT_EQ(defaults.getTimeLimit(), 100);
    EXPECT_EQ(defaults.getNumSpecialEntities(), 1);
    EXPECT_EQ(defaults.getGoldTime(), 50);
    EXPECT_EQ(defaults.getCurrentLevelIndex(), -1) << "no levels";
}

// A level whose goal is an area needs a target of one; the last level of a
// sequence won by special entities moves on to nothing and needs none.
TEST_F(LevelFilesTest, OnlyALevelWhoseGoalIsAnAreaNeedsATargetArea) {
    level("a", "<level/>");
    // A level needs an area unless a count of special entities is its goal. The one exception is
    // the last level of a sequence with victory type 1, which has no next level to trigger. So a
    // last level without any trigger is refused when won by size, and accepted when won by special
    // entities.
    const struct {
        const char* what;
        const char* file;
        bool refused;
    } cases[] = {
        {"by size, the last without", "<multilevel><level name=\"a\" triggerarea=\"50\"/><level name=\"a\"/></multilevel>",
         true},
        {"by special, the first without", "<multilevel victorytype=\"1\"><level name=\"a\"/><level name=\"a\"/></multilevel>",
         true},
        {"by special, the last without",
         "<multilevel victorytype=\"1\"><level name=\"a\" triggerspecial=\"2\"/><level name=\"a\"/></multilevel>", false},
        {"by size, a count of special entities instead",
         "<multilevel><level name=\"a\" triggerspecial=\"2\"/><level name=\"a\" triggerarea=\"50\"/></multilevel>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        multiLevel("targets", c.file);
        // The level has no ".bin" file, so a load problem is there in every case. The check
        // therefore looks for the word "triggerarea" in it and not for an empty text.
        MultiLevel ml(nullptr);
        ml.loadCustomForCasual("targets", 1);
        // The level's records are missing: that refuses it too, after the
        // sequence's own reasons.
        EXPECT_EQ(ml.getLoadProblem().find("triggerarea") != std::string::npos, c.refused) << ml.getLoadProblem();
    }
}

TEST_F(LevelFilesTest, AMissingMultiLevelFileLeavesNoLevels) {
    MultiLevel ml(nullptr);
    ml.loadCustomForCasual("nosuchthing", 0);
    // An index of -1 goes with a null current level. Code that uses the current level has to check
    // for it after a load that found no file.
    EXPECT_EQ(ml.getCurrentLevelIndex(), -1);
    EXPECT_EQ(ml.getCurrentLevel(), nullptr);
    EXPECT_EQ(ml.getNumLevels(), 0);
    EXPECT_EQ(ml.getFilename(), "nosuchthing");
    EXPECT_FALSE(ml.hasNextLevel());
}

TEST_F(LevelFilesTest, ALevelWhoseFilesAreMissingIsStillAdded) {
    // The level's files do not exist, but the entry in the sequence does. The level is added with
    // its default edges and still gets the trigger area of 5, so the indices of a sequence match
    // its entries even when one of them could not be loaded.
    multiLevel("ghost", "<multilevel><level name=\"nosuchlevel\" triggerarea=\"5\"/></multilevel>");
    MultiLevel ml(nullptr);
    ml.loadCustomForCasual("ghost", 1);
    ASSERT_EQ(ml.getNumLevels(), 1);
    EXPECT_EQ(ml.getCurrentLevel()->edgeLeft, -2000);
    EXPECT_EQ(ml.getCurrentLevel()->targetArea, 5);
}

TEST_F(LevelFilesTest, TheTransitionEndsOnThe32ndUpdate) {
    level("a", "<level/>");
    multiLevel("two", "<multilevel><level name=\"a\"/><level name=\"a\"/></multilevel>");
    MultiLevel ml(nullptr);
    ml.loadCustomForCasual("two", 1);
    EXPECT_TRUE(ml.hasNextLevel());
    EXPECT_EQ(ml.getLastLevel(), nullptr);
    // Moving on makes the old level the last one and starts the transition at 0. Before the first
    // call there is no last level, so getLastLevel is null.
    ml.next();
    EXPECT_EQ(ml.getCurrentLevelIndex(), 1);
    EXPECT_EQ(ml.getLastLevel(), ml.getLevel(0));
    EXPECT_FALSE(ml.hasNextLevel());
    EXPECT_TRUE(ml.getTransitioningLevel());
    EXPECT_EQ(ml.getTransitionPosition(), 0);
    // The transition takes 0.5 seconds in steps of 0.016. After 31 updates that is 0.496 seconds,
    // a position of 0.992, so it is still running; the 32nd update reaches 0.512 and ends it.
    for (int i = 1; i <= 31; ++i) {
        ml.update(ZGUI::Timer::kFixedStep);
        EXPECT_NEAR(ml.getTransitionPosition(), i * 0.016 / 0.5, 1e-9) << i;
        ASSERT_TRUE(ml.getTransitioningLevel()) << i;
    }
    ml.update(ZGUI::Timer::kFixedStep);
    EXPECT_FALSE(ml.getTransitioningLevel());
    // 0.512 / 0.5 would be 1.024. The position is held at 1, so a picture blended by it does not
    // run past its end.
    EXPECT_EQ(ml.getTransitionPosition(), 1);

    // On the last level the call changes neither the index nor the transition. A caller may call
    // it again without starting a second transition.
    ml.next();
    EXPECT_EQ(ml.getCurrentLevelIndex(), 1) << "nothing on the last level";
    EXPECT_FALSE(ml.getTransitioningLevel());
}

TEST_F(LevelFilesTest, ConversionsBetweenThePreviousAndTheCurrentLevel) {
    level("a", "<level/>");
    // A pixel of the first level covers 200 meters and one of the second 100, so lengths double on
    // the way to the second. The position on the next level, (100, 50), belongs to the level that
    // is left, not to the one that is entered.
    multiLevel("scaled", "<multilevel><level name=\"a\" meterperpix=\"200\" posx=\"100\" posy=\"50\"/>"
                         "<level name=\"a\" meterperpix=\"100\"/></multilevel>");
    MultiLevel ml(nullptr);
    ml.loadCustomForCasual("scaled", 1);
    // On the first level there is no previous one: arguments come back.
    EXPECT_EQ(ml.oldToCurrentLevelPoint({10, 10}).x, 10);
    EXPECT_EQ(ml.currentToOldLevelDistance(7), 7);
    ml.next();
    // The point is scaled first and then moved: 10 * 200 / 100 + 100 = 120 and 10 * 2 + 50 = 70.
    // The way back subtracts first and then halves: (120 - 100) / 2 = 10.
    const ZGUI::Vector2d there = ml.oldToCurrentLevelPoint({10, 10});
    EXPECT_DOUBLE_EQ(there.x, 120);
    EXPECT_DOUBLE_EQ(there.y, 70);
    const ZGUI::Vector2d back = ml.currentToOldLevelPoint({120, 70});
    EXPECT_DOUBLE_EQ(back.x, 10);
    EXPECT_DOUBLE_EQ(back.y, 10);
    // A distance is only scaled. Adding the offset, as for a point, would turn 5 into 110 instead
    // of 10.
    EXPECT_DOUBLE_EQ(ml.oldToCurrentLevelDistance(5), 10);
    EXPECT_DOUBLE_EQ(ml.currentToOldLevelDistance(10), 5);
}


// ------------------------------------------------------- damaged levels

// A level loaded with the debug output on; what it said.
class DamagedLevelTest : public LevelFilesTest {
protected:
    std::unique_ptr<Level> loadSaying(const std::string& name, std::string& said) {
        // The output has to be turned on before the load, or nothing would be said. The capture
        // starts after that and covers only the load, so the text contains messages of this one
        // level.
        TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
        ::testing::internal::CaptureStderr();
        auto l = load(name);
        said = ::testing::internal::GetCapturedStderr();
        return l;
    }
    // One cat record with the given draw priority and clips.
    static Bytes& cat(Bytes& b, int priority, int clip) {
        // The same fields in the same order as in the block of cats, with the clips and the
        // priority open to the caller. The four clips get one value, so a clip that was not
        // brought into range shows whichever one is looked at.
        b.string("cat").i32(0).i32(0).i32(1).i32(0).f32(0).f32(0).f32(0).f32(0).boolean(false);
        b.i32(clip).i32(clip).i32(clip).i32(clip).f32(1).f32(1).f32(1).f32(1).f64(100).i32(priority);
        return b.boolean(false).boolean(false).boolean(false);
    }
    // One decoration showing nothing, with the given draw priority and clips.
    static Bytes& decoration(Bytes& b, int priority, int clip) {
        b.i32(2).i32(0).i32(0).f32(0).boolean(false).boolean(false);
        b.i32(clip).i32(clip).i32(clip).i32(clip).f32(1).f32(1).f32(1).f32(1).f32(10).f32(10);
        return b.i32(priority);
    }
    static std::vector<std::shared_ptr<Element>> elements(Level& l) {
        std::vector<std::shared_ptr<Element>> out;
        for (int i = 0; i < l.getElementEngine()->getNumLayers(); ++i)
            l.getElementEngine()->getLayer(i)->getUnsortedElements(WorldRect{-1000000, -1000000, 1000000, 1000000},
                                                                   out);
        return out;
    }
};

// A single unnamed-content layer is enough where the binary file is the subject: a message about a
// layer can then only mean "back".
const char* const kOneLayer = "<level><elementengine><layer name=\"back\"/></elementengine></level>";

// Priorities near the top of an int once overflowed when the layers added
// their gap; clips near it overflowed where the picture is cut.
TEST_F(DamagedLevelTest, ExtremePrioritiesAndClipsAreClampedWhereReadAndSaid) {
    Bytes bin;
    // The extremes of an int reach the loader from both files: two cats and a decoration from the
    // records, a wall and a goo start from the XML file. That makes the five elements expected
    // below.
    bin.i32(3).i32(0).i32(2);
    cat(bin, INT_MAX, INT_MAX);
    cat(bin, INT_MIN, INT_MIN);
    bin.i32(1);
    decoration(bin, INT_MAX, INT_MIN);
    level("extreme",
          "<level><elementengine><layer name=\"back\">"
          "<wall walltype=\"everything\" priority=\"2147483647\"/>"
          "<goostart x=\"0\" y=\"0\" priority=\"-2147483648\"/>"
          "</layer></elementengine></level>",
          bin.data);
    std::string said;
    auto l = loadSaying("extreme", said);
    const auto all = elements(*l);
    ASSERT_EQ(all.size(), 5u);
    for (const auto& e : all) {
        SCOPED_TRACE(e->getDebugName());
        // The value is brought into range first and the gap of 1000 added afterwards, which is why
        // both limits are shifted by 1000. In the other order INT_MAX + 1000 would overflow.
        EXPECT_LE(e->getDrawPriority(), LevelReadCheck::kMaxPriority + 1000);
        EXPECT_GE(e->getDrawPriority(), -LevelReadCheck::kMaxPriority + 1000);
        if (e->getElementType() == elementEntity) {
            auto* entity = static_cast<ElementEntity*>(e.get());
            EXPECT_GE(entity->getClipLeft(), 0);
            EXPECT_LE(entity->getClipLeft(), LevelReadCheck::kMaxClip);
        }
    }
    for (const char* expected : {"levels/extreme.xml: ", "levels/extreme.bin: cat: draw priority 2147483647",
                                 "levels/extreme.bin: cat: clip -2147483648", "levels/extreme.bin: decoration: "}) {
        EXPECT_NE(said.find(expected), std::string::npos) << expected << "\n" << said;
    }
    size_t catPriorities = 0;
    // Counts the messages by searching on from one place past the last find. The two cats have
    // different bad priorities, so two lines are right: one for INT_MAX and one for INT_MIN, not
    // one for each place where the value is used.
    for (size_t at = said.find("cat: draw priority"); at != std::string::npos; at = said.find("cat: draw priority", at + 1))
        ++catPriorities;
    EXPECT_EQ(catPriorities, 2u) << "each value once:\n" << said;
}

// Settings of the level file that are no usable number, or out of the
// world, take their defaults; said naming the attribute.
TEST_F(DamagedLevelTest, UnusableSettingsTakeTheirDefaults) {
    struct Case {
        const char* what;
        const char* attributes;
        double left, right, growth;
        const char* said;
    };
    const Case cases[] = {
        {"infinite edges", "edgeleft=\"-inf\" edgeright=\"inf\"", -2000, 2000, 0.1, "level/edgeleft"},
        {"edges beyond the world", "edgeleft=\"-1e300\" edgeright=\"1e300\"", -2000, 2000, 0.1, "level/edgeright"},
        {"edges out of order", "edgeleft=\"500\" edgeright=\"-500\"", -2000, 2000, 0.1, "level/edgeleft: not below"},
        {"a growth rate that is no number", "growthrate=\"nan\"", -2000, 2000, 0.1, "level/growthrate"},
        {"a negative growth rate", "growthrate=\"-3\"", -2000, 2000, 0.1, "level/growthrate: -3 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level("settings", std::string("<level ") + c.attributes + "/>");
        std::string said;
        auto l = loadSaying("settings", said);
        EXPECT_EQ(l->edgeLeft, c.left);
        EXPECT_EQ(l->edgeRight, c.right);
        EXPECT_EQ(l->growthRate, c.growth);
        EXPECT_NE(said.find(std::string("levels/settings.xml: ") + c.said), std::string::npos) << said;
    }
}

// A goo start with no usable area or place would give the goo no size (a
// NaN size once counted as the target reached): it is left out.
TEST_F(DamagedLevelTest, AGooStartWithoutAUsableAreaOrPlaceIsLeftOut) {
    // The first four cases spoil the area and leave the place out, the last two spoil the place
    // and leave the area out. Missing attributes are no damage, so the one spoilt value is what
    // removes the goo start.
    for (const char* start : {"area=\"-1\"", "area=\"0\"", "area=\"nan\"", "area=\"inf\"", "x=\"nan\"", "y=\"inf\""}) {
        SCOPED_TRACE(start);
        level("starts", std::string("<level><elementengine><layer>"
                                    "<goostart x=\"1\" y=\"2\" area=\"50\"/><goostart ") +
                            start + "/></layer></elementengine></level>");
        std::string said;
        auto l = loadSaying("starts", said);
        // The sound goo start comes first in the file and must survive. The area of 50 shows that
        // it is that one which was kept.
        ASSERT_EQ(l->gooStarts.size(), 1u);
        EXPECT_EQ(l->gooStarts[0]->getArea(), 50);
        // The layer has no name attribute, so the message uses the name that the reader gives such
        // a layer.
        EXPECT_NE(said.find("levels/starts.xml: layer \"Unnamed Layer\"/goostart/"), std::string::npos) << said;
    }
}

// A damaged ".bin" refuses its level, naming the file and the layer; bytes
// after the last layer are only said.
TEST_F(DamagedLevelTest, ADamagedBinaryFileSaysWhy) {
    Bytes good;
    good.i32(3).i32(0);
    cats(good, 3);
    struct Case {
        const char* what;
        std::string bin;
        const char* refused;
    };
    // The three cuts fail at different points. Taking 6 bytes off removes the decoration count of
    // 4 bytes and 2 more from the third cat. Keeping 8 leaves the two leading ints and no block.
    // The count of a million has no record behind it and is refused before any record is tried.
    const Case cases[] = {
        {"cut inside the last record", good.data.substr(0, good.data.size() - 6),
         "levels/partial.bin: layer \"back\": the file is corrupt or ends inside entity 3 of 3"},
        {"cut before the layer", good.data.substr(0, 8), "levels/partial.bin: layer \"back\": the file ends before this layer"},
        {"a count too large", Bytes().i32(3).i32(0).i32(1000000).data,
         "levels/partial.bin: layer \"back\": entity count 1000000 does not fit the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level("partial", kOneLayer, c.bin);
        EXPECT_EQ(load("partial")->getLoadProblem(), c.refused);
    }
    // Surplus bytes do no harm to what was read, so the level is accepted with an empty load
    // problem. The 4 in the message is the length of "tail".
    level("partial", kOneLayer, good.data + "tail");
    std::string said;
    auto l = loadSaying("partial", said);
    EXPECT_EQ(l->getLoadProblem(), "");
    EXPECT_NE(said.find("levels/partial.bin: file: 4 bytes after the last layer are not read"), std::string::npos)
        << said;
}

// Why a level gave nothing to play, naming the file.
TEST_F(DamagedLevelTest, AFileThatGivesNoLevelSaysWhy) {
    level("broken", "<level edgeleft=\"5\"");
    level("empty", "");
    EXPECT_EQ(load("nosuchlevel")->getLoadProblem(), "levels/nosuchlevel.xml: does not exist");
    // Neither of these two levels has a ".bin" file either. The XML file is the one reported,
    // since it is read first and its failure ends the matter.
    EXPECT_EQ(load("broken")->getLoadProblem(), "levels/broken.xml: is not well-formed XML");
    EXPECT_EQ(load("empty")->getLoadProblem(), "levels/empty.xml: is empty");
    // The name is used by other tests, but not in this one. It is unknown here because a test does
    // not see the files of the others.
    EXPECT_EQ(load("settings")->getLoadProblem(), "levels/settings.xml: does not exist");
    Bytes bin;
    bin.i32(3).i32(0);
    level("fine", kOneLayer, cats(bin, 1).data);
    EXPECT_EQ(load("fine")->getLoadProblem(), "");

    // The sequence file is well formed and still refused, because it lists no level. That reads
    // differently from a file that does not exist, which the last check shows.
    multiLevel("nolevels", "<multilevel/>");
    MultiLevel none(nullptr);
    none.loadCustomForCasual("nolevels", 1);
    EXPECT_EQ(none.getLoadProblem(), "levels/multilevels/nolevels.xml: names no level");
    MultiLevel missing(nullptr);
    missing.loadCustomForCasual("nosuchthing", 1);
    EXPECT_EQ(missing.getLoadProblem(), "levels/multilevels/nosuchthing.xml: does not exist");
}


// ------------------------------------------------- the damaged values' table

// One value damaged in a playable sequence (one level: a wall, a path, a goo
// start of area 400 below the target of 3000, three cats and a decoration):
// every number of the multi-level file, of the level file and of the binary
// records' positions, velocities and sizes, given NaN, the infinities, 1e308,
// -1, 0 and the limits of an int. Each is refused (the sequence's load
// problem names the file and the attribute, and nothing else is said of it),
// or read with what is out of range mended or left out and said once,
// naming the file, the attribute and the value; never a level without
// entities or goo starts, nor one its goo starts at the goal of.
class DamagedValuesTest : public DamagedLevelTest {
protected:
    struct Damage {
        // "multilevel", "level" or "bin"; for "bin" the record's field.
        std::string file, attribute, value;
        // For a binary field: its kind ('i' int, 'f' float, 'd' double) and
        // its value.
        char kind = 0;
        // The value as a number, which goes into the record, while the text is what a message is
        // expected to show. A Damage left at its defaults has an empty file and attribute, matches
        // no field, and so stands for undamaged files.
        double number = 0.0;
    };

    static std::string fill(std::string text, const std::map<std::string, std::string>& values,
                            const Damage& damage, const std::string& file) {
        for (const auto& [name, value] : values) {
            const std::string token = "{" + name + "}";
            // The file is compared as well as the name, because names repeat: "posx" is an
            // attribute of the sequence and also a field of the binary record. Without that test a
            // damaged record would damage the sequence too, and two faults would be tested at
            // once.
            const std::string used = damage.file == file && damage.attribute == name ? damage.value : value;
            // Searches from the start again after each replacement. That ends because no value
            // contains a token in braces.
            for (size_t at = text.find(token); at != std::string::npos; at = text.find(token))
                text.replace(at, token.size(), used);
        }
        return text;
    }

    // The first cat's record and the decoration's carry the damage.
    static std::string binary(const Damage& d) {
        auto field = [&](const char* name, char kind, double plain, Bytes& b) {
            const double v = d.file == "bin" && d.attribute == name ? d.number : plain;
            // The cast to int is defined only for values that fit. The table gives int fields just
            // -1, 0 and the two limits of an int, which a double holds exactly; NaN and the
            // infinities go only to the float and double fields.
            if (kind == 'i') b.i32(int32_t(v));
            if (kind == 'f') b.f32(float(v));
            if (kind == 'd') b.f64(v);
        };
        Bytes b;
        b.i32(3).i32(0).i32(3);
        for (int i = 0; i < 3; ++i) {
            Bytes record;
            // Only the first of the three cats is damaged. The other two stay good, so a level is
            // not left without entities just because the damaged one had to be dropped.
            const bool first = i == 0;
            Damage none;
            const Damage& used = first ? d : none;
            auto put = [&](const char* name, char kind, double plain) {
                const double v = used.file == "bin" && used.attribute == name ? used.number : plain;
                if (kind == 'i') record.i32(int32_t(v));
                if (kind == 'f') record.f32(float(v));
                if (kind == 'd') record.f64(v);
            };
            record.string("cat");
            // The cats stand at 200, 300 and 400, inside the edges of 1000, and away from the goo
            // start at 0.
            put("posx", 'i', 200 + 100 * i);
            put("posy", 'i', 0);
            put("tranlevs", 'i', 1);
            put("special", 'i', 0);
            put("initvelx", 'f', 0);
            put("initvely", 'f', 0);
            put("initangvel", 'f', 0);
            put("angle", 'f', 0);
            record.boolean(false).i32(0).i32(0).i32(0).i32(0);
            put("r", 'f', 1);
            record.f32(1).f32(1).f32(1);
            put("area", 'd', 100);
            record.i32(0).boolean(false).boolean(false).boolean(false);
            b.raw(record.data);
        }
        // One decoration follows the cats. Its fields carry the prefix "decoration/" in the table,
        // since names such as posx and angle exist for the cats as well.
        b.i32(1).i32(2);
        field("decoration/posx", 'i', 0, b);
        b.i32(0);
        field("decoration/angle", 'f', 0, b);
        b.boolean(false).boolean(false).i32(0).i32(0).i32(0).i32(0).f32(1).f32(1).f32(1).f32(1);
        field("decoration/width", 'f', 10, b);
        field("decoration/height", 'f', 10, b);
        b.i32(0);
        return b.data;
    }

    void write(const Damage& d) {
        // The maps are static because this function runs once for each damaged value. The trigger
        // area of 3000 lies above the goo start's 400, so the undamaged level is not already at
        // its goal when it starts.
        static const std::map<std::string, std::string> multiValues = {
            {"victorytype", "0"}, {"numspecialentities", "1"}, {"timelimit", "100"}, {"goldtime", "50"},
            {"silvertime", "60"}, {"bronzetime", "80"},        {"meterperpix", "0.05"}, {"posx", "0"},
            {"posy", "0"},        {"triggerarea", "3000"},     {"triggerspecial", "-1"}};
        // The tokens carry the element in front, as in "wall/posx" and "path/posx", so that one
        // attribute can be damaged without touching its namesake on another element.
        static const std::map<std::string, std::string> levelValues = {
            {"waterlevel", "0"},     {"edgeleft", "-1000"},  {"edgetop", "-1000"},   {"edgeright", "1000"},
            {"edgebottom", "1000"},  {"growthrate", "0.1"},  {"parx", "1"},          {"pary", "1"},
            {"goostart/x", "0"},     {"goostart/y", "0"},    {"goostart/area", "400"}, {"goostart/priority", "0"},
            {"wall/posx", "-500"},   {"wall/posy", "0"},     {"wall/width", "40"},   {"wall/height", "40"},
            {"wall/priority", "0"},  {"shape/x", "0.5"},     {"path/posx", "0"},     {"path/posy", "300"},
            {"path/width", "200"},   {"path/height", "200"}, {"point/x", "-100"},    {"point/coefinx", "0"}};
        // In place of the files of the first case, which the platform
        // already knows: no scan of the folder each time.
        rewrite("levels/multilevels/damaged.xml",
                  fill("<multilevel victorytype=\"{victorytype}\" numspecialentities=\"{numspecialentities}\" "
                        "timelimit=\"{timelimit}\" goldtime=\"{goldtime}\" silvertime=\"{silvertime}\" "
                        "bronzetime=\"{bronzetime}\"><level name=\"damaged\" meterperpix=\"{meterperpix}\" "
                        "posx=\"{posx}\" posy=\"{posy}\" triggerarea=\"{triggerarea}\" "
                        "triggerspecial=\"{triggerspecial}\"/></multilevel>",
                        multiValues, d, "multilevel"));
        rewrite("levels/damaged.xml",
              fill("<level waterlevel=\"{waterlevel}\" edgeleft=\"{edgeleft}\" edgetop=\"{edgetop}\" "
                   "edgeright=\"{edgeright}\" edgebottom=\"{edgebottom}\" growthrate=\"{growthrate}\">"
                   "<elementengine><layer name=\"ground\" parx=\"{parx}\" pary=\"{pary}\">"
                   "<goostart x=\"{goostart/x}\" y=\"{goostart/y}\" area=\"{goostart/area}\" "
                   "priority=\"{goostart/priority}\"/>"
                   "<wall walltype=\"everything\" posx=\"{wall/posx}\" posy=\"{wall/posy}\" width=\"{wall/width}\" "
                   "height=\"{wall/height}\" priority=\"{wall/priority}\"><shapes><shape type=\"poly\">"
                   "<p x=\"-0.5\" y=\"-0.5\"/><p x=\"{shape/x}\" y=\"-0.5\"/><p x=\"0.5\" y=\"0.5\"/>"
                   "</shape></shapes></wall>"
                   "<path name=\"route\" posx=\"{path/posx}\" posy=\"{path/posy}\" width=\"{path/width}\" "
                   "height=\"{path/height}\"><path><point x=\"{point/x}\" y=\"300\" coefinx=\"{point/coefinx}\"/>"
                   "<point x=\"100\" y=\"300\"/></path></path>"
                   "</layer></elementengine></level>",
                   levelValues, d, "level"));
        rewrite("levels/damaged.bin", binary(d));
        // The scan makes the file names known, and they stay the same for the later cases. It
        // comes after the three writes, so that the first scan finds them together.
        if (!scanned) rescan();
        scanned = true;
    }
    bool scanned = false;
    // A new file each time: a file cut short and written again is flushed
    // to the disk when it closes, which a busy disk makes slow.
    void rewrite(const std::string& name, const std::string& bytes) {
        std::filesystem::remove(data.path() / name);
        writeFile(name, bytes);
    }

    static std::vector<Damage> cases() {
        // These are texts and not numbers, because they go into XML attributes and have to pass
        // through the parser. Several of them are fine for some attributes, for example 0 as a
        // position; the test does not expect a message for those.
        const char* const texts[] = {"nan", "inf", "-inf", "1e308", "-1", "0", "2147483647", "-2147483648"};
        const char* const multi[] = {"victorytype", "numspecialentities", "timelimit", "goldtime", "silvertime",
                                     "bronzetime", "meterperpix", "posx", "posy", "triggerarea", "triggerspecial"};
        const char* const level[] = {"waterlevel", "edgeleft",   "edgetop",    "edgeright",  "edgebottom",
                                     "growthrate", "parx",       "pary",       "goostart/x", "goostart/y",
                                     "goostart/area", "goostart/priority", "wall/posx", "wall/posy", "wall/width",
                                     "wall/height", "wall/priority", "shape/x", "path/posx", "path/posy",
                                     "path/width", "path/height", "point/x", "point/coefinx"};
        // The table comes to 374 cases: 11 sequence attributes and 24 level attributes with 8
        // texts each, one extra area, and 93 for the binary fields.
        std::vector<Damage> out;
        for (const char* a : multi)
            for (const char* t : texts) out.push_back({"multilevel", a, t});
        for (const char* a : level)
            for (const char* t : texts) out.push_back({"level", a, t});
        // The goo start of 1e20 once won at once.
        out.push_back({"level", "goostart/area", "1e20"});
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A float whose top byte turned from 0x00 to 0xff: -1.7e38.
        const double flipped = -1.7014118346046923e38;
        const struct {
            const char* field;
            char kind;
        } fields[] = {{"posx", 'i'},        {"posy", 'i'},       {"tranlevs", 'i'},    {"special", 'i'},
                      {"initvelx", 'f'},    {"initvely", 'f'},   {"initangvel", 'f'},  {"angle", 'f'},
                      {"r", 'f'},           {"area", 'd'},       {"decoration/posx", 'i'}, {"decoration/angle", 'f'},
                      {"decoration/width", 'f'}, {"decoration/height", 'f'}};
        for (const auto& f : fields) {
            // These four fit every kind of field. A double also gets 1e308, which a float could
            // not hold; floats and doubles get NaN, the infinities and the flipped value.
            std::vector<double> values = {-1, 0, 2147483647.0, -2147483648.0};
            if (f.kind != 'i') values.insert(values.end(), {nan, inf, -inf, flipped});
            if (f.kind == 'd') values.push_back(1e308);
            for (double v : values) {
                // The value as the record holds it.
                const double held = f.kind == 'f' ? double(float(v)) : v;
                // The text shows the value after its trip through a float, because the loader can
                // only report what it read. 2147483647 becomes 2147483648 in a float, so a message
                // with the first number is not to be expected there.
                out.push_back({"bin", f.field, LevelReadCheck::number(held), f.kind, v});
            }
        }
        return out;
    }
};

TEST_F(DamagedValuesTest, EveryValueIsReadInRangeOrTheLevelIsRefusedSayingItOnce) {
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    for (const Damage& d : cases()) {
        SCOPED_TRACE(d.file + " " + d.attribute + "=" + d.value);
        write(d);
        // The attribute as what is said names it (a binary field by the
        // attribute of the entity's or decoration's XML form; a wall's
        // shape and a path's points as a whole).
        std::string attribute = d.attribute.substr(d.attribute.rfind('/') + 1);
        // Without a slash rfind gives npos, and adding 1 wraps it to 0, so a plain name stays
        // whole; "wall/posx" becomes "posx". The shape and the points are then replaced by their
        // element's name.
        if (d.attribute.rfind("shape/", 0) == 0) attribute = "shape";
        if (d.attribute.rfind("point/", 0) == 0) attribute = "point";
        const std::string file = d.file == "multilevel" ? "levels/multilevels/damaged.xml"
                                 : d.file == "level"    ? "levels/damaged.xml"
                                                        : "levels/damaged.bin";
        ::testing::internal::CaptureStderr();
        MultiLevel ml(nullptr);
        ml.loadCustomForCasual("damaged", 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        std::vector<std::string> lines;
        // Splits the output into lines. If the last line has no line break, its end is set to the
        // size of the text, and the next start lies beyond it, which ends the loop.
        for (size_t at = 0, end; at < said.size(); at = end + 1) {
            end = said.find('\n', at);
            if (end == std::string::npos) end = said.size();
            const std::string line = said.substr(at, end - at);
            // The slash in front and the colon behind make the match exact: looking for "x" does
            // not also pick up "posx". Messages about other attributes are left out of the count.
            if (line.find("/" + attribute + ":") != std::string::npos) lines.push_back(line);
        }
        // The value as what is said gives it.
        const std::string shown =
            d.file == "bin" ? d.value : LevelReadCheck::number(std::strtod(d.value.c_str(), nullptr));
        // At most one line is allowed, also where the value would be used in several places. None
        // is fine as long as the value was usable or the level was refused for it.
        EXPECT_LE(lines.size(), 1u) << said;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.rfind(file + ": ", 0), 0u) << line;
            // A decoration's place is held in hundredths.
            if (d.attribute != "decoration/posx") {
                EXPECT_NE(line.find(shown), std::string::npos) << line;
            }
        }
        // A refusal is a valid outcome, but it has to explain itself. If a line about the
        // attribute was already printed, the refusal may speak of the consequence, such as a
        // missing goo start; if not, it must itself name the file, the attribute and the value.
        const str& refused = ml.getLoadProblem();
        if (!refused.empty()) {
            // Refused for the value itself (a refusal is said once, by the
            // level start), or for what leaving it out left (no goo start):
            // then the value was said.
            if (lines.empty()) {
                EXPECT_EQ(refused.rfind(file + ": ", 0), 0u) << refused;
                EXPECT_NE(refused.find(attribute), std::string::npos) << refused;
                EXPECT_NE(refused.find(shown), std::string::npos) << refused;
            }
            // The checks below are for a level that can be played, and a refused one need not meet
            // them.
            continue;
        }
        // The shown text is turned back into a number. Besides NaN and the infinities this catches
        // 1e308 and the flipped float of -1.7e38, which are finite but beyond the limit of 1e30.
        // The goo start's 1e20 stays below it and is covered by the comparison with the target
        // area further down.
        const bool unusable = !std::isfinite(std::strtod(shown.c_str(), nullptr)) || std::abs(std::strtod(shown.c_str(), nullptr)) > 1e30;
        if (unusable) {
            EXPECT_EQ(lines.size(), 1u) << "no usable number passes unsaid:\n" << said;
        }

        ASSERT_NE(ml.getCurrentLevel(), nullptr);
        const Level& l = *ml.getCurrentLevel();
        EXPECT_GE(l.targetArea, LevelReadCheck::kMinArea);
        EXPECT_LE(l.targetArea, LevelReadCheck::kMaxArea);
        EXPECT_GT(l.growthRate, 0.0);
        EXPECT_TRUE(std::isfinite(l.meterPerPix));
        ASSERT_FALSE(l.gooStarts.empty());
        // A goo start at or above the target would win the level at once. The comparison is also
        // false for NaN, so an area that is no number fails here too.
        for (const auto& start : l.gooStarts) EXPECT_LT(start->getArea(), l.targetArea);
        std::vector<std::shared_ptr<Element>> entities;
        l.getElementEngine()->getLayer(0)->getAllEntities(entities);
        EXPECT_FALSE(entities.empty()) << "never an empty level";
        // Looks at the cats that were kept, including the damaged one if it was mended. Positions
        // must lie within 32768 of the origin, and velocities and areas within the limits that the
        // reader itself uses.
        for (const auto& e : entities) {
            auto* entity = static_cast<ElementEntity*>(e.get());
            const ZGUI::Vector2d p = entity->getPos(), v(entity->getInitialVelX(), entity->getInitialVelY());
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= 32768 && std::abs(p.y) <= 32768);
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) <= LevelReadCheck::kMaxFactor &&
                        std::abs(v.y) <= LevelReadCheck::kMaxFactor);
            EXPECT_TRUE(std::isfinite(entity->getInitialAngularVel()));
            EXPECT_GE(entity->getActualArea(), LevelReadCheck::kMinArea);
            EXPECT_LE(entity->getActualArea(), LevelReadCheck::kMaxArea);
        }
    }
}

// A level's binary records that are missing, short, no regular file or
// corrupt refuse it with one message naming the file; the level file's
// own refusal leaves the records unread (no word of bytes after the last
// layer of a level that has none).
TEST_F(DamagedValuesTest, RecordsThatCannotBeReadRefuseTheLevel) {
    Damage none;
    write(none);
    // The layout matters for the cuts below: bytes 0 to 7 are the two leading ints, 8 to 11 the
    // entity count, 12 to 15 the length of the first name, 16 to 19 the name, and the next 92 the
    // rest of that record.
    const std::string whole = binary(none);
    struct Case {
        const char* what;
        std::string bin;  // empty: no file
        const char* why;
    };
    // The cuts at 4 and 7 bytes end inside the two leading ints. At 60 bytes the count of 3 is
    // there with 48 bytes behind it, too few for three records. The case of the string count swaps
    // bytes 12 to 15 for 1000, and the unknown entity borrows the 92 bytes after a good name, so
    // that only its name is wrong.
    const Case cases[] = {
        {"no file", "", "levels/damaged.bin: does not exist"},
        {"four bytes", whole.substr(0, 4), "levels/damaged.bin: layer \"ground\": the file ends before this layer"},
        {"seven bytes", whole.substr(0, 7), "levels/damaged.bin: layer \"ground\": the file ends before this layer"},
        {"cut in a record", whole.substr(0, 60), "levels/damaged.bin: layer \"ground\": entity count 3 does not fit"},
        {"cut in the last record", whole.substr(0, whole.size() - 6), "levels/damaged.bin: layer \"ground\": "},
        {"a string count past the end", whole.substr(0, 12) + Bytes().i32(1000).data + whole.substr(16),
         "levels/damaged.bin: layer \"ground\": the file is corrupt or ends inside entity 1 of 3"},
        {"only unknown entities", Bytes().i32(3).i32(0).i32(1).string("nosuchthing").raw(whole.substr(16 + 4, 92)).i32(0).data,
         "levels/damaged.bin: file: none of its 1 entities can be placed"},
        {"no entities", Bytes().i32(3).i32(0).i32(0).i32(0).data, "levels/damaged.bin: file: the level has no entities"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the case before has to go first, since a case with an empty text writes
        // nothing and would otherwise find the old records.
        std::filesystem::remove(data.path() / "levels" / "damaged.bin");
        if (!c.bin.empty()) writeFile("levels/damaged.bin", c.bin);
        rescan();
        MultiLevel ml(nullptr);
        ml.loadCustomForCasual("damaged", 1);
        // Compares only the start of the problem, as rfind from position 0 matches nowhere else.
        // Some of the expected texts stop before the part that depends on where exactly the
        // reading failed.
        EXPECT_EQ(ml.getLoadProblem().rfind(c.why, 0), 0u) << ml.getLoadProblem();
    }
}

// Records that are no regular file, or more than a data file may hold, are
// refused without being read (a FIFO would block, /dev/zero never end).
TEST_F(DamagedValuesTest, RecordsThatAreNoRegularFileOrTooLargeRefuseTheLevel) {
    namespace fs = std::filesystem;
    Damage none;
    write(none);
    const fs::path bin = data.path() / "levels" / "damaged.bin";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(bin.c_str(), 0600), 0); }, "levels/damaged.bin: is not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", bin); },
         "levels/damaged.bin: is not a regular file"},
        {"a folder", [&] { fs::create_directory(bin); }, "levels/damaged.bin: is not a regular file"},
        {"65 MiB", [&] { writeFile("levels/damaged.bin", binary(none)); fs::resize_file(bin, uint64_t(65) << 20); },
         "levels/damaged.bin: is larger than the 64 MiB a data file may hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all also takes away a folder, and it removes a link without touching what the
        // link points to.
        fs::remove_all(bin);
        c.make();
        rescan();
        MultiLevel ml(nullptr);
        ml.loadCustomForCasual("damaged", 1);
        EXPECT_EQ(ml.getLoadProblem(), c.why);
    }
    // Takes away the 65 MiB file of the last case before the test ends.
    fs::remove_all(bin);
}

TEST_F(DamagedValuesTest, ALevelFileThatIsNoRegularFileLeavesItsRecordsUnread) {
    Damage none;
    write(none);
    std::filesystem::remove(data.path() / "levels" / "damaged.xml");
    // Opening a FIFO for reading waits for a writer, and there is none here. The test would hang
    // if the loader opened the file before looking at its kind.
    ASSERT_EQ(mkfifo((data.path() / "levels" / "damaged.xml").c_str(), 0600), 0);
    rescan();
    std::string said;
    // The ".bin" file written above is still whole. With no layers from the XML file, reading it
    // would leave its blocks over as surplus bytes, and the message about them is what must not
    // appear.
    auto l = loadSaying("damaged", said);
    EXPECT_EQ(l->getLoadProblem(), "levels/damaged.xml: is not a regular file");
    EXPECT_EQ(said.find("after the last layer"), std::string::npos) << said;
}

}  // namespace
