// One image map: cutting cells from the declared size, placing the rectangle
// blits (crop, flips, clip), the pivots, scales, angles, tint and blend of
// the draw operations as the recording renderer sees them, the pixels they
// reach, and loading by picture type.
#include "PictureFixture.h"

#include "platform/TTexture.h"
#include "zgui/media/ImageMap.h"

#include <climits>
#include <cmath>

using ZGUI::Cell;
using ZGUI::ImageMap;

namespace {

// These tests drive ImageMap without the registry. Cells come from addCell, a grid cutter or
// addFullImageCell, setCell picks one by its index, and getCoords or a blit then works from that
// cell. The geometry tests need no picture. The drawing tests load one and check either the
// recorded draw operation or the pixels in the frame. Two orders matter throughout: the declared
// size is set before a grid is cut from it, and setCell comes after loadAllGraphics, because
// loading sets the current cell back to -1.
constexpr uint32_t kMapRed = 0xffff0000u, kMapGreen = 0xff00ff00u, kMapBlue = 0xff0000ffu, kMapWhite = 0xffffffffu;
constexpr uint32_t kMapBlack = 0xff000000u;

struct Rect {
    int x1, y1, x2, y2;
};

// The ASSERT leaves this helper when the cell is missing, so the null pointer is not read. The
// calling test carries on with its next cell.
void expectCell(const ImageMap& map, int index, Rect r) {
    const Cell* c = map.getCell(index);
    ASSERT_NE(c, nullptr) << "cell " << index;
    EXPECT_EQ(c->x1, r.x1) << "cell " << index;
    EXPECT_EQ(c->y1, r.y1) << "cell " << index;
    EXPECT_EQ(c->x2, r.x2) << "cell " << index;
    EXPECT_EQ(c->y2, r.y2) << "cell " << index;
}

// A 16 x 16 picture of four 8 x 8 quadrants: red, green / blue, white.
uint32_t quadrants(int x, int y) {
    // The tests compare with 8 alone and never look at the picture's size. On the 64 x 32 sheet
    // the function therefore gives white for the whole area right of x 8 and below y 8.
    if (y < 8) return x < 8 ? kMapRed : kMapGreen;
    return x < 8 ? kMapBlue : kMapWhite;
}

}  // namespace

// ---------------------------------------------------------------- cells

