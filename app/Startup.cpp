#include "app/Startup.h"

#include "app/AppHooks.h"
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
#include "online/HighScoreProtocol.h"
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

#include <array>
#include <cassert>
#include <memory>
#include <utility>

namespace {

template <typename T>
std::unique_ptr<ZGUI::Window> make() {
    return std::make_unique<T>();
}

// The 22 screens in the order they are made. rootPlace: the place among the
// root window's children, which is also the order in which they are
// deleted: as made, but the level select before the mode select.
struct ScreenRow {
    const char* name;
    std::unique_ptr<ZGUI::Window> (*make)();
    int rootPlace;
};
constexpr ScreenRow kScreens[] = {
    {.name = "logoscreens", .make = &make<LogoScreens>, .rootPlace = 0},
    {.name = "mainmenu", .make = &make<MainMenu>, .rootPlace = 1},
    {.name = "gamewindow", .make = &make<GameWindow>, .rootPlace = 2},
    {.name = "modeselectwindow", .make = &make<ModeSelectWindow>, .rootPlace = 4},
    {.name = "levelselect", .make = &make<LevelSelect>, .rootPlace = 3},
    {.name = "gamepaused", .make = &make<GamePaused>, .rootPlace = 5},
    {.name = "comicwindow", .make = &make<ComicWindow>, .rootPlace = 6},
    {.name = "creditswindow", .make = &make<CreditsWindow>, .rootPlace = 7},
    {.name = "victorywindow", .make = &make<VictoryWindow>, .rootPlace = 8},
    {.name = "failurewindow", .make = &make<FailureWindow>, .rootPlace = 9},
    {.name = "entitygallery", .make = &make<EntityGallery>, .rootPlace = 10},
    {.name = "optionswindow", .make = &make<OptionsWindow>, .rootPlace = 11},
    {.name = "twoplayercontrolwindow", .make = &make<TwoPlayerControlWindow>, .rootPlace = 12},
    {.name = "displayconfirmwindow", .make = &make<DisplayConfirmWindow>, .rootPlace = 13},
    {.name = "enternamewindow", .make = &make<EnterNameWindow>, .rootPlace = 14},
    {.name = "changeplayerwindow", .make = &make<ChangePlayerWindow>, .rootPlace = 15},
    {.name = "deleteplayerwindow", .make = &make<DeletePlayerWindow>, .rootPlace = 16},
    {.name = "confirmexitwindow", .make = &make<ConfirmExitWindow>, .rootPlace = 17},
    {.name = "highscorewindow", .make = &make<HighScoreWindow>, .rootPlace = 18},
    {.name = "highscoreprofilewindow", .make = &make<HighScoreProfileWindow>, .rootPlace = 19},
    {.name = "highscorestartwindow", .make = &make<HighScoreStartWindow>, .rootPlace = 20},
    {.name = "highscorechangeprofilewindow", .make = &make<HighScoreChangeProfileWindow>, .rootPlace = 21},
};
constexpr size_t kNumScreens = std::size(kScreens);
static_assert(kNumScreens == 22);

// Every root place is taken once.
constexpr bool rootPlacesArePermutation() {
    bool taken[kNumScreens] = {};
    for (const ScreenRow& row : kScreens) {
        if (row.rootPlace < 0 || size_t(row.rootPlace) >= kNumScreens || taken[row.rootPlace]) return false;
        taken[row.rootPlace] = true;
    }
    return true;
}
static_assert(rootPlacesArePermutation());

// The screens by root place: empty before ZGUIinit makes them and after
// ZGUIfini deletes them. Never destroyed itself: screens left at exit are
// not deleted after the manager has gone.
std::array<std::unique_ptr<ZGUI::Window>, kNumScreens>& screens() {
    static auto* list = new std::array<std::unique_ptr<ZGUI::Window>, kNumScreens>;
    return *list;
}

std::function<void(ZGUI::Window*, bool)>& screenObserver() {
    static std::function<void(ZGUI::Window*, bool)> observer;
    return observer;
}

// Makes each screen and hides it before the next one is made.
void makeScreens() {
    for (const ScreenRow& row : kScreens) {
        std::unique_ptr<ZGUI::Window>& screen = screens()[size_t(row.rootPlace)];
        screen = row.make();
        assert(screen->getName() == row.name);
        screen->setVisible(false);
        if (screenObserver()) screenObserver()(screen.get(), true);
    }
}

// In root order; the root window must not keep a pointer to a deleted screen.
void deleteScreens() {
    for (std::unique_ptr<ZGUI::Window>& screen : screens()) {
        if (!screen) continue;
        ZGUI::Manager::instance()->getRoot()->removeWindow(screen.get());
        if (screenObserver()) screenObserver()(screen.get(), false);
        screen.reset();
    }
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

std::vector<str> startupAssets() {
    const ZGUI::Pathnames* paths = ZGUI::Pathnames::instance();
    return {
        paths->getFonts() + "ar.mvec",
        paths->getFonts() + "sh.mvec",
        paths->getEditableAssets() + "strings.xml",
        paths->getGraphics() + "imagemaps.xml",
    };
}

void Main(TPlatform*, const char*) {
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetConfig(TPlatform::kVerboseDebug, "1");
    // The key of the kit's own enciphered files (nothing the game stores or
    // sends is enciphered) is a setting of the data, not a literal here.
    platform->SetConfig(TPlatform::kEncryptionKey, platform->GetSetting(TPlatform::kEncryptionKey));
    // The online scores' server, likewise a setting of the data.
    platform->SetConfig(HighScoreProtocol::kServerSetting, platform->GetSetting(HighScoreProtocol::kServerSetting));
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
    ZGUI::Manager::setGameHooks(AppHooks::instance());
    // What a save cut short by a crash or a kill left beside the saved files.
    SavedFile::removeStaleTemporaries(ZGUI::Pathnames::instance()->getPreferences());
    Options* options = Options::instance();
    ZGUI::Manager* manager = ZGUI::Manager::instance();
    ElementEntityDefs::instance();
    if (options->isJoystickOn()) ZGUI::Input::instance()->enableJoystick(0);

    startActiveProfile();

    makeScreens();
    for (const std::unique_ptr<ZGUI::Window>& screen : screens()) manager->addWindow(screen.get());

    ZGUI::Window* logoScreens = manager->getChild("logoscreens");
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

    deleteScreens();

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
    ZGUI::Manager::setGameHooks(nullptr);
}
