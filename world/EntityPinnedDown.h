#pragma once
// Raises the mass of an entity's body while an attacker pins it down. Here
// its interface: nothing is pinned.
class ElementEntity;

class EntityPinnedDown {
public:
    // Records the mass of the entity's new body.
    void newNaturalMass(ElementEntity*) {}
    // Once per entity update while the entity has a body.
    void update(ElementEntity*) {}
};
