// The player goo's pictures in the built data set, drawn as the goo's look
// places them: the body animation and the head on the goo's centre, the eyes
// 0.17 of the width ahead and 0.095 to each side (both at 0.11 ahead and
// half as big again in one-eye mode), the pupils 0.06 of the width (0.09 in
// one-eye mode) from their eyes' centres toward what they look at, the lids
// over the eyes. Body, head and lids take the goo's tint; eyes and pupils
// keep their own colours. The last test draws "goo-look.png" for a person.
#include "platform/TRenderer.h"
#include "support/TestPlatform.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Timer.h"
#include "zgui/core/Vector2d.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/Sprite.h"
#include "zgui/ui/Manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using ZGUI::Sprite;
using ZGUI::Vector2d;

namespace {

struct Tint {
    float r, g, b;
};

constexpr Tint kGrey = {0.7f, 0.7f, 0.7f};

// One goo as its look would stand at one moment.
struct GooPose {
    Vector2d pos;
    double width = 160;  // screen pixels: the tests draw without a camera
    double heading = 0;  // degrees counter-clockwise
    bool oneEye = false;
    Tint tint = kGrey;
    Vector2d target;        // what the pupils look at
    double blinkAt = -1;    // time into the blink, or none
    double spin = 0;        // the body's own turn
};

double channel(uint32_t p, int shift) { return ((p >> shift) & 0xff) / 255.0; }
double red(uint32_t p) { return channel(p, 16); }
double green(uint32_t p) { return channel(p, 8); }
double blue(uint32_t p) { return channel(p, 0); }

Vector2d turned(Vector2d v, double degrees) {
    v.rotatePoint(degrees);
    return v;
}

class GooPicturesTest : public ::testing::Test {
protected:
    GooPicturesTest() {
        // Made first, the manager's and the registries' loading steps draw
        // before the tests do.
        ZGUI::Manager::instance();
        ZGUI::AnimationDefs::instance();
        // Only the goo's own pictures: loading every map takes seconds.
        for (const char* cell : {"goohead", "gooeyes", "goopupils"})
            if (ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(cell))
                if (!pair->imageMap->getLoaded()) pair->imageMap->loadAllGraphics();
        TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
    }
    ~GooPicturesTest() override {
        ZGUI::AnimationDefs::deleteInstance();
        ZGUI::ImageMaps::deleteInstance();
        ZGUI::Manager::deleteInstance();
        ZGUI::Timer::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
    }

    static ZGUI::AnimationDef* def(const char* name) { return ZGUI::AnimationDefs::instance()->get(name); }

    static Sprite cellSprite(const char* name) {
        Sprite s;
        if (ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(name)) {
            s.setImageMap(pair->imageMap);
            s.setCell(pair->cell);
        }
        return s;
    }

    // The goo's size in picture pixels: the body animation's extents.
    static double naturalWidth() {
        const ZGUI::AnimationDef* body = def("goo");
        return body ? 2.0 * std::max(std::abs(body->getExtentX1()), std::abs(body->getExtentX2())) : 1.0;
    }

    static Vector2d eyeOffset(const GooPose& g, int eye) {
        if (g.oneEye) return Vector2d(0.11, 0) * g.width;
        return Vector2d(0.17, eye == 0 ? 0.095 : -0.095) * g.width;
    }
    static Vector2d eyeCentre(const GooPose& g, int eye) { return g.pos + turned(eyeOffset(g, eye), g.heading); }

    // Where a pupil sits: toward the target, at most 90 degrees off the heading.
    static Vector2d pupilCentre(const GooPose& g, int eye) {
        const Vector2d e = eyeCentre(g, eye);
        double relative = (g.target - e).getTheta() - g.heading;
        ZGUI::setNeg180To180(relative);
        relative = std::clamp(relative, -90.0, 90.0);
        const double radius = (g.oneEye ? 0.09 : 0.06) * g.width;
        return g.pos + turned(turned(Vector2d(radius, 0), relative) + eyeOffset(g, eye), g.heading);
    }

