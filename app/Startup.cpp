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
#include "front/SaveNotice.h"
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
#include "screenbase/Screens.h"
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

template <typename>
struct ScreenClass;
template <typename T>
struct ScreenClass<T* Screens::*> {
    using Type = T;
};

// A screen of one pointer of Screens and its handle: made with that pointer
// and its window set in a set of screens, and both cleared when the screen
// goes.
struct ScreenField {
    std::unique_ptr<ZGUI::Window> (*make)(Screens& into);
    void (*forget)(Screens& in);
};
template <auto Field, ScreenId Id>
std::unique_ptr<ZGUI::Window> makeInto(Screens& into) {
    auto screen = std::make_unique<typename ScreenClass<decltype(Field)>::Type>();
    into.*Field = screen.get();
    into.windows[size_t(Id)] = screen.get();
    if constexpr (Id == ScreenId::levelSelect) into.levelMap = screen.get();
    return screen;
}
template <auto Field, ScreenId Id>
void forgetIn(Screens& in) {
    in.*Field = nullptr;
    in.windows[size_t(Id)] = nullptr;
    if constexpr (Id == ScreenId::levelSelect) in.levelMap = nullptr;
}
template <auto Field, ScreenId Id>
constexpr ScreenField of{.make = &makeInto<Field, Id>, .forget = &forgetIn<Field, Id>};

// The 22 screens in the order they are made. rootPlace: the place among the
// root window's children, which is also the order in which they are
// deleted: as made, but the level select before the mode select.
struct ScreenRow {
    const char* name;
    ScreenField screen;
    int rootPlace;
};
constexpr ScreenRow kScreens[] = {
    {.name = "logoscreens", .screen = of<&Screens::logoScreens, ScreenId::logoScreens>, .rootPlace = 0},
    {.name = "mainmenu", .screen = of<&Screens::mainMenu, ScreenId::mainMenu>, .rootPlace = 1},
    {.name = "gamewindow", .screen = of<&Screens::gameWindow, ScreenId::gameWindow>, .rootPlace = 2},
    {.name = "modeselectwindow", .screen = of<&Screens::modeSelect, ScreenId::modeSelect>, .rootPlace = 4},
    {.name = "levelselect", .screen = of<&Screens::levelSelect, ScreenId::levelSelect>, .rootPlace = 3},
    {.name = "gamepaused", .screen = of<&Screens::gamePaused, ScreenId::gamePaused>, .rootPlace = 5},
    {.name = "comicwindow", .screen = of<&Screens::comicWindow, ScreenId::comicWindow>, .rootPlace = 6},
    {.name = "creditswindow", .screen = of<&Screens::creditsWindow, ScreenId::creditsWindow>, .rootPlace = 7},
    {.name = "victorywindow", .screen = of<&Screens::victoryWindow, ScreenId::victoryWindow>, .rootPlace = 8},
    {.name = "failurewindow", .screen = of<&Screens::failureWindow, ScreenId::failureWindow>, .rootPlace = 9},
    {.name = "entitygallery", .screen = of<&Screens::entityGallery, ScreenId::entityGallery>, .rootPlace = 10},
    {.name = "optionswindow", .screen = of<&Screens::optionsWindow, ScreenId::optionsWindow>, .rootPlace = 11},
    {.name = "twoplayercontrolwindow", .screen = of<&Screens::twoPlayerControlWindow, ScreenId::twoPlayerControlWindow>, .rootPlace = 12},
    {.name = "displayconfirmwindow", .screen = of<&Screens::displayConfirmWindow, ScreenId::displayConfirmWindow>, .rootPlace = 13},
    {.name = "enternamewindow", .screen = of<&Screens::enterNameWindow, ScreenId::enterNameWindow>, .rootPlace = 14},
    {.name = "changeplayerwindow", .screen = of<&Screens::changePlayerWindow, ScreenId::changePlayerWindow>, .rootPlace = 15},
    {.name = "deleteplayerwindow", .screen = of<&Screens::deletePlayerWindow, ScreenId::deletePlayerWindow>, .rootPlace = 16},
    {.name = "confirmexitwindow", .screen = of<&Screens::confirmExitWindow, ScreenId::confirmExitWindow>, .rootPlace = 17},
    {.name = "highscorewindow", .screen = of<&Screens::highScoreWindow, ScreenId::highScoreWindow>, .rootPlace = 18},
    {.name = "highscoreprofilewindow", .screen = of<&Screens::highScoreProfileWindow, ScreenId::highScoreProfileWindow>, .rootPlace = 19},
    {.name = "highscorestartwindow", .screen = of<&Screens::highScoreStartWindow, ScreenId::highScoreStartWindow>, .rootPlace = 20},
    {.name = "highscorechangeprofilewindow", .screen = of<&Screens::highScoreChangeProfileWindow, ScreenId::highScoreChangeProfileWindow>, .rootPlace = 21},
};
static_assert(std::size(kScreens) == kNumScreens);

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

