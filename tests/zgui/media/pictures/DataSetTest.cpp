// The built data set holds every picture and animation the game's code asks
// for, and everything in it is sound: each map's picture loads and holds its
// cells, each animation frame shows a cell that exists, each chunked picture
// loads its files. When code asks for a new name, add it to the tables below
// with what asks for it.
#include "platform/TTexture.h"
#include "support/EntityRowNames.h"
#include "support/TestPlatform.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Timer.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/Cell.h"
#include "zgui/media/ChunkedImage.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Manager.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// These tests check the built data set against the names and sizes that the game's code relies on.
// The tables pair each name with its user, and the fixture opens the picture and animation
// registries over the built data for each test. Some tests go from a list of names to the
// registries, so that a missing entry is found. Others walk the registries or the graphics folder,
// so that entries no table names are checked too. Lookups that later lines dereference are guarded
// by ASSERT or a null check, while independent checks use EXPECT so that one run reports many
// faults.
struct NameUse {
    const char* name;
    // Printed after the name when its lookup fails, so the message says which part of the game
    // would miss the picture.
    const char* usedBy;
};

// These are cell names, not map names: getPair() turns each into a map and the cell's index within
// it. A cell can therefore move to another map without a change here, as long as its name stays
// the same.
const std::vector<NameUse> kCellsUsedByCode = {
    {"particle1", "particle types 0, 1, 4 and 6: glows and fire (ParticleEngine)"},
    {"particle2", "particle type 2: the victory bursts"},
    {"particle3", "particle type 3: smoke, swallowed goo, eaten-entity counts"},
    {"particle5", "particle type 5: fragments of bites and puffs"},
    {"0null", "the registry's own picture that draws nothing"},
    {"main_trophy_gold", "the main menu's trophy for gold on every one-player level"},
    {"main_trophy_two", "the main menu's trophy for gold on every two-player level"},
    {"mode_lock", "the padlock over a locked bonus button of the mode select"},
    {"questionmark", "a kind never eaten, tinted in its colour (GalleryItem)"},
    {"arrow_button_left", "the gallery's left page arrow, up and disabled (EntityGallery)"},
    {"arrow_button_left_down", "the gallery's left page arrow, down (EntityGallery)"},
    {"arrow_button_left_over", "the gallery's left page arrow, over (EntityGallery)"},
    {"arrow_button_right", "the gallery's right page arrow, up and disabled (EntityGallery)"},
    {"arrow_button_right_down", "the gallery's right page arrow, down (EntityGallery)"},
    {"arrow_button_right_over", "the gallery's right page arrow, over (EntityGallery)"},
    {"gui_arrow_cursor", "the pointer's arrow (MouseCursor)"},
    {"gui_hand_cursor", "the pointer over buttons (MouseCursor)"},
    {"gui_carret_cursor", "the pointer over text inputs (MouseCursor)"},
    {"gui_checkbox_up", "a check box's box, up (CheckBox)"},
    {"gui_checkbox_over", "a check box's box, over, down and disabled (CheckBox)"},
    {"gui_checkbox_selected", "a check box's tick (CheckBox)"},
    {"gui_button_up_left", "a text button's strip, up (TextButton)"},
    {"gui_button_up_fill", "a text button's strip, up (TextButton)"},
    {"gui_button_up_right", "a text button's strip, up (TextButton)"},
    {"gui_button_down_left", "a text button's strip, down (TextButton)"},
    {"gui_button_down_fill", "a text button's strip, down (TextButton)"},
    {"gui_button_down_right", "a text button's strip, down (TextButton)"},
    {"gui_button_over_left", "a text button's strip, over (TextButton)"},
    {"gui_button_over_fill", "a text button's strip, over (TextButton)"},
    {"gui_button_over_right", "a text button's strip, over (TextButton)"},
    {"gui_window_bigtopleft", "the dialog frame's corners (FancyWindow)"},
    {"gui_window_edge_top", "the dialog frame's top and bottom edges (FancyWindow)"},
    {"gui_window_edge_left", "the dialog frame's left and right edges (FancyWindow)"},
    {"gui_window_fill", "the dialog background (FancyWindow)"},
    {"gui_goo_1", "a goo blob on a dialog's frame (FancyWindow)"},
    {"gui_goo_2", "a goo blob on a dialog's frame (FancyWindow)"},
    {"gui_goo_3", "a goo blob on a dialog's frame (FancyWindow)"},
    {"gui_up_scroll_up", "a scroll arrow (Scrollable)"},
    {"gui_up_scroll_down", "a scroll arrow (Scrollable)"},
    {"gui_down_scroll_up", "a scroll arrow (Scrollable)"},
    {"gui_down_scroll_down", "a scroll arrow (Scrollable)"},
    {"gui_left_scroll_up", "a scroll arrow (Scrollable)"},
    {"gui_left_scroll_down", "a scroll arrow (Scrollable)"},
    {"gui_right_scroll_up", "a scroll arrow (Scrollable)"},
    {"gui_right_scroll_down", "a scroll arrow (Scrollable)"},
    {"gui_groupbox_topleft", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_groupbox_topright", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_groupbox_bottomright", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_groupbox_bottomleft", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_groupbox_top", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_groupbox_right", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_groupbox_bottom", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_groupbox_left", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_groupbox_fill", "a graphic group box's frame (GraphicGroupBox)"},
    {"gui_slider_left", "a slider's track (Slider)"},
    {"gui_slider_middle", "a slider's track (Slider)"},
    {"gui_slider_right", "a slider's track (Slider)"},
    {"gui_slider_button_up", "a slider's knob (Slider)"},
    {"gui_slider_button_down", "a slider's knob (Slider)"},
    {"gui_slider_button_over", "a slider's knob (Slider)"},
    {"goohead", "the goo's head, turning toward its travel (VisualRepGoo)"},
    {"gooeyes", "the goo's eyes (VisualRepGoo)"},
    {"goopupils", "the goo's pupils (VisualRepGoo)"},
    {"goo1", "the mark of a goo start in a level-editing view (ElementGooStart)"},
    {"eatendisplay_background", "the card of the last meal (EatenDisplay)"},
    {"eatendisplay_border", "the card's frame (EatenDisplay)"},
    {"growthbar_back", "the growth face (LevelStatus)"},
    {"growthbar_countdown", "the special-entity face (LevelStatus)"},
    {"growthbar_progress_bar_left", "the growth bar (LevelStatus)"},
    {"growthbar_progress_bar_middle", "the growth bar (LevelStatus)"},
    {"growthbar_progress_bar_right", "the growth bar (LevelStatus)"},
    {"timer", "the time left (TimerDisplay)"},
    {"helperarrow", "the arrow toward a goo's next meal, tinted by it (HelperArrow)"},
    {"helperarrowback", "the arrow's pale shadow (HelperArrow)"},
    {"reticle", "the top-left mark round a goo's next meal (HelperArrow)"},
    {"deadlywarning", "a deadly entity beyond the screen's edge (GooEatWarnings)"},
    {"level_medal_gold", "a gold time (VictoryWindow, LevelSelect)"},
    {"level_medal_silver", "a silver time (VictoryWindow, LevelSelect)"},
    {"level_medal_bronze", "a bronze time (VictoryWindow, LevelSelect)"},
    {"level_button_active", "an open level on the map (LevelSelect)"},
    {"level_button_active_down", "an open level pressed (LevelSelect)"},
    {"level_button_active_over", "an open level pointed at (LevelSelect)"},
    {"level_button_inactive", "a locked level (LevelSelect)"},
    {"level_button_active_glow", "the play target's flash (LevelSelect)"},
    {"level_goo_pupil", "the map goo's pupils (LevelSelect)"},
    {"level_dino_active", "a chapter reached (LevelSelect)"},
    {"level_egypt_active", "a chapter reached (LevelSelect)"},
    {"level_future_active", "a chapter reached (LevelSelect)"},
    {"level_japan_active", "a chapter reached (LevelSelect)"},
    {"level_rome_active", "a chapter reached (LevelSelect)"},
    {"arrow_button_top", "a paging arrow of the online table (HighScoreWindow)"},
    {"arrow_button_top_over", "a paging arrow of the online table (HighScoreWindow)"},
    {"arrow_button_up", "a paging arrow of the online table (HighScoreWindow)"},
    {"arrow_button_up_over", "a paging arrow of the online table (HighScoreWindow)"},
    {"arrow_button_up_down", "a paging arrow of the online table (HighScoreWindow)"},
    {"arrow_button_down", "a paging arrow of the online table (HighScoreWindow)"},
    {"arrow_button_down_over", "a paging arrow of the online table (HighScoreWindow)"},
    {"arrow_button_down_down", "a paging arrow of the online table (HighScoreWindow)"},
    {"tutorial_arrow", "the arrow toward the next button (ComicWindow)"},
    {"tag_topleft", "the hover tag's frame (MouseOverTag)"},
    {"tag_top", "the hover tag's frame (MouseOverTag)"},
    {"tag_topright", "the hover tag's frame (MouseOverTag)"},
    {"tag_right", "the hover tag's frame (MouseOverTag)"},
    {"tag_bottomright", "the hover tag's frame (MouseOverTag)"},
    {"tag_bottom", "the hover tag's frame (MouseOverTag)"},
    {"tag_bottomleft", "the hover tag's frame (MouseOverTag)"},
    {"tag_left", "the hover tag's frame (MouseOverTag)"},
};

