#include "app/AppHooks.h"

#include "front/LogoScreens.h"
#include "front/OptionsWindow.h"
#include "play/Cheats.h"
#include "play/GameWindow.h"
#include "state/LevelProgress.h"
#include "state/Options.h"
#include "world/ParticleOverlay.h"
#include "zgui/ui/Manager.h"

namespace {

// The logo screens the manager looked up when loading finished, while shown.
LogoScreens* shownLogoScreens() {
    LogoScreens* logos = ZGUI::Manager::exists() ? ZGUI::Manager::instance()->getLogoScreens() : nullptr;
    return logos && logos->isVisible() ? logos : nullptr;
}

}  // namespace

AppHooks* AppHooks::instance() {
    static AppHooks hooks;
    return &hooks;
}

GameWindow* AppHooks::findGameWindow() {
    return dynamic_cast<GameWindow*>(ZGUI::Manager::instance()->getChild("gamewindow"));
}

LogoScreens* AppHooks::findLogoScreens() {
    return dynamic_cast<LogoScreens*>(ZGUI::Manager::instance()->getChild("logoscreens"));
}

std::unique_ptr<ZGUI::OverlayEffects> AppHooks::makeOverlayEffects(ZGUI::Window* root) {
    return std::make_unique<ParticleOverlay>(root);
}

void AppHooks::update() { LevelProgress::instance()->update(); }

void AppHooks::fullScreenChanged(bool fullScreen) {
    Options::instance()->setWindowed(!fullScreen);
    // The first loading step runs before the manager has screens.
    auto* options = ZGUI::Manager::exists()
                        ? dynamic_cast<OptionsWindow*>(ZGUI::Manager::instance()->getChild("optionswindow"))
                        : nullptr;
    if (options && options->isVisible()) options->setFullScreenCheckBox();
}

void AppHooks::leftButtonReleased() {
    if (LogoScreens* logos = shownLogoScreens()) logos->setMouseReleased();
}

bool AppHooks::mayRecordInput() { return shownLogoScreens() == nullptr; }

int AppHooks::getScreenOverlay() { return Cheats::instance()->getDraw800By600Overlay(); }
