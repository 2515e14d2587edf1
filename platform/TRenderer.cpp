#include "platform/TRenderer.h"

#include "platform/TDebug.h"
#include "platform/TDrawQueue.h"
#include "platform/TStretch.h"
#include "platform/TTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// How it works: every draw call becomes one or more TDrawQueue calls made in
// the state of the moment (destination, blend mode, clip). Calls on the
// headless screen wait in mQueue until something reads the frame; every
// other call goes through mNow and runs at once. Running a queue sets the SDL
// renderer's destination and clip only where they change from call to call.
// The screen's destination is the frame target when the screen is not the
// picture's size; compose() then scales the whole picture onto the screen.

namespace {

TRenderer* gRenderer = nullptr;

// The waiting calls run once the queue holds this many calls, rectangles and
// vertices together (a few megabytes): only a caller that draws frame after
// frame without ever starting a new one gets there.
constexpr size_t kQueueLimit = size_t(1) << 18;

// A sprite whose sides meet at a right angle within this (the cosine of the
// angle between them) is a turned rectangle: it is copied, not triangulated.
constexpr float kRightAngleCosine = 1e-3f;

// Angles closer to zero than this (degrees) draw unturned: a plain copy.
constexpr double kNoTurnDegrees = 1e-4;

// Coordinates beyond this are clamped before they become whole pixels.
constexpr float kCoordinateLimit = 1 << 24;

constexpr double kPi = 3.14159265358979323846;

SDL_BlendMode sdlBlend(int mode) { return mode == TRenderer::kBlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

SDL_Color sdlColor(TColor32 c) { return SDL_Color{c.Red(), c.Green(), c.Blue(), c.Alpha()}; }

SDL_Vertex sdlVertex(const TTransformedLitVert& v) {
    return SDL_Vertex{{v.pos.x, v.pos.y}, sdlColor(v.color), {v.tex.x, v.tex.y}};
}

TRect intersect(const TRect& a, const TRect& b) {
    TRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

float wholePixel(float v) { return std::trunc(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); }

// Whether six vertices of an untextured triangle list are one axis-aligned
// rectangle in one colour, split along a diagonal into two triangles that do
// not overlap; its corners then go to (x1, y1)-(x2, y2).
bool isRectangle(const TTransformedLitVert* v, float* x1, float* y1, float* x2, float* y2) {
    float xs[2] = {v[0].pos.x, v[0].pos.x}, ys[2] = {v[0].pos.y, v[0].pos.y};
    bool secondX = false, secondY = false;
    for (int i = 0; i < 6; ++i) {
        if (v[i].color != v[0].color) return false;
        const float x = v[i].pos.x, y = v[i].pos.y;
        if (x != xs[0]) {
            if (secondX && x != xs[1]) return false;
            xs[1] = x;
            secondX = true;
        }
        if (y != ys[0]) {
            if (secondY && y != ys[1]) return false;
            ys[1] = y;
            secondY = true;
        }
    }
    if (!secondX || !secondY) return false;
    // Each triangle has three different corners (numbered by bit 0: x, bit 1:
    // y); the corners the two lack are opposite, so together they cover the
    // rectangle once.
    int lacking[2];
    for (int t = 0; t < 2; ++t) {
        int corners = 0;
        for (int k = 0; k < 3; ++k) {
            const TTransformedLitVert& p = v[3 * t + k];
            corners |= 1 << (int(p.pos.x == xs[1]) + 2 * int(p.pos.y == ys[1]));
        }
        if (__builtin_popcount(unsigned(corners)) != 3) return false;
        lacking[t] = __builtin_ctz(unsigned(~corners & 0xf));
    }
    if ((lacking[0] ^ lacking[1]) != 3) return false;
    *x1 = std::min(xs[0], xs[1]);
    *x2 = std::max(xs[0], xs[1]);
    *y1 = std::min(ys[0], ys[1]);
    *y2 = std::max(ys[0], ys[1]);
    return true;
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

TRenderer::TRenderer() : mQueue(std::make_unique<TDrawQueue>()), mNow(std::make_unique<TDrawQueue>()) {}

TRenderer::~TRenderer() { Shutdown(); }

bool TRenderer::Init(SDL_Window* window, int width, int height, bool vsync, str& error) {
    Shutdown();
    mWidth = std::max(1, width);
    mHeight = std::max(1, height);
    mVSync = vsync;
    mWindow = window;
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
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
    } else if (!createOffscreen(mWidth, mHeight, error)) {
        Shutdown();
        return false;
    }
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
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    return true;
}

void TRenderer::destroyDevice() {
    discardQueue();
    forgetScaledCopies(nullptr);
    mNow->clear();
    if (mFrame) SDL_DestroyTexture(mFrame);
    mFrame = nullptr;
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mOffscreen) SDL_FreeSurface(mOffscreen);
    mOffscreen = nullptr;
    mStateKnown = false;
}

void TRenderer::SetLogicalSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == mWidth && height == mHeight) return;
    // A new picture starts black: what waits to be drawn was for the old one.
    discardQueue();
    mWidth = width;
    mHeight = height;
    mStateKnown = false;
}

