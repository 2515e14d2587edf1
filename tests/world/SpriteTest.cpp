// Sprites: size by width, by scale or natural, angle and flips with the
// mirrored pivot and offset, the animation frame's values, tint and its
// lock, the shadow, source trimming, what a sprite reports about itself,
// and copies with their own animation.
#include "zgui/media/pictures/PictureFixture.h"

#include "world/SpriteToScreen.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"

#include <cmath>

using ZGUI::AnimationDefs;
using ZGUI::ImageMap;
using ZGUI::ImageMaps;
using ZGUI::Sprite;
using ZGUI::Vector2d;

namespace {

// Tests address these cells by index, in the order written here. Cell 0 fills 64 x 32 uncropped.
// Cell 1 is a 10 x 10 source cut out of a 20 x 16 picture, with 3 pixels cropped on its left and 5
// above, so sizes and pivots have to be worked out from 20 x 16. Cell 2 has no name.
const char* const kMaps = R"(<imagemaps>
  <imagemap name="spr" width="64" height="64">
    <cell name="wide" x1="0" y1="0" x2="64" y2="32"/>
    <cell name="cropped" x1="4" y1="34" x2="14" y2="44" cropoffsetx="3" cropoffsety="5" origwidth="20" origheight="16"/>
    <cell x1="0" y1="48" x2="16" y2="64"/>
  </imagemap>
</imagemaps>
)";

// "hop": pivot near the bottom, frame 0 offset (10, 4) at scale 2 and
// opacity 0.5, frame 1 flipped on x with an angle of 20.
const char* const kDefs = R"(<animationdefs>
  <animationdef name="hop" imagemap="spr" time="1" centerx="0.25" centery="0.9" priority="3"
                extentx1="-30" extentx2="31" extenty1="-40" extenty2="2">
    <frame cellname="wide" offsetx="10" offsety="4" scale="2" opacity="0.5"/>
    <frame cellname="cropped" flipx="true" angle="20" priority="6"/>
  </animationdef>
</animationdefs>
)";

// A camera view of 800 x 600 pixels showing zoom world units per pixel from (0, 0).
SpriteToScreen mapping(double zoom) {
    // The fields are filled in by hand, without a camera, and updateSpriteCoords comes last, once
    // they are set. At zoom 2 the view spans 1600 x 1200 world units on 800 x 600 pixels, so a
    // world unit covers half a pixel.
    SpriteToScreen m;
    m.spriteLeft = 0;
    m.spriteTop = 0;
    m.spriteRight = 800 * zoom;
    m.spriteBottom = 600 * zoom;
    m.displayWidth = 800;
    m.displayHeight = 600;
    m.updateSpriteCoords();
    return m;
}

// Builds the expected matrix as translation x rotation x scale, so a point is scaled first, then
// turned, then moved. The angle is in degrees and enters the rotation reversed: 30 becomes 330
// degrees in radians. Changing the order of the factors would change the expected values.
void expectMatrix(const TMat3& actual, float x, float y, double angle, float scaleX, float scaleY) {
    TMat3 expected = TMat3::Translation(x, y);
    if (std::fabs(angle) > 0.001) expected = expected * TMat3::Rotation(float(2 * ZGUI::D_PI - ZGUI::degToRad(angle)));
    expected = expected * TMat3::Scale(scaleX, scaleY);
    // The first two rows hold the turn, scale and position; the third row of such a matrix is
    // constant and is not compared.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-3) << i << "," << j;
}

// Gives each test its own data files, one image map and one animation. A test sets up a sprite,
// draws it through draw() and checks the recorded draw calls, so the expectations are about what
// reaches the renderer.
class SpriteTest : public PictureFixture {
protected:
    void SetUp() override {
        writeFile("graphics/imagemaps.xml", kMaps);
        writeFile("animationdefs.xml", kDefs);
        writePicture("graphics/spr.png", 64, 64, 0xffffffffu);
        // The files have to be written before the rescan, and the rescan has to come before the
        // lookups below, which find "spr" and "hop" by name.
        rescan();
        map = ImageMaps::instance()->get("spr");
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, which is why the tests use
        // map and hop without checking them for null.
        ASSERT_NE(map, nullptr);
        map->loadAllGraphics();
        hop = AnimationDefs::instance()->get("hop");
        ASSERT_NE(hop, nullptr);
    }

