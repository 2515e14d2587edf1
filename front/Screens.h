#pragma once
// The game's 22 screens, one typed pointer each, by which a screen reaches
// another: the start-up fills them once every screen is made and in the
// root window, and empties each as it deletes the screen. A pointer is null
// while its screen does not exist; the screens do not own one another.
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
class LevelSelect;
class LogoScreens;
class MainMenu;
class ModeSelectWindow;
class OptionsWindow;
class TwoPlayerControlWindow;
class VictoryWindow;

struct Screens {
    // The one set the game runs on.
    static Screens* instance();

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
};
