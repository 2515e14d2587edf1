#pragma once
// The game's one door to the string table: the text for a lower-case key with
// up to five arguments. Stand-in: every key is missing and gives "#####",
// the missing-key text, until the string table is built.
#include "platform/str.h"

namespace ZGUI {

class StringTable {
public:
    static StringTable* instance();
    static void deleteInstance();

    str getString(str key, str a1 = "", str a2 = "", str a3 = "", str a4 = "", str a5 = "");

private:
    StringTable() = default;
    static StringTable* sInstance;
};

}  // namespace ZGUI
