#pragma once
// An entity's ordered list of reaction rules. Asked about another entity it
// gives the reaction code of the first rule that aims at the other and whose
// size condition holds, 1 (a plain collision) when none does. Owns its rules.
#include <memory>
#include <vector>

class ElementEntity;
class EntityReaction;

class EntityReactions {
public:
    // The reaction codes. Rules are written with the names: a plain number
    // is not a Code and does not compile.
    enum Code { none = 0, collide = 1, eat = 2, damage = 3, destroySelf = 4, damageDestroySelf = 5 };

    EntityReactions() = default;
    // A copy of each rule in order (the rule's copy may turn damage into
    // eating in a deadly level).
    EntityReactions(const EntityReactions& other);
    EntityReactions& operator=(const EntityReactions&) = delete;
    ~EntityReactions();

    // Takes the rule and inserts it at its place: walking from the front, an
    // all-entities rule steps past category rules, and a condition-1 rule
    // steps past rules of the same target; the walk stops at any other rule.
    void addEntityReaction(EntityReaction* rule);
    // The code self shows toward other: 0 when a moving non-player self
    // outsizes a static non-player other by more than its ignore-if-bigger
    // factor; else the first matching rule's; else 1.
    int getReactionEffect(const ElementEntity* self, const ElementEntity* other) const;
    void setAICategoriesFromStrings();

    const std::vector<std::unique_ptr<EntityReaction>>& getReactions() const { return reactions; }

private:
    std::vector<std::unique_ptr<EntityReaction>> reactions;
};
