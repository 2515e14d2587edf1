#include "world/Element.h"

#include "world/ElementEngine.h"
#include "world/LevelReadCheck.h"
#include "world/Quadtree.h"
#include "zgui/core/XmlElement.h"


Element::~Element() = default;

str Element::getDebugName() const { return "No Debug Name"; }

bool Element::validPos(ZGUI::Vector2d p) const {
    return p.x > -32768.0 && p.x < 32768.0 && p.y > -32768.0 && p.y < 32768.0;
}

void Element::putInRightQuad() {
    Quadtree* node = getQuadtree();
    if (!node || node->elementContained(this)) return;
    Quadtree* root = node;
    while (root->getParent()) root = root->getParent();
    // Read before the node may be pruned.
    const uint64_t from = node->getWalkKey();
    std::shared_ptr<Element> self = node->removeElementInThis(this);
    ElementEngine::removeEmptyQuadtree(node);
    if (!self) return;
    root->addElement(self);
    root->noteMove(this, from, getQuadtree()->getWalkKey());
}

bool ElementVisualCmp(const std::shared_ptr<Element>& a, const std::shared_ptr<Element>& b) {
    return a->getDrawPriority() < b->getDrawPriority();
}

// Read as a number, so that a text that is none is said; out of range, the
// priority stays.
void Element::readDrawPriority(ZGUI::XmlElement& element) {
    LevelReadCheck::read(element, "priority", -LevelReadCheck::kMaxPriority, LevelReadCheck::kMaxPriority, drawPriority,
                         getDebugName());
}
