#pragma once
// The checks on the values a level's files give, applied once where each is
// read. Every number must be finite and inside a range a real level could
// use (below); a value out of range is clamped, or left out (the element
// keeps its default, or the element itself is left out), and the problem is
// said once per file being read, as "file: element: problem", through the
// kit's debug output. The ranges keep every later sum and product on the
// values within their types (draw priorities get the layers' gap added,
// clips are subtracted from cell corners, velocities are multiplied by
// widths).
//
// Damage that leaves nothing to play (a file that cannot be read, records
// that end early, a level that cannot be won as read) refuses the level
// instead: the reason, "file: element: problem", is kept by the Scope
// around the file's reading for its reader to hand on (Level and MultiLevel
// give it as their load problem; a level start says it once and does not
// start).
//
// The file is named by a Scope around its reading (Level sets one for each
// of its two files, MultiLevel one for its own). A collector, when one is
// set (the level tool sets one), is also given every problem and refusal, so
// a tool can refuse a source that needed a change.
#include "platform/str.h"

#include <set>
#include <string>
#include <vector>

namespace ZGUI {
class XmlElement;
}  // namespace ZGUI

class LevelReadCheck {
public:
    // Draw priorities a file may give; the layers' gap still fits above.
    static constexpr int kMaxPriority = 1000000000;
    // Source pixels a clip may trim from one edge; no picture is wider.
    static constexpr int kMaxClip = 65536;
    // The shortest period between an emitter's copies: one update tick.
    static constexpr double kMinEmitPeriod = 0.016;
    // The longest period an emitter may wait, about 11 days.
    static constexpr double kMaxEmitPeriod = 1.0e6;
    // The most copies one emitter keeps alive at once.
    static constexpr int kMaxEmitted = 200;
    // How far an emitter steps its copies' draw priorities.
    static constexpr int kMaxPriorityRange = 100000;

    // Positions and edges (world units): the layers' quadtrees span
    // -32768..32768.
    static constexpr double kWorldHalf = 32768.0;
    // A width or height (world units): the world across.
    static constexpr double kMaxSize = 65536.0;
    // An area (an entity, a goo start, a level's target; square world
    // units): a square 10,000 units a side, about the widest level.
    static constexpr double kMaxArea = 1.0e8;
    // The least area: one square unit (a thing of no area cannot be eaten
    // nor grow).
    static constexpr double kMinArea = 1.0;
    // A multiple of an entity's width (a start velocity per second, a
    // controller's speed, an emitter's size factor, a wall shape's
    // coordinates).
    static constexpr double kMaxFactor = 1000.0;
    // A spin (degrees per second): a hundred turns a second.
    static constexpr double kMaxSpin = 36000.0;
    // An angle or a spread of angles (degrees): ten turns either way.
    static constexpr double kMaxAngle = 3600.0;
    // A time (seconds): a day.
    static constexpr double kMaxSeconds = 86400.0;
    // A count (special entities, levels an entity is carried through).
    static constexpr int kMaxCount = 1000000;
    // The share of a meal's area a goo adds to its own (none would leave a
    // level won by size unwinnable).
    static constexpr double kMinGrowthRate = 0.001;
    static constexpr double kMaxGrowthRate = 10.0;
    // A level's scale (metres per pixel): a micrometre to about a million
    // light-years (the future chapter's levels among the galaxies stand at
    // a few hundred light-years a pixel). Two levels' ratio, squared,
    // scales a goo's area at a hand-over: at most 1e56, far inside a
    // double's range.
    static constexpr double kMinScale = 1.0e-6;
    static constexpr double kMaxScale = 1.0e22;
    // A layer's parallax factor.
    static constexpr double kMaxParallax = 16.0;

    // The file being read, while it lives; scopes nest (the innermost names
    // the file).
    class Scope {
    public:
        explicit Scope(const str& file);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // Why the file refuses its level ("file: element: problem"), empty
        // when nothing did; the first refusal while this scope was the
        // innermost.
        const str& refusal() const;

    private:
        str previousFile;
        std::set<std::string> previousSaid;
        str previousRefusal;
    };

    // Says a problem of the file being read, once per file.
    static void problem(const str& element, const str& what);
    // Refuses the level of the file being read (see above); not said here:
    // the reader's caller says it once, with the level it kept from
    // starting. The first refusal of a scope is kept.
    static void refuse(const str& element, const str& what);

    // Each gives the value to keep, saying the problem when it changed it.
    static int priority(int value, const char* element);
    static int clip(int value, const char* element);
    // A finite value, else the fallback.
    static double finite(double value, double fallback, const char* element, const char* attribute);
    // A finite value within [lo, hi], else clamped (a non-finite one gives
    // the fallback).
    static double within(double value, double lo, double hi, double fallback, const char* element,
                         const char* attribute);
    static int within(int value, int lo, int hi, const char* element, const char* attribute);
    // A finite value within [lo, hi], else the value is left out: kept is
    // what the field held before (its default, or the prototype's).
    static double inRange(double value, double lo, double hi, double kept, const str& element,
                          const char* attribute);
    static int inRange(int value, int lo, int hi, int kept, const str& element, const char* attribute);
    // An XML attribute read as a number (an int attribute too, so that a
    // text such as "nan" or "1e308" is seen for what it is) and checked as
    // inRange does; nothing when it is missing. True when it was there.
    static bool read(ZGUI::XmlElement& xml, const char* attribute, double lo, double hi, double& field,
                     const str& element);
    static bool read(ZGUI::XmlElement& xml, const char* attribute, int lo, int hi, int& field, const str& element);
    // True for a finite value within [lo, hi]; else says that the element is
    // left out ("not placed").
    static bool usable(double value, double lo, double hi, const str& element, const char* attribute);

    // A number as said ("%.10g").
    static std::string number(double value);

    // Why an XML file of that name gave no root element: what kept it from
    // being read (TFile::WhyUnreadable), or that it is empty or not
    // well-formed.
    static str whyXmlUnread(const str& path);

    // Where problems also go; null for none. The caller keeps the list alive
    // while it is set.
    static void setCollector(std::vector<std::string>* problems);
    // The list set as the collector while it lives.
    class Collecting {
    public:
        explicit Collecting(std::vector<std::string>& problems) { setCollector(&problems); }
        ~Collecting() { setCollector(nullptr); }
        Collecting(const Collecting&) = delete;
        Collecting& operator=(const Collecting&) = delete;
    };
};
