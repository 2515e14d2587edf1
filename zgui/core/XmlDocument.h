#pragma once
// An XML document: loads a file or a text through the platform's parser
// (which also reads compressed "ZXML" containers), gives its root element and
// saves it as plain text in the game's one layout: no declaration, each
// attribute on its own line four spaces deeper than its tag, children four
// spaces deeper, bytes below 32 and from 128 up as numeric references. The
// document owns its node tree; elements it hands out are views into it.
#include "platform/str.h"
#include "zgui/core/XmlElement.h"

class TXmlNode;

namespace ZGUI {

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // A file that does not exist or does not parse leaves the document empty.
    void loadFile(str path);
    void loadString(str text);
    // The last load gave at least one element.
    bool isLoadOkay() const { return loadOkay; }

    // The first top-level element, or an invalid element.
    XmlElement getRoot();
    // The first top-level element with that tag name, or an invalid element.
    XmlElement getRoot(str name);
    // Empties the document and puts a copy of element in as its only
    // top-level element; element is consumed as by insertEndChild.
    void setRoot(XmlElement& element);

    // Writes the root element (an empty file when there is none), replacing
    // the file atomically and creating missing folders. False when the file
    // could not be written; the old file is then whole.
    bool saveFile(str path);

private:
    TXmlNode* node;
    bool loadOkay = false;
};

}  // namespace ZGUI
