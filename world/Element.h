#pragma once
// Everything placed in a level: entities, decorations, goo starts, walls and
// paths share this interface for placement, extents, physics, quadtree
// membership, level files, update and drawing. Elements are always held by
// std::shared_ptr; the quadtree nodes of their layer are their owners.
//
// Units: world units (y pointing down) and degrees counter-clockwise on the
// screen.
#include "platform/str.h"
#include "world/WorldTick.h"
#include "zgui/core/Vector2d.h"

#include <memory>

class b2World;
class Quadtree;
class SpriteToScreen;

namespace ZGUI {
class BinaryFile;
class XmlElement;
}  // namespace ZGUI

// What getElementType answers (3 is not used).
enum ElementType {
    elementEntity = 0,
    elementDecoration = 1,
    elementGooStart = 2,
    elementWall = 4,
    elementPath = 5,
};

// What getUpdateType answers; it chooses the quadtree of the element's layer.
// Any other value counts as updateAlways.
enum UpdateType {
    updateAlways = 0,   // updated every frame wherever it is
    updateVisible = 1,  // updated only while inside the camera view
    updateNever = 2,    // never updated
};

class Element {
public:
    Element() = default;
    Element(const Element&) = default;
    Element& operator=(const Element&) = delete;
    virtual ~Element();

    virtual str getDebugName() const;  // "No Debug Name"
    // Marks the pictures the element needs loaded.
    virtual void setNeededImages() {}

    // The centre.
    virtual ZGUI::Vector2d getPos() const = 0;
    virtual void setPos(ZGUI::Vector2d p) = 0;
    // Both coordinates strictly inside the layer's quadtree root, -32768..32768.
    virtual bool validPos(ZGUI::Vector2d p) const;
    virtual double getAngle() const = 0;
    virtual void setAngle(double) {}
    virtual double getWidth() const = 0;
    virtual double getHeight() const = 0;
    virtual void scaleFromCurrent(double) {}
    virtual void rotateFromCurrent(double) {}
    // Recomputes the values derived from the size.
    virtual void calcOtherVars() = 0;

    // The bounding box (X1 left, X2 right, Y1 top, Y2 bottom) and its centre.
    virtual double getExtentX1() const = 0;
    virtual double getExtentX2() const = 0;
    virtual double getExtentY1() const = 0;
    virtual double getExtentY2() const = 0;
    virtual double getExtentCenterX() const = 0;
    virtual double getExtentCenterY() const = 0;
    // The larger of the box's width and height.
    virtual double getExtentBigDim() const = 0;
    virtual double getDiameter() const = 0;
    virtual double getRadius() const = 0;
    // The larger of width and height.
    virtual double getBiggerDim() const = 0;
    virtual int getElementType() const = 0;
    // Marked for removal by the engine's sweep.
    virtual bool getRemoveFromEngine() const = 0;
    // Drops the element's references to other objects when a quadtree lets
    // go of it.
    virtual void clearReferences() {}

    // Higher priorities draw later (on top) in sorted layers.
    virtual int getDrawPriority() const { return drawPriority; }
    virtual void setDrawPriority(int p) { drawPriority = p; }

    // The level's physics world and the element's own shared pointer.
    virtual void setb2world(std::shared_ptr<b2World>, std::shared_ptr<Element>) {}
    virtual void createB2Body() {}
    // The quadtree node holding the element; only entities remember it.
    virtual void setQuadtree(Quadtree*) {}
    virtual Quadtree* getQuadtree() const { return nullptr; }
    // Moves the element into the node that fits its present extent, when it
    // has left its node's square or outgrown the node.
    virtual void putInRightQuad();

    virtual void readXML(ZGUI::XmlElement&) {}
    virtual void writeXML(ZGUI::XmlElement&) {}
    // The element's record of the given file version.
    virtual void readBinary(ZGUI::BinaryFile&, int) {}
    virtual void writeBinary(ZGUI::BinaryFile&, int) {}
    // Completes the element after its level is loaded; editing is false
    // whenever the game loads a level.
    virtual void initPostLoadVars(bool) {}
    // Runs after the element joined a level.
    virtual void postAddElement() {}
    virtual void initActiveVisualRep(const WorldTick&) {}
    virtual int getUpdateType() const { return updateAlways; }

    // One update of behaviour.
    virtual void update(const WorldTick& tick) = 0;
    // Whether update does nothing at all, whatever the element's state: a
    // class that says so keeps its update empty and final. The engine's
    // walk passes such an element over.
    virtual bool updatesNothing() const { return false; }
    // Asks the processor for the memory the next update reads beyond the
    // element itself, without waiting for it: depth 1 what the element
    // points at, 2 what those point at (fetched at depth 1 a little before).
    // Changes nothing.
    virtual void fetchAhead(int) const {}
    virtual void draw(SpriteToScreen* screen) = 0;
    // Selection marks for level editing.
    virtual void drawSelected(SpriteToScreen*) {}
    // An independent copy.
    virtual std::shared_ptr<Element> clone() const = 0;

protected:
    // The "priority" attribute of a level file's element as the draw
    // priority; kept when missing.
    void readDrawPriority(ZGUI::XmlElement& element);

private:
    int drawPriority = 0;
};

// The drawing order: the smaller draw priority first.
bool ElementVisualCmp(const std::shared_ptr<Element>& a, const std::shared_ptr<Element>& b);
