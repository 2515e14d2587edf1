/*
 * Keeps the elements of one layer in three quadtrees, one per update type, and passes queries,
 * set-up and drawing on to them. Elements come in from XML or from a binary level file; either way
 * an element is read in full, checked by placeable, raised in draw priority and only then handed
 * to addElement, which also gives it its physics world and body. The binary reader depends on its
 * position in the file, so it reads even records it will drop and gives up once the file fails.
 * Drawing maps the camera to a visible world rectangle first and then asks the trees for what
 * meets it.
 */
#include "world/Layer.h"

#include "platform/TDebug.h"
#include "world/ElementDecoration.h"
#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/ElementGooStart.h"
#include "world/ElementPath.h"
#include "world/ElementWall.h"
#include "world/EntityGrid.h"
#include "world/Level.h"
#include "world/LevelReadCheck.h"
#include "world/PathEngine.h"
#include "world/PrototypeSource.h"
#include "world/Quadtree.h"
#include "world/ShapeDef.h"
#include "world/ShapeDefCircle.h"
#include "world/ShapeDefConPoly.h"
#include "world/ShapeDefs.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "world/WorldRect.h"
#include "zgui/core/BinaryFile.h"
#include "zgui/core/Functions.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Path.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace {

// The trees' root squares start at -32768 and are 65536 wide, so they reach 32768 and are centred
// on the world's origin.
constexpr int kRootSize = 65536;
constexpr int kRootCorner = -32768;
// What every element a level file places gets on its draw priority.
constexpr int kPriorityGap = 1000;
// The smallest records of a layer block: an entity with an empty name and no
// optional parts (a 4-byte name count and 92 bytes), a decoration showing
// nothing (its kind and 64 bytes). A count of records the rest of the file
// cannot hold is corruption.
constexpr int64_t kMinEntityRecord = 4 + 92;
constexpr int64_t kMinDecorationRecord = 4 + 64;

// Divides the bytes left instead of multiplying the count, so a huge corrupt count cannot
// overflow. With 960 bytes left, at most 10 entity records of 96 bytes fit. The failed state is
// asked first because a count from a failed read means nothing.
bool countFits(ZGUI::BinaryFile& file, int count, int64_t minRecord) {
    return !file.isFailed() && count >= 0 && count <= file.bytesLeft() / minRecord;
}

// The records of a level are read in step or not at all: a record the file
// ends inside, or that is corrupt, refuses the level.
void endedInside(const str& where, const char* kind, int index, int count) {
    // The index counts from 0 and the message from 1: index 2 of 5 is reported as 3 of 5.
    LevelReadCheck::refuse(where, str("the file is corrupt or ends inside ") + kind + " " + std::to_string(index + 1) +
                                      " of " + std::to_string(count));
}

// What names an element in what is said of it: its kind, and its name when
// it has one.
str elementName(const Element& e) {
    // The casts rely on the reported element type matching the real class. A type without a case
    // of its own is called a decoration.
    switch (e.getElementType()) {
    case elementEntity: return "entity \"" + static_cast<const ElementEntity&>(e).getName() + "\"";
    case elementPath: return "path \"" + static_cast<const ElementPath&>(e).getName() + "\"";
    case elementGooStart: return "goostart";
    case elementWall: return "wall";
    default: return "decoration";
    }
}

}  // namespace

Layer::Layer(ElementEngine* engine_)
    : alwaysRoot(std::make_unique<Quadtree>(nullptr, kRootSize, kRootCorner, kRootCorner)),
      visibleRoot(std::make_unique<Quadtree>(nullptr, kRootSize, kRootCorner, kRootCorner)),
      neverRoot(std::make_unique<Quadtree>(nullptr, kRootSize, kRootCorner, kRootCorner)),
      engine(engine_) {
    // Only this tree is told to note moves; clearAlwaysMoves empties what it has noted.
    alwaysRoot->noteMoves();
}

Layer::~Layer() = default;

// An update type other than visible or never falls to the always tree, so there is a tree for any
// value.
Quadtree* Layer::root(int updateType) const {
    switch (updateType) {
    case updateVisible: return visibleRoot.get();
    case updateNever: return neverRoot.get();
    default: return alwaysRoot.get();
    }
}

Quadtree* Layer::getUpdateRoot(Element* element) const { return root(element->getUpdateType()); }

// Looks only in the tree of the element's present update type. If that type changed while the
// element sat in a tree, the search would go to the wrong one, so the element has to be taken out
// before such a change.
bool Layer::findElement(Element* element, Quadtree*& node) const {
    return getUpdateRoot(element)->findElement(element, node);
}

