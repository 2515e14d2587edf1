/*
 * Matches each meal to its record by walking the list and comparing eaten indices, and appends a
 * record only when none matches.
 */
#include "play/EatenEntities.h"

#include "world/ElementEntity.h"

EatenEntities::~EatenEntities() { clear(); }

void EatenEntities::addEntity(std::shared_ptr<ElementEntity> entity) {
    if (!entity) return;
    const int index = entity->getEatenEntityIndex();
    for (auto& record : entityNums) {
        if (record->eatenIndex == index) {
            ++record->num;
            return;
        }
    }
    auto record = std::make_unique<EntityNum>();
    record->eatenIndex = index;
    record->num = 1;
    entityNums.push_back(std::move(record));
}

// The index counts down along the walk: 2 passes two records and returns the third, while a list
// of two runs out and gives null.
EntityNum* EatenEntities::getEntityNumByIndex(int index) {
    if (index < 0) return nullptr;
    for (auto& record : entityNums) {
        if (index == 0) return record.get();
        --index;
    }
    return nullptr;
}

void EatenEntities::clear() {
    while (!entityNums.empty()) entityNums.pop_back();
}
