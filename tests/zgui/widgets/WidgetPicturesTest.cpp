// The data set's interface pictures fit the widgets that draw them: text
// button strips are 36 pixels high, scroll arrows 16 pixels square, the
// frame's and group box's pieces fit together, and each pointer picture
// has ink under its hot spot.
#include "WidgetFixture.h"
#include "zgui/media/Cell.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/CursorDef.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/MouseCursor.h"
#include "support/BuildPaths.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

using namespace ZGUI;

namespace {

class WidgetPicturesTest : public WidgetTest {
protected:
    WidgetPicturesTest() : WidgetTest(kDataSetPictures) {}

    static const Cell* cell(const std::string& name) {
        ImageMapCellPair* p = ImageMaps::instance()->getPair(name);
        return p ? p->getImageMap()->getCell(p->getCell()) : nullptr;
    }
    // The alpha of a pixel of a named picture, in its uncropped coordinates.
    static int alphaAt(const std::string& name, int x, int y) {
        ImageMapCellPair* p = ImageMaps::instance()->getPair(name);
        const Cell* c = cell(name);
        if (!c) return -1;
        const std::string file = std::string(NOMLIX_DATA_DIR) + "/graphics/" + p->getImageMap()->getFilename() + ".png";
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return -1;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        const int px = c->x1 + x - c->cropOffsetX, py = c->y1 + y - c->cropOffsetY;
        int alpha = 0;
        if (px >= c->x1 && px < c->x2 && py >= c->y1 && py < c->y2)
            alpha = int(static_cast<const uint32_t*>(s->pixels)[py * (s->pitch / 4) + px] >> 24);
        SDL_FreeSurface(s);
        return alpha;
    }
};

}  // namespace

TEST_F(WidgetPicturesTest, EachPointerHasInkUnderItsHotSpot) {
    MouseCursor* pointer = manager()->getMouseCursor();
    for (int type = 0; type < MouseCursor::kNumCursors; ++type) {
        const CursorDef* def = pointer->getCursorDef(type);
        ASSERT_NE(def->getCellPair(), nullptr);
        const std::string name = ImageMaps::instance()->getPairName(def->getCellPair());
        SCOPED_TRACE(name);
        EXPECT_GT(alphaAt(name, def->getHotSpotX(), def->getHotSpotY()), 128);
        const Cell* c = cell(name);
        EXPECT_LE(c->origWidth, 32);
        EXPECT_LE(c->origHeight, 32);
    }
}

TEST_F(WidgetPicturesTest, StripsArrowsAndFramesFitTogether) {
    for (const char* state : {"up", "down", "over"}) {
        SCOPED_TRACE(state);
        const std::string base = std::string("gui_button_") + state + "_";
        for (const char* part : {"left", "fill", "right"}) EXPECT_EQ(cell(base + part)->origHeight, 36) << part;
        EXPECT_EQ(cell(base + "left")->origWidth, cell(base + "right")->origWidth);
        // The strip is opaque across its middle row, so tiles meet without a gap.
        for (int x = 0; x < cell(base + "fill")->origWidth; ++x) EXPECT_EQ(alphaAt(base + "fill", x, 18), 255) << x;
    }
    for (const char* arrow : {"gui_up_scroll_up", "gui_up_scroll_down", "gui_down_scroll_up", "gui_down_scroll_down",
                              "gui_left_scroll_up", "gui_left_scroll_down", "gui_right_scroll_up",
                              "gui_right_scroll_down"}) {
        EXPECT_EQ(cell(arrow)->origWidth, 16) << arrow;
        EXPECT_EQ(cell(arrow)->origHeight, 16) << arrow;
    }
    // The dialog's edges are as deep as each other; the fill tiles without gaps.
    EXPECT_EQ(cell("gui_window_edge_top")->origHeight, cell("gui_window_edge_left")->origWidth);
    EXPECT_EQ(alphaAt("gui_window_fill", 0, 0), 255);
    EXPECT_EQ(alphaAt("gui_window_edge_top", 3, 11), 255);
    // Group box: the edges are as deep as the corners.
    EXPECT_EQ(cell("gui_groupbox_top")->origHeight, cell("gui_groupbox_topleft")->origHeight);
    EXPECT_EQ(cell("gui_groupbox_left")->origWidth, cell("gui_groupbox_topleft")->origWidth);
    EXPECT_EQ(cell("gui_groupbox_right")->origWidth, cell("gui_groupbox_topright")->origWidth);
    EXPECT_EQ(cell("gui_groupbox_bottom")->origHeight, cell("gui_groupbox_bottomleft")->origHeight);
    // The slider's knob fits its 24-pixel track.
    for (const char* knob : {"gui_slider_button_up", "gui_slider_button_down", "gui_slider_button_over"})
        EXPECT_LE(cell(knob)->origHeight, 24) << knob;
    EXPECT_EQ(cell("gui_slider_left")->origHeight, cell("gui_slider_right")->origHeight);
}
