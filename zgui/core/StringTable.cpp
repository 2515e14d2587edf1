#include "zgui/core/StringTable.h"

namespace ZGUI {

StringTable* StringTable::sInstance = nullptr;

StringTable* StringTable::instance() {
    if (!sInstance) sInstance = new StringTable;
    return sInstance;
}

void StringTable::deleteInstance() {
    delete sInstance;
    sInstance = nullptr;
}

str StringTable::getString(str, str, str, str, str, str) { return "#####"; }

}  // namespace ZGUI
