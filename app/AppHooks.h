#pragma once
// The game's side of the framework's hooks: the gameplay and logo screens,
// the particles above every window, the profile's play clock and the notice
// of failed saves on every update, the options following the
// platform's display mode, the logo pages skipped by a click, no input
// recorded over the logo pages, and the developers' 800 x 600 overlay.
#include "zgui/ui/GameHooks.h"

class AppHooks : public ZGUI::GameHooks {
public:
    // The one the start-up installs.
    static AppHooks* instance();

    ZGUI::Window* findGameWindow() override;
    ZGUI::Window* findLogoScreens() override;
    // The particle overlay (ParticleOverlay).
    std::unique_ptr<ZGUI::OverlayEffects> makeOverlayEffects(ZGUI::Window* root) override;
    void update() override;
    void fullScreenChanged(bool fullScreen) override;
    void leftButtonReleased() override;
    bool mayRecordInput() override;
    int getScreenOverlay() override;
};
