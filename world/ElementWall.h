#pragma once
// Fixed scenery entities bump into: a rectangle (world units) with collision
// shapes in multiples of its width, one static body. Its wall type says whom
// it stops: 0 "goo_only" only the players' goos, 1 "everything" every entity,
// 2 "edge" every entity not allowed through level edges; any other type
// stops nobody. Invisible in play: only the debug collision view draws it.
// Never updated, moved or removed; shares nothing with its copies.
#include "world/ElementRect.h"

#include <memory>

class b2Body;
class ElementEntity;
class ShapeDefs;

class ElementWall : public ElementRect {
public:
    enum WallType { gooOnly = 0, everything = 1, edge = 2 };

    // At (0, 0), 50 x 50, "everything", with an empty shape list.
    ElementWall();
    // The draw priority, place, size and type, and a copy of every shape;
    // no world, owner or body.
    ElementWall(const ElementWall& other);
    // Destroys the body.
    ~ElementWall() override;

    str getDebugName() const override { return "Wall"; }
    ZGUI::Vector2d getPos() const override { return pos; }
    void setPos(ZGUI::Vector2d p) override { pos = p; }
    double getAngle() const override { return 0.0; }
    void setAngle(double) override {}
    double getWidth() const override { return width; }
    double getHeight() const override { return height; }
    void scaleFromCurrent(double factor) override;
    void rotateFromCurrent(double) override {}
    // Rebuilds an existing body, so it follows a new size or place.
    void calcOtherVars() override;
    int getElementType() const override { return elementWall; }
    bool getRemoveFromEngine() const override { return false; }
    void setb2world(std::shared_ptr<b2World> world, std::shared_ptr<Element> self) override;
    // A static body at the wall's place, its width the shapes' scale.
    void createB2Body() override;
    // A "wall" element of a level file; nothing for an invalid element.
    void readXML(ZGUI::XmlElement& element) override;
    void writeXML(ZGUI::XmlElement& element) override;
    void update(const WorldTick&) final {}
    bool updatesNothing() const final { return true; }
    // Only in the debug collision view: the box in grey, the shapes in the
    // colour of the type.
    void draw(SpriteToScreen* screen) override;
    std::shared_ptr<Element> clone() const override;

    // An empty shape list.
    virtual void init();
    // The size setters leave the body alone.
    virtual void setWidth(double w) { width = w; }
    virtual void setWallType(int t) { wallType = t; }
    virtual int getWallType() const { return wallType; }
    virtual void setHeight(double h) { height = h; }
    virtual void deleteB2Body();
    virtual b2Body* getB2Body() const { return body; }
    // Whether the wall stops the entity (by the wall type).
    virtual bool shouldCollideEntity(const ElementEntity* entity) const;

    const std::shared_ptr<ShapeDefs>& getShapeDefs() const { return shapes; }

    // "goo_only" 0, "everything" 1, "edge" 2, anything else 1.
    static int wallTypeStringToInt(const str& name);
    // 0, 1 and 2 to their names, anything else to "".
    static str wallTypeIntToString(int type);

private:
    ZGUI::Vector2d pos;
    double width = 50.0;
    double height = 50.0;
    int wallType = everything;
    b2Body* body = nullptr;
    std::shared_ptr<b2World> world;
    std::weak_ptr<Element> owner;
    std::shared_ptr<ShapeDefs> shapes;
};