TEST(ImageMapCells, GridsAreCutRowByRowFromTheDeclaredSize) {
    // A number of -1 asks for as many cells as fit. The expected list holds just a few telling
    // cells by index, and expectedCount covers the rest.
    struct Case {
        const char* name;
        int width, height, w, h, number;
        bool padded;
        int expectedCount;
        std::vector<std::pair<int, Rect>> expected;
    };
    // Whole columns times whole rows give the count: 100 x 70 in 30 x 30 is 3 columns by 2 rows,
    // so 6 cells, and index 5 is column 2 of row 1, starting at (60, 30). A padded cell takes one
    // more pixel on each side, so 30 x 30 steps by 32 and cell 1 starts at 32 + 1 = 33. For the
    // same reason a padded 32 x 32 needs 34 rows and finds no room in a height of 32.
    const Case cases[] = {
        {"all of 256 x 128 in 64 x 64", 256, 128, 64, 64, -1, false, 8,
         {{0, {0, 0, 64, 64}}, {3, {192, 0, 256, 64}}, {4, {0, 64, 64, 128}}, {7, {192, 64, 256, 128}}}},
        {"number 5: the top row and one more", 256, 128, 64, 64, 5, false, 5, {{4, {0, 64, 64, 128}}}},
        {"number 0", 256, 128, 64, 64, 0, false, 0, {}},
        {"a partial column or row is left out", 100, 70, 30, 30, -1, false, 6, {{5, {60, 30, 90, 60}}}},
        {"padded 30 x 30 on 96 x 32", 96, 32, 30, 30, -1, true, 3,
         {{0, {1, 1, 31, 31}}, {1, {33, 1, 63, 31}}, {2, {65, 1, 95, 31}}}},
        {"a grid larger than the map", 32, 32, 64, 64, -1, false, 0, {}},
        {"a padded grid that only fits unpadded", 64, 32, 32, 32, -1, true, 0, {}},
        {"zero width", 256, 128, 0, 64, -1, false, 0, {}},
        {"negative height", 256, 128, 64, -64, -1, true, 0, {}},
        {"no declared size", -1, -1, 16, 16, -1, false, 0, {}},
        {"negative declared size", -256, -128, 64, 64, -1, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageMap map("grid");
        // The size has to be declared before the grid call, which cuts its cells from it straight
        // away. No picture is loaded here, so the cutting depends on these two numbers alone.
        map.setDim(c.width, c.height);
        if (c.padded)
            map.cellGridPadded(c.w, c.h, c.number);
        else
            map.cellGrid(c.w, c.h, c.number);
        EXPECT_EQ(map.getNumCells(), c.expectedCount);
        for (const auto& [index, rect] : c.expected) expectCell(map, index, rect);
    }
}

TEST(ImageMapCells, GridCellsContinueAfterEarlierCells) {
    ImageMap map("mixed");
    map.setDim(64, 32);
    // This 5 x 5 cell takes index 0 and does not line up with the grid. The grid still starts at
    // the map's own corner, so its cells are 1 and 2, and the full-image cell that follows is 3.
    map.addCell(0, 0, 5, 5, 0, 0, 0, 0);
    map.cellGrid(32, 32, -1);
    map.addFullImageCell();
    ASSERT_EQ(map.getNumCells(), 4);
    expectCell(map, 1, {0, 0, 32, 32});
    expectCell(map, 2, {32, 0, 64, 32});
    expectCell(map, 3, {0, 0, 64, 32});
}

TEST(ImageMapCells, AHugeDeclaredSizeDoesNotRunAway) {
    ImageMap map("huge");
    // In 1 x 1 cells this size would give 4 x 10^18 of them, far past the range of a 32-bit int
    // and past any memory. The test leaves the exact count open and accepts anything from 1 to
    // 65536.
    map.setDim(2000000000, 2000000000);
    map.cellGrid(1, 1, -1);
    EXPECT_GT(map.getNumCells(), 0);
    EXPECT_LE(map.getNumCells(), 65536);
}

TEST(ImageMapCells, UncroppedSizeDefaultsToTheSourceSize) {
    struct Case {
        int origW, origH, expectW, expectH;
        double halfW, halfH;
    };
    const Case cases[] = {
        {0, 0, 10, 6, 5, 3},      // 0 means the source size
        {-1, -5, 10, 6, 5, 3},    // so does anything below
        {21, 15, 21, 15, 10, 7},  // halves in integer division
    };
    for (const Case& c : cases) {
        ImageMap map("m");
        // The corners (2, 3) and (12, 9) make a source of 10 x 6, which is the size the first two
        // cases fall back to. An odd size shows the rounding of the halves: 21 / 2 is stored as
        // 10, not 10.5.
        map.addCell(2, 3, 12, 9, 1, 1, c.origW, c.origH);
        const Cell* cell = map.getCell(0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->origWidth, c.expectW);
        EXPECT_EQ(cell->origHeight, c.expectH);
        EXPECT_EQ(cell->halfOrigWidth, c.halfW);
        EXPECT_EQ(cell->halfOrigHeight, c.halfH);
        // The width and height queries answer for the current cell, so it has to be chosen first.
        // They give the uncropped size: 21 x 15 in the last case, although the source is just 10 x
        // 6.
        map.setCell(0);
        EXPECT_EQ(map.getCellWidth(), c.expectW);
        EXPECT_EQ(map.getCellOrigHeight(), c.expectH);
    }
}

TEST(ImageMapCells, QueriesWithoutAValidCurrentCellGiveZero) {
    ImageMap map("m");
    map.addCell(0, 0, 10, 10, 0, 0, -1, -1);
    // With one cell in the map, 1 is the first index past the end. setCell takes any of these
    // values without complaint, and the queries are what has to check the index.
    for (int cell : {-1, 1, 1000}) {
        map.setCell(cell);
        EXPECT_EQ(map.getCellWidth(), 0);
        EXPECT_EQ(map.getCellOrigHeight(), 0);
    }
    EXPECT_EQ(map.getCell(-1), nullptr);
    EXPECT_EQ(map.getCell(1), nullptr);
}

TEST(ImageMapCells, NeededFlags) {
    ImageMap map("m");
    EXPECT_FALSE(map.getNeeded());
    map.setNeeded(true);
    EXPECT_TRUE(map.getNeeded());
    map.setNeeded(false);
    EXPECT_FALSE(map.getNeeded());
    // The two marks are kept apart: setNeeded(false) clears the ordinary one but cannot undo this
    // one, so the order of the two calls makes no difference to the result.
    map.setAlwaysNeeded(true);
    EXPECT_TRUE(map.getNeeded());
    map.setNeeded(false);
    EXPECT_TRUE(map.getNeeded()) << "an always-needed map stays needed";
}

// ---------------------------------------------------------------- getCoords

TEST(ImageMapCoords, CropOffsetsCountFromTheOtherSideWhenFlipped) {
    ImageMap map("m");
    // Source 10 x 6 at crop (3, 2) inside an uncropped 20 x 16 cell.
    map.addCell(40, 50, 50, 56, 3, 2, 20, 16);
    // The map is never loaded, as getCoords needs nothing but the current cell and the clip.
    map.setCell(0);
    struct Case {
        bool flipX, flipY;
        int dx1, dy1;
    };
    // Unflipped, the source sits at its crop offset, so 100 + 3 and 200 + 2. Flipped, the empty
    // margin on the far side comes first: 20 - 3 - 10 = 7 gives x 107, and 16 - 2 - 6 = 8 gives y
    // 208.
    for (const Case& c : {Case{false, false, 103, 202}, Case{true, false, 107, 202}, Case{false, true, 103, 208},
                          Case{true, true, 107, 208}}) {
        int sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2;
        map.getCoords(100, 200, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, c.flipX, c.flipY);
        EXPECT_EQ(dx1, c.dx1);
        EXPECT_EQ(dy1, c.dy1);
        EXPECT_EQ(dx2, c.dx1 + 10);
        EXPECT_EQ(dy2, c.dy1 + 6);
        // The source rectangle stays in its normal order even when flipped. The mirroring is not
        // expressed by swapped corners, so code using these values has to apply the flip itself.
        EXPECT_EQ(sx1, 40);
        EXPECT_EQ(sy2, 56);
    }
}

TEST(ImageMapCoords, TheClipTrimsSourceAndDestinationOnTheSameSide) {
    ImageMap map("m");
    map.addCell(100, 0, 150, 20, 0, 0, -1, -1);  // 50 wide
    map.setCell(0);
    map.setClip(true, 0, 0, 100, 100);
    struct Case {
        const char* name;
        int x, y;
        bool flipX;
        int sx1, sx2, dx1, dx2, sy1, sy2, dy1, dy2;
    };
    // What the clip cuts from the destination is cut from the source by the same number of pixels.
    // At x 80 the cell spans 80 to 130, the clip ends at 100, and 20 source pixels remain, 100 to
    // 120. At x -30 the first 30 are lost, so the source starts at 130 and the destination at 0.
    // At y -5 the source starts at row 5.
    const Case cases[] = {
        {"inside", 10, 10, false, 100, 150, 10, 60, 0, 20, 10, 30},
        {"right edge: its left 20 pixels", 80, 10, false, 100, 120, 80, 100, 0, 20, 10, 30},
        {"left edge: its right 20 pixels", -30, 10, false, 130, 150, 0, 20, 0, 20, 10, 30},
        {"flipped at the left edge: the same source side", -30, 10, true, 130, 150, 0, 20, 0, 20, 10, 30},
        {"bottom edge", 10, 90, false, 100, 150, 10, 60, 0, 10, 90, 100},
        {"top edge", 10, -5, false, 100, 150, 10, 60, 5, 20, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2;
        map.getCoords(c.x, c.y, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, c.flipX, false);
        EXPECT_EQ(sx1, c.sx1);
        EXPECT_EQ(sx2, c.sx2);
        EXPECT_EQ(dx1, c.dx1);
        EXPECT_EQ(dx2, c.dx2);
        EXPECT_EQ(sy1, c.sy1);
        EXPECT_EQ(sy2, c.sy2);
        EXPECT_EQ(dy1, c.dy1);
        EXPECT_EQ(dy2, c.dy2);
    }
}

// ---------------------------------------------------------------- drawing

class ImageMapDrawing : public PictureFixture {
protected:
    // The pictures are written and rescanned before the maps load them by name. Neither map
    // declares a size, which is fine because their cells are given by explicit corners. The sheet
    // is left without a current cell, so a test using it must call setCell first, while quad is
    // ready to draw.
    void SetUp() override {
        writePicture("graphics/sheet.png", 64, 32, quadrants);
        writePicture("graphics/quad.png", 16, 16, quadrants);
        rescan();
        // Cell 0: source 10 x 10 at (4, 2), crop (3, 5) in an uncropped 20 x 16 cell.
        sheet.addCell(4, 2, 14, 12, 3, 5, 20, 16);
        // Cell 1: a plain 10 x 10.
        sheet.addCell(20, 0, 30, 10, 0, 0, -1, -1);
        sheet.loadAllGraphics();
        ASSERT_TRUE(sheet.getLoaded());
        quad.addCell(0, 0, 16, 16, 0, 0, -1, -1);
        quad.loadAllGraphics();
        quad.setCell(0);
        ASSERT_TRUE(quad.getLoaded());
    }

    // Runs a draw that should produce exactly one operation and returns it. The count is checked
    // with EXPECT because an ASSERT cannot be used in a function that returns a value. An empty
    // recording therefore gives a default record instead of reading past the end of the vector.
    TDrawRecord one(const std::function<void()>& draw) {
        auto r = record(draw);
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? TDrawRecord() : r[0];
    }

    ImageMap sheet{"sheet"};
    ImageMap quad{"quad"};
};

TEST_F(ImageMapDrawing, RectangleBlitsPlaceTheCroppedSourceAtItsOffset) {
    sheet.setCell(0);
    sheet.setBlitColour(0.5f, 0.25f, 1.0f, 0.6f);
    // The crop offset moves the source: 10 + 3 = 13 and 20 + 5 = 25, and its 10 x 10 pixels then
    // reach to (23, 35). The fourth blit colour value travels as the draw's alpha, so the tint
    // itself keeps an alpha of 1.
    const TDrawRecord r = one([&] { sheet.blitAlphaRect(10, 20, false, false); });
    EXPECT_EQ(r.kind, TDrawRecord::kSprite);
    EXPECT_EQ(r.spec.mSourceRect, TRect(4, 2, 14, 12));
    EXPECT_EQ(pivotPosition(r), TVec2(13, 25));
    EXPECT_EQ(r.spec.mCenter, TVec2(0, 0));
    EXPECT_EQ(r.spec.mTint, TColor(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(r.spec.mAlpha, 0.6f);
    EXPECT_EQ(r.spec.mFlags, uint32_t(TDrawSpec::kUseSourceRect | TDrawSpec::kUseCenter));
    EXPECT_EQ(r.vertices[0].pos, TVec2(13, 25));
    EXPECT_EQ(r.vertices[2].pos, TVec2(23, 35));
}

TEST_F(ImageMapDrawing, FlipsBecomeTheMirrorFlags) {
    sheet.setCell(1);
    struct Case {
        bool flipX, flipY;
        uint32_t flags;
    };
    // Bit 1 mirrors on x and bit 2 on y, while 4 and 8 stay set in all three cases. The plain
    // numbers pin the flag values themselves, and both the rectangle blit and the centred blit
    // must produce the same ones.
    for (const Case& c : {Case{true, false, 1u | 4u | 8u}, Case{false, true, 2u | 4u | 8u}, Case{true, true, 15u}}) {
        EXPECT_EQ(one([&] { sheet.blitAlphaRect(0, 0, c.flipX, c.flipY); }).spec.mFlags, c.flags);
        EXPECT_EQ(one([&] { sheet.blitAlphaFxFCenter(0, 0, 0, 1, 1, c.flipX, c.flipY); }).spec.mFlags, c.flags);
    }
}

TEST_F(ImageMapDrawing, TurnedRectangleBlitsKeepTheirMiddle) {
    sheet.setCell(1);
    for (float angle : {0.0f, 30.0f, 90.0f, -135.0f}) {
        for (float scale : {1.0f, 2.0f, 0.5f}) {
            SCOPED_TRACE(testing::Message() << "angle " << angle << " scale " << scale);
            const TDrawRecord r = one([&] { sheet.blitAlphaRectFx(100, 50, angle, scale, 0.5f, false, false); });
            // The 10 x 10 cell placed at (100, 50) has its middle at (105, 55), and neither
            // turning nor scaling may move it. At scale 2, for example, the unturned cell spans x
            // 95 to 115. The pivot stays at (0, 0), so the matrix has to carry the shift that
            // keeps the middle in place, and the tolerance allows for float rounding in it.
            const TVec2 middle = cornerMiddle(r);
            EXPECT_NEAR(middle.x, 105, 1e-3);
            EXPECT_NEAR(middle.y, 55, 1e-3);
            EXPECT_EQ(r.spec.mCenter, TVec2(0, 0));
            EXPECT_FLOAT_EQ(r.spec.mAlpha, 0.5f);
        }
    }
    // A quarter turn counter-clockwise: the top-left corner goes to the bottom-left.
    const TDrawRecord r = one([&] { sheet.blitAlphaRectFx(100, 50, 90, 1, 1, false, false); });
    // Seen from the middle (105, 55), the corner starts at (-5, -5). With y growing downwards, the
    // turn takes it to (-5, 5), which is (100, 60).
    EXPECT_NEAR(r.vertices[0].pos.x, 100, 1e-3);
    EXPECT_NEAR(r.vertices[0].pos.y, 60, 1e-3);
}

TEST_F(ImageMapDrawing, TinyAnglesDrawUnrotated) {
    sheet.setCell(1);
    // The cut-off lies between 0.0005 and 0.002 degrees. Below it the matrix must equal
    // translation times scale exactly, element by element, so a rotation by a very small angle
    // would not pass. Above it the off-diagonal element must be non-zero.
    const TMat3 plain = TMat3::Translation(7, 9) * TMat3::Scale(2, 2);
    const TDrawRecord tiny = one([&] { sheet.blitAlphaFxFTopLeft(7, 9, 0.0005f, 2, 1, false, false); });
    const TDrawRecord turned = one([&] { sheet.blitAlphaFxFTopLeft(7, 9, 0.002f, 2, 1, false, false); });
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(tiny.spec.mMatrix.m[i][j], plain.m[i][j]);
    EXPECT_NE(turned.spec.mMatrix.m[0][1], 0.0f);
}

TEST_F(ImageMapDrawing, PivotsArePointsOfTheUncroppedCell) {
    sheet.setCell(0);  // source 10 x 10, crop (3, 5), uncropped 20 x 16
    // The pivot is given in source pixels, before scaling, and may lie outside the source
    // rectangle, which is why some of the expected values are negative.
    struct Case {
        const char* name;
        std::function<void()> draw;
        TVec2 pivot;
        float scaleX, scaleY;
    };
    // The pivot is the point in the uncropped cell minus the offset of the source on the side
    // drawn first. The centre (10, 8) less the crop (3, 5) gives (7, 3). Flipped on y the offset
    // becomes 16 - 5 - 10 = 1, so 8 - 1 = 7. The last case flips both ways, where the offsets are
    // 7 and 1, and its pivot (0, 0) turns into (-7, -1).
    const Case cases[] = {
        {"centre", [&] { sheet.blitAlphaFxFCenter(50, 60, 0, 2, 1, false, false); }, {7, 3}, 2, 2},
        // Mirrored, the source lies at x 7..17 of the uncropped cell: the centre 10 is 3 into it.
        {"centre flipped on x", [&] { sheet.blitAlphaFxFCenter(50, 60, 0, 1, 1, true, false); }, {3, 3}, 1, 1},
        {"centre flipped on y", [&] { sheet.blitAlphaFxFCenter(50, 60, 0, 1, 1, false, true); }, {7, 7}, 1, 1},
        {"top-left", [&] { sheet.blitAlphaFxFTopLeft(50, 60, 0, 1, 1, false, false); }, {-3, -5}, 1, 1},
        {"custom", [&] { sheet.blitAlphaFxFCustomCenter(50, 60, 12, 8, 0, 1, 1, false, false); }, {9, 3}, 1, 1},
        {"stretched centre", [&] { sheet.blitAlphaFxFCenterStretch(50, 60, 0, 2, 3, 1, false, false); }, {7, 3}, 2,
         3},
        {"custom stretched", [&] { sheet.blitAlphaFxFCustomCenterStretch(50, 60, 0, 0, 0, 0.5f, 4, 1, true, true); },
         {-7, -1}, 0.5f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDrawRecord r = one(c.draw);
        EXPECT_EQ(r.spec.mCenter, c.pivot);
        // Whatever the pivot, flip or scale, that point of the cell must land on the position
        // passed to the call.
        EXPECT_EQ(pivotPosition(r), TVec2(50, 60));
        EXPECT_EQ(r.spec.mSourceRect, TRect(4, 2, 14, 12));
        EXPECT_FLOAT_EQ(r.spec.mMatrix.m[0][0], c.scaleX);
        EXPECT_FLOAT_EQ(r.spec.mMatrix.m[1][1], c.scaleY);
    }
}

TEST_F(ImageMapDrawing, SourceTrimsShiftThePivotOnTheSideDrawnFirst) {
    sheet.setCell(0);
    struct Case {
        bool flipX, flipY;
        TVec2 pivot;
    };
    // Trims left 1, top 2, right 3, bottom 4; pivot (cx, cy) = (10, 8).
    const Case cases[] = {
        {false, false, {10 - 3 - 1, 8 - 5 - 2}},
        {true, false, {10 - 3 - 4 - 3, 8 - 5 - 2}},
        {false, true, {10 - 3 - 1, 8 - 5 + 4 - 4}},
    };
    // The trims cut the source to x 4 + 1 to 14 - 3 and y 2 + 2 to 12 - 4, whichever way it is
    // flipped. The pivot loses the trim on the side drawn first: the left one gives 10 - 3 - 1 =
    // 6, but flipped on x the right one counts, and 10 - 7 - 3 = 0. On y the results are 8 - 5 - 2
    // = 1 and, flipped, 8 - 1 - 4 = 3.
    for (const Case& c : cases) {
        const TDrawRecord r = one(
            [&] { sheet.blitAlphaFxFCustomCenterClipSource(0, 0, 10, 8, 0, 1, 1, c.flipX, c.flipY, 1, 2, 3, 4); });
        EXPECT_EQ(r.spec.mSourceRect, TRect(5, 4, 11, 8));
        EXPECT_EQ(r.spec.mCenter, c.pivot);
    }
}

// Trims from a damaged level file: each is held within the cell, so no
// corner is computed out of an int's range and the source stays inside.
TEST_F(ImageMapDrawing, ExtremeSourceTrimsStayWithinTheCell) {
    sheet.setCell(0);
    // Left and right trims of INT_MAX leave no width at all, so no draw operation may be recorded.
    EXPECT_TRUE(record([&] {
                    sheet.blitAlphaFxFCustomCenterClipSource(0, 0, 10, 8, 0, 1, 1, false, false, INT_MAX, 0, INT_MAX,
                                                             0);
                }).empty())
        << "trimmed away";
    // A negative trim counts as 0 and must not widen the source. INT_MIN is the hardest value,
    // since its negation does not fit in an int. Both flips are on so that the right and bottom
    // trims take part in the pivot as well.
    const TDrawRecord r = one([&] {
        sheet.blitAlphaFxFCustomCenterClipSource(0, 0, 10, 8, 0, 1, 1, true, true, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    });
    EXPECT_EQ(r.spec.mSourceRect, TRect(4, 2, 14, 12)) << "no trim below nothing";
}

TEST_F(ImageMapDrawing, TintAlphaAndBlendModeReachTheRenderer) {
    sheet.setCell(1);
    sheet.setBlitColour(0.2f, 0.4f, 0.6f, 0.5f);
    sheet.setAdditiveBlending();
    // The alpha of the call multiplies the one set by setBlitColour: 0.5 x 0.5 = 0.25. The
    // rectangle blit further down takes no alpha, so the 0.5 arrives there unchanged. Colour and
    // blend mode stay with the map until they are set again.
    TDrawRecord r = one([&] { sheet.blitAlphaFxFCenter(0, 0, 0, 1, 0.5f, false, false); });
    EXPECT_EQ(r.spec.mTint, TColor(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FLOAT_EQ(r.spec.mAlpha, 0.25f);
    EXPECT_EQ(r.blendMode, int(TRenderer::kBlendAdditive));
    sheet.setNormalBlending();
    r = one([&] { sheet.blitAlphaRect(0, 0, false, false); });
    EXPECT_EQ(r.blendMode, int(TRenderer::kBlendNormal));
    EXPECT_FLOAT_EQ(r.spec.mAlpha, 0.5f);
}

TEST_F(ImageMapDrawing, NothingIsDrawnWithoutSomethingToDraw) {
    // This map shares its name with a picture that exists and that the fixture's sheet has already
    // loaded. Being loaded is a state of each map, so this one still has nothing to draw.
    ImageMap unloaded("sheet");
    unloaded.addCell(0, 0, 10, 10, 0, 0, -1, -1);
    unloaded.setCell(0);
    ImageMap missing("nosuchpicture");
    missing.addCell(0, 0, 10, 10, 0, 0, -1, -1);
    missing.loadAllGraphics();
    missing.setCell(0);
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    // The cases share one sheet and run in order. Each therefore picks its own cell, and those
    // that set the null mark or a clip take it off again. Otherwise a later case could come out
    // empty for an earlier case's reason. The trims of 6 and 6 add up to 12, more than the cell's
    // width of 10.
    const Case cases[] = {
        {"a map never loaded", [&] { unloaded.blitAlphaFxFCenter(0, 0, 0, 1, 1, false, false); }},
        {"a picture that does not exist", [&] { missing.blitAlphaRect(0, 0, false, false); }},
        {"no current cell", [&] { sheet.setCell(-1); sheet.blitAlphaFxFCenter(0, 0, 0, 1, 1, false, false); }},
        {"a cell index past the end", [&] { sheet.setCell(9); sheet.blitAlphaRectFx(0, 0, 0, 1, 1, false, false); }},
        {"a null map", [&] { sheet.setNullPiece(true); sheet.setCell(1); sheet.blitAlphaRect(0, 0, false, false);
                             sheet.setNullPiece(false); }},
        {"a clip that hides the cell", [&] { sheet.setCell(1); sheet.setClip(true, 0, 0, 5, 5);
                                             sheet.blitAlphaRect(20, 20, false, false); sheet.setClip(false, 0, 0, 0, 0); }},
        {"a source trimmed away", [&] { sheet.setCell(1);
                                        sheet.blitAlphaFxFCustomCenterClipSource(0, 0, 0, 0, 0, 1, 1, false, false, 6, 0, 6, 0); }},
        {"stretchAlphaRect", [&] { sheet.setCell(1); sheet.stretchAlphaRect(0, 0, 10, 10, false, false); }},
    };
    EXPECT_FALSE(missing.getLoaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(record(c.draw).empty());
    }
}

TEST_F(ImageMapDrawing, CellsReachingOutsideThePictureDrawSafely) {
    ImageMap bad("quad");
    bad.addCell(-20, -20, 40, 40, 0, 0, -1, -1);     // larger than the 16 x 16 picture
    bad.addCell(100, 100, 120, 120, 0, 0, -1, -1);   // wholly outside it
    bad.addCell(10, 10, 2, 2, 0, 0, -5, -5);         // negative size
    bad.loadAllGraphics();
    clearFrame();
    // The loop has no expectations of its own: it passes when the draws finish without a crash or
    // a sanitizer report. It mixes flips, turning, scaling and trims because each of them computes
    // with the cell's corners.
    for (int i = 0; i < 3; ++i) {
        bad.setCell(i);
        bad.blitAlphaRect(100, 100, false, false);
        bad.blitAlphaFxFCenter(200, 200, 45, 2, 1, true, false);
        bad.blitAlphaFxFCustomCenterClipSource(300, 300, 5, 5, 10, 1, 1, false, true, 3, 3, 3, 3);
    }
    // This cell's corners run backwards, 10 to 2, which makes its size -8. A negative size must
    // count as nothing to draw.
    bad.setCell(2);
    EXPECT_TRUE(record([&] { bad.blitAlphaFxFCenter(0, 0, 0, 1, 1, false, false); }).empty());
}

TEST_F(ImageMapDrawing, PixelsLandWhereTheBlitsSay) {
    clearFrame();
    // The picture covers 100 to 115 on both axes, with the colours changing at 108. The samples
    // sit one pixel inside the corners, while 99 and 116 are the first pixels outside.
    quad.blitAlphaRect(100, 100, false, false);
    EXPECT_TRUE(PixelNear(pixel(101, 101), kMapRed));
    EXPECT_TRUE(PixelNear(pixel(114, 101), kMapGreen));
    EXPECT_TRUE(PixelNear(pixel(101, 114), kMapBlue));
    EXPECT_TRUE(PixelNear(pixel(114, 114), kMapWhite));
    EXPECT_TRUE(PixelNear(pixel(99, 99), kMapBlack));
    EXPECT_TRUE(PixelNear(pixel(116, 116), kMapBlack));

    // Mirrored left to right.
    quad.blitAlphaRect(200, 100, true, false);
    EXPECT_TRUE(PixelNear(pixel(201, 101), kMapGreen));
    EXPECT_TRUE(PixelNear(pixel(214, 101), kMapRed));

    // A quarter turn counter-clockwise about the centre: red goes to the bottom-left.
    quad.blitAlphaFxFCenter(308, 108, 90, 1, 1, false, false);
    // The picture spans 300 to 316 by 100 to 116 about (308, 108). The turn carries the top-right
    // green to the top-left and the bottom-left blue to the bottom-right.
    EXPECT_TRUE(PixelNear(pixel(302, 113), kMapRed));
    EXPECT_TRUE(PixelNear(pixel(302, 102), kMapGreen));
    EXPECT_TRUE(PixelNear(pixel(313, 113), kMapBlue));

    // Scaled 2x about the top-left; half alpha over black.
    quad.blitAlphaFxFTopLeft(400, 100, 0, 2, 0.5f, false, false);
    // At twice its size the picture covers x 400 to 431, so 430 is still green and 432 is already
    // background. Half of green's 0xff is 0x7f or 0x80 depending on rounding, hence the tolerance
    // of 3.
    EXPECT_TRUE(PixelNear(pixel(430, 102), 0xff007f00u, 3));
    EXPECT_TRUE(PixelNear(pixel(432, 120), kMapBlack));

    // Clipped to x < 408: only the left column shows.
    quad.setClip(true, 0, 0, 408, 600);
    quad.blitAlphaRect(400, 200, false, false);
    // The clip has to come off again, or it would hide the tinted draw at x 500.
    quad.setClip(false, 0, 0, 0, 0);
    EXPECT_TRUE(PixelNear(pixel(403, 203), kMapRed));
    EXPECT_TRUE(PixelNear(pixel(410, 203), kMapBlack));

    // Tinted.
    quad.setBlitColour(1, 0, 0, 1);
    quad.blitAlphaRect(500, 100, false, false);
    quad.setBlitColour(1, 1, 1, 1);
    // The tint multiplies the channels: white keeps its red and turns red, while green has no red
    // to keep and turns black.
    EXPECT_TRUE(PixelNear(pixel(514, 114), kMapRed));
    EXPECT_TRUE(PixelNear(pixel(514, 101), kMapBlack));
}

// ---------------------------------------------------------------- loading

class ImageMapLoading : public PictureFixture {};

TEST_F(ImageMapLoading, PngComesFirstThenJpgWithTheFirstMaskFound) {
    // Colour pictures: red PNG, green JPG. Masks: mask.png transparent,
    // mask.bmp opaque, mask.jpg transparent.
    writePicture("graphics/both.png", 8, 8, kMapRed);
    writePicture("graphics/both.jpg", 8, 8, kMapGreen);
    writePicture("graphics/bmpjpg.jpg", 8, 8, kMapGreen);
    writePicture("graphics/bmpjpgmask.bmp", 8, 8, kMapWhite);
    writePicture("graphics/bmpjpgmask.jpg", 8, 8, kMapBlack);
    // This is the colour picture of the map called "pngmask", not a mask for some other map. The
    // mask name is the whole map name with "mask" added, which is why its masks are called
    // "pngmaskmask".
    writePicture("graphics/pngmask.jpg", 8, 8, kMapGreen);
    writePicture("graphics/pngmaskmask.png", 8, 8, kMapBlack);
    writePicture("graphics/pngmaskmask.bmp", 8, 8, kMapWhite);
    writePicture("graphics/plain.jpg", 8, 8, kMapGreen);
    writePicture("graphics/half.jpg", 8, 8, kMapGreen);
    // The split mask shows that a mask works pixel by pixel: black hides the left half, white
    // keeps the right half.
    writePicture("graphics/halfmask.jpg", 8, 8, [](int x, int) { return x < 4 ? kMapBlack : kMapWhite; });
    rescan();
    struct Case {
        const char* name;
        bool loads;
        uint32_t left, right;  // drawn over black
    };
    const Case cases[] = {
        {"both", true, kMapRed, kMapRed},
        {"bmpjpg", true, kMapGreen, kMapGreen},    // mask.bmp (opaque) before mask.jpg
        {"pngmask", true, kMapBlack, kMapBlack},   // mask.png (transparent) before mask.bmp
        {"plain", true, kMapGreen, kMapGreen},     // no mask: opaque
        {"half", true, kMapBlack, kMapGreen},      // a JPG mask's brightness
        {"nowhere", false, kMapBlack, kMapBlack},
    };
    int x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageMap map(c.name);
        map.addCell(0, 0, 8, 8, 0, 0, -1, -1);
        map.loadAllGraphics();
        EXPECT_EQ(map.getLoaded(), c.loads);
        clearFrame();
        map.setCell(0);
        map.blitAlphaRect(x, 10, false, false);
        // The samples at 1 and 6 lie on either side of the mask's edge at 4 and keep clear of it,
        // because JPG compression smears sharp edges. The tolerance of 12 absorbs the same loss in
        // the flat colours.
        EXPECT_TRUE(PixelNear(pixel(x + 1, 14), c.left, 12));
        EXPECT_TRUE(PixelNear(pixel(x + 6, 14), c.right, 12));
        x += 20;
    }
}

TEST_F(ImageMapLoading, AnUnloadedMapsPictureStaysDecodedWithinTheAllowanceAndIsNeverDrawnFreed) {
    writePicture("graphics/pic.png", 8, 8, kMapRed);
    // Fourteen pictures of 4 MB each: more than the allowance kept decoded.
    for (int i = 0; i < 14; ++i) writePicture("graphics/big" + std::to_string(i) + ".png", 1024, 1024, kMapBlue);
    rescan();
    ImageMap map("pic");
    map.addCell(0, 0, 8, 8, 0, 0, -1, -1);
    map.loadAllGraphics();
    // A weak pointer does not keep the picture alive, so it reports whether anything else still
    // holds it. A shared pointer here would make the checks on expired() meaningless.
    const std::weak_ptr<TTexture> first = map.getTexture();
    map.unloadAllGraphics();
    EXPECT_FALSE(first.expired()) << "kept decoded";
    map.loadAllGraphics();
    // The same object must come back. A picture decoded afresh would be a different object, and
    // had the old one been freed, lock() would give null and the check would fail.
    EXPECT_EQ(map.getTexture(), first.lock()) << "loaded again without decoding";

    // A draw waiting in the frame's queue when the map lets its picture go,
    // and the picture then pushed out of the allowance: the draw is done with
    // the picture's pixels before they are freed (AddressSanitizer watches).
    map.setCell(0);
    clearFrame();
    map.blitAlphaRect(20, 20, false, false);
    map.unloadAllGraphics();
    // These maps have no cells, as loading a picture does not need one. Together the pictures take
    // 14 x 4 MB = 56 MB, and being newer they push the small one out once it has been released.
    for (int i = 0; i < 14; ++i) {
        ImageMap big("big" + std::to_string(i));
        big.loadAllGraphics();
        big.unloadAllGraphics();
    }
    EXPECT_TRUE(first.expired()) << "pushed out by newer pictures";
    EXPECT_TRUE(PixelNear(pixel(25, 25), kMapRed));
    // The cell is chosen again so that a missing current cell cannot explain the empty result.
    // What stops the draw is that the map holds no picture.
    map.setCell(0);
    map.blitAlphaRect(40, 40, false, false);  // unloaded: draws nothing
    EXPECT_TRUE(PixelNear(pixel(45, 45), 0xff000000u));
}

TEST_F(ImageMapLoading, LoadingResetsTheCurrentCellAndClipUnloadingReleases) {
    writePicture("graphics/pic.png", 8, 8, kMapRed);
    writePicture("other/pic.png", 8, 8, kMapBlue);
    rescan();
    ImageMap map("pic");
    map.addCell(0, 0, 8, 8, 0, 0, -1, -1);
    map.setCell(0);
    // Left in force, this tiny clip would hide the draw at (20, 20) further down. The red pixel
    // there proves that loading removed it.
    map.setClip(true, 0, 0, 1, 1);
    map.loadAllGraphics();
    EXPECT_TRUE(map.getLoaded());
    EXPECT_EQ(map.getCurrentCell(), -1);
    map.setCell(0);
    clearFrame();
    map.blitAlphaRect(20, 20, false, false);  // the clip is off again
    EXPECT_TRUE(PixelNear(pixel(25, 25), kMapRed));
    map.setCell(0);
    // A real load would put the current cell back to -1. It stays at 0, so a repeated call returns
    // without touching the map's state.
    map.loadAllGraphics();  // already loaded: nothing changes
    EXPECT_EQ(map.getCurrentCell(), 0);
    map.unloadAllGraphics();
    EXPECT_FALSE(map.getLoaded());

    // A map made with a folder loads from that folder.
    ImageMap other("other/", "pic");
    other.addCell(0, 0, 8, 8, 0, 0, -1, -1);
    other.loadAllGraphics();
    other.setCell(0);
    clearFrame();
    other.blitAlphaRect(20, 20, false, false);
    EXPECT_TRUE(PixelNear(pixel(25, 25), kMapBlue));
}
