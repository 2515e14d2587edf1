// A goo played on the built side-scrolling test level, in process: the
// engine's updates at the fixed step with the player's keys and mouse button
// as the framework's input messages. From its start it falls, is braked on
// entering the water, swims to the bank, climbs the 30 degree slope out of
// the water and jumps onto the ledge.
#include "platform/TEvent.h"
#include "world/ControllerGreyGoo.h"
#include "world/ElementEngine.h"
#include "world/ElementGooStart.h"
#include "world/EntityOnGround.h"
#include "zgui/core/Input.h"

#include "LifeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class SideLevelTest : public LifeTest {
protected:
    SideLevelTest() {
        side.setElementEngine(new ElementEngine(nullptr, &host));
        side.load("testside", false);
        host.level = &side;
        input()->setUseRelativeMouse(true);
        input()->update(1);
    }
    ~SideLevelTest() override {
        host.goos.clear();
        entities.clear();
        side.setElementEngine(nullptr);
        ZGUI::Input::deleteInstance();
    }
    static ZGUI::Input* input() { return ZGUI::Input::instance(); }

    // The player's goo as the game makes it, at the level's first goo start.
    std::shared_ptr<ElementEntity> placeGoo() {
        auto g = std::make_shared<ElementEntity>();
        auto circle = std::make_shared<ShapeDefCircle>();
        circle->setRadius(0.5);
        g->getShapeDefs()->addShape(circle);
        g->setPlayer(true);
        g->createEntityOnGround();
        g->addCenterGravBuoy(3500, 0);
        g->setLinearDamping(0);
        auto c = std::make_shared<ControllerGreyGoo>();
        c->setInputDevice(2);  // the arrows
        g->addController(c);
        g->setActualArea(side.gooStarts.at(0)->getArea());
        g->setDisplayArea(g->getActualArea());
        g->setPos(side.gooStarts.at(0)->getPos());
        g->setLevel(&side);
        side.getElementEngine()->addElement(g, 0);
        host.goos = {g};
        entities.push_back(g);
        return g;
    }
    // Updates with the keys held until the condition holds or the time runs
    // out; whether it held.
    bool playUntil(const std::vector<int>& keys, double seconds, const std::function<bool()>& done) {
        input()->messageAllUp();
        for (int key : keys) input()->messageKeyDown(key);
        for (double t = 0; t < seconds; t += dt()) {
            input()->update(1);
            // What the gameplay screen does before each world update.
            for (const auto& goo : host.goos)
                static_cast<ControllerGreyGoo&>(*goo->getController(0))
                    .setInput(ControllerGreyGoo::readInput(*input(), false, 0.5));
            side.getElementEngine()->update(tick(), nullptr);
            input()->resetUpdatedThisFrame();
            host.gameTime += dt();
            if (done()) return true;
        }
        return false;
    }

    Level side;
};

TEST_F(SideLevelTest, AGooFallsIsBrakedInTheWaterClimbsTheSlopeAndJumpsOntoTheLedge) {
    ASSERT_TRUE(side.sideScroll);
    ASSERT_EQ(side.waterLevel, 350);
    auto goo = placeGoo();
    EntityOnGround& ground = *goo->getEntityOnGround();

    // Falling through the air, faster than the water lets it go.
    double inAir = 0;
    ASSERT_TRUE(playUntil({}, 3, [&] {
        if (goo->isUnderwater()) return true;
        inAir = std::max(inAir, goo->getVel().y);
        return false;
    }));
    EXPECT_GT(inAir, 565.69 + 100);
    double fastest = 0;
    playUntil({}, 0.1, [&] {
        fastest = std::max(fastest, goo->getVel().y);
        return false;
    });
    EXPECT_GT(fastest, 0) << "still sinking";
    EXPECT_LE(goo->getVel().y, 565.69 + 1e-3) << "braked to the water's limit";

    // Across the water to the bank and up it, out of the water.
    bool climbed = false;
    ASSERT_TRUE(playUntil({TEvent::kRight, TEvent::kUp}, 20, [&] {
        const bool onSlope = goo->getPos().x > 650 && goo->getPos().x < 700 && !goo->isUnderwater();
        if (onSlope && ground.getVirtualOnGround()) {
            EXPECT_NEAR(ground.getGroundNormal().getTheta(), 120, 1) << "up the slope, 30 degrees off the vertical";
            climbed = true;
        }
        return goo->getPos().x > 860;
    }));
    EXPECT_TRUE(climbed) << "it stood on the slope on its way up";
    EXPECT_LT(goo->getPos().y, 300) << "on the flat top";

    // Against the ledge a press of the button lifts it on top.
    input()->messageLeftMouseDown(0, 0);
    EXPECT_TRUE(playUntil({TEvent::kRight}, 3, [&] {
        return goo->getPos().x > 930 && goo->getPos().y < 270 && ground.getVirtualOnGround();
    })) << goo->getPos().x << ", " << goo->getPos().y;
    input()->messageLeftMouseUp(0, 0);
}

}  // namespace
