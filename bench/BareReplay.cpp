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
    for (int i = 0; i < 6; ++i)
        if ((v[i].pos.x != x1 && v[i].pos.x != x2) || (v[i].pos.y != y1 && v[i].pos.y != y2)) return false;
    out = SDL_FRect{x1, y1, x2 - x1, y2 - y1};
    return x2 > x1 && y2 > y1;
}

SDL_Vertex sdlVertex(const TTransformedLitVert& v) {
    return SDL_Vertex{{v.pos.x, v.pos.y}, sdlColour(v.color), {v.tex.x, v.tex.y}};
}

}  // namespace

BareReplay::BareReplay() {
    mScreen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (mScreen) mRenderer = SDL_CreateSoftwareRenderer(mScreen);
}

BareReplay::~BareReplay() {
    for (auto& [texture, p] : mPictures) destroy(p);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mScreen) SDL_FreeSurface(mScreen);
}

void BareReplay::destroy(Picture& p) {
    if (p.plain) SDL_DestroyTexture(p.plain);
    for (SDL_Texture*& m : p.mirrored) {
        if (m) SDL_DestroyTexture(m);
        m = nullptr;
    }
    p.plain = nullptr;
}

BareReplay::Picture* BareReplay::picture(const std::shared_ptr<TTexture>& texture) {
    auto it = mPictures.find(texture.get());
    if (it == mPictures.end()) return nullptr;
    return it->second.plain ? &it->second : nullptr;
}

void BareReplay::prepare(const std::vector<TDrawRecord>& records) {
    if (!mRenderer) return;
    std::set<const TTexture*> read;
    std::vector<uint32_t> pixels;
    for (const TDrawRecord& r : records) {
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
        if (!r.texture->ReadPixels(pixels)) continue;
        p.plain = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        if (p.plain) SDL_UpdateTexture(p.plain, nullptr, pixels.data(), p.width * 4);
    }
    for (const TDrawRecord& r : records) {
        if (r.kind != TDrawRecord::kSprite || r.toTarget || r.vertices.size() != 4) continue;
        Picture* p = picture(r.texture);
        TSpriteCopy copy;
        if (!p || !TRenderer::SpriteCopy(r.vertices.data(), r.spec.mFlags, copy)) continue;
        if (!copy.sheared && copy.angle == 0 && copy.flip) mirroredTexture(*p, copy.flip);
    }
}

SDL_Texture* BareReplay::mirroredTexture(Picture& p, int flip) {
    if (p.mirrored[flip]) return p.mirrored[flip];
    std::shared_ptr<TTexture> source = p.source.lock();
    std::vector<uint32_t> pixels, out;
    if (!source || !source->ReadPixels(pixels)) return nullptr;
    out.resize(pixels.size());
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int sx = (flip & SDL_FLIP_HORIZONTAL) ? p.width - 1 - x : x;
            const int sy = (flip & SDL_FLIP_VERTICAL) ? p.height - 1 - y : y;
            out[size_t(y) * size_t(p.width) + size_t(x)] = pixels[size_t(sy) * size_t(p.width) + size_t(sx)];
        }
    SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (t) SDL_UpdateTexture(t, nullptr, out.data(), p.width * 4);
    p.mirrored[flip] = t;
    return t;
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
            const SDL_Rect clip{r.clip.left, r.clip.top, std::max(r.clip.GetWidth(), 0), std::max(r.clip.GetHeight(), 0)};
            SDL_RenderSetClipRect(mRenderer, &clip);
        } else {
            SDL_RenderSetClipRect(mRenderer, nullptr);
        }
        switch (r.kind) {
        case TDrawRecord::kSprite: drawSprite(r); break;
        case TDrawRecord::kTriangles: drawTriangles(r); break;
        case TDrawRecord::kLines: drawLines(r); break;
        }
    }
    SDL_RenderFlush(mRenderer);
}

