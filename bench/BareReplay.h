#pragma once
// A frame drawn again by a plain SDL loop: the draw calls the kit's
// recording captured (TRenderer::StartRecording), replayed in their order by
// the library's own calls into an 800 x 600 software renderer of the loop's
// own, with textures of the same pixels. Each quad takes the one call a
// plain program makes for it, with its pictures ready: an unturned picture
// SDL_RenderCopyF from a copy made ahead at the size and mirror it is drawn
// at, so SDL copies it pixel for pixel (without blending where it is opaque
// and drawn opaque, as the kit copies it); a turned one SDL_RenderCopyExF
// with the kit's sampling (nearest texels), a sheared one two triangles;
// filled rectangles SDL_RenderFillRectF, the text's spans
// SDL_RenderFillRectsF for each run of one colour, other lines
// SDL_RenderDrawLineF, other triangles SDL_RenderGeometry. Calls the kit drew
// into textures are left out (counted). What the loop costs is the library's
// work for those quads at the least: the floor the kit's frame is set
// against.
#include "platform/TRenderer.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

class TTexture;

class BareReplay {
public:
    BareReplay();
    ~BareReplay();
    BareReplay(const BareReplay&) = delete;
    BareReplay& operator=(const BareReplay&) = delete;

    // The loop's textures for the records (those of pictures drawn into
    // afresh), and their mirrored copies; not part of the timed replay.
    void prepare(const std::vector<TDrawRecord>& records);
    // The records drawn, the frame cleared first and flushed at the end.
    void draw(const std::vector<TDrawRecord>& records);
    // Records left out so far: drawn into a texture, or of a picture whose
    // pixels could not be read.
    int skipped() const { return mSkipped; }

private:
    struct Picture {
        std::weak_ptr<TTexture> source;
        int width = 0, height = 0;
        SDL_Texture* plain = nullptr;
    };
    // A picture's source rectangle made ready at a size and mirror.
    struct SizedKey {
        const TTexture* texture;
        int x, y, w, h, width, height, flip;
        auto operator<=>(const SizedKey&) const = default;
    };
    struct Sized {
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
        bool changes = false;  // of a picture drawn into: made again each frame
    };
    Picture* picture(const std::shared_ptr<TTexture>& texture);
    void destroy(Picture& p);
    // The key of an unturned sprite record's picture; false when it has none.
    bool sizedKey(const TDrawRecord& r, SizedKey& key, TRect& source, TSpriteCopy& copy);
    void drawSprite(const TDrawRecord& r);
    void drawTriangles(const TDrawRecord& r);
    void drawLines(const TDrawRecord& r);

    SDL_Surface* mScreen = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::map<const TTexture*, Picture> mPictures;
    std::map<SizedKey, Sized> mSized;
    uint64_t mUses = 0;
    std::vector<SDL_FRect> mSpans;
    int mSkipped = 0;
};
