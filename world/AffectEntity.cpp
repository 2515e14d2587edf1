/*
 * Matches a rule against a pair of entities, by category first and then by condition. A category
 * rule needs setAICategoryFromString before affect, because category holds -1 until the name is
 * looked up.
 */
#include "world/AffectEntity.h"

#include "world/Condition.h"
#include "world/ElementEntity.h"
#include "world/EntityAICategories.h"

AffectEntity::AffectEntity(bool all_, str categoryName_, bool affect_, int condition_)
    : all(all_), categoryName(std::move(categoryName_)), affectFlag(affect_), condition(condition_) {}

bool AffectEntity::affect(const ElementEntity* self, const ElementEntity* other) const {
    if (!all && category != other->getAICategory()) return false;
    return Condition::conditionMet(condition, self, other);
}

void AffectEntity::setAICategoryFromString() {
    if (!all) category = EntityAICategories::instance()->getCategoryFromName(categoryName);
}

// Compares names alone, so rules with different flags or conditions can still match.
bool AffectEntity::sameTarget(const AffectEntity& other) const { return categoryName == other.categoryName; }
