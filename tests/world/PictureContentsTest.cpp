// Goo starts and decorations, the level elements that show pictures: the goo
// start's size through the "goo" prototype and its marker, the decoration's
// record and XML form, its picture's clip and aspect, and one shared sprite
// drawn for several decorations each in its own look.
#include "platform/TPlatform.h"
#include "world/ElementDecoration.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/XmlDocument.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/CellOrAnimation.h"
#include "zgui/media/Sprite.h"

#include "WorldFixture.h"
#include "WorldPictures.h"

#include <cmath>

using ZGUI::Vector2d;

namespace {

// Fixture for both element types. Tests build elements straight from XML text, record bytes or
// setters, then check getters, written output or the draw records that the inherited record()
// returns for a callback.
class PictureContentsTest : public WorldPictures {
protected:
    // The platform object is a singleton, so a verbose flag switched on by one test would carry
    // over into the next. Resetting it here works even when an ASSERT leaves the test early, and
    // it runs before the base fixture is torn down.
    ~PictureContentsTest() override { TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "0"); }
    const TempDir& user() const { return platform->userDir(); }
    // A view of 800 x 600 pixels at zoom 1 centred on (0, 0).
    static SpriteToScreen view(bool editor) {
        SpriteCamera camera;
        SpriteToScreen m;
        m.setToCamera(&camera, 1, 1, 0, 0, 800, 600);
        // The play and editor views differ in this flag alone, so a difference in what gets drawn
        // comes from the flag and not from the mapping.
        m.setIsLevelEditor(editor);
        return m;
    }
};

// ----------------------------------------------------------------- goo starts

TEST_F(PictureContentsTest, AGooStartTakesTheGoosWidthAtItsArea) {
    // Declared before the goo start so that it is destroyed after it. The entity registered under
    // "goo" supplies the conversions between area and width.
    TestPrototypes prototypes;
    auto goo = std::make_shared<ElementEntity>();
    // Coverage 0.5 and aspect 2 differ from the 0.6 and 1 of a default entity, so a start that
    // ignored the prototype would come out with another width.
    goo->setAreaCoverage(0.5);
    goo->setAspectRatio(2);
    prototypes.defs["goo"] = goo;
    ElementGooStart start;
    readXml(start, "<goostart x=\"30\" y=\"40\"/>");
    // The XML gives no area, so 10 is the default. The height equals the width although the
    // prototype's aspect is 2: a start is square.
    EXPECT_EQ(start.getArea(), 10);
    EXPECT_DOUBLE_EQ(start.getWidth(), goo->areaToWidth(10));
    EXPECT_DOUBLE_EQ(start.getHeight(), start.getWidth());
    EXPECT_TRUE(start.getSinglePlayer());
    EXPECT_FALSE(start.getMultiPlayer1());
    EXPECT_FALSE(start.getMultiPlayer2());
    EXPECT_EQ(start.getPos().x, 30);
    // Setting either size recomputes the other through the prototype, so width and area stay in
    // step.
    start.setWidth(40);
    EXPECT_DOUBLE_EQ(start.getArea(), goo->widthToArea(40));
    start.setArea(250);
    EXPECT_DOUBLE_EQ(start.getWidth(), goo->areaToWidth(250));
    start.setDefaultSize();
    EXPECT_EQ(start.getWidth(), 100);
    start.scaleFromCurrent(0.5);
    EXPECT_EQ(start.getWidth(), 50);
    // Unlike scaling, which took the width from 100 to 50, rotating has no effect on a start.
    start.rotateFromCurrent(90);
    EXPECT_EQ(start.getAngle(), 0);
}

TEST_F(PictureContentsTest, GooStartFlagsAndItsFileForm) {
    TestPrototypes prototypes;
    prototypes.defs["goo"] = std::make_shared<ElementEntity>();
    ElementGooStart start;
    // Each flag is the opposite of the default checked in the test above, so an attribute that is
    // not read shows up as a failure.
    readXml(start, R"(<goostart x="1" y="2" area="300" singleplayer="false" multiplayer1="true" multiplayer2="true"
                   priority="6"/>)");
    EXPECT_FALSE(start.getSinglePlayer());
    EXPECT_TRUE(start.getMultiPlayer1());
    EXPECT_TRUE(start.getMultiPlayer2());
    EXPECT_EQ(start.getDrawPriority(), 6);
    EXPECT_EQ(start.getArea(), 300);
    ZGUI::XmlElement out("goostart");
    start.writeXML(out);
    ElementGooStart again;
    again.readXML(out);
    EXPECT_EQ(again.getArea(), 300);
    EXPECT_FALSE(again.getSinglePlayer());
    EXPECT_TRUE(again.getMultiPlayer2());
    EXPECT_EQ(again.getPos().y, 2);
    auto copy = std::static_pointer_cast<ElementGooStart>(start.clone());
    EXPECT_TRUE(copy->getMultiPlayer1());
    // The copy must have a marker of its own; with a shared one, a change made through one start
    // would show in the other.
    EXPECT_NE(copy->getMarker(), start.getMarker());
}

