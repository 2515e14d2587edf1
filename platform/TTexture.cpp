/*
 * Loads pictures and makes offscreen canvases, each held as an SDL surface and, from its first use
 * in drawing, as a device texture. Loaded pictures are shared through a cache of weak pointers,
 * while a list of strong ones keeps recent pictures decoded. GetSDLTexture uploads the surface and
 * may then free it, so after a device loss the picture is decoded from its file again. For a
 * canvas, mGpuNewer marks the device copy as ahead of the surface, and the pixels are read back
 * before they are used or the device copy is released. The renderer must exist whenever a texture
 * is made or destroyed.
 */
#include "platform/TTexture.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "platform/TRenderer.h"
#include "platform/TVertexSet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <list>
#include <map>

namespace {

// The pointers are weak, so the cache alone keeps no picture alive. An expired entry stays until
// its key is asked for again or ClearCache runs.
std::map<str, std::weak_ptr<TTexture>>& cache() {
    static std::map<str, std::weak_ptr<TTexture>> textures;
    return textures;
}

// Loaded pictures stay decoded after their last holder lets them go, most
// recently asked for first, while the pictures nobody holds take no more
// than this many bytes of pixels: a level started again, or a screen shown
// again, finds its pictures without decoding them. The list is never
// destroyed (ClearCache empties it before the renderer goes).
constexpr size_t kKeptBytes = size_t(48) << 20;

std::list<std::shared_ptr<TTexture>>& kept() {
    static auto* list = new std::list<std::shared_ptr<TTexture>>;
    return *list;
}

// The picture goes to the front of the kept list; those held only by the
// list beyond the allowance go.
void keep(const std::shared_ptr<TTexture>& t) {
    auto& list = kept();
    // Each picture stands in the list once, so a use count of 1 below means the list is its sole
    // holder. The caller still holds t, which therefore never goes in its own call.
    list.remove(t);
    list.push_front(t);
    size_t unused = 0;
    for (auto it = list.begin(); it != list.end();) {
        if (it->use_count() == 1) {
            unused += size_t((*it)->GetWidth()) * (*it)->GetHeight() * 4;
            // Twelve unheld 1024 x 1024 pictures of 4 MiB each just fill the 48 MiB; a thirteenth
            // is erased. Its bytes stay in the sum, so every unheld picture further back goes too,
            // however small.
            if (unused > kKeptBytes) {
                it = list.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// The flags are part of the key: the same file asked for with other flags is decoded and held
// separately.
str cacheKey(const str& name, const str& mask, uint32_t flags) {
    return name + "|" + mask + "|" + std::to_string(flags);
}

// Decodes a picture file into a 32-bit ARGB surface; null when it does not.
SDL_Surface* loadSurface(const str& name) {
    std::string bytes;
    if (!TFile::ReadWholeFile(name, bytes) || bytes.empty()) {
        WriteDbg("texture: %s: cannot be read", name.c_str());
        return nullptr;
    }
    // The stream reads from bytes without copying, so bytes must outlive the decoding. The 1
    // passed to IMG_Load_RW makes it close the stream, on failure as well.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!raw) {
        WriteDbg("texture: %s: not a picture (%s)", name.c_str(), IMG_GetError());
        return nullptr;
    }
    // With one format for every picture, the code below can take the top byte of each 32-bit pixel
    // as its alpha.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

// Steps in bytes, as the pitch may be wider than the pixels of a row.
uint32_t* pixelRow(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

// The colour picture with the alpha of a mask picture (its alpha channel
// when it has one that is not fully opaque, else its brightness through the
// red channel); opaque when the mask does not load.
SDL_Surface* loadMerged(const str& colorName, const str& alphaName, bool sayMissingMask) {
    SDL_Surface* colour = loadSurface(colorName);
    if (!colour) return nullptr;
    SDL_Surface* mask = loadSurface(alphaName);
    if (!mask) {
        if (sayMissingMask) WriteDbg("texture: %s: mask %s missing, drawn opaque", colorName.c_str(), alphaName.c_str());
        return colour;
    }
    bool maskHasAlpha = false;
    for (int y = 0; y < mask->h && !maskHasAlpha; ++y)
        for (int x = 0; x < mask->w; ++x)
            if ((pixelRow(mask, y)[x] >> 24) != 0xff) {
                maskHasAlpha = true;
                break;
            }
    for (int y = 0; y < colour->h; ++y) {
        uint32_t* row = pixelRow(colour, y);
        for (int x = 0; x < colour->w; ++x) {
            uint32_t a = 0xff;
            // The mask is not scaled to the colour picture: pixels beyond its edges stay opaque.
            if (x < mask->w && y < mask->h) {
                const uint32_t m = pixelRow(mask, y)[x];
                // With a mask lacking alpha, the mask pixel 0xff804020 gives a = 0x80, and the
                // colour 0xff102030 becomes 0x80102030.
                a = maskHasAlpha ? (m >> 24) : ((m >> 16) & 0xff);
            }
            row[x] = (row[x] & 0x00ffffffu) | (a << 24);
        }
    }
    SDL_FreeSurface(mask);
    return colour;
}

}  // namespace

// Takes over the surface, which the texture frees later. The renderer is given a bare pointer, so
// the destructor has to unregister it.
std::shared_ptr<TTexture> TTexture::fromSurface(SDL_Surface* surface, const str& name) {
    std::shared_ptr<TTexture> t(new TTexture);
    t->mName = name;
    t->mWidth = uint32_t(surface->w);
    t->mHeight = uint32_t(surface->h);
    t->mSurface = surface;
    TRenderer::GetInstance()->RegisterTexture(t.get());
    return t;
}

std::shared_ptr<TTexture> TTexture::Get(const str& name, uint32_t flags) {
    const str key = cacheKey(name, "", flags);
    if (auto cached = cache()[key].lock()) {
        keep(cached);
        return cached;
    }
    SDL_Surface* s = loadSurface(name);
    if (!s) {
        // The lookup above added an empty entry for a new key; a failed load takes it out again.
        cache().erase(key);
        return nullptr;
    }
    auto t = fromSurface(s, name);
    t->noteOpaquePixels();
    cache()[key] = t;
    keep(t);
    return t;
}

std::shared_ptr<TTexture> TTexture::GetMerged(const str& colorName, const str& alphaName, uint32_t flags) {
    const str key = cacheKey(colorName, alphaName, flags);
    if (auto cached = cache()[key].lock()) {
        keep(cached);
        return cached;
    }
    cache().erase(key);
    SDL_Surface* colour = loadMerged(colorName, alphaName, true);
    if (!colour) return nullptr;
    auto t = fromSurface(colour, colorName);
    // Kept so that GetSDLTexture can merge the two files again after a device loss.
    t->mMaskName = alphaName;
    t->noteOpaquePixels();
    cache()[key] = t;
    keep(t);
    return t;
}

// The canvas starts fully transparent and is at least 1 x 1. It enters neither the cache nor the
// kept list, so it lives only as long as its holders.
std::shared_ptr<TTexture> TTexture::Create(uint32_t width, uint32_t height, bool) {
    width = std::max(1u, width);
    height = std::max(1u, height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(width), int(height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    auto t = fromSurface(s, "");
    t->mOffscreen = true;
    return t;
}

TTexture::~TTexture() {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->TextureChanging(this);
    renderer->UnregisterTexture(this);
    // Must come before the surface is freed: it may read a canvas's pixels back into that surface.
    ReleaseDeviceTexture();
    if (mSurface) SDL_FreeSurface(mSurface);
}

void TTexture::ReleaseDeviceTexture() {
    if (!mTexture) return;
    TRenderer::GetInstance()->TextureChanging(this);
    if (mOffscreen && mGpuNewer && !mLocked) {
        // Keep what was drawn into it.
        uint32_t pitch = 0;
        Lock(&pitch);
        // Only the flag is reset: Unlock would upload the pixels again into the texture about to
        // be destroyed.
        mLocked = false;
    }
    SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
}

// Canvases always drop their device texture here, loaded pictures only when all is set.
void TTexture::DeviceLost(bool all) {
    if (!mTexture || !(mOffscreen || all)) return;
    // What the device held is gone: nothing to read back. A loaded picture
    // reads its file again, as on a window it keeps no pixels of its own.
    SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    // With no texture left to read, a canvas falls back on what its surface last held.
    mGpuNewer = false;
    if (!mOffscreen && mSurface && !mName.empty()) {
        SDL_FreeSurface(mSurface);
        mSurface = nullptr;
    }
}

int TTexture::GetSampling() const { return SDL_ScaleModeLinear; }

void TTexture::noteOpaquePixels() {
    // Only the software renderer skips blending where it may.
    if (!mSurface || mOffscreen || !TRenderer::GetInstance()->IsSoftware()) return;
    // One bit per pixel, each row starting on a new word: a width of 100 takes (100 + 63) / 64 = 2
    // words, the second holding 36 pixels.
    const uint32_t words = (mWidth + 63) / 64;
    std::vector<uint64_t> bits(size_t(words) * mHeight, 0);
    uint64_t allSet = ~uint64_t(0), anySet = 0;
    for (uint32_t y = 0; y < mHeight; ++y) {
        const uint32_t* row = pixelRow(mSurface, int(y));
        uint64_t* out = bits.data() + size_t(y) * words;
        for (uint32_t w = 0; w < words; ++w) {
            const uint32_t from = w * 64, to = std::min(mWidth, from + 64);
            uint64_t word = 0;
            // Alpha is the top byte, so one comparison finds alpha 0xff whatever the colour. The
            // leftmost pixel takes the lowest bit.
            for (uint32_t x = from; x < to; ++x) word |= uint64_t(row[x] >= 0xff000000u) << (x - from);
            out[w] = word;
            anySet |= word;
            // The spare high bits of a row's last word count as set; otherwise a width that is no
            // multiple of 64 could never be found all opaque. With 36 pixels left, bits 36 to 63
            // are filled in.
            allSet &= to - from == 64 ? word : word | ~((uint64_t(1) << (to - from)) - 1);
        }
    }
    mAllOpaque = allSet == ~uint64_t(0);
    mOpaqueWords = words;
    // Bits are kept only for mixed pictures. With none kept and mAllOpaque false, IsOpaque answers
    // false.
    if (!mAllOpaque && anySet) mOpaqueBits = std::move(bits);
}

// True only when every pixel of the rectangle, right and bottom edges excluded, is known to have
// full alpha. False may also mean that nothing was noted, or that the rectangle is empty or
// reaches outside.
bool TTexture::IsOpaque(const TRect& rect) const {
    if (rect.left < 0 || rect.top < 0 || rect.right > int(mWidth) || rect.bottom > int(mHeight) || rect.IsEmpty())
        return false;
    if (mAllOpaque) return true;
    if (mOpaqueBits.empty()) return false;
    const uint32_t x0 = uint32_t(rect.left), x1 = uint32_t(rect.right);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint64_t* row = mOpaqueBits.data() + size_t(y) * mOpaqueWords;
        for (uint32_t x = x0; x < x1;) {
            // The bits of this word from x up to x1 must all be set.
            const uint32_t from = x % 64, to = std::min<uint32_t>(64, from + (x1 - x));
            // For x from 60 to 70 the first word is tested with bits 60 to 63, the next with bits
            // 0 to 5. The case of 64 stands apart because shifting a 64-bit value by 64 is
            // undefined.
            const uint64_t mask = (to == 64 ? ~uint64_t(0) : (uint64_t(1) << to) - 1) & ~((uint64_t(1) << from) - 1);
            if ((row[x / 64] & mask) != mask) return false;
            x += to - from;
        }
    }
    return true;
}

// Pictures held elsewhere live on, but the next request for one decodes a second copy.
void TTexture::ClearCache() {
    cache().clear();
    kept().clear();
}

SDL_Texture* TTexture::GetSDLTexture() {
    if (mTexture) return mTexture;
    SDL_Renderer* r = TRenderer::GetInstance()->GetSDLRenderer();
    if (!r) return nullptr;
    if (!mSurface && !mOffscreen && !mName.empty()) {
        // A picture the device lost: read it again.
        mSurface = mMaskName.empty() ? loadSurface(mName) : loadMerged(mName, mMaskName, false);
        // The texture is created with the size of the first load, and the upload reads that many
        // rows, so a file that has changed size is not used.
        if (mSurface && (uint32_t(mSurface->w) != mWidth || uint32_t(mSurface->h) != mHeight)) {
            SDL_FreeSurface(mSurface);
            mSurface = nullptr;
        }
    }
    if (!mSurface) return nullptr;
    const int access = mOffscreen ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    mTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, int(mWidth), int(mHeight));
    if (!mTexture) {
        WriteDbg("texture: %s: %s", mName.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(mTexture, nullptr, mSurface->pixels, mSurface->pitch);
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(mTexture, SDL_ScaleMode(GetSampling()));
    if (!mOffscreen && !TRenderer::GetInstance()->IsOffscreen() && !TRenderer::GetInstance()->IsSoftware()) {
        // A loaded picture lives on the device from now on; a headless frame
        // may be made anew, and the software renderer stretches parts of
        // pictures itself, so there the picture keeps its pixels.
        SDL_FreeSurface(mSurface);
        mSurface = nullptr;
    }
    // Surface and device texture hold the same pixels right after the upload.
    mGpuNewer = false;
    return mTexture;
}

void TTexture::Clear(TColor32 color) {
    if (!mOffscreen || mLocked) return;
    TRenderer::GetInstance()->TextureChanging(this);
    SDL_FillRect(mSurface, nullptr, color.argb);
    if (mTexture) SDL_UpdateTexture(mTexture, nullptr, mSurface->pixels, mSurface->pitch);
    // Both copies now hold the plain colour, so nothing drawn earlier may be read back over it.
    mGpuNewer = false;
}

// Gives the surface's pixels for direct writing, with the pitch in pixels, not bytes. Null for a
// loaded picture or when already locked; pitch is then left untouched.
uint32_t* TTexture::Lock(uint32_t* pitch) {
    if (!mOffscreen || mLocked) return nullptr;
    if (mGpuNewer && mTexture) {
        // Read back what the renderer drew into the texture.
        TRenderer::GetInstance()->ReadTexture(this, mSurface->pixels, mSurface->pitch);
        mGpuNewer = false;
    }
    mLocked = true;
    if (pitch) *pitch = uint32_t(mSurface->pitch / 4);
    return static_cast<uint32_t*>(mSurface->pixels);
}

void TTexture::Unlock() {
    if (!mLocked) return;
    mLocked = false;
    // Without a device texture there is nothing to refresh: GetSDLTexture uploads the surface when
    // it makes one.
    if (!mTexture) return;
    TRenderer::GetInstance()->TextureChanging(this);
    SDL_UpdateTexture(mTexture, nullptr, mSurface->pixels, mSurface->pitch);
}

// Null for canvases, and for loaded pictures whose surface was freed after the upload. The pixels
// still belong to the texture.
const uint32_t* TTexture::GetPicturePixels(int* pitch) const {
    if (mOffscreen || !mSurface) return nullptr;
    if (pitch) *pitch = mSurface->pitch / 4;
    return static_cast<const uint32_t*>(mSurface->pixels);
}

bool TTexture::ReadPixels(std::vector<uint32_t>& out) {
    if (!mSurface) return false;
    out.resize(size_t(mWidth) * mHeight);
    // Reads straight into out and leaves the surface and mGpuNewer alone, so a later Lock still
    // reads back.
    if (mOffscreen && mGpuNewer && mTexture && !mLocked)
        return TRenderer::GetInstance()->ReadTexture(this, out.data(), int(mWidth * 4));
    for (uint32_t y = 0; y < mHeight; ++y) {
        const uint32_t* row = pixelRow(mSurface, int(y));
        std::copy(row, row + mWidth, out.begin() + ptrdiff_t(y) * mWidth);
    }
    return true;
}

TRect TTexture::sourceRect(const TDrawSpec& spec) const {
    TRect src(0, 0, int(mWidth), int(mHeight));
    if (spec.mFlags & TDrawSpec::kUseSourceRect) {
        src = spec.mSourceRect;
        // In a picture 100 wide, edges -10 and 120 become 0 and 100, while 120 and 150 both become
        // 100, an empty rectangle.
        src.left = std::clamp(src.left, 0, int(mWidth));
        src.right = std::clamp(src.right, 0, int(mWidth));
        src.top = std::clamp(src.top, 0, int(mHeight));
        src.bottom = std::clamp(src.bottom, 0, int(mHeight));
    }
    return src;
}

void TTexture::ComputeCorners(const TDrawSpec& spec, TTransformedLitVert out[4]) const {
    const TRect src = sourceRect(spec);
    const float w = float(src.GetWidth()), h = float(src.GetHeight());
    // The pivot is measured from the source rectangle's corner, not the picture's. A 64 x 32
    // rectangle without kUseCenter turns about (32, 16), so its corners run from (-32, -16) to
    // (32, 16) before the matrix.
    const TVec2 pivot = (spec.mFlags & TDrawSpec::kUseCenter) ? spec.mCenter : TVec2(w / 2, h / 2);
    float u0 = float(src.left) / float(mWidth), u1 = float(src.right) / float(mWidth);
    float v0 = float(src.top) / float(mHeight), v1 = float(src.bottom) / float(mHeight);
    // Flipping swaps texture coordinates only, so the corner positions and the pivot stay put.
    if (spec.mFlags & TDrawSpec::kFlipX) std::swap(u0, u1);
    if (spec.mFlags & TDrawSpec::kFlipY) std::swap(v0, v1);
    TColor tint = spec.mTint;
    tint.a = std::clamp(tint.a * spec.mAlpha, 0.0f, 1.0f);
    const TColor32 colour(tint);
    const TVec2 local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const TVec2 tex[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        out[i].pos = spec.mMatrix.Apply(TVec2(local[i].x - pivot.x, local[i].y - pivot.y));
        out[i].color = colour;
        out[i].tex = tex[i];
    }
}

void TTexture::DrawSprite(const TDrawSpec& spec) {
    TTransformedLitVert corners[4];
    ComputeCorners(spec, corners);
    TRenderer* renderer = TRenderer::GetInstance();
    // Recording comes on top of drawing, not instead of it. shared_from_this needs a texture owned
    // by a shared pointer, as fromSurface makes it.
    if (renderer->IsRecording()) renderer->RecordSprite(shared_from_this(), spec, corners);
    renderer->DrawSprite(this, spec, sourceRect(spec), corners);
}