void BareReplay::drawSprite(const TDrawRecord& r) {
    Picture* p = picture(r.texture);
    TSpriteCopy copy;
    if (!p || r.vertices.size() != 4 || !TRenderer::SpriteCopy(r.vertices.data(), r.spec.mFlags, copy)) {
        ++mSkipped;
        return;
    }
    TRect source(0, 0, p->width, p->height);
    if (r.spec.mFlags & TDrawSpec::kUseSourceRect) {
        source = r.spec.mSourceRect;
        source.left = std::clamp(source.left, 0, p->width);
        source.right = std::clamp(source.right, 0, p->width);
        source.top = std::clamp(source.top, 0, p->height);
        source.bottom = std::clamp(source.bottom, 0, p->height);
    }
    if (source.IsEmpty()) return;
    const SDL_Color colour = sdlColour(r.vertices[0].color);
    if (copy.sheared) {
        const SDL_Vertex quad[6] = {sdlVertex(r.vertices[0]), sdlVertex(r.vertices[1]), sdlVertex(r.vertices[2]),
                                    sdlVertex(r.vertices[0]), sdlVertex(r.vertices[2]), sdlVertex(r.vertices[3])};
        SDL_SetTextureBlendMode(p->plain, blendOf(r));
        SDL_RenderGeometry(mRenderer, p->plain, quad, 6, nullptr, 0);
        return;
    }
    SDL_Texture* t = p->plain;
    SDL_Rect from{source.left, source.top, source.GetWidth(), source.GetHeight()};
    const SDL_FRect to{copy.x, copy.y, copy.w, copy.h};
    const bool turned = copy.angle != 0;
    if (!turned && copy.flip) {
        t = mirroredTexture(*p, copy.flip);
        if (!t) return;
        if (copy.flip & SDL_FLIP_HORIZONTAL) from.x = p->width - (source.left + from.w);
        if (copy.flip & SDL_FLIP_VERTICAL) from.y = p->height - (source.top + from.h);
    }
    SDL_BlendMode blend = blendOf(r);
    if (!turned && colour.a == 255 && blend == SDL_BLENDMODE_BLEND && r.texture->IsOpaque(source))
        blend = SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureColorMod(t, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(t, colour.a);
    SDL_SetTextureScaleMode(t, turned ? SDL_ScaleModeNearest : SDL_ScaleMode(r.texture->GetSampling()));
    if (turned)
        SDL_RenderCopyExF(mRenderer, t, &from, &to, copy.angle, nullptr, SDL_RendererFlip(copy.flip));
    else
        SDL_RenderCopyF(mRenderer, t, &from, &to);
}

void BareReplay::drawTriangles(const TDrawRecord& r) {
    const size_t count = r.vertices.size() - r.vertices.size() % 3;
    Picture* p = r.texture ? picture(r.texture) : nullptr;
    if (r.texture && !p) {
        ++mSkipped;
        return;
    }
    SDL_SetRenderDrawBlendMode(mRenderer, blendOf(r));
    std::vector<SDL_Vertex> triangles;
    for (size_t i = 0; i < count;) {
        SDL_FRect rect;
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
        if (mSpans.empty()) return;
        SDL_SetRenderDrawColor(mRenderer, runColour.Red(), runColour.Green(), runColour.Blue(), runColour.Alpha());
        SDL_RenderFillRectsF(mRenderer, mSpans.data(), int(mSpans.size()));
        mSpans.clear();
    };
    for (size_t i = 0; i + 1 < r.vertices.size(); i += 2) {
        const TTransformedLitVert& a = r.vertices[i];
        const TTransformedLitVert& b = r.vertices[i + 1];
        if (a.pos.y == b.pos.y) {
            const float x0 = std::trunc(std::min(a.pos.x, b.pos.x)), x1 = std::trunc(std::max(a.pos.x, b.pos.x));
            if (x1 <= x0) continue;
            if (!mSpans.empty() && !(a.color == runColour)) flushSpans();
            runColour = a.color;
            mSpans.push_back(SDL_FRect{x0, std::floor(a.pos.y), x1 - x0, 1.0f});
            continue;
        }
        flushSpans();
        SDL_SetRenderDrawColor(mRenderer, a.color.Red(), a.color.Green(), a.color.Blue(), a.color.Alpha());
        SDL_RenderDrawLineF(mRenderer, a.pos.x, a.pos.y, b.pos.x, b.pos.y);
    }
    flushSpans();
}
