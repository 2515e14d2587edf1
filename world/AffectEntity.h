#pragma once
// One affect rule of a controller: whether it responds (affect) to entities
// of one AI category, or of all, while a size condition holds. A
// controller's rules are tried in order and the first that matches decides.
// Rules are shared between a controller and its clones.
#include "platform/str.h"

class ElementEntity;

class AffectEntity {
public:
    AffectEntity() = default;
    AffectEntity(bool all, str categoryName, bool affect, int condition);

    // The rule aims at other (every entity, or other's category) and its
    // condition holds for (self, other).
    bool affect(const ElementEntity* self, const ElementEntity* other) const;
    // The category index of the name (-1 when unknown); an all-entities
    // rule is left alone.
    void setAICategoryFromString();

    // The rule's target equals the other rule's: equal category names (the
    // empty name of two all-entities rules included).
    bool sameTarget(const AffectEntity& other) const;

    bool all = false;
    str categoryName;
    int category = -1;
    bool affectFlag = true;
    int condition = 1;
};
