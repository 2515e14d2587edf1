// The kit's XML reader, and its writer on what it read: whatever parses is
// written, the writing parses again and is written to the same bytes.
#include "platform/TXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TXmlNode doc;
    if (!doc.ParseBytes(reinterpret_cast<const char*>(data), size)) return 0;
    const std::string written = doc.AsString();
    TXmlNode again;
    if (!again.ParseBytes(written.data(), written.size())) __builtin_trap();
    if (again.AsString() != written) __builtin_trap();
    // Lookups and copies on the tree read.
    std::unique_ptr<TXmlNode> copy(doc.Clone());
    for (size_t i = 0; i < copy->GetChildCount(); ++i) {
        TXmlNode* child = copy->GetChildAt(i);
        child->GetAttribute("name");
        child->GetChild("level");
        child->ResetChildren();
        while (child->GetNextChild()) {
        }
    }
    return 0;
}
