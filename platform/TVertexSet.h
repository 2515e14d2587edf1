#pragma once
// Vertices for TRenderer::DrawVertices: pre-transformed (screen pixels), lit
// (a packed colour each) and optionally textured (0..1 coordinates).
#include "platform/TTypes.h"

#include <cstdint>

struct TTransformedLitVert {
    TVec2 pos;       // screen pixels
    float z = 0;
    TColor32 color;  // multiplies the texture, when one is set
    TVec2 tex;       // texture coordinates 0..1
};

// The text rasteriser's spans; the kit applies no viewport scale of its own,
// so they are the same vertices.
using TPreScaledTransformedLitVert = TTransformedLitVert;

// A view of vertices owned by the caller.
class TVertexSet {
public:
    TVertexSet(const TTransformedLitVert* vertices, uint32_t count) : mVertices(vertices), mCount(count) {}
    const TTransformedLitVert* GetVertices() const { return mVertices; }
    uint32_t GetCount() const { return mCount; }

private:
    const TTransformedLitVert* mVertices;
    uint32_t mCount;
};
