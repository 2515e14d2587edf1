/*
 * Builds a level's displayed name from string table texts; a word that does not apply is passed as
 * an empty string, keeping the argument order.
 */
#include "screenbase/LevelMap.h"

#include "zgui/core/StringTable.h"

str LevelMap::getLevelDisplayName(const str& name, bool deadly, bool nameTwoPlayers, int players) {
    ZGUI::StringTable* strings = ZGUI::StringTable::instance();
    const str deadlyWord = deadly ? strings->getString("deadlyname") : str();
    const str twoPlayerWord = nameTwoPlayers && players == 2 ? strings->getString("twoplayername") : str();
    return strings->getString(name + "_level", deadlyWord, twoPlayerWord);
}
