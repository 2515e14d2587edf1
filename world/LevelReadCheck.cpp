#include "world/LevelReadCheck.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The game reads its levels on the main thread only; the level tool likewise.
str gFile;
std::set<std::string> gSaid;
std::vector<std::string>* gCollector = nullptr;

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

LevelReadCheck::Scope::Scope(const str& file) : previousFile(gFile), previousSaid(std::move(gSaid)) {
    gFile = file;
    gSaid.clear();
}

LevelReadCheck::Scope::~Scope() {
    gFile = previousFile;
    gSaid = std::move(previousSaid);
}

void LevelReadCheck::problem(const str& element, const str& what) {
    const std::string line = (gFile.empty() ? str("level") : gFile) + ": " + element + ": " + what;
    if (!gSaid.insert(line).second) return;
    WriteDbg("%s", line.c_str());
    if (gCollector) gCollector->push_back(line);
}

int LevelReadCheck::priority(int value, const char* element) {
    const int kept = std::clamp(value, -kMaxPriority, kMaxPriority);
    if (kept != value)
        problem(element, "draw priority " + std::to_string(value) + " is out of range; " + std::to_string(kept) +
                             " is used");
    return kept;
}

int LevelReadCheck::clip(int value, const char* element) {
    const int kept = std::clamp(value, 0, kMaxClip);
    if (kept != value)
        problem(element, "clip " + std::to_string(value) + " is out of range; " + std::to_string(kept) + " is used");
    return kept;
}

double LevelReadCheck::finite(double value, double fallback, const char* element, const char* attribute) {
    if (std::isfinite(value)) return value;
    problem(str(element) + "/" + attribute, number(value) + " is no usable number; " + number(fallback) + " is used");
    return fallback;
}

double LevelReadCheck::within(double value, double lo, double hi, double fallback, const char* element,
                              const char* attribute) {
    if (!std::isfinite(value)) return finite(value, fallback, element, attribute);
    const double kept = std::clamp(value, lo, hi);
    if (kept != value)
        problem(str(element) + "/" + attribute, number(value) + " is out of range; " + number(kept) + " is used");
    return kept;
}

int LevelReadCheck::within(int value, int lo, int hi, const char* element, const char* attribute) {
    const int kept = std::clamp(value, lo, hi);
    if (kept != value)
        problem(str(element) + "/" + attribute,
                std::to_string(value) + " is out of range; " + std::to_string(kept) + " is used");
    return kept;
}

str LevelReadCheck::whyXmlUnread(const str& path) {
    const str why = TFile::WhyUnreadable(path);
    if (!why.empty()) return why;
    TFile file;
    if (file.Open(path, TFile::kReadBinary) && file.Size() == 0) return "is empty";
    return "is not well-formed XML";
}

void LevelReadCheck::setCollector(std::vector<std::string>* problems) { gCollector = problems; }
