#pragma once
// A frame drawn again by a plain SDL loop: the draw calls the kit's
// recording captured (TRenderer::StartRecording), replayed in their order by
// the library's own calls into an 800 x 600 software renderer of the loop's
// own, with textures of the same pixels. Each quad takes the one call a
// plain program makes for it: an unturned picture SDL_RenderCopyF (copied
// without blending where it is opaque and drawn opaque, as the kit copies
// it), a mirrored one from a mirrored copy of its picture made ahead (as a
// level tool that mirrors its cells would ship them), a turned one
// SDL_RenderCopyExF with the kit's sampling (nearest texels), a sheared one
// two triangles; filled rectangles SDL_RenderFillRectF, the text's spans
// SDL_RenderFillRectsF for each run of one colour, other lines
// SDL_RenderDrawLineF, other triangles SDL_RenderGeometry. Calls the kit drew
// into textures are left out (counted). What the loop costs is the library's
// work for those quads: the floor the kit's frame is set against.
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
        SDL_Texture* mirrored[4] = {};  // by SDL_RendererFlip, [0] unused
    };
    Picture* picture(const std::shared_ptr<TTexture>& texture);
    SDL_Texture* mirroredTexture(Picture& p, int flip);
    void destroy(Picture& p);
    void drawSprite(const TDrawRecord& r);
    void drawTriangles(const TDrawRecord& r);
    void drawLines(const TDrawRecord& r);

    SDL_Surface* mScreen = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::map<const TTexture*, Picture> mPictures;
    std::vector<SDL_FRect> mSpans;
    int mSkipped = 0;
};
