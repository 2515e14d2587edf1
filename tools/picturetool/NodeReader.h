#pragma once
// Reads one description file and its attributes: numbers in the C locale's
// form, colours as "#rrggbb" or "#rrggbbaa", point lists as "x,y x,y ...".
// Malformed values are reported to the log with the file, line and element.
#include "ToolLog.h"

#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

namespace picturetool {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

class NodeReader {
public:
    NodeReader(std::string file, ToolLog& log);

    // Parses the file; false (and a logged problem) when it cannot be read or parsed.
    bool load();
    pugi::xml_node root() const { return document.document_element(); }
    const std::string& file() const { return fileName; }
    ToolLog& log() const { return toolLog; }

    // "file:line: element" or "file:line: element/attribute".
    std::string where(const pugi::xml_node& node, const char* attribute = nullptr) const;
    void problem(const pugi::xml_node& node, const char* attribute, const std::string& what) const;

    bool has(const pugi::xml_node& node, const char* name) const;
    // The value, or fallback when the attribute is missing or malformed (reported).
    double number(const pugi::xml_node& node, const char* name, double fallback) const;
    int integer(const pugi::xml_node& node, const char* name, int fallback) const;
    // Reported when missing.
    double requiredNumber(const pugi::xml_node& node, const char* name) const;
    int requiredInteger(const pugi::xml_node& node, const char* name) const;
    bool flag(const pugi::xml_node& node, const char* name, bool fallback) const;
    std::string text(const pugi::xml_node& node, const char* name, const std::string& fallback = "") const;
    std::string requiredText(const pugi::xml_node& node, const char* name) const;
    // False for a missing attribute or "none"; true with the colour otherwise.
    // A colour is "#rrggbb", "#rrggbbaa" or "@name" (optionally "@name/alpha",
    // alpha 0..1): a named colour of this element or its nearest ancestor
    // that gives it, either as "colour-NAME" or, for the shades "base",
    // "light", "lighter", "dark", "darker" and "outline", from its "base".
    bool colour(const pugi::xml_node& node, const char* name, Rgba& out) const;
    // The same for a value found elsewhere (an inherited attribute), named
    // colours looked up from context; problems are said at context/name.
    bool colourValue(const pugi::xml_node& context, const char* name, const std::string& value, Rgba& out) const;
    std::vector<std::pair<double, double>> points(const pugi::xml_node& node, const char* name) const;
    // A list of numbers "a b c"; empty (and reported) when one is malformed.
    std::vector<double> numbers(const pugi::xml_node& node, const char* name) const;

private:
    bool parseNumber(const std::string& s, double& out) const;
    // The named colour seen from context; false when no element defines it.
    bool namedColour(const pugi::xml_node& context, const std::string& name, int depth, Rgba& out) const;

    std::string fileName;
    std::string content;
    pugi::xml_document document;
    ToolLog& toolLog;
};

}  // namespace picturetool
