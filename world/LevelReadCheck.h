#pragma once
// The checks on the values a level's files give, applied once where each is
// read. A value out of range is clamped, or its element left out, and the
// problem is said once per file being read, as "file: element: problem",
// through the kit's debug output. The ranges keep every later sum and
// product on the values within their types (draw priorities get the layers'
// gap added, clips are subtracted from cell corners).
//
// The file is named by a Scope around its reading (Level sets one for each
// of its two files). A collector, when one is set (the level tool sets one),
// is also given every problem, so a tool can refuse a source that needed a
// change.
#include "platform/str.h"

#include <set>
#include <string>
#include <vector>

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

    // The file being read, while it lives; scopes nest (the innermost names
    // the file).
    class Scope {
    public:
        explicit Scope(const str& file);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        str previousFile;
        std::set<std::string> previousSaid;
    };

    // Says a problem of the file being read, once per file.
    static void problem(const str& element, const str& what);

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

    // Why an XML file of that name gave no root element: what kept it from
    // being read (TFile::WhyUnreadable), or that it is empty or not
    // well-formed.
    static str whyXmlUnread(const str& path);

    // Where problems also go; null for none. The caller keeps the list alive
    // while it is set.
    static void setCollector(std::vector<std::string>* problems);
};
