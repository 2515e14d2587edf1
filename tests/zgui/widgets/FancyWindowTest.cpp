// The framed dialog: its background, frame and title, and the goo blobs its
// own seeded generator places on the frame.
#include "WidgetFixture.h"
#include "platform/TRandom.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Button.h"
#include "zgui/ui/FancyWindow.h"
#include "zgui/ui/Graphic.h"

#include <array>
#include <string>

using namespace ZGUI;

namespace {

// Renders the dialog into a record of draw calls and compares cells, text ink and blob places with
// values worked out by hand or by a second implementation. The fixture attaches one 400 by 300
// dialog at (200, 150) and ticks once, so a test can draw it straight away. The goo tests build on
// a shared seed: the dialog places blobs from it, expectedBlobPlaces replays the same draws, and
// blobs reads back what the dialog holds. Windows made inside a test and attached there are
// removed again before they go out of scope.
class FancyWindowTest : public WidgetTest {
protected:
    FancyWindowTest() : dialog(true, "Paused") {
        // The dialog covers (200, 150) to (600, 450) on screen, and the expected coordinates below
        // are built on these four edges.
        dialog.setPixAlPos(200, 150);
        dialog.setPixSize(400, 300);
        root()->addWindow(&dialog);
        tick();
    }
    // The dialog is a member and dies after this body runs, so it has to leave the root here or
    // the root would keep a pointer to a dead window.
    ~FancyWindowTest() override { root()->removeWindow(&dialog); }

    // The goo blob as the dialog places it: which picture, where, tinted how.
    struct Blob {
        std::string cell;
        int x, y;  // position in the dialog after an update
        float r, g, b;
        bool operator==(const Blob&) const = default;
    };
    // The picture's name is recovered by matching map and cell against the three known goo
    // pictures, which must all be registered because the pairs are read unchecked. A blob that
    // matches none keeps an empty name and so fails the comparison with the expected list.
    std::vector<Blob> blobs(FancyWindow& w) {
        std::vector<Blob> out;
        for (Graphic* g : w.getGooGraphics()) {
            std::string name;
            for (const char* n : {"gui_goo_1", "gui_goo_2", "gui_goo_3"}) {
                ImageMapCellPair* p = ImageMaps::instance()->getPair(n);
                if (p->getImageMap() == g->getImageMap() && p->getCell() == g->getCell()) name = n;
            }
            // Each blob is drawn alone and has to leave exactly one cell. The size check does not
            // stop the test, so the zero fallbacks below keep an empty record from being indexed.
            const auto drawn = cells(record([&] { g->draw(); }));
            EXPECT_EQ(drawn.size(), 1u);
            out.push_back({name, g->getPixPosX(), g->getPixPosY(), drawn.empty() ? 0 : drawn[0].tint.r,
                           drawn.empty() ? 0 : drawn[0].tint.g, drawn.empty() ? 0 : drawn[0].tint.b});
        }
        return out;
    }

