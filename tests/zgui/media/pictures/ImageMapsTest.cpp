// The registry: reading "imagemaps.xml" (cells, grids, full-image cells,
// repeated names, lenient reading of bad values), the built-in "0null",
// lookups by name, by pair and by (map, index), and loading by need.
#include "PictureFixture.h"

#include "zgui/media/ImageMaps.h"

#include <functional>
#include <vector>

using ZGUI::ImageMap;
using ZGUI::ImageMapCellPair;
using ZGUI::ImageMaps;

namespace {

// These tests build the registry from the XML below and check the maps and named cells it yields.
// The first instance() call reads the file and loads the always-needed maps, so files are written
// and rescanned beforehand. Marking a map as needed changes nothing by itself: loadUnloadNeeded()
// then does the loading and releasing. Names lead to a pair of map and cell index, and
// pair->setCell() makes that cell current before a blit. The XML mixes good elements with
// incomplete, repeated and out-of-range ones, and the expected counts and indexes depend on their
// order.
const char* const kImageMaps = R"(<anyroot>
  <imagemap name="sheet" width="256" height="128">
    <cellgrid width="64" height="64" number="5"/>
    <cell name="crop" x1="10" y1="20" x2="30" y2="28" cropoffsetx="2" cropoffsety="3" origwidth="24" origheight="0"/>
    <cell x1="0" y1="0" x2="4" y2="4"/>
    <cell name="noy2" x1="0" y1="0" x2="4"/>
    <cellgrid width="32"/>
    <cellgridpadded width="30" height="30" number="2"/>
    <fullimagecell/>
    <somethingelse name="ignored"/>
  </imagemap>
  <imagemap width="8" height="8"><cell name="orphan" x1="0" y1="0" x2="1" y2="1"/></imagemap>
  <imagemap name="always" alwaysneeded="true" width="8" height="8" automipmaplevels="3"><fullimagecell/></imagemap>
  <imagemap name="twice" width="8" height="8"><cell name="first" x1="0" y1="0" x2="8" y2="8"/></imagemap>
  <imagemap name="twice" width="16" height="16"><cell name="second" x1="0" y1="0" x2="16" y2="16"/></imagemap>
  <imagemap name="dupe" width="8" height="8">
    <cell name="same" x1="0" y1="0" x2="2" y2="2"/>
    <cell name="same" x1="2" y1="2" x2="6" y2="6"/>
  </imagemap>
  <imagemap name="bad" width="-40" height="abc">
    <cellgrid width="-8" height="8"/>
    <cellgrid width="1000" height="1000"/>
    <cell name="outside" x1="100" y1="100" x2="200" y2="200"/>
    <cell name="backwards" x1="8" y1="8" x2="2" y2="2" origwidth="-3"/>
  </imagemap>
  <notamap name="skipped"/>
</anyroot>
)";

class ImageMapsTest : public PictureFixture {
protected:
    // The map "twice" gets no picture on purpose, since one test needs a map that cannot load.
    // Asking for the instance comes last because the registry reads what is on disk at that
    // moment.
    void SetUp() override {
        writeFile("graphics/imagemaps.xml", kImageMaps);
        writePicture("graphics/sheet.png", 256, 128, 0xffff0000u);
        writePicture("graphics/always.png", 8, 8, 0xff00ff00u);
        writePicture("graphics/bad.png", 16, 16, 0xff0000ffu);
        rescan();
        maps = ImageMaps::instance();
    }

    // Borrowed from the registry, which owns the maps and pairs handed out through it. They must
    // not be deleted by a test.
    ImageMaps* maps = nullptr;
};

}  // namespace

