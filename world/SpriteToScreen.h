#pragma once
// The mapping every drawing routine receives: a visible world rectangle (world
// units, y down) mapped onto a screen rectangle (pixels), built from a
// camera, a layer's parallax factors and the screen rectangle. Also carries
// the camera's opacity, its detail setting and the elements that must not be
// drawn. A short-lived
// value: build one per drawing pass or visibility test with setToCamera.
// It is the mapping the framework's drawing routines take.
#include "zgui/media/ScreenMapping.h"

#include <memory>
#include <vector>

class Element;
class Layer;
class SpriteCamera;
class WorldHost;

class SpriteToScreen : public ZGUI::ScreenMapping {
public:
    // Every rectangle value 0, the scales and the opacity 1.
    SpriteToScreen() = default;

    // The view of the camera with the given parallax, its centre at the
    // camera position times the parallax factors and its extents the screen
    // rectangle's size times the camera's zoom.
    void setToCamera(SpriteCamera* camera, double parallaxX, double parallaxY, int displayLeft, int displayTop,
                     int displayWidth, int displayHeight);
    // Recomputes the sizes and scales from the two rectangles.
    void updateSpriteCoords();

    double spriteToScreenX(double x) const override;
    double spriteToScreenY(double y) const override;
    double spriteToScreenWidth(double w) const override;
    double spriteToScreenHeight(double h) const;
    // 0 for a mapping with no screen rectangle.
    double screenToSpriteWidth(double pixels) const;

    double getSpriteLeft() const { return spriteLeft; }
    double getSpriteTop() const { return spriteTop; }
    double getSpriteRight() const { return spriteRight; }
    double getSpriteBottom() const { return spriteBottom; }
    int getDisplayLeft() const override { return displayLeft; }
    int getDisplayTop() const override { return displayTop; }
    int getDisplayRight() const override { return displayLeft + displayWidth; }
    int getDisplayBottom() const override { return displayTop + displayHeight; }
    double getOpacity() const { return opacity; }
    // The camera's high detail setting: every entity draws its shadow.
    bool getHighDetail() const { return highDetail; }

    void setIsLevelEditor(bool on) { isLevelEditor = on; }
    bool getIsLevelEditor() const { return isLevelEditor; }
    // The developer views of the host's switches (none without a host).
    void setDeveloperViews(WorldHost* host);
    // False for an element the camera hides.
    bool shouldDrawElement(Element* element) const;
    // setToCamera with the layer's parallax factors; nothing without a layer.
    void setToCameraLayer(SpriteCamera* camera, const Layer* layer, int displayLeft, int displayTop, int displayWidth,
                          int displayHeight);

    double spriteLeft = 0.0;
    double spriteRight = 0.0;
    double spriteTop = 0.0;
    double spriteBottom = 0.0;
    double spriteWidth = 0.0;
    double spriteHeight = 0.0;
    int displayLeft = 0;
    int displayTop = 0;
    int displayWidth = 0;
    int displayHeight = 0;
    double scaleX = 1.0;  // pixels per world unit
    double scaleY = 1.0;
    double opacity = 1.0;
    std::vector<std::shared_ptr<Element>> hiddenElements;
    bool isLevelEditor = false;
    bool highDetail = false;
    // Developer views: collision shapes, paths.
    bool showCollisionInfo = false;
    bool showPaths = false;
};
