// The level sources' tile element and the grounds it lays: a grid of one
// cell that covers its rectangle without a gap, carries the element's look,
// mirrors from a seed, is written into the level, and a bad attribute is
// said as "file: element/attribute: problem"; every shipped level of the
// two chapters lies on a ground that covers its edges.
#include "LevelCheck.h"
#include "LevelSource.h"
#include "LevelTile.h"
#include "LevelWriter.h"

#include "LevelToolFixtures.h"

#include "support/TestPlatform.h"
#include "world/ElementDecoration.h"
#include "world/ElementEngine.h"
#include "world/Layer.h"
#include "world/Level.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/CellOrAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Decorations = std::vector<std::shared_ptr<ElementDecoration>>;

// Decorations are fetched through the layer's never-update root. The rectangle is far larger than
// the levels here, and other kinds of element found there are dropped.
Decorations decorationsOf(Layer& layer) {
    std::vector<std::shared_ptr<Element>> all;
    layer.getUnsortedNeverUpdateRoot(WorldRect{-100000, -100000, 100000, 100000}, all);
    Decorations out;
    for (const auto& e : all)
        if (e->getElementType() == elementDecoration) out.push_back(std::static_pointer_cast<ElementDecoration>(e));
    return out;
}

// Whether the drawn pictures (unturned) cover every point of a fine grid
// over the rectangle.
bool covers(const Decorations& laid, double left, double top, double right, double bottom, std::string& hole) {
    // 64 steps make 65 x 65 points, both ends included, so the corners and edges of the rectangle
    // are tested as well. On a width of 310 the points lie about 4.8 apart.
    const int steps = 64;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j) {
            const double x = left + (right - left) * i / steps, y = top + (bottom - top) * j / steps;
            bool in = false;
            // A point on a picture's border counts as covered. The test uses the upright box
            // alone, so the caller must leave turned decorations out.
            for (const auto& d : laid)
                in = in || (std::abs(x - d->getPos().x) <= d->getWidth() / 2 &&
                            std::abs(y - d->getPos().y) <= d->getHeight() / 2);
            if (!in) {
                // Set on failure alone, to the first open point found, for the test's message.
                hole = std::to_string(x) + ", " + std::to_string(y);
                return false;
            }
        }
    return true;
}

class LevelTileTest : public ::testing::Test {
protected:
    // The empty first layer makes the children's layer number 1, the one the read below looks into
    // and the problem texts name.
    static std::string source(const std::string& layerChildren) {
        return "<level><elementengine><layer/><layer>" + layerChildren + "</layer></elementengine></level>";
    }

    // The decorations of the source's second layer once read.
    Decorations read(const std::string& text, std::vector<std::string>& problems) {
        platform.userDir().write("s.xml", text);
        // The level is kept in the fixture, so it is still there while the test looks at the
        // decorations returned. The next read replaces it.
        level = std::make_unique<Level>();
        level->setElementEngine(new ElementEngine);
        LevelSource::read("user:s.xml", "s.xml", *level, problems);
        return decorationsOf(*level->getElementEngine()->getLayer(1));
    }

    TestPlatform platform;
    FixturePrototypes prototypes;
    // Released before the members above.
    LoadedSingletons singletons;
    // Declared last and so destroyed first, while the singletons, prototypes and platform still
    // exist.
    std::unique_ptr<Level> level;
};

