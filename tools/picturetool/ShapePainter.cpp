#include "ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace picturetool {

namespace {

constexpr double kPi = 3.14159265358979323846;

void setColour(cairo_t* cr, const Rgba& c, double opacity) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * opacity);
}

}  // namespace

ShapePainter::ShapePainter(const NodeReader& reader_, FontSet& fonts_) : reader(reader_), fonts(fonts_) {}

void ShapePainter::paintChildren(cairo_t* cr, const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) paintShape(cr, child);
}

void ShapePainter::paintShape(cairo_t* cr, const pugi::xml_node& shape) {
    const char* name = shape.name();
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
        const double r = std::clamp(reader.number(shape, "radius", 0), 0.0, std::min(w, h) / 2);
        if (r <= 0) {
            cairo_rectangle(cr, x, y, w, h);
        } else {
            cairo_new_sub_path(cr);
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
        if (rx <= 0 || ry <= 0) return;
        cairo_save(cr);
        cairo_translate(cr, reader.requiredNumber(shape, "cx"), reader.requiredNumber(shape, "cy"));
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_restore(cr);
    } else if (!std::strcmp(name, "polygon") || !std::strcmp(name, "polyline")) {
        const auto pts = reader.points(shape, "points");
        if (pts.size() < 2) {
            reader.problem(shape, "points", "needs two points or more");
            return;
        }
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
        if (!std::strcmp(name, "polygon")) cairo_close_path(cr);
    } else if (!std::strcmp(name, "line")) {
        cairo_move_to(cr, reader.requiredNumber(shape, "x1"), reader.requiredNumber(shape, "y1"));
        cairo_line_to(cr, reader.requiredNumber(shape, "x2"), reader.requiredNumber(shape, "y2"));
    } else if (!std::strcmp(name, "star")) {
        const double cx = reader.requiredNumber(shape, "cx"), cy = reader.requiredNumber(shape, "cy");
        const double outer = reader.requiredNumber(shape, "r1"), inner = reader.requiredNumber(shape, "r2");
        const int points = std::clamp(reader.integer(shape, "points", 5), 2, 64);
        // Degrees counter-clockwise from straight up.
        const double start = reader.number(shape, "angle", 0) * kPi / 180 - kPi / 2;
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
        reader.problem(shape, nullptr, "not a shape");
        return;
    }
    fillAndStroke(cr, shape);
}

void ShapePainter::paintGroup(cairo_t* cr, const pugi::xml_node& group) {
    cairo_save(cr);
    const double opacity = std::clamp(reader.number(group, "opacity", 1), 0.0, 1.0);
    if (opacity < 1) cairo_push_group(cr);
    if (reader.has(group, "translate")) {
        const auto t = reader.points(group, "translate");
        if (t.size() == 1) cairo_translate(cr, t[0].first, t[0].second);
    }
    double ox = 0, oy = 0;
    if (reader.has(group, "origin")) {
        const auto o = reader.points(group, "origin");
        if (o.size() == 1) ox = o[0].first, oy = o[0].second;
    }
    cairo_translate(cr, ox, oy);
    // Degrees counter-clockwise on the screen, as the game turns things.
    cairo_rotate(cr, -reader.number(group, "rotate", 0) * kPi / 180);
    const double s = reader.number(group, "scale", 1);
    const double sx = reader.number(group, "scalex", s), sy = reader.number(group, "scaley", s);
    if (sx != 0 && sy != 0) cairo_scale(cr, sx, sy);
    cairo_translate(cr, -ox, -oy);
    paintChildren(cr, group);
    if (opacity < 1) {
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
    cairo_text_extents(cr, content.c_str(), &ext);
    double x = reader.requiredNumber(text, "x");
    const double y = reader.requiredNumber(text, "y");
    const std::string align = reader.text(text, "align", "left");
    if (align == "centre")
        x -= ext.x_advance / 2;
    else if (align == "right")
        x -= ext.x_advance;
    else if (align != "left")
        reader.problem(text, "align", "must be left, centre or right");
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, content.c_str());
    // The outline goes under the letters so it does not eat into them.
    const double opacity = std::clamp(reader.number(text, "opacity", 1), 0.0, 1.0);
    Rgba c;
    if (reader.colour(text, "stroke", c)) {
        setColour(cr, c, opacity);
        cairo_set_line_width(cr, 2 * reader.number(text, "strokewidth", 2));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (reader.colour(text, "fill", c)) {
        setColour(cr, c, opacity);
        cairo_fill_preserve(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void ShapePainter::fillAndStroke(cairo_t* cr, const pugi::xml_node& shape) {
    const double opacity = std::clamp(reader.number(shape, "opacity", 1), 0.0, 1.0);
    Rgba fill;
    if (reader.colour(shape, "fill", fill)) {
        Rgba fill2;
        const std::string gradient = reader.text(shape, "gradient");
        if (!gradient.empty() && reader.colour(shape, "fill2", fill2)) {
            double x1, y1, x2, y2;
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
                cairo_pattern_destroy(p);
            } else {
                setColour(cr, fill, opacity);
            }
        } else {
            if (!gradient.empty()) reader.problem(shape, "fill2", "a gradient needs a second colour");
            setColour(cr, fill, opacity);
        }
        cairo_fill_preserve(cr);
    }
    Rgba stroke;
    if (reader.colour(shape, "stroke", stroke)) {
        setColour(cr, stroke, opacity);
        cairo_set_line_width(cr, reader.number(shape, "strokewidth", 2));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

}  // namespace picturetool
