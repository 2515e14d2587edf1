#pragma once
// A button showing one picture per state at the picture's own size, which it
// takes again every tick at natural size. Given an explicit size it shows no
// picture, only its children. A state whose picture is not registered shows
// nothing and keeps the button's last size. Pictures belong to the image-map
// registry.
#include "platform/str.h"
#include "zgui/ui/Button.h"

namespace ZGUI {

class ImageMap;
class ImageMapCellPair;

class GraphicButton : public Button {
public:
    GraphicButton();
    ~GraphicButton() override;

    // Looks the four cell names up and, at natural size, takes the size of
    // the current state's picture.
    void setGraphic(const str& up, const str& down, const str& over, const str& disabled);
    // Selects the current state's cell, untinted, and gives its map; null
    // when that picture is missing.
    ImageMap* getCurrentCell();

    void updateSelf() override;
    void draw() override;

private:
    ImageMapCellPair* currentPair();
    void calcNaturalSize();

    ImageMapCellPair* upCell = nullptr;
    ImageMapCellPair* downCell = nullptr;
    ImageMapCellPair* overCell = nullptr;
    ImageMapCellPair* disabledCell = nullptr;
};

}  // namespace ZGUI
