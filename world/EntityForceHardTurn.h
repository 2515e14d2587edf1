#pragma once
// Forces instant turning on an entity that is asked to turn far round. Here
// its interface: only the override forces instant turning.
class ElementEntity;

class EntityForceHardTurn {
public:
    // Notes a turn request (degrees).
    void updateTurning(double, double) {}
    // True while instant turning is in force.
    bool forceNonSmoothTurn() const { return overrideForceHardTurn; }
    // While set, forceNonSmoothTurn is true.
    void setOverrideForceHardTurn(bool on) { overrideForceHardTurn = on; }
    // Once per entity update while the entity has a body.
    void update(ElementEntity*) {}

private:
    bool overrideForceHardTurn = false;
};
