#pragma once
// One XML element over the platform's TXmlNode: typed attribute access,
// children in document order, building new elements.
//
// An element made with a tag name owns its node (and its subtree) and deletes
// it when destroyed; the elements that iteration and lookups return are views
// of nodes that belong to their document or parent. An invalid element (no
// node) marks the end of an iteration, a failed lookup or a consumed element.
// Copying an owned element copies its subtree; copying a view gives another
// view of the same node.
//
// Attribute queries return 0 and set the value when the attribute is present
// and not empty, else 1 with the caller's preset value untouched. Numbers are
// read and written in the C locale: doubles as "%e", floats as "%f", booleans
// as exactly "true" and "false".
#include "platform/str.h"

class TXmlNode;

namespace ZGUI {

class XmlElement {
public:
    // An invalid element.
    XmlElement() = default;
    // A new, owned element with that tag name and nothing else.
    explicit XmlElement(str name);
    ~XmlElement();
    XmlElement(const XmlElement& other);
    XmlElement& operator=(const XmlElement& other);
    XmlElement(XmlElement&& other) noexcept;
    XmlElement& operator=(XmlElement&& other) noexcept;

    str getName() const;
    bool isValid() const { return node != nullptr; }

    // The iteration position belongs to the node: every view of one node
    // shares it. A view returned by iteration or lookup starts reset.
    void resetIterateChildren();
    XmlElement iterateChildren();
    // The next child with exactly that tag name, skipping the others.
    XmlElement iterateChildren(str tag);

    int queryIntAttribute(str name, int& out) const;
    int queryDoubleAttribute(str name, double& out) const;
    int queryFloatAttribute(str name, float& out) const;
    // Only "true" and "false" count; anything else returns 1.
    int queryBoolAttribute(str name, bool& out) const;
    int queryStringAttribute(str name, str& out) const;

    // Setting an attribute that exists replaces its value where it stands; a
    // new one goes after the others.
    void setAttribute(str name, int value);
    void setAttribute(str name, str value);
    void setDoubleAttribute(str name, double value);
    void setFloatAttribute(str name, float value);
    void setBoolAttribute(str name, bool value);

    // Appends a copy of child (with its subtree) as the last child, then
    // consumes child: it becomes invalid (an owned child's node is deleted),
    // so later changes to it cannot reach this element.
    void insertEndChild(XmlElement& child);

private:
    friend class XmlDocument;
    // A view of node (which may be null), its children's iteration reset.
    static XmlElement view(TXmlNode* node);
    // Makes this element invalid, deleting the node when it is owned.
    void release();
    const char* attribute(const str& name) const;

    TXmlNode* node = nullptr;
    bool owned = false;
};

}  // namespace ZGUI
