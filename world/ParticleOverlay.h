#pragma once
// The particles the manager updates and draws above every window, in screen
// pixels: a pool of 300 the victory bursts and the victory screen's eaten
// entities take from.
#include "world/ParticleEngine.h"
#include "zgui/ui/OverlayEffects.h"

class ParticleOverlay : public ZGUI::OverlayEffects {
public:
    static constexpr int kParticles = 300;

    explicit ParticleOverlay(ZGUI::Window* window) : particles(window, kParticles) {}

    // The overlay particles of the manager in force; null without a manager
    // or when its game gave it no particle overlay.
    static ParticleEngine* ofManager();

    void update(double dt) override { particles.update(dt); }
    void draw() override { particles.draw(nullptr); }
    ParticleEngine& getParticles() { return particles; }

private:
    ParticleEngine particles;
};
