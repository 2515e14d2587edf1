#pragma once
// One node of a loose quadtree over a square of integer world coordinates.
// An element rests in the first node, going down from the root, whose side
// is at most twice the element's big dimension (nodes of side 400 or less are
// never split), chosen by its centre; a query visits a node when the
// rectangle meets the node's square grown by its side on every side, so each
// element sits in exactly one node and still every overlapping element is
// found. Children are made when first needed and pruned when empty
// (ElementEngine::removeEmptyQuadtree).
//
// A node owns its children and the shared pointers of its elements: the
// quadtrees of a layer are the owners of the level's elements. Every walk
// visits the node's own elements front to back, then the children
// north-west, north-east, south-west, south-east.
#include "world/WorldRect.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class Element;
class ElementEntity;
class SpriteToScreen;
struct EntitySearch;
struct WorldTick;

// An element of a tree with the grown square of the node that holds it (the
// square a query meets for the node to be visited), while the tree does not
// change (Quadtree::changes): element points at the node's own entry.
struct QuadtreePlaced {
    int left, top, right, bottom;
    const std::shared_ptr<Element>* element;
};

class Quadtree {
public:
    Quadtree(Quadtree* parent, int size, int x, int y);
    // Clears the references of its elements (from the back) and deletes the
    // children.
    ~Quadtree();
    Quadtree(const Quadtree&) = delete;
    Quadtree& operator=(const Quadtree&) = delete;

    // Inserts by the element's extent centre and big dimension.
    void addElement(const std::shared_ptr<Element>& element);
    void addElement(const std::shared_ptr<Element>& element, double centreX, double centreY, double bigDim);
    // The element's centre lies in the node's square and its big dimension
    // is smaller than the side. A shrinking element keeps its node.
    bool elementContained(Element* element) const;
    // The node of this subtree holding the element, searched by the
    // element's present centre: an element whose centre has left its node's
    // square is not found.
    bool findElement(Element* element, Quadtree*& node);
    // Takes the element out of this node's own list; empty when not there.
    std::shared_ptr<Element> removeElementInThis(Element* element);
    // Deletes the child and clears its slot; nothing for any other pointer.
    void deleteChild(Quadtree* child);
    // No elements and no children.
    bool isEmpty() const;
    Quadtree* getParent() const { return parent; }

    // Whether the element's box overlaps the rectangle (edges excluded).
    static bool overlaps(const Element& element, const WorldRect& rect);
    // Appends every element of the subtree whose box overlaps the rectangle
    // (edges excluded).
    void getUnsortedElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out);
    // Draws those elements at once, but for the ones marked for removal (a
    // destroyed or swallowed entity is gone from the screen before the
    // sweep takes it out).
    void drawUnsorted(SpriteToScreen* screen, const WorldRect& rect);
    // Appends every entity of the subtree.
    void getAllEntities(std::vector<std::shared_ptr<Element>>& out);
    // Appends every element of the subtree, in walk order, and beside each
    // the walk key of its node.
    void getAllElements(std::vector<std::shared_ptr<Element>>& out, std::vector<uint64_t>& walkKeys);
    // The same, each with its node's grown square, pointing at the node's
    // entries (valid until the tree next changes).
    void getAllPlaced(std::vector<QuadtreePlaced>& out) const;
    // Whether a rectangle query visits a node of that grown square.
    static bool meets(const QuadtreePlaced& placed, const WorldRect& rect) {
        return !(rect.top >= placed.bottom || placed.top >= rect.bottom || rect.left >= placed.right ||
                 placed.left >= rect.right);
    }
    // Counts the changes of every tree's elements (one put in a node, one
    // taken out), so a list of a tree's elements in walk order can tell
    // whether it is still the tree's.
    static uint64_t changes() { return sChanges; }
    // The same for this node's tree alone.
    uint64_t treeChanges() const { return root->rootChanges; }
    // Takes every element marked for removal out of the nodes that meet the
    // rectangle, appending its node to touched once per removed element.
    void removeRemoveFromEngines(const WorldRect& rect, std::list<Quadtree*>& touched);

    // The search's best entity of the subtree by its rule (EntitySearch);
    // its best and best value change only for a better one. A node is
    // visited when its grown square meets the search's rectangle, for the
    // nearest rule cut down, once a candidate is found, to the reach of the
    // best gap round the searcher.
    void getClosestEntity(EntitySearch& search);

    // Debug outline of the nodes meeting the rectangle.
    void drawGrid(SpriteToScreen* screen, const WorldRect& rect);

    // Walks the subtree calling the element operation of the same name.
    void initPostLoadVars(bool editing);
    void initPostAddElement(bool editing);
    void setNeededImages();
    // Entities only.
    void initEntityVisualReps(const WorldTick& tick);

    // The node's place in its tree's walk as a number: the walks visit
    // nodes in the order of their keys (a node before its children, the
    // children in their order). Each level below the root takes three bits,
    // from the top of 48, holding the child's index plus one; a node deeper
    // than kKeyedLevels has kNoWalkKey.
    static constexpr int kKeyedLevels = 16;
    static constexpr uint64_t kNoWalkKey = ~uint64_t(0);
    uint64_t getWalkKey() const { return walkKey; }

    // A root may note the moves of its elements between its nodes
    // (Element::putInRightQuad takes an element out of one node's list and
    // puts it at the back of another's, two changes of the tree), so that a
    // list of the tree's elements in walk order can follow them rather than
    // be made again. At most kMostNotedMoves are kept between two clears;
    // one more, or one from or to a node without a walk key, leaves the
    // notes overrun (and empty) until cleared.
    struct Move {
        const Element* element;
        uint64_t from, to;  // the nodes' walk keys
    };
    static constexpr size_t kMostNotedMoves = 1024;
    // From now on the root notes them.
    void noteMoves();
    void noteMove(const Element* element, uint64_t from, uint64_t to);
    // None while the root notes none.
    const std::vector<Move>& getMoves() const;
    bool movesOverrun() const { return notes && notes->overrun; }
    void clearMoves();

    int getSize() const { return size; }
    int getX1() const { return x1; }
    int getY1() const { return y1; }
    int getX2() const { return x2; }
    int getY2() const { return y2; }
    int getMidX() const { return midX; }
    int getMidY() const { return midY; }
    // Child 0 north-west, 1 north-east, 2 south-west, 3 south-east; null
    // until first needed.
    Quadtree* getChild(int i) const { return children[i]; }
    const std::list<std::shared_ptr<Element>>& getElements() const { return elements; }

private:
    // The node takes part in a query of that rectangle (its grown square
    // meets it, edges excluded).
    bool overlaps(const WorldRect& rect) const;
    // Child i, made when missing.
    Quadtree* child(int i);

    int size;
    int depth;
    uint64_t walkKey = 0;
    int x1, x2, y1, y2;
    int midX, midY;
    Quadtree* parent;
    Quadtree* children[4] = {nullptr, nullptr, nullptr, nullptr};
    std::list<std::shared_ptr<Element>> elements;

    // An element was put in or taken out of this node.
    void changed() {
        ++sChanges;
        ++root->rootChanges;
    }

    // The tree's root (this node for a root) and, on a root, its tree's
    // changes.
    Quadtree* root;
    uint64_t rootChanges = 0;
    static inline uint64_t sChanges = 0;
    // The moves noted on a root that notes them.
    struct MoveNotes {
        std::vector<Move> moves;
        bool overrun = false;
    };
    std::unique_ptr<MoveNotes> notes;
};
