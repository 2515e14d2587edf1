#include "world/ElementEngine.h"

#include "world/Quadtree.h"

#include <box2d/box2d.h>

ElementEngine::ElementEngine() : world(std::make_shared<b2World>(b2Vec2(0.0f, 0.0f))) {}

ElementEngine::~ElementEngine() = default;

void ElementEngine::removeEmptyQuadtree(Quadtree* node) {
    while (node && node->isEmpty() && node->getParent()) {
        Quadtree* parent = node->getParent();
        parent->deleteChild(node);
        node = parent;
    }
}

void ElementEngine::removeEmptyQuadtrees(std::list<Quadtree*>& touched) {
    while (!touched.empty()) {
        Quadtree* const last = touched.back();
        Quadtree* c = last;
        bool lastDeleted = false;
        while (c->isEmpty() && c->getParent()) {
            touched.remove(c);
            if (c == last) lastDeleted = true;
            Quadtree* parent = c->getParent();
            parent->deleteChild(c);
            c = parent;
        }
        if (!lastDeleted && !touched.empty() && touched.back() == last) touched.pop_back();
    }
}
