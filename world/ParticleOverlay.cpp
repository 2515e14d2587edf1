/*
 * Reaches the manager's particle pool through a checked cast, so another kind of overlay gives
 * null.
 */
#include "world/ParticleOverlay.h"

#include "zgui/ui/Manager.h"

ParticleEngine* ParticleOverlay::ofManager() {
    if (!ZGUI::Manager::exists()) return nullptr;
    auto* overlay = dynamic_cast<ParticleOverlay*>(ZGUI::Manager::instance()->getOverlayEffects());
    return overlay ? &overlay->getParticles() : nullptr;
}
