/*
 * Answers the simple questions about a circle inline and leaves XML, turning and drawing to the
 * source file. The setters store what they are given; ShapeDefs.cpp checks the scaled radius and
 * centre when it builds a fixture.
 */
#pragma once
// A circular collision shape: a centre and a radius in owner widths.
#include "world/ShapeDef.h"

class ShapeDefCircle : public ShapeDef {
public:
    ShapeDefCircle() = default;  // centre (0, 0), radius 10
    ShapeDefCircle(const ShapeDefCircle&) = default;

    // ShapeDefs.cpp casts to this class on the strength of this value, so the two must agree.
    int getType() const override { return circle; }
    str getTypeName() const override { return getStaticTypeName(); }
    // "x", "y" and "radius", missing ones 0, 0 and 10.
    void readXML(ZGUI::XmlElement& element) override;
    void writeXML(ZGUI::XmlElement& element) const override;
    // Centre (1, 2) with radius 3 gives the box -2, -1, 4, 5.
    double getExtentX1() const override { return centre.x - radius; }
    double getExtentY1() const override { return centre.y - radius; }
    double getExtentX2() const override { return centre.x + radius; }
    double getExtentY2() const override { return centre.y + radius; }
    void getMinPointY(ZGUI::Vector2d& p) const override;
    void getMaxPointY(ZGUI::Vector2d& p) const override;
    void getEdgesRotatedCoords(double angle, bool flip, ZGUI::Vector2d& top, ZGUI::Vector2d& bottom,
                               double& right) const override;
    void rescale(double x, double y, double factor) override;
    void draw(SpriteToScreen* screen, ZGUI::Vector2d pos, double angle, double scale, bool flip, ZGUI::Colour colour,
              bool filled) const override;
    std::shared_ptr<ShapeDef> clone() const override;

    void setCenter(ZGUI::Vector2d c) { centre = c; }
    ZGUI::Vector2d getCenter() const { return centre; }
    void setRadius(double r) { radius = r; }
    double getRadius() const { return radius; }

    // Written as the "type" attribute and compared by createShape: with another name, circles in
    // existing files would be skipped.
    static str getStaticTypeName() { return "circle"; }

private:
    ZGUI::Vector2d centre;
    double radius = 10.0;
};
