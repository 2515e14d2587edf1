/*
 * Checks values read from level files against their ranges, replaces or rejects the bad ones, and
 * builds the messages about them. The current file name, the messages already given and the first
 * refusal are shared state of this file; a Scope sets them up for one level file and puts the
 * former ones back at its end, so scopes can nest. A problem is only reported, while a refusal is
 * kept for the caller to fetch from the Scope. The collector lies outside the scopes and gathers
 * both kinds.
 */
#include "world/LevelReadCheck.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "zgui/core/XmlElement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The game reads its levels on the main thread only; the level tool likewise.
str gFile;
// Whole message lines given in the current scope, used to drop repeats.
std::set<std::string> gSaid;
str gRefusal;
// Not owned: the vector has to outlive its use here, or be replaced by null first.
std::vector<std::string>* gCollector = nullptr;

std::string number(double v) { return LevelReadCheck::number(v); }

str line(const str& element, const str& what) { return (gFile.empty() ? str("level") : gFile) + ": " + element + ": " + what; }

str outOfRange(double value, double lo, double hi) {
    return number(value) + (std::isfinite(value) ? " is out of range " + number(lo) + ".." + number(hi)
                                                 : str(" is no usable number"));
}

}  // namespace

LevelReadCheck::Scope::Scope(const str& file)
    : previousFile(gFile), previousSaid(std::move(gSaid)), previousRefusal(std::move(gRefusal)) {
    gFile = file;
    // A moved-from set or string is valid but its content is unspecified, so both are cleared
    // explicitly.
    gSaid.clear();
    gRefusal.clear();
}

LevelReadCheck::Scope::~Scope() {
    gFile = previousFile;
    gSaid = std::move(previousSaid);
    gRefusal = std::move(previousRefusal);
}

// Refers to the shared refusal, not to a copy in this scope: while a nested scope is open it shows
// that one's text.
const str& LevelReadCheck::Scope::refusal() const { return gRefusal; }

void LevelReadCheck::problem(const str& element, const str& what) {
    const std::string said = line(element, what);
    // Two hundred records with the same bad value under the same element name give one line; a
    // different value gives another.
    if (!gSaid.insert(said).second) return;
    // The text can hold names from the file, so it goes in as an argument, where a percent sign is
    // harmless.
    WriteDbg("%s", said.c_str());
    if (gCollector) gCollector->push_back(said);
}

void LevelReadCheck::refuse(const str& element, const str& what) {
    // The first refusal stands; later ones are dropped, also for the collector.
    if (!gRefusal.empty()) return;
    gRefusal = line(element, what);
    if (gCollector) gCollector->push_back(gRefusal);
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
    // Tested before clamping, because clamp would hand NaN back unchanged.
    if (!std::isfinite(value)) return finite(value, fallback, element, attribute);
    // The nearest bound is taken, not the fallback: 15 in 0..10 with fallback 5 gives 10, while
    // NaN gives 5. The bounds must be in order for clamp.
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

// Unlike within, does not clamp: 15 in 0..10 with 5 as the kept value gives 5.
double LevelReadCheck::inRange(double value, double lo, double hi, double kept, const str& element,
                               const char* attribute) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    problem(element + "/" + attribute, outOfRange(value, lo, hi) + "; " + number(kept) + " is used");
    return kept;
}

int LevelReadCheck::inRange(int value, int lo, int hi, int kept, const str& element, const char* attribute) {
    if (value >= lo && value <= hi) return value;
    problem(element + "/" + attribute, std::to_string(value) + " is out of range " + std::to_string(lo) + ".." +
                                           std::to_string(hi) + "; " + std::to_string(kept) + " is used");
    return kept;
}

bool LevelReadCheck::read(ZGUI::XmlElement& xml, const char* attribute, double lo, double hi, double& field,
                          const str& element) {
    double value = 0.0;
    // False means no value was obtained, and nothing is reported. An out-of-range value still
    // returns true, with the field unchanged.
    if (xml.queryDoubleAttribute(attribute, value) != 0) return false;
    field = inRange(value, lo, hi, field, element, attribute);
    return true;
}

bool LevelReadCheck::read(ZGUI::XmlElement& xml, const char* attribute, int lo, int hi, int& field,
                          const str& element) {
    // Read as a double so that the range is tested before the conversion, which is undefined for a
    // number too large for int. Starting from the field lets a rejected value come back as the old
    // one; a fraction is cut towards zero, -3.7 to -3.
    double value = field;
    if (!read(xml, attribute, double(lo), double(hi), value, element)) return false;
    field = int(value);
    return true;
}

// Offers no replacement: on false the caller has to leave the element out.
bool LevelReadCheck::usable(double value, double lo, double hi, const str& element, const char* attribute) {
    if (std::isfinite(value) && value >= lo && value <= hi) return true;
    problem(element + "/" + attribute, outOfRange(value, lo, hi) + "; not placed");
    return false;
}

std::string LevelReadCheck::number(double value) {
    char text[32];
    // Ten significant digits without trailing zeros, so 0.1 stays "0.1"; the longest result fits
    // the buffer with room to spare.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

str LevelReadCheck::whyXmlUnread(const str& path) {
    // Meant for a file whose parsing has already failed. The causes are tried from the outside in:
    // not readable, then empty, and what remains is put down to its XML.
    const str why = TFile::WhyUnreadable(path);
    if (!why.empty()) return why;
    TFile file;
    if (file.Open(path, TFile::kReadBinary) && file.Size() == 0) return "is empty";
    return "is not well-formed XML";
}

void LevelReadCheck::setCollector(std::vector<std::string>* problems) { gCollector = problems; }
