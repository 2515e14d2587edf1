#pragma once
// A fixture level played as a player plays it: the arrow keys, pressed and
// released as events, steer the goo toward the entity it should eat, tick by
// tick on the virtual clock.
#include "GameFixture.h"

#include "platform/TEvent.h"
#include "play/EatenEntities.h"
#include "state/EntityNum.h"
#include "world/Element.h"
#include "world/ElementEngine.h"
#include "world/Level.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class PlayedLevelTest : public GameTest {
protected:
    void TearDown() override {
        releaseKeys();
        GameTest::TearDown();
    }

    // The level's live entity of that name and area; null without one.
    std::shared_ptr<ElementEntity> entityOf(const char* name, double area) {
        std::vector<std::shared_ptr<Element>> all;
        game->getLevel()->getElementEngine()->getAllEntities(all);
        for (const auto& e : all) {
            if (e->getElementType() != elementEntity) continue;
            auto entity = std::static_pointer_cast<ElementEntity>(e);
            if (entity->getName() == name && entity->getAlive() && std::fabs(entity->getActualArea() - area) < 1.0)
                return entity;
        }
        return nullptr;
    }

    // Meals so far in the level, every kind counted.
    int mealsEaten() const {
        int n = 0;
        for (const auto& record : game->getEatenEntities()->entityNums) n += record->num;
        return n;
    }

    // Steers the first goo onto the entity with the arrow keys until it has
    // eaten one more meal; false when that took more than `most` ticks.
    bool eat(const std::shared_ptr<ElementEntity>& meal, int most = 1500) {
        const int before = mealsEaten();
        for (int i = 0; i < most; ++i) {
            if (mealsEaten() > before) {
                releaseKeys();
                return true;
            }
            const ZGUI::Vector2d to = meal->getPos() - game->getGreyGoo(0)->getPos();
            // A band either side keeps the keys from flickering on the line.
            hold(TEvent::kLeft, to.x < -kBand);
            hold(TEvent::kRight, to.x > kBand);
            hold(TEvent::kUp, to.y < -kBand);
            hold(TEvent::kDown, to.y > kBand);
            step();
        }
        releaseKeys();
        return mealsEaten() > before;
    }

    void releaseKeys() {
        for (auto& [key, down] : held) hold(key, false);
    }

private:
    void hold(int32_t key, bool down) {
        bool& isDown = held[key];
        if (isDown == down) return;
        send({down ? TEvent::kKeyDown : TEvent::kKeyUp, key, 0, 0, 0});
        isDown = down;
    }

    static constexpr double kBand = 6.0;
    std::map<int32_t, bool> held;
};
