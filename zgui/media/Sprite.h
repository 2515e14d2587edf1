#pragma once
// The world's drawable: an image-map cell or a running key-frame animation at
// a world position, drawn through a world-to-screen mapping with a size,
// angle, mirroring, tint, optional shadow and optional trimming of the
// source. Sprites always draw with normal blending. A value: a copy gets its
// own copy of the running animation. Owns its animation, not its map.
//
// Units: world units for the position and width, degrees counter-clockwise
// for the angle, screen pixels for the shadow offset, cell pixels for the
// source trims.
#include "platform/str.h"
#include "zgui/core/Vector2d.h"
#include "zgui/media/CellOrAnimation.h"

#include <memory>

namespace ZGUI {

class Animation;
class AnimationDef;
class Colour;
class ImageMap;
class Listener;
class ScreenMapping;

class Sprite {
public:
    Sprite();
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite& other);
    ~Sprite();

    void setImageMap(ImageMap* map) { imageMap = map; }
    ImageMap* getImageMap() const { return imageMap; }
    void setCell(int c) { cell = c; }
    int getCell() const { return cell; }
    void setPos(Vector2d p) { pos = p; }
    Vector2d getPos() const { return pos; }
    // The world width the cell's uncropped width is drawn at.
    void setWidth(double w) { width = w; }
    double getWidth() const { return width; }
    void setAngle(double degrees) { angle = degrees; }
    double getAngle() const { return angle; }
    void setFlip(bool x, bool y);
    // Draws at the cell's own pixel size whatever the zoom.
    void setNaturalSize(bool on) { naturalSize = on; }
    // From now on the size is scale world units per cell pixel.
    void setScaleDraw(double scale);
    void setClipSource(bool on, int left, int top, int right, int bottom);
    void setShadow(bool on, int offsetX, int offsetY);
    // The alpha always; red, green and blue only while the colour is not locked.
    void setBlitColour(float r, float g, float b, float a);
    void setLockColour(bool on) { lockColour = on; }
    bool getLockColour() const { return lockColour; }
    // The colour the last setBlitColour left: red, green, blue, alpha.
    void getBlitColour(float& r, float& g, float& b, float& a) const {
        r = blitRed;
        g = blitGreen;
        b = blitBlue;
        a = blitAlpha;
    }

    // Replaces any running animation.
    void playAnimation(AnimationDef* def, double speedMult, Listener* listener);
    Animation* getAnimation() const { return animation.get(); }
    void removeCurrentAnimation();
    // Advances the running animation by one step of dt seconds, or by that
    // many steps (Animation::advance).
    void update(double dt);
    void advance(double dt, int steps);

    // What is drawn now: the animation frame's map and cell, or the sprite's;
    // each flip is the sprite's, toggled by a flipped frame.
    void getImageMapAndCell(ImageMap*& map, int& cellIndex, bool& flipX, bool& flipY) const;
    int getPriority() const;
    int getLargestSourceWidth() const;
    int getLargestSourceHeight() const;
    int getNaturalExtentX1() const;
    int getNaturalExtentX2() const;
    int getNaturalExtentY1() const;
    int getNaturalExtentY2() const;
    void setNeededImages() const;
    str getOneNeededImage() const;
    CellOrAnimation getCellOrAnimation() const;

    // Draws through the mapping (null: world units are screen pixels).
    void draw(const ScreenMapping* m);
    // Draws in the given colour; a locked colour comes back afterwards.
    void drawForceColour(const ScreenMapping* m, const Colour& colour);

private:
    Vector2d pos;
    double width = 10;
    bool scaleDraw = false;
    double drawScale = 1;
    bool naturalSize = false;
    int cell = 0;
    ImageMap* imageMap = nullptr;
    std::unique_ptr<Animation> animation;
    double angle = 0;
    bool flipX = false, flipY = false;
    bool shadow = false;
    int shadowOffsetX = 0, shadowOffsetY = 0;
    float blitRed = 1, blitGreen = 1, blitBlue = 1, blitAlpha = 1;
    bool lockColour = false;
    bool clipSource = false;
    int clipSourceLeft = 0, clipSourceTop = 0, clipSourceRight = 0, clipSourceBottom = 0;
};

}  // namespace ZGUI
