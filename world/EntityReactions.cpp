/*
 * Keeps an entity's reaction rules in order of precedence and answers with the first that fits the
 * other entity. Adding a rule chooses its place, and the lookup relies on that order and on
 * category names having been turned into indexes.
 */
#include "world/EntityReactions.h"

#include "world/Condition.h"
#include "world/ElementEntity.h"
#include "world/EntityReaction.h"

uint64_t EntityReactions::newMark() {
    // One counter serves all sets, so two sets do not draw the same mark; the first is 1.
    static uint64_t made = 0;
    return ++made;
}

EntityReactions::EntityReactions(const EntityReactions& other) {
    reactions.reserve(other.reactions.size());
    for (const auto& rule : other.reactions) {
        reactions.push_back(std::make_unique<EntityReaction>(*rule));
        noteRule(*rule);
    }
}

void EntityReactions::noteRule(const EntityReaction& rule) {
    if (rule.reaction == eat) eatsAlways = true;
    if (rule.deadlyEats && rule.reaction == damage) eatsWhenDeadly = true;
}

EntityReactions::~EntityReactions() = default;

void EntityReactions::addEntityReaction(EntityReaction* rule) {
    std::unique_ptr<EntityReaction> owned(rule);
    noteRule(*owned);
    mark = newMark();
    // A new rule goes in front, except that an all-entities rule passes the leading category
    // rules, and an unconditional one those of its own category name, which it could otherwise
    // hide.
    auto it = reactions.begin();
    for (; it != reactions.end(); ++it) {
        const EntityReaction& r = **it;
        if (owned->allEntities && !r.allEntities) continue;
        if (r.categoryName == owned->categoryName && owned->condition == Condition::always) continue;
        break;
    }
    reactions.insert(it, std::move(owned));
}

int EntityReactions::getReactionEffect(const ElementEntity* self, const ElementEntity* other, bool deadly) const {
    // With a ratio of 4, a moving non-player of area 41 ignores a static one of area 10.
    if (!self->isPlayer() && !other->isPlayer() && !self->getStaticBody() && other->getStaticBody() &&
        self->getActualArea() > self->getIgnoreIfBiggerArea() * other->getActualArea())
        return none;
    for (const auto& rule : reactions) {
        if (!rule->allEntities && rule->category != other->getAICategory()) continue;
        if (!Condition::conditionMet(rule->condition, self, other)) continue;
        return deadly && rule->deadlyEats && rule->reaction == damage ? eat : rule->reaction;
    }
    return collide;
}

void EntityReactions::setAICategoriesFromStrings() {
    mark = newMark();
    for (const auto& rule : reactions) rule->setAICategoryFromString();
}
