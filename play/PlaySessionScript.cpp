// The play session's side of the level scripts: the runners that call the
// multi-level's script functions by name, and the script functions that read
// or change the level being played (the gameplay screen forwards them).
#include "play/PlaySession.h"

#include "play/ScriptManager.h"
#include "state/Options.h"
#include "world/ControllerGreyGoo.h"
#include "world/MultiLevel.h"
#include "zgui/core/Functions.h"
#include "zgui/media/MusicSystem.h"

#include <lua.h>

namespace {

// Calls the multi-level's script function that the getter names (the file's
// attribute named by attribute); the script manager calls only the scripts'
// own functions. Nothing without a multi-level.
void callScriptFunction(const MultiLevel* level, const str& (MultiLevel::*name)() const, const char* attribute) {
    if (level) ScriptManager::instance()->callDataFunction((level->*name)(), level->getFilename() + ": " + attribute);
}

}  // namespace

void PlaySession::runMultiLevelTipScript() {
    callScriptFunction(getMultiLevel(), &MultiLevel::getTipScriptFunction, "tipscriptfunction");
}

void PlaySession::runMultiLevelMusicAdd() {
    callScriptFunction(getMultiLevel(), &MultiLevel::getMusicLevelFunction, "levelmusicscript");
}

void PlaySession::runMultiLevelComicStart() {
    callScriptFunction(getMultiLevel(), &MultiLevel::getComicStartFunction, "comicstartfunction");
}

void PlaySession::runMultiLevelComicEnd() {
    callScriptFunction(getMultiLevel(), &MultiLevel::getComicEndFunction, "comicendfunction");
}

int PlaySession::luaGetNumPlayers(lua_State* L) {
    lua_pushinteger(L, getNumPlayers());
    return 1;
}

int PlaySession::luaGet2PlayerControl(lua_State* L) {
    const int player = ZGUI::roundToInt(lua_tonumber(L, 1));
    if (player > 1) {
        lua_pushstring(L, "");
        return 1;
    }
    int device = 0;
    if (player == 0) device = Options::instance()->getTwoPlayerGoo1Control();
    if (player == 1) device = Options::instance()->getTwoPlayerGoo2Control();
    lua_pushstring(L, ControllerGreyGoo::inputDeviceIntToString(device).c_str());
    return 1;
}

int PlaySession::luaAddAllowedSong(lua_State* L) {
    MultiLevel* current = getMultiLevel();
    if (!current) return 0;
    // A name that is no song adds nothing: the list holds only songs the
    // jukebox can play.
    const char* name = lua_tostring(L, 1);
    const int song = MusicSystem::songStringToInt(name ? str(name) : str());
    if (song >= 0 && song < MusicSystem::kNumSongs) current->allowedSongs.push_back(song);
    return 0;
}

int PlaySession::luaRepeatSameSong(lua_State* L) {
    MusicSystem::instance()->setRepeatSameSong(lua_toboolean(L, 1) != 0);
    return 0;
}

int PlaySession::luaIsLevelDeadly(lua_State* L) {
    lua_pushboolean(L, getDeadly() ? 1 : 0);
    return 1;
}
