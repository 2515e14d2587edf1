#pragma once
// The tint a goo takes from what it eats, fading back after each meal. The
// entity's red, green and blue become getR, getG and getB after each update.
// Here its interface: no tint (white).
class ElementEntity;

class EntityColourModifier {
public:
    // Once per entity update.
    void update(ElementEntity*) {}
    double getR() const { return 1.0; }
    double getG() const { return 1.0; }
    double getB() const { return 1.0; }
    // At each meal: starts a fading tint from the eaten entity's colour.
    void eatEntity(ElementEntity*, ElementEntity*) {}
};