TEST_F(LevelTileTest, TheGridCoversItsRectangleWithOverlappingCellsOfTheElementsLook) {
    // A square ground cell and a wide one, each over a rectangle that is no
    // whole number of steps.
    for (const char* cell : {"ground_earth", "bone1"}) {
        std::vector<std::string> problems;
        const Decorations laid = read(source(std::string("<tile cell=\"") + cell +
                                             "\" width=\"100\" left=\"-120\" top=\"40\" right=\"190\" "
                                             "bottom=\"230\" priority=\"3\" r=\"0.5\" a=\"0.75\"/>"),
                                      problems);
        ASSERT_EQ(problems, std::vector<std::string>()) << cell;
        ASSERT_FALSE(laid.empty()) << cell;
        // A cell is drawn larger than its step by the overlap factor, so dividing the drawn height
        // by it gives the distance between rows.
        const double stepY = laid[0]->getHeight() / LevelTile::overlap;
        // The rectangle is 230 - 40 = 190 high. The square cell has a step of 100 and so needs 2
        // rows, 8 cells in all; the wide one has a smaller step and needs more.
        const int rows = int(std::ceil(190.0 / stepY));
        EXPECT_EQ(laid.size(), size_t(4 * rows)) << cell << ": four columns reach past 190";
        std::string hole;
        EXPECT_TRUE(covers(laid, -120, 40, 190, 230, hole)) << cell << ": a gap at " << hole;
        for (const auto& d : laid) {
            EXPECT_EQ(d->getCellOrAnimation().getType(), 1) << cell;
            EXPECT_DOUBLE_EQ(d->getWidth(), 100 * LevelTile::overlap) << cell;
            // The width of 310 takes four columns of 100. A fifth would begin near 280, past the
            // right edge at 190, and cost drawing for nothing.
            EXPECT_LT(d->getPos().x - d->getWidth() / 2, 190.0) << cell << ": no column wholly outside";
            EXPECT_LT(d->getPos().y - d->getHeight() / 2, 230.0) << cell << ": no row wholly outside";
            // The element's own 3 and the 1000 that layer 1 adds.
            EXPECT_EQ(d->getDrawPriority(), 1003) << cell << ": with the layers' priority gap";
            EXPECT_FLOAT_EQ(d->getColour().r, 0.5f) << cell;
            EXPECT_FLOAT_EQ(d->getColour().a, 0.75f) << cell;
            EXPECT_FALSE(d->getFlipX() || d->getFlipY()) << cell << ": no seed, no mirroring";
        }
        if (std::string(cell) == "bone1") {
            // The bone's picture is about 140 x 50, so a step of 100 across gives one of roughly
            // 36 down.
            EXPECT_LT(stepY, 60.0) << "a wide cell's rows are closer";
        }
    }
}

TEST_F(LevelTileTest, ASeedMirrorsTheCellsTheSameWayEveryTime) {
    // Turns a grid into a string with one digit per cell: 0 for no mirroring, 1 for sideways, 2
    // for upside down, 3 for both. Comparing two strings then compares the whole pattern, order of
    // cells included.
    auto flips = [&](const char* seed) {
        std::vector<std::string> problems;
        std::string out;
        for (const auto& d : read(source(std::string("<tile cell=\"ground_earth\" width=\"10\" left=\"0\" top=\"0\" "
                                                     "right=\"80\" bottom=\"80\" seed=\"") +
                                         seed + "\"/>"),
                                  problems))
            out += char('0' + d->getFlipX() + 2 * d->getFlipY());
        EXPECT_EQ(problems, std::vector<std::string>());
        return out;
    };
    const std::string first = flips("5");
    // 80 / 10 gives 8 columns and 8 rows.
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(flips("5"), first);
    EXPECT_NE(flips("6"), first);
    // The four digits must all turn up, which shows that the two directions are drawn
    // independently of each other.
    for (char each : {'0', '1', '2', '3'}) EXPECT_NE(first.find(each), std::string::npos) << each;
}

