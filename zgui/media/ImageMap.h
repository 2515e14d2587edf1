#pragma once
// One picture file cut into rectangular cells, and the drawing of a cell with
// position, pivot, rotation, scale, tint, alpha and mirroring through the
// platform's sprite drawing. The texture is loaded and released by need; the
// cells stay. The current cell, tint, blend mode and clip are shared by every
// user of the map, so each drawer sets them right before it draws.
//
// Units: picture pixels for cells, screen pixels for positions, degrees
// counter-clockwise on the screen for angles. Owns its cells and its
// reference to the texture.
#include "platform/str.h"
#include "zgui/media/Cell.h"

#include <memory>
#include <vector>

class TTexture;

namespace ZGUI {

class ImageMap {
public:
    // A map of the graphics folder.
    explicit ImageMap(str filename);
    // A map of another folder (folder ends in '/').
    ImageMap(str folder, str filename);
    ~ImageMap();
    ImageMap(const ImageMap&) = delete;
    ImageMap& operator=(const ImageMap&) = delete;

    // Setting always-needed also sets needed; an always-needed map stays needed.
    void setAlwaysNeeded(bool on);
    void setNeeded(bool on);
    bool getAlwaysNeeded() const { return alwaysNeeded; }
    bool getNeeded() const { return needed; }

    // Loads the picture unless it is loaded; resets the current cell to -1
    // and switches the clip off.
    void loadAllGraphics();
    void unloadAllGraphics();
    bool getLoaded() const { return texture != nullptr; }
    // The loaded picture; empty while unloaded.
    const std::shared_ptr<TTexture>& getTexture() const { return texture; }

    // base + ".png", else base + ".jpg" with the first of base + "mask.png",
    // "mask.bmp", "mask.jpg" as its alpha; empty when none exists.
    std::shared_ptr<TTexture> loadBestGraphicType(const str& base);
    std::shared_ptr<TTexture> loadBestPNG(const str& base);
    std::shared_ptr<TTexture> loadBestJPG(const str& base);

    // An uncropped size of 0 or less means the source size.
    void addCell(int x1, int y1, int x2, int y2, int cropOffsetX, int cropOffsetY, int origWidth, int origHeight);
    void addFullImageCell();
    // Cells of w x h cut row by row from the declared size; number -1 for all.
    void cellGrid(int w, int h, int number);
    // The same with a one-pixel border round each cell (a pitch of w + 2 by h + 2).
    void cellGridPadded(int w, int h, int number);

    int getNumCells() const { return int(cells.size()); }
    // The cell of that index, or null.
    const Cell* getCell(int index) const;
    void setDim(int width, int height);
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    const str& getFilename() const { return filename; }
    void setNullPiece(bool on) { nullPiece = on; }
    bool getNullPiece() const { return nullPiece; }

    void setCell(int index) { cell = index; }
    int getCurrentCell() const { return cell; }
    // The current cell's uncropped size; 0 without a valid current cell.
    int getCellWidth() const;
    int getCellHeight() const;
    double getCellOrigWidth() const;
    double getCellOrigHeight() const;

    void setBlitColour(float r, float g, float b, float a);
    void setNormalBlending() { blendMode = 0; }
    void setAdditiveBlending() { blendMode = 1; }
    int getBlendMode() const { return blendMode; }
    // The destination clip of blitAlphaRect and blitAlphaRectFx, in screen pixels.
    void setClip(bool on, int left, int top, int right, int bottom);

    // The source and destination rectangles of the rectangle blits for the
    // current cell drawn at (x, y), trimmed by the clip when it is on.
    void getCoords(int x, int y, int& sx1, int& sy1, int& sx2, int& sy2, int& dx1, int& dy1, int& dx2, int& dy2,
                   bool flipX, bool flipY) const;

    // Draw operations; each does nothing for a null map, an unloaded map, or
    // a current cell that is missing or empty.
    void blitAlphaRect(int x, int y, bool flipX, bool flipY);
    void blitAlphaRectFx(int x, int y, float angle, float scale, float alpha, bool flipX, bool flipY);
    // (cx, cy) is the pivot as a point of the uncropped cell (of the mirrored
    // cell when flipped); it lands on (x, y).
    void blitAlphaFxFCustomCenterStretch(float x, float y, float cx, float cy, float angle, float scaleX,
                                         float scaleY, float alpha, bool flipX, bool flipY);
    void blitAlphaFxFCustomCenter(float x, float y, float cx, float cy, float angle, float scale, float alpha,
                                  bool flipX, bool flipY);
    void blitAlphaFxFCenterStretch(float x, float y, float angle, float scaleX, float scaleY, float alpha,
                                   bool flipX, bool flipY);
    void blitAlphaFxFCenter(float x, float y, float angle, float scale, float alpha, bool flipX, bool flipY);
    void blitAlphaFxFTopLeft(float x, float y, float angle, float scale, float alpha, bool flipX, bool flipY);
    // The custom-centre blit of the source less left, top, right and bottom
    // pixels, each kept within 0 and the cell's size.
    void blitAlphaFxFCustomCenterClipSource(float x, float y, float cx, float cy, float angle, float scale,
                                            float alpha, bool flipX, bool flipY, int left, int top, int right,
                                            int bottom);
    // Draws nothing.
    void stretchAlphaRect(int x1, int y1, int x2, int y2, bool flipX, bool flipY);

private:
    const Cell* currentCell() const;
    bool canDraw() const;
    // Turns the rectangle about its middle and scales it, drawn from (x, y).
    void tBlitAlphaRectFxF(int sx1, int sy1, int sx2, int sy2, int x, int y, float angle, float scale, float alpha,
                           bool flipX, bool flipY);
    // One platform sprite: the source rectangle with the pivot (pixels of the
    // drawn rectangle) on (x, y).
    void drawSprite(int sx1, int sy1, int sx2, int sy2, float x, float y, float pivotX, float pivotY, float angle,
                    float scaleX, float scaleY, float alpha, bool flipX, bool flipY);

    str filename;
    str folder;
    bool hasFolder = false;
    std::shared_ptr<TTexture> texture;
    float blitRed = 1, blitGreen = 1, blitBlue = 1, blitAlpha = 1;
    int blendMode = 0;
    bool nullPiece = false;
    int width = -1, height = -1;
    bool alwaysNeeded = false, needed = false;
    int cell = -1;
    std::vector<std::unique_ptr<Cell>> cells;
    bool clip = false;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};

}  // namespace ZGUI
