/*
 * Steps and draws one pooled picture whose age drives both its fade and its death. The engine
 * resets it when handing it out, the emitter fills in the fields, and update then runs until dead
 * is set, which the engine reads to take it back. A particle without a picture still ages but
 * draws nothing.
 */
#include "world/Particle.h"

#include "world/MultiLevel.h"
#include "world/ParticleEngine.h"
#include "world/SpriteToScreen.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"

Particle::Particle(ZGUI::Window* window_, ParticleEngine* engine_) : window(window_), engine(engine_) { init(); }

void Particle::init() {
    imageMap = nullptr;
    cell = -1;
    red = green = blue = alpha = 1;
    fade = 1;
    size = 1;
    sizeVel = 0;
    angle = 1;
    angleVel = 0;
    age = 0;
    life = 0;
    additive = false;
    dead = false;
}

void Particle::setParticleType(int type) {
    ZGUI::ImageMapCellPair* pair = engine ? engine->getParticleImage(type) : nullptr;
    imageMap = pair ? pair->imageMap : nullptr;
    cell = pair ? pair->cell : -1;
}

void Particle::update(float dt) {
    age += dt;
    // The test is strict, so a step landing exactly on life still counts, at fade 0. With a life
    // of 0, a positive step ends here, before the division by life.
    if (age > life) {
        dead = true;
        return;
    }
    pos += vel * dt;
    angle += dt * angleVel;
    // One turn of correction is enough while a step spins less than 360 degrees: 170 + 20 gives
    // 190, which becomes -170.
    if (angle < -180)
        angle += 360;
    else if (angle > 180)
        angle -= 360;
    fade = 1 - age / life;
    size += dt * sizeVel;
}

void Particle::draw(SpriteToScreen* m) {
    if (!imageMap) return;
    if (additive)
        imageMap->setAdditiveBlending();
    else
        imageMap->setNormalBlending();
    imageMap->setCell(cell);
    imageMap->setBlitColour(red, green, blue, alpha);
    const double x = m ? m->spriteToScreenX(pos.x) : pos.x;
    const double y = m ? m->spriteToScreenY(pos.y) : pos.y;
    const double w = m ? m->spriteToScreenWidth(size) : size;
    // The blit takes a scale, not a width: a cell 64 wide drawn at width 32 is scaled by 0.5. A
    // cell without width is skipped, as it would divide by zero.
    const double cw = imageMap->getCellOrigWidth();
    if (cw > 0) imageMap->blitAlphaFxFCenter(float(x), float(y), angle, float(w / cw), fade, false, false);
    if (additive) imageMap->setNormalBlending();
}

void Particle::convertOldToCurrentLevel(MultiLevel* ml) {
    if (!ml) return;
    pos = ml->oldToCurrentLevelPoint(pos);
    size = float(ml->oldToCurrentLevelDistance(size));
    // Velocity is converted as a distance, not as a point, so a shift of origin between levels
    // moves only the position.
    vel.x = ml->oldToCurrentLevelDistance(vel.x);
    vel.y = ml->oldToCurrentLevelDistance(vel.y);
}
