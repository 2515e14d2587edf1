#pragma once
// The world of one level: its layers with every element, and the physics
// world (no gravity) in which entities and walls have bodies, with the
// contact filter and listener that bind it to the contact-effect table. Once
// per update it carries out the moves the screen asked of its entities,
// steps the physics world at the fixed step, carries out the
// contacts found during the step, sweeps out removed elements every 10 s of
// game time and updates the elements that need it; it draws its layers by
// group and answers the controllers' searches (nearest and best target,
// look-ahead rays).
//
// Owns its layers (and through them the elements), the listener, the filter
// and the debug drawer; it points at the animated sprites its decorations
// share (they own them); elements with bodies share the physics world. The window and the host are
// not owned. The developer views follow the switches of the host of the
// latest update (before the first, the host it was made with).
#include "platform/str.h"
#include "zgui/core/Vector2d.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class b2World;
class Element;
class ElementContactFilter;
class ElementContactListener;
class ElementEntity;
class EntityController;
class EntityGrid;
class Layer;
class Level;
class Quadtree;
class SpriteCamera;
class WorldHost;
struct QuadtreePlaced;
struct WorldRect;
struct WorldTick;

namespace ZGUI {
class BinaryFile;
class DebugDraw;
class Sprite;
class Window;
class XmlElement;
}  // namespace ZGUI

// What the screen that plays the world asks of one entity between updates:
// its body put in another place, given another velocity (world units, units
// per second), its actual area changed; what is not set stays as it is.
struct EntityMove {
    std::weak_ptr<ElementEntity> entity;
    std::optional<ZGUI::Vector2d> pos;
    std::optional<ZGUI::Vector2d> vel;
    std::optional<double> actualArea;
};

class ElementEngine {
public:
    // The window that shows the level and the screen that plays it (a
    // multi-level's levels have none).
    explicit ElementEngine(ZGUI::Window* window = nullptr, WorldHost* host = nullptr);
    // The layers with their elements, then the bindings;
    // elements still holding bodies keep the physics world alive.
    ~ElementEngine();
    ElementEngine(const ElementEngine&) = delete;
    ElementEngine& operator=(const ElementEngine&) = delete;

    void setEditing(bool on) { editing = on; }
    ZGUI::Window* getOwnerWindow() const { return window; }
    std::shared_ptr<b2World> getB2World() const { return world; }
    // The entities that applied a force or switched off continuous
    // collision since the last step (ElementEntity::markForStep).
    const std::shared_ptr<std::vector<std::weak_ptr<ElementEntity>>>& getStepMarks() const { return stepMarks; }
    // How many times the list of the always-update elements was made by
    // walking the trees; between two, it followed the moves the trees noted.
    uint64_t getAlwaysListsWalked() const { return alwaysListsWalked; }
    EntityGrid* getEntityGrid() const { return entityGrid.get(); }
    ElementContactListener* getContactListener() const { return contactListener.get(); }

    // The "layer" children of a level file's "elementengine" element, each a
    // new layer appended in order.
    void readXML(ZGUI::XmlElement& element, Level* level);
    // Skips one int, then every layer reads its block in order. The count
    // of entity records the blocks gave.
    int readBinary(ZGUI::BinaryFile& file, int version, Level* level);
    // Every layer's; then, for the game (editing false), the decorations of
    // one animation come to share one sprite.
    void initPostLoadVars(bool editing);
    void initPostAddElement(bool editing);
    void setNeededImages();
    void initEntityVisualReps(const WorldTick& tick);
    void getAllEntities(std::vector<std::shared_ptr<Element>>& out);

    // Into the layer of that index, then the element's postAddElement. An
    // index outside 0 .. getNumLayers() - 1 adds nothing.
    void addElement(const std::shared_ptr<Element>& element, int layer);
    // Null for an index outside 0 .. getNumLayers() - 1.
    Layer* getLayer(int index) const;
    int getNumLayers() const { return int(layers.size()); }
    // The first layer holding the element and its node; else -1 and false.
    bool findElement(Element* element, int& layer, Quadtree*& node) const;
    int findElementLayer(Element* element) const;

