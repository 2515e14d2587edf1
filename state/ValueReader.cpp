/*
 * Turns attribute text into numbers within the caller's range and remembers each value it had to
 * change. A read first checks that the text begins like a number, then converts and clamps it, and
 * calls note when the stored result differs. The notes gather in one list that report joins into a
 * single log line without clearing it, so a reader serves one file and is reported once, after the
 * last read.
 */
#include "state/ValueReader.h"

#include "platform/TDebug.h"
#include "state/SavedFile.h"
#include "zgui/core/Functions.h"
#include "zgui/core/XmlElement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// At most this many changes are listed one by one; the rest are counted.
constexpr size_t kListedChanges = 8;
// A value longer than this is shown cut.
constexpr size_t kShownValueBytes = 24;

// Spelled out so that neither the locale nor a negative char value matters, as they would with
// std::isspace.
bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Only the text is folded to lower case, so word must be given in lower case. It tests a prefix:
// "Infinity" matches "inf".
bool startsWithoutCase(const str& text, size_t at, const char* word) {
    for (size_t i = 0; word[i]; ++i) {
        if (at + i >= text.size()) return false;
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// Where the number begins after spaces and a sign; npos when none does.
size_t numberStart(const str& text) {
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    // One sign at most is skipped, so "--5" has no leading number.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    return i;
}

// The bounds check matters for text of spaces alone, where numberStart gives text.size().
bool isDigit(const str& text, size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; }

bool hasLeadingInt(const str& text) { return isDigit(text, numberStart(text)); }

// Accepts "-.5" and "inf" but not "." or "abc".
bool hasLeadingDouble(const str& text) {
    const size_t i = numberStart(text);
    return isDigit(text, i) || (i < text.size() && text[i] == '.' && isDigit(text, i + 1)) ||
           startsWithoutCase(text, i, "inf") || startsWithoutCase(text, i, "nan");
}

str shortDouble(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

void ValueReader::note(const str& where, const str& attribute, const str& value, const str& used) {
    const str shownValue = value.size() > kShownValueBytes ? value.substr(0, kShownValueBytes) + "..." : value;
    changes.push_back(where + "/" + attribute + " \"" + shownValue + "\" -> " + used);
}

void ValueReader::readInt(const ZGUI::XmlElement& element, const str& where, const str& attribute, int& field,
                          int defaultValue, int low, int high) {
    str text;
    if (element.queryStringAttribute(attribute, text) != 0 || text.empty()) return;
    if (!hasLeadingInt(text)) {
        field = defaultValue;
        note(where, attribute, text, std::to_string(defaultValue) + " (the default)");
        return;
    }
    const int value = ZGUI::stringToInt(text);
    field = std::clamp(value, low, high);
    // Compares with the converted number, not the text, so "12abc" read as 12 within the range is
    // not noted.
    if (field != value) note(where, attribute, text, std::to_string(field));
}

void ValueReader::readDouble(const ZGUI::XmlElement& element, const str& where, const str& attribute,
                             double& field, double defaultValue, double low, double high) {
    str text;
    if (element.queryStringAttribute(attribute, text) != 0 || text.empty()) return;
    // Text without a number becomes NaN, so it shares the default branch with a literal "nan".
    // That test must precede the clamp, which would let NaN through because its comparisons are
    // false.
    const double value = hasLeadingDouble(text) ? ZGUI::stringToDouble(text) : std::nan("");
    if (std::isnan(value)) {
        field = defaultValue;
        note(where, attribute, text, shortDouble(defaultValue) + " (the default)");
        return;
    }
    field = std::clamp(value, low, high);
    if (field != value) note(where, attribute, text, shortDouble(field));
}

void ValueReader::report() const {
    if (changes.empty()) return;
    str list;
    for (size_t i = 0; i < changes.size() && i < kListedChanges; ++i) list += (i ? ", " : "") + changes[i];
    // With ten changes, eight are listed, followed by " and 2 more".
    if (changes.size() > kListedChanges) list += " and " + std::to_string(changes.size() - kListedChanges) + " more";
    WriteDbg("%s: values brought into range: %s", SavedFile::shown(file).c_str(), list.c_str());
}
