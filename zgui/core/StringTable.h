#pragma once
// The game's one door to the string table: the text for a lower-case key with
// up to five arguments, also offered to scripts as "getString". The texts live
// in the platform's table (TPlatform::GetStringTable); this singleton keeps no
// state of its own. A missing key gives "#####".
#include "platform/str.h"

struct lua_State;

namespace ZGUI {

class StringTable {
public:
    // Created on first use, which loads the table (reload()).
    static StringTable* instance();
    // The platform's table and its texts stay.
    static void deleteInstance();
    // Loads "strings.xml" of the data root into the platform's table again and
    // makes missing keys quiet (no debug line).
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
