#pragma once
// The 2D renderer: untextured or textured triangle lists and line lists in
// screen pixels, alpha or additive blending, a stack of clipping rectangles,
// drawing into textures, and a recording mode that lets tests read back what
// was drawn. Runs over SDL's renderer: the accelerated one when there is one,
// the software renderer otherwise and always when headless.
#include "platform/TDrawSpec.h"
#include "platform/TTypes.h"
#include "platform/TVertexSet.h"
#include "platform/str.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class TTexture;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

// One recorded draw call.
struct TDrawRecord {
    enum Kind { kTriangles, kLines, kSprite };
    Kind kind = kTriangles;
    int blendMode = 0;
    std::shared_ptr<TTexture> texture;  // empty for untextured primitives
    std::vector<TTransformedLitVert> vertices;  // sprites: the four corners, clockwise from top-left
    bool clipped = false;
    TRect clip;
    bool toTarget = false;              // drawn into a render target
    TDrawSpec spec;                     // sprites only
};

class TRenderer {
public:
    enum BlendMode { kBlendNormal = 0, kBlendAdditive = 2 };
    enum PrimitiveType { kDrawTriangleList = 0, kDrawLineList = 1 };

    static TRenderer* GetInstance();
    static void DeleteInstance();

    // Creates the renderer for a window, or with no window an off-screen
    // software renderer of the given size.
    bool Init(SDL_Window* window, int width, int height, bool vsync, str& error);
    // Changes the size of the picture the game draws.
    void SetLogicalSize(int width, int height);
    void Shutdown();
    bool IsReady() const { return mRenderer != nullptr; }
    bool IsSoftware() const { return mSoftware; }
    // Headless: the frame is an off-screen picture, made anew when its size
    // changes; textures then keep their pixels to move to the new renderer.
    bool IsOffscreen() const { return mOffscreen != nullptr; }
    SDL_Renderer* GetSDLRenderer() const { return mRenderer; }

    // Vertical synchronisation of a window's renderer, asked for at Init and
    // changeable later. The request is kept even where it cannot apply (the
    // headless frame, a renderer that cannot change it): drawing never fails
    // over it.
    void SetVSync(bool on);
    bool IsVSyncRequested() const { return mVSync; }

    // Renderer options ("fps" and the like); remembered, none changes drawing.
    void SetOption(const str& key, const str& value);
    str GetOption(const str& key) const;

    // Bracket the drawing of a frame or of a render-target pass.
    bool Begin2d();
    void End2d();

    // The kit: starts a frame (cleared to black) and shows it.
    void BeginFrame();
    void Present();

    void SetBlendMode(int mode);
    int GetBlendMode() const { return mBlendMode; }
    // An empty texture draws untextured.
    void SetTexture(std::shared_ptr<TTexture> texture);
    void DrawVertices(PrimitiveType type, const TVertexSet& vertices);

    // Clipping rectangles in screen pixels; each pushed one is intersected
    // with the one below it.
    void PushClippingRectangle(const TRect& rect);
    void PopClippingRectangle();
    bool GetClippingRectangle(TRect* rect) const;

    // Draws into a texture made with TTexture::Create until EndRenderTarget.
    // Modes 3 and 4 both draw normally with alpha blending, which builds the
    // target's alpha channel as coverage.
    bool BeginRenderTarget(std::shared_ptr<TTexture> target, int mode);
    void EndRenderTarget();

    // The area the game draws into, in its own pixels.
    void GetViewport(TRect* rect) const;
    TRect GetViewport() const;

    // Reads the current frame (the screen, not a render target) as 0xAARRGGBB pixels.
    bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height);
    bool SaveScreenshot(const str& pngFile);

    // Recording: every draw call from now on is also appended to a list.
    void StartRecording();
    std::vector<TDrawRecord> StopRecording();
    bool IsRecording() const { return mRecording; }
    // Used by TTexture::DrawSprite.
    void RecordSprite(const std::shared_ptr<TTexture>& texture, const TDrawSpec& spec,
                      const TTransformedLitVert corners[4]);

    // Textures register themselves so the renderer can drop their device
    // resources when it shuts down before them.
    void RegisterTexture(TTexture* texture);
    void UnregisterTexture(TTexture* texture);

    // Applies the current blend mode and clip for a draw (TTexture uses it).
    void PrepareDraw(TTexture* texture);

private:
    TRenderer() = default;
    ~TRenderer();
    void applyClip();
    void applyVSync();
    bool createOffscreen(int width, int height, str& error);
    void destroyDevice();
    void record(TDrawRecord::Kind kind, const TVertexSet& vertices);

    SDL_Renderer* mRenderer = nullptr;
    SDL_Surface* mOffscreen = nullptr;  // headless frame buffer
    bool mSoftware = false;
    bool mVSync = false;
    int mWidth = 800, mHeight = 600;
    int mBlendMode = kBlendNormal;
    std::shared_ptr<TTexture> mTexture;
    std::vector<TRect> mClips;
    std::shared_ptr<TTexture> mTarget;
    std::vector<TRect> mSavedClips;  // the screen's clip stack while a target is drawn
    std::map<str, str> mOptions;
    std::set<TTexture*> mTextures;
    bool mRecording = false;
    std::vector<TDrawRecord> mRecords;
    int mFrameDepth = 0;
};
