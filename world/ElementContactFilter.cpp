/*
 * Tells the physics step whether two fixtures may touch, by finding the element that owns each
 * body and letting the elements decide. Two entities are judged by the combined effect of their
 * reactions to each other, an entity and a wall by the wall. Element types are compared before
 * each static_cast, because the casts themselves check nothing.
 */
#include "world/ElementContactFilter.h"

#include "world/CombineEffect.h"
#include "world/CombineEffects.h"
#include "world/ElementEntity.h"
#include "world/ElementWall.h"
#include "world/ShapeDefs.h"

#include <box2d/box2d.h>

namespace {

// The entity and the wall of a mixed pair, or nulls.
bool entityAndWall(Element* a, Element* b, ElementEntity*& entity, ElementWall*& wall) {
    if (a->getElementType() == elementEntity && b->getElementType() == elementWall) {
        entity = static_cast<ElementEntity*>(a);
        wall = static_cast<ElementWall*>(b);
        return true;
    }
    // The fixtures can come in either order, so the mirrored pair is matched too.
    if (b->getElementType() == elementEntity && a->getElementType() == elementWall) {
        entity = static_cast<ElementEntity*>(b);
        wall = static_cast<ElementWall*>(a);
        return true;
    }
    return false;
}

}  // namespace

bool ElementContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Holding shared pointers keeps both owners alive while the raw pointers cast from them are in
    // use.
    const std::shared_ptr<Element> a = ShapeDefs::getBodyOwner(fixtureA->GetBody());
    const std::shared_ptr<Element> b = ShapeDefs::getBodyOwner(fixtureB->GetBody());
    if (!a || !b) return false;
    if (a->getElementType() == elementEntity && b->getElementType() == elementEntity) {
        auto* ea = static_cast<ElementEntity*>(a.get());
        auto* eb = static_cast<ElementEntity*>(b.get());
        return !CombineEffects::instance()
                    ->getCombineEffect(ea->getReactionEffect(eb, deadly), eb->getReactionEffect(ea, deadly))
                    ->getNoEffect();
    }
    ElementEntity* entity = nullptr;
    ElementWall* wall = nullptr;
    if (entityAndWall(a.get(), b.get(), entity, wall)) return wall->shouldCollideEntity(entity);
    return true;
}
