// A level source's scale: the written level is the source drawn that many
// times larger about its origin (edges, water line, walls, paths, goo
// starts, entities, decorations; areas by the square), every element found
// again where it now lies; the multi-levels are written in the built levels'
// units (metres per unit divided by the level's scale, the target by its
// square, the place on the next level by the next level's scale); a scale
// of 0 or less is a problem of the source.
#include "LevelScale.h"
#include "LevelSource.h"
#include "LevelWriter.h"

#include "LevelToolFixtures.h"

#include "support/TestPlatform.h"
#include "world/ElementDecoration.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/ElementPath.h"
#include "world/ElementWall.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/PathEngine.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// One element of each kind that must scale. The second bone has no height, so its height has to
// come from its picture, while the first gives both sizes. The wall's points run from -0.5 to 0.5,
// as fractions of its width and height.
constexpr const char* kSource = R"(<level %SCALE% edgeleft="-400" edgetop="-300" edgeright="400" edgebottom="300" waterlevel="100">
<elementengine><layer name="a">
  <wall posx="100" posy="-50" width="40" height="200" walltype="everything"><shapes><shape type="poly">
    <p x="-0.5" y="-0.5"/><p x="0.5" y="-0.5"/><p x="0.5" y="0.5"/><p x="-0.5" y="0.5"/></shape></shapes></wall>
  <goostart x="-100" y="20" area="400" singleplayer="true"/>
  <entity entitydef="rock1" posx="50" posy="60" area="300"/>
  <decoration cell="bone1" posx="-30" posy="40" width="140" height="70"/>
  <decoration cell="bone1" posx="30" posy="-40" width="100"/>
</layer></elementengine></level>)";

// The 7 is the length of the placeholder. An empty argument leaves the level without a scale
// attribute, which stands for a scale of 1.
std::string source(const std::string& scale) {
    std::string s = kSource;
    s.replace(s.find("%SCALE%"), 7, scale);
    return s;
}

class LevelScaleTest : public ::testing::Test {
protected:
    // The source written as the tool writes it, then loaded as the game loads it.
    std::unique_ptr<Level> built(const std::string& text) {
        // The same file names serve every call, so a later call overwrites them. That does not
        // disturb an earlier result, which has been loaded by then.
        platform.userDir().write("s.xml", text);
        {
            // The inner block destroys the written level before the load starts, so what is
            // returned can come from the two files alone. An element engine is set before reading
            // in both halves.
            Level written;
            written.setElementEngine(new ElementEngine);
            std::vector<std::string> problems;
            EXPECT_TRUE(LevelSource::read("user:s.xml", "s.xml", written, problems))
                << (problems.empty() ? "" : problems[0]);
            EXPECT_TRUE(LevelWriter::write(written, "user:b.xml", "user:b.bin"));
        }
        auto loaded = std::make_unique<Level>();
        loaded->setElementEngine(new ElementEngine);
        // The level is split over two files, and the XML is read before the binary.
        loaded->readNewXML("user:b.xml");
        loaded->readBinary("user:b.bin");
        return loaded;
    }
    // Asks for a rectangle far larger than the scaled level, so an element moved to a wrong place
    // is still returned and fails on its position. It looks in layer 0, the one layer of the
    // source.
    static std::vector<std::shared_ptr<Element>> elements(Level& level) {
        std::vector<std::shared_ptr<Element>> all;
        level.getElementEngine()->getLayer(0)->getUnsortedElements(WorldRect{-100000, -100000, 100000, 100000}, all);
        return all;
    }
    // The cast is unchecked: T must be the class that belongs to the type number passed, since
    // that number is all that is compared.
    template <typename T>
    static std::vector<std::shared_ptr<T>> ofType(Level& level, int type) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& e : elements(level))
            if (e->getElementType() == type) out.push_back(std::static_pointer_cast<T>(e));
        return out;
    }

    // Members are destroyed in reverse order, so the singletons go first and the platform last.
    // Keep this order when adding members.
    TestPlatform platform;
    FixturePrototypes prototypes;
    LoadedSingletons singletons;
};

