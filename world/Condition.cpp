/*
 * Compares the two entities' areas for the given code; the always code and unknown codes return
 * before either entity is read, while the four size codes dereference both.
 */
#include "world/Condition.h"

#include "world/ElementEntity.h"

bool Condition::conditionMet(int condition, const ElementEntity* self, const ElementEntity* other) {
    switch (condition) {
    case always: return true;
    case otherSmaller: return other->getActualArea() < self->getActualArea();
    case otherSmallerOrEqual: return other->getActualArea() <= self->getActualArea();
    case otherBigger: return other->getActualArea() > self->getActualArea();
    case otherBiggerOrEqual: return other->getActualArea() >= self->getActualArea();
    default: return false;
    }
}
