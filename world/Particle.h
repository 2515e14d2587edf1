#pragma once
// One reusable effect particle: a picture centred on a position, moving,
// turning, growing and fading over its life. Emitters set the public fields
// between ParticleEngine::popInactive and ParticleEngine::pushActive. Owned
// by its engine.
//
// Units: world units (screen pixels for a particle drawn without a mapping)
// and per second, degrees, seconds.
#include "zgui/core/Vector2d.h"

class MultiLevel;
class ParticleEngine;
class SpriteToScreen;

namespace ZGUI {
class ImageMap;
class Window;
}  // namespace ZGUI

class Particle {
public:
    Particle(ZGUI::Window* window, ParticleEngine* engine);

    // Back to a fresh particle: no picture, white, opaque, size 1, angle 1,
    // no growth or spin, no age or life, normal blending. Position and
    // velocity stay; the emitter sets them.
    void init();
    // The picture of that row of the engine's table (types 0 to 6).
    void setParticleType(int type);
    // One step of dt seconds: age, move, turn, fade and grow; dead once the
    // age passes the life.
    void update(float dt);
    // Centred on its position at its width; null mapping: screen pixels.
    void draw(SpriteToScreen* m);
    // Into the next level's coordinates when a multi-level moves on.
    void convertOldToCurrentLevel(MultiLevel* ml);

    ZGUI::Window* window;
    ParticleEngine* engine;
    ZGUI::ImageMap* imageMap = nullptr;
    int cell = -1;
    ZGUI::Vector2d pos;
    ZGUI::Vector2d vel;
    float red = 1, green = 1, blue = 1, alpha = 1;
    float fade = 1;  // 1 - age / life
    float size = 1;  // the drawn width
    float sizeVel = 0;
    float angle = 1;
    float angleVel = 0;
    float age = 0;
    float life = 0;
    bool additive = false;
    bool dead = false;
};
