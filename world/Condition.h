#pragma once
// The size conditions of reaction rules and controllers' affect rules, on
// the two entities' actual areas, self being the rule's owner:
// 1 always, 2 the other smaller, 3 smaller or equal, 4 bigger, 5 bigger or
// equal; any other value (0 included) never holds. Rules are written with
// the names: a plain number is not a Code and does not compile.
class ElementEntity;

class Condition {
public:
    enum Code {
        never = 0,
        always = 1,
        otherSmaller = 2,
        otherSmallerOrEqual = 3,
        otherBigger = 4,
        otherBiggerOrEqual = 5,
    };

    static bool conditionMet(int condition, const ElementEntity* self, const ElementEntity* other);
};
