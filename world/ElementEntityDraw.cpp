// ElementEntity: drawing, the posing of the current look, and the one-shot
// and looping sounds.
#include "world/ElementEntity.h"

#include "world/EntityGooSounds.h"
#include "world/ShapeDef.h"
#include "world/ShapeDefs.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "world/VisualRep.h"
#include "world/WorldHost.h"
#include "zgui/core/Timer.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/Shapes.h"
#include "zgui/media/SoundEffect.h"
#include "zgui/media/SoundEffectLoop.h"
#include "zgui/media/Sprite.h"

namespace {

// The width an entity's look is told when it must not switch to its small form.
constexpr double kNoMiniWidth = 1000.0;

}  // namespace

// ------------------------------------------------------------------ drawing

void ElementEntity::draw(SpriteToScreen* screen) {
    // The owed steps are taken before the look and the sprite are read.
    // Drawing changes nothing the count of quiet updates rests on (the
    // controllers, the place, the look chosen), so a resting entity drawn
    // between two updates goes on leaving its steps owed.
    if (owed.updates > 0) takeOwedSteps();
    if (entityEmitter && !screen->getIsLevelEditor()) return;
    if (!screen->shouldDrawElement(this)) return;
    if (screen->getHighDetail() || width > minShadowWidth) drawShadow(screen);
    drawBase(screen);
}

void ElementEntity::drawShadow(SpriteToScreen* screen) {
    if (shadowType == 2)
        drawShadowSelf(screen);
    else if (shadowType == 1 && shadowPair)
        drawShadowShape(screen);
}

void ElementEntity::poseSprite(ZGUI::Vector2d position) {
    sprite->setPos(position);
    sprite->setAngle(flipY ? -angle : angle);
    sprite->setClipSource(true, clipLeft, clipTop, clipRight, clipBottom);
    sprite->setFlip(false, flipY);
    sprite->setScaleDraw(width / naturalWidth);
}

void ElementEntity::drawShadowSelf(SpriteToScreen* screen) {
    ZGUI::Vector2d offset = shadowOffsetEnt * width;
    ZGUI::Colour black(0.0f, 0.0f, 0.0f, float(shadowOpacity * screen->getOpacity()));
    if (sprite) {
        poseSprite(pos + offset);
        sprite->drawForceColour(screen, black);
    }
    applyPendingPose();
    if (currentVisualRep >= 0) visualReps[size_t(currentVisualRep)]->drawForceAllColour(screen, black, offset);
}

void ElementEntity::drawShadowShape(SpriteToScreen* screen) {
    ZGUI::ImageMap* map = shadowPair->getImageMap();
    ZGUI::Vector2d src = shadowSourceOffsetEnt;
    if (flipY) src.y = -src.y;
    src.rotatePoint(angle);
    const ZGUI::Vector2d centre = pos + (src + shadowOffsetEnt) * width;
    if (map) {
        map->setCell(shadowPair->getCell());
        const int w = map->getCellWidth(), h = map->getCellHeight();
        if (w > 0 && h > 0) {
            map->setBlitColour(1.0f, 1.0f, 1.0f, 1.0f);
            map->blitAlphaFxFCenterStretch(float(screen->spriteToScreenX(centre.x)),
                                           float(screen->spriteToScreenY(centre.y)), float(angle),
                                           float(screen->spriteToScreenWidth(shadowWidthEnt * width) / w),
                                           float(screen->spriteToScreenHeight(shadowHeightEnt * height) / h),
                                           float(shadowOpacity * screen->getOpacity()), false, false);
        }
    }
    if (screen->showCollisionInfo) {
        const ZGUI::Vector2d casting = pos + src * width;
        ZGUI::Shapes::instance()->addDelayDrawFillCircle(true, casting.x, casting.y, 2, 1, 1, 0, 0.7);
        ZGUI::Shapes::instance()->addDelayDrawFillCircle(true, centre.x, centre.y, 2, 0, 1, 1, 0.7);
    }
}

void ElementEntity::drawBase(SpriteToScreen* screen) {
    // Victims first, so they appear under their eater.
    for (const auto& victim : eatenEntities) victim->draw(screen);
    const float alpha = float(colour.a * screen->getOpacity());
    if (sprite) {
        poseSprite(pos);
        sprite->setBlitColour(colour.r, colour.g, colour.b, alpha);
        sprite->draw(screen);
    }
    applyPendingPose();
    if (currentVisualRep >= 0) {
        VisualRep& look = *visualReps[size_t(currentVisualRep)];
        look.setBlitColour(colour.r, colour.g, colour.b, alpha);
        look.draw(screen);
    }
    if (screen->showCollisionInfo && screen->getIsLevelEditor()) drawShapes(screen);
    if (screen->showPaths)
        ZGUI::Shapes::instance()->drawCircleEdge(screen, pos.x, pos.y, width * animFeetDistFromCenter, 1, 1, 0, 0.5);
}

void ElementEntity::drawShapes(SpriteToScreen* screen) {
    if (!shapeDefs) return;
    for (const auto& shape : shapeDefs->getShapes())
        shape->draw(screen, pos, angle, width, flipY, ZGUI::Colour(0), false);
    if (const auto& small = shapeDefs->getSmallShape()) small->draw(screen, pos, angle, width, flipY, ZGUI::Colour(5), false);
}

// -------------------------------------------------------------------- looks

namespace {

void placeLook(VisualRep& look, ZGUI::Vector2d pos, double angle, bool flipY, double drawScale) {
    look.setPos(pos);
    look.setAngle(flipY ? -angle : angle);
    look.setClipSource(false, 0, 0, 0, 0);
    look.setFlip(false, flipY);
    look.setScaleDraw(drawScale);
}

}  // namespace

