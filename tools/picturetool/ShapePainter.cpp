/*
 * Draws the elements of a description onto a cairo context. paintChildren passes each child
 * element to paintShape, which builds a path for it and lets fillAndStroke colour it; a group sets
 * up a transform and goes back to paintChildren, and text does its own colouring. The context's
 * current path is what the steps hand to each other, so it is emptied before and after a shape.
 * Bad input is reported through the reader and painting goes on with the next element.
 */
#include "ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace picturetool {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Multiplies the element's opacity into the colour's own alpha, so "#rrggbb80" at opacity 0.5 ends
// near a quarter.
void setColour(cairo_t* cr, const Rgba& c, double opacity) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * opacity);
}

using Points = std::vector<std::pair<double, double>>;

// A Catmull-Rom curve through the points as cubic Bezier pieces: closed, it
// runs back to the first point; open, the end pieces keep their end points.
void smoothPath(cairo_t* cr, const Points& p, bool closed) {
    const size_t n = p.size();
    // Closed, the index wraps; n is added because % keeps the sign, so with 4 points -1 becomes 3.
    // Open, it is clamped, which repeats the end point as its own neighbour.
    auto at = [&](ptrdiff_t i) {
        if (closed) return p[size_t((i % ptrdiff_t(n) + ptrdiff_t(n)) % ptrdiff_t(n))];
        return p[size_t(std::clamp<ptrdiff_t>(i, 0, ptrdiff_t(n) - 1))];
    };
    // Needs at least one point; n - 1 below would wrap round for none. paintShape lets through two
    // or more.
    cairo_move_to(cr, p[0].first, p[0].second);
    const size_t pieces = closed ? n : n - 1;
    for (size_t i = 0; i < pieces; ++i) {
        const auto a = at(ptrdiff_t(i) - 1), b = at(ptrdiff_t(i)), c = at(ptrdiff_t(i) + 1), d = at(ptrdiff_t(i) + 2);
        // The piece runs from b to c. Its handles are a sixth of the span between each end's
        // neighbours: a (0,0), b (6,0), c (12,6) put the first at (8,1). The piece before uses the
        // same span at b, so the two meet without a corner.
        cairo_curve_to(cr, b.first + (c.first - a.first) / 6, b.second + (c.second - a.second) / 6,
                       c.first - (d.first - b.first) / 6, c.second - (d.second - b.second) / 6, c.first, c.second);
    }
    if (closed) cairo_close_path(cr);
}

// The outline round two circles: a limb, a neck or a tail that tapers.
void taperPath(cairo_t* cr, double x1, double y1, double r1, double x2, double y2, double r2) {
    const double d = std::hypot(x2 - x1, y2 - y1);
    // Also protects the division and acos below: past this test d is above 0 and the ratio lies
    // strictly between -1 and 1.
    if (d <= std::fabs(r1 - r2)) {
        // One circle holds the other.
        if (r1 >= r2)
            cairo_arc(cr, x1, y1, r1, 0, 2 * kPi);
        else
            cairo_arc(cr, x2, y2, r2, 0, 2 * kPi);
        cairo_close_path(cr);
        return;
    }
    // side is the angle between the centre line and the radius to each tangent point. Equal radii
    // give 90 degrees and parallel sides; r1 10, r2 5 and d 10 give 60.
    const double toward = std::atan2(y2 - y1, x2 - x1), side = std::acos((r1 - r2) / d);
    cairo_new_sub_path(cr);
    // Runs round the back of the first circle, 240 degrees in the case of side 60; the second arc
    // covers the remaining 120 round the front. Cairo joins the arcs with straight lines, which
    // are the two tangents.
    cairo_arc(cr, x1, y1, r1, toward + side, toward - side + 2 * kPi);
    cairo_arc(cr, x2, y2, r2, toward - side, toward + side);
    cairo_close_path(cr);
}

// The element itself or its nearest ancestor that has the attribute.
pugi::xml_node inheritedFrom(const pugi::xml_node& node, const char* name) {
    // The type test ends the climb at the document node. empty() asks whether the attribute is
    // absent, not whether its value is blank, so a "none" on an inner element stops the search and
    // hides an outer value.
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        if (!n.attribute(name).empty()) return n;
    return {};
}

}  // namespace

ShapePainter::ShapePainter(const NodeReader& reader_, FontSet& fonts_) : reader(reader_), fonts(fonts_) {}

void ShapePainter::paintChildren(cairo_t* cr, const pugi::xml_node& parent) {
    // Document order is painting order: later children cover earlier ones. Comments and plain text
    // between the elements are skipped.
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) paintShape(cr, child);
}

