#include "world/EntityGrid.h"

#include "world/ElementEntity.h"
#include "world/EntityController.h"
#include "world/EntitySearch.h"
#include "world/Level.h"
#include "world/WorldRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The grids: a grid keeps the entities of a radius up to its bound, in
// squares of its side; a larger one goes to the next, the largest of all to
// the list of large ones.
constexpr double kBound[] = {64.0, 256.0, 1024.0};
constexpr double kSide[] = {128.0, 512.0, 2048.0};
// Centres farther out than this lie beyond the quadtrees' root square
// (-32768 .. 32768), where their search may pass over an entity the grid's
// would find.
constexpr double kNear = 32000.0;
// A search over more squares than this (or, in a grid of fewer occupied
// squares, more of those) is left to the quadtrees.
constexpr int64_t kMostSquares = 1024;

constexpr int64_t kLargeKey = std::numeric_limits<int64_t>::min();
constexpr int64_t kFarKey = kLargeKey + 1;

// A square's key: its grid in the top bits, then its column and row (each
// well inside 28 bits this near the root).
int64_t squareKey(int grid, int64_t column, int64_t row) {
    return int64_t(grid) << 60 | (column & 0x3fffffff) << 30 | (row & 0x3fffffff);
}

int gridOfKey(int64_t key) { return int(key >> 60); }

// A column or row back from its 30 bits of a key.
int64_t fieldOfKey(int64_t bits) { return ((bits & 0x3fffffff) ^ (int64_t(1) << 29)) - (int64_t(1) << 29); }

// A grid's index grows by this many squares beyond every side of the box it
// must hold, so that a crowd walking out of it does not rebuild it often;
// past this many squares the grid keeps to its map.
constexpr int64_t kIndexMargin = 8;
constexpr int64_t kMostIndexed = int64_t(1) << 18;

int64_t squareOf(double v, int grid) { return int64_t(std::floor(v / kSide[grid])); }

}  // namespace

EntityGrid::~EntityGrid() {
    const auto release = [](List& list) {
        for (EntityGridSlot& slot : list) {
            slot.entity->grid = nullptr;
            slot.entity->gridList = nullptr;
            slot.entity->gridKindSlot = -1;
        }
    };
    for (auto& grid : squares)
        for (auto& [key, square] : grid) release(square.list);
    release(large);
    release(far);
}

int64_t EntityGrid::keyOf(const ElementEntity* e) const {
    const ZGUI::Vector2d p = e->getPos();
    if (!(std::fabs(p.x) < kNear && std::fabs(p.y) < kNear)) return kFarKey;
    const double r = e->getRadius();
    for (int g = 0; g < kGrids; ++g)
        if (r <= kBound[g]) return squareKey(g, squareOf(p.x, g), squareOf(p.y, g));
    return kLargeKey;
}

void EntityGrid::occupy(int64_t key, Square& square) {
    const int g = gridOfKey(key);
    indexSquare(g, key, &square.list);
    square.occupiedAt = int(occupied[g].size());
    occupied[g].push_back({fieldOfKey(key >> 30), fieldOfKey(key), &square});
}

void EntityGrid::vacate(int64_t key) {
    const int g = gridOfKey(key);
    indexSquare(g, key, nullptr);
    Square& square = squares[g].find(key)->second;
    // The last occupied square takes its place.
    std::vector<Occupied>& list = occupied[g];
    list[size_t(square.occupiedAt)] = list.back();
    list[size_t(square.occupiedAt)].square->occupiedAt = square.occupiedAt;
    list.pop_back();
    square.occupiedAt = -1;
}

