#include "world/EntityGrid.h"

#include "world/ElementEntity.h"
#include "world/EntityController.h"
#include "world/EntitySearch.h"
#include "world/Level.h"

#include <cmath>
#include <limits>

namespace {

// The side of a square; an entity whose radius passes kSmallRadius is large.
constexpr double kSquare = 128.0;
constexpr double kSmallRadius = 64.0;
// Centres farther out than this lie beyond the quadtrees' root square
// (-32768 .. 32768), where their search may pass over an entity the grid's
// would find.
constexpr double kNear = 32000.0;
// A search over more squares than this is left to the quadtrees.
constexpr int64_t kMostSquares = 1024;

constexpr int64_t kLargeKey = std::numeric_limits<int64_t>::min();
constexpr int64_t kFarKey = kLargeKey + 1;

int64_t squareKey(int64_t column, int64_t row) { return (column << 32) ^ (row & 0xffffffff); }

int64_t squareOf(double v) { return int64_t(std::floor(v / kSquare)); }

}  // namespace

EntityGrid::~EntityGrid() {
    for (auto& [key, list] : squares)
        for (ElementEntity* e : list) e->grid = nullptr;
    for (ElementEntity* e : large) e->grid = nullptr;
    for (ElementEntity* e : far) e->grid = nullptr;
}

int64_t EntityGrid::keyOf(const ElementEntity* e) const {
    const ZGUI::Vector2d p = e->getPos();
    if (!(std::fabs(p.x) < kNear && std::fabs(p.y) < kNear)) return kFarKey;
    if (!(e->getRadius() <= kSmallRadius)) return kLargeKey;
    return squareKey(squareOf(p.x), squareOf(p.y));
}

std::vector<ElementEntity*>* EntityGrid::listOf(int64_t key) {
    if (key == kLargeKey) return &large;
    if (key == kFarKey) return &far;
    return &squares[key];
}

void EntityGrid::add(ElementEntity* e) {
    if (!e || e->grid) return;
    const int64_t key = keyOf(e);
    std::vector<ElementEntity*>* list = listOf(key);
    e->grid = this;
    e->gridKey = key;
    e->gridSlot = int(list->size());
    list->push_back(e);
    ++count;
}

void EntityGrid::remove(ElementEntity* e) {
    if (!e || e->grid != this) return;
    std::vector<ElementEntity*>* list = listOf(e->gridKey);
    // The last of the list takes its slot.
    ElementEntity* last = list->back();
    (*list)[size_t(e->gridSlot)] = last;
    last->gridSlot = e->gridSlot;
    list->pop_back();
    if (list->empty() && e->gridKey != kLargeKey && e->gridKey != kFarKey) squares.erase(e->gridKey);
    e->grid = nullptr;
    e->gridSlot = -1;
    --count;
}

void EntityGrid::moved(ElementEntity* e) {
    if (!e || e->grid != this || keyOf(e) == e->gridKey) return;
    remove(e);
    add(e);
}

namespace {

// The candidate as the quadtrees' search takes it: a live entity other than
// the searcher, no emitter, none just emitted when those are passed over.
bool passes(const EntitySearch& s, const ElementEntity* c) {
    if (c == s.self || !c->getAlive() || c->isEntityEmitter()) return false;
    return !(s.rule == EntitySearch::Rule::nearest && s.skipRecentlyEmitted && c->recentlyEmitted());
}

// The candidate's gap (nearest) or score (best-scored), as the quadtrees'
// search works it out; false when the rule does not take it whatever it
// beats.
bool value(EntitySearch& s, ElementEntity* c, double& out) {
    if (s.rule == EntitySearch::Rule::nearest) {
        out = s.self->distanceToEntityCountRadius(c);
        return true;
    }
    if (!(c->getActualArea() < s.upperArea)) return false;
    const ZGUI::Vector2d p = c->getPos();
    const double gap = (s.self->getPos() - p).getR() - (s.self->getRadius() + c->getRadius());
    out = gap + (s.self->getActualArea() / c->getActualArea()) * 100.0;
    const Level& level = *s.level;
    return gap < s.maxGap && level.edgeLeft < p.x && p.x < level.edgeRight && level.edgeTop < p.y &&
           p.y < level.edgeBottom;
}

}  // namespace

bool EntityGrid::search(EntitySearch& s) const {
    if (!searchHere(s)) {
        ++handedCount;
        return false;
    }
    ++answeredCount;
    return true;
}

bool EntityGrid::searchHere(EntitySearch& s) const {
    if (!far.empty() || !s.self || !s.controller) return false;
    if (s.rule == EntitySearch::Rule::bestScored && !s.level) return false;
    // Every candidate the rule can take has its centre within the search's
    // rectangle grown by its own radius: a small one's by kSmallRadius.
    const double left = s.rect.left - kSmallRadius, right = s.rect.right + kSmallRadius;
    const double top = s.rect.top - kSmallRadius, bottom = s.rect.bottom + kSmallRadius;
    if (!(left <= right && top <= bottom && std::fabs(left) < kNear && std::fabs(right) < kNear &&
          std::fabs(top) < kNear && std::fabs(bottom) < kNear))
        return false;
    const int64_t column0 = squareOf(left), column1 = squareOf(right), row0 = squareOf(top), row1 = squareOf(bottom);
    if ((column1 - column0 + 1) * (row1 - row0 + 1) > kMostSquares) return false;

    // The least value below the one the search starts from; two that tie
    // are settled by the quadtrees' order, so they search.
    double best = s.bestValue;
    ElementEntity* found = nullptr;
    bool tie = false;
    const auto consider = [&](ElementEntity* c) {
        if (!passes(s, c)) return;
        double v = 0.0;
        if (!value(s, c, v) || !(v <= best)) return;
        if (v == best && !found) return;  // the start is beaten only strictly
        if (!s.controller->affectEntity(c)) return;
        if (v < best) {
            best = v;
            found = c;
            tie = false;
        } else {
            tie = true;
        }
    };
    for (int64_t column = column0; column <= column1; ++column)
        for (int64_t row = row0; row <= row1; ++row) {
            const auto it = squares.find(squareKey(column, row));
            if (it == squares.end()) continue;
            for (ElementEntity* c : it->second) consider(c);
        }
    for (ElementEntity* c : large) consider(c);
    if (tie) return false;
    if (found) {
        std::shared_ptr<ElementEntity> entity = found->getSelfPointer();
        if (!entity) return false;
        s.best = std::move(entity);
        s.bestValue = best;
    }
    return true;
}
