#include "zgui/core/XmlElement.h"

#include "platform/TXmlNode.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

namespace ZGUI {

namespace {

// The C locale, whatever the user's locale is: "0.5" must read as a half in
// every country.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// C atoi rules (leading blanks, a sign, the leading digits, 0 when there are
// none); values beyond an int stop at its limits.
int textToInt(const char* text) {
    const long value = strtol_l(text, nullptr, 10, cLocale());
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// C atof rules: the leading number, 0 when there is none.
double textToDouble(const char* text) { return strtod_l(text, nullptr, cLocale()); }

// printf's "%e" (format scientific) or "%f" (fixed), six digits after the
// point, in the C locale. The largest double takes 309 digits before the
// point in "%f".
str numberText(double value, std::chars_format format) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, 6);
    if (result.ec != std::errc()) return str();
    return str(buffer, result.ptr);
}

}  // namespace

XmlElement::XmlElement(str name) : node(new TXmlNode(name)), owned(true) {}

XmlElement::~XmlElement() { release(); }

XmlElement::XmlElement(const XmlElement& other)
    : node(other.owned && other.node ? other.node->Clone() : other.node), owned(other.owned && other.node) {}

XmlElement& XmlElement::operator=(const XmlElement& other) {
    if (this != &other) {
        XmlElement copy(other);
        *this = std::move(copy);
    }
    return *this;
}

XmlElement::XmlElement(XmlElement&& other) noexcept : node(other.node), owned(other.owned) {
    other.node = nullptr;
    other.owned = false;
}

XmlElement& XmlElement::operator=(XmlElement&& other) noexcept {
    if (this != &other) {
        release();
        node = other.node;
        owned = other.owned;
        other.node = nullptr;
        other.owned = false;
    }
    return *this;
}

XmlElement XmlElement::view(TXmlNode* node) {
    XmlElement element;
    element.node = node;
    if (node) node->ResetChildren();
    return element;
}

void XmlElement::release() {
    if (owned) delete node;
    node = nullptr;
    owned = false;
}

str XmlElement::getName() const { return node ? node->GetName() : str(); }

void XmlElement::resetIterateChildren() {
    if (node) node->ResetChildren();
}

XmlElement XmlElement::iterateChildren() { return view(node ? node->GetNextChild() : nullptr); }

XmlElement XmlElement::iterateChildren(str tag) { return view(node ? node->GetNextChild(tag) : nullptr); }

// A missing attribute and an empty one are the same to the queries.
const char* XmlElement::attribute(const str& name) const {
    if (!node) return nullptr;
    const char* value = node->GetAttribute(name);
    return value && *value ? value : nullptr;
}

int XmlElement::queryIntAttribute(str name, int& out) const {
    const char* value = attribute(name);
    if (!value) return 1;
    out = textToInt(value);
    return 0;
}

int XmlElement::queryDoubleAttribute(str name, double& out) const {
    const char* value = attribute(name);
    if (!value) return 1;
    out = textToDouble(value);
    return 0;
}

int XmlElement::queryFloatAttribute(str name, float& out) const {
    const char* value = attribute(name);
    if (!value) return 1;
    out = static_cast<float>(textToDouble(value));
    return 0;
}

int XmlElement::queryBoolAttribute(str name, bool& out) const {
    const char* value = attribute(name);
    if (!value) return 1;
    const str text(value);
    if (text == "true") {
        out = true;
        return 0;
    }
    if (text == "false") {
        out = false;
        return 0;
    }
    return 1;
}

int XmlElement::queryStringAttribute(str name, str& out) const {
    const char* value = attribute(name);
    if (!value) return 1;
    out = value;
    return 0;
}

void XmlElement::setAttribute(str name, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    setAttribute(name, str(buffer, result.ptr));
}

void XmlElement::setAttribute(str name, str value) {
    if (node) node->SetAttribute(name, value);
}

void XmlElement::setDoubleAttribute(str name, double value) {
    setAttribute(name, numberText(value, std::chars_format::scientific));
}

void XmlElement::setFloatAttribute(str name, float value) {
    setAttribute(name, numberText(static_cast<double>(value), std::chars_format::fixed));
}

void XmlElement::setBoolAttribute(str name, bool value) { setAttribute(name, str(value ? "true" : "false")); }

void XmlElement::insertEndChild(XmlElement& child) {
    // Copied before anything is released: the child may be this element or
    // a view inside it.
    TXmlNode* copy = child.node ? child.node->Clone() : nullptr;
    if (copy) {
        if (node) node->AddChild(copy);
        else delete copy;
    }
    child.release();
}

}  // namespace ZGUI