void EntityGrid::indexSquare(int g, int64_t key, List* list) {
    Index& ix = index[g];
    if (ix.tooLarge) return;
    const int64_t column = fieldOfKey(key >> 30), row = fieldOfKey(key);
    const bool inside = ix.columns > 0 && column >= ix.column0 && column < ix.column0 + ix.columns &&
                        row >= ix.row0 && row < ix.row0 + ix.rows;
    if (inside) {
        ix.lists[size_t((row - ix.row0) * ix.columns + (column - ix.column0))] = list;
        return;
    }
    if (!list) return;
    // A box holding the old one and the new square, with room round it;
    // every occupied square of the grid placed in it again.
    int64_t c0 = column, c1 = column, r0 = row, r1 = row;
    if (ix.columns > 0) {
        c0 = std::min(c0, ix.column0);
        c1 = std::max(c1, ix.column0 + ix.columns - 1);
        r0 = std::min(r0, ix.row0);
        r1 = std::max(r1, ix.row0 + ix.rows - 1);
    }
    c0 -= kIndexMargin, c1 += kIndexMargin, r0 -= kIndexMargin, r1 += kIndexMargin;
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMostIndexed) {
        ix.tooLarge = true;
        ix.lists = {};
        return;
    }
    ix.column0 = c0, ix.row0 = r0, ix.columns = c1 - c0 + 1, ix.rows = r1 - r0 + 1;
    ix.lists.assign(size_t(ix.columns * ix.rows), nullptr);
    for (const Occupied& o : occupied[g])
        ix.lists[size_t((o.row - ix.row0) * ix.columns + (o.column - ix.column0))] = &o.square->list;
    ix.lists[size_t((row - ix.row0) * ix.columns + (column - ix.column0))] = list;
}

const EntityGrid::List* EntityGrid::squareList(int g, int64_t column, int64_t row) const {
    const Index& ix = index[g];
    if (ix.tooLarge) {
        const auto it = squares[g].find(squareKey(g, column, row));
        return it == squares[g].end() ? nullptr : &it->second.list;
    }
    if (column < ix.column0 || column >= ix.column0 + ix.columns || row < ix.row0 || row >= ix.row0 + ix.rows)
        return nullptr;
    return ix.lists[size_t((row - ix.row0) * ix.columns + (column - ix.column0))];
}

void EntityGrid::add(ElementEntity* e) {
    if (!e || e->grid) return;
    e->grid = this;
    addToSquare(e);
    addToKind(e);
    ++count;
}

void EntityGrid::remove(ElementEntity* e) {
    if (!e || e->grid != this) return;
    removeFromSquare(e);
    removeFromKind(e);
    e->grid = nullptr;
    --count;
}

void EntityGrid::addToSquare(ElementEntity* e) {
    const int64_t key = keyOf(e);
    Square* square = key == kLargeKey || key == kFarKey ? nullptr : &squares[gridOfKey(key)][key];
    List* list = square ? &square->list : key == kLargeKey ? &large : &far;
    e->gridKey = key;
    e->gridSlot = int(list->size());
    e->gridList = list;
    const ZGUI::Vector2d p = e->getPos();
    list->push_back({p.x, p.y, e->getRadius(), e, e->getAICategory()});
    if (square && list->size() == 1) occupy(key, *square);
}

void EntityGrid::removeFromSquare(ElementEntity* e) {
    List& list = *e->gridList;
    // The last of the list takes its slot.
    list[size_t(e->gridSlot)] = list.back();
    list[size_t(e->gridSlot)].entity->gridSlot = e->gridSlot;
    list.pop_back();
    // An emptied square keeps its list (its memory), as entities come and
    // go, but leaves the index: a search passes over it without reading it.
    if (list.empty() && e->gridKey != kLargeKey && e->gridKey != kFarKey) vacate(e->gridKey);
    e->gridSlot = -1;
    e->gridList = nullptr;
}

void EntityGrid::addToKind(ElementEntity* e) {
    // A kind is an index from 0, or -1 for none.
    const int kind = std::max(e->getAICategory(), -1);
    const size_t at = size_t(kind + 1);
    if (kinds.size() <= at) kinds.resize(at + 1);
    e->gridKind = kind;
    e->gridKindSlot = int(kinds[at].size());
    kinds[at].push_back(e);
}

void EntityGrid::removeFromKind(ElementEntity* e) {
    std::vector<ElementEntity*>& list = kinds[size_t(e->gridKind + 1)];
    list[size_t(e->gridKindSlot)] = list.back();
    list[size_t(e->gridKindSlot)]->gridKindSlot = e->gridKindSlot;
    list.pop_back();
    e->gridKindSlot = -1;
}

