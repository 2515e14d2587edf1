/*
 * Replays recorded draw calls through SDL in two steps: prepare reads each picture's pixels into
 * an SDL texture and makes copies at the drawn sizes, then draw walks the records in order and
 * issues the SDL calls. Pictures are found by the address of their kit texture, sized copies by
 * that address with source rectangle, size and mirror. draw makes no textures itself, so prepare
 * must have seen the same records first; a record whose picture or copy is not there is counted in
 * mSkipped.
 */
#include "BareReplay.h"

#include "platform/TTexture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr int kWidth = 800, kHeight = 600;

SDL_Color sdlColour(TColor32 c) { return SDL_Color{c.Red(), c.Green(), c.Blue(), c.Alpha()}; }

SDL_BlendMode blendOf(const TDrawRecord& r) {
    return r.blendMode == TRenderer::kBlendAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Whether six untextured vertices are one rectangle in one colour, two
// triangles along a diagonal; its corners then go to the rectangle.
bool asRectangle(const TTransformedLitVert* v, SDL_FRect& out) {
    float x1 = v[0].pos.x, x2 = x1, y1 = v[0].pos.y, y2 = y1;
    for (int i = 0; i < 6; ++i) {
        if (v[i].color != v[0].color) return false;
        x1 = std::min(x1, v[i].pos.x);
        x2 = std::max(x2, v[i].pos.x);
        y1 = std::min(y1, v[i].pos.y);
        y2 = std::max(y2, v[i].pos.y);
    }
    // Each vertex has to sit on an extreme in both x and y. The triangles (0,0) (10,0) (10,5) and
    // (0,0) (10,5) (0,5) pass and give a rectangle at 0,0 of 10 by 5; a vertex at (4,5) would
    // fail.
    for (int i = 0; i < 6; ++i)
        if ((v[i].pos.x != x1 && v[i].pos.x != x2) || (v[i].pos.y != y1 && v[i].pos.y != y2)) return false;
    out = SDL_FRect{x1, y1, x2 - x1, y2 - y1};
    return x2 > x1 && y2 > y1;
}

SDL_Vertex sdlVertex(const TTransformedLitVert& v) {
    return SDL_Vertex{{v.pos.x, v.pos.y}, sdlColour(v.color), {v.tex.x, v.tex.y}};
}

// The part of a picture of the size a record copies: its source rectangle
// kept inside the picture, or the whole.
TRect sourceOf(const TDrawRecord& r, int width, int height) {
    if (!(r.spec.mFlags & TDrawSpec::kUseSourceRect)) return TRect(0, 0, width, height);
    TRect source = r.spec.mSourceRect;
    // A source from -5 to 20 in a picture 16 wide becomes 0 to 16. One wholly outside, as 20 to
    // 30, becomes 16 to 16, and the callers turn it away with IsEmpty.
    source.left = std::clamp(source.left, 0, width);
    source.right = std::clamp(source.right, 0, width);
    source.top = std::clamp(source.top, 0, height);
    source.bottom = std::clamp(source.bottom, 0, height);
    return source;
}

}  // namespace

BareReplay::BareReplay() {
    mScreen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into the surface's pixels. If either cannot be made, mRenderer
    // stays null and both prepare and draw return at once.
    if (mScreen) mRenderer = SDL_CreateSoftwareRenderer(mScreen);
}

BareReplay::~BareReplay() {
    // Textures go first, because destroying an SDL renderer frees the textures that belong to it;
    // the surface goes last, as the renderer draws into it.
    for (auto& [key, sized] : mSized) SDL_DestroyTexture(sized.texture);
    for (auto& [texture, p] : mPictures) destroy(p);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mScreen) SDL_FreeSurface(mScreen);
}

void BareReplay::destroy(Picture& p) {
    if (p.plain) SDL_DestroyTexture(p.plain);
    p.plain = nullptr;
}

