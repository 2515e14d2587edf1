#pragma once
// One cell of an image map shown at the cell's own size, tinted: backgrounds,
// icons and decorations. Given an explicit size it shows no picture, only its
// children; without a map it draws nothing at all. The map belongs to the
// image-map registry.
#include "zgui/ui/Window.h"

namespace ZGUI {

class ImageMap;

class Graphic : public Window {
public:
    Graphic();
    ~Graphic() override;

    // Callers pass the map and cell of a named pair; at natural size the
    // widget takes the cell's size at once.
    void setGraphic(ImageMap* map, int cellIndex);
    // The tint, stored as given; its alpha multiplies the opacity.
    void setColour(float r, float g, float b, float a);
    ImageMap* getImageMap() const { return imageMap; }
    int getCell() const { return cell; }
    void calcNaturalDimensions();

    void updateSelf() override;
    void draw() override;

private:
    ImageMap* imageMap = nullptr;
    int cell = -1;
    float colourR = 1.0f;
    float colourG = 1.0f;
    float colourB = 1.0f;
    float colourA = 1.0f;
};

}  // namespace ZGUI
