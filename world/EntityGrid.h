#pragma once
// The entities of an engine's layers, for the controllers' searches: each
// in the square its centre lies in of one of three grids, finer for the
// smaller entities, coarser for the larger (the largest of all in a list of
// their own), kept current as they move and grow. A search then
// looks only at the entities near it, in flat lists, where the quadtrees
// hand it every entity of each node near it. It finds what the quadtrees'
// search finds, the same entity: the one with the least gap (or score); only
// when two candidates tie, which the quadtrees' order settles, or when the
// grid cannot tell (an entity beyond the quadtrees' reach, a search over a
// great area), it says so and the quadtrees search.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class ElementEntity;
struct EntitySearch;

// An entity in a grid's list, with the centre, radius and AI category it
// had when last placed: a search passes over the far ones, and those of a
// kind its controller never responds to, without reading the entities.
struct EntityGridSlot {
    double x = 0.0, y = 0.0, radius = 0.0;
    ElementEntity* entity = nullptr;
    int category = -1;
};

class EntityGrid {
public:
    EntityGrid() = default;
    ~EntityGrid();
    EntityGrid(const EntityGrid&) = delete;
    EntityGrid& operator=(const EntityGrid&) = delete;

    // An entity joins when a layer takes it and leaves when its quadtree
    // lets it go; placed again whenever its position, size or AI category
    // changes.
    void add(ElementEntity* e);
    void remove(ElementEntity* e);
    void moved(ElementEntity* e);

    // The search run over the grid; false when the quadtrees must run it.
    bool search(EntitySearch& s) const;
    // Whether no entity of the count kinds (AI categories) lies nearer to
    // self than the gap (between the two circles), so that a nearest-entity
    // search whose rules take only those kinds finds nothing; false when it
    // cannot be told cheaply: more than mostAsked of those kinds, or one
    // nearer than the gap plus margin.
    bool noneOfKindsWithin(const int* kinds, size_t count, const ElementEntity* self, double gap, size_t mostAsked,
                           double margin) const;


    int size() const { return count; }
    // Whether the entity is one of this grid's.
    bool holds(const ElementEntity* e) const;
    // The static entities (those of the visible-update trees) moved or
    // changed in size since the list was last cleared, in order, so that a
    // list of their boxes can follow them; past kMostMovedStatics of them it
    // overflows (and is left alone) until cleared.
    static constexpr size_t kMostMovedStatics = 256;
    const std::vector<const ElementEntity*>& movedStatics() const { return movedStaticList; }
    bool movedStaticsOverflowed() const { return movedStaticOverflow; }
    void clearMovedStatics() {
        movedStaticList.clear();
        movedStaticOverflow = false;
    }
    // Searches answered here, and left to the quadtrees.
    int answered() const { return answeredCount; }
    int handedOver() const { return handedCount; }

private:
    using List = std::vector<EntityGridSlot>;
    // A square's list, and its place in its grid's occupied squares.
    struct Square {
        List list;
        int occupiedAt = -1;
    };
    // A square that holds an entity, by column and row: a search over a
    // great area walks these, reading only the lists of the squares it
    // covers.
    struct Occupied {
        int64_t column = 0, row = 0;
        Square* square = nullptr;
    };
    bool searchHere(EntitySearch& s) const;
    // The entity into and out of the square its key names, and the list of
    // its kind.
    void addToSquare(ElementEntity* e);
    void removeFromSquare(ElementEntity* e);
    void addToKind(ElementEntity* e);
    void removeFromKind(ElementEntity* e);
    int64_t keyOf(const ElementEntity* e) const;

    // The square's list of a grid, null when it has none (or no list yet).
    const List* squareList(int grid, int64_t column, int64_t row) const;
    // A square's list has its first entity (the grid's index takes it in)
    // or, with null, has none left (the index lets it go).
    void indexSquare(int grid, int64_t key, List* list);
    // A square of a grid's key gains its first entity, or loses its last.
    void occupy(int64_t key, Square& square);
    void vacate(int64_t key);

    // A grid's squares by key (its number in the key's top bits), each
    // with its place in the grid's list of occupied squares (-1 while it
    // holds no entity), and that list.
    static constexpr int kGrids = 3;
    std::unordered_map<int64_t, Square> squares[kGrids];
    std::vector<Occupied> occupied[kGrids];
    // Each grid's lists that hold an entity also by column and row, over
    // the box of every square that has had one (a list, once made, stays),
    // so a search finds its squares without hashing and passes over the
    // empty ones without reading them; a grid whose box grows too large
    // keeps to its map.
    struct Index {
        int64_t column0 = 0, row0 = 0, columns = 0, rows = 0;
        std::vector<List*> lists;
        bool tooLarge = false;
    };
    Index index[kGrids];
    List large;
    // The entities of each kind, by kind plus one (-1, no kind, first), in
    // no order.
    std::vector<std::vector<ElementEntity*>> kinds;
    // Entities beyond the quadtrees' root square, or at no number: while
    // there is one, the quadtrees search.
    List far;
    int count = 0;
    std::vector<const ElementEntity*> movedStaticList;
    bool movedStaticOverflow = false;
    mutable int answeredCount = 0, handedCount = 0;

    friend class ElementEntity;
};