TEST_F(ImageMapsTest, ReadsMapsCellsAndGrids) {
    ImageMap* sheet = maps->get("sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getWidth(), 256);
    EXPECT_EQ(sheet->getHeight(), 128);
    // 5 grid cells, "crop", the unnamed cell, 2 padded cells, the full-image cell.
    ASSERT_EQ(sheet->getNumCells(), 10);
    // The grid is 256 / 64 = 4 cells wide, so the fifth cell opens the second row at y 64. The
    // cell without y2 and the grid without a height take no index, which puts "crop" at 5, the
    // unnamed cell at 6, the padded cells at 7 and 8 and the full image at 9.
    EXPECT_EQ(sheet->getCell(4)->y1, 64);
    const ZGUI::Cell* crop = sheet->getCell(5);
    EXPECT_EQ(crop->x1, 10);
    EXPECT_EQ(crop->cropOffsetX, 2);
    EXPECT_EQ(crop->cropOffsetY, 3);
    EXPECT_EQ(crop->origWidth, 24);
    EXPECT_EQ(crop->origHeight, 8) << "0 means the source height";
    EXPECT_EQ(sheet->getCell(7)->x1, 1);
    EXPECT_EQ(sheet->getCell(8)->x1, 33);
    EXPECT_EQ(sheet->getCell(9)->x2, 256);
    EXPECT_EQ(sheet->getCell(9)->y2, 128);

    ImageMapCellPair* pair = maps->getPair("crop");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->imageMap, sheet);
    EXPECT_EQ(pair->cell, 5);
    EXPECT_TRUE(maps->pairExists("crop"));
    EXPECT_TRUE(maps->imageMapCellExists("crop"));
}

TEST_F(ImageMapsTest, IncompleteElementsAreSkipped) {
    EXPECT_EQ(maps->getPair("noy2"), nullptr) << "a cell without all four corners is neither added nor named";
    EXPECT_FALSE(maps->pairExists("noy2"));
    EXPECT_EQ(maps->getPair("orphan"), nullptr) << "a map without a name is skipped";
    EXPECT_EQ(maps->get("skipped"), nullptr);
    EXPECT_EQ(maps->getPair("ignored"), nullptr);
    // The map without a name and the element that is not a map add nothing, and "twice" counts
    // once although it is read two times.
    EXPECT_EQ(maps->getImageMaps().size(), 6u) << "sheet, always, twice, dupe, bad and 0null";
}

TEST_F(ImageMapsTest, RepeatedNamesReplaceEarlierOnes) {
    ImageMap* twice = maps->get("twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->getWidth(), 16);
    // The first map's cell still names the replaced map, which the registry keeps.
    ImageMapCellPair* first = maps->getPair("first");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->imageMap, twice);
    EXPECT_EQ(first->imageMap->getWidth(), 8);
    // The name leads to the later map, yet cells named in the earlier one keep working. This is
    // why a replaced map must not be freed while pairs still point to it.
    EXPECT_EQ(maps->getPair("second")->imageMap, twice);
    // Within one map both cells exist and keep their indexes. Just the name moves on to the second
    // of them, index 1.
    EXPECT_EQ(maps->getPair("same")->cell, 1);
}

TEST_F(ImageMapsTest, TheNullMapHasASizeAndDrawsNothing) {
    ImageMap* null = maps->get("0null");
    ASSERT_NE(null, nullptr);
    ImageMapCellPair* pair = maps->getPair("0null");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->imageMap, null);
    EXPECT_EQ(pair->cell, 0);
    // Makes the pair's cell the current one of its map, which the size queries below depend on.
    pair->setCell();
    EXPECT_EQ(null->getCellWidth(), 10);
    EXPECT_EQ(null->getCellHeight(), 10);
    EXPECT_TRUE(record([&] {
                    null->loadAllGraphics();
                    // Chosen again because loading can reset the current cell. Without this the
                    // recording might be empty for lack of a cell, and the test would say nothing
                    // about the null map.
                    pair->setCell();
                    null->blitAlphaFxFCenter(50, 50, 0, 1, 1, false, false);
                    null->blitAlphaRect(50, 50, false, false);
                }).empty());
}