    // Returns the draw calls in the order they were made. At the default zoom of 1 world units
    // equal pixels, so positions can be compared directly.
    std::vector<TDrawRecord> draw(Sprite& s, double zoom = 1) {
        SpriteToScreen m = mapping(zoom);
        return record([&] { s.draw(&m); });
    }

    // Sets no width, so a test that needs a certain scale has to choose it. The index is not
    // checked here: one test passes 9 on purpose.
    Sprite cellSprite(int cell) {
        Sprite s;
        s.setImageMap(map);
        s.setCell(cell);
        s.setPos(Vector2d(100, 50));
        return s;
    }

    // Borrowed from the ImageMaps and AnimationDefs singletons; the fixture does not delete them.
    ImageMap* map = nullptr;
    ZGUI::AnimationDef* hop = nullptr;
};

}  // namespace

TEST_F(SpriteTest, SizeComesFromTheWidthTheScaleOrTheCell) {
    struct Case {
        const char* name;
        double zoom;
        std::function<void(Sprite&)> set;
        float scale;
    };
    // With a width the scale is width / 64 / zoom: 32 / 64 / 2 = 0.25. With a draw scale it is
    // scale / zoom, and the width set before it no longer counts: 3 / 2 = 1.5. Natural size
    // ignores both the width and the zoom.
    const Case cases[] = {
        {"width 32 at zoom 1", 1, [](Sprite& s) { s.setWidth(32); }, 0.5f},
        {"width 32 at zoom 2", 2, [](Sprite& s) { s.setWidth(32); }, 0.25f},
        {"natural size at zoom 2", 2, [](Sprite& s) { s.setWidth(32); s.setNaturalSize(true); }, 1.0f},
        {"scale 0.5 at zoom 1", 1, [](Sprite& s) { s.setScaleDraw(0.5); }, 0.5f},
        {"scale 3 at zoom 2", 2, [](Sprite& s) { s.setWidth(1); s.setScaleDraw(3); }, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite s = cellSprite(0);
        c.set(s);
        const auto drawn = draw(s, c.zoom);
        ASSERT_EQ(drawn.size(), 1u);
        // The zoom divides the position as well: at zoom 2 the sprite at (100, 50) lands on pixel
        // (50, 25).
        expectMatrix(drawn[0].spec.mMatrix, float(100 / c.zoom), float(50 / c.zoom), 0, c.scale, c.scale);
        EXPECT_EQ(drawn[0].spec.mCenter, TVec2(32, 16)) << "the cell's centre";
        EXPECT_EQ(drawn[0].blendMode, int(TRenderer::kBlendNormal));
    }
}

TEST_F(SpriteTest, AngleAndFlipsTurnAndMirrorThePivot) {
    struct Case {
        bool flipX, flipY;
        double drawAngle;
        TVec2 pivot;
        uint32_t flipFlags;
    };
    // An animation pivot of (0.25, 0.9) of the 64 x 32 cell, frame 0.
    const Case cases[] = {
        {false, false, 30, {16, 28.8f}, 0},
        {true, false, -30, {48, 28.8f}, 1},
        {false, true, -30, {16, 3.2f}, 2},
        {true, true, 30, {48, 3.2f}, 3},
    };
    // A flip mirrors the pivot within the cell: 0.25 x 64 = 16 becomes 64 - 16 = 48, and 0.9 x 32
    // = 28.8 becomes 3.2. One flip reverses the direction of the turn; two flips cancel out and
    // leave it at 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flips " << c.flipX << c.flipY);
        Sprite s;
        s.setPos(Vector2d(100, 50));
        s.setWidth(64);
        s.setAngle(30);
        s.setFlip(c.flipX, c.flipY);
        s.playAnimation(hop, 1, nullptr);
        const auto drawn = draw(s);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].spec.mCenter.x, c.pivot.x, 1e-4);
        EXPECT_NEAR(drawn[0].spec.mCenter.y, c.pivot.y, 1e-4);
        EXPECT_EQ(drawn[0].spec.mFlags & 3u, c.flipFlags);
        // The frame offset (10, 4), scaled 1, turned by the sprite's 30 degrees,
        // subtracted on a flipped axis.
        Vector2d offset(10, 4);
        // The offset is turned by the unflipped 30 degrees even where the picture is drawn at -30;
        // the mirroring comes afterwards, through the subtraction.
        offset.rotatePoint(30);
        const float x = float(c.flipX ? 100 - offset.x : 100 + offset.x);
        const float y = float(c.flipY ? 50 - offset.y : 50 + offset.y);
        // The width of 64 on a 64 wide cell gives 1, times the frame's scale of 2. The frame's
        // scale enlarges the picture but not the offset.
        expectMatrix(drawn[0].spec.mMatrix, x, y, c.drawAngle, 2, 2);
        EXPECT_FLOAT_EQ(drawn[0].spec.mAlpha, 0.5f) << "the frame's opacity";
    }
}