void ShapePainter::paintShape(cairo_t* cr, const pugi::xml_node& shape) {
    const char* name = shape.name();
    // Cairo keeps its path from one call to the next, so whatever was left there would be painted
    // with this shape.
    cairo_new_path(cr);
    if (!std::strcmp(name, "group")) {
        paintGroup(cr, shape);
        return;
    }
    if (!std::strcmp(name, "text")) {
        paintText(cr, shape);
        return;
    }
    if (!std::strcmp(name, "rect")) {
        const double x = reader.requiredNumber(shape, "x"), y = reader.requiredNumber(shape, "y");
        const double w = reader.requiredNumber(shape, "w"), h = reader.requiredNumber(shape, "h");
        // Capped at half the shorter side, where the corner arcs just meet: a 40 by 20 rect with
        // radius 15 gets 10.
        const double r = std::clamp(reader.number(shape, "radius", 0), 0.0, std::min(w, h) / 2);
        if (r <= 0) {
            cairo_rectangle(cr, x, y, w, h);
        } else {
            cairo_new_sub_path(cr);
            // Four quarter arcs from the top right corner on; cairo draws the straight sides by
            // joining each arc's end to the next one's start.
            cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
            cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
            cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
            cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
            cairo_close_path(cr);
        }
    } else if (!std::strcmp(name, "circle")) {
        const double r = reader.requiredNumber(shape, "r");
        cairo_arc(cr, reader.requiredNumber(shape, "cx"), reader.requiredNumber(shape, "cy"), std::max(r, 0.0), 0,
                  2 * kPi);
        cairo_close_path(cr);
    } else if (!std::strcmp(name, "ellipse")) {
        const double rx = reader.requiredNumber(shape, "rx"), ry = reader.requiredNumber(shape, "ry");
        // A zero scale cannot be inverted and would put the context into an error state that
        // blocks later drawing.
        if (rx <= 0 || ry <= 0) return;
        cairo_save(cr);
        cairo_translate(cr, reader.requiredNumber(shape, "cx"), reader.requiredNumber(shape, "cy"));
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_close_path(cr);
        // Restoring drops the scale but keeps the path, so the outline is stroked with an even
        // width instead of a stretched pen.
        cairo_restore(cr);
    } else if (!std::strcmp(name, "polygon") || !std::strcmp(name, "polyline")) {
        const auto pts = reader.points(shape, "points");
        // The code below reads pts[0] without asking, and smoothPath needs a point as well.
        if (pts.size() < 2) {
            reader.problem(shape, "points", "needs two points or more");
            return;
        }
        // A polyline's outline stays open, yet a fill still covers its area, since cairo closes
        // open paths when filling.
        const bool closed = !std::strcmp(name, "polygon");
        if (reader.flag(shape, "smooth", false)) {
            smoothPath(cr, pts, closed);
        } else {
            cairo_move_to(cr, pts[0].first, pts[0].second);
            for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
            if (closed) cairo_close_path(cr);
        }
    } else if (!std::strcmp(name, "taper")) {
        taperPath(cr, reader.requiredNumber(shape, "x1"), reader.requiredNumber(shape, "y1"),
                  std::max(reader.requiredNumber(shape, "r1"), 0.0), reader.requiredNumber(shape, "x2"),
                  reader.requiredNumber(shape, "y2"), std::max(reader.requiredNumber(shape, "r2"), 0.0));
    } else if (!std::strcmp(name, "blob")) {
        if (!blobPath(cr, shape)) return;
    } else if (!std::strcmp(name, "line")) {
        // Two points enclose no area, so only a stroke makes a line visible.
        cairo_move_to(cr, reader.requiredNumber(shape, "x1"), reader.requiredNumber(shape, "y1"));
        cairo_line_to(cr, reader.requiredNumber(shape, "x2"), reader.requiredNumber(shape, "y2"));
    } else if (!std::strcmp(name, "star")) {
        const double cx = reader.requiredNumber(shape, "cx"), cy = reader.requiredNumber(shape, "cy");
        const double outer = reader.requiredNumber(shape, "r1"), inner = reader.requiredNumber(shape, "r2");
        const int points = std::clamp(reader.integer(shape, "points", 5), 2, 64);
        // Degrees counter-clockwise from straight up.
        const double start = reader.number(shape, "angle", 0) * kPi / 180 - kPi / 2;
        // Corners alternate between r1 and r2: 5 points make ten corners, 36 degrees apart, with
        // the even ones on r1.
        for (int i = 0; i < 2 * points; ++i) {
            const double a = start - i * kPi / points;
            const double r = (i % 2) ? inner : outer;
            if (i == 0)
                cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            else
                cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_close_path(cr);
    } else {
        // Only this element is dropped; its siblings are still painted.
        reader.problem(shape, nullptr, "not a shape");
        return;
    }
    fillAndStroke(cr, shape);
}

bool ShapePainter::blobPath(cairo_t* cr, const pugi::xml_node& blob) {
    const double cx = reader.requiredNumber(blob, "cx"), cy = reader.requiredNumber(blob, "cy");
    // r serves as the default for both axes, so r 10 with rx 14 gives 14 by 10. Its own default of
    // 0 lets the test below catch a blob with no size.
    const double r = reader.number(blob, "r", 0);
    const double rx = reader.number(blob, "rx", r), ry = reader.number(blob, "ry", r);
    if (rx <= 0 || ry <= 0) {
        reader.problem(blob, nullptr, "needs r, or rx and ry, above 0");
        return false;
    }
    const std::vector<double> bumps = reader.numbers(blob, "bumps"), depth = reader.numbers(blob, "depth");
    std::vector<double> turn = reader.numbers(blob, "turn");
    // Turns are optional: missing ones become 0 and surplus ones are cut, so turn[k] exists for
    // each bump.
    turn.resize(bumps.size(), 0.0);
    // Has to come before the loop, which indexes depth by the position in bumps.
    if (depth.size() != bumps.size()) {
        reader.problem(blob, "depth", "needs one depth for each number of bumps");
        return false;
    }
    // Bumps round the rim: each harmonic widens and narrows the radius by
    // its depth, a fraction of the radius, turned by its angle in degrees.
    constexpr int kSteps = 120;
    cairo_new_sub_path(cr);
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * kPi * i / kSteps;
        double f = 1;
        // Bumps 3 with depth 0.1 on a radius of 50 swings it between 45 and 55 three times round.
        // A whole number of bumps meets itself at the start; a fractional one generally leaves a
        // step where the rim closes.
        for (size_t k = 0; k < bumps.size(); ++k) f += depth[k] * std::sin(bumps[k] * a + turn[k] * kPi / 180);
        cairo_line_to(cr, cx + rx * f * std::cos(a), cy + ry * f * std::sin(a));
    }
    cairo_close_path(cr);
    return true;
}

