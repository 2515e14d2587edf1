/*
 * Shows a caption just above the button while it is pressed or under the pointer, after the base
 * button has drawn its picture.
 */
#include "front/GraphicButtonHoverText.h"

#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"

GraphicButtonHoverText::GraphicButtonHoverText() = default;
GraphicButtonHoverText::~GraphicButtonHoverText() = default;

void GraphicButtonHoverText::setHoverText(str text) { hoverText = std::move(text); }

void GraphicButtonHoverText::draw() {
    ZGUI::GraphicButton::draw();
    const int s = getState();
    if ((s != ZGUI::buttonDown && s != ZGUI::buttonOver) || hoverText.empty()) return;
    ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(0);
    if (!font) return;
    // The line height is subtracted from the button's top, so the caption ends where the picture
    // begins.
    const int h = font->getHeightPix();
    font->setColour(0, 0, 0, 1);
    font->drawStringCentered(hoverText, getLeft() + 1, getRight() + 1, getTop() - h + 1);
    // Font 0 is shared: it is left white, as every other user expects it.
    font->setColour(1, 1, 1, 1);
    font->drawStringCentered(hoverText, getLeft(), getRight(), getTop() - h);
}
