#pragma once
// One tile of the entity gallery, 108 x 133 pixels: an eaten kind drawn from
// its prototype, growing from 40 % to 80 % of the tile's width and turning
// while the pointer rests on it (narrower where the kind's drawn corners
// would turn out past that width's circle, over the caption and the
// neighbouring tiles), with its name and count fading in; a kind
// never eaten as a question mark in the kind's colour, "Unknown" under the
// pointer. The hover and the turn advance by the fixed step each time the
// tile is drawn (0.1 s of game time to grow or shrink). Takes no clicks.
// Keeps a pointer to its entry of the gallery snapshot, not owned; the
// question-mark picture belongs to the picture registry.
#include "zgui/ui/Window.h"

#include <memory>

class ElementEntity;
struct EntityNum;

namespace ZGUI {
class ImageMapCellPair;
}  // namespace ZGUI

class GalleryItem : public ZGUI::Window {
public:
    explicit GalleryItem(EntityNum* entityNum);
    ~GalleryItem() override;

    void updateSelf() override;
    void draw() override;
    void messageMouseEnter(int x, int y, int button) override;
    void messageMouseExit(int x, int y, int button) override;

    EntityNum* getEntityNum() const { return entityNum; }
    // 0 at rest .. 1 under the pointer.
    double getHoverAmount() const { return hover; }
    // Degrees, 0..360.
    double getAngle() const { return angle; }
    bool isPointerOver() const { return mouseOver; }

    // The drawn width of the kind (or the longer side of the question mark)
    // for a hover amount, pixels.
    static int sizeFor(double hover, int tileWidth);

private:
    void drawQuestionMark();
    // One draw's step of the hover and the turn; the centre and the size.
    void advance(int& cx, int& cy, int& size);
    void drawCaption(const str& text, int cx, int y);
    // The width the kind is drawn at for the size: the size, or less for a
    // picture that would turn out past the circle of 80 % of the tile's
    // width.
    double kindWidth(const std::shared_ptr<ElementEntity>& prototype, int size);

    EntityNum* entityNum;  // not owned
    double hover = 0.0;
    double angle = 0.0;
    ZGUI::ImageMapCellPair* questionMark = nullptr;  // not owned
    // The turning reach of the prototype last measured.
    std::weak_ptr<ElementEntity> measured;
    double reach = 0.0;
};