TEST_F(LevelTileTest, TheWrittenLevelHoldsTheCellsAndAHandPlacedDecorationTakesThePicturesHeight) {
    platform.userDir().write("s.xml", source("<tile cell=\"ground_earth\" width=\"50\" left=\"0\" top=\"0\" "
                                             "right=\"100\" bottom=\"100\"/>"
                                             "<decoration cell=\"bone1\" width=\"280\"/>"
                                             "<decoration cell=\"bone1\" width=\"140\" height=\"70\"/>"));
    {
        Level written;
        written.setElementEngine(new ElementEngine);
        std::vector<std::string> problems;
        ASSERT_TRUE(LevelSource::read("user:s.xml", "s.xml", written, problems)) << problems[0];
        // Replaces the source with the built level under the same name. What is loaded next
        // therefore holds separate cells and no tile element.
        ASSERT_TRUE(LevelWriter::write(written, "user:s.xml", "user:s.bin"));
    }
    Level loaded;
    loaded.setElementEngine(new ElementEngine);
    loaded.readNewXML("user:s.xml");
    loaded.readBinary("user:s.bin");
    int cells = 0;
    // Keyed by width, because the two bones share a name and their order is not relied on.
    std::map<double, double> boneHeightByWidth;
    for (const auto& d : decorationsOf(*loaded.getElementEngine()->getLayer(1))) {
        const std::string name = d->getDebugName();
        if (name == "Decoration ground_earth") {
            ++cells;
            // 51 and not 50: the overlap must survive writing and loading, or seams would show
            // between the cells.
            EXPECT_NEAR(d->getHeight(), 51.0, 0.01);
        }
        if (name == "Decoration bone1") boneHeightByWidth[d->getWidth()] = d->getHeight();
    }
    // 100 / 50 makes two columns and two rows.
    EXPECT_EQ(cells, 4);
    // Has to stop the test here, since indexing the map with a missing width would add an entry
    // with height 0.
    ASSERT_EQ(boneHeightByWidth.size(), 2u);
    // The bone is drawn 140 x 50: at twice its width, about twice its height,
    // not a decoration's first 50.
    EXPECT_NEAR(boneHeightByWidth[280.0], 100.0, 10.0);
    // By the picture's proportions this width would give about 50, so 70 can come from the
    // attribute alone.
    EXPECT_DOUBLE_EQ(boneHeightByWidth[140.0], 70.0) << "a given height stands";
}

