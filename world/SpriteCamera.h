#pragma once
// The view onto the level world: a centre (world units, y down) moving with a
// velocity (units per second) and a zoom (world units per screen pixel; more
// shows more of the world) that accelerates toward a desired zoom. Its
// update runs once per game update, over the update's seconds: it brakes
// near the level's edges, can shift to keep a rectangle in sight and keeps
// the view inside the level. The play session owns it and steers it; the
// screen the view fills and the player's detail setting are handed to it.
#include "world/WorldRect.h"
#include "zgui/core/Vector2d.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Element;

class SpriteCamera {
public:
    SpriteCamera() = default;

    void setPos(ZGUI::Vector2d p) { pos = p; }
    ZGUI::Vector2d getPos() const { return pos; }
    void setVel(ZGUI::Vector2d v) { vel = v; }
    ZGUI::Vector2d getVel() const { return vel; }
    void setZoom(double z) { zoom = z; }
    double getZoom() const { return zoom; }
    void setZoomVel(double v) { zoomVel = v; }
    double getZoomVel() const { return zoomVel; }
    void setDesiredZoom(double z) { desiredZoom = z; }
    double getDesiredZoom() const { return desiredZoom; }
    void setOpacity(double o) { opacity = o; }
    double getOpacity() const { return opacity; }
    bool getZoomingIn() const { return zoomingIn; }
    bool getIsLevelEditor() const { return isLevelEditor; }
    // The screen the view fills, in pixels: the game's 800 x 600 until told.
    void setViewSize(int width, int height) {
        viewWidth = width;
        viewHeight = height;
    }
    int getViewWidth() const { return viewWidth; }
    int getViewHeight() const { return viewHeight; }
    // Every entity in view draws its shadow, however small (the player's
    // high detail setting); off until told.
    void setHighDetail(bool on) { highDetail = on; }
    bool getHighDetail() const { return highDetail; }
    const std::vector<std::shared_ptr<Element>>& getHiddenElements() const { return hiddenElements; }
    // The play never hides an element; a test does, to see what one adds to a frame.
    void setHiddenElements(std::vector<std::shared_ptr<Element>> elements) { hiddenElements = std::move(elements); }

    // Type 0 accelerates the zoom by 0.2 per second per second each way,
    // type 1 by 0.3; another type keeps the accelerations.
    void setZoomType(int type);
    void setZoomOutAccel(double a) { zoomOutAccel = a; }
    double getZoomOutAccel() const { return zoomOutAccel; }
    // Back to the zoom type's value.
    void resetZoomOutAccel();

    // One game update of dt seconds inside the level's edges; with a
    // rectangle to keep in view the view shifts so that it is inside it.
    void update(double dt, const WorldRect& level, const std::optional<WorldRect>& keepInView = std::nullopt);

private:
    ZGUI::Vector2d pos;
    ZGUI::Vector2d vel;
    double zoom = 1.0;
    double zoomVel = 0.0;
    double desiredZoom = 1.0;
    double maxZoomVel = 2.0;
    double zoomInAccel = 0.2;
    double zoomOutAccel = 0.2;
    int zoomType = 0;
    bool zoomingIn = false;
    double opacity = 1.0;
    std::vector<std::shared_ptr<Element>> hiddenElements;
    bool isLevelEditor = false;
    int viewWidth = 800;
    int viewHeight = 600;
    bool highDetail = false;
};