// The world is set before the body is asked for; without an engine it is null. Entities are also
// entered in the engine's grid and given its step marks, which other kinds of element are not. The
// grid receives a bare pointer, while the tree is given the shared one.
void Layer::addElement(const std::shared_ptr<Element>& element) {
    getUpdateRoot(element.get())->addElement(element);
    element->setb2world(engine ? engine->getB2World() : nullptr, element);
    element->createB2Body();
    if (engine && element->getElementType() == elementEntity) {
        engine->getEntityGrid()->add(static_cast<ElementEntity*>(element.get()));
        static_cast<ElementEntity*>(element.get())->setStepMarks(engine->getStepMarks());
    }
}

void Layer::addExtraPriorityGap(const std::shared_ptr<Element>& element) {
    // Saturates: an element made in code may carry any priority.
    const int priority = element->getDrawPriority();
    // The comparison comes before the sum, as signed overflow is undefined. Priority 5 becomes
    // 1005, while one within 1000 of INT_MAX becomes INT_MAX.
    element->setDrawPriority(priority > INT_MAX - kPriorityGap ? INT_MAX : priority + kPriorityGap);
}

// Whether the values just read lie in the ranges the world can hold. It stops at the first value
// that does not, and the callers then drop the element before it reaches a tree, the grid or the
// physics world.
bool Layer::placeable(const Element& e, const str& where) {
    using Check = LevelReadCheck;
    const str what = where + "/" + elementName(e);
    const int type = e.getElementType();
    // An area comes first: the size follows from it.
    if (type == elementEntity &&
        !Check::usable(static_cast<const ElementEntity&>(e).getActualArea(), Check::kMinArea, Check::kMaxArea, what,
                       "area"))
        return false;
    if (type == elementGooStart &&
        !Check::usable(static_cast<const ElementGooStart&>(e).getArea(), Check::kMinArea, Check::kMaxArea, what, "area"))
        return false;
    // A goo start's position goes by x and y, that of other elements by posx and posy; this picks
    // the name given to the check.
    const bool start = type == elementGooStart;
    const ZGUI::Vector2d p = e.getPos();
    if (!Check::usable(p.x, -Check::kWorldHalf, Check::kWorldHalf, what, start ? "x" : "posx") ||
        !Check::usable(p.y, -Check::kWorldHalf, Check::kWorldHalf, what, start ? "y" : "posy") ||
        !Check::usable(e.getWidth(), 0.0, Check::kMaxSize, what, "width") ||
        !Check::usable(e.getHeight(), 0.0, Check::kMaxSize, what, "height"))
        return false;
    // A wall's shapes are in multiples of its width; a path's points lie in
    // the world.
    if (type == elementWall) {
        const ShapeDefs& shapes = *static_cast<const ElementWall&>(e).getShapeDefs();
        for (const auto& shape : shapes.getShapes()) {
            std::vector<double> values;
            if (shape->getType() == ShapeDef::circle) {
                const auto& circle = static_cast<const ShapeDefCircle&>(*shape);
                values = {circle.getCenter().x, circle.getCenter().y, circle.getRadius()};
            } else {
                // A shape that is not a circle is taken to be a polygon, so a new kind of shape
                // needs its own branch before this cast.
                const auto& poly = static_cast<const ShapeDefConPoly&>(*shape);
                for (int i = 0; i < poly.getNumPoints(); ++i) values.insert(values.end(), {poly.getPoint(i).x, poly.getPoint(i).y});
            }
            for (double v : values)
                if (!Check::usable(v, -Check::kMaxFactor, Check::kMaxFactor, what, "shape")) return false;
        }
    }
    if (type == elementPath) {
        const ZGUI::Path& path = *static_cast<const ElementPath&>(e).getPath();
        // A spline point brings six numbers to check: its position and its two handles. One bad
        // number refuses the whole path.
        for (int i = 0; i < path.getNumSplinePoints(); ++i) {
            const ZGUI::SplinePoint point = path.getSplinePoint(i);
            for (double v : {point.pos.x, point.pos.y, point.inHandle.x, point.inHandle.y, point.outHandle.x,
                             point.outHandle.y})
                if (!Check::usable(v, -Check::kMaxSize, Check::kMaxSize, what, "point")) return false;
        }
    }
    return true;
}

