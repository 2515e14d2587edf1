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

bool NodeReader::has(const pugi::xml_node& node, const char* name) const {
    return !node.attribute(name).empty();
}

bool NodeReader::parseNumber(const std::string& s, double& out) const {
    const char* first = s.data();
    const char* last = s.data() + s.size();
    while (first < last && *first == ' ') ++first;
    if (first < last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, out);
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
    if (v.empty()) problem(node, name, "missing");
    return v;
}

bool NodeReader::colour(const pugi::xml_node& node, const char* name, Rgba& out) const {
    const pugi::xml_attribute a = node.attribute(name);
    if (a.empty()) return false;
    const std::string v = a.value();
    if (v == "none") return false;
    const bool shapeOk = v.size() >= 7 && v[0] == '#' && (v.size() == 7 || v.size() == 9);
    unsigned channels[4] = {0, 0, 0, 255};
    bool ok = shapeOk;
    for (size_t i = 0; ok && i + 1 < v.size(); i += 2) {
        unsigned c = 0;
        const auto [ptr, ec] = std::from_chars(v.data() + 1 + i, v.data() + 3 + i, c, 16);
        ok = ec == std::errc() && ptr == v.data() + 3 + i;
        channels[i / 2] = c;
    }
    if (!ok) {
        problem(node, name, "not a colour \"#rrggbb\" or \"#rrggbbaa\": \"" + v + "\"");
        return false;
    }
    out = Rgba{channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, channels[3] / 255.0};
    return true;
}

std::vector<std::pair<double, double>> NodeReader::points(const pugi::xml_node& node, const char* name) const {
    std::vector<std::pair<double, double>> out;
    std::istringstream in(text(node, name));
    std::string pair;
    while (in >> pair) {
        const size_t comma = pair.find(',');
        double x = 0, y = 0;
        if (comma == std::string::npos || !parseNumber(pair.substr(0, comma), x) ||
            !parseNumber(pair.substr(comma + 1), y)) {
            problem(node, name, "not a point \"x,y\": \"" + pair + "\"");
            return {};
        }
        out.emplace_back(x, y);
    }
    return out;
}

}  // namespace picturetool