BareReplay::Picture* BareReplay::picture(const std::shared_ptr<TTexture>& texture) {
    auto it = mPictures.find(texture.get());
    if (it == mPictures.end()) return nullptr;
    // An entry without a texture is one whose pixels could not be read or uploaded; callers see it
    // as no picture at all.
    return it->second.plain ? &it->second : nullptr;
}

void BareReplay::prepare(const std::vector<TDrawRecord>& records) {
    if (!mRenderer) return;
    std::set<const TTexture*> read;
    std::vector<uint32_t> pixels;
    for (const TDrawRecord& r : records) {
        // The set lets each texture be looked at once per call, however many records use it.
        if (!r.texture || r.toTarget || !read.insert(r.texture.get()).second) continue;
        Picture& p = mPictures[r.texture.get()];
        // A texture gone may leave its address to another; a picture drawn
        // into is read again each frame.
        const bool same = p.plain && p.source.lock() == r.texture;
        if (same && !r.texture->IsRenderTarget()) continue;
        destroy(p);
        p.source = r.texture;
        p.width = int(r.texture->GetWidth());
        p.height = int(r.texture->GetHeight());
        // On failure plain stays null, so the next prepare finds the picture not the same and
        // tries again.
        if (!r.texture->ReadPixels(pixels)) continue;
        p.plain = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        if (p.plain) SDL_UpdateTexture(p.plain, nullptr, pixels.data(), p.width * 4);
    }
    // Sized copies of pictures drawn into are of the last frame; the least
    // used go when there are many.
    for (auto it = mSized.begin(); it != mSized.end();)
        if (it->second.changes || mSized.size() > 4096) {
            SDL_DestroyTexture(it->second.texture);
            it = mSized.erase(it);
        } else {
            ++it;
        }
    // A second pass, because sizedKey needs the pictures that the first has read. Records with an
    // equal key share one copy.
    for (const TDrawRecord& r : records) {
        SizedKey key{};
        TRect source;
        TSpriteCopy copy;
        if (r.toTarget || !sizedKey(r, key, source, copy) || mSized.count(key)) continue;
        Picture* p = picture(r.texture);
        SDL_Texture* t =
            SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
        if (!t) continue;
        SDL_SetRenderTarget(mRenderer, t);
        // Without blending, the picture's pixels and alpha replace whatever the new texture holds.
        // The tint is set back to white and opaque because drawSprite leaves its last colour on
        // plain; the real tint is put on the copy when it is drawn.
        SDL_SetTextureBlendMode(p->plain, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(p->plain, 255, 255, 255);
        SDL_SetTextureAlphaMod(p->plain, 255);
        SDL_SetTextureScaleMode(p->plain, SDL_ScaleMode(r.texture->GetSampling()));
        const SDL_Rect from{source.left, source.top, source.GetWidth(), source.GetHeight()};
        const SDL_FRect to{0, 0, copy.w, copy.h};
        SDL_RenderCopyExF(mRenderer, p->plain, &from, &to, 0, nullptr, SDL_RendererFlip(copy.flip));
        // Back to the surface, or later drawing would land in the copy.
        SDL_SetRenderTarget(mRenderer, nullptr);
        mSized[key] = Sized{t, ++mUses, r.texture->IsRenderTarget()};
    }
}

bool BareReplay::sizedKey(const TDrawRecord& r, SizedKey& key, TRect& source, TSpriteCopy& copy) {
    if (r.kind != TDrawRecord::kSprite || r.vertices.size() != 4) return false;
    Picture* p = picture(r.texture);
    // The picture is tested first, so copy may be left unfilled when this returns false.
    if (!p || !TRenderer::SpriteCopy(r.vertices.data(), r.spec.mFlags, copy) || copy.sheared || copy.angle != 0)
        return false;
    source = sourceOf(r, p->width, p->height);
    // Sizes are cut to whole pixels: sprites 32.2 and 32.9 wide share a copy 32 wide, and one 0.6
    // wide gives 0 and gets no key.
    key = SizedKey{r.texture.get(), source.left, source.top, source.GetWidth(), source.GetHeight(),
                   int(copy.w),     int(copy.h), copy.flip};
    return !source.IsEmpty() && key.width > 0 && key.height > 0;
}

void BareReplay::draw(const std::vector<TDrawRecord>& records) {
    if (!mRenderer) return;
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    for (const TDrawRecord& r : records) {
        if (r.toTarget) {
            ++mSkipped;
            continue;
        }
        if (r.clipped) {
            // A clip with left 50 and right 40 becomes 0 wide instead of -10.
            const SDL_Rect clip{r.clip.left, r.clip.top, std::max(r.clip.GetWidth(), 0), std::max(r.clip.GetHeight(), 0)};
            SDL_RenderSetClipRect(mRenderer, &clip);
        } else {
            // The clip stays set in the renderer from one record to the next, so a record without
            // one has to lift it.
            SDL_RenderSetClipRect(mRenderer, nullptr);
        }
        switch (r.kind) {
        case TDrawRecord::kSprite: drawSprite(r); break;
        case TDrawRecord::kTriangles: drawTriangles(r); break;
        case TDrawRecord::kLines: drawLines(r); break;
        }
    }
    // SDL may queue its drawing commands; flushing makes them run before draw returns, so that a
    // time taken around draw includes them.
    SDL_RenderFlush(mRenderer);
}

void BareReplay::drawSprite(const TDrawRecord& r) {
    Picture* p = picture(r.texture);
    SizedKey key{};
    TRect source;
    TSpriteCopy copy;
    if (sizedKey(r, key, source, copy)) {
        // Unturned: the copy made ahead at its size, pixel for pixel.
        auto it = mSized.find(key);
        if (it == mSized.end()) {
            ++mSkipped;
            return;
        }
        it->second.lastUse = ++mUses;
        SDL_Texture* t = it->second.texture;
        const SDL_Color colour = sdlColour(r.vertices[0].color);
        SDL_BlendMode blend = blendOf(r);
        // With full alpha and an opaque source, blending would give the source pixel anyway, so a
        // plain copy gives the same result for less work. Additive drawing is left out, since it
        // sums with what lies beneath.
        if (colour.a == 255 && blend == SDL_BLENDMODE_BLEND && r.texture->IsOpaque(source)) blend = SDL_BLENDMODE_NONE;
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(t, colour.a);
        // The target has exactly the copy's size, so nothing is scaled here.
        const SDL_FRect to{copy.x, copy.y, float(key.width), float(key.height)};
        SDL_RenderCopyF(mRenderer, t, nullptr, &to);
        return;
    }
    // copy is worked out again because sizedKey can return before filling it.
    if (!p || r.vertices.size() != 4 || !TRenderer::SpriteCopy(r.vertices.data(), r.spec.mFlags, copy)) {
        ++mSkipped;
        return;
    }
    source = sourceOf(r, p->width, p->height);
    if (source.IsEmpty()) return;
    if (copy.sheared) {
        // The quad is split along the diagonal from vertex 0 to vertex 2. Colour and alpha come
        // from the vertices, as SDL_RenderGeometry ignores the texture's own modulation; only the
        // blend mode is set.
        const SDL_Vertex quad[6] = {sdlVertex(r.vertices[0]), sdlVertex(r.vertices[1]), sdlVertex(r.vertices[2]),
                                    sdlVertex(r.vertices[0]), sdlVertex(r.vertices[2]), sdlVertex(r.vertices[3])};
        SDL_SetTextureBlendMode(p->plain, blendOf(r));
        SDL_RenderGeometry(mRenderer, p->plain, quad, 6, nullptr, 0);
        return;
    }
    // Turned.
    const SDL_Color colour = sdlColour(r.vertices[0].color);
    // An unturned sprite less than a pixel wide or high also arrives here, having no key, and is
    // drawn with angle 0. The null centre below turns the picture about the middle of its target.
    const SDL_Rect from{source.left, source.top, source.GetWidth(), source.GetHeight()};
    const SDL_FRect to{copy.x, copy.y, copy.w, copy.h};
    SDL_SetTextureBlendMode(p->plain, blendOf(r));
    SDL_SetTextureColorMod(p->plain, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(p->plain, colour.a);
    // Set at each draw, because prepare leaves the texture's own sampling on plain.
    SDL_SetTextureScaleMode(p->plain, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(mRenderer, p->plain, &from, &to, copy.angle, nullptr, SDL_RendererFlip(copy.flip));
}

void BareReplay::drawTriangles(const TDrawRecord& r) {
    // One or two vertices left over at the end are dropped: 8 become 6.
    const size_t count = r.vertices.size() - r.vertices.size() % 3;
    Picture* p = r.texture ? picture(r.texture) : nullptr;
    if (r.texture && !p) {
        ++mSkipped;
        return;
    }
    // This mode serves the filled rectangles and the untextured triangles; textured ones follow
    // the mode set on their texture below.
    SDL_SetRenderDrawBlendMode(mRenderer, blendOf(r));
    std::vector<SDL_Vertex> triangles;
    for (size_t i = 0; i < count;) {
        SDL_FRect rect;
        // A rectangle takes six vertices and anything else three, so one that follows a single
        // triangle is still found: with 9 vertices the test fails at 0 and is made again at 3.
        if (!p && i + 6 <= count && asRectangle(&r.vertices[i], rect)) {
            const SDL_Color c = sdlColour(r.vertices[i].color);
            SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(mRenderer, &rect);
            i += 6;
            continue;
        }
        for (int k = 0; k < 3; ++k) triangles.push_back(sdlVertex(r.vertices[i + size_t(k)]));
        i += 3;
    }
    if (triangles.empty()) return;
    if (p) SDL_SetTextureBlendMode(p->plain, blendOf(r));
    SDL_RenderGeometry(mRenderer, p ? p->plain : nullptr, triangles.data(), int(triangles.size()), nullptr, 0);
}

void BareReplay::drawLines(const TDrawRecord& r) {
    SDL_SetRenderDrawBlendMode(mRenderer, blendOf(r));
    TColor32 runColour;
    const auto flushSpans = [&] {
        // Returning here on an empty list also keeps runColour from being read before the first
        // span has set it.
        if (mSpans.empty()) return;
        SDL_SetRenderDrawColor(mRenderer, runColour.Red(), runColour.Green(), runColour.Blue(), runColour.Alpha());
        SDL_RenderFillRectsF(mRenderer, mSpans.data(), int(mSpans.size()));
        mSpans.clear();
    };
    for (size_t i = 0; i + 1 < r.vertices.size(); i += 2) {
        const TTransformedLitVert& a = r.vertices[i];
        const TTransformedLitVert& b = r.vertices[i + 1];
        if (a.pos.y == b.pos.y) {
            // Ends are cut to whole pixels and the right one is left out: 10.7 to 20.2 fills the
            // 10 pixels from 10 to 19, while 10.2 to 10.9 fills none.
            const float x0 = std::trunc(std::min(a.pos.x, b.pos.x)), x1 = std::trunc(std::max(a.pos.x, b.pos.x));
            if (x1 <= x0) continue;
            // The waiting spans must be drawn before runColour is overwritten, as one call fills
            // them all in one colour.
            if (!mSpans.empty() && !(a.color == runColour)) flushSpans();
            runColour = a.color;
            mSpans.push_back(SDL_FRect{x0, std::floor(a.pos.y), x1 - x0, 1.0f});
            continue;
        }
        // Spans recorded before this line are drawn first, which keeps the recorded order where
        // they overlap.
        flushSpans();
        SDL_SetRenderDrawColor(mRenderer, a.color.Red(), a.color.Green(), a.color.Blue(), a.color.Alpha());
        SDL_RenderDrawLineF(mRenderer, a.pos.x, a.pos.y, b.pos.x, b.pos.y);
    }
    // Draws the last run and leaves mSpans empty for the next record.
    flushSpans();
}
