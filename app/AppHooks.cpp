/*
 * Answers the framework's calls by reaching for the game's singletons at the moment of each call,
 * so no state is kept here. Screen pointers are read afresh from Screens and are null before
 * ZGUIinit has made the screens and after ZGUIfini has deleted them, so they are tested before
 * anything is called through them.
 */
#include "app/AppHooks.h"

#include "app/Startup.h"

#include "front/LogoScreens.h"
#include "front/OptionsWindow.h"
#include "front/SaveNotice.h"
#include "play/Cheats.h"
#include "play/GameWindow.h"
#include "screenbase/Screens.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "state/SavedFile.h"
#include "world/ParticleOverlay.h"
#include "zgui/ui/Manager.h"

namespace {

// The logo screens the manager was given when loading finished, while shown.
LogoScreens* shownLogoScreens() {
    LogoScreens* logos = Screens::instance()->logoScreens;
    // exists() is asked before instance(), so a call while there is no manager ends here and
    // counts as no logo pages shown.
    if (!logos || !ZGUI::Manager::exists() || ZGUI::Manager::instance()->getLogoScreens() != logos) return nullptr;
    return logos->isVisible() ? logos : nullptr;
}

}  // namespace

AppHooks* AppHooks::instance() {
    static AppHooks hooks;
    return &hooks;
}

ZGUI::Window* AppHooks::findGameWindow() { return Screens::instance()->gameWindow; }

ZGUI::Window* AppHooks::findLogoScreens() { return Screens::instance()->logoScreens; }

std::unique_ptr<ZGUI::OverlayEffects> AppHooks::makeOverlayEffects(ZGUI::Window* root) {
    return std::make_unique<ParticleOverlay>(root);
}

void AppHooks::update() {
    LevelProgress::instance()->update();
    // Failures are taken only when there is a notice to show them; until ZGUIinit makes it they
    // are left for a later update.
    if (SaveNotice* notice = saveNotice()) notice->show(SavedFile::takeFailures());
}

void AppHooks::fullScreenChanged(bool fullScreen) {
    Options::instance()->setWindowed(!fullScreen);
    // The first loading step runs before the screens are made.
    OptionsWindow* options = Screens::instance()->optionsWindow;
    if (options && options->isVisible()) options->setFullScreenCheckBox();
}

void AppHooks::leftButtonReleased() {
    if (LogoScreens* logos = shownLogoScreens()) logos->setMouseReleased();
}

bool AppHooks::mayRecordInput() { return shownLogoScreens() == nullptr; }

int AppHooks::getScreenOverlay() { return Cheats::instance()->getDraw800By600Overlay(); }