    FancyWindow dialog;
};

// The blobs a seed gives a dialog of a width, worked out from the rules:
// per slot one draw that must be below 0.3, for the two roaming slots a
// draw for x, then the variant, then the colour (blue, green, red).
std::vector<std::pair<std::string, std::pair<int, int>>> expectedBlobPlaces(int seed, int width, int height,
                                                                           std::vector<std::array<float, 3>>* tints) {
    // right and bottom mean the offset is measured from that far edge; roams means x is drawn at
    // random. y12 serves pictures 1 and 2, y3 serves picture 3.
    struct Slot {
        bool right, bottom, roams;
        int y12, y3;
    };
    const Slot slots[] = {{false, false, false, -10, -11}, {true, false, false, -10, -11},
                          {false, true, false, -5, -1},    {true, true, false, -5, -1},
                          {false, false, true, -8, -9},    {false, true, true, -7, -3}};
    const int widths[] = {44, 32, 52}, heights[] = {26, 24, 24};
    TRandom rng(static_cast<uint32_t>(seed));
    std::vector<std::pair<std::string, std::pair<int, int>>> out;
    for (const Slot& s : slots) {
        // An empty slot uses up one draw; a filled one uses five, or six if it roams. Since one
        // generator feeds the slots in turn, a draw added or dropped here shifts every later slot.
        if (rng.RandDouble() >= 0.3) continue;
        int x = 12;
        // For width 400 the factor is 286, so a draw of 0.5 gives 143 + 45 = 188.
        if (s.roams) x = int((width - 115 + 1) * rng.RandDouble()) + 45;
        const int k = int(rng.RandDouble() * 3) + 1;
        // Declarators in one declaration are initialised left to right, which fixes the order
        // blue, green, red. Moved into the arguments of one function call, the draws would have no
        // fixed order.
        const double blue = rng.RandDouble(), green = rng.RandDouble(), red = rng.RandDouble();
        if (tints) tints->push_back({float(0.4 + 0.6 * red), float(0.4 + 0.6 * green), float(0.4 + 0.6 * blue)});
        const int y = k == 3 ? s.y3 : s.y12;
        // A far-edge offset is taken off together with the picture's size. Picture 1 in the right
        // slot lands at 400 - 44 - 12 = 344; picture 3 in a bottom corner slot lands at 300 - 24 +
        // 1 = 277, so it hangs one pixel below the dialog.
        const int px = s.right ? width - widths[k - 1] - x : x;
        const int py = s.bottom ? height - heights[k - 1] - y : y;
        out.push_back({"gui_goo_" + std::to_string(k), {px, py}});
    }
    return out;
}

}  // namespace

TEST_F(FancyWindowTest, TheFrameReachesOutsideTheRectangle) {
    const auto drawn = cells(record([&] { dialog.drawFancyParts(); }));
    // Background: 400 / 64 + 1 = 7 columns, 300 / 64 + 1 = 5 rows, clipped.
    size_t i = 0;
    for (int j = 0; j < 5; ++j)
        for (int k = 0; k < 7; ++k, ++i) {
            ASSERT_LT(i, drawn.size());
            EXPECT_EQ(drawn[i].name, "gui_window_fill");
            EXPECT_EQ(drawn[i].x, 200 + 64 * k);
            EXPECT_EQ(drawn[i].y, 150 + 64 * j);
        }
    EXPECT_TRUE(drawn[34].clipped);

    struct Piece {
        const char* cell;
        int x, y;
        bool flipX, flipY;
    };
    // The list is in drawing order, which the test checks as well as the places. The corners start
    // 6 pixels outside the dialog, at 200 - 6 and 150 - 6, and one picture serves all four by
    // mirroring.
    std::vector<Piece> want = {{"gui_window_bigtopleft", 194, 144, false, false},
                               {"gui_window_bigtopleft", 566, 144, true, false}};
    // Top edge from x 234 to 566: (566 - 234) / 16 + 1 = 21 tiles at y 146.
    for (int k = 0; k < 21; ++k) want.push_back({"gui_window_edge_top", 234 + 16 * k, 146, false, false});
    want.push_back({"gui_window_bigtopleft", 194, 416, false, true});
    want.push_back({"gui_window_bigtopleft", 566, 416, true, true});
    // Right edge from y 184 to 416: 15 tiles at x 592, mirrored.
    for (int k = 0; k < 15; ++k) want.push_back({"gui_window_edge_left", 592, 184 + 16 * k, true, false});
    // Bottom edge at y 442, mirrored; left edge at x 196.
    for (int k = 0; k < 21; ++k) want.push_back({"gui_window_edge_top", 234 + 16 * k, 442, false, true});
    for (int k = 0; k < 15; ++k) want.push_back({"gui_window_edge_left", 196, 184 + 16 * k, false, false});

    // This has to stop the test on a mismatch, because the loop below indexes past the 35 fill
    // tiles without a check of its own.
    ASSERT_EQ(drawn.size(), 35 + want.size());
    for (size_t n = 0; n < want.size(); ++n) {
        const DrawnCell& d = drawn[35 + n];
        SCOPED_TRACE(std::to_string(n) + " " + want[n].cell);
        EXPECT_EQ(d.name, want[n].cell);
        EXPECT_EQ(d.x, want[n].x);
        EXPECT_EQ(d.y, want[n].y);
        EXPECT_EQ(d.flipX, want[n].flipX);
        EXPECT_EQ(d.flipY, want[n].flipY);
        EXPECT_FLOAT_EQ(d.alpha, 1.0f);
    }
    // The last tile of each run is cut at the run's end.
    EXPECT_TRUE(drawn[35 + 2 + 20].clipped) << "top edge";
    // Before this tile come 35 fill tiles, 2 corners, 21 top tiles and 2 more corners. Tile 14
    // starts at 184 + 224 = 408 and a 16-pixel step would end at 424, beyond the run's end at 416.
    EXPECT_TRUE(drawn[35 + 2 + 21 + 2 + 14].clipped) << "right edge";
}

