#pragma once
// The reply body of one HTTP POST as it arrives: the received bytes appended
// in order, up to a limit the transfer may not pass.
#include "platform/str.h"

#include <cstddef>

namespace ZGUI {

class HttpPostRetrieveString {
public:
    explicit HttpPostRetrieveString(size_t maxBytes) : maxBytes(maxBytes) {}

    // Appends the bytes; false (and nothing appended) when the body would
    // grow past the limit.
    bool addCharacters(const char* data, size_t count);
    const str& getString() const { return text; }

private:
    str text;
    size_t maxBytes;
};

}  // namespace ZGUI