    static void draw(const GooPose& g) {
        const double scale = g.width / naturalWidth(), eyeScale = scale * (g.oneEye ? 1.5 : 1);
        auto place = [&](Sprite& s, Vector2d at, double angle, double drawScale, bool tinted) {
            s.setPos(at);
            s.setAngle(angle);
            s.setScaleDraw(drawScale);
            if (tinted) s.setBlitColour(g.tint.r, g.tint.g, g.tint.b, 1);
            s.draw(nullptr);
        };
        Sprite body;
        body.playAnimation(def("goo"), 1, nullptr);
        place(body, g.pos, g.spin, scale, true);
        Sprite head = cellSprite("goohead");
        place(head, g.pos, g.heading + 60, scale, true);
        const int eyes = g.oneEye ? 1 : 2;
        for (int i = 0; i < eyes; ++i) {
            Sprite eye = cellSprite("gooeyes");
            place(eye, eyeCentre(g, i), 0, eyeScale, false);
        }
        for (int i = 0; i < eyes; ++i) {
            Sprite pupil = cellSprite("goopupils");
            place(pupil, pupilCentre(g, i), 45, eyeScale, false);
        }
        if (g.blinkAt < 0) return;
        for (int i = 0; i < eyes; ++i) {
            Sprite lid;
            lid.playAnimation(def("eyelid"), 1, nullptr);
            lid.getAnimation()->setTimePosition(g.blinkAt);
            place(lid, eyeCentre(g, i), g.heading + 90, eyeScale, true);
        }
    }

    static void clear() {
        TRenderer::GetInstance()->BeginFrame();
        ZGUI::Shapes::instance()->drawFillRect(nullptr, 0, 0, 800, 600, 0.2, 0.3, 0.2, 1);
    }

    uint32_t at(Vector2d p) const { return platform.pixel(int(std::lround(p.x)), int(std::lround(p.y))); }

