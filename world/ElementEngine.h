#pragma once
// The world of one level: its layers with their elements and the physics
// world. Here the pruning of quadtree nodes left empty after a removal or a
// sweep.
#include <list>

class Quadtree;

class ElementEngine {
public:
    // From the node upward, while the node is empty and has a parent, the
    // parent deletes it. Nothing for null; a root is never deleted.
    static void removeEmptyQuadtree(Quadtree* node);
    // The same pruning for every node of the touched list of a sweep, which
    // may name a node several times and is emptied: every entry naming a
    // node is erased before the node is deleted.
    static void removeEmptyQuadtrees(std::list<Quadtree*>& touched);
};
