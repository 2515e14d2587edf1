#pragma once
// What the goos have eaten since the multi-level was loaded: one record per
// eatable kind with its count, in the order each kind was first eaten. Kinds
// outside the eatable catalogue (eaten index -1) share one record. Owns its
// records; a record stays valid until the next clear.
#include "state/EntityNum.h"

#include <list>
#include <memory>

class ElementEntity;

class EatenEntities {
public:
    EatenEntities() = default;
    ~EatenEntities();
    EatenEntities(const EatenEntities&) = delete;
    EatenEntities& operator=(const EatenEntities&) = delete;

    // Counts one eaten entity under its eaten index.
    void addEntity(std::shared_ptr<ElementEntity> entity);
    // The record at that position from the front; null out of range.
    EntityNum* getEntityNumByIndex(int index);
    void clear();

    // Readers walk the records from the first.
    std::list<std::unique_ptr<EntityNum>> entityNums;
};