// Maps asked for by name (not through a cell): none yet.
const std::vector<NameUse> kMapsUsedByCode = {};

// Chunked pictures, by their path under the graphics folder without ".xml".
const std::vector<NameUse> kChunkedPicturesUsedByCode = {
    {"zarvologo", "the first logo page after loading"},
    {"distributorlogo1/distributor_logo", "the second logo page"},
    {"main_page", "the main menu's picture"},
    {"level_page", "the level map (LevelSelect)"},
};

// Looked up by definition name in AnimationDefs. The table asks only that the definition exists;
// its frames, time shares and length are checked by the test that walks all the definitions.
const std::vector<NameUse> kAnimationsUsedByCode = {
    {"goo", "the goo's body (VisualRepGoo)"},
    {"goo_spotted", "the second player's goo's spotted body (VisualRepGoo)"},
    {"eyelid", "one blink of the goo's eyelids (VisualRepGoo)"},
};

class DataSetTest : public ::testing::Test {
protected:
    // The registries are fetched in the body, not in member initialisers, so the platform member
    // is already constructed when they are first asked for.
    DataSetTest() {
        maps = ZGUI::ImageMaps::instance();
        defs = ZGUI::AnimationDefs::instance();
    }
    // Each test gets a new fixture, so the singletons are deleted here and the next test builds
    // its own. The animation definitions go before the image maps because their frames hold
    // pointers to maps. This body runs before the members are destroyed, so the platform is still
    // there while the singletons are torn down.
    ~DataSetTest() override {
        ZGUI::AnimationDefs::deleteInstance();
        ZGUI::ImageMaps::deleteInstance();
        ZGUI::Manager::deleteInstance();
        ZGUI::Timer::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
    }

