/*
 * Looks up a rule's category index from its name.
 */
#include "world/EntityReaction.h"

#include "world/EntityAICategories.h"

void EntityReaction::setAICategoryFromString() {
    if (!allEntities) category = EntityAICategories::instance()->getCategoryFromName(categoryName);
}
