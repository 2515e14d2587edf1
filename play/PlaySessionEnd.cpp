// The rules that end a level: the level triggers, the win by special
// entities, the losses, the half second before the end is shown, and the
// burst of the win.
#include "play/PlaySession.h"

#include "world/ElementEngine.h"
#include "world/ElementEntity.h"
#include "world/EntityEmitter.h"
#include "world/EntityGooSounds.h"
#include "world/Level.h"
#include "world/MultiLevel.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/ParticleOverlay.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The wait after a win or a loss before the end is shown, seconds.
constexpr double kEndWait = 0.5;
// The least level time before a win by special entities counts.
constexpr double kSpecialWinLeastTime = 2.0;
// A goo dead for longer than this loses the level.
constexpr double kGooDeadLoss = 0.15;

// The victory burst: particles per goo, and the ranges of their draws.
constexpr int kBurstParticles = 150;
constexpr int kBurstParticleType = 2;
constexpr double kBurstMinSpeed = 400.0, kBurstMaxSpeed = 800.0;
constexpr double kBurstMinSize = 40.0, kBurstMaxSize = 50.0;
constexpr double kBurstMinLife = 0.5, kBurstMaxLife = 2.0;
constexpr double kBurstMinChannel = 0.3;

}  // namespace

void PlaySession::checkLevelTriggers(double dt) {
    // A step long enough to pass the limit (a game sped up from the console)
    // ends in the loss the failure check finds, not a win.
    if (hasTimeLimit && levelTime > timeLimit) return;
    if (level->targetSpecialCount < 0) {
        for (size_t i = 0; i < greyGoos.size(); ++i) {
            // Only a finite size reaches the target (a NaN compares false
            // both ways).
            if (!greyGoos[i]) continue;
            const double area = greyGoos[i]->getActualArea();
            if (!(std::isfinite(area) && area >= level->targetArea)) continue;
            if (multiLevel->hasNextLevel()) {
                // One hand-over an update: the new level's goos are weighed
                // against its own target from the next update on, so a
                // second goo already past it cannot skip a level.
                nextInMultiLevel(dt);
                return;
            } else if (multiLevel->getVictoryType() == 0 && !victoryAchieved) {
                victoryAchieved = true;
                playVictoryExplosions();
            }
        }
        return;
    }
    if (listener) listener->specialTargetPlayed();
    if (numSpecialEatenInLevel < level->targetSpecialCount) return;
    if (multiLevel->hasNextLevel()) {
        nextInMultiLevel(dt);
    } else if (!victoryAchieved) {
        victoryAchieved = true;
        playVictoryExplosions();
    }
}

bool PlaySession::checkVictoryAchieved() {
    if (hasTimeLimit && levelTime > timeLimit) return false;
    return !greyGoos.empty() && greyGoos[0] && levelTime >= kSpecialWinLeastTime && multiLevel &&
           multiLevel->getVictoryType() == 1 && numSpecialEaten >= multiLevel->getNumSpecialEntities();
}

bool PlaySession::checkFailedLevel(double dt) {
    std::optional<LevelLoss> why;
    if (hasTimeLimit && levelTime > timeLimit)
        why = LevelLoss::timeOut;
    else if (gooDeadTime > kGooDeadLoss)
        why = LevelLoss::gooEaten;
    else if (checkSmallerEntityFailed(dt))
        why = LevelLoss::nothingSmaller;
    if (!why) return false;
    if (listener) listener->levelLost(*why);
    return true;
}

bool PlaySession::checkSmallerEntityFailed(double dt) {
    timeSinceSmallerCheck += dt;
    if (timeSinceSmallerCheck < smallerCheckInterval) return false;
    timeSinceSmallerCheck = 0.0;

    bool anyGoo = false;
    double largest = 0.0;
    for (const auto& goo : greyGoos) {
        if (!goo) continue;
        largest = anyGoo ? std::max(largest, goo->getActualArea()) : goo->getActualArea();
        anyGoo = true;
    }
    if (!anyGoo) return false;
    if (!level || !level->getElementEngine()) return true;

    std::vector<std::shared_ptr<Element>> elements;
    level->getElementEngine()->getAllEntities(elements);
    for (const auto& element : elements) {
        if (element->getElementType() != elementEntity) continue;
        auto* entity = static_cast<ElementEntity*>(element.get());
        const bool eatable = entity->getEatenEntityIndex() != -1;
        if (!eatable || entity->isPlayer()) continue;
        if (entity->isEntityEmitter()) {
            // What an emitter sends out can still be eaten, whether or not the emitter lives.
            const double smallest = entity->widthToArea(entity->getWidth() * entity->getEntityEmitter()->minSizeMult);
            if (largest >= smallest) return false;
        } else if (entity->getAlive() && largest >= entity->getActualArea()) {
            return false;
        }
    }
    return true;
}

bool PlaySession::isVictoryRouteDue() const { return timeSinceVictory > kEndWait; }

bool PlaySession::isFailureRouteDue() const { return timeSinceFailure > kEndWait; }

void PlaySession::playVictoryExplosions() {
    ParticleEngine* overlay = ParticleOverlay::ofManager();
    SpriteToScreen mapping;
    setToScreen(mapping);
    for (const auto& goo : greyGoos) {
        if (!goo) continue;
        for (int i = 0; overlay && i < kBurstParticles; ++i) {
            Particle* p = overlay->popInactive();
            if (!p) continue;
            p->setParticleType(kBurstParticleType);
            const double direction = ZGUI::randomDouble(0.0, 360.0);
            ZGUI::Vector2d offset;
            offset.setPolar(ZGUI::randomDouble(0.0, goo->getWidth() / 2.0), direction);
            const ZGUI::Vector2d start = goo->getPos() + offset;
            p->pos = ZGUI::Vector2d(mapping.spriteToScreenX(start.x), mapping.spriteToScreenY(start.y));
            p->vel.setPolar(ZGUI::randomDouble(kBurstMinSpeed, kBurstMaxSpeed), direction);
            p->angle = float(ZGUI::randomDouble(0.0, 360.0));
            p->red = float(ZGUI::randomDouble(kBurstMinChannel, 1.0));
            p->green = float(ZGUI::randomDouble(kBurstMinChannel, 1.0));
            p->blue = float(ZGUI::randomDouble(kBurstMinChannel, 1.0));
            p->alpha = 1.0f;
            p->size = float(ZGUI::randomDouble(kBurstMinSize, kBurstMaxSize));
            p->life = float(ZGUI::randomDouble(kBurstMinLife, kBurstMaxLife));
            p->additive = true;
            overlay->pushActive(p);
        }
        if (goo->getAlive() && goo->getEntityGooSounds()) goo->getEntityGooSounds()->playVictorySound();
    }
}
