/*
 * Turns a camera's position and zoom into a visible world rectangle and the scales that carry it
 * onto a screen rectangle. setToCamera fills both rectangles and ends in updateSpriteCoords, which
 * derives the sizes and scales the conversions read; setToCameraLayer takes the same path with a
 * layer's parallax. The camera's settings are copied, so a later camera change shows only after
 * another call.
 */
#include "world/SpriteToScreen.h"

#include "world/Layer.h"
#include "world/SpriteCamera.h"
#include "world/WorldHost.h"

#include <algorithm>

void SpriteToScreen::setToCamera(SpriteCamera* camera, double parallaxX, double parallaxY, int left, int top,
                                 int width, int height) {
    // Without a camera the mapping keeps the values it already held.
    if (!camera) return;
    const double zoom = camera->getZoom();
    // At zoom 2 a screen 800 pixels wide shows 1600 world units, 800 to each side of the centre,
    // and scaleX becomes 0.5.
    const double halfWidth = width * zoom / 2.0;
    const double halfHeight = height * zoom / 2.0;
    const double centreX = parallaxX * camera->getPos().x;
    const double centreY = parallaxY * camera->getPos().y;
    spriteLeft = centreX - halfWidth;
    spriteRight = centreX + halfWidth;
    spriteTop = centreY - halfHeight;
    spriteBottom = centreY + halfHeight;
    opacity = camera->getOpacity();
    hiddenElements = camera->getHiddenElements();
    isLevelEditor = camera->getIsLevelEditor();
    highDetail = camera->getHighDetail();
    displayLeft = left;
    displayTop = top;
    displayWidth = width;
    displayHeight = height;
    updateSpriteCoords();
}

void SpriteToScreen::updateSpriteCoords() {
    spriteWidth = spriteRight - spriteLeft;
    spriteHeight = spriteBottom - spriteTop;
    scaleX = displayWidth / spriteWidth;
    scaleY = displayHeight / spriteHeight;
}

double SpriteToScreen::spriteToScreenX(double x) const { return (x - spriteLeft) * scaleX + displayLeft; }
double SpriteToScreen::spriteToScreenY(double y) const { return (y - spriteTop) * scaleY + displayTop; }
double SpriteToScreen::spriteToScreenWidth(double w) const { return w * scaleX; }
double SpriteToScreen::spriteToScreenHeight(double h) const { return h * scaleY; }

double SpriteToScreen::screenToSpriteWidth(double pixels) const {
    if (displayWidth == 0) return 0.0;
    // Undoes spriteToScreenWidth: with 800 pixels showing 1600 units, 100 pixels give 200 units.
    return pixels / displayWidth * spriteWidth;
}

void SpriteToScreen::setDeveloperViews(WorldHost* host) {
    showCollisionInfo = host && host->getShowCollisionInfo();
    showPaths = host && host->getShowPaths();
}

bool SpriteToScreen::shouldDrawElement(Element* element) const {
    // Compares addresses only, so the element is not read; an empty list lets everything be drawn.
    return std::none_of(hiddenElements.begin(), hiddenElements.end(),
                        [element](const std::shared_ptr<Element>& e) { return e.get() == element; });
}

void SpriteToScreen::setToCameraLayer(SpriteCamera* camera, const Layer* layer, int left, int top, int width,
                                      int height) {
    if (!layer) return;
    setToCamera(camera, layer->getParallaxX(), layer->getParallaxY(), left, top, width, height);
}