    TestPlatform platform;  // over the built data set
    // Both pointers are borrowed from the singletons. They are released through deleteInstance()
    // in the destructor and must not be deleted or used after that.
    ZGUI::ImageMaps* maps = nullptr;
    ZGUI::AnimationDefs* defs = nullptr;
};

}  // namespace

TEST_F(DataSetTest, EveryNameTheCodeAsksForExists) {
    // With an empty registry each lookup below would fail, so the test stops here with one message
    // that names the data folder.
    ASSERT_FALSE(maps->getImageMaps().empty()) << "no graphics/imagemaps.xml in " << NOMLIX_DATA_DIR;
    for (const NameUse& u : kCellsUsedByCode) EXPECT_NE(maps->getPair(u.name), nullptr) << u.name << ": " << u.usedBy;
    for (const NameUse& u : kMapsUsedByCode) EXPECT_NE(maps->get(u.name), nullptr) << u.name << ": " << u.usedBy;
    for (const NameUse& u : kAnimationsUsedByCode) EXPECT_NE(defs->get(u.name), nullptr) << u.name << ": " << u.usedBy;
    // A chunked picture is opened by folder and bare name, so the table's path is split.
    // "distributorlogo1/distributor_logo" gives the graphics folder plus "distributorlogo1/" and
    // the name "distributor_logo"; "main_page" has no parent and stays in the graphics folder
    // itself.
    for (const NameUse& u : kChunkedPicturesUsedByCode) {
        const std::filesystem::path path(u.name);
        // The sub-folder is appended with no separator in between, so this relies on getGraphics()
        // ending in a slash. The slash after the sub-folder is added here for the same reason.
        const std::string folder = ZGUI::Pathnames::instance()->getGraphics() +
                                   (path.has_parent_path() ? path.parent_path().string() + "/" : std::string());
        ZGUI::ChunkedImage picture(folder, path.filename().string());
        EXPECT_TRUE(picture.isImageLoaded()) << u.name << ": " << u.usedBy;
        // isImageLoaded() is true as soon as the description names a file, even if that file's
        // picture is missing, so each file's map has to be asked on its own.
        for (int f = 0; f < picture.getNumFiles(); ++f)
            EXPECT_TRUE(picture.getChunkMap(f)->getLoaded()) << u.name << ": " << picture.getChunkMap(f)->getFilename();
    }
}

