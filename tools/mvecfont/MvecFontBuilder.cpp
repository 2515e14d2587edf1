/*
 * Turns the outlines of a font, read through FreeType, into the bytes of an MVC4 vector font.
 * After load has opened the face, addCodes passes each new character code to convert, which
 * gathers the outline as contours in fixed point, decides whether they need a second layer, and
 * writes them as a small program of opcodes. Layers are needed because the target fills even-odd
 * while fonts mean non-zero, so the two rules are compared on a grid of sample points. build then
 * joins a header, a table of glyph records and the programs, in the code order that addCodes
 * leaves.
 */
#include "MvecFontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The byte that opens each instruction of a glyph program. Move and line are followed by one point
// and quad by two, as 16-bit pairs; kLeftColour takes one byte, and kLayer and kEnd stand alone.
enum Opcode : uint8_t { kLayer = 1, kLeftColour = 2, kMove = 4, kLine = 5, kQuad = 6, kEnd = 8 };

struct Point {
    int x = 0, y = 0;
    // Exact comparison is enough because points are compared only after rounding to whole
    // fixed-point steps.
    bool operator==(const Point&) const = default;
};

// One segment of a contour, in MVC4 fixed point (1/128 unit, y down).
struct Segment {
    bool quad = false;
    // control has a meaning only when quad is set. A segment does not store where it begins: that
    // is the end of the one before it, or the contour's start.
    Point control, to;
};

// Once Collector has closed it, the last segment ends exactly on start, which flatten and winding
// rely on to get a closed polygon.
struct Contour {
    Point start;
    std::vector<Segment> segments;
};

// Collects the contours of one outline, closing each one.
struct Collector {
    double scale = 1;  // font units to MVC4 fixed point
    std::vector<Contour> contours;
    // The end of the last segment kept, already rounded; cubicTo takes it as the first point of
    // its curve.
    Point current;

    // Scales a font point and turns y over, since fonts count y upwards. Halves round away from
    // zero, so shapes mirrored about an axis stay mirrored: at scale 0.5 a y of 5 becomes -2.5 and
    // then -3, and a y of -5 becomes 3. The clamp keeps the result within the 16 bits put16
    // writes.
    Point map(const FT_Vector* v) const {
        const auto fix = [](double value) {
            const double r = value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
            return int(std::clamp(r, -32768.0, 32767.0));
        };
        return Point{fix(double(v->x) * scale), fix(-double(v->y) * scale)};
    }
    // FreeType reports no end of contour, so this runs at each move and once more after the last
    // contour. It adds the line back to the start where the outline stops short of it, and drops a
    // contour left without segments.
    void close() {
        if (contours.empty()) return;
        Contour& c = contours.back();
        if (!(current == c.start)) c.segments.push_back(Segment{false, {}, c.start});
        if (c.segments.empty()) contours.pop_back();
    }
    void moveTo(Point p) {
        close();
        contours.push_back(Contour{p, {}});
        current = p;
    }
    void lineTo(Point p) {
        // A line shorter than one fixed-point step ends where it began after rounding and is left
        // out.
        if (contours.empty() || p == current) return;
        contours.back().segments.push_back(Segment{false, {}, p});
        current = p;
    }
    void quadTo(Point c, Point p) {
        if (contours.empty()) return;
        // A curve that returns to its start is kept as long as its control point lies elsewhere,
        // because it still encloses an area.
        if (p == current && c == current) return;
        contours.back().segments.push_back(Segment{true, c, p});
        current = p;
    }
};

