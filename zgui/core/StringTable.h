#pragma once
// The game's one door to the string table: the text for a lower-case key with
// up to five arguments. The texts live in the platform's table; this
// singleton keeps no state of its own.
//
// Until the text engine provides the platform's table and its lookup, every
// key is missing and gives "#####", the missing-key text.
#include "platform/str.h"

struct lua_State;

namespace ZGUI {

class StringTable {
public:
    // Created on first use, which loads the table (reload()).
    static StringTable* instance();
    static void deleteInstance();
    // Loads "strings.xml" of the data root into the platform's table again.
    static void reload();

    str getString(str key, str a1 = "", str a2 = "", str a3 = "", str a4 = "", str a5 = "");

    // Script function "getString"(key, ...): arguments 2 to 6 that are strings
    // or numbers become the text arguments, any other an empty text.
    static int luaGetString(lua_State* L);

private:
    StringTable() = default;
    static StringTable* sInstance;
};

}  // namespace ZGUI
