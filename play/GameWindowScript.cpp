// The gameplay screen's script functions and the runners that call the
// multi-level's script functions by name.
#include "play/GameWindow.h"

#include "play/ScriptManager.h"
#include "play/TipWindow.h"
#include "state/Options.h"
#include "world/ControllerGreyGoo.h"
#include "world/MultiLevel.h"
#include "zgui/core/Functions.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/Transition.h"

#include <lua.h>

namespace {

// A text argument: a number reads as its text, anything else but text as
// the empty text.
str textArgument(lua_State* L, int index) {
    const char* text = lua_tostring(L, index);
    return text ? str(text) : str();
}

// Calls the multi-level's script function named by attribute; the script
// manager calls only the scripts' own functions.
void callScriptFunction(const MultiLevel& level, const str& name, const char* attribute) {
    ScriptManager::instance()->callDataFunction(name, level.getFilename() + ": " + attribute);
}

}  // namespace

int GameWindow::luaNextInMultiLevel(lua_State*) {
    nextInMultiLevel();
    return 0;
}

int GameWindow::luaSetTipTitle(lua_State* L) {
    if (tipWindow) tipWindow->setTipTitle(textArgument(L, 1));
    return 0;
}

int GameWindow::luaSetTipText(lua_State* L) {
    if (tipWindow) tipWindow->setTipText(textArgument(L, 1));
    return 0;
}

int GameWindow::luaSetTipImage(lua_State* L) {
    if (tipWindow) tipWindow->setTipImage(textArgument(L, 1));
    return 0;
}

int GameWindow::luaActivateTipWindow(lua_State*) {
    if (!tipWindow) return 0;
    // The last tip may still be sliding away: its end would hide this one
    // and leave play frozen behind no dialog.
    tipWindow->setTransition(nullptr);
    tipWindow->setVisible(true);
    // Becoming active lays the dialog out with what the script stored.
    tipWindow->setAlwaysActive(true);
    // Play stays frozen until the tip is dismissed.
    tipVisible = true;
    return 0;
}

int GameWindow::luaGetNumPlayers(lua_State* L) {
    lua_pushinteger(L, getNumPlayers());
    return 1;
}

int GameWindow::luaGet2PlayerControl(lua_State* L) {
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

int GameWindow::luaAddAllowedSong(lua_State* L) {
    MultiLevel* current = getMultiLevel();
    if (!current) return 0;
    // A name that is no song adds nothing: the list holds only songs the
    // jukebox can play.
    const int song = MusicSystem::songStringToInt(textArgument(L, 1));
    if (song >= 0 && song < MusicSystem::kNumSongs) current->allowedSongs.push_back(song);
    return 0;
}

int GameWindow::luaRepeatSameSong(lua_State* L) {
    MusicSystem::instance()->setRepeatSameSong(lua_toboolean(L, 1) != 0);
    return 0;
}

int GameWindow::luaIsLevelDeadly(lua_State* L) {
    lua_pushboolean(L, getDeadly() ? 1 : 0);
    return 1;
}

void GameWindow::runMultiLevelTipScript() {
    if (MultiLevel* current = getMultiLevel())
        callScriptFunction(*current, current->getTipScriptFunction(), "tipscriptfunction");
}

void GameWindow::runMultiLevelMusicAdd() {
    if (MultiLevel* current = getMultiLevel())
        callScriptFunction(*current, current->getMusicLevelFunction(), "levelmusicscript");
}

void GameWindow::runMultiLevelComicStart() {
    if (MultiLevel* current = getMultiLevel())
        callScriptFunction(*current, current->getComicStartFunction(), "comicstartfunction");
}

void GameWindow::runMultiLevelComicEnd() {
    if (MultiLevel* current = getMultiLevel())
        callScriptFunction(*current, current->getComicEndFunction(), "comicendfunction");
}