// Pictures drawn by screens that load no maps of their own: the gallery
// unloads every map that is not always needed when it turns a page.
TEST_F(DataSetTest, ThePicturesOfScreensThatLoadNothingAreAlwaysNeeded) {
    // These names are also in kCellsUsedByCode, which checks only that they exist. A cell drawn by
    // a screen that loads no maps belongs in both lists.
    const char* const cells[] = {"questionmark",          "arrow_button_left",       "arrow_button_left_down",
                                 "arrow_button_left_over", "arrow_button_right",      "arrow_button_right_down",
                                 "arrow_button_right_over"};
    for (const char* cell : cells) {
        SCOPED_TRACE(cell);
        const ZGUI::ImageMapCellPair* pair = maps->getPair(cell);
        ASSERT_NE(pair, nullptr);
        // The flag is what keeps the map when the gallery unloads the others. The loaded state is
        // checked as well, since nothing in this test asks for the map to be loaded: it has to be
        // ready once the registries are made.
        EXPECT_TRUE(pair->imageMap->getAlwaysNeeded());
        EXPECT_TRUE(pair->imageMap->getLoaded());
    }
}

// The static objects', houses', fruits', bolts', space bodies' and machines'
// pictures and the part animations of the dinosaur world, Egypt, the lab, the
// future world and space, Rome and Japan, as the entity-definition rows name
// them.
TEST_F(DataSetTest, EveryPictureTheEntityRowsNameExists) {
    // Each entry carries the name and the row it came from, so a failure can point at the row to
    // mend.
    const std::vector<EntityRowName> cells = entityRowNames("cell"), animations = entityRowNames("animation");
    // The exact counts keep the loops below from passing on an empty or partly read list. Adding
    // or removing an entity row's picture means changing the number and the breakdown in its
    // message together.
    EXPECT_EQ(cells.size(), 150u)
        << "the static rows', houses', candies', bolts', fruits' and the future's (30) pictures";
    // The breakdown adds up to the total: 589 + 257 + 74 + 55 + 135 + 60 = 1170.
    EXPECT_EQ(animations.size(), 1170u)
        << "the looks of the dinosaurs (589), Egypt (257), the lab (74), the future (55), Rome (135) and Japan (60)";
    for (const EntityRowName& n : cells) EXPECT_NE(maps->getPair(n.name), nullptr) << n.name << ": row " << n.row;
    for (const EntityRowName& n : animations) {
        const ZGUI::AnimationDef* def = defs->get(n.name);
        EXPECT_NE(def, nullptr) << n.name << ": row " << n.row;
        // EXPECT_NE does not leave the test, so a missing definition is skipped here before its
        // extents are read, and the remaining names are still checked.
        if (!def) continue;
        // The comparison is strict, so extents left at equal values fail too: they would give a
        // natural size of zero.
        EXPECT_GT(def->getExtentX2(), def->getExtentX1()) << n.name << ": its extents give the natural size";
        EXPECT_GT(def->getExtentY2(), def->getExtentY1()) << n.name;
    }
}

