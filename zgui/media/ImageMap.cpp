#include "zgui/media/ImageMap.h"

#include "platform/TTexture.h"
#include "zgui/core/BlendMode.h"
#include "zgui/core/Functions.h"
#include "zgui/core/Pathnames.h"
#include "zgui/core/Vector2d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace ZGUI {

namespace {

// A declared size far larger than any picture with a tiny grid would ask for
// billions of cells; no real map comes near this.
constexpr int64_t kMaxGridCells = 65536;

constexpr float kMinAngle = 0.001f;

}  // namespace

ImageMap::ImageMap(str filename_) : filename(std::move(filename_)) {}

ImageMap::ImageMap(str folder_, str filename_)
    : filename(std::move(filename_)), folder(std::move(folder_)), hasFolder(true) {}

ImageMap::~ImageMap() = default;

void ImageMap::setAlwaysNeeded(bool on) {
    alwaysNeeded = on;
    if (on) needed = true;
}

void ImageMap::setNeeded(bool on) { needed = on || alwaysNeeded; }

void ImageMap::loadAllGraphics() {
    if (texture) return;
    const str base = (hasFolder ? folder : Pathnames::instance()->getGraphics()) + filename;
    texture = loadBestGraphicType(base);
    cell = -1;
    setClip(false, 0, 0, 0, 0);
}

void ImageMap::unloadAllGraphics() { texture.reset(); }

std::shared_ptr<TTexture> ImageMap::loadBestGraphicType(const str& base) {
    if (auto t = loadBestPNG(base)) return t;
    return loadBestJPG(base);
}

std::shared_ptr<TTexture> ImageMap::loadBestPNG(const str& base) {
    if (!fileExists(base + ".png")) return nullptr;
    return TTexture::Get(base + ".png", 1);
}

std::shared_ptr<TTexture> ImageMap::loadBestJPG(const str& base) {
    if (!fileExists(base + ".jpg")) return nullptr;
    for (const char* mask : {"mask.png", "mask.bmp", "mask.jpg"})
        if (fileExists(base + mask)) return TTexture::GetMerged(base + ".jpg", base + mask, 1);
    return TTexture::Get(base + ".jpg", 1);
}

void ImageMap::addCell(int x1, int y1, int x2, int y2, int cropOffsetX, int cropOffsetY, int origWidth,
                       int origHeight) {
    if (origWidth <= 0) origWidth = x2 - x1;
    if (origHeight <= 0) origHeight = y2 - y1;
    cells.push_back(std::make_unique<Cell>(x1, y1, x2, y2, cropOffsetX, cropOffsetY, origWidth, origHeight));
}

void ImageMap::addFullImageCell() { addCell(0, 0, width, height, 0, 0, -1, -1); }

void ImageMap::cellGrid(int w, int h, int number) {
    if (w <= 0 || h <= 0) return;
    const int64_t columns = width / w, rows = height / h;
    int64_t added = 0;
    for (int64_t j = 0; j < rows; ++j)
        for (int64_t k = 0; k < columns; ++k) {
            if ((number >= 0 && added >= number) || added >= kMaxGridCells) return;
            addCell(int(w * k), int(h * j), int(w * (k + 1)), int(h * (j + 1)), 0, 0, -1, -1);
            ++added;
        }
}

void ImageMap::cellGridPadded(int w, int h, int number) {
    if (w <= 0 || h <= 0) return;
    const int64_t pw = int64_t(w) + 2, ph = int64_t(h) + 2;
    const int64_t columns = width / pw, rows = height / ph;
    int64_t added = 0;
    for (int64_t j = 0; j < rows; ++j)
        for (int64_t k = 0; k < columns; ++k) {
            if ((number >= 0 && added >= number) || added >= kMaxGridCells) return;
            addCell(int(pw * k + 1), int(ph * j + 1), int(pw * (k + 1) - 1), int(ph * (j + 1) - 1), 0, 0, -1, -1);
            ++added;
        }
}

const Cell* ImageMap::getCell(int index) const {
    if (index < 0 || index >= int(cells.size())) return nullptr;
    return cells[size_t(index)].get();
}

void ImageMap::setDim(int width_, int height_) {
    width = width_;
    height = height_;
}

const Cell* ImageMap::currentCell() const { return getCell(cell); }

