#pragma once
// The attributes of one element of a level source, read for the tool's own
// elements (scatter, tile): each problem is said once, as at +
// "/attribute: problem" (at is "file: element").
#include "platform/str.h"
#include "zgui/core/XmlElement.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class SourceAttributes {
public:
    SourceAttributes(ZGUI::XmlElement& element, const std::string& at, std::vector<std::string>& problems)
        : element(element), at(at), problems(problems) {}

    void problem(const std::string& name, const std::string& what) { problems.push_back(at + "/" + name + ": " + what); }

    bool has(const char* name) const {
        str value;
        return element.queryStringAttribute(name, value) == 0;
    }

    // The whole attribute as a number of type T; missing gives nullopt
    // (said when required), anything but a number is said.
    template <typename T>
    std::optional<T> number(const char* name, bool required) {
        str text;
        if (element.queryStringAttribute(name, text) != 0) {
            if (required) problem(name, "missing");
            return std::nullopt;
        }
        T value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || stop != end || !std::isfinite(double(value))) {
            problem(name, "\"" + text + "\" is not a " + (std::is_integral_v<T> ? "whole number" : "number"));
            return std::nullopt;
        }
        return value;
    }

private:
    ZGUI::XmlElement& element;
    const std::string& at;
    std::vector<std::string>& problems;
};