// Pictures that windows are sized by or that hold the code's widgets: each
// is big enough for what the code places on it, or exactly the size the
// code assumes.
TEST_F(DataSetTest, PanelsHoldWhatTheCodePlacesOnThem) {
    struct Size {
        const char* cell;
        // The least size allowed, or the required size when exact is set. It is compared with the
        // cell's original size, in pixels.
        int w, h;
        // Set where the code's positions or pivots assume one size, so that a bigger picture would
        // be as wrong as a smaller one.
        bool exact;
        const char* why;
    };
    // The sums spell out the layout. The card needs 5 + 98 + 5 = 108 by 102 + 32 = 134, a margin
    // of 5 on both sides of the name box. The growth face needs 26 + 30 = 56 in height, and its
    // bar ends at 14 + 190 = 204, inside the 218 that the size text needs. A width of 0 accepts
    // whatever width a bar piece has, so only its height counts. When a widget moves or grows in
    // the code, its sum here has to follow.
    const Size sizes[] = {
        {"eatendisplay_background", 5 + 98 + 5, 102 + 32, false, "the name box at (5, 102), 98 x 32"},
        {"eatendisplay_border", 5 + 98 + 5, 102 + 32, false, "the frame round the card"},
        {"growthbar_back", 218, 26 + 30, false, "the size text 218 x 22 and the bar 190 x 30 at (14, 26)"},
        {"growthbar_progress_bar_left", 0, 30, false, "a bar piece as high as the bar"},
        {"growthbar_progress_bar_middle", 0, 30, false, "a bar piece as high as the bar"},
        {"growthbar_progress_bar_right", 0, 30, false, "a bar piece as high as the bar"},
        {"growthbar_countdown", 63 + 203, 5 + 41, false, "the counts 43 x 41 at (4, 5), the size text 203 x 21 at (63, 7)"},
        {"timer", 55, 30, false, "the time's box 55 x 30"},
        {"helperarrow", 48, 24, true, "the arrow's tail 5 px from its left edge on its middle line"},
        {"helperarrowback", 48, 24, true, "drawn at the arrow's scale and pivot"},
        {"level_button_active", 26, 26, true, "a button 13 pixels each side of its map position"},
        {"level_button_active_down", 26, 26, true, "as the open button"},
        {"level_button_active_over", 26, 26, true, "as the open button"},
        {"level_button_inactive", 26, 26, true, "as the open button"},
        {"level_dino_active", 800, 600, true, "drawn over the whole map"},
        {"level_egypt_active", 800, 600, true, "drawn over the whole map"},
        {"level_future_active", 800, 600, true, "drawn over the whole map"},
        {"level_japan_active", 800, 600, true, "drawn over the whole map"},
        {"level_rome_active", 800, 600, true, "drawn over the whole map"},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::string(s.cell) + ": " + s.why);
        const ZGUI::ImageMapCellPair* pair = maps->getPair(s.cell);
        ASSERT_NE(pair, nullptr);
        // The original size is the one to compare: x1 to x2 spans only the part kept in the map,
        // which is smaller when the cell's borders were trimmed.
        const ZGUI::Cell* c = pair->imageMap->getCell(pair->cell);
        if (s.exact) {
            EXPECT_EQ(c->origWidth, s.w);
            EXPECT_EQ(c->origHeight, s.h);
        } else {
            EXPECT_GE(c->origWidth, s.w);
            EXPECT_GE(c->origHeight, s.h);
        }
    }
    // The medal: one picture at a level button's corner and in the victory window.
    for (const char* medal : {"level_medal_gold", "level_medal_silver", "level_medal_bronze"}) {
        const ZGUI::ImageMapCellPair* pair = maps->getPair(medal);
        ASSERT_NE(pair, nullptr) << medal;
        // The limit is the width of the level buttons in the table above, 26, so the two must
        // change together. The medal's height is not limited here.
        EXPECT_LE(pair->imageMap->getCell(pair->cell)->origWidth, 26) << medal << ": no wider than a level button";
    }
}