    // One world update (see the class comment) of the tick's length, handing
    // the tick to every element it updates; the camera chooses which static
    // entities update. Elements added meanwhile wait for the next. The
    // tick's host is the engine's from then on.
    void update(const WorldTick& tick, SpriteCamera* camera);
    // The entity is to move: the next update carries out every move asked
    // since the last, in the order asked, before its physics step, which
    // takes them with the pushes the controllers gave in the last update. A
    // move of an entity gone by then, or of a body it no longer has, does
    // nothing.
    void requestMove(EntityMove move);
    // Carries out the moves asked so far at once (a hand-over between
    // updates reads the places they give).
    void applyMoves();
    // The layers whose flag is set, into the screen rectangle (pixels); then
    // the quadtree grid and the physics view when the host's switches say.
    void draw(SpriteCamera* camera, int left, int top, int width, int height, std::vector<bool>& layerFlags);
    // The layers not marked draw-above, and those that are.
    void drawDontDrawAboveLayers(SpriteCamera* camera, int left, int top, int width, int height);
    void drawDrawAboveLayers(SpriteCamera* camera, int left, int top, int width, int height);

    // The live entity nearest the controller's entity (gap between the two
    // circles) closer than the distance and accepted by the controller.
    std::shared_ptr<ElementEntity> getClosestEntity(EntityController* controller, double distance,
                                                    bool skipRecentlyEmitted);
    // The best-scored target smaller than upperArea within maxGap and inside
    // the level's edges (EntitySearch gives the rules of both searches).
    std::shared_ptr<ElementEntity> getClosestEntityWithArea(EntityController* controller, double maxGap, Level* level,
                                                            double upperArea);
    // Whether no entity of the engine whose AI category is one of the
    // count categories lies nearer to self than the gap (between the two
    // circles), so that a nearest-entity search of a controller whose rules
    // take only those categories finds nothing; false when it cannot be
    // told cheaply (many such entities, or one near the gap), and the
    // search must run.
    bool noneOfCategoriesWithin(const int* categories, size_t count, const ElementEntity* self, double gap) const;
    // The nearest obstacle ahead of the controller's entity along its
    // travel: three rays (centre, top side, bottom side) reaching timeAhead
    // seconds ahead at its speed, at least minDistance and 1 unit past its
    // front. element is emptied; on a hit it names the obstacle and point
    // (world units) and normal are set, else they keep their values. An
    // entity without a body or without collision shapes finds nothing.
    void intersectFuture(EntityController* controller, double timeAhead, double minDistance,
                         std::shared_ptr<Element>& element, ZGUI::Vector2d& point, ZGUI::Vector2d& normal);
    // Whether intersectFuture first asks the physics tree once for any
    // obstacle near the three rays and casts them only when one is found
    // (on by default); the answers are the same either way, which the
    // tests check by turning it off.
    void setScreenRays(bool on) { screenRays = on; }

    // Decorations showing the same animation share one sprite, advanced once
    // per update by updateTileAnimations (in name order).
    void initTileAnimations();
    void updateTileAnimations(double dt);
    const std::map<str, std::weak_ptr<ZGUI::Sprite>>& getTileAnimations() const { return tileAnimations; }

    // Whether the physics debug view is on (it follows the host's switch at
    // each update).
    bool getDebugDraw() const { return debugDraw; }

    // From the node upward, while the node is empty and has a parent, the
    // parent deletes it. Nothing for null; a root is never deleted.
    static void removeEmptyQuadtree(Quadtree* node);
    // The same pruning for every node of the touched list of a sweep, which
    // may name a node several times and is emptied: every entry naming a
    // node is erased before the node is deleted.
    static void removeEmptyQuadtrees(std::list<Quadtree*>& touched);

private:
    // The physics step at dt, continuous collision off when any body's
    // switch is off; the applied forces are consumed.
    void stepWorld(double dt);
    // The removal sweep when its period has come round.
    void sweepIfDue(double dt);
    // The physics view follows the host's switch.
    void followDebugSwitch();
    // The elements of this update, gathered before any of them runs.
    void gatherUpdates(SpriteCamera* camera);
    // The visible-update elements meeting the view, in the trees' walk order.
    void gatherVisible(const WorldRect& shown);
    // The changes of every layer's tree of that update type, summed.
    uint64_t treeChanges(int updateType) const;
    void drawFlagged(SpriteCamera* camera, int left, int top, int width, int height, bool drawAbove);

