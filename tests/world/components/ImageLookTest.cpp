// The image look: stacked layers, the mini image of small sizes, layers of a
// fixed colour, the extents of the pictures and the deep copy.
#include "world/VisualRepImages.h"
#include "zgui/core/Colour.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"

#include "ComponentPictures.h"

#include <vector>

namespace {

// Checks what the image look really draws, by recording its draw calls and reading the cells,
// tints, alphas and places back from the records. The tests build a look from named cells, pose it
// through the setters an entity would use, and draw it. Either the stacked layers show or the mini
// image does, as decided by setMiniVars(), so a test that wants one of them calls that before
// drawing. The later tests cover shadows, the passing on of the pose and copies.
class ImageLookTest : public ComponentPictures {
protected:
    // The cells drawn, in drawing order.
    std::vector<std::string> drawn(VisualRep& look) {
        std::vector<std::string> cells;
        for (const TDrawRecord& r : record([&] { look.draw(nullptr); })) cells.push_back(cellDrawn(r));
        return cells;
    }
    using Cells = std::vector<std::string>;
};

TEST_F(ImageLookTest, LayersDrawInTheOrderAddedAndUnknownNamesAddNothing) {
    VisualRepImages look;
    look.addImage("tall45");
    // An unknown name must not leave an empty layer behind: four calls give two layers, and the
    // drawing order of the known ones is unaffected.
    look.addImage("no such cell");
    look.addImageLockColour("wide60", ZGUI::Colour(1, 0, 0, 1));
    look.addImageLockColour("nor this", ZGUI::Colour(1, 0, 0, 1));
    EXPECT_EQ(look.getNumLayers(), 2);
    look.setWidth(50);
    EXPECT_EQ(drawn(look), (Cells{"tall45", "wide60"}));
    EXPECT_FALSE(look.isGooRep());
    EXPECT_FALSE(look.doneAnimation());
    EXPECT_EQ(look.getOneNeededImage(), ZGUI::ImageMaps::instance()->get("parts")->getFilename());
}

TEST_F(ImageLookTest, TheMiniImageShowsAloneUpToItsThreshold) {
    struct Case {
        const char* name;
        double width;
        bool frozen;
        // A frozen look keeps what it showed, so each case runs from both starting states. Where
        // the two lists differ, the result depends on the state before; where they agree, on the
        // width alone.
        Cells before, after;  // showing the mini image first, then the layers first
    };
    const Case cases[] = {
        {"at the threshold", 30, false, {"small"}, {"small"}},
        {"just above it", 30.5, false, {"tall45"}, {"tall45"}},
        {"far below it", 5, false, {"small"}, {"small"}},
        {"being eaten keeps what it showed", 5, true, {"small"}, {"tall45"}},
        {"being eaten while growing", 100, true, {"small"}, {"tall45"}},
        {"drawn at a screen place (width 1000)", 1000, false, {"tall45"}, {"tall45"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool miniFirst : {true, false}) {
            VisualRepImages look;
            look.addImage("tall45");
            look.setMiniImage(30, "small");
            // The choice goes by the width given to setMiniVars(), not by this one, which stays at
            // 40 while the cases run from 5 to 1000.
            look.setWidth(40);
            // Sets the starting state unfrozen: 10 is within the threshold of 30 and shows the
            // mini image, 50 is above it and shows the layers. The next call is the one under
            // test.
            look.setMiniVars(miniFirst ? 10 : 50, false);
            look.setMiniVars(c.width, c.frozen);
            EXPECT_EQ(drawn(look), miniFirst ? c.before : c.after);
        }
    }
    VisualRepImages huge;
    huge.addImage("tall45");
    huge.setMiniImage(1000, "small");
    huge.setMiniVars(1000, false);
    EXPECT_EQ(drawn(huge), Cells{"small"}) << "only a threshold of 1000 or more shows it then";

    VisualRepImages unknown;
    unknown.addImage("tall45");
    unknown.setMiniImage(30, "small");
    // The threshold is taken even though the name is not found. The width of 50 below is above the
    // old threshold of 30 but within 60, so drawing "small" proves both that the threshold changed
    // and that the picture stayed.
    unknown.setMiniImage(60, "no such cell");
    EXPECT_EQ(unknown.getMiniThreshold(), 60);
    unknown.setMiniVars(50, false);
    EXPECT_EQ(drawn(unknown), Cells{"small"}) << "an unknown name keeps the mini image it had";
}

TEST_F(ImageLookTest, TheExtentsAreTheWidestHalfPictureRoundedUp) {
    struct Case {
        const char* name;
        std::vector<const char*> cells;
        int x1, x2, y1, y2;
        double largestWidth, largestHeight;
    };
    // Half of 45 is 22.5, which rounds up to 23 on both sides. The first two cases swap the order
    // of the layers, so the widest must win and not the last. Without layers the extents stay
    // inverted, 10000 to -10000, so code that reads them must not take x2 - x1 for a width.
    const Case cases[] = {
        {"45 and 60 wide", {"tall45", "wide60"}, -30, 30, -30, 30, 60, 60},
        {"60 and 45 wide", {"wide60", "tall45"}, -30, 30, -30, 30, 60, 60},
        {"45 wide", {"tall45"}, -23, 23, -30, 30, 45, 60},
        {"the uncropped width counts", {"cropped"}, -23, 23, -5, 5, 45, 10},
        {"none", {"no such cell"}, 10000, -10000, 10000, -10000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisualRepImages look;
        for (const char* cell : c.cells) look.addImage(cell);
        look.setMiniImage(10, "goohead");  // the mini image counts for nothing here
        EXPECT_EQ(look.getNaturalExtentX1(), c.x1);
        EXPECT_EQ(look.getNaturalExtentX2(), c.x2);
        EXPECT_EQ(look.getNaturalExtentY1(), c.y1);
        EXPECT_EQ(look.getNaturalExtentY2(), c.y2);
        EXPECT_EQ(look.getLargestSourceWidth(), c.largestWidth);
        EXPECT_EQ(look.getLargestSourceHeight(), c.largestHeight);
    }
}

TEST_F(ImageLookTest, ALockedLayerKeepsItsColourFollowsTheAlphaAndShadowsLikeTheRest) {
    VisualRepImages look;
    look.addImage("tall45");
    look.addImageLockColour("wide60", ZGUI::Colour(1, 1, 1, 1));
    look.setMiniImage(10, "small");
    look.setWidth(40);
    look.setPos({100, 80});
    look.setBlitColour(0.2f, 0.4f, 0.6f, 0.5f);
    // Gives red, green, blue and alpha for each record, in drawing order: index 0 is the plain
    // layer, index 1 the locked one.
    auto tints = [&] {
        std::vector<std::vector<float>> out;
        for (const TDrawRecord& r : record([&] { look.draw(nullptr); }))
            out.push_back({r.spec.mTint.r, r.spec.mTint.g, r.spec.mTint.b, r.spec.mAlpha});
        return out;
    };
    // The lock holds the colour only; the alpha of 0.5 reaches both layers.
    const std::vector<std::vector<float>> tinted = {{0.2f, 0.4f, 0.6f, 0.5f}, {1, 1, 1, 0.5f}};
    EXPECT_EQ(tints(), tinted);

    ZGUI::Colour shadow(0, 0, 0, 0.3f);
    ZGUI::Vector2d offset(5, 7);
    // The shadow colour overrides the lock for this one drawing, with its own alpha of 0.3 in
    // place of 0.5.
    const std::vector<TDrawRecord> shadows = record([&] { look.drawForceAllColour(nullptr, shadow, offset); });
    ASSERT_EQ(shadows.size(), 2u);
    for (const TDrawRecord& r : shadows) {
        EXPECT_EQ(r.spec.mTint.r + r.spec.mTint.g + r.spec.mTint.b, 0) << cellDrawn(r) << " in the shadow colour";
        EXPECT_FLOAT_EQ(r.spec.mAlpha, 0.3f);
        // The look's place plus the offset: 100 + 5 and 80 + 7.
        EXPECT_NEAR(pivotPosition(r).x, 105, 1e-3);
        EXPECT_NEAR(pivotPosition(r).y, 87, 1e-3);
    }
    // Only the locked layer is compared here. The plain one is not promised its tint back, so
    // whoever draws a shadow must set the blit colour again before drawing the look itself.
    EXPECT_EQ(tints()[1], tinted[1]) << "the locked layer has its white back at once";
    look.setBlitColour(0.2f, 0.4f, 0.6f, 0.5f);  // as the entity tints before every draw
    EXPECT_EQ(tints(), tinted);
    for (const TDrawRecord& r : record([&] { look.draw(nullptr); }))
        EXPECT_NEAR(pivotPosition(r).x, 100, 1e-3) << "back in place";

    // A width of 5 is within the threshold of 10, so one record is expected in place of two.
    look.setMiniVars(5, false);
    const std::vector<TDrawRecord> mini = record([&] { look.drawForceAllColour(nullptr, shadow, offset); });
    ASSERT_EQ(mini.size(), 1u);
    EXPECT_EQ(cellDrawn(mini[0]), "small") << "the shadow of what shows";
}

TEST_F(ImageLookTest, EveryLayerAndTheMiniImageFollowTheEntity) {
    VisualRepImages look;
    look.addImage("tall45");
    look.addImage("wide60");
    look.setMiniImage(10, "small");
    look.setPos({30, 40});
    look.setAngle(90);
    look.setWidth(20);
    look.setMoveSpeed(5);
    // The pose is read only after an update. Neither an entity nor a filled-in tick is needed for
    // it.
    look.update(nullptr, WorldTick{});
    for (int i = 0; i < look.getNumLayers(); ++i) {
        EXPECT_EQ(look.getLayer(i)->getPos().x, 30);
        EXPECT_EQ(look.getLayer(i)->getAngle(), 90);
        EXPECT_EQ(look.getLayer(i)->getWidth(), 20);
    }
    // The mini image follows as well although it was never switched on, so it is in place whenever
    // it starts to show.
    EXPECT_EQ(look.getMiniImage()->getPos().y, 40);
    EXPECT_EQ(look.getMiniImage()->getAngle(), 90);
}

TEST_F(ImageLookTest, ACopyIsDeepAndInitForgetsTheMiniImage) {
    VisualRepImages look;
    look.setMoveSpeedBounds(1, 2);
    look.addImage("tall45");
    look.addImageLockColour("wide60", ZGUI::Colour(1, 0, 0, 1));
    look.setMiniImage(30, "small");
    look.setMiniVars(20, false);
    std::unique_ptr<VisualRep> copy = look.clone();
    auto& c = static_cast<VisualRepImages&>(*copy);
    EXPECT_EQ(c.getNumLayers(), 2);
    EXPECT_TRUE(c.getMiniInUse());
    EXPECT_EQ(c.getMiniThreshold(), 30);
    EXPECT_EQ(c.getMoveSpeedMax(), 2);
    // A shared mini image would let the copy move or tint the original's.
    EXPECT_NE(c.getMiniImage(), look.getMiniImage());
    c.setBlitColour(0, 1, 0, 1);
    // Takes the copy above its threshold of 30 and so to its layers, while the original, last
    // given 20, must go on showing its mini image.
    c.setMiniVars(50, false);
    EXPECT_EQ(drawn(look), Cells{"small"}) << "the original is untouched";
    const std::vector<TDrawRecord> copied = record([&] { c.draw(nullptr); });
    ASSERT_EQ(copied.size(), 2u);
    // The copy was tinted green just before, yet its second layer is still the red it was locked
    // to.
    EXPECT_EQ(copied[1].spec.mTint.r, 1) << "the copy's locked layer kept its lock";
    EXPECT_EQ(copied[1].spec.mTint.g, 0);

    // Forgets the mini image and its threshold but keeps both layers, so init() does not give an
    // empty look.
    c.init();
    EXPECT_EQ(c.getMiniImage(), nullptr);
    EXPECT_EQ(c.getMiniThreshold(), 0);
    EXPECT_EQ(c.getNumLayers(), 2);

    VisualRepImages empty;
    EXPECT_EQ(empty.getOneNeededImage(), "");
    EXPECT_TRUE(record([&] { empty.draw(nullptr); }).empty());
}

}  // namespace
