#pragma once
// Draws the shape elements of a description onto a cairo context, in the
// context's current coordinates (cell pixels). Shapes: rect, circle, ellipse,
// polygon and polyline (straight or smooth), line, star, taper (the outline
// round two circles), blob (a rounded outline with bumps), text and group
// (translate, rotate about an origin, scale, opacity). Paint: fill and stroke
// colours, strokewidth, opacity, and a second fill colour fill2 with gradient
// "radial" (centre to edge) or "linear" (top to bottom); a shape without its
// own stroke or strokewidth takes the nearest enclosing element's. Unknown
// elements are reported.
#include "FontSet.h"
#include "NodeReader.h"

#include <cairo.h>
#include <pugixml.hpp>

namespace picturetool {

class ShapePainter {
public:
    ShapePainter(const NodeReader& reader, FontSet& fonts);

    // Draws every child of parent in document order.
    void paintChildren(cairo_t* cr, const pugi::xml_node& parent);

private:
    void paintShape(cairo_t* cr, const pugi::xml_node& shape);
    void paintGroup(cairo_t* cr, const pugi::xml_node& group);
    // The path of a "blob"; false (reported) when its values are unusable.
    bool blobPath(cairo_t* cr, const pugi::xml_node& blob);
    void paintText(cairo_t* cr, const pugi::xml_node& text);
    // Fills and strokes the current path as the element's paint says.
    void fillAndStroke(cairo_t* cr, const pugi::xml_node& shape);

    const NodeReader& reader;
    FontSet& fonts;
};

}  // namespace picturetool
