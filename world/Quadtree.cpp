#include "world/Quadtree.h"

#include "world/Element.h"
#include "world/ElementEntity.h"
#include "world/EntityController.h"
#include "world/Level.h"
#include "world/SpriteToScreen.h"
#include "zgui/media/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Nodes of this side or smaller are never split: with the 65536 root the
// smallest node is 256.
constexpr int kMinSplitSize = 400;

// The entity behind an element, or null for any other element.
ElementEntity* asEntity(const std::shared_ptr<Element>& e) {
    return e->getElementType() == elementEntity ? static_cast<ElementEntity*>(e.get()) : nullptr;
}

}  // namespace

Quadtree::Quadtree(Quadtree* parent_, int size_, int x, int y)
    : size(size_),
      x1(x),
      x2(x + size_),
      y1(y),
      y2(y + size_),
      midX(x + size_ / 2),
      midY(y + size_ / 2),
      parent(parent_) {}

Quadtree::~Quadtree() {
    while (!elements.empty()) {
        elements.back()->clearReferences();
        elements.pop_back();
    }
    for (Quadtree*& c : children) {
        delete c;
        c = nullptr;
    }
}

Quadtree* Quadtree::child(int i) {
    if (!children[i]) {
        const int half = size / 2;
        const int x = (i & 1) ? midX : x1;
        const int y = (i & 2) ? midY : y1;
        children[i] = new Quadtree(this, half, x, y);
    }
    return children[i];
}

void Quadtree::addElement(const std::shared_ptr<Element>& element) {
    addElement(element, element->getExtentCenterX(), element->getExtentCenterY(), element->getExtentBigDim());
}

void Quadtree::addElement(const std::shared_ptr<Element>& element, double cx, double cy, double bigDim) {
    Quadtree* node = this;
    while (node->size > 2.0 * bigDim && node->size > kMinSplitSize) {
        const int quadrant = (cx < node->midX ? 0 : 1) + (cy < node->midY ? 0 : 2);
        node = node->child(quadrant);
    }
    node->elements.push_back(element);
    element->setQuadtree(node);
}

bool Quadtree::elementContained(Element* element) const {
    const double cx = element->getExtentCenterX();
    const double cy = element->getExtentCenterY();
    return x1 <= cx && cx < x2 && y1 <= cy && cy < y2 && element->getExtentBigDim() < size;
}

bool Quadtree::findElement(Element* element, Quadtree*& node) {
    const double cx = element->getExtentCenterX();
    const double cy = element->getExtentCenterY();
    if (!(x1 <= cx && cx <= x2 && y1 <= cy && cy <= y2)) return false;
    for (const auto& e : elements) {
        if (e.get() == element) {
            node = this;
            return true;
        }
    }
    for (Quadtree* c : children)
        if (c && c->findElement(element, node)) return true;
    return false;
}

std::shared_ptr<Element> Quadtree::removeElementInThis(Element* element) {
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        if (it->get() != element) continue;
        std::shared_ptr<Element> kept = *it;
        element->setQuadtree(nullptr);
        elements.erase(it);
        return kept;
    }
    return nullptr;
}

void Quadtree::deleteChild(Quadtree* c) {
    if (!c) return;
    for (Quadtree*& slot : children) {
        if (slot == c) {
            delete slot;
            slot = nullptr;
            return;
        }
    }
}

bool Quadtree::isEmpty() const {
    if (!elements.empty()) return false;
    for (Quadtree* c : children)
        if (c) return false;
    return true;
}

bool Quadtree::overlaps(int left, int top, int right, int bottom) const {
    return top < y2 + size && y1 - size < bottom && left < x2 + size && x1 - size < right;
}

bool Quadtree::overlaps(double minX, double maxX, double minY, double maxY) const {
    return !(minY >= y2 + size || y1 - size >= maxY || minX >= x2 + size || x1 - size >= maxX);
}

namespace {

bool elementOverlaps(const Element& e, int left, int top, int right, int bottom) {
    return e.getExtentY2() > top && e.getExtentY1() < bottom && e.getExtentX2() > left && e.getExtentX1() < right;
}

}  // namespace

void Quadtree::getUnsortedElements(int left, int top, int right, int bottom,
                                   std::vector<std::shared_ptr<Element>>& out) {
    if (!overlaps(left, top, right, bottom)) return;
    for (const auto& e : elements)
        if (elementOverlaps(*e, left, top, right, bottom)) out.push_back(e);
    for (Quadtree* c : children)
        if (c) c->getUnsortedElements(left, top, right, bottom, out);
}

void Quadtree::drawUnsorted(SpriteToScreen* screen, int left, int top, int right, int bottom) {
    if (!overlaps(left, top, right, bottom)) return;
    for (const auto& e : elements)
        if (!e->getRemoveFromEngine() && elementOverlaps(*e, left, top, right, bottom)) e->draw(screen);
    for (Quadtree* c : children)
        if (c) c->drawUnsorted(screen, left, top, right, bottom);
}

void Quadtree::getAllEntities(std::vector<std::shared_ptr<Element>>& out) {
    for (const auto& e : elements)
        if (e->getElementType() == elementEntity) out.push_back(e);
    for (Quadtree* c : children)
        if (c) c->getAllEntities(out);
}

