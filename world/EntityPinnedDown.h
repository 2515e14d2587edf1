#pragma once
// Makes an entity (the player's goo) heavier while it is pinned between an
// entity attacking it and another entity for more than 0.2 s: the mass
// multiplier rises by 2 per second up to ten times the natural mass, and no
// higher than 60 physics mass units; freed, it falls back by 4 per second.
// Each finding (an attacker, another entity) holds for one update more.
// Masses in physics units, times in seconds. Owned by its entity; a copy of
// the entity gets a new one.
class ElementEntity;

class EntityPinnedDown {
public:
    static constexpr double kPinnedTime = 0.2;
    static constexpr double kMaxMultiplier = 10.0;
    static constexpr double kMaxMass = 60.0;
    static constexpr double kRisePerSecond = 2.0;
    static constexpr double kFallPerSecond = 4.0;

    EntityPinnedDown() = default;

    // The mass of the entity's body as just built; nothing without a body.
    void newNaturalMass(ElementEntity* entity);
    // Once per entity update (dt seconds) while the entity has a body.
    void update(ElementEntity* entity, double dt);

    // Read by the tests.
    double getNaturalMass() const { return naturalMass; }
    double getMassMultiplier() const { return massMultiplier; }
    double getPinnedTime() const { return pinnedTime; }

private:
    // Sets the body's mass, keeping its centre and its inertia about the origin.
    static void setBodyMass(ElementEntity* entity, double mass);

    bool attackedLastUpdate = false;
    bool otherLastUpdate = false;
    double pinnedTime = 0.0;
    const ElementEntity* lastAttacker = nullptr;  // compared by identity only
    double naturalMass = 0.0;
    double massMultiplier = 1.0;
};