// An invalid element leaves the layer as it was. Attributes are read first, since the name goes
// into the messages about the parallax values and the children.
void Layer::readXML(ZGUI::XmlElement& element, Level* level) {
    if (!element.isValid()) return;
    element.queryStringAttribute("name", name);
    element.queryBoolAttribute("sorteddraw", sortedDraw);
    element.queryBoolAttribute("drawabove", drawAbove);
    const str where = "layer \"" + name + "\"";
    LevelReadCheck::read(element, "parx", 0.0, LevelReadCheck::kMaxParallax, parallaxX, where);
    LevelReadCheck::read(element, "pary", 0.0, LevelReadCheck::kMaxParallax, parallaxY, where);
    element.resetIterateChildren();
    for (ZGUI::XmlElement child = element.iterateChildren(); child.isValid(); child = element.iterateChildren()) {
        const str tag = child.getName();
        std::shared_ptr<Element> made;
        if (tag == "wall") {
            made = std::make_shared<ElementWall>();
        } else if (tag == "path") {
            made = std::make_shared<ElementPath>();
        } else if (tag == "goostart") {
            made = std::make_shared<ElementGooStart>();
        } else {
            // Tags other than these three are passed over, so entities and decorations do not come
            // in this way.
            continue;
        }
        made->readXML(child);
        if (!placeable(*made, where)) continue;
        addExtraPriorityGap(made);
        addElement(made);
        // Without a level the element is still placed in the layer, but paths and goo starts are
        // registered nowhere else. Elements refused by placeable never get this far, so the level
        // does not hear of them.
        if (!level) continue;
        if (tag == "path") level->getPathEngine()->addPath(std::static_pointer_cast<ElementPath>(made));
        if (tag == "goostart") level->addGooStart(std::static_pointer_cast<ElementGooStart>(made));
    }
}

// Reads an entity count and its records, then a decoration count and its records. Returns the
// entity count as the file states it, so records skipped for an unknown name or a bad value are
// included; it is 0 when that count cannot be read or does not fit.
int Layer::readBinary(ZGUI::BinaryFile& file, int version, Level* level) {
    const str where = "layer \"" + name + "\"";
    // The file ended before this layer (a layer before it that found the
    // file corrupt has refused the level already: the first refusal stays).
    if (file.isFailed()) {
        LevelReadCheck::refuse(where, "the file ends before this layer");
        return 0;
    }
    const int entities = file.readInt();
    if (file.isFailed()) {
        LevelReadCheck::refuse(where, "the file ends before this layer");
        return 0;
    }
    if (!countFits(file, entities, kMinEntityRecord)) {
        LevelReadCheck::refuse(where, "entity count " + std::to_string(entities) + " does not fit the file");
        // The position in the file can no longer be trusted after a bad count, so reading ends
        // here and later layers do not take stray bytes for their own counts.
        file.stopReading();
        return 0;
    }
    // Names already reported, so a missing prototype used by 50 records in this layer is logged
    // once.
    std::set<str> unknownSaid;
    for (int i = 0; i < entities; ++i) {
        const str defName = file.readString();
        std::shared_ptr<ElementEntity> prototype = PrototypeSource::find(defName);
        if (!prototype) {
            // The record has no length of its own: it is read into an entity
            // that is then dropped, so the next record is read in step.
            if (unknownSaid.insert(defName).second)
                WriteDbg("level: entity \"%s\": no prototype has that name; its records are skipped", defName.c_str());
            ElementEntity discarded;
            discarded.readBinary(file, version);
            if (file.isFailed()) {
                endedInside(where, "entity", i, entities);
                return entities;
            }
            continue;
        }
        // The record is read over a copy of the prototype, so the prototype stays unchanged for
        // the next entity of that name. The level is set before the read.
        std::shared_ptr<ElementEntity> entity = prototype->cloneEntity();
        entity->setLevel(level);
        entity->readBinary(file, version);
        // A record the file ran out in the middle of is not placed.
        if (file.isFailed()) {
            endedInside(where, "entity", i, entities);
            return entities;
        }
        // The record has been read to its end by now, so dropping the entity leaves the file at
        // the start of the next one.
        if (!placeable(*entity, where)) continue;
        addExtraPriorityGap(entity);
        addElement(entity);
    }
    const int decorations = file.readInt();
    // This also catches a failed read of the count itself. The entities placed above stay in the
    // layer, and their count is still returned.
    if (!countFits(file, decorations, kMinDecorationRecord)) {
        LevelReadCheck::refuse(where, "decoration count " + std::to_string(decorations) + " does not fit the file");
        file.stopReading();
        return entities;
    }
    for (int i = 0; i < decorations; ++i) {
        auto decoration = std::make_shared<ElementDecoration>();
        decoration->readBinary(file, version);
        if (file.isFailed()) {
            endedInside(where, "decoration", i, decorations);
            return entities;
        }
        if (!placeable(*decoration, where)) continue;
        addExtraPriorityGap(decoration);
        addElement(decoration);
    }
    return entities;
}

void Layer::getUnsortedElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out) {
    for (int type : {updateAlways, updateVisible, updateNever}) root(type)->getUnsortedElements(rect, out);
}

const Quadtree& Layer::getAlwaysRoot() const { return *alwaysRoot; }

