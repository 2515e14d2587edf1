#pragma once
// The physics world's debug drawer: turns the outlines and discs the physics
// library reports into ZGUI::Shapes primitives drawn through a world-to-screen
// mapping, after converting physics units to world units. Filled shapes are
// half transparent under an opaque outline; segments, transforms and points
// draw nothing. Does not own the mapping.
#include <box2d/b2_draw.h>

namespace ZGUI {

class ScreenMapping;

class DebugDraw : public b2Draw {
public:
    DebugDraw() = default;
    // The owner sets it before asking the physics world to draw.
    void setSpriteToScreen(const ScreenMapping* m) { spriteToScreen = m; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    const ScreenMapping* spriteToScreen = nullptr;
};

}  // namespace ZGUI