TEST_F(LevelTileTest, ABadAttributeIsSaidWithItsPlace) {
    const std::string region = "left=\"0\" top=\"0\" right=\"10\" bottom=\"10\"";
    struct Case {
        std::string attributes;
        std::vector<std::string> problems;  // after "s.xml: layer 1/tile 0"
    };
    // Apart from the last, each case has one fault and expects one problem. The limit on cells is
    // checked by 100 columns times 51 rows, 5100. The last case has a bad width and a reversed
    // rectangle: both are reported, the width first.
    const std::vector<Case> cases = {
        {"width=\"5\" " + region, {": no \"cell\""}},
        {"cell=\"nosuchcell\" width=\"5\" " + region, {"/cell: cell \"nosuchcell\" is not registered"}},
        {"cell=\"ground_earth\" anim=\"goo_blink\" width=\"5\" " + region,
         {"/anim: a tile lays a cell, not an animation"}},
        {"cell=\"ground_earth\" " + region, {"/width: missing"}},
        {"cell=\"ground_earth\" width=\"0\" " + region, {"/width: not above 0"}},
        {"cell=\"ground_earth\" width=\"wide\" " + region, {"/width: \"wide\" is not a number"}},
        {"cell=\"ground_earth\" width=\"5\" top=\"0\" right=\"10\" bottom=\"10\"", {"/left: missing"}},
        {"cell=\"ground_earth\" width=\"5\" left=\"10\" top=\"0\" right=\"10\" bottom=\"10\"",
         {"/right: not right of \"left\""}},
        {"cell=\"ground_earth\" width=\"5\" left=\"0\" top=\"20\" right=\"10\" bottom=\"10\"",
         {"/bottom: not below \"top\""}},
        {"cell=\"ground_earth\" width=\"5\" " + region + " seed=\"-1\"", {"/seed: \"-1\" is not a whole number"}},
        {"cell=\"ground_earth\" width=\"1\" left=\"0\" top=\"0\" right=\"100\" bottom=\"51\"",
         {"/width: lays 5100 cells, more than 5000"}},
        {"cell=\"ground_earth\" width=\"-1\" left=\"5\" top=\"0\" right=\"1\" bottom=\"10\"",
         {"/width: not above 0", "/right: not right of \"left\""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const Decorations laid = read(source("<tile " + c.attributes + "/>"), problems);
        std::vector<std::string> expected;
        for (const std::string& p : c.problems) expected.push_back("s.xml: layer 1/tile 0" + p);
        EXPECT_EQ(problems, expected) << c.attributes;
        // A tile with a problem lays no cell at all, not even part of a grid.
        EXPECT_TRUE(laid.empty()) << c.attributes;
    }
}

// Every level a catalogue name's multi-level plays, each once (the journeys
// share theirs, and a journey need not open on a level of its own name).
std::set<std::string> catalogueLevels() {
    std::set<std::string> out;
    for (const auto& entry : LevelCheck::catalogue()) {
        ZGUI::XmlDocument doc;
        doc.loadFile(ZGUI::Pathnames::instance()->getLevels() + "multilevels/" + entry.first + ".xml");
        ZGUI::XmlElement root = doc.getRoot();
        // A multi-level that cannot be read is passed over without a word, so the caller has to
        // check that enough levels were found.
        if (!doc.isLoadOkay() || !root.isValid()) continue;
        for (ZGUI::XmlElement e = root.iterateChildren("level"); e.isValid(); e = root.iterateChildren("level")) {
            str level;
            e.queryStringAttribute("name", level);
            // The set drops repeats, so a level shared by several multi-levels is loaded and
            // checked once.
            out.insert(level);
        }
    }
    return out;
}

TEST_F(LevelTileTest, EveryChaptersLevelLiesOnAGroundThatCoversItsEdges) {
    // Made before any shipped level loads. The fixture's own prototypes hold just rock1, tree_oak
    // and boulder1.
    PrototypeTable table;
    const std::set<std::string> levels = catalogueLevels();
    // With no levels found the loop below would pass without checking anything; this stops the
    // test first.
    ASSERT_GE(levels.size(), LevelCheck::catalogue().size()) << "every name's multi-level read";
    for (const std::string& name : levels) {
        Level shipped;
        shipped.setElementEngine(new ElementEngine);
        shipped.load(name, false);
        ElementEngine& engine = *shipped.getElementEngine();
        // The ground is layer 0, so a level needs at least one more for what is played on it.
        ASSERT_GE(engine.getNumLayers(), 2) << name;
        Layer& ground = *engine.getLayer(0);
        // At parallax 1 the layer scrolls together with the level. Cover worked out in level
        // coordinates then holds wherever the view stands.
        EXPECT_EQ(ground.getParallaxX(), 1.0) << name;
        EXPECT_EQ(ground.getParallaxY(), 1.0) << name;
        EXPECT_FALSE(ground.getDrawAbove()) << name;
        std::vector<std::shared_ptr<Element>> others;
        ground.getUnsortedElements(WorldRect{-100000, -100000, 100000, 100000}, others);
        const Decorations laid = decorationsOf(ground);
        // The first query returns elements of any type and the second decorations alone, so equal
        // counts leave room for nothing else in the layer.
        EXPECT_EQ(others.size(), laid.size()) << name << ": the ground holds only pictures";
        // The lake's banks lie turned; the rest of its ground is a grid.
        Decorations upright;
        for (const auto& d : laid) {
            EXPECT_EQ(d->getCellOrAnimation().getType(), 1) << name;
            // Turned pictures are left out because the cover test treats a picture as an upright
            // box; the grid must close the ground without their help.
            if (d->getAngle() == 0.0) upright.push_back(d);
        }
        std::string hole;
        // The area to cover is the level's own edges, taken after loading, so a level that grows
        // needs its ground to grow with it.
        EXPECT_TRUE(covers(upright, shipped.edgeLeft, shipped.edgeTop, shipped.edgeRight, shipped.edgeBottom, hole))
            << name << ": no ground at " << hole;
    }
}

}  // namespace