bool EntityGrid::holds(const ElementEntity* e) const { return e && e->grid == this; }

void EntityGrid::moved(ElementEntity* e) {
    if (!e || e->grid != this) return;
    if (e->getStaticBody() && !movedStaticOverflow &&
        (movedStaticList.empty() || movedStaticList.back() != e)) {
        if (movedStaticList.size() < kMostMovedStatics)
            movedStaticList.push_back(e);
        else
            movedStaticOverflow = true;
    }
    if (std::max(e->getAICategory(), -1) != e->gridKind) {
        removeFromKind(e);
        addToKind(e);
    }
    if (keyOf(e) != e->gridKey) {
        removeFromSquare(e);
        addToSquare(e);
        return;
    }
    EntityGridSlot& slot = (*e->gridList)[size_t(e->gridSlot)];
    const ZGUI::Vector2d p = e->getPos();
    slot.x = p.x;
    slot.y = p.y;
    slot.radius = e->getRadius();
    slot.category = e->getAICategory();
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

bool EntityGrid::noneOfKindsWithin(const int* kindsAsked, size_t count, const ElementEntity* self, double gap,
                                   size_t mostAsked, double margin) const {
    const ZGUI::Vector2d here = self->getPos();
    const double ownRadius = self->getRadius();
    size_t asked = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = size_t(std::max(kindsAsked[i], -1) + 1);
        if (at >= kinds.size()) continue;
        const std::vector<ElementEntity*>& members = kinds[at];
        asked += members.size();
        if (asked > mostAsked) return false;
        // Without a square root, by the centre and radius its slot keeps:
        // one whose centre lies within the gap plus the margin and both
        // radii may be nearer than the gap (the margin covers the rounding
        // of either measure).
        for (const ElementEntity* member : members) {
            if (member == self) continue;
            const EntityGridSlot& slot = (*member->gridList)[size_t(member->gridSlot)];
            const double reach = gap + margin + ownRadius + slot.radius;
            const double dx = here.x - slot.x, dy = here.y - slot.y;
            if (!(reach <= 0.0) && !(dx * dx + dy * dy >= reach * reach)) return false;
        }
    }
    return true;
}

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
    const WorldRect& r = s.rect;
    if (!(r.left <= r.right && r.top <= r.bottom && std::fabs(r.left) < kNear && std::fabs(r.right) < kNear &&
          std::fabs(r.top) < kNear && std::fabs(r.bottom) < kNear))
        return false;
    // Every candidate the rule can take has its centre within the search's
    // rectangle grown by its own radius, at most its grid's bound.
    // A grid with fewer occupied squares than the search covers is walked
    // by those, each passed over unless it is one the search covers.
    int64_t columns[kGrids][2], rows[kGrids][2], squaresVisited = 0;
    bool byLists[kGrids];
    for (int g = 0; g < kGrids; ++g) {
        columns[g][0] = squareOf(r.left - kBound[g], g);
        columns[g][1] = squareOf(r.right + kBound[g], g);
        rows[g][0] = squareOf(r.top - kBound[g], g);
        rows[g][1] = squareOf(r.bottom + kBound[g], g);
        const int64_t covered = (columns[g][1] - columns[g][0] + 1) * (rows[g][1] - rows[g][0] + 1);
        const int64_t filled = int64_t(occupied[g].size());
        byLists[g] = filled < covered;
        squaresVisited += byLists[g] ? filled : covered;
    }
    if (squaresVisited > kMostSquares) return false;

    // The least value below the one the search starts from; two that tie
    // are settled by the quadtrees' order, so they search.
    const ZGUI::Vector2d here = s.self->getPos();
    const double ownRadius = s.self->getRadius();
    double best = s.bestValue;
    ElementEntity* found = nullptr;
    bool tie = false;
    // Whether the controller may respond to a category, asked once a search
    // for each of the first 32 (bits of the two masks), and for another
    // the last one asked about (a crowd is mostly of one kind).
    uint32_t kindsAsked = 0, kindsTaken = 0;
    bool categoryKnown = false, mayAffect = false;
    int lastCategory = 0;
    const auto mayTake = [&](int category) {
        if (unsigned(category) < 32u) {
            const uint32_t bit = uint32_t(1) << category;
            if (!(kindsAsked & bit)) {
                kindsAsked |= bit;
                if (s.controller->mayAffectCategory(category)) kindsTaken |= bit;
            }
            return (kindsTaken & bit) != 0;
        }
        if (!categoryKnown || category != lastCategory) {
            categoryKnown = true;
            lastCategory = category;
            mayAffect = s.controller->mayAffectCategory(category);
        }
        return mayAffect;
    };
    // Without a square root, a candidate whose centre lies beyond what the
    // rule can take it at (the best gap, or the largest) plus both radii is
    // passed over, by the centre and radius its slot keeps (what the entity
    // has: every move and change of size places it again); the margin
    // covers the rounding of the exact gap in consider, which alone decides.
    const auto near = [&](const EntityGridSlot& slot) {
        const double radii = ownRadius + slot.radius;
        const double reach = (s.rule == EntitySearch::Rule::nearest ? best : s.maxGap) + radii;
        const double margin = 1e-9 * (1.0 + std::fabs(reach));
        const double dx = here.x - slot.x, dy = here.y - slot.y;
        return !(reach + margin <= 0.0 || dx * dx + dy * dy > (reach + margin) * (reach + margin));
    };
    // A near candidate.
    const auto consider = [&](const EntityGridSlot& slot) {
        // A candidate of a kind the controller never responds to is not
        // taken whatever it beats (affectEntity below would say no).
        if (!mayTake(slot.category)) return;
        ElementEntity* c = slot.entity;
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
    // What a search finds does not hang on the order it meets the
    // candidates in: the least value, or a tie, which the quadtrees settle.
    for (int g = 0; g < kGrids; ++g) {
        if (occupied[g].empty()) continue;
        if (byLists[g]) {
            for (const Occupied& o : occupied[g]) {
                if (o.column < columns[g][0] || o.column > columns[g][1] || o.row < rows[g][0] || o.row > rows[g][1])
                    continue;
                for (const EntityGridSlot& slot : o.square->list)
                    if (near(slot)) consider(slot);
            }
            continue;
        }
        const Index& ix = index[g];
        if (ix.tooLarge) {
            for (int64_t column = columns[g][0]; column <= columns[g][1]; ++column)
                for (int64_t row = rows[g][0]; row <= rows[g][1]; ++row)
                    if (const List* list = squareList(g, column, row))
                        for (const EntityGridSlot& slot : *list)
                            if (near(slot)) consider(slot);
            continue;
        }
        // The squares inside the index's box, in the same order, read
        // straight from it: no square outside it has a list.
        const int64_t c0 = std::max(columns[g][0], ix.column0);
        const int64_t c1 = std::min(columns[g][1], ix.column0 + ix.columns - 1);
        const int64_t r0 = std::max(rows[g][0], ix.row0), r1 = std::min(rows[g][1], ix.row0 + ix.rows - 1);
        if (c0 > c1 || r0 > r1) continue;
        const size_t stride = size_t(ix.columns);
        for (int64_t column = c0; column <= c1; ++column) {
            size_t at = size_t((r0 - ix.row0) * ix.columns + (column - ix.column0));
            for (int64_t row = r0; row <= r1; ++row, at += stride)
                if (const List* list = ix.lists[at])
                    for (const EntityGridSlot& slot : *list)
                        if (near(slot)) consider(slot);
        }
    }
    for (const EntityGridSlot& slot : large)
        if (near(slot)) consider(slot);
    if (tie) return false;
    if (found) {
        std::shared_ptr<ElementEntity> entity = found->getSelfPointer();
        if (!entity) return false;
        s.best = std::move(entity);
        s.bestValue = best;
    }
    return true;
}
