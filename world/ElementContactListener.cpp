/*
 * Splits contact handling into two phases: PreSolve, called inside the physics step, records
 * touching pairs and may cancel their push, and runContacts later plays out the effects. The queue
 * is the only link between the two. Both look up the effect with the same deadly mark, so it
 * should not change between a step and its runContacts.
 */
#include "world/ElementContactListener.h"

#include "world/CombineEffect.h"
#include "world/CombineEffects.h"
#include "world/ElementEntity.h"
#include "world/ShapeDefs.h"

#include <box2d/box2d.h>

namespace {

// The owner reference a body carries, or null.
const std::weak_ptr<Element>* ownerOf(b2Fixture* fixture) {
    const BodyOwner* owner = ShapeDefs::ownerOf(fixture->GetBody());
    return owner ? &owner->owner : nullptr;
}

CombineEffect* effectOf(ElementEntity* a, ElementEntity* b, bool deadly) {
    return CombineEffects::instance()->getCombineEffect(a->getReactionEffect(b, deadly), b->getReactionEffect(a, deadly));
}

bool bothEntities(const std::shared_ptr<Element>& a, const std::shared_ptr<Element>& b) {
    return a->getElementType() == elementEntity && b->getElementType() == elementEntity;
}

}  // namespace

void ElementContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    const std::weak_ptr<Element>* ownerA = ownerOf(contact->GetFixtureA());
    const std::weak_ptr<Element>* ownerB = ownerOf(contact->GetFixtureB());
    if (!ownerA || !ownerB) return;
    const std::shared_ptr<Element> a = ownerA->lock();
    const std::shared_ptr<Element> b = ownerB->lock();
    if (!a || !b) return;
    // Box2D enables a contact again before each PreSolve, so switching it off lasts for this step
    // only and is decided afresh.
    if (bothEntities(a, b) &&
        effectOf(static_cast<ElementEntity*>(a.get()), static_cast<ElementEntity*>(b.get()), deadly)->getNoCollision())
        contact->SetEnabled(false);
    // Queued even when the contact was switched off, so entities that pass through each other
    // still get their effect.
    addContact(*ownerA, *ownerB);
}

void ElementContactListener::addContact(std::weak_ptr<Element> first, std::weak_ptr<Element> second) {
    const std::shared_ptr<Element> a = first.lock();
    const std::shared_ptr<Element> b = second.lock();
    if (!a || !b) return;
    if (!queue.empty()) {
        // Only the last entry is compared: A-B, A-B leaves one entry, but A-B, C-D, A-B leaves
        // three.
        const ElementContact& last = queue.back();
        if (last.first.lock() == a && last.second.lock() == b) return;
    }
    queue.emplace_back(std::move(first), std::move(second));
}

void ElementContactListener::runContacts(WorldHost* host) {
    // An effect may queue again (a destroyed body ends its contacts): the
    // size is read anew and the entry copied before its effect runs.
    for (size_t i = 0; i < queue.size(); ++i) {
        const ElementContact entry = queue[i];
        const std::shared_ptr<Element> a = entry.first.lock();
        const std::shared_ptr<Element> b = entry.second.lock();
        // Walls are queued but have no effect to run, so their pairs drop out here.
        if (!a || !b || !bothEntities(a, b)) continue;
        auto ea = std::static_pointer_cast<ElementEntity>(a);
        auto eb = std::static_pointer_cast<ElementEntity>(b);
        effectOf(ea.get(), eb.get(), deadly)->runEffect(ea, eb, host);
    }
    queue.clear();
}
