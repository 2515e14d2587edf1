#pragma once
// The deadly entities near the play session's view, collected anew during
// every world step: each one closer than 2000 world units to the camera's
// centre is kept by its position. Those outside the view are flagged at the
// screen's edge, on the line from the view's middle toward them, fading in
// over the first 50 units past the edge and out by 850. The list stays, and
// is drawn again, until the next play update empties it. The session is not
// owned; the warning's picture is the registry's cell
// "deadlywarning".
#include "zgui/core/Vector2d.h"

#include <vector>

class ElementEntity;
class PlaySession;
class SpriteToScreen;

namespace ZGUI {
class ImageMapCellPair;
}

class GooEatWarnings {
public:
    explicit GooEatWarnings(PlaySession* session);

    // Kept when within 2000 units of the camera's centre; nothing without a camera.
    void add(ElementEntity* entity);
    void clear() { warnings.clear(); }
    // One picture per warning outside the mapping's view, in the order added.
    void draw(SpriteToScreen* mapping);

    // The positions kept, in the order added (world units).
    const std::vector<ZGUI::Vector2d>& getWarnings() const { return warnings; }

    // Where the segment from the view's centre to the point leaves the view
    // (world units), trying the top, bottom, left and right edges in that
    // order; false for a point inside the view.
    static bool edgeCrossing(double left, double top, double right, double bottom, ZGUI::Vector2d point,
                             ZGUI::Vector2d& crossing);
    // The warning's alpha for a danger that far past the view's edge (world units).
    static double alphaPastEdge(double distance);

private:
    PlaySession* session;
    ZGUI::ImageMapCellPair* warningCell = nullptr;
    std::vector<ZGUI::Vector2d> warnings;
};
