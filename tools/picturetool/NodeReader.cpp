/*
 * Loads one XML file and turns its attributes into checked numbers, flags, text, points and
 * colours. A malformed value is logged through problem() with its file, line, element and
 * attribute, and the reader then returns a fallback, false or an empty list, so callers can read
 * on and look at the log later. load() comes first: it keeps the file's text, which where() needs
 * to turn a node's offset into a line. Named colours are looked up from an element outward through
 * its ancestors.
 */
#include "NodeReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace picturetool {

NodeReader::NodeReader(std::string file, ToolLog& log) : fileName(std::move(file)), toolLog(log) {}

bool NodeReader::load() {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        toolLog.problem(fileName, "cannot be read");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    content = ss.str();
    const pugi::xml_parse_result result = document.load_buffer(content.data(), content.size());
    if (!result) {
        const auto line = 1 + std::count(content.begin(), content.begin() + std::min<ptrdiff_t>(result.offset, ptrdiff_t(content.size())), '\n');
        toolLog.problem(fileName + ":" + std::to_string(line), std::string("not XML: ") + result.description());
        return false;
    }
    if (!root()) {
        toolLog.problem(fileName, "no root element");
        return false;
    }
    return true;
}

std::string NodeReader::where(const pugi::xml_node& node, const char* attribute) const {
    const ptrdiff_t offset = std::clamp<ptrdiff_t>(node.offset_debug(), 0, ptrdiff_t(content.size()));
    const auto line = 1 + std::count(content.begin(), content.begin() + offset, '\n');
    std::string s = fileName + ":" + std::to_string(line) + ": " + node.name();
    if (attribute) s += std::string("/") + attribute;
    return s;
}

void NodeReader::problem(const pugi::xml_node& node, const char* attribute, const std::string& what) const {
    toolLog.problem(where(node, attribute), what);
}

// Tells whether the attribute is there at all: empty() is true for a missing attribute, not for
// one written with an empty value.
bool NodeReader::has(const pugi::xml_node& node, const char* name) const {
    return !node.attribute(name).empty();
}

bool NodeReader::parseNumber(const std::string& s, double& out) const {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    while (first < last && *first == ' ') ++first;
    // from_chars() takes neither leading spaces nor a plus sign, so both are stepped over first.
    if (first < last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, out);
    // The whole string must be used up, which refuses "12px", and the finite check refuses the
    // "inf" and "nan" that from_chars() accepts.
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

double NodeReader::number(const pugi::xml_node& node, const char* name, double fallback) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (a.empty()) return fallback;
    double v = 0;
    if (!parseNumber(a.value(), v)) {
        problem(node, name, std::string("not a number: \"") + a.value() + "\"");
        return fallback;
    }
    return v;
}

int NodeReader::integer(const pugi::xml_node& node, const char* name, int fallback) const {
    const double v = number(node, name, fallback);
    // The size limit keeps the conversion to int in range. "3.0" passes as 3, while "2.5" is
    // logged and gives the fallback.
    if (v != std::floor(v) || std::fabs(v) > 1e8) {
        problem(node, name, "not a whole number");
        return fallback;
    }
    return int(v);
}

double NodeReader::requiredNumber(const pugi::xml_node& node, const char* name) const {
    if (!has(node, name)) problem(node, name, "missing");
    return number(node, name, 0);
}

int NodeReader::requiredInteger(const pugi::xml_node& node, const char* name) const {
    // A missing attribute is logged here and then reads as 0, so a caller's own range check may
    // report it a second time.
    if (!has(node, name)) problem(node, name, "missing");
    return integer(node, name, 0);
}

bool NodeReader::flag(const pugi::xml_node& node, const char* name, bool fallback) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (a.empty()) return fallback;
    const std::string v = a.value();
    if (v == "true") return true;
    if (v == "false") return false;
    problem(node, name, "must be \"true\" or \"false\"");
    return fallback;
}

std::string NodeReader::text(const pugi::xml_node& node, const char* name, const std::string& fallback) const {
    const pugi::xml_attribute a = node.attribute(name);
    return a.empty() ? fallback : std::string(a.value());
}

std::string NodeReader::requiredText(const pugi::xml_node& node, const char* name) const {
    const std::string v = text(node, name);
    // Unlike has(), this counts an empty value as missing.
    if (v.empty()) problem(node, name, "missing");
    return v;
}

