#pragma once
// Reads the numbers of one saved file, each brought into its range: an
// absent or empty attribute leaves the field as it is, a value without a
// leading number (or NaN) gives the field's default, one outside the range
// its nearest end, and a number followed by other text its leading number.
// What was changed is said once, in one line for the whole file.
#include "platform/str.h"

#include <vector>

namespace ZGUI {
class XmlElement;
}

class ValueReader {
public:
    // file: the saved file's prefixed name; the report names its real path.
    explicit ValueReader(const str& file) : file(file) {}

    // where: the element's name as the report shows it ("display").
    void readInt(const ZGUI::XmlElement& element, const str& where, const str& attribute, int& field,
                 int defaultValue, int low, int high);
    void readDouble(const ZGUI::XmlElement& element, const str& where, const str& attribute, double& field,
                    double defaultValue, double low, double high);
    // Records a change made by the caller's own rule, for the report.
    void note(const str& where, const str& attribute, const str& value, const str& used);

    // "path: values brought into range: display/depth "-2147483648" -> 16, ...";
    // nothing when every value was in range.
    void report() const;

private:
    str file;
    std::vector<str> changes;
};
