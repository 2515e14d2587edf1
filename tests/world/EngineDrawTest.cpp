// What the element engine draws: its layers by group, the developer views
// (quadtree grid, physics shapes) as the host's switches say, and the shared
// animated sprite of decorations showing one animation.
#include "world/ElementDecoration.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementWall.h"
#include "world/Layer.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefs.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/media/Animation.h"
#include "zgui/media/CellOrAnimation.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/Sprite.h"

#include "WorldFixture.h"
#include "WorldPictures.h"

#include <gtest/gtest.h>

namespace {

// Each test puts elements into an engine loaded with three layers, then measures what a draw call
// produces. Two measures are used: the counter a box keeps of its own draws, and the number of
// entries recorded while a draw runs. The recorded numbers are mostly compared with each other, so
// a test draws once as a baseline, changes a switch on the shared host and draws again. The
// decoration tests instead look at which sprite an element holds after the engine's step that
// follows loading.
class EngineDrawTest : public WorldPictures {
protected:
    EngineDrawTest() : engine(nullptr, &host) {
        ZGUI::XmlDocument doc;
        // Tests address these layers by index: 0 and 2 carry no drawabove flag and belong to one
        // group, 1 to the other. Layer 2 also turns sorted drawing off, so the first group holds
        // both kinds.
        doc.loadString("<elementengine><layer name=\"below\"/><layer name=\"above\" drawabove=\"true\"/>"
                       "<layer name=\"below too\" sorteddraw=\"false\"/></elementengine>");
        ZGUI::XmlElement root = doc.getRoot();
        engine.readXML(root, nullptr);
    }
    // The body of a destructor runs before the members go, so the shapes instance is deleted while
    // the engine and host still exist.
    ~EngineDrawTest() override { ZGUI::Shapes::deleteInstance(); }

    std::shared_ptr<BoxElement> box(int layer) {
        auto b = std::make_shared<BoxElement>(0, 0, 20);
        engine.addElement(b, layer);
        return b;
    }
    size_t drawn(const std::function<void()>& draw) { return record(draw).size(); }

