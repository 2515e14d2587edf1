/*
 * Reads, writes, measures, moves and draws a circle held as a centre and a radius. Turning and
 * mirroring act on the centre alone, since a circle looks the same from every side, while scaling
 * acts on both. The methods that turn or draw work on a copy of the centre, so the stored shape
 * stays relative to its owner.
 */
#include "world/ShapeDefCircle.h"

#include "world/SpriteToScreen.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Shapes.h"

void ShapeDefCircle::readXML(ZGUI::XmlElement& element) {
    if (!element.isValid()) return;
    // Set afresh here, so a missing attribute resets its field instead of keeping an earlier
    // value.
    double x = 0.0, y = 0.0, r = 10.0;
    element.queryDoubleAttribute("x", x);
    element.queryDoubleAttribute("y", y);
    element.queryDoubleAttribute("radius", r);
    centre = ZGUI::Vector2d(x, y);
    radius = r;
}

void ShapeDefCircle::writeXML(ZGUI::XmlElement& element) const {
    if (!element.isValid()) return;
    element.setDoubleAttribute("x", centre.x);
    element.setDoubleAttribute("y", centre.y);
    element.setDoubleAttribute("radius", radius);
}

void ShapeDefCircle::getMinPointY(ZGUI::Vector2d& p) const { p = ZGUI::Vector2d(centre.x, centre.y - radius); }

void ShapeDefCircle::getMaxPointY(ZGUI::Vector2d& p) const { p = ZGUI::Vector2d(centre.x, centre.y + radius); }

void ShapeDefCircle::getEdgesRotatedCoords(double angle, bool flip, ZGUI::Vector2d& top, ZGUI::Vector2d& bottom,
                                           double& right) const {
    // Mirror first, then turn, as draw does. Centre (3, 1), radius 2, flipped at angle 0 gives
    // centre (3, -1), top (3, -3), bottom (3, 1) and right 5. The results stay in the turned
    // frame; ShapeDefs::getEdges turns them back.
    ZGUI::Vector2d c = centre;
    if (flip) c.y = -c.y;
    c.rotatePoint(-angle);
    top = ZGUI::Vector2d(c.x, c.y - radius);
    bottom = ZGUI::Vector2d(c.x, c.y + radius);
    right = c.x + radius;
}

void ShapeDefCircle::rescale(double x, double y, double factor) {
    centre = (centre + ZGUI::Vector2d(x, y)) * factor;
    radius *= factor;
}

void ShapeDefCircle::draw(SpriteToScreen* screen, ZGUI::Vector2d pos, double angle, double scale, bool flip,
                          ZGUI::Colour colour, bool filled) const {
    ZGUI::Vector2d c = centre;
    if (flip) c.y = -c.y;
    c.rotatePoint(angle);
    // The scale comes before pos, which is already in world units and must not be scaled.
    c = c * scale + pos;
    if (filled)
        ZGUI::Shapes::instance()->drawFillCircle(screen, c.x, c.y, radius * scale, colour.r, colour.g, colour.b,
                                                 colour.a);
    else
        ZGUI::Shapes::instance()->drawCircleEdge(screen, c.x, c.y, radius * scale, colour.r, colour.g, colour.b,
                                                 colour.a);
}

std::shared_ptr<ShapeDef> ShapeDefCircle::clone() const {
    auto copy = std::make_shared<ShapeDefCircle>(*this);
    // The copy constructor takes the flag along; cleared, the clone can report for itself.
    copy->reportedUnusable = false;
    return copy;
}
