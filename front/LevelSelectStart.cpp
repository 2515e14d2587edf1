// The level select's hand-over to play, and which level it offers next.
#include "front/LevelSelect.h"

#include "play/ComicManager.h"
#include "play/ComicWindow.h"
#include "play/GameWindow.h"
#include "screenbase/ScreenParts.h"
#include "screenbase/Screens.h"
#include "world/MultiLevel.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <lua.h>

namespace {

constexpr int kMainLevels = 0;
constexpr int kBonusLevels = 1;
constexpr double kChangeSeconds = 0.25;
constexpr double kOutDegrees = 270.0;
constexpr double kInDegrees = 90.0;
constexpr double kIntroLoopFadeSeconds = 0.3;

}  // namespace

// The level is loaded before anything else changes: a level that does not
// load leaves the map shown and usable and the front-end music playing.
void LevelSelect::setTransitionToLevel(const str& name, int mode, int players, bool deadly, ZGUI::Window* leaving) {
    if (name.empty() || !leaving) return;
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    Screens* screens = Screens::instance();
    GameWindow* game = screens->gameWindow;
    if (!game) return;
    // The gameplay screen says what kept the level from loading.
    if (!game->loadLevel(name, mode, players, deadly)) return;

    manager->moveChildToTopMes(leaving);
    std::unique_ptr<ZGUI::Transition> out = ScreenParts::make(ZGUI::transitionFadeOut, kChangeSeconds, 0, kOutDegrees);
    std::unique_ptr<ZGUI::Transition> in = ScreenParts::make(ZGUI::transitionFadeIn, kChangeSeconds, 0, kInDegrees);
    IntroLoop::instance()->stopFade(kIntroLoopFadeSeconds);

    MusicSystem* music = MusicSystem::instance();
    music->jukeClearAllowedSongs();
    if (const MultiLevel* multiLevel = game->getMultiLevel())
        for (int song : multiLevel->allowedSongs) music->jukeAddAllowedSong(song);
    music->setIgnoreRepeatOnNextSong(true);
    music->setJukeboxOn(true);

    // The level's opening comics, when it has any, come before play; the
    // comic window then hands over to the gameplay screen.
    game->runMultiLevelComicStart();
    ScreenId target = ScreenId::gameWindow;
    ComicManager* comics = game->getComicManager();
    ComicWindow* comicWindow = screens->comicWindow;
    if (comics && comics->showingComic() && comicWindow) {
        comicWindow->setNextWindow(ScreenId::gameWindow);
        comicWindow->setComicManager(comics);
        comicWindow->setVisible(true);
        comicWindow->setAlwaysActive(true);
        target = ScreenId::comicWindow;
    } else {
        game->setVisible(true);
        game->setAlwaysActive(true);
        game->setPaused(false);
    }
    ScreenParts::changeScreen(leaving, std::move(out), std::move(in), target);
}

int LevelSelect::luaLoadLevel(lua_State* L) {
    if (!isVisible()) return 0;
    const char* name = lua_tostring(L, 1);
    const bool deadly = lua_type(L, 2) == LUA_TBOOLEAN && lua_toboolean(L, 2);
    setTransitionToLevel(name ? str(name) : str(), timeMode, numPlayers, deadly, this);
    return 0;
}

void LevelSelect::setNextLevelToLastAvailable() {
    if (levelType == kMainLevels)
        playTarget = firstOpenLevel >= 0 ? firstOpenLevel : 0;
    else if (levelType == kBonusLevels)
        playTarget = -1;
}

void LevelSelect::setNextLevelAfter(const str& levelName) {
    if (levelType == kBonusLevels) return;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i]->name != levelName) continue;
        playTarget = int(i) + 1;
        if (playTarget >= int(levels.size())) playTarget = 0;
    }
}