TEST_F(LevelScaleTest, TheWholeLevelIsDrawnThatManyTimesLarger) {
    // The unscaled level is the reference for sizes the source does not state, such as the
    // entity's width and the second bone's height.
    std::unique_ptr<Level> plain = built(source(""));
    std::unique_ptr<Level> scaled = built(source("scale=\"1.5\""));
    EXPECT_DOUBLE_EQ(scaled->edgeLeft, -600);
    EXPECT_DOUBLE_EQ(scaled->edgeTop, -450);
    EXPECT_DOUBLE_EQ(scaled->edgeRight, 600);
    EXPECT_DOUBLE_EQ(scaled->edgeBottom, 450);
    EXPECT_DOUBLE_EQ(scaled->waterLevel, 150);

    const auto walls = ofType<ElementWall>(*scaled, elementWall);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_DOUBLE_EQ(walls[0]->getPos().x, 150);
    EXPECT_DOUBLE_EQ(walls[0]->getPos().y, -75);
    EXPECT_DOUBLE_EQ(walls[0]->getWidth(), 60);
    EXPECT_DOUBLE_EQ(walls[0]->getHeight(), 300);

    // Goo starts are taken from the level's own list. Lengths grow by 1.5 but areas by 1.5 * 1.5 =
    // 2.25, so 400 becomes 900, and the entity's 300 becomes 675 below.
    ASSERT_EQ(scaled->gooStarts.size(), 1u);
    EXPECT_DOUBLE_EQ(scaled->gooStarts[0]->getPos().x, -150);
    EXPECT_DOUBLE_EQ(scaled->gooStarts[0]->getPos().y, 30);
    EXPECT_NEAR(scaled->gooStarts[0]->getArea(), 900, 1e-6);

    const auto entities = ofType<ElementEntity>(*scaled, elementEntity);
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_DOUBLE_EQ(entities[0]->getPos().x, 75);
    EXPECT_DOUBLE_EQ(entities[0]->getPos().y, 90);
    EXPECT_NEAR(entities[0]->getActualArea(), 675, 1e-6);
    const auto plainEntities = ofType<ElementEntity>(*plain, elementEntity);
    ASSERT_EQ(plainEntities.size(), 1u);
    // The source gives the entity an area and no width. An area 2.25 times as large must make it
    // 1.5 times as wide.
    EXPECT_NEAR(entities[0]->getWidth(), 1.5 * plainEntities[0]->getWidth(), 1e-6);

    // The hand-sized bone keeps its shape; the one sized by its picture too.
    const auto decorations = ofType<ElementDecoration>(*scaled, elementDecoration);
    const auto plainDecorations = ofType<ElementDecoration>(*plain, elementDecoration);
    ASSERT_EQ(decorations.size(), 2u);
    ASSERT_EQ(plainDecorations.size(), 2u);
    // The order of the elements is not relied on: each scaled bone is paired with the plain one
    // whose position times 1.5 is its own. The bone at (-30, 40) is looked for at (-45, 60), with
    // 140 x 70 grown to 210 x 105.
    for (const auto& d : decorations) {
        bool matched = false;
        for (const auto& p : plainDecorations)
            if (std::abs(d->getPos().x - 1.5 * p->getPos().x) < 1e-6 && std::abs(d->getPos().y - 1.5 * p->getPos().y) < 1e-6) {
                matched = true;
                EXPECT_NEAR(d->getWidth(), 1.5 * p->getWidth(), 1e-6);
                EXPECT_NEAR(d->getHeight(), 1.5 * p->getHeight(), 1e-6);
            }
        // Without this a misplaced bone would match nothing, skip the size checks and pass
        // unnoticed.
        EXPECT_TRUE(matched) << "a bone at (" << d->getPos().x << ", " << d->getPos().y << ")";
    }
}

TEST_F(LevelScaleTest, APathScalesWithItsPoints) {
    std::string text = source("scale=\"2\"");
    const std::string path = R"(<path name="line" posx="20" posy="10" width="200" height="100"><path>)"
                             R"(<point x="-80" y="10" coefinx="0" coefiny="0" coefoutx="30" coefouty="10"/>)"
                             R"(<point x="120" y="60" coefinx="-30" coefiny="0" coefoutx="0" coefouty="0"/>)"
                             R"(</path></path>)";
    // Goes in before the goo start, which puts the path inside the layer beside the other
    // elements.
    text.insert(text.find("<goostart"), path);
    std::unique_ptr<Level> scaled = built(text);
    ASSERT_EQ(scaled->getPathEngine()->getNumPaths(), 1);
    const std::shared_ptr<ElementPath> p = scaled->getPathEngine()->getPath(0);
    EXPECT_DOUBLE_EQ(p->getPos().x, 40);
    EXPECT_DOUBLE_EQ(p->getPos().y, 20);
    EXPECT_DOUBLE_EQ(p->getWidth(), 400);
    EXPECT_DOUBLE_EQ(p->getHeight(), 200);
    ASSERT_EQ(p->getPath()->getNumSplinePoints(), 2);
    // Handles must grow with the points or the curve would change its shape. The first handle is
    // an offset from its point: 30 becomes 60, with the point's -160 not added.
    const ZGUI::SplinePoint first = p->getPath()->getSplinePoint(0), last = p->getPath()->getSplinePoint(1);
    EXPECT_NEAR(first.pos.x, -160, 1e-6);
    EXPECT_NEAR(first.pos.y, 20, 1e-6);
    EXPECT_NEAR(first.outHandle.x, 60, 1e-6);
    EXPECT_NEAR(last.pos.x, 240, 1e-6);
    EXPECT_NEAR(last.pos.y, 120, 1e-6);
}

