#pragma once
// The renderer's draw calls as SDL will carry them out, kept in call order
// with the state each was made in (destination, blend mode, clip), so that
// they can run at once or later with the same result. Holds the vertices,
// rectangles and lines it draws; refers to textures without owning them (the
// renderer runs the calls before a texture they use changes or goes).
// Kit-internal: included only by the renderer.
#include "platform/TTypes.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

class TTexture;

// The state a call is made in.
struct TDrawState {
    TTexture* target = nullptr;  // a render target, or null for the screen
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    TRect clip;
};

// One row of pixels, one high, filled in a colour of its own (a span of text).
struct TSpan {
    int x = 0, y = 0, w = 0;
    SDL_Color colour{255, 255, 255, 255};
};

// One call: what it draws, in the state it was made in.
struct TDrawOp {
    enum Kind : uint8_t {
        kClear,      // the whole destination to opaque black
        kRects,      // filled rectangles of one colour
        kTriangles,  // a triangle list, textured or not
        kLines,      // line segments, each in its own colour
        kCopy,       // a rectangle of a texture, scaled, turned and mirrored
        kSpans,      // rows of pixels, each in its own colour, blended
    };

    Kind kind = kClear;
    TDrawState state;
    TTexture* texture = nullptr;
    uint32_t first = 0, count = 0;  // rectangles, spans, or vertices (two a line)
    SDL_Color colour{255, 255, 255, 255};  // rectangles; copies: the colour and alpha modulation
    // Copies.
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_ScaleMode sampling = SDL_ScaleModeLinear;
};

class TDrawQueue {
public:
    using State = TDrawState;
    using Op = TDrawOp;
    using Kind = TDrawOp::Kind;
    static constexpr Kind kClear = TDrawOp::kClear, kRects = TDrawOp::kRects, kTriangles = TDrawOp::kTriangles,
                          kLines = TDrawOp::kLines, kCopy = TDrawOp::kCopy, kSpans = TDrawOp::kSpans;

    void clear();
    bool empty() const { return mOps.empty(); }
    // A measure of the memory held, for the renderer's limit.
    size_t size() const { return mOps.size() + mRects.size() + mVertices.size() + mSpans.size(); }
    bool uses(const TTexture* texture) const { return mTextures.count(texture) != 0; }

    void addClear(const State& state);
    // Joins the previous call when it fills rectangles of the same colour in the same state.
    void addRect(const State& state, SDL_Color colour, const SDL_FRect& rect);
    void addTriangles(const State& state, TTexture* texture, const SDL_Vertex* vertices, uint32_t count);
    void addLine(const State& state, const SDL_Vertex& from, const SDL_Vertex& to);
    void addCopy(const Op& copy);
    // Joins the previous call when it draws spans in the same state.
    void addSpan(const State& state, const TSpan& span);

    const std::vector<Op>& ops() const { return mOps; }
    const SDL_FRect* rects(const Op& op) const { return mRects.data() + op.first; }
    const SDL_Vertex* vertices(const Op& op) const { return mVertices.data() + op.first; }
    const TSpan* spans(const Op& op) const { return mSpans.data() + op.first; }

private:
    Op& add(Kind kind, const State& state, TTexture* texture);

    std::vector<Op> mOps;
    std::vector<SDL_FRect> mRects;
    std::vector<SDL_Vertex> mVertices;
    std::vector<TSpan> mSpans;
    std::unordered_set<const TTexture*> mTextures;
};
