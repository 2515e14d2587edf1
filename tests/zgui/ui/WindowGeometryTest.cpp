// Window geometry and appearance: units and their masters, alignment,
// conversions between the coordinate systems, the sprite rectangle, opacity
// through the tree, tooltip timing and the outside fill.
#include "UiFixture.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/ui/Tooltip.h"

#include <cmath>

using namespace ZGUI;

namespace {

class WindowGeometryTest : public UiTest {};

// A window under a parent of the given pixel size, updated once so that its
// own update recomputes position and size from the masters.
struct Placed {
    Window parent;
    Window child;
    Placed(int parentWidth, int parentHeight) {
        parent.setParentPixSize(parentWidth, parentHeight);
        parent.setPixSize(parentWidth, parentHeight);
        parent.addWindow(&child);
    }
    void update() { parent.update(); }
};

// ---------------------------------------------------------------- units

TEST_F(WindowGeometryTest, ConversionsBetweenUnits) {
    Window w;
    w.setParentPixPos(30, 40);
    w.setParentPixSize(800, 600);
    w.setPixAlPos(100, 50);
    w.setPixSize(200, 40);
    w.calcAlignCoord();

    struct IntCase {
        const char* what;
        int got, want;
    };
    const std::vector<IntCase> ints = {
        // Fractions of the parent, rounded half up.
        {"virtToPixX(0.5)", w.virtToPixX(0.5), 400},
        {"virtToPixY(0.5)", w.virtToPixY(0.5), 300},
        {"virtToPixWidth(0.000625): 0.5 rounds up", w.virtToPixWidth(0.000625), 1},
        {"virtToPixHeight(-0.001): -0.6", w.virtToPixHeight(-0.001), -1},
        // Fractions of the window itself.
        {"curVirtToPixX(0.25)", w.curVirtToPixX(0.25), 50},
        {"curVirtToPixY(0.25)", w.curVirtToPixY(0.25), 10},
        {"curVirtToPixWidth(1)", w.curVirtToPixWidth(1.0), 200},
        {"curVirtToPixHeight(0.5)", w.curVirtToPixHeight(0.5), 20},
        // Parent space, own space, screen.
        {"pixParToCurX(150)", w.pixParToCurX(150), 50},
        {"pixParToCurY(150)", w.pixParToCurY(150), 100},
        {"pixCurToParX(5)", w.pixCurToParX(5), 105},
        {"pixCurToParY(5)", w.pixCurToParY(5), 55},
        {"relToAbsX(5)", w.relToAbsX(5), 35},
        {"relToAbsY(5)", w.relToAbsY(5), 45},
        {"getAbsPixPosX", w.getAbsPixPosX(), 130},
        {"getAbsPixPosY", w.getAbsPixPosY(), 90},
        {"getLeft", w.getLeft(), 130},
        {"getTop", w.getTop(), 90},
        {"getRight", w.getRight(), 330},
        {"getBottom", w.getBottom(), 130},
    };
    for (const IntCase& c : ints) EXPECT_EQ(c.got, c.want) << c.what;

    struct DoubleCase {
        const char* what;
        double got, want;
    };
    const std::vector<DoubleCase> doubles = {
        {"pixToVirtX(200)", w.pixToVirtX(200), 0.25},
        {"pixToVirtY(150)", w.pixToVirtY(150), 0.25},
        {"pixToVirtWidth(80)", w.pixToVirtWidth(80), 0.1},
        {"pixToVirtHeight(60)", w.pixToVirtHeight(60), 0.1},
        {"curPixToVirtX(50)", w.curPixToVirtX(50), 0.25},
        {"curPixToVirtY(10)", w.curPixToVirtY(10), 0.25},
        {"curPixToVirtWidth(100)", w.curPixToVirtWidth(100), 0.5},
        {"curPixToVirtHeight(40)", w.curPixToVirtHeight(40), 1.0},
    };
    for (const DoubleCase& c : doubles) EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
}

TEST_F(WindowGeometryTest, SettersKeepBothUnitsInStep) {
    Window w;
    w.setParentPixSize(800, 400);
    w.setVirtPos(0.25, 0.5);
    EXPECT_EQ(w.getPixPosX(), 200);
    EXPECT_EQ(w.getPixPosY(), 200);
    w.setPixPosX(80);
    w.setPixPosY(-40);
    EXPECT_DOUBLE_EQ(w.getVirtPosX(), 0.1);
    EXPECT_DOUBLE_EQ(w.getVirtPosY(), -0.1);
    w.setVirtSize(0.5, 0.25);
    EXPECT_EQ(w.getPixWidth(), 400);
    EXPECT_EQ(w.getPixHeight(), 100);
    w.setPixSize(80, 40);
    EXPECT_DOUBLE_EQ(w.getVirtWidth(), 0.1);
    EXPECT_DOUBLE_EQ(w.getVirtHeight(), 0.1);

    // Every explicit size setter clears the natural-size flag.
    struct Setter {
        const char* name;
        void (*apply)(Window&);
    };
    const std::vector<Setter> setters = {
        {"setPixWidth", [](Window& x) { x.setPixWidth(10); }},
        {"setPixHeight", [](Window& x) { x.setPixHeight(10); }},
        {"setVirtWidth", [](Window& x) { x.setVirtWidth(0.1); }},
        {"setVirtHeight", [](Window& x) { x.setVirtHeight(0.1); }},
    };
    for (const Setter& s : setters) {
        struct Bare : Window {
            bool natural() const { return naturalSize; }
        } bare;
        EXPECT_TRUE(bare.natural()) << s.name;
        s.apply(bare);
        EXPECT_FALSE(bare.natural()) << s.name;
    }
}

// ---------------------------------------------------------------- alignment

TEST_F(WindowGeometryTest, AlignmentCodesPlaceTheWindow) {
    struct Case {
        const char* what;
        int alignX, alignY;
        int alX, alY;  // aligned position, pixels
        int width, height;
        int parentWidth, parentHeight;
        int wantX, wantY;
    };
    const std::vector<Case> cases = {
        {"left, top", alignLeft, alignTop, 10, 20, 100, 50, 800, 600, 10, 20},
        // The offset runs from the parent's far edge to the window's far edge.
        {"right: 800 - 100 - 10", alignRight, alignTop, 10, 20, 100, 50, 800, 600, 690, 20},
        {"bottom: 600 - 50 - 20", alignLeft, alignBottom, 10, 20, 100, 50, 800, 600, 10, 530},
        // Centring ignores the offset and rounds half up.
        {"centre of 801: round(350.5)", alignCenter, alignTop, 10, 20, 100, 50, 801, 600, 351, 20},
        {"centre both", alignCenter, alignCenter, 10, 20, 100, 51, 800, 600, 350, 275},  // round(274.5)
        {"right, bottom", alignRight, alignBottom, 0, 0, 100, 50, 800, 600, 700, 550},
        // Codes of the other axis, or unknown ones, leave the axis alone.
        {"alignX top leaves x", alignTop, alignTop, 10, 20, 100, 50, 800, 600, 77, 20},
        {"alignY left leaves y", alignLeft, alignLeft, 10, 20, 100, 50, 800, 600, 10, 66},
        {"alignX 9 leaves x", 9, alignBottom, 10, 20, 100, 50, 800, 600, 77, 530},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Placed p(c.parentWidth, c.parentHeight);
        p.child.setPixSize(c.width, c.height);
        p.child.setAlign(c.alignX, c.alignY);
        p.child.setPixAlPos(c.alX, c.alY);
        p.child.setPixPosX(77);
        p.child.setPixPosY(66);
        p.update();
        EXPECT_EQ(p.child.getPixPosX(), c.wantX);
        EXPECT_EQ(p.child.getPixPosY(), c.wantY);
    }
}

TEST_F(WindowGeometryTest, VirtualAlignmentFollowsTheParentsSize) {
    struct Case {
        const char* what;
        int alignX;
        double virtAlX, virtWidth;
        double wantVirtX;
        int wantPixX800, wantPixX600;
    };
    const std::vector<Case> cases = {
        {"left", alignLeft, 0.25, 0.5, 0.25, 200, 150},
        {"right", alignRight, 0.1, 0.5, 0.4, 320, 240},
        {"centre", alignCenter, 0.3, 0.5, 0.25, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Placed p(800, 600);
        p.child.setUseVirtCoordPos(true, true);
        p.child.setUseVirtCoordDim(true, true);
        p.child.setAlign(c.alignX, alignTop);
        p.child.setVirtAlPos(c.virtAlX, 0.0);
        p.child.setVirtSize(c.virtWidth, 0.5);
        p.update();
        EXPECT_DOUBLE_EQ(p.child.getVirtPosX(), c.wantVirtX);
        EXPECT_EQ(p.child.getPixPosX(), c.wantPixX800);
        EXPECT_EQ(p.child.getPixWidth(), 400);
        // The parent shrinks: the child follows at its next update.
        p.parent.setPixSize(600, 600);
        p.update();
        EXPECT_EQ(p.child.getPixPosX(), c.wantPixX600);
        EXPECT_EQ(p.child.getPixWidth(), 300);
    }
}

TEST_F(WindowGeometryTest, MasterFlagIsPerAxis) {
    Placed p(800, 600);
    // Width follows the parent, height stays in pixels; position x virtual, y pixels.
    p.child.setUseVirtCoordDim(true, false);
    p.child.setUseVirtCoordPos(true, false);
    p.child.setVirtSize(0.5, 0.5);
    p.child.setPixHeight(120);
    p.child.setVirtAlPos(0.5, 0.0);
    p.child.setPixAlPosY(30);
    p.update();
    EXPECT_EQ(p.child.getPixWidth(), 400);
    EXPECT_EQ(p.child.getPixHeight(), 120);
    EXPECT_DOUBLE_EQ(p.child.getVirtHeight(), 0.2);
    EXPECT_EQ(p.child.getPixPosX(), 400);
    EXPECT_EQ(p.child.getPixPosY(), 30);

    p.parent.setPixSize(400, 300);
    p.update();
    EXPECT_EQ(p.child.getPixWidth(), 200) << "virtual master follows";
    EXPECT_EQ(p.child.getPixHeight(), 120) << "pixel master stays";
    EXPECT_DOUBLE_EQ(p.child.getVirtHeight(), 0.4) << "the other unit is recomputed";
    EXPECT_EQ(p.child.getPixPosX(), 200);
    EXPECT_EQ(p.child.getPixPosY(), 30);
    EXPECT_DOUBLE_EQ(p.child.getVirtPosY(), 0.1);

    // A position set directly lasts only until the update places the window again.
    p.child.setPixPosX(5);
    EXPECT_EQ(p.child.getPixPosX(), 5);
    p.update();
    EXPECT_EQ(p.child.getPixPosX(), 200);
}

TEST_F(WindowGeometryTest, ChildrenReadTheirParentsValuesOfTheSameTick) {
    Window a, b, c;
    root()->addWindow(&a);
    a.addWindow(&b);
    b.addWindow(&c);
    a.setPixAlPos(100, 50);
    a.setPixSize(400, 300);
    b.setAlign(alignRight, alignBottom);
    b.setPixAlPos(10, 20);
    b.setPixSize(100, 80);
    c.setPixAlPos(5, 6);
    c.setPixSize(10, 10);
    tick();
    EXPECT_EQ(b.getPixPosX(), 290);
    EXPECT_EQ(b.getPixPosY(), 200);
    EXPECT_EQ(b.getLeft(), 390);
    EXPECT_EQ(b.getTop(), 250);
    EXPECT_EQ(c.getParentPixPosX(), 390);
    EXPECT_EQ(c.getParentPixPosY(), 250);
    EXPECT_EQ(c.getParentPixWidth(), 100);
    EXPECT_EQ(c.getParentPixHeight(), 80);
    EXPECT_EQ(c.getLeft(), 395);
    EXPECT_EQ(c.getTop(), 256);
}

TEST_F(WindowGeometryTest, CentringUsesTheScreenSize) {
    Window w;
    w.setPixSize(201, 100);
    w.setCenterX();
    w.setCenterY();
    root()->addWindow(&w);
    tick();
    EXPECT_EQ(w.getPixPosX(), 299) << "(800 - 201) / 2, integer division";
    EXPECT_EQ(w.getPixPosY(), 250);
}

// ---------------------------------------------------------------- sprite rectangle

TEST_F(WindowGeometryTest, DefaultAndRootSpriteRectangles) {
    Window w;
    EXPECT_EQ(w.getSpriteLeft(), -400);
    EXPECT_EQ(w.getSpriteRight(), 400);
    EXPECT_EQ(w.getSpriteTop(), -300);
    EXPECT_EQ(w.getSpriteBottom(), 300);
    // The window's top-left shows the sprite point (-400, -300).
    EXPECT_EQ(w.screenToSpriteX(0), -400);
    EXPECT_EQ(w.screenToSpriteY(0), -300);

    // Standard font 0 unless told otherwise.
    EXPECT_EQ(w.getFont(), Fonts::instance()->getFont(0));
    w.setFont(3);
    EXPECT_EQ(w.getFont(), Fonts::instance()->getFont(3));
    EXPECT_NE(w.getFont(), nullptr);
    w.setFont(6);
    EXPECT_EQ(w.getFont(), nullptr) << "no such standard font";

    // A root sprite coordinate is a screen pixel.
    Window* r = root();
    EXPECT_EQ(r->getPixWidth(), 800);
    EXPECT_EQ(r->getPixHeight(), 600);
    for (int x : {0, 1, 399, 799}) {
        EXPECT_EQ(r->spriteToScreenX(x), x);
        EXPECT_EQ(r->screenToSpriteX(x), x);
        EXPECT_EQ(manager()->screenToSpriteX(x), x);
        EXPECT_EQ(manager()->screenToSpriteY(x), x);
    }
}

TEST_F(WindowGeometryTest, SpriteConversions) {
    Window w;
    w.setParentPixPos(100, 50);
    w.setPixAlPos(20, 10);
    w.setPixSize(400, 200);
    w.calcAlignCoord();
    // Twice as wide and high as the pixels: 2 world units per pixel.
    w.setSpriteLeft(-200);
    w.setSpriteRight(600);
    w.setSpriteTop(1000);
    w.setSpriteBottom(1400);

    struct Case {
        const char* what;
        double got, want;
    };
    const std::vector<Case> cases = {
        {"spriteToScreenXDouble(-200): left edge", w.spriteToScreenXDouble(-200), 120},
        {"spriteToScreenXDouble(600): right edge", w.spriteToScreenXDouble(600), 520},
        {"spriteToScreenXDouble(1)", w.spriteToScreenXDouble(1), 220.5},
        {"spriteToScreenYDouble(1200)", w.spriteToScreenYDouble(1200), 160},
        {"spriteToScreenX(1.0) rounds half up", double(w.spriteToScreenX(1.0)), 221},
        {"spriteToScreenX(int 1)", double(w.spriteToScreenX(1)), 221},
        {"spriteToScreenY(1001.0)", double(w.spriteToScreenY(1001.0)), 61},  // 60.5
        {"spriteToScreenY(int 1001)", double(w.spriteToScreenY(1001)), 61},
        {"spriteToScreenWidth(100)", w.spriteToScreenWidth(100), 50},
        {"spriteToScreenHeight(100)", w.spriteToScreenHeight(100), 50},
        // The inverse only shifts: it ignores the scale.
        {"screenToSpriteX(220)", double(w.screenToSpriteX(220)), -100},
        {"screenToSpriteY(160)", double(w.screenToSpriteY(160)), 1100},
        {"windowToSpriteX(10)", double(w.windowToSpriteX(10)), -190},
        {"windowToSpriteY(10)", double(w.windowToSpriteY(10)), 1010},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.what;
    EXPECT_NE(w.screenToSpriteX(w.spriteToScreenX(100)), 100) << "no inverse when the scale is not 1";

    // A point of the parent's space (pixels from the parent's top-left).
    int sx = 0, sy = 0;
    w.parToSprite(120, 60, sx, sy);
    EXPECT_EQ(sx, -100);  // 100 pixels into the window
    EXPECT_EQ(sy, 1050);
}

TEST_F(WindowGeometryTest, SpriteOffsetAndMouseSpritePosition) {
    Window w;
    root()->addWindow(&w);
    w.setPixAlPos(100, 100);
    w.setPixSize(200, 200);
    w.setSpriteLeft(1000);
    w.setSpriteTop(2000);
    w.setSpriteRight(1200);
    w.setSpriteBottom(2200);
    pointerTo(150, 170);
    tick();
    const Vector2d p = w.getMouseSpritePos();
    EXPECT_EQ(p.x, 1050);
    EXPECT_EQ(p.y, 2070);
    EXPECT_EQ(w.spriteToScreenX(1050), 150);
}

// ---------------------------------------------------------------- opacity

TEST_F(WindowGeometryTest, OpacityMultipliesDownTheTree) {
    Window a, b, c;
    root()->addWindow(&a);
    a.addWindow(&b);
    b.addWindow(&c);
    struct Case {
        double a, b, c;
        double wantA, wantB, wantC;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 1, 1, 1},
        {0.5, 0.5, 0.5, 0.5, 0.25, 0.125},
        {1.5, 0.5, 1, 1, 0.5, 0.5},      // stored as 1
        {0.8, -0.2, 1, 0.8, 0, 0},        // stored as 0
        {0, 1, 1, 0, 0, 0},
    };
    for (const Case& k : cases) {
        a.setOpacitySelf(k.a);
        b.setOpacitySelf(k.b);
        c.setOpacitySelf(k.c);
        tick();
        EXPECT_DOUBLE_EQ(a.getOpacity(), k.wantA);
        EXPECT_DOUBLE_EQ(b.getOpacity(), k.wantB);
        EXPECT_DOUBLE_EQ(c.getOpacity(), k.wantC);
    }
    a.setOpacitySelf(1.5);
    EXPECT_EQ(a.getOpacitySelf(), 1.0);
    a.setOpacity(-3);
    EXPECT_EQ(a.getOpacity(), 0.0);
}

// ---------------------------------------------------------------- tooltip

TEST_F(WindowGeometryTest, TooltipShowsAfterItsDelayOnTheWindowingStep) {
    Log log;
    ProbeWindow w(&log, "w", 100, 100, 200, 100);
    w.setTooltip(true, "Hello");
    root()->addWindow(&w);
    Tooltip* tip = manager()->getTooltip();

    // The pointer rests over the window with no button held.
    pointerTo(150, 120);
    int ticks = 0;
    while (!tip->isShown() && ticks < 100) {
        tick();
        ++ticks;
    }
    // 0.7 s at 16 ms per tick: the timer passes 0.7 in the 44th tick (0.704 s).
    EXPECT_EQ(ticks, 44);
    EXPECT_EQ(tip->getText(), "Hello");
    EXPECT_EQ(tip->getPosX(), 150) << "at the pointer's screen position";
    EXPECT_EQ(tip->getPosY(), 120 + 35) << "below the pointer";

    // It stays where it first appeared while the pointer rests inside.
    pointerTo(160, 130);
    tick();
    EXPECT_TRUE(tip->isShown());
    EXPECT_EQ(tip->getPosX(), 150);

    // Leaving hides it in that very tick.
    pointerTo(500, 500);
    tick();
    EXPECT_FALSE(tip->isShown());
    EXPECT_FALSE(w.isTooltipShown());

    // A press resets the timer and hides it too.
    pointerTo(150, 120);
    tick(50);
    EXPECT_TRUE(tip->isShown());
    press(150, 120);
    tick();
    EXPECT_FALSE(tip->isShown());
    release(150, 120);
    tick();
    EXPECT_FALSE(tip->isShown()) << "a release where the press began starts no timer";
}

TEST_F(WindowGeometryTest, TooltipDelayRunsOnRealTimeNotTheGameSpeed) {
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.what);
        setPace(pace);
        ProbeWindow w(nullptr, "w", 100, 100, 200, 100);
        w.setTooltip(true, "Hello");
        w.setTooltipVisibleAfter(0.1025);
        root()->addWindow(&w);
        pointerTo(150, 120);
        int ticks = 0;
        while (!w.isTooltipShown() && ticks < 1000) {
            tick();
            ++ticks;
        }
        expectSteps(pace);
        // The first tick whose sum of windowing steps passes the delay.
        EXPECT_EQ(ticks, int(std::floor(0.1025 / pace.windowingStep)) + 1);
        pointerTo(-1000, -1000);
        tick();
        root()->removeWindow(&w);
    }
}