int ImageMap::getCellWidth() const {
    const Cell* c = currentCell();
    return c ? c->origWidth : 0;
}

int ImageMap::getCellHeight() const {
    const Cell* c = currentCell();
    return c ? c->origHeight : 0;
}

double ImageMap::getCellOrigWidth() const { return getCellWidth(); }

double ImageMap::getCellOrigHeight() const { return getCellHeight(); }

void ImageMap::setBlitColour(float r, float g, float b, float a) {
    blitRed = r;
    blitGreen = g;
    blitBlue = b;
    blitAlpha = a;
}

void ImageMap::setClip(bool on, int left, int top, int right, int bottom) {
    clip = on;
    clipLeft = left;
    clipTop = top;
    clipRight = right;
    clipBottom = bottom;
}

void ImageMap::getCoords(int x, int y, int& sx1, int& sy1, int& sx2, int& sy2, int& dx1, int& dy1, int& dx2,
                         int& dy2, bool flipX, bool flipY) const {
    const Cell* c = currentCell();
    if (!c) {
        sx1 = sy1 = sx2 = sy2 = dx1 = dy1 = dx2 = dy2 = 0;
        return;
    }
    sx1 = c->x1;
    sy1 = c->y1;
    sx2 = c->x2;
    sy2 = c->y2;
    // Mirrored, the crop margin is counted from the other side of the cell.
    dx1 = flipX ? x + c->origWidth - (c->x2 - c->x1) - c->cropOffsetX : x + c->cropOffsetX;
    dy1 = flipY ? y + c->origHeight - (c->y2 - c->y1) - c->cropOffsetY : y + c->cropOffsetY;
    dx2 = dx1 + (sx2 - sx1);
    dy2 = dy1 + (sy2 - sy1);
    if (!clip) return;
    // The source is trimmed on the same side as the destination, whatever the flip.
    if (dx1 < clipLeft) {
        sx1 += clipLeft - dx1;
        dx1 = clipLeft;
    }
    if (dx2 > clipRight) {
        sx2 -= dx2 - clipRight;
        dx2 = clipRight;
    }
    if (dy1 < clipTop) {
        sy1 += clipTop - dy1;
        dy1 = clipTop;
    }
    if (dy2 > clipBottom) {
        sy2 -= dy2 - clipBottom;
        dy2 = clipBottom;
    }
}

bool ImageMap::canDraw() const { return !nullPiece && texture && currentCell(); }

void ImageMap::drawSprite(int sx1, int sy1, int sx2, int sy2, float x, float y, float pivotX, float pivotY,
                          float angle, float scaleX, float scaleY, float alpha, bool flipX, bool flipY) {
    if (sx1 >= sx2 || sy1 >= sy2) return;
    BlendMode::set(blendMode);
    TDrawSpec spec;
    TMat3 m = TMat3::Translation(x, y);
    if (std::fabs(angle) > kMinAngle) m = m * TMat3::Rotation(float(2 * D_PI - degToRad(angle)));
    spec.mMatrix = m * TMat3::Scale(scaleX, scaleY);
    spec.mCenter = TVec2(pivotX, pivotY);
    spec.mSourceRect = TRect(sx1, sy1, sx2, sy2);
    spec.mTint = TColor(blitRed, blitGreen, blitBlue, 1);
    spec.mAlpha = alpha;
    spec.mFlags = TDrawSpec::kUseSourceRect | TDrawSpec::kUseCenter | (flipX ? TDrawSpec::kFlipX : 0u) |
                  (flipY ? TDrawSpec::kFlipY : 0u);
    texture->DrawSprite(spec);
}

void ImageMap::blitAlphaRect(int x, int y, bool flipX, bool flipY) {
    if (!canDraw()) return;
    int sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2;
    getCoords(x, y, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, flipX, flipY);
    drawSprite(sx1, sy1, sx2, sy2, float(dx1), float(dy1), 0, 0, 0, 1, 1, blitAlpha, flipX, flipY);
}

void ImageMap::blitAlphaRectFx(int x, int y, float angle, float scale, float alpha, bool flipX, bool flipY) {
    if (!canDraw()) return;
    int sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2;
    getCoords(x, y, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, flipX, flipY);
    tBlitAlphaRectFxF(sx1, sy1, sx2, sy2, dx1, dy1, angle, scale, alpha, flipX, flipY);
}

