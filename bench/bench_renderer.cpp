// Sprites on the software renderer (what --headless and machines without an
// accelerated renderer draw with): frames of N turned, tinted,
// half-transparent 64 x 64 quads drawn by the kit, against a bare SDL loop
// drawing the same quads with the same sampling into the same 800 x 600
// picture and scaling it to the same screen as the kit does. One run times
// both, frame by frame, and reports the ratio.
#include "platform/TPlatform.h"
#include "platform/TRenderer.h"
#include "platform/TTexture.h"

#include "BenchPlatform.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kPictureWidth = 800, kPictureHeight = 600;
constexpr int kSide = 64;

// A 64 x 64 picture with a round alpha, like a sprite cell.
std::vector<uint32_t> spritePixels() {
    std::vector<uint32_t> p(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            const uint32_t a = dx * dx + dy * dy < 900 ? 255u : 0u;
            p[size_t(y * kSide + x)] = (a << 24) | (uint32_t(x) * 4 << 16) | (uint32_t(y) * 4 << 8) | 0x80u;
        }
    return p;
}

// Quad i of a frame: centre, turn (radians, clockwise on the screen) and tint.
struct Quad {
    float x, y, angle;
    TColor tint;
};

Quad quad(int i, int frame) {
    return Quad{float((i * 37) % kPictureWidth), float((i * 53) % kPictureHeight), float(i + frame) * 0.05f,
                TColor(float(i % 3) / 2, 0.8f, float(i % 5) / 4, 0.8f)};
}

// The bare loop: its own software renderer on a screen of the same size, the
// picture in a render target when the screen has another size.
class BareLoop {
public:
    BareLoop(int screenWidth, int screenHeight, SDL_ScaleMode sampling) {
        mScreen = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        mRenderer = SDL_CreateSoftwareRenderer(mScreen);
        const std::vector<uint32_t> pixels = spritePixels();
        mSprite = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        SDL_UpdateTexture(mSprite, nullptr, pixels.data(), kSide * 4);
        SDL_SetTextureBlendMode(mSprite, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(mSprite, sampling);
        if (screenWidth != kPictureWidth || screenHeight != kPictureHeight) {
            mPicture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kPictureWidth,
                                         kPictureHeight);
            SDL_SetTextureBlendMode(mPicture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(mPicture, SDL_ScaleModeLinear);
            const double scale = std::min(double(screenWidth) / kPictureWidth, double(screenHeight) / kPictureHeight);
            mLetterbox.w = int(std::lround(kPictureWidth * scale));
            mLetterbox.h = int(std::lround(kPictureHeight * scale));
            mLetterbox.x = (screenWidth - mLetterbox.w) / 2;
            mLetterbox.y = (screenHeight - mLetterbox.h) / 2;
        }
    }
    ~BareLoop() {
        if (mPicture) SDL_DestroyTexture(mPicture);
        SDL_DestroyTexture(mSprite);
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mScreen);
    }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    void drawFrame(int quads, int frame) {
        SDL_SetRenderTarget(mRenderer, mPicture);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        for (int i = 0; i < quads; ++i) {
            const Quad q = quad(i, frame);
            const TColor32 c(q.tint);
            SDL_SetTextureColorMod(mSprite, c.Red(), c.Green(), c.Blue());
            SDL_SetTextureAlphaMod(mSprite, c.Alpha());
            const SDL_FRect dest{q.x - kSide / 2.0f, q.y - kSide / 2.0f, float(kSide), float(kSide)};
            SDL_RenderCopyExF(mRenderer, mSprite, nullptr, &dest, double(q.angle) * 180.0 / M_PI, nullptr,
                              SDL_FLIP_NONE);
        }
        if (mPicture) {
            SDL_SetRenderTarget(mRenderer, nullptr);
            SDL_RenderClear(mRenderer);
            SDL_RenderCopy(mRenderer, mPicture, nullptr, &mLetterbox);
        }
        SDL_RenderFlush(mRenderer);
    }

private:
    SDL_Surface* mScreen = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mSprite = nullptr;
    SDL_Texture* mPicture = nullptr;
    SDL_Rect mLetterbox{};
};

// The kit full screen on a headless screen of the given size.
struct Kit : BenchPlatform {
    Kit(int screenWidth, int screenHeight) : BenchPlatform(Data::kEmpty) {
        TPlatform::GetInstance()->SetHeadlessScreen(screenWidth, screenHeight);
        TPlatform::GetInstance()->SetDisplay(kPictureWidth, kPictureHeight, true);
    }
};

void drawKitFrame(TTexture& sprite, int quads, int frame) {
    TRenderer* r = TRenderer::GetInstance();
    r->BeginFrame();
    r->Begin2d();
    for (int i = 0; i < quads; ++i) {
        const Quad q = quad(i, frame);
        TDrawSpec spec;
        spec.mMatrix = TMat3::Translation(q.x, q.y) * TMat3::Rotation(q.angle);
        spec.mTint = q.tint;
        sprite.DrawSprite(spec);
    }
    r->End2d();
    r->Present();
}

// Arguments: quads per frame, screen width, screen height.
void BM_SpritesAgainstBareSdl(benchmark::State& state) {
    const int quads = int(state.range(0));
    Kit kit(int(state.range(1)), int(state.range(2)));
    auto sprite = TTexture::Create(kSide, kSide, true);
    uint32_t pitch = 0;
    uint32_t* p = sprite->Lock(&pitch);
    const std::vector<uint32_t> pixels = spritePixels();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) p[size_t(y) * pitch + size_t(x)] = pixels[size_t(y * kSide + x)];
    sprite->Unlock();
    // The software renderer turns pictures by their nearest texels; so does the bare loop.
    BareLoop bare(int(state.range(1)), int(state.range(2)), SDL_ScaleModeNearest);

    double kitSeconds = 0, bareSeconds = 0;
    int frame = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        drawKitFrame(*sprite, quads, frame);
        const auto t1 = std::chrono::steady_clock::now();
        bare.drawFrame(quads, frame);
        const auto t2 = std::chrono::steady_clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        kitSeconds += a;
        bareSeconds += b;
        state.SetIterationTime(a + b);
        ++frame;
    }
    const double frames = double(state.iterations());
    state.counters["kit_ms/frame"] = kitSeconds / frames * 1e3;
    state.counters["bare_ms/frame"] = bareSeconds / frames * 1e3;
    state.counters["kit/bare"] = kitSeconds / bareSeconds;
}
BENCHMARK(BM_SpritesAgainstBareSdl)
    ->Args({500, 800, 600})
    ->Args({500, 1280, 800})
    ->Args({2000, 1280, 800})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
