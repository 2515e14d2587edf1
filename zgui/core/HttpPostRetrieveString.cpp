/*
 * Grows a reply body piece by piece; a piece that would pass the limit is refused whole.
 */
#include "zgui/core/HttpPostRetrieveString.h"

namespace ZGUI {

bool HttpPostRetrieveString::addCharacters(const char* data, size_t count) {
    // The stored text never exceeds maxBytes, so this subtraction cannot wrap, whereas adding a
    // huge count to the size could.
    if (count > maxBytes - text.size()) return false;
    text.append(data, count);
    return true;
}

}  // namespace ZGUI