    TestPlatform platform;  // over the built data set
};

TEST_F(GooPicturesTest, TheLookFindsItsPicturesAndTheBodyGivesItsSize) {
    for (const char* cell : {"goohead", "gooeyes", "goopupils"})
        EXPECT_NE(ZGUI::ImageMaps::instance()->getPair(cell), nullptr) << cell;
    ASSERT_NE(def("goo"), nullptr);
    ASSERT_NE(def("eyelid"), nullptr);
    EXPECT_TRUE(def("goo")->getLooping()) << "the body rolls on for ever";
    EXPECT_FALSE(def("eyelid")->getLooping()) << "one blink, then the look drops the lid";
    const ZGUI::AnimationDef* body = def("goo");
    EXPECT_EQ(body->getExtentX1(), -body->getExtentX2()) << "the goo is centred";
    EXPECT_EQ(body->getExtentY1(), -body->getExtentY2());
    EXPECT_EQ(body->getExtentX2(), body->getExtentY2()) << "a round goo";
    EXPECT_EQ(naturalWidth(), body->getLargestSourceWidth()) << "the body's cells span the natural size";
}

// Body and head are light, so the tint is what shows; the eyes stay white and
// the pupils dark in every tint and in both modes.
TEST_F(GooPicturesTest, TheTintShowsOnTheBodyAndNotOnTheEyes) {
    struct Case {
        const char* name;
        Tint tint;
        bool oneEye;
    };
    const Case cases[] = {
        {"grey", kGrey, false},
        {"red meal", {1.0f, 0.35f, 0.35f}, false},
        {"blue meal", {0.35f, 0.35f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        GooPose g;
        g.pos = Vector2d(400, 300);
        g.width = 200;
        g.heading = 0;
        g.oneEye = c.oneEye;
        g.tint = c.tint;
        g.target = Vector2d(400, 0);  // straight up: the pupils turn to the left of the heading
        draw(g);
        // The body behind the eyes: light, so it shows the tint nearly as it is.
        const uint32_t body = at(g.pos + Vector2d(-0.3 * g.width, 0.1 * g.width));
        EXPECT_NEAR(red(body), c.tint.r * 0.95, 0.1);
        EXPECT_NEAR(green(body), c.tint.g * 0.95, 0.1);
        EXPECT_NEAR(blue(body), c.tint.b * 0.95, 0.1);
        for (int eye = 0; eye < (c.oneEye ? 1 : 2); ++eye) {
            SCOPED_TRACE(eye);
            const Vector2d e = eyeCentre(g, eye), p = pupilCentre(g, eye);
            // Opposite the pupil, inside the rim, the eye is white.
            const uint32_t white = at(e + (e - p) * 0.8);
            EXPECT_GT(red(white), 0.85);
            EXPECT_GT(green(white), 0.85);
            EXPECT_GT(blue(white), 0.85);
            const uint32_t pupil = at(p);
            EXPECT_LT(red(pupil) + green(pupil) + blue(pupil), 0.4);
        }
    }
}

// Half-way through a blink the lids cover the pupils; at its end they are
// open again, so dropping the lid shows no jump.
TEST_F(GooPicturesTest, ABlinkClosesOverThePupilsAndOpensAgain) {
    const ZGUI::AnimationDef* eyelid = def("eyelid");
    ASSERT_NE(eyelid, nullptr);
    struct Case {
        const char* name;
        double share;  // of the blink's time
        bool covered;
    };
    const Case cases[] = {{"shut", 0.5, true}, {"at the end", 0.999, false}};
    for (const bool oneEye : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oneEye ? ", one eye" : ", two eyes"));
            clear();
            GooPose g;
            g.pos = Vector2d(400, 300);
            g.width = 200;
            g.heading = 90;
            g.oneEye = oneEye;
            g.target = g.pos + Vector2d(0, -500);  // straight ahead
            g.blinkAt = eyelid->getTime() * c.share;
            draw(g);
            const uint32_t pupil = at(pupilCentre(g, 0));
            const double brightness = red(pupil) + green(pupil) + blue(pupil);
            if (c.covered)
                EXPECT_GT(brightness, 1.0) << "the tinted lid, not the dark pupil";
            else
                EXPECT_LT(brightness, 0.4) << "the pupil shows";
        }
}

// Goos in both modes, looking about, tinted by meals and blinking, for a
// person to look at: "goo-look.png" in the test's working folder.
TEST_F(GooPicturesTest, SheetOfTheGooInBothModes) {
    clear();
    const Tint tints[] = {kGrey, {1.0f, 0.45f, 0.45f}, {0.5f, 0.9f, 0.45f}, {0.5f, 0.6f, 1.0f}, {1.0f, 0.9f, 0.4f}};
    const double headings[] = {0, 45, 150, 230, 300};
    const Vector2d target(400, 300);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            GooPose g;
            g.pos = Vector2d(90 + i * 155, 90 + row * 170);
            g.width = 120;
            g.heading = headings[i];
            g.oneEye = row == 1;
            g.tint = tints[i];
            g.target = target;
            g.spin = i * 70;
            draw(g);
        }
    // A blink, frame by frame, and a big goo beside a small one.
    const ZGUI::AnimationDef* eyelid = def("eyelid");
    ASSERT_NE(eyelid, nullptr);
    for (int i = 0; i < 5; ++i) {
        GooPose g;
        g.pos = Vector2d(60 + i * 95, 450);
        g.width = 80;
        g.heading = 90;
        g.oneEye = i == 4;
        g.target = g.pos + Vector2d(-200, -200);
        g.blinkAt = eyelid->getTime() * (0.1 + i * 0.2);
        draw(g);
    }
    GooPose big;
    big.pos = Vector2d(640, 470);
    big.width = 220;
    big.heading = 20;
    big.target = Vector2d(800, 600);
    big.tint = {0.85f, 0.55f, 1.0f};
    draw(big);
    EXPECT_TRUE(TRenderer::GetInstance()->SaveScreenshot("goo-look.png"));
}

}  // namespace
