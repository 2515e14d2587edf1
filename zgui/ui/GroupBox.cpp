/*
 * Draws a filled and outlined rectangle and passes added children on to an inner window, which
 * updateSelf fits inside the outline on every update.
 */
#include "zgui/ui/GroupBox.h"

#include "zgui/media/Shapes.h"

namespace ZGUI {

GroupBox::GroupBox() {
    contentWindow = parts.make<Window>();
    // The base version is named because this class's addWindow would add the content window to
    // itself.
    Window::addWindow(contentWindow);
}

void GroupBox::addWindow(Window* child) { contentWindow->addWindow(child); }

void GroupBox::updateSelf() {
    Window::updateSelf();
    // A box of 100 x 50 gives a content window of 98 x 48.
    contentWindow->setPixSize(getPixWidth() - 2, getPixHeight() - 2);
    contentWindow->setPixAlPos(1, 1);
}

void GroupBox::draw() {
    const double o = getOpacity();
    Shapes* shapes = Shapes::instance();
    shapes->drawFillRect(nullptr, getLeft(), getTop(), getRight(), getBottom(), fillColourR, fillColourG, fillColourB,
                         fillColourA * o);
    shapes->drawRectEdge(nullptr, getLeft(), getTop(), getRight(), getBottom(), edgeColourR, edgeColourG, edgeColourB,
                         edgeColourA * o);
    Window::draw();
}

}  // namespace ZGUI
