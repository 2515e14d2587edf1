// The gameplay screen's frame, bottom to top: the level's ordinary layers,
// the screen's particles, the helper arrows, the draw-above layers, the fade
// through black of a hand-over, the developer's collision overlay, the
// panels, the eat warnings and the shapes queued during the update.
#include "play/GameWindow.h"

#include "play/Cheats.h"
#include "play/GooEatWarnings.h"
#include "play/HelperArrow.h"
#include "state/Options.h"
#include "world/ElementEngine.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/ParticleEngine.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/media/Shapes.h"

namespace {
// The two levels whose hand-over fades through black instead of cross-fading.
constexpr const char* kFadeFromLevel = "future1zk";
constexpr const char* kFadeToLevel = "future1zl";
}  // namespace

// Leaves before drawing anything when the level, multi-level or camera is missing; the helpers
// called below rely on that check. One mapping, taken from the camera once, serves the particles,
// arrows, overlay, warnings and queued shapes, so they all line up.
void GameWindow::draw() {
    Level* level = getLevel();
    if (!level || !getMultiLevel() || !getSpriteCamera()) return;
    drawLevelOrMultiLevel(false);
    SpriteToScreen mapping;
    setToScreen(mapping);
    getParticleEngine()->draw(&mapping);
    for (int i = 0; i < getNumHelperArrows(); ++i) getHelperArrow(i)->draw(&mapping);
    drawLevelOrMultiLevel(true);
    drawFadeToBlackLevelTransition();
    if (Cheats::instance()->getShowCollisionInfo()) {
        // Only side-scrolling levels get the water line, a blue line across the whole display at
        // the level's water height.
        if (level->sideScroll)
            ZGUI::Shapes::instance()->drawLine(nullptr, 0, mapping.spriteToScreenY(level->waterLevel),
                                               Options::instance()->getWidth(),
                                               mapping.spriteToScreenY(level->waterLevel), 0, 0, 1, 1);
        level->drawLevelEdge(&mapping);
    }
    // Drawn after the fade, so the black of a hand-over does not cover the panels.
    ZGUI::Window::draw();
    getGooEatWarnings()->draw(&mapping);
    ZGUI::Shapes::instance()->drawDelayDraws(&mapping);
}

// Runs twice a frame, once for each group of layers, so that particles and arrows can lie between
// them. It uses the multi-level without a null check, so the caller must have made sure there is
// one.
void GameWindow::drawLevelOrMultiLevel(bool drawAbove) {
    const int width = Options::instance()->getWidth();
    const int height = Options::instance()->getHeight();
    auto drawPass = [&](Level* l, SpriteCamera* camera) {
        if (!l || !l->getElementEngine()) return;
        if (drawAbove)
            l->getElementEngine()->drawDrawAboveLayers(camera, 0, 0, width, height);
        else
            l->getElementEngine()->drawDontDrawAboveLayers(camera, 0, 0, width, height);
    };
    MultiLevel* multiLevel = getMultiLevel();
    SpriteCamera* spriteCamera = getSpriteCamera();
    Level* previous = multiLevel->getLastLevel();
    if (!multiLevel->getTransitioningLevel() || !previous) {
        drawPass(getLevel(), spriteCamera);
        return;
    }
    // The previous level seen through a camera that shows it where the real
    // one shows the current level.
    const double p = multiLevel->getTransitionPosition();
    SpriteCamera oldCamera;
    oldCamera.setPos(multiLevel->currentToOldLevelPoint(spriteCamera->getPos()));
    oldCamera.setZoom(multiLevel->currentToOldLevelDistance(spriteCamera->getZoom()));
    double newOpacity = p, oldOpacity = 1.0 - p;
    // No blending for this pair: at p = 0.4 only the old level shows, at 0.6 only the new one. The
    // swap at 0.5 falls where the black is opaque.
    if (requireFadingToBlackLevelTransition()) {
        newOpacity = p < 0.5 ? 0.0 : 1.0;
        oldOpacity = p < 0.5 ? 1.0 : 0.0;
    }
    // In the lower pass the old level stays opaque and the new one fades in over it. The
    // draw-above layers truly cross-fade: at p = 0.3 the old has 0.7 and the new 0.3.
    oldCamera.setOpacity(drawAbove ? oldOpacity : 1.0);
    drawPass(previous, &oldCamera);
    spriteCamera->setOpacity(newOpacity);
    drawPass(multiLevel->getCurrentLevel(), spriteCamera);
    // This is the session's own camera, not a copy, so its opacity must be restored or later
    // drawing through it would stay faded.
    spriteCamera->setOpacity(1.0);
}

// The order of the pair matters: the same two levels in reverse cross-fade.
bool GameWindow::requireFadingToBlackLevelTransition() {
    MultiLevel* multiLevel = getMultiLevel();
    if (!multiLevel || !multiLevel->getTransitioningLevel()) return false;
    Level* previous = multiLevel->getLastLevel();
    Level* current = multiLevel->getCurrentLevel();
    return previous && current && previous->getFilename() == kFadeFromLevel && current->getFilename() == kFadeToLevel;
}

void GameWindow::drawFadeToBlackLevelTransition() {
    if (!requireFadingToBlackLevelTransition()) return;
    const double p = getMultiLevel()->getTransitionPosition();
    // Rises and falls evenly: 0.5 at p = 0.25, 1 at 0.5, 0.5 again at 0.75.
    const double alpha = p < 0.5 ? 2.0 * p : 2.0 * (1.0 - p);
    ZGUI::Shapes::instance()->drawFillRect(nullptr, 0, 0, Options::instance()->getWidth(),
                                           Options::instance()->getHeight(), 0, 0, 0, alpha);
}