void ElementEntity::applyPendingPose() const {
    if (pendingPose.look < 0) return;
    const PendingPose p = pendingPose;
    pendingPose.look = -1;
    if (size_t(p.look) < visualReps.size()) placeLook(*visualReps[size_t(p.look)], p.pos, p.angle, p.flipY, p.drawScale);
}

void ElementEntity::initActiveVisualRep(const WorldTick& tick) {
    settleRest();
    applyPendingPose();
    if (currentVisualRep < 0) return;
    VisualRep& look = *visualReps[size_t(currentVisualRep)];
    placeLook(look, pos, angle, flipY, drawScale);
    look.setMiniVars(dontUseMini ? kNoMiniWidth : width, !dontUseMini && beingEaten);
    look.updateDontAnim(this, tick);
}

void ElementEntity::updateCurrentLook(const WorldTick& tick, double moveSpeed) {
    VisualRep& look = *visualReps[size_t(currentVisualRep)];
    if (startAnimAtRandom) look.randomizeAnimPos();
    if (getAlive()) look.setMoveSpeed(moveSpeed);
    // Another look's waiting pose is given first, so every look holds what
    // it was last posed with.
    if (pendingPose.look != currentVisualRep) applyPendingPose();
    if (look.posedOnlyToDraw()) {
        pendingPose.look = currentVisualRep;
        pendingPose.pos = pos;
        pendingPose.angle = angle;
        pendingPose.flipY = flipY;
        pendingPose.drawScale = drawScale;
    } else {
        placeLook(look, pos, angle, flipY, drawScale);
    }
    look.setMiniVars(dontUseMini ? kNoMiniWidth : width, !dontUseMini && beingEaten);
    look.update(this, tick);
}

void ElementEntity::drawToScreen(ZGUI::Vector2d screenPos, double drawAngle, double drawWidth, double opacity,
                                 bool shadowOnly, float, ZGUI::Vector2d) {
    if (aspectRatio > 1.0) drawWidth /= aspectRatio;
    const ZGUI::Vector2d oldPos = pos;
    const double oldAngle = angle, oldWidth = width;
    const bool oldDontUseMini = dontUseMini;
    dontUseMini = true;
    angle = drawAngle;
    width = drawWidth;
    calcOtherVars();
    // A camera at the world's origin on the game's screen: the screen's
    // centre is the origin.
    SpriteCamera camera;
    camera.setOpacity(opacity);
    const int screenWidth = camera.getViewWidth(), screenHeight = camera.getViewHeight();
    // Straight into the field: the entity must not move in its quadtree.
    pos = ZGUI::Vector2d(screenPos.x - screenWidth / 2.0, screenPos.y - screenHeight / 2.0);
    // Posed for the picture alone, as by one fixed step without a host.
    initActiveVisualRep(WorldTick{ZGUI::Timer::kFixedStep, nullptr});

    SpriteToScreen screen;
    screen.setToCamera(&camera, 1.0, 1.0, 0, 0, screenWidth, screenHeight);
    if (shadowOnly)
        drawShadow(&screen);
    else
        drawBase(&screen);

    dontUseMini = oldDontUseMini;
    pos = oldPos;
    angle = oldAngle;
    width = oldWidth;
    calcOtherVars();
}

// ------------------------------------------------------------------- sounds

void ElementEntity::playOneShot(SoundEffect* sound, WorldHost* host) {
    if (!sound) return;
    float volume = 1.0f, pan = 0.0f;
    getVolumePan(volume, pan, host);
    sound->play(volume, pan);
}

void ElementEntity::playEatenSound(WorldHost* host) {
    if (entityGooSounds)
        entityGooSounds->playEatenSound(host);
    else
        playOneShot(eatenSound, host);
}

void ElementEntity::playDamageSound(WorldHost* host) {
    if (entityGooSounds)
        entityGooSounds->playDamageSound(host);
    else
        playOneShot(damageSound, host);
}

void ElementEntity::updateLoopSounds(WorldHost* host) {
    if (!loopSound) return;
    // Holding no voice, an entity too small for its looping sound to be
    // heard (a volume of 0 whatever the distance) would ask for one and get
    // none: the request is not made. Up to 70 squared the size multiplier
    // is 0 without being worked out.
    if (loopSoundVoice < 0 && (!firstLoopSound || firstLoopSoundVoice < 0) && !player &&
        ((actualArea >= 0.0 && actualArea <= 4900.0) || float(getSoundSizeMultiplierLoopSound()) == 0.0f))
        return;
    float volume = 0.0f, pan = 0.0f;
    getVolumePanLoopSound(volume, pan, host);
    if (firstLoopSound && activeControllerIsFirst) {
        firstLoopSoundVoice = firstLoopSound->play(volume, pan, firstLoopSoundVoice, this);
        stopLoopSound();
    } else {
        loopSoundVoice = loopSound->play(volume, pan, loopSoundVoice, this);
        if (firstLoopSound) stopFirstLoopSound();
    }
}

void ElementEntity::stopFirstLoopSound() {
    if (firstLoopSound && firstLoopSoundVoice >= 0) firstLoopSound->stop(firstLoopSoundVoice, this);
}

void ElementEntity::stopLoopSound() {
    if (loopSound && loopSoundVoice >= 0) loopSound->stop(loopSoundVoice, this);
}

void ElementEntity::stopLoopSounds() {
    stopFirstLoopSound();
    stopLoopSound();
}
