#pragma once
// An entity's ordered list of reaction rules. Asked about another entity it
// gives the reaction code of the first rule that aims at the other and whose
// size condition holds, 1 (a plain collision) when none does. Owns its rules.
#include <cstdint>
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
    // A copy of each rule in order.
    EntityReactions(const EntityReactions& other);
    EntityReactions& operator=(const EntityReactions&) = delete;
    ~EntityReactions();

    // Takes the rule and inserts it at its place: walking from the front, an
    // all-entities rule steps past category rules, and a condition-1 rule
    // steps past rules of the same target; the walk stops at any other rule.
    void addEntityReaction(EntityReaction* rule);
    // The code self shows toward other: 0 when a moving non-player self
    // outsizes a static non-player other by more than its ignore-if-bigger
    // factor; else the first matching rule's (in a deadly level a damage
    // rule marked deadlyEats eats); else 1.
    int getReactionEffect(const ElementEntity* self, const ElementEntity* other, bool deadly) const;
    // Whether any rule can give eat, toward anyone, in a level whose
    // deadliness deadly() tells, asked only where the answer rests on it:
    // without such a rule, no other entity is ever eaten by this one.
    template <class Deadly>
    bool mayEatAsked(const Deadly& deadly) const {
        return eatsAlways || (eatsWhenDeadly && deadly());
    }
    void setAICategoriesFromStrings();
    // A mark no other list of rules has had, made anew at every change of
    // this one (a rule added, the categories read again): two answers asked
    // under the same mark were asked of the same rules.
    uint64_t getMark() const { return mark; }

    const std::vector<std::unique_ptr<EntityReaction>>& getReactions() const { return reactions; }

private:
    // Notes what the rule can give toward mayEat.
    void noteRule(const EntityReaction& rule);

    std::vector<std::unique_ptr<EntityReaction>> reactions;
    // A rule eats; a rule damages and eats in a deadly level.
    bool eatsAlways = false;
    bool eatsWhenDeadly = false;
    uint64_t mark = newMark();
    static uint64_t newMark();
};
