#pragma once
// The look of an entity drawn from still pictures: a stack of image layers
// (named cells), the first drawn lowest, all placed at the entity's position,
// angle and scale. A layer added with a colour keeps its red, green and blue
// under any tint (only its opacity follows the entity). A mini image may
// replace the whole stack while the entity is no wider than a threshold
// (world units); the choice is frozen while the entity is being eaten.
// Owns its sprites; the image maps belong to the picture registry.
#include "world/VisualRep.h"

#include <memory>
#include <vector>

namespace ZGUI {
class Colour;
class Sprite;
}  // namespace ZGUI

class VisualRepImages : public VisualRep {
public:
    // Scaling to move speed has no effect on still pictures.
    void setScaleMultiplier(double) override {}

    VisualRepImages();
    ~VisualRepImages() override;

    // No mini image, threshold 0, the layers kept.
    void init() override;
    // The first layer's non-empty picture file, else the mini image's, else "".
    str getOneNeededImage() const override;
    // These pass their values to every layer, then the mini image.
    void setNeededImages() override;
    void setPos(ZGUI::Vector2d p) override;
    void setAngle(double angle) override;
    void setClipSource(bool on, int left, int top, int right, int bottom) override;
    void setFlip(bool flipX, bool flipY) override;
    void setWidth(double width) override;
    void setScaleDraw(double scale) override;
    void setBlitColour(float r, float g, float b, float a) override;
    void setNaturalSize(bool on) override;
    // Over the layers (not the mini image); 0 without layers.
    double getLargestSourceWidth() const override;
    double getLargestSourceHeight() const override;
    // Half the widest (tallest) uncropped cell among the layers, rounded up,
    // each way from the centre; 10000 (X1, Y1) and -10000 (X2, Y2) without
    // layers.
    NaturalExtent getNaturalExtent() const override;
    std::unique_ptr<VisualRep> clone() const override;
    bool doneAnimation() const override { return false; }
    void resetAnimation() override {}
    void randomizeAnimPos() override {}
    // Still pictures: an update changes nothing, so any number of them are
    // taken at once.
    void update(ElementEntity*, const WorldTick&) override {}
    bool takeSteps(const WorldTick&, int) override { return true; }
    // Unless frozen, the mini image shows when there is one and the width is
    // at most the threshold.
    void setMiniVars(double width, bool frozen) override;
    // The mini image alone, or the layers first to last.
    void draw(SpriteToScreen* screen) override;
    // The same sprites moved by the offset and drawn all in the colour,
    // locked layers included.
    void drawForceAllColour(SpriteToScreen* screen, ZGUI::Colour& colour, ZGUI::Vector2d& offset) override;

    // A layer showing the cell; nothing for an unregistered name.
    virtual void addImage(const str& cellName);
    // The same, in the colour, locked against later tints.
    virtual void addImageLockColour(const str& cellName, ZGUI::Colour colour);
    // The threshold in any case; a new mini image when the cell exists.
    virtual void setMiniImage(double threshold, const str& cellName);

    int getNumLayers() const { return int(layers.size()); }
    // Read only: no layer plays an animation.
    const ZGUI::Sprite* getLayer(int i) const { return layers[size_t(i)].get(); }
    const ZGUI::Sprite* getMiniImage() const { return miniImage.get(); }
    bool getMiniInUse() const { return miniInUse; }
    double getMiniThreshold() const { return miniThreshold; }

protected:
    VisualRepImages(const VisualRepImages& other);

private:
    template <class F>
    void forEachSprite(F f);
    // Half the largest uncropped cell size among the layers, rounded up;
    // false without layers.
    bool reach(bool horizontal, int& value) const;

    std::vector<std::unique_ptr<ZGUI::Sprite>> layers;
    double miniThreshold = 0.0;
    std::unique_ptr<ZGUI::Sprite> miniImage;
    bool miniInUse = false;
};