// The callbacks for FT_Outline_Decompose, with user pointing at the Collector. They return 0
// because any other value would stop the decomposition.
int moveTo(const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    c->moveTo(c->map(to));
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    c->lineTo(c->map(to));
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    c->quadTo(c->map(control), c->map(to));
    return 0;
}
// Cubic curves (fonts with PostScript outlines) become four quadratic
// sections, each with the control point that matches the cubic's end tangents
// on average: (3 (c1 + c2) - p0 - p3) / 4 of the section.
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* c = static_cast<Collector*>(user);
    if (c->contours.empty()) return 0;
    const double s = c->scale;
    // Copied before the loop, since quadTo moves current with each section. The four points are in
    // fixed-point scale with y down, but only the first is rounded.
    const double p0x = c->current.x, p0y = c->current.y;
    const double a1x = double(c1->x) * s, a1y = -double(c1->y) * s;
    const double a2x = double(c2->x) * s, a2y = -double(c2->y) * s;
    const double p3x = double(to->x) * s, p3y = -double(to->y) * s;
    const auto at = [&](double t, double& x, double& y) {
        const double u = 1 - t;
        x = u * u * u * p0x + 3 * u * u * t * a1x + 3 * u * t * t * a2x + t * t * t * p3x;
        y = u * u * u * p0y + 3 * u * u * t * a1y + 3 * u * t * t * a2y + t * t * t * p3y;
    };
    // The derivative of the cubic at t, which gives the tangents at the ends of a section.
    const auto slope = [&](double t, double& x, double& y) {
        const double u = 1 - t;
        x = 3 * (u * u * (a1x - p0x) + 2 * u * t * (a2x - a1x) + t * t * (p3x - a2x));
        y = 3 * (u * u * (a1y - p0y) + 2 * u * t * (a2y - a1y) + t * t * (p3y - a2y));
    };
    constexpr int kSections = 4;
    for (int i = 0; i < kSections; ++i) {
        const double t0 = double(i) / kSections, t1 = double(i + 1) / kSections, h = t1 - t0;
        double x0, y0, x1, y1, d0x, d0y, d1x, d1y;
        at(t0, x0, y0);
        at(t1, x1, y1);
        slope(t0, d0x, d0y);
        // A section covers only h of the parameter range, so its own handles are the derivative
        // times h / 3.
        slope(t1, d1x, d1y);
        // The section's own cubic control points, then the quadratic between.
        const double q1x = x0 + d0x * h / 3, q1y = y0 + d0y * h / 3;
        const double q2x = x1 - d1x * h / 3, q2y = y1 - d1y * h / 3;
        // On a straight, even section from 0 to 12 the handles are 4 and 8, and the control point
        // comes out at (3 * 12 - 0 - 12) / 4 = 6, the middle.
        const double cx = (3 * (q1x + q2x) - x0 - x1) / 4, cy = (3 * (q1y + q2y) - y0 - y1) / 4;
        // Back to whole font units with y up, because map expects a font point and scales and
        // flips it again.
        FT_Vector control{FT_Pos(std::lround(cx / s)), FT_Pos(std::lround(-cy / s))};
        FT_Vector end{FT_Pos(std::lround(x1 / s)), FT_Pos(std::lround(-y1 / s))};
        // The last section ends on the font's own point, so no rounding on the way can leave a gap
        // before the next segment.
        if (i == kSections - 1) end = *to;
        c->quadTo(c->map(&control), c->map(&end));
    }
    return 0;
}

// Points along a contour, curves cut finely, for the overlap test.
std::vector<std::pair<double, double>> flatten(const Contour& c) {
    // The result starts with the contour's start and repeats it at the end, so consecutive pairs
    // are the edges of a closed polygon. A curve gives eight chords, a line one.
    std::vector<std::pair<double, double>> out;
    double x = c.start.x, y = c.start.y;
    out.emplace_back(x, y);
    for (const Segment& s : c.segments) {
        if (s.quad) {
            for (int i = 1; i <= 8; ++i) {
                const double t = i / 8.0, u = 1 - t;
                out.emplace_back(u * u * x + 2 * u * t * s.control.x + t * t * s.to.x,
                                 u * u * y + 2 * u * t * s.control.y + t * t * s.to.y);
            }
        } else {
            out.emplace_back(s.to.x, s.to.y);
        }
        x = s.to.x;
        y = s.to.y;
    }
    return out;
}

// Signed crossings of a horizontal ray to the right of (px, py).
int winding(const std::vector<std::pair<double, double>>& poly, double px, double py) {
    int w = 0;
    for (size_t i = 0; i + 1 < poly.size(); ++i) {
        const auto [x0, y0] = poly[i];
        const auto [x1, y1] = poly[i + 1];
        // An edge counts only when exactly one end is at or above py. A corner lying on the ray
        // between edges 5 to 10 and 10 to 15 is thus counted once at py = 10, and level edges are
        // skipped, which also keeps the division below from dividing by zero.
        if ((y0 <= py) == (y1 <= py)) continue;
        const double x = x0 + (py - y0) * (x1 - x0) / (y1 - y0);
        if (x > px) w += y1 > y0 ? 1 : -1;
    }
    return w;
}

