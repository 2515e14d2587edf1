#include "zgui/core/XmlDocument.h"

#include "platform/TFile.h"
#include "platform/TXmlNode.h"

#include <algorithm>
#include <cstdint>

namespace ZGUI {

XmlDocument::XmlDocument() : node(new TXmlNode) {}

XmlDocument::~XmlDocument() { delete node; }

void XmlDocument::loadFile(str path) {
    node->ParseFile(path.c_str());
    loadOkay = node->GetChildCount() > 0;
    node->ResetChildren();
}

void XmlDocument::loadString(str text) {
    // Given with its size: a "ZXML" container holds zero bytes in its header.
    node->ParseBytes(text.data(), text.size());
    loadOkay = node->GetChildCount() > 0;
    node->ResetChildren();
}

XmlElement XmlDocument::getRoot() {
    node->ResetChildren();
    return XmlElement::view(node->GetNextChild());
}

XmlElement XmlDocument::getRoot(str name) { return XmlElement::view(node->GetChild(name)); }

void XmlDocument::setRoot(XmlElement& element) {
    // Copied first: the element may be a view into this document.
    TXmlNode* copy = element.node ? element.node->Clone() : nullptr;
    element.release();
    node->Clear();
    if (copy) node->AddChild(copy);
}

bool XmlDocument::saveFile(str path) {
    const XmlElement root = getRoot();
    const str text = root.isValid() ? root.node->AsString(0) : str();
    TFile file;
    if (!file.Open(path, TFile::kWriteText)) return false;
    size_t done = 0;
    while (done < text.size()) {
        const uint32_t chunk = static_cast<uint32_t>(std::min<size_t>(text.size() - done, size_t(1) << 30));
        if (file.Write(text.data() + done, chunk) != chunk) break;
        done += chunk;
    }
    // Close commits the new file only when every byte went out.
    const bool closed = file.Close();
    return closed && done == text.size();
}

}  // namespace ZGUI
