// The played level fixture's bodies that reach into the entity, apart from
// its header so that its tests compile the entity's class only where they use it.
#include "PlayedLevelFixture.h"

#include "world/ElementEntity.h"

#include <cmath>

std::shared_ptr<ElementEntity> PlayedLevelTest::entityOf(const char* name, double area) {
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

bool PlayedLevelTest::eat(const std::shared_ptr<ElementEntity>& meal, int most) {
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
