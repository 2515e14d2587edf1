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
    bool colour(const pugi::xml_node& node, const char* name, Rgba& out) const;
    std::vector<std::pair<double, double>> points(const pugi::xml_node& node, const char* name) const;

private:
    bool parseNumber(const std::string& s, double& out) const;

    std::string fileName;
    std::string content;
    pugi::xml_document document;
    ToolLog& toolLog;
};

}  // namespace picturetool