void Quadtree::removeRemoveFromEngines(int left, int top, int right, int bottom, std::list<Quadtree*>& touched) {
    if (!overlaps(left, top, right, bottom)) return;
    for (auto it = elements.begin(); it != elements.end();) {
        if ((*it)->getRemoveFromEngine()) {
            touched.push_back(this);
            (*it)->clearReferences();
            it = elements.erase(it);
        } else {
            ++it;
        }
    }
    for (Quadtree* c : children)
        if (c) c->removeRemoveFromEngines(left, top, right, bottom, touched);
}

void Quadtree::getClosestEntity(ElementEntity* self, EntityController* controller, bool skipRecentlyEmitted,
                                double minX, double maxX, double minY, double maxY,
                                std::shared_ptr<ElementEntity>& best, double& bestDistance) {
    // Once a candidate is found, only boxes within the best gap of the
    // searcher's own can hold a nearer one: the rectangle shrinks to that
    // (with the margin below), so far nodes are not visited.
    const ZGUI::Vector2d here = self->getPos();
    const double ownRadius = self->getRadius();
    const double near = ownRadius + bestDistance + 1e-9 * (1.0 + ownRadius + std::fabs(bestDistance));
    if (!overlaps(std::max(minX, here.x - near), std::min(maxX, here.x + near), std::max(minY, here.y - near),
                  std::min(maxY, here.y + near)))
        return;
    for (const auto& e : elements) {
        ElementEntity* candidate = asEntity(e);
        if (!candidate || candidate == self || !candidate->getAlive() || candidate->isEntityEmitter()) continue;
        if (skipRecentlyEmitted && candidate->recentlyEmitted()) continue;
        // Without a square root, a candidate whose centre lies beyond the best
        // gap plus both radii cannot be nearer. The margin covers the rounding
        // of the exact gap below, which alone decides, so the result and the
        // order of ties are those of measuring every candidate.
        const ZGUI::Vector2d there = candidate->getPos();
        const double radii = ownRadius + candidate->getRadius();
        const double reach = bestDistance + radii;
        const double margin = 1e-9 * (1.0 + std::fabs(bestDistance) + radii);
        const double dx = here.x - there.x, dy = here.y - there.y;
        if (reach + margin <= 0.0 || dx * dx + dy * dy > (reach + margin) * (reach + margin)) continue;
        const double distance = self->distanceToEntityCountRadius(candidate);
        if (distance < bestDistance && controller->affectEntity(candidate)) {
            bestDistance = distance;
            best = std::static_pointer_cast<ElementEntity>(e);
        }
    }
    for (Quadtree* c : children)
        if (c) c->getClosestEntity(self, controller, skipRecentlyEmitted, minX, maxX, minY, maxY, best, bestDistance);
}

void Quadtree::getClosestEntityWithArea(ElementEntity* self, EntityController* controller, double maxGap, Level* level,
                                        double minX, double maxX, double minY, double maxY,
                                        std::shared_ptr<ElementEntity>& best, double& bestScore, double lowerArea,
                                        double upperArea) {
    if (!overlaps(minX, maxX, minY, maxY)) return;
    for (const auto& e : elements) {
        ElementEntity* candidate = asEntity(e);
        if (!candidate || candidate == self || candidate->isEntityEmitter()) continue;
        if (!(candidate->getActualArea() < upperArea) || !candidate->getAlive()) continue;
        const ZGUI::Vector2d p = candidate->getPos();
        const double gap = (self->getPos() - p).getR() - (self->getRadius() + candidate->getRadius());
        const double score = gap + (self->getActualArea() / candidate->getActualArea()) * 100.0;
        if (gap < maxGap && score < bestScore && controller->affectEntity(candidate) && level->edgeLeft < p.x &&
            p.x < level->edgeRight && level->edgeTop < p.y && p.y < level->edgeBottom) {
            bestScore = score;
            best = std::static_pointer_cast<ElementEntity>(e);
        }
    }
    for (Quadtree* c : children)
        if (c)
            c->getClosestEntityWithArea(self, controller, maxGap, level, minX, maxX, minY, maxY, best, bestScore,
                                        lowerArea, upperArea);
}

void Quadtree::drawGrid(SpriteToScreen* screen, int left, int top, int right, int bottom) {
    if (!overlaps(left, top, right, bottom)) return;
    ZGUI::Shapes::instance()->drawRectEdge(screen, x1, y1, x2, y2, 1.0, 0.0, 0.0, 0.3);
    for (Quadtree* c : children)
        if (c) c->drawGrid(screen, left, top, right, bottom);
}

void Quadtree::initPostLoadVars(bool editing) {
    for (const auto& e : elements) e->initPostLoadVars(editing);
    for (Quadtree* c : children)
        if (c) c->initPostLoadVars(editing);
}

void Quadtree::initPostAddElement(bool editing) {
    for (const auto& e : elements) e->postAddElement();
    for (Quadtree* c : children)
        if (c) c->initPostAddElement(editing);
}

void Quadtree::setNeededImages() {
    for (const auto& e : elements) e->setNeededImages();
    for (Quadtree* c : children)
        if (c) c->setNeededImages();
}

void Quadtree::initEntityVisualReps(const WorldTick& tick) {
    for (const auto& e : elements)
        if (e->getElementType() == elementEntity) e->initActiveVisualRep(tick);
    for (Quadtree* c : children)
        if (c) c->initEntityVisualReps(tick);
}
