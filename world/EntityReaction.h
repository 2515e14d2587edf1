#pragma once
// One reaction rule of an entity: toward every entity, or toward one AI
// category, while a size condition holds, the entity shows a reaction code:
// 0 none, 1 default (a plain collision), 2 eat, 3 damage, 4 destroy itself
// on touch, 5 damage then destroy itself.
#include "platform/str.h"

class EntityReaction {
public:
    EntityReaction() = default;
    // Copies every field. A damage rule marked deadlyEats eats in a deadly
    // level: the contact path asks with the level's deadly flag.
    EntityReaction(const EntityReaction& other) = default;
    EntityReaction& operator=(const EntityReaction&) = delete;

    // The category index of the name (-1 when unknown); an all-entities
    // rule is left alone.
    void setAICategoryFromString();

    bool allEntities = false;
    str categoryName;
    int category = -1;
    int reaction = 0;
    int condition = 1;
    bool deadlyEats = false;
};
