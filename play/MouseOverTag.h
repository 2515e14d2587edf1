#pragma once
// A small framed label in screen pixels: a text on a beige card inside a
// frame of eight picture cells (four corners, four edge pieces repeated
// along the sides), standing centred above an anchor and pushed back onto
// the screen where it would stick out. Whoever shows it sets its text and
// anchor and draws it in every frame it shows. Owns its laid-out text; the
// frame cells belong to the image-map registry (a missing cell draws
// nothing of itself and counts 0 x 0).
#include "platform/str.h"
#include "zgui/core/Vector2d.h"

class GameWindow;
class TTextGraphic;

namespace ZGUI {
class ImageMapCellPair;
}

class MouseOverTag {
public:
    // The frame cells' names in the registry.
    static constexpr const char* kCellTopLeft = "tag_topleft";
    static constexpr const char* kCellTop = "tag_top";
    static constexpr const char* kCellTopRight = "tag_topright";
    static constexpr const char* kCellRight = "tag_right";
    static constexpr const char* kCellBottomRight = "tag_bottomright";
    static constexpr const char* kCellBottom = "tag_bottom";
    static constexpr const char* kCellBottomLeft = "tag_bottomleft";
    static constexpr const char* kCellLeft = "tag_left";

    explicit MouseOverTag(GameWindow* gameWindow);
    ~MouseOverTag();
    MouseOverTag(const MouseOverTag&) = delete;
    MouseOverTag& operator=(const MouseOverTag&) = delete;

    // Lays a changed, non-empty text out and measures it; the same text
    // again does nothing. The empty text keeps the last layout.
    void setText(const str& newText);
    void setDesiredScreenPos(ZGUI::Vector2d pos) { desiredScreenPos = pos; }
    void setBackOpacityMult(float mult) { backOpacityMult = mult; }
    void setVisible(bool on) { visible = on; }
    void update() {}

    // The frame's layout round the anchor: offsets and cell sizes in, the
    // text's and the frame's edges out.
    void computePairs(ZGUI::Vector2d anchor, int leftOffset, int rightOffset, int topOffset, int bottomOffset, int wTL,
                      int wBR, int hTL, int hBR, int& textLeft, int& textRight, int& textTop, int& textBottom,
                      int& leftX, int& innerLeft, int& rightX, int& outerRight, int& topY, int& innerTop,
                      int& bottomY, int& outerBottom) const;
    // The frame, the card and the text at that opacity (0..1); nothing
    // while hidden.
    void draw(float opacity);

    const str& getText() const { return text; }
    TTextGraphic* getTextGraphic() const { return textGraphic; }
    int getTextWidth() const { return textWidth; }
    int getTextHeight() const { return textHeight; }
    ZGUI::Vector2d getDesiredScreenPos() const { return desiredScreenPos; }
    bool isVisible() const { return visible; }
    float getBackOpacityMult() const { return backOpacityMult; }
    // The size the layout works with, as a measured text would give it.
    void setTextSize(int width, int height) {
        textWidth = width;
        textHeight = height;
    }
    // How many times a text has been laid out.
    int getLayoutCount() const { return layoutCount; }

private:
    // The corner cells' sizes (0 for a missing cell).
    void cornerSizes(int& wTL, int& wBR, int& hTL, int& hBR) const;
    // computePairs with the tag's own offsets.
    void layOut(ZGUI::Vector2d anchor, int& textLeft, int& textRight, int& textTop, int& textBottom, int& leftX,
                int& innerLeft, int& rightX, int& outerRight, int& topY, int& innerTop, int& bottomY,
                int& outerBottom) const;
    void drawPiece(ZGUI::ImageMapCellPair* cell, int x, int y, float alpha) const;
    // An edge piece repeated from (x, y) count times by step along x or y,
    // clipped to x < limit or y < limit.
    void drawRow(ZGUI::ImageMapCellPair* cell, int x, int y, int limit, bool alongX, float alpha) const;

    ZGUI::Vector2d desiredScreenPos{0.0, 0.0};
    bool visible = false;
    str text;
    TTextGraphic* textGraphic = nullptr;
    int textWidth = 50;
    int textHeight = 20;
    float backOpacityMult = 0.8f;
    ZGUI::ImageMapCellPair* cellTopLeft = nullptr;
    ZGUI::ImageMapCellPair* cellTop = nullptr;
    ZGUI::ImageMapCellPair* cellTopRight = nullptr;
    ZGUI::ImageMapCellPair* cellRight = nullptr;
    ZGUI::ImageMapCellPair* cellBottomRight = nullptr;
    ZGUI::ImageMapCellPair* cellBottom = nullptr;
    ZGUI::ImageMapCellPair* cellBottomLeft = nullptr;
    ZGUI::ImageMapCellPair* cellLeft = nullptr;
    int frameInsetLeft = 7;
    int frameInsetRight = 5;
    int frameInsetTop = 6;
    int frameInsetBottom = 5;
    float backColour[4] = {0.912f, 0.882f, 0.769f, 1.0f};
    float tintColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int marginLeft = 3;
    int marginRight = 4;
    int marginTop = 1;
    int marginBottom = 1;
    int layoutCount = 0;
};