void ImageMap::tBlitAlphaRectFxF(int sx1, int sy1, int sx2, int sy2, int x, int y, float angle, float scale,
                                 float alpha, bool flipX, bool flipY) {
    // The rectangle turns and scales about its middle: its top-left moves so
    // that the middle stays where the unturned middle was.
    const Vector2d half((sx2 - sx1) / 2, (sy2 - sy1) / 2);
    Vector2d v = half;
    v.rotatePoint(angle);
    v *= scale;
    drawSprite(sx1, sy1, sx2, sy2, float(x - (v.x - half.x)), float(y - (v.y - half.y)), 0, 0, angle, scale, scale,
               alpha * blitAlpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFCustomCenterStretch(float x, float y, float cx, float cy, float angle, float scaleX,
                                               float scaleY, float alpha, bool flipX, bool flipY) {
    if (!canDraw()) return;
    const Cell& c = *currentCell();
    // Mirrored, the uncropped cell's margins swap sides.
    const double ax = flipX ? 2 * c.halfOrigWidth - 2 * c.cropOffsetX - (c.x2 - c.x1) : 0;
    const double ay = flipY ? 2 * c.halfOrigHeight - 2 * c.cropOffsetY - (c.y2 - c.y1) : 0;
    drawSprite(c.x1, c.y1, c.x2, c.y2, x, y, float(cx - c.cropOffsetX - ax), float(cy - c.cropOffsetY - ay), angle,
               scaleX, scaleY, alpha * blitAlpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFCustomCenter(float x, float y, float cx, float cy, float angle, float scale,
                                        float alpha, bool flipX, bool flipY) {
    blitAlphaFxFCustomCenterStretch(x, y, cx, cy, angle, scale, scale, alpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFCenterStretch(float x, float y, float angle, float scaleX, float scaleY, float alpha,
                                         bool flipX, bool flipY) {
    const Cell* c = currentCell();
    if (!c) return;
    blitAlphaFxFCustomCenterStretch(x, y, float(c->halfOrigWidth), float(c->halfOrigHeight), angle, scaleX, scaleY,
                                    alpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFCenter(float x, float y, float angle, float scale, float alpha, bool flipX, bool flipY) {
    blitAlphaFxFCenterStretch(x, y, angle, scale, scale, alpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFTopLeft(float x, float y, float angle, float scale, float alpha, bool flipX,
                                   bool flipY) {
    blitAlphaFxFCustomCenterStretch(x, y, 0, 0, angle, scale, scale, alpha, flipX, flipY);
}

void ImageMap::blitAlphaFxFCustomCenterClipSource(float x, float y, float cx, float cy, float angle, float scale,
                                                  float alpha, bool flipX, bool flipY, int left, int top, int right,
                                                  int bottom) {
    if (!canDraw()) return;
    const Cell& c = *currentCell();
    // A trim is at most the whole cell, so the corners below stay inside it
    // whatever values a level gave.
    const int cellWidth = std::max(c.x2 - c.x1, 0), cellHeight = std::max(c.y2 - c.y1, 0);
    left = std::clamp(left, 0, cellWidth);
    right = std::clamp(right, 0, cellWidth);
    top = std::clamp(top, 0, cellHeight);
    bottom = std::clamp(bottom, 0, cellHeight);
    const double ax = flipX ? 2 * c.halfOrigWidth - 2 * c.cropOffsetX - (c.x2 - c.x1) : 0;
    const double ay = flipY ? 2 * c.halfOrigHeight - 2 * c.cropOffsetY - (c.y2 - c.y1) : 0;
    // The trimmed source starts later on the side that is drawn first.
    const double px = cx - c.cropOffsetX - ax - (flipX ? right : left);
    const double py = cy - c.cropOffsetY - ay - (flipY ? bottom : top);
    drawSprite(c.x1 + left, c.y1 + top, c.x2 - right, c.y2 - bottom, x, y, float(px), float(py), angle, scale, scale,
               alpha * blitAlpha, flipX, flipY);
}

void ImageMap::stretchAlphaRect(int, int, int, int, bool, bool) {}

}  // namespace ZGUI
