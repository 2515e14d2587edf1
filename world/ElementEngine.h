#pragma once
// The world of one level: its layers with their elements and the physics
// world (without gravity) in which entities and walls have bodies. Here the
// physics world the layers hand to their elements, and the pruning of
// quadtree nodes left empty after a removal or a sweep.
#include <list>
#include <memory>

class b2World;
class Quadtree;

class ElementEngine {
public:
    // A physics world with gravity (0, 0), sleeping allowed.
    ElementEngine();
    // Lets go of the physics world; elements with bodies keep it alive.
    ~ElementEngine();
    ElementEngine(const ElementEngine&) = delete;
    ElementEngine& operator=(const ElementEngine&) = delete;

    std::shared_ptr<b2World> getB2World() const { return world; }

    // From the node upward, while the node is empty and has a parent, the
    // parent deletes it. Nothing for null; a root is never deleted.
    static void removeEmptyQuadtree(Quadtree* node);
    // The same pruning for every node of the touched list of a sweep, which
    // may name a node several times and is emptied: every entry naming a
    // node is erased before the node is deleted.
    static void removeEmptyQuadtrees(std::list<Quadtree*>& touched);

private:
    std::shared_ptr<b2World> world;
};
