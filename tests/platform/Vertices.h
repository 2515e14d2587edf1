#pragma once
// Vertices for the renderer's tests: one point, a rectangle as the two
// triangles the game draws it with, and drawing a list of them.
#include "platform/TRenderer.h"
#include "platform/TVertexSet.h"

#include <cstdint>
#include <vector>

constexpr uint32_t kBlack = 0xff000000u;

inline TTransformedLitVert vert(float x, float y, TColor32 c, float u = 0, float v = 0) {
    TTransformedLitVert out;
    out.pos = {x, y};
    out.color = c;
    out.tex = {u, v};
    return out;
}

// Two triangles covering (x0, y0)-(x1, y1).
inline std::vector<TTransformedLitVert> quad(float x0, float y0, float x1, float y1, TColor32 c) {
    return {vert(x0, y0, c, 0, 0), vert(x1, y0, c, 1, 0), vert(x0, y1, c, 0, 1),
            vert(x1, y0, c, 1, 0), vert(x1, y1, c, 1, 1), vert(x0, y1, c, 0, 1)};
}

inline void draw(TRenderer::PrimitiveType type, const std::vector<TTransformedLitVert>& v) {
    TRenderer::GetInstance()->DrawVertices(type, TVertexSet(v.data(), uint32_t(v.size())));
}
