#pragma once
// The 2D renderer: untextured or textured triangle lists and line lists in
// the picture's pixels, sprites, alpha or additive blending, a stack of
// clipping rectangles, drawing into textures, and a recording mode that lets
// tests read back what was drawn. Runs over SDL's renderer: the accelerated
// one when there is one, the software renderer otherwise and always when
// headless.
//
// The screen and the picture: the game draws a picture of a fixed size
// (800 x 600). When the screen (a window's drawable pixels, or the headless
// frame) has another size, every frame is drawn into one picture-sized render
// target and that whole picture is scaled once into the largest centred
// rectangle of its aspect, with black bars beside or above it.
//
// Headless frames are filled on demand: a draw call on the screen is queued
// and carried out only when something reads the frame (ReadPixels, a
// screenshot), when the queue grows large, or before a texture it uses
// changes. Draws into render targets are always carried out at once, and a
// window's renderer carries out every call at once. Filling late gives the
// same pixels as filling at once: both run the same queued calls.
#include "platform/TDrawSpec.h"
#include "platform/TTypes.h"
#include "platform/TVertexSet.h"
#include "platform/str.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class TDrawQueue;
struct TDrawOp;
struct TSpan;
struct SDL_FRect;
struct TDrawState;
class TTexture;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

// How the software path copies a sprite's four corners: the rectangle
// (x, y, w, h) mirrored by flip (1 left to right, 2 top to bottom), then
// turned by angle degrees clockwise about its centre (within a quarter turn
// either way, 0 for no turn); or, when its sides do not meet at a right
// angle, only as two triangles (sheared).
struct TSpriteCopy {
    float x = 0, y = 0, w = 0, h = 0;
    double angle = 0;
    int flip = 0;
    bool sheared = false;
};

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
    // software renderer whose screen is the picture's size.
    bool Init(SDL_Window* window, int width, int height, bool vsync, str& error);
    // Changes the size of the picture the game draws.
    void SetLogicalSize(int width, int height);
    // Headless only: the size of the off-screen screen, made anew when it
    // changes (textures keep their pixels to move to the new renderer).
    void SetOffscreenSize(int width, int height);
    void Shutdown();
    bool IsReady() const { return mRenderer != nullptr; }
    bool IsSoftware() const { return mSoftware; }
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

    // Headless: carry out every draw call at once instead of on demand
    // (benchmarks that time the filling, tests that compare the two).
    void SetFillEveryFrame(bool on);
    bool IsFillingEveryFrame() const { return mFillEveryFrame; }

    // The software renderer copies a stretched or mirrored opaque picture
    // from a copy of it kept per size and mirror, and while a size is new
    // (the camera zooming) stretches only the part of it that shows: the
    // same pixels as SDL's own copy. Plain copies (tests compare the two)
    // leave every copy to SDL.
    void SetPlainCopies(bool on);
    bool IsCopyingPlainly() const { return mPlainCopies; }
    // Copies drawn so far from kept copies and by stretching the part that
    // shows, and spans the kit blended itself.
    struct CopyCounts {
        uint64_t kept = 0, partial = 0, spans = 0;
    };
    CopyCounts GetCopyCounts() const { return mCopyCounts; }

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

    // Clipping rectangles in picture pixels; each pushed one is intersected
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

    // The screen's size in pixels and where the picture lies on it.
    void GetScreenSize(int* width, int* height) const;
    TRect GetPictureRect() const;
    // A point of the window (in the window system's coordinates) in picture
    // pixels; points on the bars lie outside the picture.
    TVec2 WindowToPicture(float x, float y) const;
    // A motion of the window's pointer in picture pixels.
    TVec2 WindowMotionToPicture(float dx, float dy) const;

    // The driver lost the render targets' contents, or (deviceLost) every
    // texture: they are made again before the next frame is drawn.
    void OnTargetsLost(bool deviceLost);

    // Reads the current frame as 0xAARRGGBB pixels: the screen as shown
    // (bars included), or the picture before it is scaled to the screen.
    bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height);
    bool ReadPicture(std::vector<uint32_t>& pixels, int& width, int& height);
    bool SaveScreenshot(const str& pngFile);

    // Recording: every draw call from now on is also appended to a list.
    void StartRecording();
    std::vector<TDrawRecord> StopRecording();
    bool IsRecording() const { return mRecording; }

    // Used by TTexture::DrawSprite: records a sprite, then draws the source
    // rectangle of the texture onto the four corners (clockwise from the
    // source's top-left, all in one colour), mirrored as the draw settings' flip flags say.
    void RecordSprite(const std::shared_ptr<TTexture>& texture, const TDrawSpec& spec,
                      const TTransformedLitVert corners[4]);
    void DrawSprite(TTexture* texture, const TDrawSpec& spec, const TRect& source,
                    const TTransformedLitVert corners[4]);
    // The copy that draws the corners (clockwise from the source's top-left)
    // with the draw settings' flip flags; false when they span nothing.
    static bool SpriteCopy(const TTransformedLitVert corners[4], uint32_t flags, TSpriteCopy& out);

    // Textures register themselves so the renderer can drop their device
    // resources when it shuts down before them.
    void RegisterTexture(TTexture* texture);
    void UnregisterTexture(TTexture* texture);
    // A texture is about to change its pixels or go: queued calls that use
    // it are carried out first.
    void TextureChanging(TTexture* texture);
    // Reads a render target's pixels (0xAARRGGBB) as the device holds them.
    bool ReadTexture(TTexture* texture, void* pixels, int pitch);