    ZGUI::Window* window;
    WorldHost* host;
    bool editing = false;
    double sweepPeriod = 10.0;
    double sweepAccumulator = 1000.0;
    // The layers' entities for the searches; it outlives the layers.
    std::unique_ptr<EntityGrid> entityGrid;
    std::vector<std::unique_ptr<Layer>> layers;
    std::map<str, std::weak_ptr<ZGUI::Sprite>> tileAnimations;
    std::shared_ptr<b2World> world;
    std::unique_ptr<ZGUI::DebugDraw> debugDrawer;
    bool debugDraw = false;
    bool screenRays = true;
    std::unique_ptr<ElementContactListener> contactListener;
    std::unique_ptr<ElementContactFilter> contactFilter;
    // Every always-update element in walk order, kept while no always-update
    // tree changes (treeChanges) but by its elements' moves between nodes,
    // and the count it was made or followed at.
    std::vector<std::shared_ptr<Element>> alwaysElements;
    uint64_t alwaysElementsMadeAt = ~uint64_t(0);
    // Beside each of them in updateOrder, the entity it is, or null for
    // another element: an entity's bounds are read without a call.
    std::vector<const ElementEntity*> alwaysEntities;
    // And whether its last update left the entity resting quietly
    // (ElementEntity::restsQuietly): only what its next visit reads is
    // fetched ahead of it. During an update it stands beside every element
    // of updateOrder, 0 beside the view's.
    std::vector<uint8_t> orderQuiet;
    // And its place in the walk (orderKey: its layer's index above its
    // node's walk key), which never falls along the list; kept only while
    // every node of the list has a key and the layers fit in the key's top
    // bits (alwaysKeyed). An element moved between two nodes of a tree
    // since the list was made is moved in it as in its tree (moveInOrder),
    // and the list is made again only when the trees changed otherwise.
    std::vector<uint64_t> orderWalk;
    bool alwaysKeyed = false;
    uint64_t alwaysListsWalked = 0;
    std::vector<uint64_t> alwaysWalkKeys;
    static uint64_t orderKey(size_t layer, uint64_t walkKey) { return (uint64_t(layer) << 48) | walkKey; }
    bool followAlwaysMoves(uint64_t changes);
    bool moveInOrder(const Element* element, uint64_t from, uint64_t to);
    // Every visible-update element in walk order with its node's grown
    // square and its box, kept while no visible-update tree changes (the
    // boxes of the static entities that moved or changed size made anew,
    // EntityGrid::movedStatics), so that the view's elements are picked from
    // it without reading them; not kept while a tree holds an element that
    // is no entity of the grid.
    struct Shown {
        double x1, y1, x2, y2;
    };
    static Shown boxOf(const Element& e);
    std::vector<QuadtreePlaced> visiblePlaced;
    std::vector<Shown> visibleBoxes;
    // Each element's place in the list, by its address (then place).
    std::vector<std::pair<const Element*, uint32_t>> visibleIndex;
    uint64_t visibleMadeAt = ~uint64_t(0);
    bool visibleKept = false;
    // The same elements' reaches, sorted by left edge (then index): a reach
    // is the box cut to its node's grown square, which meets the view
    // exactly when both the box and the square do, so one test of four
    // edges stands for the walk's two. With a width no reach's exceeds, a
    // view's elements are looked for among those whose reach starts less
    // than that width to the left of the view, marked by index and taken in
    // walk order. Made with the list (sortVisible), a box that moves moved
    // in it (moveSorted); not made while a box has a left or right edge that
    // is not a finite number.
    struct Reach {
        double x1, y1, x2, y2;
        uint32_t index;
        bool operator<(const Reach& o) const { return x1 < o.x1 || (x1 == o.x1 && index < o.index); }
    };
    static Reach reachOf(const Shown& box, const QuadtreePlaced& placed, uint32_t index);
    std::vector<Reach> visibleByLeft;
    double visibleWidest = 0.0;
    bool visibleSorted = false;
    std::vector<uint64_t> visibleMarks;
    void sortVisible();
    void moveSorted(uint32_t index, const Shown& was);
    // Reused by every update so that the per-update lists do not allocate:
    // the visible-update elements gathered, and the elements to update in
    // order (held by the two lists): the always-update ones first, kept
    // with their list.
    std::vector<std::shared_ptr<Element>> updateList;
    std::vector<Element*> updateOrder;
    // The entities that told the step of themselves (getStepMarks), and
    // those of them the step took.
    std::shared_ptr<std::vector<std::weak_ptr<ElementEntity>>> stepMarks =
        std::make_shared<std::vector<std::weak_ptr<ElementEntity>>>();
    std::vector<std::shared_ptr<ElementEntity>> steppedEntities;
    // How many of updateOrder's first elements are always-update ones.
    size_t alwaysInOrder = 0;
    // The moves asked since the last update.
    std::vector<EntityMove> moves;
};
