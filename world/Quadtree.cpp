/*
 * Files elements in nodes by centre and size, and answers rectangle and closest-entity queries by
 * walking down and skipping each subtree whose grown square misses the rectangle. Insertion makes
 * missing children on its way and gives the element a pointer back to its node. Putting in or
 * taking out an element raises a global counter and the root's, by which a list made from an
 * earlier walk can be recognised as stale. A closest-entity search carries its best candidate
 * along, and under the nearest rule each find narrows what is still visited.
 */
#include "world/Quadtree.h"

#include "world/Element.h"
#include "world/ElementEntity.h"
#include "world/EntityController.h"
#include "world/EntitySearch.h"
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

// The root pointer is copied from the parent, so a node at any depth reaches the root's change
// counter in one step.
Quadtree::Quadtree(Quadtree* parent_, int size_, int x, int y)
    : size(size_),
      depth(parent_ ? parent_->depth + 1 : 0),
      x1(x),
      x2(x + size_),
      y1(y),
      y2(y + size_),
      midX(x + size_ / 2),
      midY(y + size_ / 2),
      parent(parent_),
      root(parent_ ? parent_->root : this) {}

Quadtree::~Quadtree() {
    if (!elements.empty()) changed();
    while (!elements.empty()) {
        // References are cleared while the list still holds the element; popping it may destroy
        // it.
        elements.back()->clearReferences();
        elements.pop_back();
    }
    // Children go in the destructor's body, while this node's members still exist: a child holding
    // elements counts its change on the root, which may be this very node.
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
        Quadtree* c = new Quadtree(this, half, x, y);
        // The index plus one makes a child's key greater than its parent's, whose bits at that
        // level are 0. Child 3 of the root gets 4 << 45, and that node's child 0 adds 1 << 42.
        // Level 16 uses shift 0, so deeper nodes have no bits left, and their descendants inherit
        // the missing key.
        c->walkKey = walkKey == kNoWalkKey || c->depth > kKeyedLevels
                         ? kNoWalkKey
                         : walkKey | (uint64_t(i + 1) << (3 * (kKeyedLevels - c->depth)));
        children[i] = c;
    }
    return children[i];
}

void Quadtree::noteMoves() {
    if (!notes) notes = std::make_unique<MoveNotes>();
}

void Quadtree::noteMove(const Element* element, uint64_t from, uint64_t to) {
    if (!notes || notes->overrun) return;
    // A partial list of moves would mislead whoever replays it, so the first move that cannot be
    // kept drops all of them. The 1025th move since the last clear does this, and later ones are
    // ignored until clearMoves.
    if (from == kNoWalkKey || to == kNoWalkKey || notes->moves.size() >= kMostNotedMoves) {
        notes->overrun = true;
        notes->moves.clear();
        return;
    }
    notes->moves.push_back({element, from, to});
}

const std::vector<Quadtree::Move>& Quadtree::getMoves() const {
    static const std::vector<Move> none;
    return notes ? notes->moves : none;
}

void Quadtree::clearMoves() {
    if (!notes) return;
    notes->moves.clear();
    notes->overrun = false;
}

void Quadtree::addElement(const std::shared_ptr<Element>& element) {
    addElement(element, element->getExtentCenterX(), element->getExtentCenterY(), element->getExtentBigDim());
}

void Quadtree::addElement(const std::shared_ptr<Element>& element, double cx, double cy, double bigDim) {
    Quadtree* node = this;
    // Both limits are strict. From a root of 65536, a big dimension of 300 goes down to 512, since
    // 512 is not above 600; one of 10 goes on to 256, which is no longer above kMinSplitSize. A
    // child is entered only if its side exceeds the big dimension, so below the root an element
    // reaches past its node by less than half a side, well within the grown square.
    while (node->size > 2.0 * bigDim && node->size > kMinSplitSize) {
        // A centre exactly on a middle line goes east or south, which agrees with the half-open
        // squares of elementContained.
        const int quadrant = (cx < node->midX ? 0 : 1) + (cy < node->midY ? 0 : 2);
        node = node->child(quadrant);
    }
    node->elements.push_back(element);
    node->changed();
    element->setQuadtree(node);
}

bool Quadtree::elementContained(Element* element) const {
    const double cx = element->getExtentCenterX();
    const double cy = element->getExtentCenterY();
    // The size limit is looser than at insertion, which spares moves for an element that grows a
    // little: one of 300 placed in a node of 512 stays there until it reaches 512.
    return x1 <= cx && cx < x2 && y1 <= cy && cy < y2 && element->getExtentBigDim() < size;
}