private:
    TRenderer();
    ~TRenderer();
    void applyVSync();
    bool createOffscreen(int width, int height, str& error);
    void destroyDevice();
    void discardQueue();
    void record(TDrawRecord::Kind kind, const TVertexSet& vertices);
    // The state a call made now is drawn in, and the queue it goes to.
    TDrawState callState() const;
    TDrawQueue& queueFor(const TDrawState& state);
    void submit(TDrawQueue& queue);
    void flush();
    void run(TDrawQueue& queue);
    // The software renderer's copy of an opaque picture stretched or
    // mirrored without blending (see copyOpaque in the .cpp); false when SDL
    // must draw it itself.
    bool copyOpaque(const TDrawOp& op, SDL_Texture* texture, SDL_Texture* destination);
    void forgetScaledCopies(const TTexture* source);
    // Text's spans blended onto the destination.
    void drawSpans(const TDrawOp& op, const TSpan* spans, SDL_Texture* destination);
    void drawTriangles(const TVertexSet& vertices);
    void drawLines(const TVertexSet& vertices);
    SDL_Texture* screenDestination();
    void selectDestination(SDL_Texture* destination);
    void selectClip(bool clipped, const TRect& clip);
    bool needsFrameTarget() const;
    bool ensureFrameTarget();
    void compose();

    SDL_Renderer* mRenderer = nullptr;
    SDL_Window* mWindow = nullptr;
    SDL_Surface* mOffscreen = nullptr;  // headless screen
    SDL_Texture* mFrame = nullptr;      // the picture, when the screen has another size
    bool mSoftware = false;
    bool mVSync = false;
    bool mFillEveryFrame = false;
    int mWidth = 800, mHeight = 600;
    int mBlendMode = kBlendNormal;
    std::shared_ptr<TTexture> mTexture;
    std::vector<TRect> mClips;
    std::shared_ptr<TTexture> mTarget;
    std::vector<TRect> mSavedClips;  // the screen's clip stack while a target is drawn
    std::map<str, str> mOptions;
    std::set<TTexture*> mTextures;
    bool mPlainCopies = false;
    std::vector<SDL_FRect> mSpanRects;  // spans SDL fills, one colour's run
    CopyCounts mCopyCounts;
    // Opaque pictures stretched to a size and mirrored, each a texture of
    // that size, the least recently used going first; and the copies asked
    // for lately, kept or not, with the frame that last asked.
    struct ScaledCopyKey {
        const TTexture* source = nullptr;
        SDL_Texture* sourceTexture = nullptr;
        TRect rect;
        int width = 0, height = 0;
        int sampling = 0;
        int flip = 0;
        bool operator==(const ScaledCopyKey&) const = default;
    };
    struct ScaledCopy {
        ScaledCopyKey key;
        SDL_Texture* scaled = nullptr;
        uint64_t lastUse = 0;
    };
    struct AskedCopy {
        ScaledCopyKey key;
        uint64_t frame = 0;
        int64_t pixels = 0;  // stretched for it in that frame, in part or whole
    };
    std::vector<ScaledCopy> mScaledCopies;
    std::vector<AskedCopy> mAskedCopies;
    uint64_t mScaledCopyUses = 0;
    uint64_t mFrameCount = 0;
    // Where parts of stretched pictures are made before they are copied.
    SDL_Texture* mScratch = nullptr;
    int mScratchWidth = 0, mScratchHeight = 0;
    bool mRecording = false;
    std::vector<TDrawRecord> mRecords;
    int mFrameDepth = 0;

    std::unique_ptr<TDrawQueue> mQueue;  // the screen's calls not yet carried out
    std::unique_ptr<TDrawQueue> mNow;    // a call carried out at once
    // What the SDL renderer was last set to, so that running calls only
    // changes what differs from one call to the next.
    bool mStateKnown = false;
    SDL_Texture* mDestination = nullptr;
    bool mClipped = false;
    TRect mClip;
};