TEST_F(FancyWindowTest, TheTitleIsCentredInFontThreeOverItsShadow) {
    Font* f = Fonts::instance()->getFont(3);
    const auto records = record([&] { dialog.drawFancyParts(); });
    const InkBox title = textInk(records, 0.7, 0.7, 0.7);
    const InkBox shadow = textInk(records, 0, 0, 0);
    ASSERT_TRUE(title.found);
    ASSERT_TRUE(shadow.found);
    // A positive difference means the title sits one pixel right of its shadow and, on the next
    // line, one pixel below it.
    EXPECT_FLOAT_EQ(title.left - shadow.left, 1);
    EXPECT_FLOAT_EQ(title.top - shadow.top, 1);
    EXPECT_NEAR(title.alpha, int(0.7 * 255), 1);
    EXPECT_NEAR(shadow.alpha, int(0.6 * 255), 1);
    // The same text drawn directly through the font serves as the reference, so no glyph
    // measurements are written into the test. It is centred between the dialog's edges 200 and
    // 600, at y 150 + 13 = 163.
    const InkBox plain = textInk(record([&] {
                                     f->setColour(0.7, 0.7, 0.7, 1);
                                     f->drawStringCentered("Paused", 200, 600, 163);
                                 }),
                                 0.7, 0.7, 0.7);
    EXPECT_FLOAT_EQ(title.left, plain.left) << "font 3, centred, 13 pixels below the top";
    EXPECT_FLOAT_EQ(title.top, plain.top);

    dialog.setTitleTopMargin(40);
    // The margin goes from 13 to 40, so the title moves down by 27.
    EXPECT_FLOAT_EQ(textInk(record([&] { dialog.drawFancyParts(); }), 0.7, 0.7, 0.7).top, plain.top + 27);

    dialog.setTitle("");
    EXPECT_FALSE(dialog.getShowTitle());
    EXPECT_FALSE(textInk(record([&] { dialog.drawFancyParts(); }), 0.7, 0.7, 0.7).found);
    dialog.setTitle("Again");
    EXPECT_TRUE(dialog.getShowTitle());

    // setTitle ties the flag to whether the text is empty, but the constructor keeps the flag it
    // was given. Even with the flag on, an empty title leaves no ink.
    FancyWindow emptyTitle(true, "");
    EXPECT_TRUE(emptyTitle.getShowTitle());
    EXPECT_FALSE(textInk(record([&] { emptyTitle.drawFancyParts(); }), 0.7, 0.7, 0.7).found);
}

TEST_F(FancyWindowTest, OpacityFadesFrameFillAndTitle) {
    dialog.setOpacitySelf(0.5);
    tick();
    const auto records = record([&] { dialog.drawFancyParts(); });
    for (const DrawnCell& d : cells(records)) EXPECT_FLOAT_EQ(d.alpha, 0.5f) << d.name;
    // The title's own alpha of 0.7 is multiplied by the opacity: 0.7 x 0.5 = 0.35, which is 89 of
    // 255.
    EXPECT_NEAR(textInk(records, 0.7, 0.7, 0.7).alpha, int(0.35 * 255), 1);
}