TEST_F(WindowGeometryTest, TooltipDelayAndDrop) {
    Log log;
    ProbeWindow source(&log, "source", 0, 0, 100, 100);
    ProbeWindow target(&log, "target", 200, 0, 100, 100);
    target.setTooltip(true, "T");
    target.setTooltipVisibleAfter(0.1);
    root()->addWindow(&source);
    root()->addWindow(&target);
    Tooltip* tip = manager()->getTooltip();

    // A press that began elsewhere released over the window starts its timer.
    press(50, 50);
    tick();
    pointerTo(250, 50);
    tick();
    EXPECT_FALSE(tip->isShown()) << "entering with the button held starts no timer";
    release(250, 50);
    tick(6);
    EXPECT_FALSE(tip->isShown()) << "0.096 s";
    tick();
    EXPECT_TRUE(tip->isShown()) << "0.112 s";
}

TEST_F(WindowGeometryTest, TooltipPlacementAndLook) {
    Tooltip* tip = manager()->getTooltip();
    Font* font = Fonts::instance()->getFont(0);
    ASSERT_NE(font, nullptr);
    const str text = "Hello tooltip";
    // The box is the text plus margins of 3 and 1 pixels.
    const int w = font->getStringWidth(text) + 6;
    const int h = font->getHeightPix() + 2;
    ASSERT_GT(w, 6);
    ASSERT_EQ(h, 19);
    struct Case {
        int x, y, wantX, wantY;
    };
    const std::vector<Case> cases = {
        {2, 100, 5, 135},                 // kept 5 pixels from the left
        {400, 100, 400, 135},             // below the pointer, clear of its picture
        {790, 100, 800 - w - 5, 135},     // kept 5 pixels from the right
        {400, 541, 400, 576},             // 541 + 35 + 19 = 595: still fits
        {400, 542, 400, 542 - h - 6},     // above the pointer
    };
    for (const Case& c : cases) {
        tip->setShow(c.x, c.y, text);
        EXPECT_EQ(tip->getPosX(), c.wantX) << c.x;
        EXPECT_EQ(tip->getPosY(), c.wantY) << c.y;
    }

    // A pale box, the text, then a dark outline, all in screen pixels.
    tip->setShow(400, 100, text);
    TRenderer::GetInstance()->StartRecording();
    tip->draw();
    const auto records = TRenderer::GetInstance()->StopRecording();
    ASSERT_GE(records.size(), 6u) << "box, text, four edges";
    const auto& box = records.front().vertices;
    ASSERT_EQ(box.size(), 6u);
    EXPECT_EQ(box[0].pos, TVec2(399, 134));
    EXPECT_EQ(box[4].pos, TVec2(float(400 + w + 1), float(135 + h + 1)));
    EXPECT_EQ(box[0].color, TColor32(229, 229, 255, 255));
    for (size_t i = records.size() - 4; i < records.size(); ++i)
        EXPECT_EQ(records[i].vertices[0].color, TColor32(0, 0, 51, 255)) << i;
    EXPECT_GT(records.size(), 5u) << "the text draws between them";

    // Hidden at every tick until a window asks again.
    tip->update();
    EXPECT_FALSE(tip->isShown());
    TRenderer::GetInstance()->StartRecording();
    tip->draw();
    EXPECT_TRUE(TRenderer::GetInstance()->StopRecording().empty());
}

// ---------------------------------------------------------------- outside fill

TEST_F(WindowGeometryTest, OutsideFillCoversTheScreenAroundTheWindow) {
    Window w;
    w.setPixAlPos(100, 50);
    w.setPixSize(600, 500);
    w.setFillOutside(true);
    w.setOpacitySelf(0.5);
    root()->addWindow(&w);
    tick();
    const auto records = tickRecorded();
    ASSERT_EQ(records.size(), 4u);
    // Left, right, above, below the hole; black at the window's opacity.
    const float want[4][4] = {{0, 0, 100, 600}, {700, 0, 800, 600}, {100, 0, 700, 50}, {100, 550, 700, 600}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& v = records[i].vertices;
        ASSERT_EQ(v.size(), 6u);
        EXPECT_EQ(v[0].pos, TVec2(want[i][0], want[i][1])) << i;
        EXPECT_EQ(v[4].pos, TVec2(want[i][2], want[i][3])) << i;
        EXPECT_EQ(v[0].color, TColor32(0, 0, 0, 127));
    }

    // A window as large as the screen fills nothing.
    w.setPixAlPos(0, 0);
    w.setPixSize(800, 600);
    tick();
    EXPECT_TRUE(tickRecorded().empty());
}

}  // namespace
