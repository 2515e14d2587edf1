#pragma once
// Textures: pictures loaded by asset name (cached), pictures merged with the
// alpha of a mask picture, and off-screen textures the game draws into and
// reads back. A picture that does not load gives an empty pointer.
#include "platform/TDrawSpec.h"
#include "platform/TTypes.h"
#include "platform/TVertexSet.h"
#include "platform/str.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;
struct SDL_Surface;

class TTexture : public std::enable_shared_from_this<TTexture> {
public:
    // Flags of Get: none changes how a picture loads here; they are part of the cache key.
    enum Flags : uint32_t { kNoMipMap = 1 };

    // A cached texture of the picture (PNG, JPG or BMP) of that asset name.
    // A picture stays decoded for a while after its last holder lets it go
    // (within an allowance of memory), so asking again soon decodes nothing.
    static std::shared_ptr<TTexture> Get(const str& name, uint32_t flags = 0);
    // The colour picture with the alpha taken from a mask picture (its red
    // channel, or its alpha when it has one that is not fully opaque).
    static std::shared_ptr<TTexture> GetMerged(const str& colorName, const str& alphaName, uint32_t flags = 0);
    // An off-screen texture, cleared to transparent black.
    static std::shared_ptr<TTexture> Create(uint32_t width, uint32_t height, bool alpha);

    ~TTexture();
    TTexture(const TTexture&) = delete;
    TTexture& operator=(const TTexture&) = delete;

    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetHeight() const { return mHeight; }
    const str& GetName() const { return mName; }
    bool IsRenderTarget() const { return mOffscreen; }

    void DrawSprite(const TDrawSpec& spec);

    // Off-screen textures only: fill with a colour; lock the pixels
    // (0xAARRGGBB, pitch in pixels) to read or write them; unlock to use them.
    void Clear(TColor32 color = TColor32(0u));
    uint32_t* Lock(uint32_t* pitch);
    void Unlock();

    // Kit internals.
    SDL_Texture* GetSDLTexture();
    void MarkDrawnInto() { mGpuNewer = true; }
    void ReleaseDeviceTexture();
    // The driver lost what render targets hold, or (all) every texture: the
    // device copy is made again from the pixels when next used (a loaded
    // picture reads its file again).
    void DeviceLost(bool all);
    // How the picture is sampled when it is scaled or turned (an SDL_ScaleMode).
    int GetSampling() const;
    // Whether every pixel of the rectangle of a loaded picture is opaque, so
    // drawing it needs no blending; false for off-screen textures, whose
    // pixels change, and for a rectangle reaching outside the picture.
    bool IsOpaque(const TRect& rect) const;
    // A loaded picture's own pixels (0xAARRGGBB) and their pitch in pixels,
    // as the device copy holds them, kept on the software renderer; null for
    // an off-screen texture and where the device alone holds them.
    const uint32_t* GetPicturePixels(int* pitch) const;
    // The pixels as the texture shows them now (0xAARRGGBB, row by row);
    // false when it holds none here (a loaded picture that lives only on a
    // window's device).
    bool ReadPixels(std::vector<uint32_t>& out);
    // The corners DrawSprite would draw, clockwise from the top-left of the
    // source picture, with their texture coordinates.
    void ComputeCorners(const TDrawSpec& spec, TTransformedLitVert out[4]) const;

    // Forgets every cached picture, the ones kept decoded included.
    static void ClearCache();

private:
    TTexture() = default;
    static std::shared_ptr<TTexture> fromSurface(SDL_Surface* surface, const str& name);
    // Notes which pixels of a loaded picture are opaque.
    void noteOpaquePixels();
    TRect sourceRect(const TDrawSpec& spec) const;

    str mName;
    str mMaskName;  // merged pictures: the picture giving the alpha
    uint32_t mWidth = 0, mHeight = 0;
    SDL_Texture* mTexture = nullptr;
    // Off-screen textures' pixels; a loaded picture's until it is on the
    // device (kept while headless, where the frame may be made anew).
    SDL_Surface* mSurface = nullptr;
    bool mOffscreen = false;
    bool mLocked = false;
    bool mGpuNewer = false;
    // A loaded picture's opaque pixels, one bit each, row by row (rows of
    // mOpaqueWords words); empty when every pixel is opaque (mAllOpaque) or
    // none is.
    bool mAllOpaque = false;
    uint32_t mOpaqueWords = 0;
    std::vector<uint64_t> mOpaqueBits;
};