// Low byte first, negative numbers in two's complement: -2 is written as fe ff.
void put16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t((v >> 8) & 0xff));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t((v >> (8 * i)) & 0xff));
}

// Appends one contour to a program. first marks the first contour of a layer, the only one that
// carries the colour instruction, right after its move.
void emitContour(std::vector<uint8_t>& program, const Contour& c, bool first) {
    program.push_back(kMove);
    put16(program, c.start.x);
    put16(program, c.start.y);
    if (first) {
        program.push_back(kLeftColour);
        program.push_back(1);
    }
    for (const Segment& s : c.segments) {
        if (s.quad) {
            program.push_back(kQuad);
            put16(program, s.control.x);
            put16(program, s.control.y);
        } else {
            program.push_back(kLine);
        }
        // Both kinds of segment finish with their end point; a quad has its control point written
        // before it.
        put16(program, s.to.x);
        put16(program, s.to.y);
    }
}

// Rounds and clamps as Collector::map does, so the box and the advance agree with the points; the
// caller flips y. At a scale of 128, 300 units would be 38400 and is held at 32767.
int16_t fixed(double fontUnits, double scale) {
    const double v = fontUnits * scale;
    const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    return int16_t(std::clamp(r, -32768.0, 32767.0));
}

}  // namespace

MvecFontBuilder::~MvecFontBuilder() {
    // The face goes first, because closing the library also frees the faces it still holds.
    if (mFace) FT_Done_Face(mFace);
    if (mLibrary) FT_Done_FreeType(mLibrary);
}

// Has to succeed before addCodes, which reads glyphs through mFace. On failure error holds the
// reason.
bool MvecFontBuilder::load(const std::string& fontPath, std::string& error) {
    if (FT_Init_FreeType(&mLibrary) != 0) {
        error = "FreeType did not start";
        return false;
    }
    if (FT_New_Face(mLibrary, fontPath.c_str(), 0, &mFace) != 0) {
        error = fontPath + ": not a font FreeType can read";
        return false;
    }
    // convert divides by units_per_EM, so a zero is refused here.
    if (!FT_IS_SCALABLE(mFace) || mFace->units_per_EM == 0) {
        error = fontPath + ": not an outline font";
        return false;
    }
    return true;
}