bool Quadtree::findElement(Element* element, Quadtree*& node) {
    const double cx = element->getExtentCenterX();
    const double cy = element->getExtentCenterY();
    // All four edges are included here, so a centre on a shared edge is looked for on both sides;
    // the pointer comparison decides. node is written only on success.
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
        // The copy keeps the element alive through the erase, as the list may have been its last
        // owner.
        std::shared_ptr<Element> kept = *it;
        element->setQuadtree(nullptr);
        elements.erase(it);
        changed();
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

bool Quadtree::overlaps(const WorldRect& r) const {
    // A node spanning 0 to 256 takes part in queries touching -256 to 512 on each axis. Children
    // lie inside the parent's square and grow by less, so a miss here rules out the whole subtree.
    return !(r.top >= y2 + size || y1 - size >= r.bottom || r.left >= x2 + size || x1 - size >= r.right);
}

bool Quadtree::overlaps(const Element& e, const WorldRect& r) {
    return e.getExtentY2() > r.top && e.getExtentY1() < r.bottom && e.getExtentX2() > r.left &&
           e.getExtentX1() < r.right;
}

void Quadtree::getUnsortedElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out) {
    if (!overlaps(rect)) return;
    for (const auto& e : elements)
        if (overlaps(*e, rect)) out.push_back(e);
    for (Quadtree* c : children)
        if (c) c->getUnsortedElements(rect, out);
}

void Quadtree::drawUnsorted(SpriteToScreen* screen, const WorldRect& rect) {
    if (!overlaps(rect)) return;
    for (const auto& e : elements)
        if (!e->getRemoveFromEngine() && overlaps(*e, rect)) e->draw(screen);
    for (Quadtree* c : children)
        if (c) c->drawUnsorted(screen, rect);
}

void Quadtree::getAllEntities(std::vector<std::shared_ptr<Element>>& out) {
    for (const auto& e : elements)
        if (e->getElementType() == elementEntity) out.push_back(e);
    for (Quadtree* c : children)
        if (c) c->getAllEntities(out);
}

void Quadtree::getAllElements(std::vector<std::shared_ptr<Element>>& out, std::vector<uint64_t>& walkKeys) {
    out.insert(out.end(), elements.begin(), elements.end());
    walkKeys.insert(walkKeys.end(), elements.size(), walkKey);
    for (Quadtree* c : children)
        if (c) c->getAllElements(out, walkKeys);
}

void Quadtree::getAllPlaced(std::vector<QuadtreePlaced>& out) const {
    for (const auto& e : elements) out.push_back({x1 - size, y1 - size, x2 + size, y2 + size, &e});
    for (Quadtree* c : children)
        if (c) c->getAllPlaced(out);
}

void Quadtree::removeRemoveFromEngines(const WorldRect& rect, std::list<Quadtree*>& touched) {
    if (!overlaps(rect)) return;
    for (auto it = elements.begin(); it != elements.end();) {
        if ((*it)->getRemoveFromEngine()) {
            // Emptied nodes are only noted, not deleted, so the walk into the children stays valid
            // and pruning is left to the caller. A node that loses several elements appears
            // several times.
            touched.push_back(this);
            (*it)->clearReferences();
            it = elements.erase(it);
            changed();
        } else {
            ++it;
        }
    }
    for (Quadtree* c : children)
        if (c) c->removeRemoveFromEngines(rect, touched);
}

