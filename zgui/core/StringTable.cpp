/*
 * Looks up texts in the platform's string table for game code and scripts. The first instance()
 * call loads the file, and luaGetString() goes through instance(), so a script's first lookup also
 * brings the texts in.
 */
#include "zgui/core/StringTable.h"

#include "zgui/core/Pathnames.h"

#include "platform/TDebug.h"
#include "text/TStringTable.h"
#include "text/TextEngine.h"

#include <lua.h>

namespace ZGUI {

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
    TStringTable* table = TextEngine::platformStringTable();
    const str file = Pathnames::instance()->getEditableAssets() + "strings.xml";
    // A failed load is only logged. The singleton exists by then, so instance() does not try
    // again; another attempt takes a call to reload().
    if (!table->LoadStringTable(file.c_str())) WriteDbg("%s: the string table could not be read", file.c_str());
    table->SetQuiet(true);
}

str StringTable::getString(str key, str a1, str a2, str a3, str a4, str a5) {
    return TextEngine::platformStringTable()->GetString(key, a1, a2, a3, a4, a5);
}

int StringTable::luaGetString(lua_State* L) {
    auto argument = [L](int index) -> str {
        // lua_isstring also accepts numbers, which lua_tolstring turns into text in place on the
        // stack. A missing argument, nil or a table stops here.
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
