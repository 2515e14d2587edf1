#include "world/EntityReaction.h"

#include "world/EntityAICategories.h"
#include "world/EntityReactions.h"
#include "world/WorldHost.h"

EntityReaction::EntityReaction(const EntityReaction& other)
    : allEntities(other.allEntities),
      categoryName(other.categoryName),
      category(other.category),
      reaction(other.reaction),
      condition(other.condition),
      deadlyEats(other.deadlyEats) {
    WorldHost* host = WorldHost::current();
    if (host && host->getDeadly() && deadlyEats && reaction == EntityReactions::damage) reaction = EntityReactions::eat;
}

void EntityReaction::setAICategoryFromString() {
    if (!allEntities) category = EntityAICategories::instance()->getCategoryFromName(categoryName);
}
