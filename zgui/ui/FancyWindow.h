#pragma once
// The framed dialog window: a tiled background, a frame of corner and edge
// pictures reaching a few pixels outside the window's rectangle (corners 6,
// edges 4), an optional centred title in standard font 3 on a dark plate
// that keeps its light grey readable over the background, and coloured goo
// blobs on the frame placed by a seeded generator of its own, so a dialog
// always gets the same decoration. Not draggable. Owns its goo blobs (also
// its children); the frame pictures belong to the image-map registry.
#include "platform/str.h"
#include "zgui/core/Colour.h"
#include "zgui/ui/Window.h"

#include <memory>
#include <vector>

class TRandom;

namespace ZGUI {

class Graphic;
class ImageMapCellPair;

class FancyWindow : public Window {
public:
    FancyWindow(bool showTitle, str title);
    ~FancyWindow() override;

    // An empty title also switches the title off.
    void setTitle(str t);
    str getTitle() const { return title; }
    bool getShowTitle() const { return showTitle; }
    void setTitleTopMargin(int margin) { titleTopMargin = margin; }

    // Background, title and frame.
    virtual void drawFancyParts();
    void draw() override;

    // Adds up to six blobs on the frame; the width must be set first for the
    // blobs along the edges to spread over it. Calling it again adds more.
    void randomizeGooGraphics(int seed);
    // A blob that never takes the pointer, aligned and placed in pixels.
    void addGraphic(const str& cellName, Colour tint, int x, int y, int alignX, int alignY);
    // A light colour: three draws, the first giving the blue, the last the red.
    static Colour getRandomColour(TRandom& rng);
    std::vector<Graphic*> getGooGraphics() const;

private:
    // The plate behind a title of that width, centred between left and right
    // with its top at y: its end picture, mirrored for the right end, and
    // its middle tiled between them.
    void drawTitlePlate(int titleWidth, int left, int right, int y, double alpha);
    // A run of tiles of one picture inside a clip, then the clip off.
    void drawTiles(ImageMapCellPair* pair, int x, int y, int stepX, int stepY, int count, int clipLeft, int clipTop,
                   int clipRight, int clipBottom, double alpha, bool flipX, bool flipY);

    bool showTitle;
    str title;
    int titleTopMargin = 13;
    ImageMapCellPair* cornerCell;
    ImageMapCellPair* edgeTopCell;
    ImageMapCellPair* edgeLeftCell;
    ImageMapCellPair* fillCell;
    ImageMapCellPair* titleEndCell;
    ImageMapCellPair* titleMiddleCell;
    std::vector<std::unique_ptr<Graphic>> gooGraphics;
};

}  // namespace ZGUI
