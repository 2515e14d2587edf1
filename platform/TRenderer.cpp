#include "platform/TRenderer.h"

#include "platform/TDebug.h"
#include "platform/TTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace {

TRenderer* gRenderer = nullptr;

SDL_BlendMode sdlBlend(int mode) { return mode == TRenderer::kBlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

SDL_Color sdlColor(TColor32 c) { return SDL_Color{c.Red(), c.Green(), c.Blue(), c.Alpha()}; }

TRect intersect(const TRect& a, const TRect& b) {
    TRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

}  // namespace

TRenderer* TRenderer::GetInstance() {
    if (!gRenderer) gRenderer = new TRenderer;
    return gRenderer;
}

void TRenderer::DeleteInstance() {
    delete gRenderer;
    gRenderer = nullptr;
}

TRenderer::~TRenderer() { Shutdown(); }

bool TRenderer::Init(SDL_Window* window, int width, int height, bool vsync, str& error) {
    Shutdown();
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
    mVSync = vsync;
    if (window) {
        uint32_t flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        mRenderer = SDL_CreateRenderer(window, -1, flags);
        mSoftware = false;
        if (!mRenderer) {
            mRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            mSoftware = true;
        }
        if (!mRenderer) {
            error = str("no renderer for the window: ") + SDL_GetError();
            return false;
        }
        // The software fallback was made without the flag; ask it too.
        if (mSoftware) applyVSync();
        SDL_RenderSetLogicalSize(mRenderer, mWidth, mHeight);
    } else if (!createOffscreen(mWidth, mHeight, error)) {
        Shutdown();
        return false;
    }
    SDL_SetRenderDrawBlendMode(mRenderer, sdlBlend(mBlendMode));
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    return true;
}

bool TRenderer::createOffscreen(int width, int height, str& error) {
    mOffscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mOffscreen) mRenderer = SDL_CreateSoftwareRenderer(mOffscreen);
    mSoftware = true;
    if (!mRenderer) {
        error = str("no software renderer: ") + SDL_GetError();
        return false;
    }
    mWidth = width;
    mHeight = height;
    SDL_SetRenderDrawBlendMode(mRenderer, mBlendMode == kBlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    return true;
}

void TRenderer::destroyDevice() {
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mOffscreen) SDL_FreeSurface(mOffscreen);
    mOffscreen = nullptr;
}

void TRenderer::SetLogicalSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!mRenderer || (width == mWidth && height == mHeight)) return;
    if (mOffscreen && !mTarget) {
        // A frame of the new size: the textures move their pixels to the new
        // renderer the next time they are drawn.
        for (TTexture* t : mTextures) t->ReleaseDeviceTexture();
        mTexture.reset();
        mClips.clear();
        destroyDevice();
        str error;
        if (!createOffscreen(width, height, error)) WriteErr("%s", error.c_str());
        return;
    }
    mWidth = width;
    mHeight = height;
    SDL_RenderSetLogicalSize(mRenderer, mWidth, mHeight);
}

void TRenderer::Shutdown() {
    for (TTexture* t : mTextures) t->ReleaseDeviceTexture();
    mTextures.clear();
    mTexture.reset();
    mTarget.reset();
    mClips.clear();
    mSavedClips.clear();
    destroyDevice();
    mFrameDepth = 0;
}

void TRenderer::SetVSync(bool on) {
    if (on == mVSync) return;
    mVSync = on;
    applyVSync();
}

void TRenderer::applyVSync() {
    // The headless frame is never shown, so it has nothing to wait for.
    if (!mRenderer || mOffscreen) return;
    if (SDL_RenderSetVSync(mRenderer, mVSync ? 1 : 0) != 0)
        WriteDbg("renderer: vertical sync not changed (%s)", SDL_GetError());
}

void TRenderer::SetOption(const str& key, const str& value) { mOptions[key] = value; }

str TRenderer::GetOption(const str& key) const {
    auto it = mOptions.find(key);
    return it == mOptions.end() ? str() : it->second;
}

bool TRenderer::Begin2d() {
    ++mFrameDepth;
    return mRenderer != nullptr;
}

