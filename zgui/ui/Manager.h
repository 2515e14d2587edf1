#pragma once
// The framework's central singleton: the screen size, the software mouse
// pointer, the number of updates the next frame is expected to span, the
// application's active state, and the conversions between world units and
// physics units (one world unit is 0.03 physics units; physics angles are
// radians turning the other way). Owns the mouse pointer.
//
// So far only what the framework's core uses; the root window, the
// event loop, the update and the drawing join it later.
#include "platform/str.h"
#include "zgui/core/Vector2d.h"

#include <box2d/b2_math.h>

namespace ZGUI {

class MouseCursor;

class Manager {
public:
    // Made on first use with an 800 x 600 windowed display.
    static Manager* instance();
    static void deleteInstance();

    Manager(int width, int height, int depth, bool windowed, str title);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    int getPredictedUpdates() const;  // 1 or more
    // Sets how many updates the next frame is expected to span, kept in 1..1000.
    void setPredictedUpdates(int updates);
    bool isApplicationActive() const;
    MouseCursor* getMouseCursor() const;
    int getWidth() const;   // screen pixels
    int getHeight() const;  // screen pixels

    // One step of the loading screen's bar. So far it does nothing.
    static void drawLoadBar();

    static const double spriteToBox2dMult;
    static const double box2dToSpriteMult;

    static double spriteToBox2d(double length);
    static Vector2d spriteToBox2d(Vector2d v);
    static b2Vec2 spriteToBox2dVec2(Vector2d v);
    static double box2dToSprite(double length);
    static Vector2d box2dToSprite(Vector2d v);
    static Vector2d box2dToSprite(b2Vec2 v);
    // World angles in degrees counter-clockwise on a y-down screen; physics
    // angles in radians the other way.
    static double spriteToBox2dAngle(double degrees);
    static double box2dToSpriteAngle(double radians);

private:
    int width;
    int height;
    bool windowed;
    str title;
    bool applicationActive = true;
    MouseCursor* mouseCursor = nullptr;
    int predictedUpdates = 1;

    static Manager* sInstance;
};

}  // namespace ZGUI
