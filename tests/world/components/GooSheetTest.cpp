// The player's goo drawn by its own look over the built data set, for a
// person to look at: "goo-look.png" in the test's working folder. Goos with
// two eyes and with one (the second player's), heading every way, tinted
// grey and by meals, their pupils on the middle of the picture; then a
// blink frame by frame and their shadows.
#include "platform/TRenderer.h"
#include "world/VisualRepGoo.h"
#include "world/WorldHost.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Pathnames.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"
#include "zgui/ui/Manager.h"

#include "ComponentScene.h"

#include <cmath>

namespace {

using ZGUI::Vector2d;

// A goo travelling at a fixed velocity.
class Traveller : public ElementEntity {
public:
    Vector2d getVel() const override { return vel; }
    Vector2d vel;
};

// Every goo's pupils look at one point.
class SheetHost : public RecordingHost {
public:
    bool getEyeBallTarget(ElementEntity*, Vector2d& target) override {
        target = lookAt;
        return true;
    }
    Vector2d lookAt;
};

class GooSheetTest : public ComponentTest {
protected:
    GooSheetTest() {
        for (const char* cell : {"goohead", "gooeyes", "goopupils"})
            if (ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(cell))
                if (!pair->imageMap->getLoaded()) pair->imageMap->loadAllGraphics();
        TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
    }
    ~GooSheetTest() override {
        ZGUI::AnimationDefs::deleteInstance();
        ZGUI::ImageMaps::deleteInstance();
        ZGUI::Manager::deleteInstance();
        ZGUI::Pathnames::deleteInstance();
    }

    struct Goo {
        Vector2d pos;
        double width = 120;
        double heading = 0;  // the way it travels
        bool oneEye = false;
        ZGUI::Colour tint{0.7f, 0.7f, 0.7f, 1};
        double blinkShare = -1;  // of the blink's time, or no blink
        bool shadow = false;
    };

    // Poses a goo as an entity does, lets its head settle on its heading,
    // then draws it.
    void draw(const Goo& g) {
        Traveller entity;
        entity.setWidth(g.width);
        entity.vel = Vector2d(50, 0);
        entity.vel.rotatePoint(g.heading);
        VisualRepGoo look;
        if (g.oneEye) look.setOneEye();
        const ZGUI::AnimationDef* body = ZGUI::AnimationDefs::instance()->get("goo");
        const double natural = body ? 2.0 * std::max(std::abs(body->getExtentX1()), std::abs(body->getExtentX2())) : 1;
        for (int i = 0; i < 90; ++i) {
            look.setPos(g.pos);
            look.setWidth(g.width);
            look.setScaleDraw(g.width / natural);
            look.setBlitColour(g.tint.r, g.tint.g, g.tint.b, 1);
            look.updateDontAnim(&entity, installedTick());
        }
        if (g.blinkShare >= 0) {
            for (int i = 0; i < 400 && !look.getEyelid(0)->getAnimation(); ++i) look.update(&entity, installedTick());
            for (int i = 0; i < 2; ++i) {
                ZGUI::Animation* lid = look.getEyelid(i)->getAnimation();
                ASSERT_NE(lid, nullptr);
                lid->setTimePosition(lid->getAnimationDef()->getTime() * g.blinkShare);
            }
            look.setBlitColour(g.tint.r, g.tint.g, g.tint.b, 1);
        }
        if (g.shadow) {
            ZGUI::Colour black(0, 0, 0, 0.3f);
            Vector2d offset(0.08 * g.width, 0.1 * g.width);
            look.drawForceAllColour(nullptr, black, offset);
            look.setBlitColour(g.tint.r, g.tint.g, g.tint.b, 1);
        }
        look.draw(nullptr);
    }

    SheetHost host;
};

TEST_F(GooSheetTest, TheGooInBothModes) {
    TRenderer::GetInstance()->BeginFrame();
    ZGUI::Shapes::instance()->drawFillRect(nullptr, 0, 0, 800, 600, 0.2, 0.3, 0.2, 1);
    host.lookAt = Vector2d(400, 300);
    const ZGUI::Colour tints[] = {
        {0.7f, 0.7f, 0.7f, 1}, {1, 0.45f, 0.45f, 1}, {0.5f, 0.9f, 0.45f, 1}, {0.5f, 0.6f, 1, 1}, {1, 0.9f, 0.4f, 1}};
    const double headings[] = {0, 45, 150, 230, 300};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            Goo g;
            g.pos = Vector2d(90 + i * 155, 90 + row * 170);
            g.heading = headings[i];
            g.oneEye = row == 1;
            g.tint = tints[i];
            g.shadow = i == 2;
            draw(g);
        }
    for (int i = 0; i < 5; ++i) {
        Goo g;
        g.pos = Vector2d(60 + i * 95, 450);
        g.width = 80;
        g.heading = 90;
        g.oneEye = i == 4;
        g.blinkShare = 0.1 + i * 0.2;
        draw(g);
    }
    Goo big;
    big.pos = Vector2d(640, 470);
    big.width = 220;
    big.heading = 20;
    big.tint = ZGUI::Colour(0.85f, 0.55f, 1, 1);
    draw(big);
    EXPECT_TRUE(TRenderer::GetInstance()->SaveScreenshot("goo-look.png"));
}

}  // namespace