TEST_F(PictureContentsTest, WithoutAGooPrototypeAGooStartSizesAsADefaultEntityAndSaysSoOnce) {
    TestPrototypes prototypes;  // holds no "goo"
    TPlatform::GetInstance()->SetConfig(TPlatform::kVerboseDebug, "1");
    ::testing::internal::CaptureStderr();
    // Two starts, one sized from its area and one from its width, both need the missing prototype.
    // The single line break counted below therefore covers both conversions together.
    ElementGooStart a, b;
    readXml(a, "<goostart area=\"60\"/>");
    b.setWidth(10);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_DOUBLE_EQ(a.getWidth(), 10) << "sqrt(60 / 0.6 / 1)";
    // The reverse of the conversion above: 10 * 10 * 0.6 = 60.
    EXPECT_DOUBLE_EQ(b.getArea(), 60);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("\"goo\""), std::string::npos);
}

TEST_F(PictureContentsTest, AGooStartIsDrawnOnlyInALevelEditingView) {
    ElementGooStart start;
    start.setDrawPriority(1000000);
    // Checked first because a marker without a picture would also leave the play view empty, and
    // that result would then say nothing about the view.
    ASSERT_EQ(start.getMarker()->getCellOrAnimation().getCellPairName(), "goo1");
    SpriteToScreen play = view(false);
    EXPECT_TRUE(record([&] { start.draw(&play); }).empty());
    SpriteToScreen editor = view(true);
    EXPECT_EQ(record([&] { start.draw(&editor); }).size(), 1u);
}

// ---------------------------------------------------------------- decorations

// A decoration record: kind, name, then the 64 bytes of the table.
Bytes decorationRecord(int kind, const std::string& name, int x, int y) {
    Bytes b;
    b.i32(kind);
    // Only kinds 0 and 1 carry a name. For any other kind the x coordinate follows the kind
    // directly.
    if (kind == 0 || kind == 1) b.string(name);
    // The fixed part adds up to 64 only with four bytes for each boolean: 8 for the position, 4
    // for the angle, 8 for the flips, 16 for the clip, 16 for the colour, 8 for the size and 4 for
    // the priority.
    b.i32(x).i32(y).f32(45).boolean(true).boolean(false).i32(1).i32(2).i32(3).i32(4);
    return b.f32(0.5f).f32(0.25f).f32(1).f32(0.75f).f32(80).f32(40).i32(9);
}