// Adds the codes not yet present and returns how many were added. A code repeated in the list is
// taken once, and one that convert refuses is passed over without a message.
int MvecFontBuilder::addCodes(const std::vector<uint32_t>& codes) {
    int added = 0;
    for (uint32_t code : codes) {
        if (std::any_of(mGlyphs.begin(), mGlyphs.end(), [&](const Glyph& g) { return g.code == code; })) continue;
        Glyph glyph;
        if (!convert(code, glyph)) continue;
        mGlyphs.push_back(std::move(glyph));
        ++added;
    }
    // build writes the records in this order, so the table stays in ascending code order however
    // many calls filled it.
    std::sort(mGlyphs.begin(), mGlyphs.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
    return added;
}

bool MvecFontBuilder::convert(uint32_t code, Glyph& glyph) {
    const FT_UInt index = FT_Get_Char_Index(mFace, code);
    // FreeType answers 0 for a character the font does not map.
    if (index == 0 && code != ' ') return false;
    // Without scaling, both outline and metrics come in font units, so no size has to be set on
    // the face and fixScale is the only conversion.
    if (FT_Load_Glyph(mFace, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    const FT_GlyphSlot slot = mFace->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;

    const double unitScale = kUnitsPerEm / double(mFace->units_per_EM);  // font units to MVC4 units
    const double fixScale = unitScale * 128.0;                            // to 1/128 MVC4 units
    glyph.code = code;
    glyph.advance = fixed(double(slot->metrics.horiAdvance), fixScale);

    Collector collector;
    collector.scale = fixScale;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    // A glyph without contours, such as a usual space, skips this and ends up with an advance and
    // a program holding only kEnd.
    if (slot->outline.n_contours > 0) {
        if (FT_Outline_Decompose(&slot->outline, &funcs, &collector) != 0) return false;
        collector.close();
        FT_BBox box;
        // The box of the curves themselves, not of their control points, which may lie outside the
        // ink.
        FT_Outline_Get_BBox(&slot->outline, &box);
        glyph.minX = fixed(double(box.xMin), fixScale);
        glyph.maxX = fixed(double(box.xMax), fixScale);
        // The flip swaps the roles of the two: the highest font y becomes top, the smallest
        // number.
        glyph.top = fixed(-double(box.yMax), fixScale);
        glyph.bottom = fixed(-double(box.yMin), fixScale);
    }
    const std::vector<Contour>& contours = collector.contours;

    // The rasteriser fills each layer even-odd; the font means non-zero.
    // Where contours of the glyph overlap, the groups (an outer contour with
    // the holes inside it) that overlap go to two layers, whose union the
    // rasteriser draws.
    std::vector<std::vector<std::pair<double, double>>> polys;
    // polys runs parallel to contours; the same index names the same contour in both, and in area,
    // group and layerOf further down.
    for (const Contour& c : contours) polys.push_back(flatten(c));
    // Sample points on a grid over the glyph; each contour's crossings of
    // each sample row are found once.
    constexpr int kGrid = 48;
    // Filled row by row, kGrid points to a row, so sample / kGrid in inside gives the row.
    std::vector<std::pair<double, double>> samples;
    std::vector<std::vector<std::vector<std::pair<double, int>>>> crossings;  // [row][contour] = (x, direction)
    if (!contours.empty()) {
        crossings.resize(kGrid, std::vector<std::vector<std::pair<double, int>>>(contours.size()));
        for (int j = 0; j < kGrid; ++j) {
            const double y = glyph.top + (glyph.bottom - glyph.top) * (j + 0.37) / kGrid;
            for (int i = 0; i < kGrid; ++i) samples.emplace_back(glyph.minX + (glyph.maxX - glyph.minX) * (i + 0.5) / kGrid, y);
            for (size_t c = 0; c < contours.size(); ++c) {
                const auto& poly = polys[c];
                for (size_t k = 0; k + 1 < poly.size(); ++k) {
                    const auto [x0, y0] = poly[k];
                    const auto [x1, y1] = poly[k + 1];
                    if ((y0 <= y) == (y1 <= y)) continue;
                    crossings[size_t(j)][c].emplace_back(x0 + (y - y0) * (x1 - x0) / (y1 - y0), y1 > y0 ? 1 : -1);
                }
            }
        }
    }
    // Tells whether a sample lies in the ink of the given contours under either fill rule. Since
    // each crossing adds 1 or -1, the lowest bit of w is the parity of the number of crossings.
    // Two overlapping contours of the same direction give w = 2: inside for non-zero, outside for
    // even-odd.
    const auto inside = [&](const std::vector<int>& members, size_t sample, bool nonZero) {
        const auto& row = crossings[sample / kGrid];
        const double x = samples[sample].first;
        int w = 0;
        for (int m : members)
            for (const auto& [cx, direction] : row[size_t(m)])
                if (cx > x) w += direction;
        return nonZero ? w != 0 : (w & 1) != 0;
    };
    std::vector<int> all(contours.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    bool overlap = false;
    // One sample where the two rules disagree is enough; otherwise the contours stay together on
    // layer 0.
    for (size_t s = 0; s < samples.size() && !overlap; ++s) overlap = inside(all, s, true) != inside(all, s, false);

    std::vector<int> layerOf(contours.size(), 0);
    if (overlap) {
        // Outer contours run one way, holes the other (the largest contour
        // is an outer one); each hole joins the smallest outer contour
        // around it.
        std::vector<double> area(contours.size(), 0);
        // Twice the signed area. The factor does not matter, as only signs and relative sizes are
        // used.
        for (size_t i = 0; i < contours.size(); ++i) {
            const auto& poly = polys[i];
            for (size_t k = 0; k + 1 < poly.size(); ++k)
                area[i] += poly[k].first * poly[k + 1].second - poly[k + 1].first * poly[k].second;
        }
        size_t largest = 0;
        for (size_t i = 1; i < contours.size(); ++i)
            if (std::fabs(area[i]) > std::fabs(area[largest])) largest = i;
        // Compared with the largest contour, not with a fixed sign, so fonts of either contour
        // direction work.
        const auto isOuter = [&](size_t i) { return (area[i] > 0) == (area[largest] > 0); };
        std::vector<int> group(contours.size(), -1);
        std::vector<std::vector<int>> groups;
        // Outer contours get their groups in a pass of their own, so that group[parent] is set
        // before any hole asks for it.
        for (size_t i = 0; i < contours.size(); ++i)
            if (isOuter(i)) {
                group[i] = int(groups.size());
                groups.push_back({int(i)});
            }
        for (size_t i = 0; i < contours.size(); ++i) {
            if (isOuter(i)) continue;
            int parent = -1;
            // The first point of the hole stands for the whole of it.
            const auto [px, py] = polys[i].front();
            for (size_t k = 0; k < contours.size(); ++k)
                if (isOuter(k) && winding(polys[k], px, py) != 0 &&
                    (parent < 0 || std::fabs(area[k]) < std::fabs(area[size_t(parent)])))
                    parent = int(k);
            if (parent >= 0) {
                group[i] = group[size_t(parent)];
                groups[size_t(group[i])].push_back(int(i));
            } else {
                // A hole with no outer contour around it becomes a group by itself.
                group[i] = int(groups.size());
                groups.push_back({int(i)});
            }
        }
        // Two-colour the groups that share ink.
        std::vector<int> colour(groups.size(), -1);
        bool ok = true;
        // Each group takes the lowest layer not used by an earlier group it shares a sample with.
        // If three groups all overlap one another, the third finds both layers taken and ok turns
        // false.
        for (size_t g = 0; g < groups.size() && ok; ++g) {
            bool used[2] = {false, false};
            for (size_t h = 0; h < g; ++h) {
                bool shared = false;
                for (size_t s = 0; s < samples.size() && !shared; ++s)
                    shared = inside(groups[g], s, false) && inside(groups[h], s, false);
                if (shared) used[colour[h]] = true;
            }
            if (!used[0])
                colour[g] = 0;
            else if (!used[1])
                colour[g] = 1;
            else
                ok = false;
        }
        if (ok) {
            std::vector<int> lower, upper;
            for (size_t i = 0; i < contours.size(); ++i) {
                layerOf[i] = colour[size_t(group[i])];
                (layerOf[i] ? upper : lower).push_back(int(i));
            }
            // Checks the split against the non-zero fill. It can fail even with a colouring: a
            // single contour that crosses itself and winds twice round a sample is one group, and
            // even-odd leaves that sample empty.
            for (size_t s = 0; s < samples.size() && ok; ++s)
                ok = inside(all, s, true) == (inside(lower, s, false) || inside(upper, s, false));
        }
        if (!ok) {
            // The glyph is still written, with its contours on one layer, and its code is noted in
            // mUnresolved.
            std::fill(layerOf.begin(), layerOf.end(), 0);
            mUnresolved.push_back(code);
        }
    }

    bool first = true;
    for (size_t i = 0; i < contours.size(); ++i)
        if (layerOf[i] == 0) {
            emitContour(glyph.program, contours[i], first);
            first = false;
        }
    // The first group always gets layer 0, so a second layer never follows an empty one.
    if (std::find(layerOf.begin(), layerOf.end(), 1) != layerOf.end()) {
        glyph.program.push_back(kLayer);
        // Reset so that the new layer states its colour again.
        first = true;
        for (size_t i = 0; i < contours.size(); ++i)
            if (layerOf[i] == 1) {
                emitContour(glyph.program, contours[i], first);
                first = false;
            }
    }
    glyph.program.push_back(kEnd);
    return true;
}

std::vector<uint8_t> MvecFontBuilder::build() const {
    std::vector<uint8_t> out;
    out.insert(out.end(), {'M', 'V', 'C', '4'});
    put16(out, int(mGlyphs.size()));
    // Reserved: the units per em, then zeros.
    put16(out, int(kUnitsPerEm));
    put32(out, 0);
    // The header takes 4 + 2 + 2 + 4 = 12 bytes and a record 4 + 5 * 2 + 4 = 18. Offsets count
    // from the start of the data: with two glyphs the first program is at 48, and if it is 30
    // bytes long the second is at 78.
    size_t offset = 12 + 18 * mGlyphs.size();
    for (const Glyph& g : mGlyphs) {
        put32(out, g.code);
        put16(out, g.minX);
        put16(out, g.maxX);
        put16(out, g.top);
        put16(out, g.bottom);
        put16(out, g.advance);
        put32(out, uint32_t(offset));
        offset += g.program.size();
    }
    // Has to follow the same order as the records, since their offsets were summed in it.
    for (const Glyph& g : mGlyphs) out.insert(out.end(), g.program.begin(), g.program.end());
    return out;
}
