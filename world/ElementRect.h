#pragma once
// An element whose extent is the rectangle of its width and height round
// its position, whatever its angle: walls, goo starts and paths.
#include "world/Element.h"

class ElementRect : public Element {
public:
    double getExtentX1() const override { return getPos().x - getWidth() / 2.0; }
    double getExtentX2() const override { return getPos().x + getWidth() / 2.0; }
    double getExtentY1() const override { return getPos().y - getHeight() / 2.0; }
    double getExtentY2() const override { return getPos().y + getHeight() / 2.0; }
    double getExtentCenterX() const override { return getPos().x; }
    double getExtentCenterY() const override { return getPos().y; }
    // The larger of the rectangle's sides.
    double getExtentBigDim() const override;
    // The rectangle's diagonal.
    double getDiameter() const override;
    double getRadius() const override { return getDiameter() / 2.0; }
    double getBiggerDim() const override;

protected:
    ElementRect() = default;
    ElementRect(const ElementRect&) = default;
};
