#pragma once
// A picture placed in a level: one named cell or one named animation at a
// position (world units), angle (degrees), width, colour, with mirroring and
// a clip of the picture's edges (source pixels). It has no body, never
// updates and is never removed; it only draws. Decorations of one animation
// may share one sprite that the element engine advances: each sets its own
// place and look on the sprite right before drawing it. The decorations
// showing a sprite own it together; the engine only points at the ones it
// advances.
#include "world/Element.h"
#include "zgui/core/Colour.h"

#include <memory>

class CellOrAnimation;

namespace ZGUI {
class Sprite;
}

class ElementDecoration : public Element {
public:
    // (0, 0), 50 x 50, opaque white, showing nothing.
    ElementDecoration();
    // The draw priority, place, angle, flips, clips, colour, size and the
    // shared mark; the sprite is shared when shared, else copied.
    ElementDecoration(const ElementDecoration& other);
    ~ElementDecoration() override;

    // "Decoration " and the animation's or the cell's name.
    str getDebugName() const override;
    void setNeededImages() override;
    ZGUI::Vector2d getPos() const override { return pos; }
    void setPos(ZGUI::Vector2d p) override { pos = p; }
    double getAngle() const override { return angle; }
    void setAngle(double a) override { angle = a; }
    double getWidth() const override { return width; }
    double getHeight() const override { return height; }
    void scaleFromCurrent(double factor) override;
    void rotateFromCurrent(double degrees) override;
    // The height follows the picture's aspect at the width.
    void calcOtherVars() override;
    // A square of the diameter round the position, whatever the angle.
    double getExtentX1() const override { return pos.x - getRadius(); }
    double getExtentX2() const override { return pos.x + getRadius(); }
    double getExtentY1() const override { return pos.y - getRadius(); }
    double getExtentY2() const override { return pos.y + getRadius(); }
    double getExtentCenterX() const override { return pos.x; }
    double getExtentCenterY() const override { return pos.y; }
    double getExtentBigDim() const override;
    double getDiameter() const override;
    double getRadius() const override { return getDiameter() / 2.0; }
    double getBiggerDim() const override;
    int getElementType() const override { return elementDecoration; }
    bool getRemoveFromEngine() const override { return false; }
    void readXML(ZGUI::XmlElement& element) override;
    void writeXML(ZGUI::XmlElement& element) override;
    // The record of a level's ".bin" file: 64 bytes after the kind and name.
    void readBinary(ZGUI::BinaryFile& file, int version) override;
    // A decoration showing nothing is written as kind 2 with no name.
    void writeBinary(ZGUI::BinaryFile& file, int version) override;
    int getUpdateType() const override { return updateNever; }
    void update(const WorldTick&) final {}
    bool updatesNothing() const final { return true; }
    void draw(SpriteToScreen* screen) override;
    std::shared_ptr<Element> clone() const override;

    virtual ZGUI::Sprite* getSprite() const { return sprite.get(); }
    // The sprite, for another decoration to show too.
    const std::shared_ptr<ZGUI::Sprite>& getSpriteShared() const { return sprite; }
    // Lets go of the present sprite and shows this one.
    virtual void setSprite(std::shared_ptr<ZGUI::Sprite> s);
    // On: the element engine advances the sprite, shared with the other
    // decorations of its animation, and a copy shows the same sprite.
    virtual void setCentralAnimUpdate(bool on) { centralAnimUpdate = on; }
    virtual bool getCentralAnimUpdate() const { return centralAnimUpdate; }
    // Type 1 a cell name, type 2 an animation name, type 0 leaves the sprite.
    virtual void setCellOrAnimation(const CellOrAnimation& c);
    // A sprite of its own showing the registered cell; none for an unknown name.
    virtual void setImageName(const str& cellName);
    // A sprite of its own playing the animation; none for an unknown name.
    virtual void setAnimationName(const str& name);
    // Left and right both become 0 when the picture is narrower than their
    // sum, top and bottom likewise; without a sprite they are kept as given.
    virtual void setClip(int left, int top, int right, int bottom);
    virtual void setFlipX(bool f) { flipX = f; }
    virtual void setFlipY(bool f) { flipY = f; }
    // The height does not follow.
    virtual void setWidth(double w) { width = w; }
    // A height of its own (calcOtherVars gives it the picture's again).
    void setHeight(double h) { height = h; }
    // The width of the picture's widest source.
    virtual void setNaturalWidth();
    virtual void setColour(ZGUI::Colour c) { colour = c; }
    virtual int getClipLeft() const { return clipLeft; }
    virtual int getClipTop() const { return clipTop; }
    virtual int getClipRight() const { return clipRight; }
    virtual int getClipBottom() const { return clipBottom; }
    virtual bool getFlipX() const { return flipX; }
    virtual bool getFlipY() const { return flipY; }
    virtual ZGUI::Colour getColour() const { return colour; }
    // What the sprite shows; type 0 without a sprite.
    virtual CellOrAnimation getCellOrAnimation() const;

private:
    ZGUI::Vector2d pos;
    std::shared_ptr<ZGUI::Sprite> sprite;
    bool centralAnimUpdate = false;
    double angle = 0.0;
    bool flipX = false;
    bool flipY = false;
    int clipLeft = 0, clipRight = 0, clipTop = 0, clipBottom = 0;
    ZGUI::Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    double width = 50.0;
    double height = 50.0;
};
