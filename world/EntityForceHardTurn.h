#pragma once
// Makes a smoothly turning entity turn plainly (straight at up to its
// maximum angular velocity) once it has kept trying to turn while touching
// another non-player entity for more than 2 s, and for about a second after
// that ends. A controller (the avoider) can also force plain turning until
// the component's next update. Times in seconds, angles in degrees. Owned by
// its entity; a copy of the entity gets a new one.
class ElementEntity;

class EntityForceHardTurn {
public:
    // Turning against a creature for longer than this forces plain turning.
    static constexpr double kContactTime = 2.0;
    // ... for this long after.
    static constexpr double kHardTurnTime = 1.0;
    // A turn request further off than this counts as turning.
    static constexpr double kTurningAngle = 20.0;

    EntityForceHardTurn() = default;

    // A turn request: the requested angle and the body's angle in [0, 360).
    void updateTurning(double requested, double current);
    // Stored until the component's next update.
    void setOverrideForceHardTurn(bool force) { overrideForceHardTurn = force; }
    // The override, or the time of forced turning not yet run out.
    bool forceNonSmoothTurn() const { return overrideForceHardTurn || hardTurnTime >= 0.0; }
    // Once per entity update while the entity has a body, before the
    // controllers: counts the time spent turning against a non-player
    // entity (dt seconds), then forgets this update's turning and override.
    // After an update without a turn request (most of them) no contact is
    // looked at: that case is written out here.
    void update(ElementEntity* entity, double dt) {
        if (turning) {
            updateAfterTurning(entity, dt);
            return;
        }
        contactTime = 0.0;
        hardTurnTime -= dt;
        overrideForceHardTurn = false;
    }

    // Read by the tests.
    double getContactTime() const { return contactTime; }
    bool getTurning() const { return turning; }
    double getHardTurnTime() const { return hardTurnTime; }

private:
    void updateAfterTurning(ElementEntity* entity, double dt);

    double contactTime = 0.0;
    bool turning = false;
    double hardTurnTime = 0.0;
    bool overrideForceHardTurn = false;
};
