/*
 * Reads motions from text and works out from them where a part is at any moment and which key
 * frames retrace it. Poses and keys are built by walking from a part up its parent indices,
 * sampling each motion at the same t with its own phase. These walks end only at a negative
 * parent, so hasLoop has to be false before moves, pose or keys is called.
 */
#include "Puppet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace picturetool {

namespace {

constexpr double kPi = 3.14159265358979323846;
// How long before a saw's restart its held key sits, as a share of the cycle.
constexpr double kHoldBeforeRestart = 0.002;

// Wraps negatives upward too: -0.25 becomes 0.75.
double frac(double v) { return v - std::floor(v); }

// The motion's amount at moment t: -1..1 for a sine, 0..1 for a saw.
double amount(const Motion& m, double t) {
    return m.saw ? frac(t + m.phase) : std::sin(2 * kPi * (t + m.phase));
}

}  // namespace

Motion Motion::mirrored(double phaseShift) const {
    Motion m = *this;
    // Only the turn and the y slide change sign; slideX, pulse, fade and saw come along with the
    // copy.
    m.swing = -swing;
    m.slideY = -slideY;
    m.phase = frac(phase + phaseShift);
    return m;
}

// An empty text is accepted and leaves the part still. After a failure out keeps the items read
// before the bad one, and a key given twice takes its last value.
bool parseMotion(const std::string& text, Motion& out, std::string& error) {
    out = Motion{};
    // getline yields no item after a final comma, so "swing 12," has to be caught here.
    const size_t last = text.find_last_not_of(' ');
    if (last != std::string::npos && text[last] == ',') {
        error = "an empty item";
        return false;
    }
    std::stringstream all(text);
    std::string item;
    while (std::getline(all, item, ',')) {
        std::istringstream in(item);
        std::string key;
        if (!(in >> key)) {
            error = "an empty item";
            return false;
        }
        std::vector<double> values;
        std::string word;
        while (in >> word) {
            char* end = nullptr;
            const double v = std::strtod(word.c_str(), &end);
            // The whole word must be used up, which rejects "12px"; isfinite rejects "inf", "nan"
            // and overflows such as "1e999".
            if (end != word.c_str() + word.size() || !std::isfinite(v)) {
                error = "\"" + word + "\" is not a number";
                return false;
            }
            values.push_back(v);
        }
        const size_t wanted = key == "saw" ? 0 : key == "slide" ? 2 : 1;
        if (key != "swing" && key != "slide" && key != "pulse" && key != "fade" && key != "phase" && key != "saw") {
            error = "\"" + key + "\" is no motion (swing, slide, pulse, fade, phase, saw)";
            return false;
        }
        if (values.size() != wanted) {
            error = "\"" + key + "\" takes " + std::to_string(wanted) + " number" + (wanted == 1 ? "" : "s");
            return false;
        }
        if (key == "swing") out.swing = values[0];
        if (key == "slide") out.slideX = values[0], out.slideY = values[1];
        if (key == "pulse") out.pulse = values[0];
        if (key == "fade") out.fade = values[0];
        if (key == "phase") out.phase = frac(values[0]);
        if (key == "saw") out.saw = true;
    }
    return true;
}

bool Puppet::hasLoop() const {
    for (size_t start = 0; start < parts.size(); ++start) {
        int p = parts[start].parent;
        for (size_t steps = 0; p >= 0; ++steps) {
            // A walk can enter a loop that does not contain its start: with 0 hanging from 1, 1
            // from 2 and 2 from 1, it never returns to 0. More steps than parts proves a repeat.
            if (size_t(p) == start || steps > parts.size()) return true;
            p = parts[size_t(p)].parent;
        }
    }
    return false;
}

bool Puppet::moves(int part, int look) const {
    // The part's own pulse or fade counts here, but a parent's does not, as those are not passed
    // down.
    if (parts[size_t(part)].motions[size_t(look)].moves()) return true;
    for (int p = parts[size_t(part)].parent; p >= 0; p = parts[size_t(p)].parent)
        if (parts[size_t(p)].motions[size_t(look)].carries()) return true;
    return false;
}

Pose Puppet::pose(int part, int look, double t) const {
    // From the part up its chain: each parent turns the points below it
    // about its own pivot, then moves them by its own slide.
    const Part& self = parts[size_t(part)];
    const Motion& m = self.motions[size_t(look)];
    const double a = amount(m, t);
    Pose out;
    out.x = self.pivotX + m.slideX * a;
    out.y = self.pivotY + m.slideY * a;
    out.angle = m.swing * a;
    out.scale = 1 + m.pulse * a;
    // A sine's -1..1 is mapped to 0..1 so that it never brightens past full: fade 0.5 gives
    // opacity 1, 0.75 and 0.5 at amounts -1, 0 and 1. A saw is already 0..1.
    out.opacity = std::clamp(1 - m.fade * (m.saw ? a : 0.5 + 0.5 * a), 0.0, 1.0);
    for (int p = self.parent; p >= 0; p = parts[size_t(p)].parent) {
        const Part& up = parts[size_t(p)];
        const Motion& um = up.motions[size_t(look)];
        const double ua = amount(um, t);
        const double turn = um.swing * ua, r = turn * kPi / 180;
        // Counter-clockwise on a screen whose y points down.
        const double dx = out.x - up.pivotX, dy = out.y - up.pivotY;
        // A turn of 90 takes a point 10 right of the pivot to 10 above it, before the slide is
        // added.
        out.x = up.pivotX + um.slideX * ua + dx * std::cos(r) + dy * std::sin(r);
        out.y = up.pivotY + um.slideY * ua - dx * std::sin(r) + dy * std::cos(r);
        out.angle += turn;
    }
    return out;
}

std::vector<Key> Puppet::keys(int part, int look, int frames) const {
    if (!moves(part, look)) return {Key{}};
    std::vector<Key> out;
    frames = std::max(frames, 2);
    // With 4 frames the keys sit at 0, 0.25, 0.5 and 0.75; the cycle's end is left out because it
    // is the next cycle's 0.
    for (int k = 0; k < frames; ++k) out.push_back(Key{double(k) / frames, false});
    for (int p = part; p >= 0; p = parts[size_t(p)].parent) {
        const Motion& m = parts[size_t(p)].motions[size_t(look)];
        // A parent's saw matters only if it turns or slides this part; its own may also pulse or
        // fade.
        if (!m.saw || !(p == part ? m.moves() : m.carries())) continue;
        // The moment t + phase reaches a whole number: phase 0.25 restarts at 0.75 with a held key
        // at 0.748, phase 0 at 0 with the held key wrapped to 0.998.
        const double restart = frac(1 - m.phase);
        out.push_back(Key{restart, false});
        out.push_back(Key{frac(restart - kHoldBeforeRestart), true});
    }
    std::sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    // One key per moment; a held key wins over an even one it lands on.
    std::vector<Key> unique;
    for (const Key& k : out) {
        // Relies on the sort, as only the last kept key is compared. Keys less than 0.001 apart
        // merge into the earlier one.
        if (!unique.empty() && k.t - unique.back().t < kHoldBeforeRestart / 2) {
            unique.back().hold = unique.back().hold || k.hold;
            continue;
        }
        unique.push_back(k);
    }
    return unique;
}

}  // namespace picturetool