TEST_F(SpriteTest, AFlippedFrameMirrorsItsPivotAndAngle) {
    Sprite s;
    s.setPos(Vector2d(0, 0));
    s.setWidth(20);
    s.playAnimation(hop, 1, nullptr);
    // Two frames share one second, so 0.75 falls in the second one.
    s.getAnimation()->setTimePosition(0.75);  // frame 1: "cropped", flipped on x, angle 20
    ImageMap* m = nullptr;
    int cell = -1;
    // Both flags start as the opposite of the expected answer, so the checks fail if the call
    // leaves either one unwritten.
    bool fx = false, fy = true;
    s.getImageMapAndCell(m, cell, fx, fy);
    EXPECT_EQ(m, map);
    EXPECT_EQ(cell, 1);
    EXPECT_TRUE(fx);
    EXPECT_FALSE(fy);
    auto drawn = draw(s);
    ASSERT_EQ(drawn.size(), 1u);
    // Pivot fraction 1 - 0.25 of the uncropped 20: 15, less the mirrored
    // source's start (20 - 10 - 3 = 7): 8. On y, 0.9 x 16 less the crop 5.
    EXPECT_NEAR(drawn[0].spec.mCenter.x, 8, 1e-4);
    EXPECT_NEAR(drawn[0].spec.mCenter.y, 9.4, 1e-4);
    // The scale is 1 because the width of 20 is measured against the uncropped 20, not the 10
    // pixels of the source. The frame's angle of 20 is reversed by its own flip.
    expectMatrix(drawn[0].spec.mMatrix, 0, 0, -20, 1, 1);
    EXPECT_EQ(drawn[0].spec.mFlags & 3u, 1u);

    // The sprite's own flip on x undoes the frame's.
    s.setFlip(true, false);
    s.getImageMapAndCell(m, cell, fx, fy);
    EXPECT_FALSE(fx);
    drawn = draw(s);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].spec.mFlags & 3u, 0u);
    expectMatrix(drawn[0].spec.mMatrix, 0, 0, 20, 1, 1);
}