TEST_F(PictureContentsTest, TheDecorationRecordByteForByte) {
    struct Case {
        const char* what;
        int kind;
        std::string name;
        int shownType;
    };
    const std::vector<Case> cases = {
        {"a cell", 0, "leg", 1},
        {"an animation", 1, "walk", 2},
        {"nothing", 2, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes b = decorationRecord(c.kind, c.name, 12345, -250);
        // A name takes a four-byte length, its characters and one more byte: "leg" gives 4 + 8 +
        // 64 = 76, and a record without a name 4 + 64 = 68.
        EXPECT_EQ(b.data.size(), 4 + (c.name.empty() ? 0 : 4 + c.name.size() + 1) + 64);
        ZGUI::BinaryFile in;
        // The four extra bytes must still be unread afterwards, which shows that the reader stops
        // exactly at the end of the record.
        openBytes(user(), in, b.data + "tail");
        ElementDecoration d;
        d.readBinary(in, 1);
        EXPECT_EQ(in.bytesLeft(), 4);
        // Positions are stored as whole hundredths, so 12345 reads as 123.45 and -250 as -2.5.
        EXPECT_DOUBLE_EQ(d.getPos().x, 123.45);
        EXPECT_DOUBLE_EQ(d.getPos().y, -2.5);
        EXPECT_EQ(d.getAngle(), 45);
        EXPECT_TRUE(d.getFlipX());
        EXPECT_FALSE(d.getFlipY());
        // The record holds the clip as left, right, top, bottom, while setClip takes left, top,
        // right, bottom. Four different values reveal any mix-up.
        EXPECT_EQ(d.getClipLeft(), 1);
        EXPECT_EQ(d.getClipRight(), 2);
        EXPECT_EQ(d.getClipTop(), 3);
        EXPECT_EQ(d.getClipBottom(), 4);
        EXPECT_EQ(d.getColour().g, 0.25f);
        EXPECT_EQ(d.getWidth(), 80);
        EXPECT_EQ(d.getHeight(), 40);
        EXPECT_EQ(d.getDrawPriority(), 9);
        EXPECT_EQ(d.getCellOrAnimation().getType(), c.shownType);
        EXPECT_EQ(writtenBytes(user(), [&](ZGUI::BinaryFile& f) { d.writeBinary(f, 1); }), b.data)
            << "written back the same, nothing as kind 2 with no name";
    }
}

TEST_F(PictureContentsTest, AnotherKindShowsNothingAndTheRecordGoesOn) {
    // Kind 7 has no name in its record. If the reader expected one, it would take the x value for
    // a length and every later field would be wrong.
    const Bytes b = decorationRecord(7, "", 100, 200);
    ZGUI::BinaryFile in;
    openBytes(user(), in, b.data);
    ElementDecoration d;
    d.readBinary(in, 1);
    EXPECT_EQ(d.getSprite(), nullptr);
    EXPECT_EQ(d.getPos().x, 1);
    EXPECT_EQ(d.getDrawPriority(), 9);
    EXPECT_EQ(in.bytesLeft(), 0);
}

TEST_F(PictureContentsTest, TheDecorationXmlFormRoundTrips) {
    ElementDecoration d;
    readXml(d, R"(<decoration anim="walk" posx="10" posy="-20" angle="30" flipx="true" flipy="true" clipleft="1"
               clipright="2" cliptop="3" clipbottom="4" r="0.5" g="0.5" a="0.25" width="70" height="35" priority="4"/>)");
    EXPECT_EQ(d.getCellOrAnimation().getAnimationDefName(), "walk");
    EXPECT_EQ(d.getColour().b, 1.0f) << "a missing channel keeps the colour's";
    ZGUI::XmlElement out("decoration");
    d.writeXML(out);
    ElementDecoration again;
    again.readXML(out);
    EXPECT_EQ(again.getCellOrAnimation().getAnimationDefName(), "walk");
    EXPECT_EQ(again.getPos().y, -20);
    EXPECT_EQ(again.getAngle(), 30);
    EXPECT_TRUE(again.getFlipY());
    EXPECT_EQ(again.getClipBottom(), 4);
    EXPECT_EQ(again.getColour().a, 0.25f);
    EXPECT_EQ(again.getWidth(), 70);
    EXPECT_EQ(again.getDrawPriority(), 4);

    ElementDecoration both;
    readXml(both, "<decoration cell=\"leg\" anim=\"walk\"/>");
    EXPECT_EQ(both.getCellOrAnimation().getType(), 2) << "the animation wins";
    ElementDecoration cell;
    readXml(cell, "<decoration cell=\"leg\" width=\"5\"/>");
    ZGUI::XmlElement cellOut("decoration");
    cell.writeXML(cellOut);
    str name, anim;
    // The query returns 0 when the attribute exists and something else when it does not, so a
    // decoration showing a cell writes "cell" and leaves "anim" out.
    EXPECT_EQ(cellOut.queryStringAttribute("cell", name), 0);
    EXPECT_EQ(name, "leg");
    EXPECT_NE(cellOut.queryStringAttribute("anim", anim), 0);
    ElementDecoration unknown;
    readXml(unknown, "<decoration cell=\"no such cell\"/>");
    EXPECT_EQ(unknown.getSprite(), nullptr) << "shows nothing";
}

TEST_F(PictureContentsTest, AClipWiderThanThePictureIsReset) {
    struct Case {
        int left, top, right, bottom;
        int wantLeft, wantTop, wantRight, wantBottom;
    };
    // "wide" is 64 x 32.
    const std::vector<Case> cases = {
        {30, 0, 40, 0, 0, 0, 0, 0},
        {30, 0, 34, 0, 30, 0, 34, 0},
        {0, 20, 0, 20, 0, 0, 0, 0},
        {10, 12, 20, 20, 10, 12, 20, 20},
    };
    for (const Case& c : cases) {
        ElementDecoration d;
        // The picture has to be set before the clip, since the check needs its size.
        d.setImageName("wide");
        d.setClip(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(d.getClipLeft(), c.wantLeft);
        EXPECT_EQ(d.getClipTop(), c.wantTop);
        EXPECT_EQ(d.getClipRight(), c.wantRight);
        EXPECT_EQ(d.getClipBottom(), c.wantBottom);
    }
    ElementDecoration bare;
    bare.setClip(300, 0, 400, 0);
    EXPECT_EQ(bare.getClipLeft(), 300) << "without a picture nothing is checked";
}

TEST_F(PictureContentsTest, DecorationGeometry) {
    ElementDecoration d;
    d.setWidth(100);
    d.setPos({10, 20});
    EXPECT_EQ(d.getHeight(), 50);
    d.calcOtherVars();
    EXPECT_EQ(d.getHeight(), 50) << "without a picture the height stays";
    // 100 x 50
    const ElementDecoration& c = d;
    d.setImageName("poster");  // 200 x 100
    // The diameter is the diagonal, sqrt(100 * 100 + 50 * 50) = 111.803. The extents are the
    // position plus or minus half of that, which leaves room for any rotation.
    EXPECT_NEAR(c.getDiameter(), 111.803, 1e-3);
    EXPECT_NEAR(c.getRadius(), 55.9017, 1e-3);
    EXPECT_NEAR(c.getExtentX1(), 10 - 55.9017, 1e-3);
    EXPECT_NEAR(c.getExtentY2(), 20 + 55.9017, 1e-3);
    EXPECT_NEAR(c.getExtentBigDim(), 111.803, 1e-3);
    d.setWidth(50);
    // With a picture the height follows its aspect: 50 * 100 / 200 = 25.
    d.calcOtherVars();
    EXPECT_EQ(d.getHeight(), 25);
    d.setNaturalWidth();
    EXPECT_EQ(d.getWidth(), 200);
    d.scaleFromCurrent(0.5);
    EXPECT_EQ(d.getWidth(), 100);
    d.rotateFromCurrent(15);
    EXPECT_EQ(d.getAngle(), 15);
    EXPECT_EQ(d.getUpdateType(), updateNever);
    EXPECT_EQ(d.getElementType(), elementDecoration);
    EXPECT_EQ(d.getDebugName(), "Decoration poster");
}

TEST_F(PictureContentsTest, OneSharedSpriteDrawsEachDecorationInItsOwnLook) {
    ElementDecoration flipped, red;
    flipped.setAnimationName("walk");
    red.setAnimationName("walk");
    // Shared as the element engine shares them: the first one's sprite.
    ZGUI::Sprite* shared = flipped.getSprite();
    flipped.setCentralAnimUpdate(true);
    // Replaces the sprite that red made for itself, so both decorations now draw through one
    // object.
    red.setSprite(flipped.getSpriteShared());
    red.setCentralAnimUpdate(true);
    flipped.setFlipX(true);
    flipped.setPos({-100, 0});
    red.setColour(ZGUI::Colour(1, 0, 0, 1));
    red.setPos({100, 0});
    SpriteToScreen play = view(false);
    play.opacity = 0.5;
    // Both draws go through the same sprite back to back, so each must apply its own flip and
    // colour. Otherwise red, drawn second, would inherit the flip left by the first.
    const auto records = record([&] {
        flipped.draw(&play);
        red.draw(&play);
    });
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].spec.mFlags & TDrawSpec::kFlipX);
    EXPECT_FALSE(records[1].spec.mFlags & TDrawSpec::kFlipX);
    EXPECT_EQ(records[0].spec.mTint.g, 1.0f);
    EXPECT_EQ(records[1].spec.mTint.g, 0.0f);
    EXPECT_EQ(records[1].spec.mAlpha, 0.5f) << "the view's opacity";
    EXPECT_LT(cornerMiddle(records[0]).x, cornerMiddle(records[1]).x);

    auto copy = std::static_pointer_cast<ElementDecoration>(red.clone());
    EXPECT_EQ(copy->getSprite(), shared) << "a copy shares a shared sprite";
    copy.reset();
    ElementDecoration owned;
    owned.setImageName("leg");
    auto ownCopy = std::static_pointer_cast<ElementDecoration>(owned.clone());
    EXPECT_NE(ownCopy->getSprite(), owned.getSprite()) << "an own sprite is copied";
}

TEST_F(PictureContentsTest, AHiddenDecorationIsNotDrawn) {
    // Held by a shared pointer because that is what gets added to the view's hidden list below.
    auto d = std::make_shared<ElementDecoration>();
    d->setImageName("leg");
    SpriteToScreen play = view(false);
    // Drawing once while visible proves that the picture works, so the empty result afterwards
    // comes from the hidden list.
    EXPECT_EQ(record([&] { d->draw(&play); }).size(), 1u);
    play.hiddenElements.push_back(d);
    EXPECT_TRUE(record([&] { d->draw(&play); }).empty());
}

}  // namespace
