#pragma once
// The physics world's contact filter, in place of the library's category and
// group filtering: a body without a living owner touches nothing; an entity
// and a wall touch when the wall stops that entity; two entities touch
// unless their combined effect is none at all (in a deadly level or not, as
// the engine says before each step); anything else touches.
#include <box2d/b2_world_callbacks.h>

class ElementContactFilter : public b2ContactFilter {
public:
    ElementContactFilter() = default;

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    // The level of the steps from now on is played deadly.
    void setDeadly(bool on) { deadly = on; }

private:
    bool deadly = false;
};