// Makes each screen and hides it before the next one is made; made gets
// their pointers.
void makeScreens(Screens& made) {
    for (const ScreenRow& row : kScreens) {
        std::unique_ptr<ZGUI::Window>& screen = screens()[size_t(row.rootPlace)];
        screen = row.screen.make(made);
        assert(screen->getName() == row.name);
        screen->setVisible(false);
        if (screenObserver()) screenObserver()(screen.get(), true);
    }
}

// In root order; neither the root window nor Screens keeps a pointer to a
// deleted screen.
void deleteScreens() {
    const ScreenRow* rowAt[kNumScreens] = {};
    for (const ScreenRow& row : kScreens) rowAt[row.rootPlace] = &row;
    for (size_t place = 0; place < kNumScreens; ++place) {
        std::unique_ptr<ZGUI::Window>& screen = screens()[place];
        if (!screen) continue;
        ZGUI::Manager::instance()->getRoot()->removeWindow(screen.get());
        rowAt[place]->screen.forget(*Screens::instance());
        if (screenObserver()) screenObserver()(screen.get(), false);
        screen.reset();
    }
}

}  // namespace

std::unique_ptr<SaveNotice>& notice() {
    static auto* made = new std::unique_ptr<SaveNotice>;
    return *made;
}

SaveNotice* saveNotice() { return notice().get(); }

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
    applyProgramSettings();
    ZGUImain();
}

void applyProgramSettings() {
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetConfig(TPlatform::kVerboseDebug, "1");
    // The key of the kit's own enciphered files (nothing the game stores or
    // sends is enciphered) is a setting of the data, not a literal here.
    platform->SetConfig(TPlatform::kEncryptionKey, platform->GetSetting(TPlatform::kEncryptionKey));
    // The online scores' server, likewise a setting of the data.
    platform->SetConfig(HighScoreProtocol::kServerSetting, platform->GetSetting(HighScoreProtocol::kServerSetting));
    platform->SetConfig(TPlatform::kVsyncWindowedMode, "1");
    TRenderer::GetInstance()->SetOption("fps", "0");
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

    Screens made;
    makeScreens(made);
    for (const std::unique_ptr<ZGUI::Window>& screen : screens()) manager->addWindow(screen.get());
    *Screens::instance() = made;
    // Every level opened by the developer switch shows at once on the map
    // and in the mode select's bonus locks.
    Cheats::instance()->setAllLevelsOpened([] {
        Screens* screens = Screens::instance();
        if (LevelSelect* levels = screens->levelSelect) levels->calculateScreenState();
        if (ModeSelectWindow* modes = screens->modeSelect) modes->calculateButtonLocks();
    });
    // Above every screen, for a save that fails from now on.
    notice() = std::make_unique<SaveNotice>();
    manager->addWindow(notice().get());

    ZGUI::Window* logoScreens = made.logoScreens;
    auto fadeIn = std::make_unique<ZGUI::Transition>();
    fadeIn->setType(ZGUI::transitionFadeIn);
    fadeIn->setTotalTime(0.5);
    logoScreens->setTransition(std::move(fadeIn));
    logoScreens->update();

    IntroLoop::instance()->play();
    manager->initRun();
}

void ZGUIfini() {
    saveSavedState();

    if (notice()) {
        ZGUI::Manager::instance()->getRoot()->removeWindow(notice().get());
        notice().reset();
    }
    deleteScreens();
    // Told of on the error output; no one is left to see a notice.
    SavedFile::takeFailures();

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
