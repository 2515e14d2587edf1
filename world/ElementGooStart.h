#pragma once
// Where a player's goo enters a level and how big it is there (square world
// units), and whether it serves a one-player game, player 1 or player 2 of a
// two-player game. Area and width agree through the "goo" prototype: a goo
// start of an area has the width the goo has at that area. Invisible in
// play: only a level-editing view draws its marker. Owns its marker sprite.
#include "world/ElementRect.h"

#include <memory>

namespace ZGUI {
class Sprite;
}

class ElementGooStart : public ElementRect {
public:
    // At (0, 0), area 10, width and height 10, one player only; the marker
    // shows the cell "goo1".
    ElementGooStart();
    // The draw priority, place, sizes and flags, and a copy of the marker.
    ElementGooStart(const ElementGooStart& other);
    ~ElementGooStart() override;

    str getDebugName() const override { return "Goo Start"; }
    ZGUI::Vector2d getPos() const override { return pos; }
    void setPos(ZGUI::Vector2d p) override { pos = p; }
    double getAngle() const override { return 0.0; }
    double getWidth() const override { return width; }
    double getHeight() const override { return height; }
    void scaleFromCurrent(double factor) override;
    // The angle stays 0.
    void rotateFromCurrent(double degrees) override;
    // height = width.
    void calcOtherVars() override { height = width; }
    int getElementType() const override { return elementGooStart; }
    bool getRemoveFromEngine() const override { return false; }
    // A "goostart" element of a level file; nothing for an invalid element.
    void readXML(ZGUI::XmlElement& element) override;
    void writeXML(ZGUI::XmlElement& element) override;
    void update(const WorldTick&) final {}
    bool updatesNothing() const final { return true; }
    // The marker, in a level-editing view only.
    void draw(SpriteToScreen* screen) override;
    std::shared_ptr<Element> clone() const override;

    // setWidth(100).
    virtual void setDefaultSize();
    // The width, and the area the goo has at that width.
    virtual void setWidth(double w);
    // The area, and the width the goo has at that area.
    virtual void setArea(double a);
    virtual double getArea() const { return area; }
    virtual bool getSinglePlayer() const { return singlePlayer; }
    virtual bool getMultiPlayer1() const { return multiPlayer1; }
    virtual bool getMultiPlayer2() const { return multiPlayer2; }
    virtual void setSinglePlayer(bool on) { singlePlayer = on; }
    virtual void setMultiPlayer1(bool on) { multiPlayer1 = on; }
    virtual void setMultiPlayer2(bool on) { multiPlayer2 = on; }

    ZGUI::Sprite* getMarker() const { return marker.get(); }

private:
    ZGUI::Vector2d pos;
    std::unique_ptr<ZGUI::Sprite> marker;
    double area = 10.0;
    double width = 10.0;
    double height = 10.0;
    bool singlePlayer = true;
    bool multiPlayer1 = false;
    bool multiPlayer2 = false;
};
