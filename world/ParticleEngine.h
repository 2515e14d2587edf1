#pragma once
// A fixed pool of reusable particles: emitters take an idle one, set it up
// and hand it back as active; each update moves the active ones and returns
// those whose life is over. Nothing is allocated after construction. Owns
// every particle, also one an emitter has taken and not yet handed back.
#include "platform/str.h"

#include <array>
#include <memory>
#include <vector>

class MultiLevel;
class Particle;
class SpriteToScreen;

namespace ZGUI {
class ImageMapCellPair;
class Window;
}  // namespace ZGUI

class ParticleEngine {
public:
    static constexpr int kNumParticleTypes = 7;

    // count particles, all idle; the pictures of the particle types are looked up once.
    ParticleEngine(ZGUI::Window* window, int count);
    ~ParticleEngine();
    ParticleEngine(const ParticleEngine&) = delete;
    ParticleEngine& operator=(const ParticleEngine&) = delete;

    // The last idle particle, reset; null when none is idle. Hand it to pushActive.
    Particle* popInactive();
    void pushActive(Particle* particle);
    // Every active particle moves on by dt seconds; the dead ones go back to
    // the pool.
    void update(double dt);
    void draw(SpriteToScreen* m);
    // Every active particle back to the pool (taken from the end, so their order reverses).
    void clearActive();
    void convertOldToCurrentLevel(MultiLevel* ml);

    // The picture of a particle type; null for an unknown type or cell.
    ZGUI::ImageMapCellPair* getParticleImage(int type) const;
    int getNumActive() const { return int(active.size()); }
    int getNumInactive() const { return int(inactive.size()); }
    const std::vector<Particle*>& getActive() const { return active; }

private:
    ZGUI::Window* window;
    std::vector<std::unique_ptr<Particle>> particles;
    std::vector<Particle*> active;
    std::vector<Particle*> inactive;
    std::array<ZGUI::ImageMapCellPair*, kNumParticleTypes> particleImages{};
};