// The save and restore pair keeps the group's transform away from its siblings, while nested
// groups add theirs on top. Outlines are stroked under the same transform, so a scale thickens
// them too.
void ShapePainter::paintGroup(cairo_t* cr, const pugi::xml_node& group) {
    cairo_save(cr);
    const double opacity = std::clamp(reader.number(group, "opacity", 1), 0.0, 1.0);
    // Draws the children on a layer of their own that is faded once as a whole, so overlapping
    // children do not show through each other. Fully opaque groups skip the extra layer.
    if (opacity < 1) cairo_push_group(cr);
    if (reader.has(group, "translate")) {
        const auto t = reader.points(group, "translate");
        // Anything but exactly one point leaves the group where it is.
        if (t.size() == 1) cairo_translate(cr, t[0].first, t[0].second);
    }
    double ox = 0, oy = 0;
    if (reader.has(group, "origin")) {
        const auto o = reader.points(group, "origin");
        if (o.size() == 1) ox = o[0].first, oy = o[0].second;
    }
    // Cairo applies the last call to a point first: the origin is subtracted, then come scale,
    // rotation, the origin again and last the translate. With origin 10 and scale 2, x 12 becomes
    // 2, then 4, then 14.
    cairo_translate(cr, ox, oy);
    // Degrees counter-clockwise on the screen, as the game turns things.
    cairo_rotate(cr, -reader.number(group, "rotate", 0) * kPi / 180);
    const double s = reader.number(group, "scale", 1);
    const double sx = reader.number(group, "scalex", s), sy = reader.number(group, "scaley", s);
    // A negative value mirrors. If either is 0 both are ignored, as such a matrix has no inverse
    // and cairo would stop drawing.
    if (sx != 0 && sy != 0) cairo_scale(cr, sx, sy);
    cairo_translate(cr, -ox, -oy);
    paintChildren(cr, group);
    if (opacity < 1) {
        // Ends the layer, returns to the state from before the push and makes the layer the source
        // for the paint below.
        cairo_pop_group_to_source(cr);
        cairo_identity_matrix(cr);
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
}

void ShapePainter::paintText(cairo_t* cr, const pugi::xml_node& text) {
    const std::string content = text.child_value();
    const std::string fontName = reader.text(text, "font", "sans-bold");
    cairo_font_face_t* face = fonts.face(fontName);
    // Leaves before cairo_save, so the save and restore calls stay paired.
    if (!face) {
        reader.problem(text, "font", "no such font: \"" + fontName + "\"");
        return;
    }
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, reader.number(text, "size", 16));
    // Unhinted outlines: the same pixels on every machine with the same font file.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_text_extents_t ext;
    // Measured only after face, size and options are set, since all three affect the advance.
    cairo_text_extents(cr, content.c_str(), &ext);
    double x = reader.requiredNumber(text, "x");
    const double y = reader.requiredNumber(text, "y");
    const std::string align = reader.text(text, "align", "left");
    // Shifts by the advance, the distance the pen travels, not by the width of the ink. With x 100
    // and an advance of 40, centre starts at 80 and right at 60; an unknown value is reported and
    // stays left.
    if (align == "centre")
        x -= ext.x_advance / 2;
    else if (align == "right")
        x -= ext.x_advance;
    else if (align != "left")
        reader.problem(text, "align", "must be left, centre or right");
    // y is the baseline, not the top of the letters.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, content.c_str());
    // The outline goes under the letters so it does not eat into them.
    const double opacity = std::clamp(reader.number(text, "opacity", 1), 0.0, 1.0);
    Rgba c;
    // Looks at the text element's own stroke, unlike fillAndStroke, which also accepts one from an
    // ancestor.
    if (reader.colour(text, "stroke", c)) {
        setColour(cr, c, opacity);
        // Doubled because a stroke straddles the path and the fill covers its inner half:
        // strokewidth 2 is drawn as 4 and shows 2 outside the letters.
        cairo_set_line_width(cr, 2 * reader.number(text, "strokewidth", 2));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (reader.colour(text, "fill", c)) {
        setColour(cr, c, opacity);
        cairo_fill_preserve(cr);
    }
    // The path is not part of the state cairo_restore brings back, so it is cleared by hand.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void ShapePainter::fillAndStroke(cairo_t* cr, const pugi::xml_node& shape) {
    // Applied to fill and outline separately, so in a translucent shape the fill shows through the
    // inner half of the outline. Opacity on a group fades both as one.
    const double opacity = std::clamp(reader.number(shape, "opacity", 1), 0.0, 1.0);
    Rgba fill;
    if (reader.colour(shape, "fill", fill)) {
        Rgba fill2;
        const std::string gradient = reader.text(shape, "gradient");
        if (!gradient.empty() && reader.colour(shape, "fill2", fill2)) {
            double x1, y1, x2, y2;
            // The gradient is fitted to the path's bounding box, outline width not counted. Linear
            // runs from top to bottom; radial starts at the centre and reaches half the longer
            // side, so a 40 by 20 box gets radius 20.
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
            cairo_pattern_t* p = nullptr;
            if (gradient == "radial")
                p = cairo_pattern_create_radial((x1 + x2) / 2, (y1 + y2) / 2, 0, (x1 + x2) / 2, (y1 + y2) / 2,
                                                std::max(x2 - x1, y2 - y1) / 2);
            else if (gradient == "linear")
                p = cairo_pattern_create_linear(0, y1, 0, y2);
            else
                reader.problem(shape, "gradient", "must be radial or linear");
            if (p) {
                cairo_pattern_add_color_stop_rgba(p, 0, fill.r, fill.g, fill.b, fill.a * opacity);
                cairo_pattern_add_color_stop_rgba(p, 1, fill2.r, fill2.g, fill2.b, fill2.a * opacity);
                cairo_set_source(cr, p);
                // The context holds its own reference to the pattern, so this gives up only the
                // local one.
                cairo_pattern_destroy(p);
            } else {
                // An unknown gradient name falls back to the plain first colour, as a missing
                // fill2 does below.
                setColour(cr, fill, opacity);
            }
        } else {
            if (!gradient.empty()) reader.problem(shape, "fill2", "a gradient needs a second colour");
            setColour(cr, fill, opacity);
        }
        // Preserves the path, which the outline still needs.
        cairo_fill_preserve(cr);
    }
    // The outline's colour and width may come from an enclosing element, so
    // a creature or a cell gives its parts one outline.
    Rgba stroke;
    const pugi::xml_node strokeFrom = inheritedFrom(shape, "stroke");
    // The value comes from the ancestor but is resolved from the shape itself, so one "@name"
    // outline given higher up can take a different colour in each part that defines its own.
    if (strokeFrom && reader.colourValue(shape, "stroke", strokeFrom.attribute("stroke").value(), stroke)) {
        setColour(cr, stroke, opacity);
        // Searched separately from the colour, so the width may come from a different element than
        // the stroke; 2 applies when none gives it.
        const pugi::xml_node widthFrom = inheritedFrom(shape, "strokewidth");
        cairo_set_line_width(cr, widthFrom ? reader.number(widthFrom, "strokewidth", 2) : 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

}  // namespace picturetool
