/*
 * Has the gallery load its current page's pictures when a page's out transition ends, then passes
 * the event to the base window.
 */
#include "front/SubWindow.h"

#include "front/EntityGallery.h"

SubWindow::SubWindow(EntityGallery* gallery) : gallery(gallery) {}

SubWindow::~SubWindow() = default;

void SubWindow::transitionFinished(bool wasIn) {
    if (!wasIn && gallery) gallery->loadCurrentSubWindowImages();
    ZGUI::Window::transitionFinished(wasIn);
}