TEST_F(LevelScaleTest, AScaleOfZeroOrLessIsAProblem) {
    for (const char* bad : {"scale=\"0\"", "scale=\"-2\"", "scale=\"big\""}) {
        SCOPED_TRACE(bad);
        platform.userDir().write("s.xml", source(bad));
        Level level;
        level.setElementEngine(new ElementEngine);
        std::vector<std::string> problems;
        EXPECT_FALSE(LevelSource::read("user:s.xml", "s.xml", level, problems));
        ASSERT_FALSE(problems.empty());
        // Searching backwards from position 0 can match at the start alone, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(problems[0].rfind("s.xml: level/scale: ", 0), 0u) << problems[0];
    }
    platform.userDir().write("s.xml", source("scale=\"2\""));
    // The scale can also be asked for without reading the level; a source that names none answers
    // 1.
    EXPECT_DOUBLE_EQ(LevelSource::scale("user:s.xml"), 2.0);
    platform.userDir().write("s.xml", source(""));
    EXPECT_DOUBLE_EQ(LevelSource::scale("user:s.xml"), 1.0);
}

TEST_F(LevelScaleTest, TheMultiLevelIsWrittenInTheBuiltLevelsUnits) {
    platform.userDir().write("m.xml", R"(<multilevel victorytype="0">)"
                                      R"(<level name="near" meterperpix="0.05" posx="10" posy="-20" triggerarea="3000"/>)"
                                      R"(<level name="far" meterperpix="0.1" posx="4" posy="6" triggerarea="8000"/>)"
                                      R"(<level name="plain" meterperpix="0.2" triggerarea="9000"/>)"
                                      R"(</multilevel>)");
    std::vector<std::string> problems;
    // "plain" is missing from the scales on purpose: a level not listed counts as scale 1.
    ASSERT_TRUE(LevelScale::writeMultiLevel("user:m.xml", "m.xml", "user:out.xml", {{"near", 2.0}, {"far", 1.5}},
                                            problems));
    ZGUI::XmlDocument doc;
    doc.loadFile("user:out.xml");
    ZGUI::XmlElement root = doc.getRoot();
    ASSERT_TRUE(root.isValid());
    struct Want {
        double metres, target, x, y;
    };
    // For "near", 0.05 / 2 = 0.025 metres and 3000 * 2 * 2 = 12000, but its place (10, -20) is
    // multiplied by the 1.5 of "far", the level after it, giving (15, -30). For "far", 8000 * 2.25
    // = 18000, and its place stays (4, 6) because "plain" follows with 1.
    const Want want[] = {{0.025, 12000, 15, -30}, {0.1 / 1.5, 18000, 4, 6}, {0.2, 9000, 0, 0}};
    root.resetIterateChildren();
    int i = 0;
    // The root remembers how far the iteration has got, so each call gives the next level and an
    // invalid element ends the loop.
    for (ZGUI::XmlElement l = root.iterateChildren("level"); l.isValid(); l = root.iterateChildren("level"), ++i) {
        SCOPED_TRACE(i);
        // Stops the test before an extra level could index past the end of the wanted values.
        ASSERT_LT(i, 3);
        // Zero is also the place wanted for "plain", whose source gives neither posx nor posy.
        double metres = 0, target = 0, x = 0, y = 0;
        l.queryDoubleAttribute("meterperpix", metres);
        l.queryDoubleAttribute("triggerarea", target);
        l.queryDoubleAttribute("posx", x);
        l.queryDoubleAttribute("posy", y);
        // 0.1 / 1.5 has no finite decimal form; eight places put it off by at most 5e-9, well
        // inside the tolerance.
        EXPECT_NEAR(metres, want[i].metres, 1e-7) << "written to eight places";
        EXPECT_NEAR(target, want[i].target, 1e-6);
        EXPECT_NEAR(x, want[i].x, 1e-9);
        EXPECT_NEAR(y, want[i].y, 1e-9);
    }
    // The check inside the loop catches too many levels, this one too few.
    EXPECT_EQ(i, 3);
}

}  // namespace
