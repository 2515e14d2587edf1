#pragma once
// The small text helpers the kit and the text engine share. Bytes only: no
// locale, no UTF-8 awareness.
#include "platform/str.h"

#include <string_view>

namespace TStrings {

// The folder with one '/' at its end; an empty folder stays empty.
str withSlash(str folder);
// ASCII capitals A-Z as small letters; every other byte as it is.
char lower(char c);
str lower(str s);
// Without the white space (space, tab, line ends) at both ends.
str trim(std::string_view s);

}  // namespace TStrings