void Layer::clearAlwaysMoves() { alwaysRoot->clearMoves(); }

void Layer::getAllAlwaysUpdateElements(std::vector<std::shared_ptr<Element>>& out, std::vector<uint64_t>& walkKeys) {
    alwaysRoot->getAllElements(out, walkKeys);
}

void Layer::getUnsortedAlwaysUpdateElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out) {
    alwaysRoot->getUnsortedElements(rect, out);
}

void Layer::getUnsortedVisUpdateElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out) {
    visibleRoot->getUnsortedElements(rect, out);
}

void Layer::getAllVisUpdatePlaced(std::vector<QuadtreePlaced>& out) const { visibleRoot->getAllPlaced(out); }

uint64_t Layer::treeChanges(int updateType) const { return root(updateType)->treeChanges(); }

void Layer::getUnsortedNeverUpdateRoot(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out) {
    neverRoot->getUnsortedElements(rect, out);
}

// Sorts the whole of out, so elements the caller had already put there would be mixed in.
// std::sort is not stable: elements that compare as equal may come out in any order.
void Layer::getSortedElements(const WorldRect& rect, std::vector<std::shared_ptr<Element>>& out) {
    getUnsortedElements(rect, out);
    std::sort(out.begin(), out.end(), ElementVisualCmp);
}

void Layer::getAllEntities(std::vector<std::shared_ptr<Element>>& out) {
    for (int type : {updateAlways, updateVisible, updateNever}) root(type)->getAllEntities(out);
}

// The same search goes through both trees, so an entity of the visible tree has to beat the best
// one of the always tree, and a tie keeps the latter. The never tree is not asked: its entities
// cannot be found by a controller's search.
void Layer::getClosestEntity(EntitySearch& search) {
    alwaysRoot->getClosestEntity(search);
    visibleRoot->getClosestEntity(search);
}

void Layer::removeRemoveFromEngines(const WorldRect& rect, std::list<Quadtree*>& touched) {
    for (int type : {updateAlways, updateVisible, updateNever}) root(type)->removeRemoveFromEngines(rect, touched);
}

void Layer::initPostLoadVars(bool editing_) {
    for (int type : {updateAlways, updateVisible, updateNever}) root(type)->initPostLoadVars(editing_);
}

void Layer::initPostAddElement(bool editing_) {
    for (int type : {updateAlways, updateVisible, updateNever}) root(type)->initPostAddElement(editing_);
}

void Layer::setNeededImages() {
    for (int type : {updateAlways, updateVisible, updateNever}) root(type)->setNeededImages();
}

void Layer::initEntityVisualReps(const WorldTick& tick) {
    for (int type : {updateAlways, updateVisible, updateNever}) root(type)->initEntityVisualReps(tick);
}

namespace {

struct View {
    SpriteToScreen mapping;
    WorldRect visible;
};

// The layer's mapping for the camera and the screen rectangle, and the
// visible world rectangle rounded to whole units.
View viewOf(SpriteCamera* camera, const Layer* layer, int left, int top, int width, int height) {
    View v;
    v.mapping.setToCameraLayer(camera, layer, left, top, width, height);
    v.visible.left = ZGUI::roundToInt(v.mapping.getSpriteLeft());
    v.visible.top = ZGUI::roundToInt(v.mapping.getSpriteTop());
    v.visible.right = ZGUI::roundToInt(v.mapping.getSpriteRight());
    v.visible.bottom = ZGUI::roundToInt(v.mapping.getSpriteBottom());
    return v;
}

}  // namespace

// A sorted layer gathers the elements of all three trees and draws them in one common order. An
// unsorted one draws tree by tree, so what the never tree holds is drawn after, and thus over, the
// always and visible trees.
void Layer::draw(SpriteCamera* camera, int left, int top, int width, int height, WorldHost* host) {
    View v = viewOf(camera, this, left, top, width, height);
    v.mapping.setDeveloperViews(host);
    if (sortedDraw) {
        std::vector<std::shared_ptr<Element>> elements;
        getSortedElements(v.visible, elements);
        for (const auto& e : elements)
            if (!e->getRemoveFromEngine()) e->draw(&v.mapping);
    } else {
        for (int type : {updateAlways, updateVisible, updateNever})
            root(type)->drawUnsorted(&v.mapping, v.visible);
    }
}

// Uses the same view as draw, so the grid lines up with the elements for the same camera and
// screen rectangle.
void Layer::drawGrid(SpriteCamera* camera, int left, int top, int width, int height) {
    View v = viewOf(camera, this, left, top, width, height);
    for (int type : {updateAlways, updateVisible, updateNever})
        root(type)->drawGrid(&v.mapping, v.visible);
}