TEST_F(FancyWindowTest, GooBlobsComeFromTheSeedInOrder) {
    // These two prove that the sixty seeds reach both outcomes for the first slot; without them
    // the loop could pass having tried one branch.
    int slotOneEmpty = -1, slotOneFilled = -1;
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FancyWindow w(false, "");
        w.setPixSize(400, 300);
        // The size has to be set first, because the roaming slots take their range from the width.
        w.randomizeGooGraphics(seed);
        root()->addWindow(&w);
        tick();
        std::vector<std::array<float, 3>> tints;
        const auto want = expectedBlobPlaces(seed, 400, 300, &tints);
        const auto got = blobs(w);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].cell, want[i].first);
            EXPECT_EQ(got[i].x, want[i].second.first);
            EXPECT_EQ(got[i].y, want[i].second.second);
            EXPECT_NEAR(got[i].r, tints[i][0], 1e-6);
            EXPECT_NEAR(got[i].g, tints[i][1], 1e-6);
            EXPECT_NEAR(got[i].b, tints[i][2], 1e-6);
        }
        TRandom first(static_cast<uint32_t>(seed));
        if (first.RandDouble() >= 0.3 && slotOneEmpty < 0) slotOneEmpty = seed;
        // Slots are filled in order, so a blob in the first slot can only be got[0]. The top-left
        // place, x 12 with y -10 or -11, belongs to no other slot.
        if (!got.empty() && got[0].y == (got[0].cell == "gui_goo_3" ? -11 : -10) && got[0].x == 12)
            slotOneFilled = seed;
        root()->removeWindow(&w);
    }
    EXPECT_GT(slotOneEmpty, 0) << "some seed leaves the first slot empty";
    EXPECT_GT(slotOneFilled, 0) << "and some fills it";

    // The same seed and width give the same blobs; the colours are light.
    FancyWindow a(false, ""), b(false, "");
    for (FancyWindow* w : {&a, &b}) {
        w->setPixSize(500, 200);
        w->randomizeGooGraphics(12345);
        root()->addWindow(w);
    }
    tick();
    EXPECT_EQ(blobs(a), blobs(b));
    for (const Blob& blob : blobs(a)) {
        EXPECT_GE(blob.r, 0.4f);
        EXPECT_GE(blob.g, 0.4f);
        EXPECT_GE(blob.b, 0.4f);
    }
    // Again adds more.
    const size_t before = a.getGooGraphics().size();
    a.randomizeGooGraphics(12345);
    // A second call appends to the blobs already there instead of replacing them, and the same
    // seed adds the same number again.
    EXPECT_EQ(a.getGooGraphics().size(), 2 * before);
    root()->removeWindow(&a);
    root()->removeWindow(&b);
}

TEST_F(FancyWindowTest, ABlobNeverTakesAPress) {
    // A seed whose first slot holds a blob over the top-left corner.
    int seed = 1;
    while (TRandom(static_cast<uint32_t>(seed)).RandDouble() >= 0.3) ++seed;
    Button under;
    under.setPixAlPos(10, 0);
    under.setPixSize(60, 20);
    RecordingListener heard;
    under.setListener(&heard);
    dialog.addWindow(&under);
    dialog.randomizeGooGraphics(seed);
    tick();
    Graphic* blob = dialog.getGooGraphics().front();
    EXPECT_EQ(blob->getPixPosX(), 12);
    // The button was added first and still stands at the back of the child list, beneath the blobs
    // that were added after it.
    EXPECT_EQ(dialog.getChildren().back(), &under) << "the blob lies over the button";
    // The point is (20, 5) inside the dialog, covered by whichever picture the seed picks: the
    // blob starts at x 12, is at least 32 wide and reaches down to y 13 or lower. The press must
    // still arrive at the button.
    pointerTo(200 + 20, 150 + 5);
    press(200 + 20, 150 + 5);
    tick();
    EXPECT_EQ(heard.calls.front(), "pressed");
    release(200 + 20, 150 + 5);
    tick();
    dialog.removeWindow(&under);
}
