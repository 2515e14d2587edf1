// A "ZXML" container: inflated, and the text parsed as XML.
#include "platform/TXmlNode.h"
#include "text/TZxmlContainer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    if (!TZxmlContainer::IsContainer(bytes, size)) return 0;
    std::string text;
    if (!TZxmlContainer::Inflate(bytes, size, text)) {
        if (!text.empty()) __builtin_trap();  // a failed inflate gives no text
        return 0;
    }
    if (text.size() > TZxmlContainer::kMaxInflatedSize) __builtin_trap();
    TXmlNode node;
    node.ParseBytes(text.data(), text.size());
    return 0;
}
