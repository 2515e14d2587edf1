/*
 * Builds and sets up the small widgets that the gameplay panels share. The make functions hand
 * ownership to the caller in a smart pointer, while showCell and placePanel change a graphic the
 * caller already has. Missing cells and fonts are turned into neutral values here, so callers need
 * no checks of their own.
 */
#include "play/PlayPanels.h"

#include "platform/TTypes.h"
#include "text/TTextGraphic.h"
#include "zgui/media/Font.h"
#include "zgui/media/Fonts.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"
#include "zgui/ui/Graphic.h"
#include "zgui/ui/Label.h"
#include "zgui/ui/Manager.h"

#include <algorithm>

namespace PlayPanels {

void showCell(ZGUI::Graphic* graphic, const str& cellName) {
    const ZGUI::ImageMapCellPair* pair = ZGUI::ImageMaps::instance()->getPair(cellName);
    // Map and cell number fall back together, to null and -1, so an unknown name also clears a
    // cell shown before.
    graphic->setGraphic(pair ? pair->getImageMap() : nullptr, pair ? pair->getCell() : -1);
}

void placePanel(ZGUI::Graphic* panel, const str& name, int alignX, int alignY, int x, int y) {
    panel->setName(name);
    panel->setAlign(alignX, alignY);
    panel->setPixAlPos(x, y);
    panel->setOpacitySelf(1.0);
    panel->setMouseMoveToTop(false);
}

std::unique_ptr<ZGUI::Window> makeBox(int x, int y, int width, int height) {
    auto box = std::make_unique<ZGUI::Window>();
    box->setAlign(ZGUI::alignLeft, ZGUI::alignTop);
    box->setPixAlPos(x, y);
    box->setPixSize(width, height);
    return box;
}

std::unique_ptr<ZGUI::Label> makeLabel(int alignX, int alignY, int x, int y) {
    auto label = std::make_unique<ZGUI::Label>();
    label->setAlign(alignX, alignY);
    label->setPixAlPos(x, y);
    label->setColour(ZGUI::Manager::textColourR, ZGUI::Manager::textColourG, ZGUI::Manager::textColourB,
                     ZGUI::Manager::textColourA);
    return label;
}

// Pairs with TTextGraphic::Create in makeText. It is defined here because the header only declares
// the class, and callers can so release a text without its full type.
void TextGraphicDeleter::operator()(TTextGraphic* graphic) const { TTextGraphic::Destroy(graphic); }

// The text and colour are fixed at creation; a change needs a new graphic, and assigning it to the
// pointer destroys the old one.
TextGraphicPtr makeText(const str& text, unsigned width, unsigned height, float r, float g, float b, float a) {
    const ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(0);
    const str fontName = font ? font->getFontName() : str();
    return TextGraphicPtr(TTextGraphic::Create(text, width, height, TTextGraphic::kCentre | TTextGraphic::kVerticalCentre,
                                               fontName.c_str(), unsigned(fontHeight(0)), TColor(r, g, b, a)));
}

// Never negative, which makeText relies on when it casts the height to unsigned.
int fontHeight(int index) {
    const ZGUI::Font* font = ZGUI::Fonts::instance()->getFont(index);
    return font ? std::max(font->getHeightPix(), 0) : 0;
}

}  // namespace PlayPanels