// The grounds the level sources tile, world by world: each a whole square
// in its world's map, untrimmed so the grid steps by the full cell, and
// opaque over all of it, so nothing shows through a seam and the software
// renderer copies it without blending.
TEST_F(DataSetTest, EveryWorldsGroundIsAnOpaqueSquare) {
    // A ground's cell together with the map it has to be found in.
    struct Ground {
        const char* cell;
        const char* map;
    };
    const Ground grounds[] = {
        {"ground_earth", "ground_dino"},     {"ground_grass", "ground_dino"},   {"ground_moss", "ground_dino"},
        {"ground_rock", "ground_dino"},      {"ground_lakebed", "ground_dino"}, {"ground_water", "ground_dino"},
        {"ground_air", "ground_dino"},       {"ground_bench", "ground_lab"},    {"ground_labtiles", "ground_lab"},
        {"ground_sand", "objects_egypt"},    {"ground_gardenmoss", "objects_japan"},
        {"ground_futuredeck", "objects_future"}, {"ground_space", "objects_space"},
    };
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.cell);
        const ZGUI::ImageMapCellPair* pair = maps->getPair(g.cell);
        ASSERT_NE(pair, nullptr);
        // Pointers are compared, so the cell must resolve to this very map. The test stops
        // otherwise, because the texture below is loaded by the map's name and the cell's
        // coordinates would not belong to it.
        ASSERT_EQ(pair->imageMap, maps->get(g.map)) << "in " << g.map;
        const ZGUI::Cell* c = pair->imageMap->getCell(pair->cell);
        EXPECT_EQ(c->origWidth, c->origHeight) << "a square";
        // The kept part must be as large as the original cell. A trimmed border would leave the
        // drawn piece smaller than the step of the grid.
        EXPECT_EQ(c->x2 - c->x1, c->origWidth) << "untrimmed";
        EXPECT_EQ(c->y2 - c->y1, c->origHeight) << "untrimmed";
        EXPECT_EQ(c->cropOffsetX, 0);
        EXPECT_EQ(c->cropOffsetY, 0);
        // The texture is loaded here because the question is about its pixels, which the cell's
        // numbers cannot answer.
        std::shared_ptr<TTexture> texture = pair->imageMap->loadBestGraphicType(std::string("graphics/") + g.map);
        ASSERT_NE(texture, nullptr);
        // Only the cell's own rectangle is tested, so other cells in the same map may be
        // transparent.
        EXPECT_TRUE(texture->IsOpaque(TRect(c->x1, c->y1, c->x2, c->y2))) << "opaque over the whole cell";
    }
}

// The checks run from the picture inward: it loads, its real size equals the declared one, and
// then each cell is held against that size.
TEST_F(DataSetTest, EveryMapsPictureLoadsAndHoldsItsCells) {
    for (const auto& [name, map] : maps->getImageMaps()) {
        // A map flagged as a null piece is passed over entirely, so neither a picture nor any
        // cells are demanded of it.
        if (map->getNullPiece()) continue;
        SCOPED_TRACE(name);
        const std::string base = "graphics/" + name;
        std::shared_ptr<TTexture> texture = map->loadBestGraphicType(base);
        ASSERT_NE(texture, nullptr);
        // The cell limits below use the declared size, so they say something about the real
        // picture only if the two sizes agree.
        EXPECT_EQ(int(texture->GetWidth()), map->getWidth()) << "the declared size is the picture's";
        EXPECT_EQ(int(texture->GetHeight()), map->getHeight());
        ASSERT_GT(map->getNumCells(), 0);
        for (int i = 0; i < map->getNumCells(); ++i) {
            const ZGUI::Cell* c = map->getCell(i);
            // Each cell must start inside the picture and have a positive width and height. x2 and
            // y2 are exclusive, which is why they may equal the map's width and height in the next
            // two checks.
            EXPECT_TRUE(c->x1 >= 0 && c->y1 >= 0 && c->x1 < c->x2 && c->y1 < c->y2) << "cell " << i;
            EXPECT_LE(c->x2, map->getWidth()) << "cell " << i;
            EXPECT_LE(c->y2, map->getHeight()) << "cell " << i;
            // The kept part, put back at its crop offset, must fit in the original cell. With an
            // offset of 4 and a kept width of 20, for example, the original width must be at least
            // 24.
            EXPECT_LE(c->cropOffsetX + (c->x2 - c->x1), c->origWidth) << "cell " << i;
            EXPECT_LE(c->cropOffsetY + (c->y2 - c->y1), c->origHeight) << "cell " << i;
        }
    }
    EXPECT_TRUE(maps->get("particles")->getLoaded()) << "the particles are always needed";
}

