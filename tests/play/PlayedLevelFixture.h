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
    std::shared_ptr<ElementEntity> entityOf(const char* name, double area);

    // Meals so far in the level, every kind counted.
    int mealsEaten() const {
        int n = 0;
        for (const auto& record : game->getEatenEntities()->entityNums) n += record->num;
        return n;
    }

    // Steers the first goo onto the entity with the arrow keys until it has
    // eaten one more meal; false when that took more than `most` ticks.
    bool eat(const std::shared_ptr<ElementEntity>& meal, int most = 1500);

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
