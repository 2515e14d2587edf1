/*
 * Plain byte loops that work on a copy, or a view for trim, and leave the caller's text unchanged.
 */
#include "platform/TStrings.h"

namespace TStrings {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

str withSlash(str folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

str lower(str s) {
    for (char& c : s) c = lower(c);
    return s;
}

str trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    // Text of nothing but white space leaves b equal to e, giving empty.
    return str(s.substr(b, e - b));
}

}  // namespace TStrings
