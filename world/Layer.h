#pragma once
// One layer of a level: its elements in three loose quadtrees, one per
// update type (always, visible, never), drawn with the layer's parallax,
// sorted by draw priority or in tree order. A layer reads its part of the
// level's files: walls, paths and goo starts from the XML file, entities and
// decorations from the binary file. Owns its roots, and through them its
// elements.
#include "platform/str.h"
#include "world/WorldRect.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class Element;
class ElementEntity;
class ElementEngine;
class Level;
class Quadtree;
class SpriteCamera;
class WorldHost;
struct EntitySearch;
struct QuadtreePlaced;
struct WorldTick;

namespace ZGUI {
class BinaryFile;
class XmlElement;
}  // namespace ZGUI

class Layer {
public:
    // "Unnamed Layer", sorted, not drawn above, parallax 1 and 1, three
    // empty roots of side 65536 at (-32768, -32768). The engine gives new
    // elements the physics world; it may be null (no bodies then).
    explicit Layer(ElementEngine* engine);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    void setEditing(bool on) { editing = on; }
    const str& getName() const { return name; }
    bool getSortedDraw() const { return sortedDraw; }
    bool getDrawAbove() const { return drawAbove; }
    double getParallaxX() const { return parallaxX; }
    double getParallaxY() const { return parallaxY; }

    // The root of the element's update type (any other type: always).
    Quadtree* getUpdateRoot(Element* element) const;
    // Searches the element's own update root.
    bool findElement(Element* element, Quadtree*& node) const;
    // Into its update root; then the physics world and its body.
    void addElement(const std::shared_ptr<Element>& element);
    // 1000 more on the element's draw priority: every element a level file
    // places gets it.
    void addExtraPriorityGap(const std::shared_ptr<Element>& element);

    // A "layer" element of a level file and its walls, paths and goo starts
    // (registered with the level when there is one).
    void readXML(ZGUI::XmlElement& element, Level* level);
    // The layer's block of a level's ".bin" file: the entities, each a clone
    // of its prototype, then the decorations. A record whose prototype is
    // unknown is read into a discarded entity (its name said once); one that
    // is not placeable is left out. A count the rest of the file cannot
    // hold, or a reader that failed, ends the file's reading and refuses
    // the level (LevelReadCheck::refuse). The block's count of entity
    // records.
    int readBinary(ZGUI::BinaryFile& file, int version, Level* level);
    // An element a level file gives can be placed: an entity's or a goo
    // start's area, the position and the size within the ranges of
    // LevelReadCheck; else it is said (where names the layer) and false.
    static bool placeable(const Element& element, const str& where);

    // Elements whose box overlaps the rectangle, appended: of all three
    // roots (always, visible, never) or of one.
    void getUnsortedElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out);
    void getUnsortedAlwaysUpdateElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out);
    // Every element of the always-update root, in walk order, and beside
    // each its node's walk key.
    void getAllAlwaysUpdateElements(std::vector<std::shared_ptr<Element>>& out, std::vector<uint64_t>& walkKeys);
    // The always-update root notes its elements' moves between its nodes
    // (Quadtree::noteMove) from the layer's making on.
    const Quadtree& getAlwaysRoot() const;
    void clearAlwaysMoves();
    void getUnsortedVisUpdateElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out);
    // Every visible-update element in walk order, with its node's grown
    // square (Quadtree::getAllPlaced).
    void getAllVisUpdatePlaced(std::vector<QuadtreePlaced>& out) const;
    // The changes of the tree of that update type (Quadtree::treeChanges).
    uint64_t treeChanges(int updateType) const;
    void getUnsortedNeverUpdateRoot(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out);
    // The same of all three roots, by ascending draw priority (equal
    // priorities in no defined order).
    void getSortedElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out);
    void getAllEntities(std::vector<std::shared_ptr<Element>>& out);
    // The search of the always-update root, then of the visible-update root
    // (the never-update root holds no entities).
    void getClosestEntity(EntitySearch& search);
    void removeRemoveFromEngines(const WorldRect& rect, std::list<Quadtree*>& touched);
    void initPostLoadVars(bool editing);
    void initPostAddElement(bool editing);
    void setNeededImages();
    void initEntityVisualReps(const WorldTick& tick);

    // The elements the camera shows through the screen rectangle (pixels),
    // mapped with the layer's parallax; an element marked for removal is not
    // drawn, sorted or not.
    // The developer views follow the host's switches (none without a host).
    void draw(SpriteCamera* camera, int left, int top, int width, int height, WorldHost* host);
    void drawGrid(SpriteCamera* camera, int left, int top, int width, int height);

private:
    // The root of an update type.
    Quadtree* root(int updateType) const;

    str name = "Unnamed Layer";
    bool editing = false;
    std::unique_ptr<Quadtree> alwaysRoot;
    std::unique_ptr<Quadtree> visibleRoot;
    std::unique_ptr<Quadtree> neverRoot;
    bool sortedDraw = true;
    bool drawAbove = false;
    double parallaxX = 1.0;
    double parallaxY = 1.0;
    ElementEngine* engine;
};
