#pragma once
// The game's 22 screens, by which a screen reaches another: each by its
// handle (ScreenId) as a window, which is all a screen change needs, and by
// one typed pointer, for the screens that set a target up before they open
// it. The start-up fills both once every screen is made and in the root
// window, and empties each as it deletes the screen. A screen is null while
// it does not exist; the screens do not own one another. The screens'
// classes stand in the folders above and are only declared here.
#include <array>
#include <cstddef>

class ChangePlayerWindow;
class ComicWindow;
class ConfirmExitWindow;
class CreditsWindow;
class DeletePlayerWindow;
class DisplayConfirmWindow;
class EnterNameWindow;
class EntityGallery;
class FailureWindow;
class GamePaused;
class GameWindow;
class HighScoreChangeProfileWindow;
class HighScoreProfileWindow;
class HighScoreStartWindow;
class HighScoreWindow;
class LevelMap;
class LevelSelect;
class LogoScreens;
class MainMenu;
class ModeSelectWindow;
class OptionsWindow;
class TwoPlayerControlWindow;
class VictoryWindow;

namespace ZGUI {
class Window;
}  // namespace ZGUI

// The screens' handles, in the order the screens are made.
enum class ScreenId {
    logoScreens,
    mainMenu,
    gameWindow,
    modeSelect,
    levelSelect,
    gamePaused,
    comicWindow,
    creditsWindow,
    victoryWindow,
    failureWindow,
    entityGallery,
    optionsWindow,
    twoPlayerControlWindow,
    displayConfirmWindow,
    enterNameWindow,
    changePlayerWindow,
    deletePlayerWindow,
    confirmExitWindow,
    highScoreWindow,
    highScoreProfileWindow,
    highScoreStartWindow,
    highScoreChangeProfileWindow,
};
inline constexpr size_t kNumScreens = size_t(ScreenId::highScoreChangeProfileWindow) + 1;

struct Screens {
    // The one set the game runs on.
    static Screens* instance();

    // The screen of that handle; null while it does not exist.
    ZGUI::Window* window(ScreenId id) const { return windows[size_t(id)]; }

    std::array<ZGUI::Window*, kNumScreens> windows{};

    LogoScreens* logoScreens = nullptr;
    MainMenu* mainMenu = nullptr;
    GameWindow* gameWindow = nullptr;
    ModeSelectWindow* modeSelect = nullptr;
    LevelSelect* levelSelect = nullptr;
    GamePaused* gamePaused = nullptr;
    ComicWindow* comicWindow = nullptr;
    CreditsWindow* creditsWindow = nullptr;
    VictoryWindow* victoryWindow = nullptr;
    FailureWindow* failureWindow = nullptr;
    EntityGallery* entityGallery = nullptr;
    OptionsWindow* optionsWindow = nullptr;
    TwoPlayerControlWindow* twoPlayerControlWindow = nullptr;
    DisplayConfirmWindow* displayConfirmWindow = nullptr;
    EnterNameWindow* enterNameWindow = nullptr;
    ChangePlayerWindow* changePlayerWindow = nullptr;
    DeletePlayerWindow* deletePlayerWindow = nullptr;
    ConfirmExitWindow* confirmExitWindow = nullptr;
    HighScoreWindow* highScoreWindow = nullptr;
    HighScoreProfileWindow* highScoreProfileWindow = nullptr;
    HighScoreStartWindow* highScoreStartWindow = nullptr;
    HighScoreChangeProfileWindow* highScoreChangeProfileWindow = nullptr;

    // The level select as the level map the other screens ask (LevelMap.h).
    LevelMap* levelMap = nullptr;
};