void TRenderer::SetOffscreenSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (!mOffscreen || mTarget || (width == mOffscreen->w && height == mOffscreen->h)) return;
    // A screen of the new size, black: the textures move their pixels to the
    // new renderer the next time they are drawn.
    discardQueue();
    for (TTexture* t : mTextures) t->ReleaseDeviceTexture();
    mTexture.reset();
    mClips.clear();
    destroyDevice();
    str error;
    if (!createOffscreen(width, height, error)) WriteErr("%s", error.c_str());
}

void TRenderer::Shutdown() {
    discardQueue();
    for (TTexture* t : mTextures) t->ReleaseDeviceTexture();
    mTextures.clear();
    mTexture.reset();
    mTarget.reset();
    mClips.clear();
    mSavedClips.clear();
    destroyDevice();
    mWindow = nullptr;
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

void TRenderer::SetFillEveryFrame(bool on) {
    flush();
    mFillEveryFrame = on;
}

bool TRenderer::Begin2d() {
    ++mFrameDepth;
    return mRenderer != nullptr;
}

void TRenderer::End2d() {
    if (mFrameDepth > 0) --mFrameDepth;
}

// ------------------------------------------------------------ the screen

void TRenderer::GetScreenSize(int* width, int* height) const {
    int w = mWidth, h = mHeight;
    if (mOffscreen) {
        w = mOffscreen->w;
        h = mOffscreen->h;
    } else if (mWindow) {
        SDL_GetWindowSizeInPixels(mWindow, &w, &h);
    }
    if (width) *width = std::max(1, w);
    if (height) *height = std::max(1, h);
}

TRect TRenderer::GetPictureRect() const {
    int sw = 0, sh = 0;
    GetScreenSize(&sw, &sh);
    if (sw == mWidth && sh == mHeight) return TRect(0, 0, mWidth, mHeight);
    const double scale = std::min(double(sw) / mWidth, double(sh) / mHeight);
    const int w = std::clamp(int(std::lround(mWidth * scale)), 1, sw);
    const int h = std::clamp(int(std::lround(mHeight * scale)), 1, sh);
    const int left = (sw - w) / 2, top = (sh - h) / 2;
    return TRect(left, top, left + w, top + h);
}

TVec2 TRenderer::WindowToPicture(float x, float y) const {
    int sw = 0, sh = 0;
    GetScreenSize(&sw, &sh);
    if (mWindow) {
        // Window coordinates to the screen's pixels (they differ on high-density displays).
        int ww = sw, wh = sh;
        SDL_GetWindowSize(mWindow, &ww, &wh);
        if (ww > 0 && wh > 0) {
            x = x * float(sw) / float(ww);
            y = y * float(sh) / float(wh);
        }
    }
    const TRect p = GetPictureRect();
    return TVec2((x - float(p.left)) * float(mWidth) / float(p.GetWidth()),
                 (y - float(p.top)) * float(mHeight) / float(p.GetHeight()));
}

TVec2 TRenderer::WindowMotionToPicture(float dx, float dy) const {
    const TVec2 origin = WindowToPicture(0, 0), moved = WindowToPicture(dx, dy);
    return TVec2(moved.x - origin.x, moved.y - origin.y);
}

bool TRenderer::needsFrameTarget() const {
    int sw = 0, sh = 0;
    GetScreenSize(&sw, &sh);
    return sw != mWidth || sh != mHeight;
}

bool TRenderer::ensureFrameTarget() {
    if (mFrame) {
        int w = 0, h = 0;
        SDL_QueryTexture(mFrame, nullptr, nullptr, &w, &h);
        if (w == mWidth && h == mHeight) return true;
        SDL_DestroyTexture(mFrame);
        mFrame = nullptr;
    }
    mFrame = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, mWidth, mHeight);
    if (!mFrame) {
        WriteErr("renderer: no %d x %d picture to scale to the screen (%s)", mWidth, mHeight, SDL_GetError());
        return false;
    }
    // Copied over the screen whole and smoothly; starts black like the screen.
    SDL_SetTextureBlendMode(mFrame, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(mFrame, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(mRenderer, mFrame);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    mStateKnown = false;
    return true;
}

void TRenderer::compose() {
    if (!mRenderer || !mFrame || !needsFrameTarget()) return;
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    const TRect p = GetPictureRect();
    const SDL_Rect dest{p.left, p.top, p.GetWidth(), p.GetHeight()};
    SDL_RenderCopy(mRenderer, mFrame, nullptr, &dest);
    mStateKnown = false;
}

void TRenderer::OnTargetsLost(bool deviceLost) {
    // The picture is drawn anew every frame; the game's textures make their
    // device copies again from their pixels when next used.
    if (mFrame) SDL_DestroyTexture(mFrame);
    mFrame = nullptr;
    forgetScaledCopies(nullptr);
    for (TTexture* t : mTextures) t->DeviceLost(deviceLost);
    mStateKnown = false;
}

// ------------------------------------------------------------ frames

void TRenderer::BeginFrame() {
    if (!mRenderer) return;
    ++mFrameCount;
    if (mTarget) EndRenderTarget();
    mClips.clear();
    // Whatever waited for a reader is covered by the new frame.
    discardQueue();
    const TDrawState state = callState();
    TDrawQueue& queue = queueFor(state);
    queue.addClear(state);
    submit(queue);
}

void TRenderer::Present() {
    if (!mRenderer) return;
    // Headless, the frame waits for a reader; nothing is shown.
    if (mOffscreen && !mFillEveryFrame) return;
    compose();
    if (mOffscreen) {
        SDL_RenderFlush(mRenderer);
        return;
    }
    SDL_SetRenderTarget(mRenderer, nullptr);
    mStateKnown = false;
    SDL_RenderPresent(mRenderer);
}

void TRenderer::SetBlendMode(int mode) { mBlendMode = mode; }

void TRenderer::SetTexture(std::shared_ptr<TTexture> texture) { mTexture = std::move(texture); }

void TRenderer::PushClippingRectangle(const TRect& rect) {
    mClips.push_back(mClips.empty() ? rect : intersect(mClips.back(), rect));
}

void TRenderer::PopClippingRectangle() {
    if (!mClips.empty()) mClips.pop_back();
}

bool TRenderer::GetClippingRectangle(TRect* rect) const {
    if (mClips.empty()) return false;
    if (rect) *rect = mClips.back();
    return true;
}

// ------------------------------------------------------------ queues

TDrawState TRenderer::callState() const {
    TDrawState state;
    state.target = mTarget.get();
    state.blend = sdlBlend(mBlendMode);
    state.clipped = GetClippingRectangle(&state.clip);
    return state;
}

TDrawQueue& TRenderer::queueFor(const TDrawState& state) {
    const bool waits = mOffscreen && !mFillEveryFrame && !state.target;
    return waits ? *mQueue : *mNow;
}

void TRenderer::submit(TDrawQueue& queue) {
    if (&queue == mNow.get())
        run(queue);
    else if (queue.size() > kQueueLimit)
        flush();
}

void TRenderer::flush() {
    if (mRenderer && !mQueue->empty()) run(*mQueue);
    mQueue->clear();
}

void TRenderer::discardQueue() { mQueue->clear(); }

void TRenderer::TextureChanging(TTexture* texture) {
    if (mQueue->uses(texture)) flush();
}

SDL_Texture* TRenderer::screenDestination() { return needsFrameTarget() && ensureFrameTarget() ? mFrame : nullptr; }

void TRenderer::selectDestination(SDL_Texture* want) {
    if (mStateKnown && want == mDestination) return;
    SDL_SetRenderTarget(mRenderer, want);
    mDestination = want;
    mStateKnown = true;
    // A new destination starts without a clip.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipped = false;
}

void TRenderer::selectClip(bool clipped, const TRect& clip) {
    if (clipped == mClipped && (!clipped || clip == mClip)) return;
    mClipped = clipped;
    mClip = clip;
    if (!clipped) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    SDL_Rect r{clip.left, clip.top, clip.GetWidth(), clip.GetHeight()};
    // SDL treats an empty clip as none: clip to a spot outside the picture.
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(mRenderer, &r);
}

void TRenderer::run(TDrawQueue& queue) {
    SDL_Texture* screen = screenDestination();
    for (const TDrawQueue::Op& op : queue.ops()) {
        selectDestination(op.state.target ? op.state.target->GetSDLTexture() : screen);
        if (op.kind == TDrawQueue::kClear) {
            SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
            SDL_RenderClear(mRenderer);
            continue;
        }
        selectClip(op.state.clipped, op.state.clip);
        SDL_Texture* texture = op.texture ? op.texture->GetSDLTexture() : nullptr;
        if (op.texture && !texture) continue;
        switch (op.kind) {
            case TDrawQueue::kRects:
                SDL_SetRenderDrawBlendMode(mRenderer, op.state.blend);
                SDL_SetRenderDrawColor(mRenderer, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
                SDL_RenderFillRectsF(mRenderer, queue.rects(op), int(op.count));
                break;
            case TDrawQueue::kTriangles:
                if (texture) {
                    SDL_SetTextureBlendMode(texture, op.state.blend);
                    SDL_SetTextureColorMod(texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(texture, 255);
                    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                } else {
                    SDL_SetRenderDrawBlendMode(mRenderer, op.state.blend);
                }
                SDL_RenderGeometry(mRenderer, texture, queue.vertices(op), int(op.count), nullptr, 0);
                break;
            case TDrawQueue::kLines: {
                SDL_SetRenderDrawBlendMode(mRenderer, op.state.blend);
                const SDL_Vertex* v = queue.vertices(op);
                for (uint32_t i = 0; i + 1 < op.count; i += 2) {
                    SDL_SetRenderDrawColor(mRenderer, v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a);
                    SDL_RenderDrawLineF(mRenderer, v[i].position.x, v[i].position.y, v[i + 1].position.x,
                                        v[i + 1].position.y);
                }
                break;
            }
            case TDrawQueue::kCopy: {
                if (mSoftware && !mPlainCopies && op.state.blend == SDL_BLENDMODE_NONE && op.angle == 0 &&
                    copyOpaque(op, texture, op.state.target ? op.state.target->GetSDLTexture() : screen))
                    break;
                SDL_SetTextureBlendMode(texture, op.state.blend);
                SDL_SetTextureColorMod(texture, op.colour.r, op.colour.g, op.colour.b);
                SDL_SetTextureAlphaMod(texture, op.colour.a);
                SDL_SetTextureScaleMode(texture, op.sampling);
                if (op.angle == 0 && op.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(mRenderer, texture, &op.source, &op.dest);
                else
                    SDL_RenderCopyExF(mRenderer, texture, &op.source, &op.dest, op.angle, nullptr, op.flip);
                break;
            }
            case TDrawQueue::kSpans:
                drawSpans(op, queue.spans(op), screen);
                break;
            case TDrawQueue::kClear:
                break;
        }
        if (op.state.target) op.state.target->MarkDrawnInto();
    }
    queue.clear();
}

// ------------------------------------------------------------ spans

namespace {

// One span blended into a row of 0xAARRGGBB pixels as SDL's software
// renderer blends a filled rectangle (SDL_BlendFillRect): the colour
// premultiplied by its alpha, each channel, alpha included, the pixel's times
// the colour's complement, divided by 255, plus the colour's.
void blendSpan(uint32_t* row, int from, int to, SDL_Color c) {
    const uint32_t a = c.a, keep = 255 - a;
    const uint32_t r = c.r * a / 255, g = c.g * a / 255, b = c.b * a / 255;
    for (int x = from; x < to; ++x) {
        const uint32_t p = row[x];
        row[x] = (keep * (p >> 24) / 255 + a) << 24 | (keep * ((p >> 16) & 0xff) / 255 + r) << 16 |
                 (keep * ((p >> 8) & 0xff) / 255 + g) << 8 | (keep * (p & 0xff) / 255 + b);
    }
}

// Whether blendSpan blends as this SDL does: rectangles of several colours
// filled by a software renderer of SDL's on pixels of every kind, asked
// once. An SDL that keeps the pixels' alpha, or rounds otherwise, fills
// every span itself.
bool spansAgreeWithSdl() {
    static const bool agrees = [] {
        constexpr int kW = 64;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        bool same = false;
        if (renderer) {
            std::vector<uint32_t> mine(kW);
            for (int x = 0; x < kW; ++x) mine[size_t(x)] = 0x9e3779b9u * uint32_t(x + 1) ^ 0x5bd1e995u;
            std::memcpy(surface->pixels, mine.data(), kW * 4);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            const SDL_Color colours[] = {{200, 100, 50, 100}, {255, 255, 255, 1}, {3, 250, 128, 254}, {90, 0, 255, 37}};
            for (const SDL_Color& c : colours) {
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                const SDL_Rect all{0, 0, kW, 1};
                SDL_RenderFillRect(renderer, &all);
                blendSpan(mine.data(), 0, kW, c);
            }
            SDL_RenderFlush(renderer);
            same = std::memcmp(surface->pixels, mine.data(), kW * 4) == 0;
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
        if (!same) WriteDbg("renderer: SDL blends fills its own way here; it fills every span");
        return same;
    }();
    return agrees;
}

}  // namespace

void TRenderer::drawSpans(const TDrawOp& op, const TSpan* spans, SDL_Texture* destination) {
    if (!destination && mOffscreen && spansAgreeWithSdl()) {
        // SDL's calls made so far land first; the spans then go straight into
        // the screen's pixels, clipped as SDL clips a fill.
        SDL_RenderFlush(mRenderer);
        TRect bounds(0, 0, mOffscreen->w, mOffscreen->h);
        if (op.state.clipped) bounds = intersect(bounds, op.state.clip);
        if (bounds.IsEmpty()) return;
        auto* pixels = static_cast<uint8_t*>(mOffscreen->pixels);
        for (uint32_t i = 0; i < op.count; ++i) {
            const TSpan& s = spans[i];
            if (s.y < bounds.top || s.y >= bounds.bottom) continue;
            const int from = std::max(s.x, bounds.left), to = std::min(s.x + s.w, bounds.right);
            if (from < to)
                blendSpan(reinterpret_cast<uint32_t*>(pixels + size_t(s.y) * size_t(mOffscreen->pitch)), from, to, s.colour);
        }
        mCopyCounts.spans += op.count;
        return;
    }
    // Where the kit cannot reach the pixels: SDL fills each run of one colour.
    SDL_SetRenderDrawBlendMode(mRenderer, op.state.blend);
    std::vector<SDL_FRect>& rects = mSpanRects;
    for (uint32_t i = 0; i < op.count;) {
        const SDL_Color c = spans[i].colour;
        rects.clear();
        for (; i < op.count && std::memcmp(&spans[i].colour, &c, sizeof c) == 0; ++i)
            rects.push_back(SDL_FRect{float(spans[i].x), float(spans[i].y), float(spans[i].w), 1.0f});
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectsF(mRenderer, rects.data(), int(rects.size()));
    }
}

// ------------------------------------------------------------ scaled copies

namespace {
// Stretched copies kept: a level's ground needs a size or two a frame, in up
// to four mirrors; and the pixels they may hold together.
constexpr size_t kScaledCopies = 16;
constexpr int64_t kScaledCopyPixels = int64_t(8) << 20;
// Copies asked for that are remembered, kept or not.
constexpr size_t kAskedCopies = 64;
// Smaller unmirrored copies are not worth a texture of their own.
constexpr int kLeastScaledPixels = 64 * 64;
// Sides up to this the kit stretches itself (SDL refuses larger ones).
constexpr int kMaxStretch = 65535;

// Whether TStretch stretches as this SDL does: SDL's own stretch of a small
// busy picture, asked once. An SDL built for another processor (NEON) or
// another version may round otherwise; then SDL stretches every part.
bool stretchAgreesWithSdl() {
    static const bool agrees = [] {
        constexpr int kW = 5, kH = 4, kToW = 13, kToH = 7;
        uint32_t source[kW * kH];
        for (int i = 0; i < kW * kH; ++i) source[i] = 0x9e3779b9u * uint32_t(i + 1) ^ 0x7f4a7c15u;
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(source, kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kToW, kToH, 32, SDL_PIXELFORMAT_ARGB8888);
        bool same = false;
        if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) {
            uint32_t mine[kToW * kToH];
            TStretch stretch;
            stretch.pixels = source;
            stretch.pitch = kW;
            stretch.w = kW;
            stretch.h = kH;
            stretch.toW = kToW;
            stretch.toH = kToH;
            stretch.run(0, 0, kToW, kToH, mine, kToW);
            same = true;
            for (int y = 0; y < kToH; ++y)
                for (int x = 0; x < kToW; ++x)
                    same = same && mine[y * kToW + x] == static_cast<const uint32_t*>(to->pixels)[y * (to->pitch / 4) + x];
        }
        if (from) SDL_FreeSurface(from);
        if (to) SDL_FreeSurface(to);
        if (!same) WriteDbg("renderer: SDL stretches its own way here; it stretches every part");
        return same;
    }();
    return agrees;
}

}  // namespace

void TRenderer::SetPlainCopies(bool on) {
    flush();
    mPlainCopies = on;
}

// The software renderer draws an opaque picture copied without blending in
// one of two ways. Unmirrored and wholly on the picture it draws on, it
// stretches it straight into the rectangle it covers. Otherwise it first
// stretches it whole into a fresh picture of its own (mirrored, it also
// makes a mask and copies three times), then copies that in part. A ground
// of many equal cells pays that for each cell, every frame. Here such a
// picture is stretched once per size and mirror in the same way (the same
// source rectangle into a picture of the covered size) and each cell copies
// it unstretched: the same pixels for a fraction of the work. While a size
// is new (the camera zooming: a size asked for in no earlier frame), only
// the part that shows is stretched, pixel for pixel as SDL stretches it
// (TStretch), and copied.
bool TRenderer::copyOpaque(const TDrawOp& op, SDL_Texture* texture, SDL_Texture* destination) {
    // The renderer takes the whole pixels of the rectangle: its place and
    // size truncated.
    const int x = int(op.dest.x), y = int(op.dest.y), w = int(op.dest.w), h = int(op.dest.h);
    const SDL_Rect& from = op.source;
    const bool mirrored = op.flip != SDL_FLIP_NONE;
    if (w <= 0 || h <= 0 || (!mirrored && w == from.w && h == from.h)) return false;
    // Mirrored, SDL tints the picture before it stretches it.
    if (mirrored && (op.colour.r & op.colour.g & op.colour.b) != 255) return false;
    const int destinationWidth = op.state.target ? int(op.state.target->GetWidth()) : mWidth;
    const int destinationHeight = op.state.target ? int(op.state.target->GetHeight()) : mHeight;
    const bool inside = x >= 0 && y >= 0 && x + w <= destinationWidth && y + h <= destinationHeight;
    // Stretched straight onto the destination, a clip trims the source in
    // proportion: that only SDL draws.
    if (!mirrored && inside && op.state.clipped) return false;
    if (!mirrored && w * h < kLeastScaledPixels) return false;
    // What shows of it.
    TRect shows = intersect(TRect(x, y, x + w, y + h), TRect(0, 0, destinationWidth, destinationHeight));
    if (op.state.clipped) shows = intersect(shows, op.state.clip);

    // Smooth stretches the kit makes itself, from the picture's own pixels.
    int pitch = 0;
    const uint32_t* pixels = op.texture->GetPicturePixels(&pitch);
    TStretch stretch;
    const bool stretches = pixels && op.sampling == SDL_ScaleModeLinear && from.w >= 2 && from.h >= 2 &&
                           w <= kMaxStretch && h <= kMaxStretch && stretchAgreesWithSdl();
    if (stretches) {
        stretch.pixels = pixels + ptrdiff_t(from.y) * pitch + from.x;
        stretch.pitch = pitch;
        stretch.w = from.w;
        stretch.h = from.h;
        stretch.toW = w;
        stretch.toH = h;
        stretch.flipX = (op.flip & SDL_FLIP_HORIZONTAL) != 0;
        stretch.flipY = (op.flip & SDL_FLIP_VERTICAL) != 0;
    }

    const ScaledCopyKey key{op.texture, texture, TRect(from.x, from.y, from.x + from.w, from.y + from.h),
                            w,          h,       int(op.sampling),
                            int(op.flip)};
    ScaledCopy* found = nullptr;
    for (ScaledCopy& c : mScaledCopies)
        if (c.key == key) found = &c;
    // A size asked for in an earlier frame is kept. A new one may be the
    // camera zooming, which asks for new sizes every frame: its parts that
    // show are stretched, until they add up to more than the whole, which
    // is then kept (a ground of many cells of one size).
    auto asked = std::find_if(mAskedCopies.begin(), mAskedCopies.end(), [&](const AskedCopy& a) { return a.key == key; });
    if (asked == mAskedCopies.end()) {
        if (mAskedCopies.size() >= kAskedCopies)
            mAskedCopies.erase(std::min_element(mAskedCopies.begin(), mAskedCopies.end(),
                                                [](const AskedCopy& a, const AskedCopy& b) { return a.frame < b.frame; }));
        mAskedCopies.push_back({key, mFrameCount, 0});
        asked = mAskedCopies.end() - 1;
    } else if (asked->frame != mFrameCount) {
        asked->frame = mFrameCount;
        asked->pixels = int64_t(w) * h;  // asked before: kept
    }
    // Unmirrored and wholly inside, SDL stretches it straight onto the
    // destination: the whole of it.
    const int64_t cost = !mirrored && inside ? int64_t(w) * h : int64_t(shows.GetWidth()) * shows.GetHeight();
    const bool keep = found || (shows.IsEmpty() ? false : asked->pixels + cost > int64_t(w) * h);
    asked->pixels += cost;

    if (!found && keep) {
        SDL_Texture* scaled = nullptr;
        if (stretches) {
            scaled = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            void* out = nullptr;
            int outPitch = 0;
            if (scaled && SDL_LockTexture(scaled, nullptr, &out, &outPitch) == 0) {
                stretch.run(0, 0, w, h, static_cast<uint32_t*>(out), outPitch / 4);
                SDL_UnlockTexture(scaled);
            } else if (scaled) {
                SDL_DestroyTexture(scaled);
                scaled = nullptr;
            }
        } else {
            scaled = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (scaled) {
                SDL_SetRenderTarget(mRenderer, scaled);
                SDL_RenderSetClipRect(mRenderer, nullptr);
                mStateKnown = false;
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                SDL_SetTextureScaleMode(texture, op.sampling);
                // SDL's own copy, into a picture of its own: stretched,
                // mirrored, masked.
                const SDL_FRect to{0, 0, op.dest.w, op.dest.h};
                if (mirrored)
                    SDL_RenderCopyExF(mRenderer, texture, &from, &to, 0, nullptr, op.flip);
                else
                    SDL_RenderCopyF(mRenderer, texture, &from, &to);
                selectDestination(destination);
                selectClip(op.state.clipped, op.state.clip);
            }
        }
        if (!scaled) return false;
        int64_t kept = int64_t(w) * h;
        for (const ScaledCopy& c : mScaledCopies) kept += int64_t(c.key.width) * c.key.height;
        while (!mScaledCopies.empty() && (mScaledCopies.size() >= kScaledCopies || kept > kScaledCopyPixels)) {
            auto oldest = std::min_element(mScaledCopies.begin(), mScaledCopies.end(),
                                           [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastUse < b.lastUse; });
            kept -= int64_t(oldest->key.width) * oldest->key.height;
            SDL_DestroyTexture(oldest->scaled);
            mScaledCopies.erase(oldest);
        }
        mScaledCopies.push_back({key, scaled, 0});
        found = &mScaledCopies.back();
    }
    if (found) {
        found->lastUse = ++mScaledCopyUses;
        SDL_SetTextureBlendMode(found->scaled, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(found->scaled, op.colour.r, op.colour.g, op.colour.b);
        SDL_SetTextureAlphaMod(found->scaled, 255);
        const SDL_Rect whole{0, 0, w, h};
        const SDL_FRect at{op.dest.x, op.dest.y, float(w), float(h)};
        SDL_RenderCopyF(mRenderer, found->scaled, &whole, &at);
        ++mCopyCounts.kept;
        return true;
    }

    // The part that shows. Unmirrored and wholly inside, SDL stretches it
    // as cheaply.
    if (!mirrored && inside) return false;
    if (!stretches) return false;
    ++mCopyCounts.partial;
    if (shows.IsEmpty()) return true;
    if (!mScratch || mScratchWidth < shows.GetWidth() || mScratchHeight < shows.GetHeight()) {
        if (mScratch) SDL_DestroyTexture(mScratch);
        mScratchWidth = std::max({mScratchWidth, shows.GetWidth(), mWidth});
        mScratchHeight = std::max({mScratchHeight, shows.GetHeight(), mHeight});
        mScratch = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, mScratchWidth,
                                     mScratchHeight);
        if (!mScratch) {
            mScratchWidth = mScratchHeight = 0;
            return false;
        }
    }
    const SDL_Rect part{0, 0, shows.GetWidth(), shows.GetHeight()};
    void* out = nullptr;
    int outPitch = 0;
    if (SDL_LockTexture(mScratch, &part, &out, &outPitch) != 0) return false;
    stretch.run(shows.left - x, shows.top - y, shows.GetWidth(), shows.GetHeight(), static_cast<uint32_t*>(out),
                outPitch / 4);
    SDL_UnlockTexture(mScratch);
    SDL_SetTextureBlendMode(mScratch, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(mScratch, op.colour.r, op.colour.g, op.colour.b);
    SDL_SetTextureAlphaMod(mScratch, 255);
    const SDL_Rect at{shows.left, shows.top, shows.GetWidth(), shows.GetHeight()};
    SDL_RenderCopy(mRenderer, mScratch, &part, &at);
    return true;
}

void TRenderer::forgetScaledCopies(const TTexture* source) {
    std::erase_if(mAskedCopies, [&](const AskedCopy& a) { return !source || a.key.source == source; });
    if (!source && mScratch) {
        SDL_DestroyTexture(mScratch);
        mScratch = nullptr;
        mScratchWidth = mScratchHeight = 0;
    }
    for (auto it = mScaledCopies.begin(); it != mScaledCopies.end();)
        if (!source || it->key.source == source) {
            SDL_DestroyTexture(it->scaled);
            it = mScaledCopies.erase(it);
        } else {
            ++it;
        }
}

// ------------------------------------------------------------ drawing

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
    if (type == kDrawTriangleList)
        drawTriangles(vertices);
    else
        drawLines(vertices);
}

void TRenderer::drawTriangles(const TVertexSet& vertices) {
    const TTransformedLitVert* v = vertices.GetVertices();
    const uint32_t count = vertices.GetCount() - vertices.GetCount() % 3;
    TTexture* texture = mTexture.get();
    const TDrawState state = callState();
    TDrawQueue& queue = queueFor(state);
    for (uint32_t i = 0; i < count;) {
        float x1, y1, x2, y2;
        if (!texture && i + 6 <= count && isRectangle(v + i, &x1, &y1, &x2, &y2)) {
            // A rectangle fill. The software back end covers the columns
            // trunc(x1) up to trunc(x2) of such a pair of triangles, and the
            // fill covers the same; other back ends take the corners as they are.
            if (mSoftware) {
                x1 = wholePixel(x1);
                y1 = wholePixel(y1);
                x2 = wholePixel(x2);
                y2 = wholePixel(y2);
            }
            i += 6;
            if (x2 <= x1 || y2 <= y1) continue;
            const SDL_Color colour = sdlColor(v[i - 6].color);
            // An opaque fill over the whole picture hides every call waiting
            // to draw on the screen: they need never run.
            const bool clipCovers = !state.clipped || (state.clip.left <= 0 && state.clip.top <= 0 &&
                                                       state.clip.right >= mWidth && state.clip.bottom >= mHeight);
            if (&queue == mQueue.get() && colour.a == 255 && state.blend == SDL_BLENDMODE_BLEND && clipCovers &&
                x1 <= 0 && y1 <= 0 && x2 >= float(mWidth) && y2 >= float(mHeight))
                queue.clear();
            queue.addRect(state, colour, SDL_FRect{x1, y1, x2 - x1, y2 - y1});
            continue;
        }
        const SDL_Vertex triangle[3] = {sdlVertex(v[i]), sdlVertex(v[i + 1]), sdlVertex(v[i + 2])};
        queue.addTriangles(state, texture, triangle, 3);
        i += 3;
    }
    submit(queue);
}

void TRenderer::drawLines(const TVertexSet& vertices) {
    // Line list: two vertices a line, drawn in the first vertex's colour. A
    // horizontal line covers the pixels from trunc(x0) up to, not including,
    // trunc(x1) on row trunc(y), the spans the text rasteriser emits.
    const TTransformedLitVert* v = vertices.GetVertices();
    const uint32_t count = vertices.GetCount();
    const TDrawState state = callState();
    TDrawQueue& queue = queueFor(state);
    for (uint32_t i = 0; i + 1 < count; i += 2) {
        const TTransformedLitVert& a = v[i];
        const TTransformedLitVert& b = v[i + 1];
        if (a.pos.y == b.pos.y) {
            const float x0 = wholePixel(std::min(a.pos.x, b.pos.x)), x1 = wholePixel(std::max(a.pos.x, b.pos.x));
            if (x1 <= x0) continue;
            const SDL_FRect span{x0, std::floor(a.pos.y), x1 - x0, 1.0f};
            // Blended on the headless screen, the kit fills spans itself (see
            // drawSpans): one call for a whole text, not one a colour.
            if (mOffscreen && !mPlainCopies && !state.target && state.blend == SDL_BLENDMODE_BLEND)
                queue.addSpan(state, TSpan{int(span.x), int(span.y), std::max(int(span.w), 1), sdlColor(a.color)});
            else
                queue.addRect(state, sdlColor(a.color), span);
        } else {
            SDL_Vertex from = sdlVertex(a), to = sdlVertex(b);
            to.color = from.color;
            queue.addLine(state, from, to);
        }
    }
    submit(queue);
}

bool TRenderer::SpriteCopy(const TTransformedLitVert corners[4], uint32_t flags, TSpriteCopy& out) {
    const TVec2 p0 = corners[0].pos, p1 = corners[1].pos, p2 = corners[2].pos, p3 = corners[3].pos;
    // The picture's own axes on the screen: along its top edge and down its left edge.
    const float ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p3.x - p0.x, by = p3.y - p0.y;
    const float w = std::hypot(ax, ay), h = std::hypot(bx, by);
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return false;
    out = TSpriteCopy();
    if (std::abs(ax * bx + ay * by) > kRightAngleCosine * w * h) {
        out.sheared = true;
        return true;
    }
    // A turned rectangle: SDL's copy scales the source to the rectangle,
    // mirrors it, then turns it clockwise about its centre. Turned so that its
    // top edge runs along (ax, ay), the picture's left edge runs along
    // (bx, by) or against it; against it, it is mirrored top to bottom.
    const float cx = (p0.x + p2.x) / 2, cy = (p0.y + p2.y) / 2;
    out.x = cx - w / 2;
    out.y = cy - h / 2;
    out.w = w;
    out.h = h;
    double angle = std::atan2(double(ay), double(ax)) * 180.0 / kPi;
    int flip = 0;
    if (flags & TDrawSpec::kFlipX) flip ^= SDL_FLIP_HORIZONTAL;
    if (flags & TDrawSpec::kFlipY) flip ^= SDL_FLIP_VERTICAL;
    if (ax * by - ay * bx < 0) flip ^= SDL_FLIP_VERTICAL;
    // A half turn is both mirrors: keep the turn within a quarter either way,
    // so that a mirrored picture is copied mirrored, not turned.
    if (angle > 90 || angle <= -90) {
        angle += angle > 0 ? -180 : 180;
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    out.angle = std::abs(angle) < kNoTurnDegrees ? 0 : angle;
    out.flip = flip;
    return true;
}

void TRenderer::DrawSprite(TTexture* texture, const TDrawSpec& spec, const TRect& source,
                           const TTransformedLitVert corners[4]) {
    if (!mRenderer || !texture || source.IsEmpty()) return;
    TSpriteCopy copy;
    if (!SpriteCopy(corners, spec.mFlags, copy)) return;
    const TDrawState state = callState();
    TDrawQueue& queue = queueFor(state);
    if (copy.sheared) {
        // Sheared: only triangles draw it.
        const SDL_Vertex quad[6] = {sdlVertex(corners[0]), sdlVertex(corners[1]), sdlVertex(corners[2]),
                                    sdlVertex(corners[0]), sdlVertex(corners[2]), sdlVertex(corners[3])};
        queue.addTriangles(state, texture, quad, 6);
        submit(queue);
        return;
    }
    TDrawQueue::Op op;
    op.state = state;
    op.texture = texture;
    op.colour = sdlColor(corners[0].color);
    op.source = SDL_Rect{source.left, source.top, source.GetWidth(), source.GetHeight()};
    op.dest = SDL_FRect{copy.x, copy.y, copy.w, copy.h};
    op.angle = copy.angle;
    op.flip = SDL_RendererFlip(copy.flip);
    // The software renderer turns a picture by its nearest texels, as its
    // triangles always did: turning it smoothly costs two and a half times
    // as much. Unturned pictures, and every picture on other renderers, are
    // sampled as the texture asks.
    op.sampling = mSoftware && op.angle != 0 ? SDL_ScaleModeNearest : SDL_ScaleMode(texture->GetSampling());
    // An unturned opaque picture drawn opaque on the screen covers what lies
    // under it exactly as blending it would: the software renderer then
    // copies it, at a fraction of the cost (the grounds under every level).
    // Not into a texture: there SDL's blending keeps the alpha the texture
    // had under an opaque pixel, and the texture is drawn blended later.
    if (mSoftware && !op.state.target && op.angle == 0 && op.colour.a == 255 &&
        op.state.blend == SDL_BLENDMODE_BLEND && texture->IsOpaque(source))
        op.state.blend = SDL_BLENDMODE_NONE;
    queue.addCopy(op);
    submit(queue);
}

// ------------------------------------------------------------ render targets

bool TRenderer::BeginRenderTarget(std::shared_ptr<TTexture> target, int) {
    if (!mRenderer || !target || !target->IsRenderTarget() || mTarget) return false;
    // Calls waiting to draw this texture on the screen draw what it shows now.
    TextureChanging(target.get());
    SDL_Texture* t = target->GetSDLTexture();
    if (!t) return false;
    if (SDL_SetRenderTarget(mRenderer, t) != 0) {
        WriteDbg("render target: %s", SDL_GetError());
        mStateKnown = false;
        return false;
    }
    mDestination = t;
    mStateKnown = true;
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mClipped = false;
    // Draw in the texture's own pixels, without the screen's clip.
    mSavedClips.swap(mClips);
    mClips.clear();
    mTarget = std::move(target);
    return true;
}

void TRenderer::EndRenderTarget() {
    if (!mRenderer || !mTarget) return;
    SDL_RenderFlush(mRenderer);
    mTarget->MarkDrawnInto();
    mTarget.reset();
    mClips.swap(mSavedClips);
    mSavedClips.clear();
}

bool TRenderer::ReadTexture(TTexture* texture, void* pixels, int pitch) {
    SDL_Texture* t = mRenderer && texture ? texture->GetSDLTexture() : nullptr;
    if (!t) return false;
    selectDestination(t);
    return SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
}

// ------------------------------------------------------------ reading back

void TRenderer::GetViewport(TRect* rect) const {
    if (rect) *rect = GetViewport();
}

TRect TRenderer::GetViewport() const { return TRect(0, 0, mWidth, mHeight); }

bool TRenderer::ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (!mRenderer) return false;
    flush();
    compose();
    GetScreenSize(&width, &height);
    pixels.resize(size_t(width) * size_t(height));
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    mStateKnown = false;
    return SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
}

bool TRenderer::ReadPicture(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (!mRenderer) return false;
    if (!needsFrameTarget()) return ReadPixels(pixels, width, height);
    flush();
    width = mWidth;
    height = mHeight;
    pixels.resize(size_t(width) * size_t(height));
    selectDestination(screenDestination());
    selectClip(false, TRect());
    return SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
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

void TRenderer::UnregisterTexture(TTexture* texture) {
    mTextures.erase(texture);
    forgetScaledCopies(texture);
}