TEST_F(SpriteTest, TheShadowIsBlackAtAThirdOfTheAlphaAboutTheCentre) {
    Sprite s;
    s.setPos(Vector2d(100, 50));
    s.setWidth(64);
    s.setBlitColour(0.2f, 0.4f, 0.6f, 0.8f);
    s.setShadow(true, 4, 6);
    s.playAnimation(hop, 1, nullptr);
    const auto drawn = draw(s);
    // The shadow is drawn first, so the body covers it.
    ASSERT_EQ(drawn.size(), 2u);
    const TDrawRecord& shadow = drawn[0];
    const TDrawRecord& body = drawn[1];
    EXPECT_EQ(shadow.spec.mTint, TColor(0, 0, 0, 1));
    // Sprite alpha, frame opacity and shadow factor multiply: 0.8 x 0.5 x 0.35 = 0.14. The alpha
    // travels in mAlpha, while the tint's own alpha stays 1.
    EXPECT_FLOAT_EQ(shadow.spec.mAlpha, 0.8f * 0.5f * 0.35f);
    EXPECT_EQ(shadow.spec.mCenter, TVec2(32, 16)) << "the cell's centre, not the animation's pivot";
    // The two draws have different pivots, so their places are compared by where each pivot lands
    // on the screen; the frame offset is common to both and drops out.
    const TVec2 shadowAt = pivotPosition(shadow), bodyAt = pivotPosition(body);
    EXPECT_NEAR(shadowAt.x - bodyAt.x, 4, 1e-4);
    EXPECT_NEAR(shadowAt.y - bodyAt.y, 6, 1e-4);
    EXPECT_EQ(body.spec.mTint, TColor(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FLOAT_EQ(body.spec.mAlpha, 0.8f * 0.5f);
}

TEST_F(SpriteTest, ALockedColourKeepsItsTint) {
    Sprite s = cellSprite(0);
    s.setBlitColour(0, 1, 0, 1);
    s.setLockColour(true);
    // The lock holds back red, green and blue but not the alpha: the tint stays green while the
    // alpha falls to 0.5.
    s.setBlitColour(1, 0, 0, 0.5f);
    auto drawn = draw(s);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].spec.mTint, TColor(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(drawn[0].spec.mAlpha, 0.5f);

    // Forced colours: drawn once, then the locked colour is back.
    SpriteToScreen m = mapping(1);
    drawn = record([&] { s.drawForceColour(&m, ZGUI::Colour(0, 0, 1, 0.25f)); });
    EXPECT_EQ(drawn[0].spec.mTint, TColor(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(drawn[0].spec.mAlpha, 0.25f);
    drawn = draw(s);
    EXPECT_EQ(drawn[0].spec.mTint, TColor(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(drawn[0].spec.mAlpha, 0.5f);

    // Unlocked, the forced colour stays the sprite's.
    s.setLockColour(false);
    record([&] { s.drawForceColour(&m, ZGUI::Colour(1, 1, 0, 1)); });
    drawn = draw(s);
    EXPECT_EQ(drawn[0].spec.mTint, TColor(1, 1, 0, 1));
}

TEST_F(SpriteTest, SourceTrimsReachTheDraw) {
    Sprite s = cellSprite(0);
    s.setWidth(64);
    s.setClipSource(true, 8, 0, 16, 4);
    auto drawn = draw(s);
    ASSERT_EQ(drawn.size(), 1u);
    // The trims are taken off the left, top, right and bottom: 64 - 16 = 48 and 32 - 4 = 28 are
    // the remaining edges. The pivot moves by the left trim, since it counts from the start of the
    // source, so the picture stays in place.
    EXPECT_EQ(drawn[0].spec.mSourceRect, TRect(8, 0, 48, 28));
    EXPECT_EQ(drawn[0].spec.mCenter, TVec2(32 - 8, 16));
    s.setClipSource(false, 8, 0, 16, 4);
    drawn = draw(s);
    EXPECT_EQ(drawn[0].spec.mSourceRect, TRect(0, 0, 64, 32));
}

TEST_F(SpriteTest, WhatIsDrawnWithoutAMap) {
    Sprite animated;
    animated.playAnimation(hop, 1, nullptr);
    EXPECT_EQ(draw(animated).size(), 1u) << "the frame gives the map";
    Sprite nothing;
    EXPECT_TRUE(draw(nothing).empty());
    // The map has cells 0 to 2, so index 9 names none and nothing is drawn.
    Sprite noCell = cellSprite(9);
    EXPECT_TRUE(draw(noCell).empty());
    // A missing animation decides the picture as any other: a sprite that
    // plays one draws nothing, not even its own cell or its shadow.
    Sprite missing = cellSprite(0);
    missing.setShadow(true, 4, 6);
    missing.playAnimation(AnimationDefs::instance()->get("nosuch"), 1, nullptr);
    ASSERT_NE(missing.getAnimation(), nullptr);
    missing.update(0.016);
    EXPECT_TRUE(draw(missing).empty());
    EXPECT_EQ(missing.getPriority(), 0);
    EXPECT_EQ(missing.getLargestSourceWidth(), 0);
    EXPECT_EQ(missing.getNaturalExtentX2(), 0);
    Sprite nullMapping = cellSprite(0);
    nullMapping.setWidth(64);
    const auto drawn = record([&] { nullMapping.draw(nullptr); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(pivotPosition(drawn[0]), TVec2(100, 50)) << "no mapping: world units are pixels";
}

TEST_F(SpriteTest, CopiesRunTheirOwnAnimation) {
    Sprite a;
    a.playAnimation(hop, 1, nullptr);
    a.update(0.016);
    // The copy takes over the position already reached, 0.016, and ten updates of its own bring it
    // to 0.176 while the source stays put.
    Sprite b = a;
    ASSERT_NE(b.getAnimation(), nullptr);
    EXPECT_NE(b.getAnimation(), a.getAnimation());
    for (int i = 0; i < 10; ++i) b.update(0.016);
    EXPECT_NEAR(a.getAnimation()->getTimePosition(), 0.016, 1e-12);
    EXPECT_NEAR(b.getAnimation()->getTimePosition(), 0.176, 1e-12);
    Sprite c;
    c = b;
    c.removeCurrentAnimation();
    EXPECT_EQ(c.getAnimation(), nullptr);
    EXPECT_NE(b.getAnimation(), nullptr);
    // Updating a sprite whose animation was removed has to be harmless.
    c.update(0.016);
}

TEST_F(SpriteTest, WhatASpriteTellsAboutItself) {
    Sprite s = cellSprite(1);  // "cropped": uncropped 20 x 16
    EXPECT_EQ(s.getPriority(), 0);
    EXPECT_EQ(s.getLargestSourceWidth(), 20);
    EXPECT_EQ(s.getLargestSourceHeight(), 16);
    // Without an animation the extents are half the uncropped size on either side of the centre:
    // 20 / 2 = 10 and 16 / 2 = 8.
    EXPECT_EQ(s.getNaturalExtentX1(), -10);
    EXPECT_EQ(s.getNaturalExtentX2(), 10);
    EXPECT_EQ(s.getNaturalExtentY1(), -8);
    EXPECT_EQ(s.getNaturalExtentY2(), 8);
    EXPECT_EQ(s.getOneNeededImage(), "spr");
    CellOrAnimation c = s.getCellOrAnimation();
    EXPECT_EQ(c.getType(), 1);
    EXPECT_EQ(c.getCellPairName(), "cropped");
    EXPECT_EQ(cellSprite(2).getCellOrAnimation().getCellPairName(), "") << "an unnamed cell";

    Sprite a;
    a.playAnimation(hop, 1, nullptr);
    // Frame 0 sets no priority, so the definition's 3 applies, not the 6 of frame 1.
    EXPECT_EQ(a.getPriority(), 3);
    EXPECT_EQ(a.getLargestSourceWidth(), 64);
    EXPECT_EQ(a.getLargestSourceHeight(), 32);
    // An animation's extents come from its definition, not from half the cell, which would give
    // -32 here.
    EXPECT_EQ(a.getNaturalExtentX1(), -30);
    EXPECT_EQ(a.getNaturalExtentY2(), 2);
    EXPECT_EQ(a.getOneNeededImage(), "spr");
    EXPECT_EQ(a.getCellOrAnimation().getType(), 2);
    EXPECT_EQ(a.getCellOrAnimation().getAnimationDefName(), "hop");
    EXPECT_EQ(Sprite().getCellOrAnimation().getType(), 0);
    EXPECT_EQ(Sprite().getLargestSourceWidth(), 0);

    // Clearing the flags first means that the final check depends on setNeededImages, which has to
    // reach the map through the animation because this sprite was given none.
    ImageMaps::instance()->setAllNeeded(false);
    a.setNeededImages();
    EXPECT_TRUE(map->getNeeded());
}