void TRenderer::End2d() {
    if (mFrameDepth > 0) --mFrameDepth;
}

void TRenderer::BeginFrame() {
    if (!mRenderer) return;
    mClips.clear();
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
}

void TRenderer::Present() {
    if (!mRenderer) return;
    if (mOffscreen)
        SDL_RenderFlush(mRenderer);
    else
        SDL_RenderPresent(mRenderer);
}

void TRenderer::SetBlendMode(int mode) { mBlendMode = mode; }

void TRenderer::SetTexture(std::shared_ptr<TTexture> texture) { mTexture = std::move(texture); }

void TRenderer::applyClip() {
    if (!mRenderer) return;
    if (mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    const TRect& c = mClips.back();
    SDL_Rect r{c.left, c.top, c.GetWidth(), c.GetHeight()};
    if (r.w <= 0 || r.h <= 0) {
        // SDL treats an empty clip as none: clip to a spot outside the picture.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(mRenderer, &r);
}

void TRenderer::PushClippingRectangle(const TRect& rect) {
    mClips.push_back(mClips.empty() ? rect : intersect(mClips.back(), rect));
    applyClip();
}

void TRenderer::PopClippingRectangle() {
    if (!mClips.empty()) mClips.pop_back();
    applyClip();
}

bool TRenderer::GetClippingRectangle(TRect* rect) const {
    if (mClips.empty()) return false;
    if (rect) *rect = mClips.back();
    return true;
}

void TRenderer::PrepareDraw(TTexture* texture) {
    if (!mRenderer) return;
    if (mTarget) mTarget->MarkDrawnInto();
    if (texture) {
        if (SDL_Texture* t = texture->GetSDLTexture()) SDL_SetTextureBlendMode(t, sdlBlend(mBlendMode));
    } else {
        SDL_SetRenderDrawBlendMode(mRenderer, sdlBlend(mBlendMode));
    }
}

void TRenderer::record(TDrawRecord::Kind kind, const TVertexSet& vertices) {
    TDrawRecord r;
    r.kind = kind;
    r.blendMode = mBlendMode;
    r.texture = kind == TDrawRecord::kTriangles ? mTexture : nullptr;
    r.vertices.assign(vertices.GetVertices(), vertices.GetVertices() + vertices.GetCount());
    r.clipped = GetClippingRectangle(&r.clip);
    r.toTarget = mTarget != nullptr;
    mRecords.push_back(std::move(r));
}

void TRenderer::RecordSprite(const std::shared_ptr<TTexture>& texture, const TDrawSpec& spec,
                             const TTransformedLitVert corners[4]) {
    if (!mRecording) return;
    TDrawRecord r;
    r.kind = TDrawRecord::kSprite;
    r.blendMode = mBlendMode;
    r.texture = texture;
    r.vertices.assign(corners, corners + 4);
    r.clipped = GetClippingRectangle(&r.clip);
    r.toTarget = mTarget != nullptr;
    r.spec = spec;
    mRecords.push_back(std::move(r));
}

void TRenderer::DrawVertices(PrimitiveType type, const TVertexSet& vertices) {
    const TTransformedLitVert* v = vertices.GetVertices();
    const uint32_t count = vertices.GetCount();
    if (!v || count == 0) return;
    if (mRecording) record(type == kDrawLineList ? TDrawRecord::kLines : TDrawRecord::kTriangles, vertices);
    if (!mRenderer) return;

    if (type == kDrawTriangleList) {
        const uint32_t n = count - count % 3;
        std::vector<SDL_Vertex> sdl(n);
        for (uint32_t i = 0; i < n; ++i)
            sdl[i] = SDL_Vertex{{v[i].pos.x, v[i].pos.y}, sdlColor(v[i].color), {v[i].tex.x, v[i].tex.y}};
        TTexture* texture = mTexture.get();
        PrepareDraw(texture);
        SDL_RenderGeometry(mRenderer, texture ? texture->GetSDLTexture() : nullptr, sdl.data(), int(n), nullptr, 0);
        return;
    }

    // Line list: two vertices a line, drawn in the first vertex's colour. A
    // horizontal line covers the pixels from trunc(x0) up to, not including,
    // trunc(x1) on row trunc(y), the spans the text rasteriser emits.
    PrepareDraw(nullptr);
    for (uint32_t i = 0; i + 1 < count; i += 2) {
        const TTransformedLitVert& a = v[i];
        const TTransformedLitVert& b = v[i + 1];
        SDL_SetRenderDrawColor(mRenderer, a.color.Red(), a.color.Green(), a.color.Blue(), a.color.Alpha());
        if (a.pos.y == b.pos.y) {
            const float x0 = std::trunc(std::min(a.pos.x, b.pos.x)), x1 = std::trunc(std::max(a.pos.x, b.pos.x));
            if (x1 <= x0) continue;
            const SDL_FRect r{x0, std::floor(a.pos.y), x1 - x0, 1.0f};
            SDL_RenderFillRectF(mRenderer, &r);
        } else {
            SDL_RenderDrawLineF(mRenderer, a.pos.x, a.pos.y, b.pos.x, b.pos.y);
        }
    }
}

bool TRenderer::BeginRenderTarget(std::shared_ptr<TTexture> target, int) {
    if (!mRenderer || !target || !target->IsRenderTarget() || mTarget) return false;
    SDL_Texture* t = target->GetSDLTexture();
    if (!t) return false;
    if (SDL_SetRenderTarget(mRenderer, t) != 0) {
        WriteDbg("render target: %s", SDL_GetError());
        return false;
    }
    // Draw in the texture's own pixels, without the screen's scaling or clip.
    SDL_RenderSetLogicalSize(mRenderer, 0, 0);
    SDL_RenderSetViewport(mRenderer, nullptr);
    mSavedClips.swap(mClips);
    mClips.clear();
    applyClip();
    mTarget = std::move(target);
    return true;
}

void TRenderer::EndRenderTarget() {
    if (!mRenderer || !mTarget) return;
    SDL_RenderFlush(mRenderer);
    mTarget->MarkDrawnInto();
    mTarget.reset();
    SDL_SetRenderTarget(mRenderer, nullptr);
    if (!mOffscreen) SDL_RenderSetLogicalSize(mRenderer, mWidth, mHeight);
    mClips.swap(mSavedClips);
    mSavedClips.clear();
    applyClip();
}

void TRenderer::GetViewport(TRect* rect) const {
    if (rect) *rect = GetViewport();
}

TRect TRenderer::GetViewport() const { return TRect(0, 0, mWidth, mHeight); }

bool TRenderer::ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (!mRenderer) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    if (previous) SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_RenderFlush(mRenderer);
    bool ok = false;
    if (mOffscreen) {
        width = mOffscreen->w;
        height = mOffscreen->h;
        pixels.resize(size_t(width) * size_t(height));
        ok = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    } else {
        // The window's real pixels, letterboxing included.
        if (SDL_GetRendererOutputSize(mRenderer, &width, &height) == 0) {
            pixels.resize(size_t(width) * size_t(height));
            SDL_Rect all{0, 0, width, height};
            SDL_RenderSetLogicalSize(mRenderer, 0, 0);
            ok = SDL_RenderReadPixels(mRenderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
            SDL_RenderSetLogicalSize(mRenderer, mWidth, mHeight);
            applyClip();
        }
    }
    if (previous) SDL_SetRenderTarget(mRenderer, previous);
    return ok;
}

bool TRenderer::SaveScreenshot(const str& pngFile) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) return false;
    // The picture is opaque: the frame is cleared to black every time.
    for (auto& p : pixels) p |= 0xff000000u;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, pngFile.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void TRenderer::StartRecording() {
    mRecords.clear();
    mRecording = true;
}

std::vector<TDrawRecord> TRenderer::StopRecording() {
    mRecording = false;
    std::vector<TDrawRecord> out;
    out.swap(mRecords);
    return out;
}

void TRenderer::RegisterTexture(TTexture* texture) { mTextures.insert(texture); }

void TRenderer::UnregisterTexture(TTexture* texture) { mTextures.erase(texture); }
