// Pictures per frame: 2,000 animated sprites and 300 particles, updated on
// the fixed step and drawn through a camera mapping on the software renderer
// (what --headless draws with), from the built data set's pictures.
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TWindowManager.h"
#include "world/Particle.h"
#include "world/ParticleEngine.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Random.h"
#include "zgui/core/Timer.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/media/Sprite.h"
#include "zgui/ui/Manager.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

// Counts the heap allocations of the game code, to show that the particle
// pool allocates nothing once made.
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// GCC inlines these into callers and then takes the malloc and free pairs
// for mismatched operator new and free: a false report for replacements.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();  // out of memory: a benchmark has nothing to fall back on
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kSprites = 2000;
constexpr int kParticles = 300;

// The built data set with every picture loaded.
struct Kit : BenchPlatform {
    Kit() {
        ZGUI::ImageMaps::instance()->setAllNeeded(true);
        ZGUI::ImageMaps::instance()->loadUnloadNeeded();
    }
};

// 2,000 sprites playing the data set's animations at different moments,
// some turned, mirrored or with a shadow, spread over a 1600 x 1200 world.
std::vector<ZGUI::Sprite> makeSprites() {
    std::vector<ZGUI::AnimationDef*> defs;
    for (const auto& [name, def] : ZGUI::AnimationDefs::instance()->getAnimationDefs()) defs.push_back(def.get());
    std::vector<ZGUI::Sprite> sprites(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        ZGUI::Sprite& s = sprites[size_t(i)];
        ZGUI::AnimationDef* def = defs[size_t(i) % defs.size()];
        s.playAnimation(def, 0.5 + (i % 7) * 0.25, nullptr);
        s.getAnimation()->setTimePosition(def->getTime() * (i % 13) / 13.0);
        s.setPos(ZGUI::Vector2d((i * 37) % 1600, (i * 53) % 1200));
        s.setWidth(48 + (i % 5) * 16);
        s.setAngle((i % 9) * 40);
        s.setFlip(i % 2, i % 3 == 0);
        if (i % 4 == 0) s.setShadow(true, 4, 6);
    }
    return sprites;
}

// Tops the engine up to all of its particles, as a big burst would.
void emitAll(ParticleEngine& engine) {
    while (Particle* p = engine.popInactive()) {
        p->setParticleType(int(ZGUI::randomInt(0, 7)));
        p->pos = ZGUI::Vector2d(ZGUI::randomDouble(0, 1600), ZGUI::randomDouble(0, 1200));
        p->vel.setPolar(ZGUI::randomDouble(50, 300), ZGUI::randomDouble(0, 360));
        p->size = float(ZGUI::randomDouble(10, 50));
        p->angleVel = float(ZGUI::randomDouble(-180, 180));
        p->life = float(ZGUI::randomDouble(0.3, 1.5));
        p->additive = ZGUI::randomBool();
        engine.pushActive(p);
    }
}

SpriteToScreen camera() {
    SpriteToScreen m;
    m.spriteRight = 1600;
    m.spriteBottom = 1200;
    m.displayWidth = 800;
    m.displayHeight = 600;
    m.updateSpriteCoords();
    return m;
}

// One update of everything (the fixed step): animations advance, particles move and expire.
void BM_UpdateSpritesAndParticles(benchmark::State& state) {
    Kit kit;
    std::vector<ZGUI::Sprite> sprites = makeSprites();
    ParticleEngine engine(nullptr, kParticles);
    const long before = gAllocations;
    long frames = 0;
    for (auto _ : state) {
        emitAll(engine);
        for (ZGUI::Sprite& s : sprites) s.update(ZGUI::Timer::kFixedStep);
        engine.update(ZGUI::Timer::kFixedStep);
        ++frames;
    }
    state.counters["allocs/frame"] = double(gAllocations - before) / double(frames);
    state.SetItemsProcessed(int64_t(state.iterations()) * (kSprites + kParticles));
}
BENCHMARK(BM_UpdateSpritesAndParticles)->Unit(benchmark::kMicrosecond);

// A whole frame: update, then draw every sprite and particle through the
// camera on the software renderer and present.
void BM_FrameOfSpritesAndParticles(benchmark::State& state) {
    Kit kit;
    std::vector<ZGUI::Sprite> sprites = makeSprites();
    ParticleEngine engine(nullptr, kParticles);
    SpriteToScreen m = camera();
    TRenderer* r = TRenderer::GetInstance();
    for (auto _ : state) {
        emitAll(engine);
        for (ZGUI::Sprite& s : sprites) s.update(ZGUI::Timer::kFixedStep);
        engine.update(ZGUI::Timer::kFixedStep);
        r->BeginFrame();
        r->Begin2d();
        for (ZGUI::Sprite& s : sprites) s.draw(&m);
        engine.draw(&m);
        r->End2d();
        r->Present();
    }
    state.counters["sprites"] = kSprites;
    state.counters["particles"] = kParticles;
}
BENCHMARK(BM_FrameOfSpritesAndParticles)->Unit(benchmark::kMillisecond);

// The same frame with every picture drawn 4 world units (2 pixels) wide:
// the cost of the calls with almost no pixels to fill.
void BM_FrameOfTinySprites(benchmark::State& state) {
    Kit kit;
    std::vector<ZGUI::Sprite> sprites = makeSprites();
    for (ZGUI::Sprite& s : sprites) s.setWidth(4);
    ParticleEngine engine(nullptr, kParticles);
    SpriteToScreen m = camera();
    TRenderer* r = TRenderer::GetInstance();
    for (auto _ : state) {
        emitAll(engine);
        for (Particle* p : engine.getActive()) p->size = 4;
        for (ZGUI::Sprite& s : sprites) s.update(ZGUI::Timer::kFixedStep);
        engine.update(ZGUI::Timer::kFixedStep);
        r->BeginFrame();
        r->Begin2d();
        for (ZGUI::Sprite& s : sprites) s.draw(&m);
        engine.draw(&m);
        r->End2d();
        r->Present();
    }
}
BENCHMARK(BM_FrameOfTinySprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
