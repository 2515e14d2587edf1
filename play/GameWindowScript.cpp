// The gameplay screen's script functions: those of the tip dialog are its
// own; those of the level being played are the play session's, forwarded.
#include "play/GameWindow.h"

#include "play/TipWindow.h"
#include "zgui/ui/Transition.h"

#include <lua.h>

namespace {

// A text argument: a number reads as its text, anything else but text as
// the empty text.
str textArgument(lua_State* L, int index) {
    const char* text = lua_tostring(L, index);
    return text ? str(text) : str();
}

}  // namespace

// The hand-over with this update's step.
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

int GameWindow::luaGetNumPlayers(lua_State* L) { return session->luaGetNumPlayers(L); }
int GameWindow::luaGet2PlayerControl(lua_State* L) { return session->luaGet2PlayerControl(L); }
int GameWindow::luaAddAllowedSong(lua_State* L) { return session->luaAddAllowedSong(L); }
int GameWindow::luaRepeatSameSong(lua_State* L) { return session->luaRepeatSameSong(L); }
int GameWindow::luaIsLevelDeadly(lua_State* L) { return session->luaIsLevelDeadly(L); }
