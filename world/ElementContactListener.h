#pragma once
// The physics world's contact listener. Inside the step it only answers: it
// switches off the contact of two entities whose combined effect does not
// push them apart, and queues every touching pair of owned bodies (walls
// included). After the step, runContacts carries out each queued pair's
// effect in queue order and empties the queue. The effects are those of a
// deadly level or not, as the engine says before each step. Owns its queue.
#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <vector>

#include "world/ElementContact.h"

class Element;
class WorldHost;

class ElementContactListener : public b2ContactListener {
public:
    ElementContactListener() = default;

    void BeginContact(b2Contact*) override {}
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Queues the pair unless either is gone or it repeats the pair queued
    // last (the same first and the same second).
    void addContact(std::weak_ptr<Element> first, std::weak_ptr<Element> second);
    // The effects of the queued pairs of two entities, in queue order, with
    // the host of the update (null: none); a pair whose element has gone is
    // dropped. The queue is empty afterwards.
    void runContacts(WorldHost* host);

    const std::vector<ElementContact>& getQueue() const { return queue; }
    // The level of the steps from now on is played deadly.
    void setDeadly(bool on) { deadly = on; }

private:
    std::vector<ElementContact> queue;
    bool deadly = false;
};
