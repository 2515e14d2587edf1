/*
 * Draws either a still cell of an image map or the current frame of an animation, which takes
 * precedence while there is one. The setters only record state; draw() combines it with the
 * frame's own flip, scale, angle, opacity and offset, maps the result to the screen and blits an
 * optional shadow before the image. update() and advance() move only the animation. The size and
 * extent queries follow the same choice between animation and still cell, but ignore the sprite's
 * own scale, angle and flips.
 */
#include "zgui/media/Sprite.h"

#include "zgui/media/ScreenMapping.h"
#include "zgui/core/Colour.h"
#include "zgui/media/Animation.h"
#include "zgui/media/AnimationDef.h"
#include "zgui/media/AnimationDefs.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMaps.h"

namespace ZGUI {

namespace {

// The shadow's share of the sprite's alpha.
constexpr float kShadowAlpha = 0.35f;

}  // namespace

Sprite::Sprite() = default;

// Relies on the assignment operator, so a new field has to be added there to survive either kind
// of copy.
Sprite::Sprite(const Sprite& other) { *this = other; }

Sprite& Sprite::operator=(const Sprite& other) {
    if (this == &other) return *this;
    pos = other.pos;
    width = other.width;
    scaleDraw = other.scaleDraw;
    drawScale = other.drawScale;
    naturalSize = other.naturalSize;
    cell = other.cell;
    imageMap = other.imageMap;
    // The copy gets an animation of its own, so updating one sprite does not move the other on.
    // The image map is shared.
    animation = other.animation ? std::make_unique<Animation>(*other.animation) : nullptr;
    angle = other.angle;
    flipX = other.flipX;
    flipY = other.flipY;
    shadow = other.shadow;
    shadowOffsetX = other.shadowOffsetX;
    shadowOffsetY = other.shadowOffsetY;
    blitRed = other.blitRed;
    blitGreen = other.blitGreen;
    blitBlue = other.blitBlue;
    blitAlpha = other.blitAlpha;
    lockColour = other.lockColour;
    clipSource = other.clipSource;
    clipSourceLeft = other.clipSourceLeft;
    clipSourceTop = other.clipSourceTop;
    clipSourceRight = other.clipSourceRight;
    clipSourceBottom = other.clipSourceBottom;
    return *this;
}

Sprite::~Sprite() = default;

void Sprite::setFlip(bool x, bool y) {
    flipX = x;
    flipY = y;
}

void Sprite::setScaleDraw(double scale) {
    scaleDraw = true;
    drawScale = scale;
}

void Sprite::setClipSource(bool on, int left, int top, int right, int bottom) {
    clipSource = on;
    clipSourceLeft = left;
    clipSourceTop = top;
    clipSourceRight = right;
    clipSourceBottom = bottom;
}

void Sprite::setShadow(bool on, int offsetX, int offsetY) {
    shadow = on;
    shadowOffsetX = offsetX;
    shadowOffsetY = offsetY;
}

void Sprite::setBlitColour(float r, float g, float b, float a) {
    // Alpha is taken even when the colour is locked, so a locked sprite can still fade.
    blitAlpha = a;
    if (lockColour) return;
    blitRed = r;
    blitGreen = g;
    blitBlue = b;
}

void Sprite::playAnimation(AnimationDef* def, double speedMult, Listener* listener) {
    // Replaces any running animation. The still image and cell are left alone, so
    // removeCurrentAnimation() brings them back on show.
    animation = std::make_unique<Animation>(listener, def, speedMult);
}

void Sprite::removeCurrentAnimation() { animation.reset(); }

void Sprite::update(double dt) {
    if (animation) animation->update(dt);
}

void Sprite::advance(double dt, int steps) {
    if (animation) animation->advance(dt, steps);
}

void Sprite::getImageMapAndCell(ImageMap*& map, int& cellIndex, bool& fx, bool& fy) const {
    if (!animation) {
        map = imageMap;
        cellIndex = cell;
        fx = flipX;
        fy = flipY;
        return;
    }
    map = animation->getImageMap();
    cellIndex = animation->getCellNum();
    // Two flips cancel out: a flipped frame on a flipped sprite is drawn unflipped.
    fx = flipX != animation->getFlipX();
    fy = flipY != animation->getFlipY();
}

int Sprite::getPriority() const { return animation ? animation->getPriority() : 0; }

int Sprite::getLargestSourceWidth() const {
    // An animation answers from its definition rather than from the frame on show, and gives 0
    // without a definition.
    if (animation) return animation->getAnimationDef() ? animation->getAnimationDef()->getLargestSourceWidth() : 0;
    const Cell* c = imageMap ? imageMap->getCell(cell) : nullptr;
    return c ? c->origWidth : 0;
}

int Sprite::getLargestSourceHeight() const {
    if (animation) return animation->getAnimationDef() ? animation->getAnimationDef()->getLargestSourceHeight() : 0;
    const Cell* c = imageMap ? imageMap->getCell(cell) : nullptr;
    return c ? c->origHeight : 0;
}

int Sprite::getNaturalExtentX1() const {
    if (animation) return animation->getAnimationDef() ? animation->getAnimationDef()->getExtentX1() : 0;
    const Cell* c = imageMap ? imageMap->getCell(cell) : nullptr;
    // The extents of a still cell are measured from its centre, so this one is negative. Halves
    // round toward zero: a width of 5 gives -2 here and 2 in getNaturalExtentX2().
    return c ? -c->origWidth / 2 : 0;
}

int Sprite::getNaturalExtentX2() const {
    if (animation) return animation->getAnimationDef() ? animation->getAnimationDef()->getExtentX2() : 0;
    const Cell* c = imageMap ? imageMap->getCell(cell) : nullptr;
    return c ? c->origWidth / 2 : 0;
}

int Sprite::getNaturalExtentY1() const {
    if (animation) return animation->getAnimationDef() ? animation->getAnimationDef()->getExtentY1() : 0;
    const Cell* c = imageMap ? imageMap->getCell(cell) : nullptr;
    return c ? -c->origHeight / 2 : 0;
}

int Sprite::getNaturalExtentY2() const {
    if (animation) return animation->getAnimationDef() ? animation->getAnimationDef()->getExtentY2() : 0;
    const Cell* c = imageMap ? imageMap->getCell(cell) : nullptr;
    return c ? c->origHeight / 2 : 0;
}

void Sprite::setNeededImages() const {
    // Both sources are marked, not just the one on show, since the still image returns once the
    // animation is removed.
    if (imageMap) imageMap->setNeeded(true);
    if (animation && animation->getAnimationDef()) animation->getAnimationDef()->setNeededImages();
}

str Sprite::getOneNeededImage() const {
    // The still image is asked first here, the reverse of the order in draw().
    if (imageMap) return imageMap->getFilename();
    if (animation && animation->getAnimationDef()) return animation->getAnimationDef()->getOneNeededImage();
    return "";
}

CellOrAnimation Sprite::getCellOrAnimation() const {
    CellOrAnimation out;
    // As in getOneNeededImage(), a still image wins over an animation. With neither, the result is
    // returned as constructed.
    if (imageMap) {
        ImageMaps* maps = ImageMaps::instance();
        out.setCellPairName(maps->getPairName(maps->getPairFromImageAndCell(imageMap, cell)));
    } else if (animation) {
        out.setAnimationDefName(AnimationDefs::instance()->getName(animation->getAnimationDef()));
    }
    return out;
}

void Sprite::draw(const ScreenMapping* m) {
    ImageMap* map = imageMap;
    int cellIndex = cell;
    bool frameFlipX = false, frameFlipY = false;
    float frameScale = 1, frameAngle = 0, frameOpacity = 1;
    Vector2d frameOffset;
    double fx = 0.5, fy = 0.5;
    if (animation) {
        map = animation->getImageMap();
        cellIndex = animation->getCellNum();
        animation->getCurrentVars(frameFlipX, frameFlipY, frameScale, frameAngle, frameOpacity, frameOffset);
        if (const AnimationDef* def = animation->getAnimationDef()) {
            fx = def->getCustomCenterX();
            fy = def->getCustomCenterY();
        }
        // Mirroring the frame moves its centre to the other side and reverses its turn: a centre
        // of 0.25 becomes 0.75 and an angle of 10 becomes -10. With both flips the angle is
        // negated twice and keeps its sign.
        if (frameFlipX) {
            fx = 1 - fx;
            frameAngle = -frameAngle;
        }
        if (frameFlipY) {
            fy = 1 - fy;
            frameAngle = -frameAngle;
        }
    }
    if (!map) return;
    // The map can be shared with other sprites, so clip, cell, blending and colour are set anew on
    // each draw instead of trusting what the last user left.
    map->setClip(false, 0, 0, 0, 0);
    map->setCell(cellIndex);
    const double cw = map->getCellOrigWidth(), ch = map->getCellOrigHeight();
    // Also keeps the division by cw below from meeting zero.
    if (cw <= 0 || ch <= 0) return;

    auto toScreenWidth = [m](double w) { return m ? m->spriteToScreenWidth(w) : w; };
    // Natural size ignores the mapping. A draw scale is passed through it like a width. Otherwise
    // the scale makes the cell as wide as the sprite: width 80 with a 40 wide cell and no mapping
    // gives 2.
    const double s = naturalSize ? 1.0 : scaleDraw ? toScreenWidth(drawScale) : toScreenWidth(width) / cw;

    const bool finalFlipX = frameFlipX != flipX, finalFlipY = frameFlipY != flipY;
    double drawAngle = angle + frameAngle;
    // The sprite's flip mirrors the already combined result, so it negates the sum of both angles:
    // sprite angle 30 and frame angle 10 give 40, then -40.
    if (flipX) {
        fx = 1 - fx;
        drawAngle = -drawAngle;
    }
    if (flipY) {
        fy = 1 - fy;
        drawAngle = -drawAngle;
    }
    const double pivotX = fx * cw, pivotY = fy * ch;

    // The frame's offset follows the sprite's scale and angle, but not the frame's own. It is
    // mirrored below, after the rotation, to match the negated draw angle.
    Vector2d offset = frameOffset * s;
    offset.rotatePoint(angle);
    const double baseX = m ? m->spriteToScreenX(pos.x) : pos.x;
    const double baseY = m ? m->spriteToScreenY(pos.y) : pos.y;
    const double x = flipX ? baseX - offset.x : baseX + offset.x;
    const double y = flipY ? baseY - offset.y : baseY + offset.y;
    const float scale = float(s * frameScale);

    map->setNormalBlending();
    // Drawn first so that it lies under the image. Its offset is added after the mapping, so it is
    // in screen units and does not grow with the sprite.
    if (shadow) {
        map->setBlitColour(0, 0, 0, blitAlpha * frameOpacity * kShadowAlpha);
        map->blitAlphaFxFCenter(float(x + shadowOffsetX), float(y + shadowOffsetY), float(drawAngle), scale, 1,
                                finalFlipX, finalFlipY);
    }
    map->setBlitColour(blitRed, blitGreen, blitBlue, blitAlpha * frameOpacity);
    if (clipSource)
        map->blitAlphaFxFCustomCenterClipSource(float(x), float(y), float(pivotX), float(pivotY), float(drawAngle),
                                                scale, 1, finalFlipX, finalFlipY, clipSourceLeft, clipSourceTop,
                                                clipSourceRight, clipSourceBottom);
    else
        map->blitAlphaFxFCustomCenter(float(x), float(y), float(pivotX), float(pivotY), float(drawAngle), scale, 1,
                                      finalFlipX, finalFlipY);
}

void Sprite::drawForceColour(const ScreenMapping* m, const Colour& colour) {
    const float r = blitRed, g = blitGreen, b = blitBlue, a = blitAlpha;
    // Written straight to the fields, because setBlitColour() would refuse the red, green and blue
    // of a locked sprite.
    blitRed = colour.r;
    blitGreen = colour.g;
    blitBlue = colour.b;
    blitAlpha = colour.a;
    draw(m);
    // A locked sprite gets its own colour and alpha back; an unlocked one keeps the forced colour
    // for later draws.
    if (lockColour) {
        blitRed = r;
        blitGreen = g;
        blitBlue = b;
        blitAlpha = a;
    }
}

}  // namespace ZGUI