TEST_F(DataSetTest, EveryAnimationFrameShowsACell) {
    // Without this the loop would have nothing to visit and the test would pass on a data set with
    // no animations.
    ASSERT_FALSE(defs->getAnimationDefs().empty()) << "no animationdefs.xml in " << NOMLIX_DATA_DIR;
    for (const auto& [name, def] : defs->getAnimationDefs()) {
        SCOPED_TRACE(name);
        ASSERT_GT(def->getNumFrames(), 0);
        // Adds up the frames' shares of the animation's time. Together they must fill it exactly
        // once: shares of 0.5, 0.25 and 0.25 pass, while 0.5 and 0.25 would leave a quarter of the
        // time with no frame.
        double shares = 0;
        for (int i = 0; i < def->getNumFrames(); ++i) {
            const ZGUI::AnimationFrame* f = def->getFrame(i);
            // This has to be an ASSERT, since the next line goes through the map to reach the
            // cell.
            ASSERT_NE(f->imageMap, nullptr) << "frame " << i;
            EXPECT_NE(f->imageMap->getCell(f->cell), nullptr) << "frame " << i;
            shares += f->timeShare;
        }
        // The tolerance allows for rounding in the sum, as with three shares of a third.
        EXPECT_NEAR(shares, 1.0, 1e-9);
        EXPECT_GT(def->getTime(), 0);
    }
}

// This walks the folder on disk instead of the table of names, so a chunked picture that no table
// mentions is checked as well.
TEST_F(DataSetTest, EveryChunkedPictureLoadsItsFiles) {
    int pictures = 0;
    const std::filesystem::path graphics = std::filesystem::path(NOMLIX_DATA_DIR) / "graphics";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(graphics)) {
        // Every .xml file under the graphics folder, at any depth, is taken for a chunked picture
        // unless it is called imagemaps.xml. A new kind of description stored there would need its
        // own exception here.
        if (entry.path().extension() != ".xml" || entry.path().filename() == "imagemaps.xml") continue;
        // The path below the graphics folder without its extension, the same form that
        // kChunkedPicturesUsedByCode uses, so a failure can be matched with the table.
        const std::string relative = std::filesystem::relative(entry.path(), graphics).replace_extension("").string();
        SCOPED_TRACE(relative);
        // A picture in a sub-folder finds its chunk files there.
        const std::filesystem::path rel(relative);
        // The walk uses the real path on disk, but the picture is opened by a path that begins
        // with "graphics/". The trailing slash is needed in both cases, since the folder is passed
        // as a prefix.
        const std::string folder = rel.has_parent_path() ? "graphics/" + rel.parent_path().string() + "/" : "graphics/";
        ZGUI::ChunkedImage picture(folder, rel.filename().string());
        ASSERT_TRUE(picture.isImageLoaded());
        EXPECT_GT(picture.getWidth(), 0);
        EXPECT_GT(picture.getHeight(), 0);
        for (int f = 0; f < picture.getNumFiles(); ++f) {
            EXPECT_TRUE(picture.getChunkMap(f)->getLoaded()) << picture.getChunkMap(f)->getFilename();
            // A file can be named and loaded and still add nothing, because incomplete chunks are
            // skipped. At least one usable chunk is required of each.
            EXPECT_GT(picture.getChunkMap(f)->getNumCells(), 0);
        }
        ++pictures;
    }
    // Guards against a walk that finds no description at all, which would otherwise pass without
    // checking anything.
    EXPECT_GE(pictures, 1);
}