    // Must stay declared above the engine, which takes its address on construction: members are
    // built in this order and destroyed in reverse, so the host outlives the engine.
    RecordingHost host;
    ElementEngine engine;
    SpriteCamera camera;
};

TEST_F(EngineDrawTest, LayerGroupsAreDrawnByTheirFlag) {
    auto below = box(0), above = box(1), belowToo = box(2);
    engine.drawDontDrawAboveLayers(&camera, 0, 0, 800, 600);
    EXPECT_EQ(below->drawn, 1);
    EXPECT_EQ(above->drawn, 0);
    EXPECT_EQ(belowToo->drawn, 1);
    // The counters add up over calls, so an unchanged 1 for the lower box shows that this call
    // skipped it.
    engine.drawDrawAboveLayers(&camera, 0, 0, 800, 600);
    EXPECT_EQ(below->drawn, 1);
    EXPECT_EQ(above->drawn, 1);

    // Flags go by layer index: only index 2 is both set and backed by a layer, which takes its box
    // from 1 draw to 2. The fourth flag has no layer to select.
    std::vector<bool> flags = {false, false, true, true};  // more flags than layers
    engine.draw(&camera, 0, 0, 800, 600, flags);
    EXPECT_EQ(belowToo->drawn, 2);
    std::vector<bool> few = {true};
    engine.draw(&camera, 0, 0, 800, 600, few);
    EXPECT_EQ(below->drawn, 2);
    EXPECT_EQ(belowToo->drawn, 2) << "a layer without a flag is not drawn";
}

TEST_F(EngineDrawTest, TheGridFollowsTheHostsSwitch) {
    box(0);
    const size_t plain = drawn([&] { engine.drawDontDrawAboveLayers(&camera, 0, 0, 800, 600); });
    host.showGrid = true;
    const size_t withGrid = drawn([&] { engine.drawDontDrawAboveLayers(&camera, 0, 0, 800, 600); });
    EXPECT_GT(withGrid, plain);
}

TEST_F(EngineDrawTest, ThePhysicsViewFollowsTheHostsSwitchFromTheNextUpdate) {
    // An entity draws nothing of its own yet: only the physics view shows it.
    auto e = std::make_shared<ElementEntity>();
    // Shape and size are set before the entity is added, because adding it is what makes its
    // physics body.
    auto circle = std::make_shared<ShapeDefCircle>();
    circle->setRadius(0.5);
    e->getShapeDefs()->addShape(circle);
    e->setWidth(40);
    e->calcOtherVars();
    engine.addElement(e, 0);
    // Draws without updating, so a change of the host's switch can be seen apart from the update
    // that takes it up.
    auto frame = [&] { return drawn([&] { engine.drawDontDrawAboveLayers(&camera, 0, 0, 800, 600); }); };
    const size_t off = frame();
    host.showCollisionInfo = true;
    EXPECT_EQ(frame(), off) << "the switch is read by the update";
    engine.update(tickWith(&host), &camera);
    EXPECT_TRUE(engine.getDebugDraw());
    const size_t on = frame();
    EXPECT_GT(on, off);
    host.showCollisionInfo = false;
    engine.update(tickWith(&host), &camera);
    EXPECT_FALSE(engine.getDebugDraw());
    EXPECT_EQ(frame(), off);
}

TEST_F(EngineDrawTest, DecorationsOfOneAnimationShareOneSpriteAdvancedOncePerUpdate) {
    std::vector<std::shared_ptr<ElementDecoration>> walkers;
    for (int i = 0; i < 10; ++i) {
        auto d = std::make_shared<ElementDecoration>();
        d->setAnimationName("walk");
        d->setPos(ZGUI::Vector2d(i * 100, 0));
        // Odd ones go to layer 0 and even ones to layer 2, five each, so the sharing must reach
        // across layers.
        engine.addElement(d, i % 2 ? 0 : 2);
        walkers.push_back(d);
    }
    auto blinker = std::make_shared<ElementDecoration>();
    blinker->setAnimationName("blink");
    engine.addElement(blinker, 0);
    auto still = std::make_shared<ElementDecoration>();
    still->setImageName("leg");
    engine.addElement(still, 0);
    // Noted before the sharing step, to show later that the step left this sprite in place.
    ZGUI::Sprite* ownStill = still->getSprite();

    engine.initPostLoadVars(false);
    ASSERT_EQ(engine.getTileAnimations().size(), 2u) << "walk and blink";
    // The map holds weak pointers, so this raw pointer stays valid only while decorations keep the
    // sprite alive.
    ZGUI::Sprite* shared = engine.getTileAnimations().at("walk").lock().get();
    for (const auto& d : walkers) {
        EXPECT_EQ(d->getSprite(), shared);
        EXPECT_TRUE(d->getCentralAnimUpdate());
    }
    EXPECT_EQ(still->getSprite(), ownStill) << "a cell is not shared";
    EXPECT_FALSE(still->getCentralAnimUpdate());

    const double before = shared->getAnimation()->getTimePosition();
    engine.update(tickWith(&host), &camera);
    // One update is a step of 0.016; if each of the ten walkers advanced the sprite, it would have
    // moved by 0.16.
    EXPECT_NEAR(shared->getAnimation()->getTimePosition() - before, 0.016, 1e-9) << "one step, not ten";
}

// A copy of a decoration showing a shared sprite (the level editor's copy and
// paste) outlives the engine that shared it, and still draws.
TEST_F(EngineDrawTest, ACopyOfASharedDecorationOutlivesItsEngine) {
    // Declared outside the block so that it survives the engine made inside it.
    std::shared_ptr<ElementDecoration> copy;
    {
        ElementEngine level(nullptr, &host);
        ZGUI::XmlDocument doc;
        doc.loadString("<elementengine><layer/></elementengine>");
        ZGUI::XmlElement root = doc.getRoot();
        level.readXML(root, nullptr);
        for (int i = 0; i < 2; ++i) {
            auto d = std::make_shared<ElementDecoration>();
            d->setAnimationName("walk");
            level.addElement(d, 0);
            if (i == 1) copy = d;
        }
        level.initPostLoadVars(false);
        ASSERT_TRUE(copy->getCentralAnimUpdate());
        // Replacing the pointer also lets go of the original, leaving only the clone to outlast
        // the engine.
        copy = std::static_pointer_cast<ElementDecoration>(copy->clone());
    }
    ASSERT_NE(copy->getSprite(), nullptr);
    EXPECT_EQ(copy->getCellOrAnimation().getAnimationDefName(), "walk");
    SpriteToScreen view;
    view.setToCamera(&camera, 1.0, 1.0, 0, 0, 800, 600);
    EXPECT_EQ(drawn([&] { copy->draw(&view); }), 1u);
}

TEST_F(EngineDrawTest, LoadingForEditingSharesNoSprite) {
    auto d = std::make_shared<ElementDecoration>();
    d->setAnimationName("walk");
    engine.addElement(d, 0);
    // The argument is true for editing; with false, the same decoration would get a shared sprite.
    engine.initPostLoadVars(true);
    EXPECT_TRUE(engine.getTileAnimations().empty());
    EXPECT_FALSE(d->getCentralAnimUpdate());
}

}  // namespace
