#include "app/Startup.h"

#include "defs/EatenEntityDefs.h"
#include "defs/ElementEntityDefs.h"
#include "front/ChangePlayerWindow.h"
#include "front/ConfirmExitWindow.h"
#include "front/CreditsWindow.h"
#include "front/DeletePlayerWindow.h"
#include "front/DisplayConfirmWindow.h"
#include "front/EnterNameWindow.h"
#include "front/EntityGallery.h"
#include "front/LevelSelect.h"
#include "front/LoadingDisplay.h"
#include "front/LogoScreens.h"
#include "front/MainMenu.h"
#include "front/ModeSelectWindow.h"
#include "front/OptionsWindow.h"
#include "front/TwoPlayerControlWindow.h"
#include "online/HighScoreChangeProfileWindow.h"
#include "online/HighScoreLevels.h"
#include "online/HighScoreProfileWindow.h"
#include "online/HighScoreStartWindow.h"
#include "online/HighScoreWindow.h"
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "play/Cheats.h"
#include "play/ComicWindow.h"
#include "play/FailureWindow.h"
#include "play/GamePaused.h"
#include "play/GameWindow.h"
#include "play/ScriptManager.h"
#include "play/UnitConverter.h"
#include "play/VictoryWindow.h"
#include "state/HighScoreLimits.h"
#include "state/LevelDefinitions.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/ProfileStart.h"
#include "state/Profiles.h"
#include "state/SavedFile.h"
#include "state/TotalEntitiesEaten.h"
#include "world/CombineEffects.h"
#include "world/EntityAICategories.h"
#include "zgui/core/Input.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/SaveReplay.h"
#include "zgui/media/IntroLoop.h"
#include "zgui/media/MusicSystem.h"
#include "zgui/media/SoundEffectSystem.h"
#include "zgui/ui/Manager.h"
#include "zgui/ui/Transition.h"

#include <utility>

// The 22 screens, one global pointer each: null before ZGUIinit makes the
// screen and after ZGUIfini deletes it.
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

namespace {

std::function<void(ZGUI::Window*, bool)>& screenObserver() {
    static std::function<void(ZGUI::Window*, bool)> observer;
    return observer;
}

// Makes a screen and hides it before the next one is made.
template <typename T>
T* makeScreen(T*& pointer) {
    pointer = new T();
    pointer->setVisible(false);
    if (screenObserver()) screenObserver()(pointer, true);
    return pointer;
}

// The root window must not keep a pointer to a deleted screen.
template <typename T>
void deleteScreen(T*& pointer) {
    if (!pointer) return;
    ZGUI::Manager::instance()->getRoot()->removeWindow(pointer);
    if (screenObserver()) screenObserver()(pointer, false);
    delete pointer;
    pointer = nullptr;
}

// Calls f with each screen pointer in the order the screens are added to the
// root window (and deleted): as made, but the level select before the mode
// select.
template <typename F>
void forEachScreenInRootOrder(F&& f) {
    f(logoScreens);
    f(mainMenu);
    f(gameWindow);
    f(levelSelect);
    f(modeSelect);
    f(gamePaused);
    f(comicWindow);
    f(creditsWindow);
    f(victoryWindow);
    f(failureWindow);
    f(entityGallery);
    f(optionsWindow);
    f(twoPlayerControlWindow);
    f(displayConfirmWindow);
    f(enterNameWindow);
    f(changePlayerWindow);
    f(deletePlayerWindow);
    f(confirmExitWindow);
    f(highScoreWindow);
    f(highScoreProfileWindow);
    f(highScoreStartWindow);
    f(highScoreChangeProfileWindow);
}

}  // namespace

void setScreenObserver(std::function<void(ZGUI::Window* screen, bool made)> observer) {
    screenObserver() = std::move(observer);
}

void PlatformInit() {
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetConfig("mac_fix_common_and_user_dirs", "1");
    platform->SetConfig(TPlatform::kGameName, "zarvonomlix2");
    platform->SetConfig(TPlatform::kPublisherName, "zarvogames");
}

void Main(TPlatform*, const char*) {
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetConfig(TPlatform::kVerboseDebug, "1");
    // The key of the kit's own enciphered files (nothing the game stores or
    // sends is enciphered) is a setting of the data, not a literal here.
    platform->SetConfig(TPlatform::kEncryptionKey, platform->GetSetting(TPlatform::kEncryptionKey));
    platform->SetConfig(TPlatform::kVsyncWindowedMode, "1");
    TRenderer::GetInstance()->SetOption("fps", "0");
    ZGUImain();
}

void ZGUImain() {
    ZGUI::Manager::setApplicationCallback(&ZGUICallback);
    ZGUIinit();
    ZGUI::Manager::instance()->run();
    ZGUIfini();
}

void ZGUICallback(ZGUI::ZEvent& event) { Cheats::instance()->messageCallback(event); }

void ZGUIinit() {
    // What a save cut short by a crash or a kill left beside the saved files.
    SavedFile::removeStaleTemporaries(ZGUI::Pathnames::instance()->getPreferences());
    Options* options = Options::instance();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    ElementEntityDefs::instance();
    if (options->isJoystickOn()) ZGUI::Input::instance()->enableJoystick(0);

    startActiveProfile();

    makeScreen(logoScreens);
    makeScreen(mainMenu);
    makeScreen(gameWindow);
    makeScreen(modeSelect);
    makeScreen(levelSelect);
    makeScreen(gamePaused);
    makeScreen(comicWindow);
    makeScreen(creditsWindow);
    makeScreen(victoryWindow);
    makeScreen(failureWindow);
    makeScreen(entityGallery);
    makeScreen(optionsWindow);
    makeScreen(twoPlayerControlWindow);
    makeScreen(displayConfirmWindow);
    makeScreen(enterNameWindow);
    makeScreen(changePlayerWindow);
    makeScreen(deletePlayerWindow);
    makeScreen(confirmExitWindow);
    makeScreen(highScoreWindow);
    makeScreen(highScoreProfileWindow);
    makeScreen(highScoreStartWindow);
    makeScreen(highScoreChangeProfileWindow);

    forEachScreenInRootOrder([manager](auto* screen) { manager->addWindow(screen); });

    auto* fadeIn = new ZGUI::Transition();
    fadeIn->setType(ZGUI::transitionFadeIn);
    fadeIn->setTotalTime(0.5);
    logoScreens->setTransition(fadeIn);
    logoScreens->update();

    IntroLoop::instance()->play();
    manager->initRun();
}

void ZGUIfini() {
    saveSavedState();

    forEachScreenInRootOrder([](auto*& screen) { deleteScreen(screen); });

    Profiles::deleteInstance();
    Options::deleteInstance();
    Cheats::deleteInstance();
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
    LevelDefinitions::deleteInstance();
    LevelProgress::deleteInstance();
    TotalEntitiesEaten::deleteInstance();
    HighScoreLimits::deleteInstance();
    UnitConverter::deleteInstance();
    CombineEffects::deleteInstance();
    HighScoreLevels::deleteInstance();
    LoadingDisplay::deleteInstance();
    ScriptManager::deleteInstance();
    MusicSystem::deleteInstance();
    IntroLoop::deleteInstance();
    SoundEffectSystem::deleteInstance();
    ZGUI::Random::deleteInstance();
    ZGUI::SaveReplay::deleteInstance();
    ZGUI::Manager::deleteInstance();
}