TEST_F(ImageMapsTest, BadValuesAreReadLenientlyAndDrawSafely) {
    ImageMap* bad = maps->get("bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->getWidth(), -40);
    EXPECT_EQ(bad->getHeight(), 0) << "a height that is not a number reads as 0";
    EXPECT_EQ(bad->getNumCells(), 2) << "no grid cells from a negative size or a grid larger than the map";
    // The mark alone loads nothing, so the call below has to follow before the blits have a
    // picture to work with.
    bad->setNeeded(true);
    maps->loadUnloadNeeded();
    clearFrame();
    // The 16 x 16 picture lies wholly outside the first cell, and the second has its corners
    // reversed. The blits in the loop carry no expectations and just have to finish without a
    // crash.
    for (const char* name : {"outside", "backwards"}) {
        ImageMapCellPair* pair = maps->getPair(name);
        ASSERT_NE(pair, nullptr);
        pair->setCell();
        bad->blitAlphaRect(10, 10, true, false);
        bad->blitAlphaFxFCenter(10, 10, 30, 1, 1, false, true);
        bad->blitAlphaRectFx(10, 10, 30, 2, 1, false, false);
    }
    // From 8 back to 2 the width is -6, which must count as nothing to draw.
    maps->getPair("backwards")->setCell();
    EXPECT_TRUE(record([&] { bad->blitAlphaFxFCenter(10, 10, 0, 1, 1, false, false); }).empty());
}

TEST_F(ImageMapsTest, LookupsByPairAndByMapAndIndex) {
    ImageMap* sheet = maps->get("sheet");
    ImageMapCellPair* crop = maps->getPair("crop");
    EXPECT_EQ(maps->getPairFromImageAndCell(sheet, 5), crop);
    EXPECT_EQ(maps->getPairFromImageAndCell(sheet, 6), nullptr) << "the unnamed cell has no pair";
    EXPECT_EQ(maps->getPairName(crop), "crop");
    // This pair has the same map and index as "crop", but it is not the registry's own object.
    // Names are found by the pair itself and not by its contents, so the answer is an empty
    // string, as it is for null.
    ImageMapCellPair stranger(sheet, 5);
    EXPECT_EQ(maps->getPairName(&stranger), "");
    EXPECT_EQ(maps->getPairName(nullptr), "");
    // A repeated cell name keeps the later cell.
    ImageMap* dupe = maps->get("dupe");
    EXPECT_EQ(maps->getPairFromImageAndCell(dupe, 1), maps->getPair("same"));
    // Asked twice because a lookup that left an empty entry behind would show up in the second
    // answer or in the count below.
    EXPECT_EQ(maps->get("nosuchmap"), nullptr);
    EXPECT_EQ(maps->get("nosuchmap"), nullptr);
    EXPECT_EQ(maps->getImageMaps().size(), 6u) << "an unknown name adds nothing";
}

TEST_F(ImageMapsTest, PicturesLoadByNeed) {
    ImageMap* always = maps->get("always");
    ImageMap* sheet = maps->get("sheet");
    EXPECT_TRUE(always->getLoaded()) << "always-needed maps load with the registry";
    EXPECT_FALSE(sheet->getLoaded());

    // This clears the marks, yet "always" stays needed, as its own flag outlasts it. Loading and
    // releasing happen later, in loadUnloadNeeded().
    maps->setAllNeeded(false);
    sheet->setNeeded(true);
    maps->loadUnloadNeeded();
    EXPECT_TRUE(sheet->getLoaded());
    EXPECT_TRUE(always->getLoaded()) << "never unloaded";
    EXPECT_TRUE(always->getNeeded());

    maps->setAllNeeded(false);
    maps->loadUnloadNeeded();
    EXPECT_FALSE(sheet->getLoaded());
    EXPECT_TRUE(always->getLoaded());

    maps->setAllNeeded(true);
    maps->loadUnloadNeeded();
    EXPECT_TRUE(sheet->getLoaded());
    // The mark is set and loading was tried, but the fixture wrote no picture of that name. Being
    // needed and being loaded must therefore be checked separately.
    EXPECT_FALSE(maps->get("twice")->getLoaded()) << "a needed map whose picture is missing stays unloaded";
}

TEST_F(ImageMapsTest, TheLoadBarAdvancesOncePerMapReleasedOrLoaded) {
    // Every map is released or loaded, whatever is needed, and the bar
    // advances once more at the end: 6 maps with "0null", 7 steps.
    ASSERT_EQ(maps->getImageMaps().size(), 6u);
    ImageMap* sheet = maps->get("sheet");
    struct Case {
        const char* what;
        std::function<void()> mark;
    };
    // The cases build on each other: each mark changes the state the previous case left behind,
    // and the fourth changes nothing, so its maps are loaded already. The total stays at 6 + 1 = 7
    // throughout, which keeps the bar's length independent of how much work there is.
    const std::vector<Case> cases = {
        {"only the always-needed map", [&] { maps->setAllNeeded(false); }},
        {"one more", [&] { sheet->setNeeded(true); }},
        {"all", [&] { maps->setAllNeeded(true); }},
        {"all again, already loaded", [] {}},
        {"none again, already released", [&] { maps->setAllNeeded(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Marking happens outside the measured call, so the steps counted belong to
        // loadUnloadNeeded() alone.
        c.mark();
        EXPECT_EQ(loadBarSteps([&] { maps->loadUnloadNeeded(); }), 7);
    }
}

// Starts without an "imagemaps.xml", so a test can decide whether there is one before the registry
// is built.
class ImageMapsWithoutFile : public PictureFixture {};

TEST_F(ImageMapsWithoutFile, TheRegistryAdvancesTheLoadBarPerAlwaysNeededMap) {
    struct Case {
        const char* what;
        const char* file;  // null: no file
        int steps;
    };
    // The steps are one per always-needed map and one at the end: "a" and "c" make 2 + 1 = 3,
    // although "c" has no picture to load. The case without a file has to stay first, because a
    // file written by a case remains there for those after it.
    const std::vector<Case> cases = {
        {"no file", nullptr, 1},
        {"nothing always needed", R"(<m><imagemap name="a" width="8" height="8"/></m>)", 1},
        {"two always needed, one of them without its picture",
         R"(<m><imagemap name="a" alwaysneeded="true"/><imagemap name="b"/>
               <imagemap name="c" alwaysneeded="true"/></m>)",
         3},
    };
    writePicture("graphics/a.png", 8, 8, 0xffffffffu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) writeFile("graphics/imagemaps.xml", c.file);
        rescan();
        // The registry reads its file when it is created, so the old one has to go before
        // instance() is measured. Otherwise the call would return the existing registry and
        // advance nothing.
        ImageMaps::deleteInstance();
        EXPECT_EQ(loadBarSteps([] { ImageMaps::instance(); }), c.steps);
    }
}

TEST_F(ImageMapsWithoutFile, AMissingOrBrokenFileLeavesTheRegistryEmpty) {
    EXPECT_TRUE(ImageMaps::instance()->getImageMaps().empty());
    // The built-in null map is missing as well. It comes with a file that was read, so callers
    // cannot count on "0null" without one.
    EXPECT_EQ(ImageMaps::instance()->getPair("0null"), nullptr);
    ImageMaps::deleteInstance();
    // The text breaks off inside a tag, so it is not well-formed XML. The map it begins to name
    // must not turn up in the registry.
    writeFile("graphics/imagemaps.xml", "<imagemaps><imagemap name=\"x\"");
    rescan();
    EXPECT_TRUE(ImageMaps::instance()->getImageMaps().empty());
    EXPECT_TRUE(ImageMaps::instance()->getCellPairs().empty());
}
