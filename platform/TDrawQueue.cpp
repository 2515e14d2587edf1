/*
 * Records draw calls as a list of ops, each naming by first index and count its run in a shared
 * array of rectangles, vertices or spans. A call that matches the newest op extends it; older ops
 * are not tried, since joining one would change the drawing order.
 */
#include "platform/TDrawQueue.h"

namespace {

bool sameState(const TDrawQueue::State& a, const TDrawQueue::State& b) {
    // Clip rectangles count only while clipping is on, so a leftover clip does not keep two
    // unclipped calls apart.
    return a.target == b.target && a.blend == b.blend && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

void TDrawQueue::clear() {
    mOps.clear();
    mRects.clear();
    mVertices.clear();
    mSpans.clear();
    mTextures.clear();
}

// The reference returned holds only until the next add, which may move the ops.
TDrawQueue::Op& TDrawQueue::add(Kind kind, const State& state, TTexture* texture) {
    Op& op = mOps.emplace_back();
    op.kind = kind;
    op.state = state;
    op.texture = texture;
    if (texture) mTextures.insert(texture);
    if (state.target) mTextures.insert(state.target);
    return op;
}

void TDrawQueue::addClear(const State& state) { add(kClear, state, nullptr); }

void TDrawQueue::addRect(const State& state, SDL_Color colour, const SDL_FRect& rect) {
    if (!mOps.empty()) {
        Op& last = mOps.back();
        if (last.kind == kRects && sameState(last.state, state) && sameColour(last.colour, colour)) {
            // Only this method appends to mRects, so the newest op's run ends where the array
            // does.
            mRects.push_back(rect);
            ++last.count;
            return;
        }
    }
    Op& op = add(kRects, state, nullptr);
    op.colour = colour;
    op.first = uint32_t(mRects.size());
    op.count = 1;
    mRects.push_back(rect);
}

void TDrawQueue::addTriangles(const State& state, TTexture* texture, const SDL_Vertex* vertices, uint32_t count) {
    if (!mOps.empty()) {
        Op& last = mOps.back();
        if (last.kind == kTriangles && last.texture == texture && sameState(last.state, state) &&
            last.first + last.count == mVertices.size()) {
            mVertices.insert(mVertices.end(), vertices, vertices + count);
            last.count += count;
            return;
        }
    }
    Op& op = add(kTriangles, state, texture);
    op.first = uint32_t(mVertices.size());
    op.count = count;
    mVertices.insert(mVertices.end(), vertices, vertices + count);
}

void TDrawQueue::addLine(const State& state, const SDL_Vertex& from, const SDL_Vertex& to) {
    if (!mOps.empty()) {
        Op& last = mOps.back();
        if (last.kind == kLines && sameState(last.state, state)) {
            mVertices.push_back(from);
            mVertices.push_back(to);
            // Counts vertices, not segments: three joined lines make 6.
            last.count += 2;
            return;
        }
    }
    Op& op = add(kLines, state, nullptr);
    op.first = uint32_t(mVertices.size());
    op.count = 2;
    mVertices.push_back(from);
    mVertices.push_back(to);
}

void TDrawQueue::addCopy(const Op& copy) {
    Op& op = add(kCopy, copy.state, copy.texture);
    // Overwrites the whole op, its kind included, so the kind is set again afterwards; add has
    // already noted the texture and target for uses().
    op = copy;
    op.kind = kCopy;
}

void TDrawQueue::addSpan(const State& state, const TSpan& span) {
    if (!mOps.empty()) {
        Op& last = mOps.back();
        if (last.kind == kSpans && sameState(last.state, state)) {
            mSpans.push_back(span);
            ++last.count;
            return;
        }
    }
    Op& op = add(kSpans, state, nullptr);
    op.first = uint32_t(mSpans.size());
    op.count = 1;
    mSpans.push_back(span);
}
