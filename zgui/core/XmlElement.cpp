/*
 * Wraps a tree node in a handle that either owns it or merely views it, and converts attribute
 * text to and from typed values. The owned flag decides what copying, moving and destroying do to
 * the node, and release is the one place where a handle deletes the node it owns. The typed
 * queries share one lookup, and the typed setters end in the string setter. The iteration position
 * is kept in the node, not in the handle.
 */
#include "zgui/core/XmlElement.h"

#include "zgui/core/Functions.h"

#include "platform/TXmlNode.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

namespace ZGUI {

XmlElement::XmlElement(str name) : node(new TXmlNode(name)), owned(true) {}

XmlElement::~XmlElement() { release(); }

// Two owners of one node would delete it twice, so an owned node is cloned; a view just shares the
// pointer.
XmlElement::XmlElement(const XmlElement& other)
    : node(other.owned && other.node ? other.node->Clone() : other.node), owned(other.owned && other.node) {}

XmlElement& XmlElement::operator=(const XmlElement& other) {
    if (this != &other) {
        // The clone is made before the move assignment releases this element's old node.
        XmlElement copy(other);
        *this = std::move(copy);
    }
    return *this;
}

XmlElement::XmlElement(XmlElement&& other) noexcept : node(other.node), owned(other.owned) {
    // Emptying the source keeps its destructor from deleting the node that has just changed hands.
    other.node = nullptr;
    other.owned = false;
}

XmlElement& XmlElement::operator=(XmlElement&& other) noexcept {
    // Without this test, moving an element onto itself would release the node it is meant to keep.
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
    // Because the position is the node's, making another view of a node in the middle of an
    // iteration over its children starts that iteration again.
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

// An invalid element gives an invalid child, so a loop over the children of a failed lookup ends
// at once.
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
    out = ZGUI::stringToInt(value);
    return 0;
}

int XmlElement::queryDoubleAttribute(str name, double& out) const {
    const char* value = attribute(name);
    if (!value) return 1;
    out = ZGUI::stringToDouble(value);
    return 0;
}

int XmlElement::queryFloatAttribute(str name, float& out) const {
    const char* value = attribute(name);
    if (!value) return 1;
    out = ZGUI::stringToFloat(value);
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
    // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the
    // string is built from the two pointers.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    setAttribute(name, str(buffer, result.ptr));
}

void XmlElement::setAttribute(str name, str value) {
    if (node) node->SetAttribute(name, value);
}

void XmlElement::setDoubleAttribute(str name, double value) {
    setAttribute(name, ZGUI::doubleToStringSci(value));
}

void XmlElement::setFloatAttribute(str name, float value) {
    setAttribute(name, ZGUI::floatToString(value));
}

void XmlElement::setBoolAttribute(str name, bool value) { setAttribute(name, str(value ? "true" : "false")); }

void XmlElement::insertEndChild(XmlElement& child) {
    // Copied before anything is released: the child may be this element or
    // a view inside it.
    TXmlNode* copy = child.node ? child.node->Clone() : nullptr;
    if (copy) {
        // The node takes the copy into its tree. An invalid element has no tree to put it in, so
        // the copy is deleted here.
        if (node) node->AddChild(copy);
        else delete copy;
    }
    child.release();
}

}  // namespace ZGUI
