/*
 * Cycles a fixed set of particles between an idle and an active list of plain pointers, while a
 * third list owns them. A taken particle is in neither list until it is handed back, and it
 * becomes idle again when an update finds it dead or the active list is cleared. Drawing and level
 * conversion reach active particles only.
 */
#include "world/ParticleEngine.h"

#include "world/Particle.h"
#include "zgui/media/ImageMaps.h"

namespace {

// The picture of each particle type, by cell name.
constexpr const char* kParticleCells[ParticleEngine::kNumParticleTypes] = {
    "particle1", "particle1", "particle2", "particle3", "particle1", "particle5", "particle1",
};

}  // namespace

ParticleEngine::ParticleEngine(ZGUI::Window* window_, int count) : window(window_) {
    // A negative count gives an empty pool. Each list has room for the whole pool, so it does not
    // reallocate while a particle is listed at most once.
    const size_t n = count > 0 ? size_t(count) : 0;
    particles.reserve(n);
    active.reserve(n);
    inactive.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        particles.push_back(std::make_unique<Particle>(window, this));
        inactive.push_back(particles.back().get());
    }
    ZGUI::ImageMaps* maps = ZGUI::ImageMaps::instance();
    for (int t = 0; t < kNumParticleTypes; ++t) particleImages[size_t(t)] = maps->getPair(kParticleCells[t]);
}

ParticleEngine::~ParticleEngine() = default;

Particle* ParticleEngine::popInactive() {
    if (inactive.empty()) return nullptr;
    Particle* p = inactive.back();
    inactive.pop_back();
    p->init();
    return p;
}

void ParticleEngine::pushActive(Particle* particle) {
    if (particle) active.push_back(particle);
}

void ParticleEngine::update(double dt) {
    // Survivors keep their order; the dead join the pool in list order.
    size_t kept = 0;
    // Compacts the list in place: kept never passes the entry being read, so no unread pointer is
    // overwritten. With A, B and C where B dies, C moves to slot 1 and the list shrinks to 2.
    for (Particle* p : active) {
        p->update(float(dt));
        if (p->dead)
            inactive.push_back(p);
        else
            active[kept++] = p;
    }
    active.resize(kept);
}

void ParticleEngine::draw(SpriteToScreen* m) {
    for (Particle* p : active) p->draw(m);
}

void ParticleEngine::clearActive() {
    while (!active.empty()) {
        inactive.push_back(active.back());
        active.pop_back();
    }
}

void ParticleEngine::convertOldToCurrentLevel(MultiLevel* ml) {
    for (Particle* p : active) p->convertOldToCurrentLevel(ml);
}

ZGUI::ImageMapCellPair* ParticleEngine::getParticleImage(int type) const {
    if (type < 0 || type >= kNumParticleTypes) return nullptr;
    return particleImages[size_t(type)];
}
