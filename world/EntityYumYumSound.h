#pragma once
// The sound a goo makes after a run of meals. Here its interface: silent.
class ElementEntity;

class EntityYumYumSound {
public:
    // Once per entity update while the entity has a body.
    void update(ElementEntity*) {}
    // At each meal.
    void notifyEntityEaten(ElementEntity*, ElementEntity*) {}
};