namespace {

// Writes out only on success, so what the caller had in it survives a bad value.
bool parseHex(const std::string& v, Rgba& out) {
    if (v.size() < 7 || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    // Alpha starts at 255 for the form without it: "#ff8000" fills 255, 128 and 0 from the three
    // pairs after the '#' and leaves alpha alone.
    unsigned channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        unsigned c = 0;
        const auto [ptr, ec] = std::from_chars(v.data() + 1 + i, v.data() + 3 + i, c, 16);
        if (ec != std::errc() || ptr != v.data() + 3 + i) return false;
        channels[i / 2] = c;
    }
    out = Rgba{channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, channels[3] / 255.0};
    return true;
}

// The shades of a base colour: mixed toward white, or darkened in the same hue.
bool shade(const std::string& name, const Rgba& base, Rgba& out) {
    // A white share above 0 mixes toward white; otherwise keep scales the channel down. A channel
    // of 0.4 becomes 0.4 + 0.6 * 0.35 = 0.61 for "light" and 0.4 * 0.72 = 0.288 for "dark". Alpha
    // is carried over.
    auto mix = [&](double white, double keep) {
        auto c = [&](double v) { return white > 0 ? v + (1 - v) * white : v * keep; };
        out = Rgba{c(base.r), c(base.g), c(base.b), base.a};
    };
    if (name == "base")
        out = base;
    else if (name == "light")
        mix(0.35, 1);
    else if (name == "lighter")
        mix(0.65, 1);
    else if (name == "dark")
        mix(0, 0.72);
    else if (name == "darker")
        mix(0, 0.5);
    else if (name == "outline")
        mix(0, 0.3);
    else
        return false;
    return true;
}

// Named colours may refer to named colours; a loop ends here.
constexpr int kMaxColourDepth = 8;

}  // namespace

// Searches from the context outward, so the nearest definition wins. On one element a "colour-"
// attribute goes before a shade of its "base", and a base that has no shade of that name lets the
// search go on upward.
bool NodeReader::namedColour(const pugi::xml_node& context, const std::string& name, int depth, Rgba& out) const {
    if (depth > kMaxColourDepth) return false;
    for (pugi::xml_node n = context; n && n.type() == pugi::node_element; n = n.parent()) {
        const pugi::xml_attribute own = n.attribute(("colour-" + name).c_str());
        if (!own.empty()) {
            const std::string v = own.value();
            // The reference is resolved from the parent on, so "colour-x" may be written as "@x"
            // and mean the x of an outer element.
            if (v.size() > 1 && v[0] == '@') return namedColour(n.parent(), v.substr(1), depth + 1, out);
            return parseHex(v, out);
        }
        const pugi::xml_attribute base = n.attribute("base");
        Rgba b;
        if (!base.empty() && parseHex(base.value(), b) && shade(name, b, out)) return true;
    }
    return false;
}

bool NodeReader::colourValue(const pugi::xml_node& context, const char* name, const std::string& v, Rgba& out) const {
    // Returns false as for a bad value, but logs nothing, since leaving the colour out is allowed.
    if (v == "none") return false;
    if (v.size() > 1 && v[0] == '@') {
        const size_t slash = v.find('/');
        const std::string colourName = v.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        double alpha = 1;
        if (slash != std::string::npos && (!parseNumber(v.substr(slash + 1), alpha) || alpha < 0 || alpha > 1)) {
            problem(context, name, "not an alpha 0..1 after '/': \"" + v + "\"");
            return false;
        }
        if (!namedColour(context, colourName, 0, out)) {
            problem(context, name, "no colour \"" + colourName + "\" here or above");
            return false;
        }
        // The alpha after '/' multiplies the colour's own: a name that stands for "#ff000080",
        // used with "/0.5", gives 128 / 255 * 0.5, about 0.25.
        out.a *= alpha;
        return true;
    }
    if (!parseHex(v, out)) {
        problem(context, name, "not a colour \"#rrggbb\", \"#rrggbbaa\" or \"@name\": \"" + v + "\"");
        return false;
    }
    return true;
}

bool NodeReader::colour(const pugi::xml_node& node, const char* name, Rgba& out) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (a.empty()) return false;
    return colourValue(node, name, a.value(), out);
}

std::vector<std::pair<double, double>> NodeReader::points(const pugi::xml_node& node, const char* name) const {
    std::vector<std::pair<double, double>> out;
    std::istringstream in(text(node, name));
    std::string pair;
    while (in >> pair) {
        const size_t comma = pair.find(',');
        double x = 0, y = 0;
        // Words are split at white space, so "3, 4" fails on the word "3,", which has no y; it
        // must be written "3,4".
        if (comma == std::string::npos || !parseNumber(pair.substr(0, comma), x) ||
            !parseNumber(pair.substr(comma + 1), y)) {
            problem(node, name, "not a point \"x,y\": \"" + pair + "\"");
            // One bad point discards those before it, so a caller never works with a partly read
            // list; numbers() does the same.
            return {};
        }
        out.emplace_back(x, y);
    }
    return out;
}

std::vector<double> NodeReader::numbers(const pugi::xml_node& node, const char* name) const {
    std::vector<double> out;
    std::istringstream in(text(node, name));
    std::string word;
    while (in >> word) {
        double v = 0;
        if (!parseNumber(word, v)) {
            problem(node, name, "not a number: \"" + word + "\"");
            return {};
        }
        out.push_back(v);
    }
    return out;
}

}  // namespace picturetool
