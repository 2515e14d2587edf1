// The software renderer: frames of N rotated, tinted textured quads at 800 x 600.
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"
#include "platform/TWindowManager.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Kit : BenchPlatform {
    Kit() : BenchPlatform(Data::kEmpty) {}
};

void BM_RotatedTintedQuads(benchmark::State& state) {
    Kit kit;
    TRenderer* r = TRenderer::GetInstance();
    // A 64 x 64 picture with a soft round alpha, like a sprite cell.
    auto tex = TTexture::Create(64, 64, true);
    uint32_t pitch = 0;
    uint32_t* p = tex->Lock(&pitch);
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const int dx = int(x) - 32, dy = int(y) - 32;
            const uint32_t a = dx * dx + dy * dy < 900 ? 255u : 0u;
            p[y * pitch + x] = (a << 24) | (x * 4 << 16) | (y * 4 << 8) | 0x80u;
        }
    tex->Unlock();
    const int n = int(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        r->BeginFrame();
        r->Begin2d();
        for (int i = 0; i < n; ++i) {
            TDrawSpec spec;
            const float angle = float(i + frame) * 0.05f;
            spec.mMatrix = TMat3::Translation(float((i * 37) % 800), float((i * 53) % 600)) * TMat3::Rotation(angle);
            spec.mTint = TColor(float(i % 3) / 2, 0.8f, float(i % 5) / 4, 1);
            spec.mAlpha = 0.8f;
            tex->DrawSprite(spec);
        }
        r->End2d();
        r->Present();
        ++frame;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    state.counters["quads/frame"] = n;
}
BENCHMARK(BM_RotatedTintedQuads)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
