#pragma once
// A level of the built data set played in process with a recording host, a
// seeded random source and the fixed step, over the prototype table built on
// the built data set. What the creatures fire is placed in the level as the
// gameplay screen places it.
#include "defs/DefinitionSingletons.h"
#include "defs/ElementEntityDefs.h"
#include "world/CombineEffects.h"
#include "world/ElementEngine.h"
#include "world/SpriteCamera.h"
#include "zgui/core/PhysicsUnits.h"

#include "world/LifeFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

class WorldRowsLevelTest : public LifeTest {
protected:
    WorldRowsLevelTest() {
        ZGUI::Random::deleteInstance();
        ElementEntityDefs::instance();
    }
    ~WorldRowsLevelTest() override {
        host.goos.clear();
        host.level = nullptr;
        goo.reset();
        shots.clear();
        played.reset();
        CombineEffects::deleteInstance();
        deleteDefinitionSingletons();
    }

    // Loads the level with a clone of the table's goo of the area at the place.
    void load(const char* level, ZGUI::Vector2d gooAt, double gooArea) {
        ZGUI::Random::deleteInstance();  // the same draws for every load
        goo.reset();
        host.goos.clear();
        host.shots.clear();
        placed = 0;
        shots.clear();
        played = std::make_unique<Level>();
        played->setElementEngine(new ElementEngine(nullptr, &host));
        host.level = played.get();
        played->load(level, false);
        const std::shared_ptr<ElementEntity> row = ElementEntityDefs::instance()->getDef("goo");
        ASSERT_NE(row, nullptr);
        goo = std::make_shared<ElementEntity>(*row);
        goo->setActualArea(gooArea);
        goo->setDisplayArea(gooArea);
        goo->calcOtherVars();
        goo->setPos(gooAt);
        host.goos = {goo};
        played->getElementEngine()->addElement(goo, 0);
    }
    // Every entity of that name in the level, in no set order.
    std::vector<std::shared_ptr<ElementEntity>> named(const std::string& name) {
        std::vector<std::shared_ptr<Element>> all;
        played->getElementEngine()->getAllEntities(all);
        std::vector<std::shared_ptr<ElementEntity>> out;
        for (const auto& e : all)
            if (auto entity = std::static_pointer_cast<ElementEntity>(e); entity->getName() == name) out.push_back(entity);
        return out;
    }
    // The one entity of that name the level placed.
    std::shared_ptr<ElementEntity> only(const std::string& name) {
        std::vector<std::shared_ptr<Element>> all;
        played->getElementEngine()->getAllEntities(all);
        std::shared_ptr<ElementEntity> found;
        for (const auto& e : all) {
            auto entity = std::static_pointer_cast<ElementEntity>(e);
            if (entity->getName() != name) continue;
            EXPECT_EQ(found, nullptr) << "one " << name;
            found = entity;
        }
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Plays the seconds; with a push, the goo is driven at that velocity
    // (world units per second) every update.
    void play(double seconds, ZGUI::Vector2d push = {}) {
        const int updates = int(std::lround(seconds / dt()));
        for (int i = 0; i < updates; ++i) {
            if ((push.x != 0 || push.y != 0) && goo->getB2Body())
                goo->getB2Body()->SetLinearVelocity(ZGUI::PhysicsUnits::spriteToBox2dVec2(push));
            update();
        }
    }
    // One update of the level, then the shots it fired placed.
    void update() {
        played->getElementEngine()->update(tick(), &camera);
        placeShots();
    }
    // Each shot the host was asked for, placed as the gameplay screen places
    // it: a copy of its prototype, of the width, at the place and angle,
    // starting at the speed (in its own widths per second) along the angle.
    void placeShots() {
        for (; placed < host.shots.size(); ++placed) {
            const LifeHost::Shot& s = host.shots[placed];
            const std::shared_ptr<ElementEntity> prototype = ElementEntityDefs::instance()->getDef(s.name);
            if (!prototype) continue;
            std::shared_ptr<ElementEntity> shot = prototype->cloneEntity();
            shot->setEntityEmitter(nullptr);
            shot->setWasEmitted(true);
            shot->setLevel(played.get());
            shot->setWidth(s.width);
            shot->setPos(s.pos);
            shot->setAngle(s.angle);
            ZGUI::Vector2d velocity(s.speed, 0.0);
            velocity.setTheta(s.angle);
            shot->setInitialVelX(velocity.x);
            shot->setInitialVelY(velocity.y);
            shot->setDrawPriority(s.priority);
            shot->setAreaFromWidth();
            played->getElementEngine()->addElement(shot, s.layer);
            shots.push_back(shot);
        }
    }
    // The bites the goo took: each tells the host to take growth away.
    int bites() const { return int(std::count(host.calls.begin(), host.calls.end(), "removeSinglePlayerGrowth")); }
    // Plays until the goo is dead or the seconds have passed; the seconds
    // played.
    double playUntilGooDead(double seconds) {
        double t = 0;
        for (; t < seconds && !goo->getDead(); t += dt()) update();
        return t;
    }

    std::unique_ptr<Level> played;
    std::shared_ptr<ElementEntity> goo;
    SpriteCamera camera;
    // The shots placed, in the order fired.
    std::vector<std::shared_ptr<ElementEntity>> shots;
    size_t placed = 0;
};
