#include "zgui/core/StringTable.h"

#include <lua.h>

namespace ZGUI {

namespace {
const char* const kMissingKey = "#####";
}

StringTable* StringTable::sInstance = nullptr;

StringTable* StringTable::instance() {
    if (!sInstance) {
        sInstance = new StringTable();
        reload();
    }
    return sInstance;
}

void StringTable::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void StringTable::reload() {
    // Loading "strings.xml" into the platform's table (TPlatform::GetStringTable)
    // is the text engine's; without it there is no table to fill.
}

str StringTable::getString(str key, str a1, str a2, str a3, str a4, str a5) {
    // The lookup in the platform's table with its argument substitution comes
    // with the text engine; without a table every key is missing.
    (void)key, (void)a1, (void)a2, (void)a3, (void)a4, (void)a5;
    return kMissingKey;
}

int StringTable::luaGetString(lua_State* L) {
    auto argument = [L](int index) -> str {
        if (!lua_isstring(L, index)) return "";
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return str(text, length);
    };
    const str text = instance()->getString(argument(1), argument(2), argument(3), argument(4), argument(5),
                                           argument(6));
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

}  // namespace ZGUI