namespace {

// The rectangle whose nodes a search visits: for the nearest rule, once a
// candidate is found only boxes within the best gap of the searcher's own
// can hold a nearer one, so the rectangle shrinks to that (with the margin
// below) and far nodes are not visited.
WorldRect visitedRect(const EntitySearch& s) {
    // A score also depends on area, so distance alone cannot rule out a node under the other rule,
    // and its rectangle stays whole.
    if (s.rule != EntitySearch::Rule::nearest) return s.rect;
    const ZGUI::Vector2d here = s.self->getPos();
    const double ownRadius = s.self->getRadius();
    // With an own radius of 10 and a best gap of 50, a nearer entity must have its edge within 60
    // of the searcher's centre.
    const double near = ownRadius + s.bestValue + 1e-9 * (1.0 + ownRadius + std::fabs(s.bestValue));
    return {std::max(s.rect.left, here.x - near), std::max(s.rect.top, here.y - near),
            std::min(s.rect.right, here.x + near), std::min(s.rect.bottom, here.y + near)};
}

// The nearest rule: whether the candidate is nearer than the best gap (and
// taken), which then becomes its gap.
bool nearer(EntitySearch& s, ElementEntity* candidate) {
    if (!candidate->getAlive() || candidate->isEntityEmitter()) return false;
    if (s.skipRecentlyEmitted && candidate->recentlyEmitted()) return false;
    // Without a square root, a candidate whose centre lies beyond the best
    // gap plus both radii cannot be nearer. The margin covers the rounding
    // of the exact gap below, which alone decides, so the result and the
    // order of ties are those of measuring every candidate.
    const ZGUI::Vector2d here = s.self->getPos();
    const ZGUI::Vector2d there = candidate->getPos();
    const double radii = s.self->getRadius() + candidate->getRadius();
    const double reach = s.bestValue + radii;
    const double margin = 1e-9 * (1.0 + std::fabs(s.bestValue) + radii);
    const double dx = here.x - there.x, dy = here.y - there.y;
    // Gaps are negative when entities overlap, so reach can be too; squaring would lose that sign,
    // hence the first test. With a best gap of 50 and radii of 10 and 20, reach is 80, and centres
    // 90 apart fail as 8100 exceeds 6400.
    if (reach + margin <= 0.0 || dx * dx + dy * dy > (reach + margin) * (reach + margin)) return false;
    const double distance = s.self->distanceToEntityCountRadius(candidate);
    // The controller is asked only about candidates already nearer. The strict comparison leaves
    // the earlier one in place on a tie.
    if (!(distance < s.bestValue && s.controller->affectEntity(candidate))) return false;
    s.bestValue = distance;
    return true;
}

// The best-scored rule: whether the candidate scores lower than the best
// (and is taken), which then becomes its score.
bool betterScored(EntitySearch& s, ElementEntity* candidate) {
    if (candidate->isEntityEmitter()) return false;
    if (!(candidate->getActualArea() < s.upperArea) || !candidate->getAlive()) return false;
    const ZGUI::Vector2d p = candidate->getPos();
    const double gap = (s.self->getPos() - p).getR() - (s.self->getRadius() + candidate->getRadius());
    // Lower is better, and a large candidate costs less. For a searcher of area 200, a candidate
    // of area 400 at gap 30 scores 30 + 50 = 80, while one of area 100 at gap 0 scores 200 and
    // loses.
    const double score = gap + (s.self->getActualArea() / candidate->getActualArea()) * 100.0;
    const Level& level = *s.level;
    // The candidate's centre must lie strictly inside the level's edges, and the gap must stay
    // below maxGap however good the score is.
    if (!(gap < s.maxGap && score < s.bestValue && s.controller->affectEntity(candidate) && level.edgeLeft < p.x &&
          p.x < level.edgeRight && level.edgeTop < p.y && p.y < level.edgeBottom))
        return false;
    s.bestValue = score;
    return true;
}

}  // namespace

void Quadtree::getClosestEntity(EntitySearch& search) {
    // The rectangle is worked out anew at each node, so a find in one child can already rule out
    // its later siblings.
    if (!overlaps(visitedRect(search))) return;
    for (const auto& e : elements) {
        ElementEntity* candidate = asEntity(e);
        if (!candidate || candidate == search.self) continue;
        const bool taken = search.rule == EntitySearch::Rule::nearest ? nearer(search, candidate)
                                                                      : betterScored(search, candidate);
        // Sharing the list's pointer keeps the result alive even if the element later leaves the
        // tree. The cast holds because asEntity has checked the type.
        if (taken) search.best = std::static_pointer_cast<ElementEntity>(e);
    }
    for (Quadtree* c : children)
        if (c) c->getClosestEntity(search);
}

void Quadtree::drawGrid(SpriteToScreen* screen, const WorldRect& rect) {
    if (!overlaps(rect)) return;
    // The outline is the node's own square while the visit test uses the grown one, so some
    // outlines lie outside the rectangle.
    ZGUI::Shapes::instance()->drawRectEdge(screen, x1, y1, x2, y2, 1.0, 0.0, 0.0, 0.3);
    for (Quadtree* c : children)
        if (c) c->drawGrid(screen, rect);
}

void Quadtree::initPostLoadVars(bool editing) {
    // The list is walked live, here and in the three walks below, so an element's call must not
    // take that element out of this node.
    for (const auto& e : elements) e->initPostLoadVars(editing);
    for (Quadtree* c : children)
        if (c) c->initPostLoadVars(editing);
}

void Quadtree::initPostAddElement(bool editing) {
    // The editing flag is only handed down the tree; postAddElement does not receive it.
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
