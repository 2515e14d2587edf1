/*
 * Keeps the positions of nearby dangers and draws a picture at the view's edge for those outside
 * it. Positions are copied, so drawing never touches an entity that may be gone by then. Adding
 * filters by distance from the session's camera, while drawing tests each point against the view
 * of the mapping passed in. Only clear removes entries, so without it before a new round of adds,
 * old warnings and duplicates pile up.
 */
#include "play/GooEatWarnings.h"

#include "play/PlaySession.h"
#include "state/Options.h"
#include "world/ElementEntity.h"
#include "world/SpriteCamera.h"
#include "world/SpriteToScreen.h"
#include "zgui/core/Functions.h"
#include "zgui/media/ImageMap.h"
#include "zgui/media/ImageMapCellPair.h"
#include "zgui/media/ImageMaps.h"

#include <algorithm>

namespace {
// Beyond this distance from the camera's centre a danger is not worth a warning.
constexpr double kWarningDistance = 2000.0;
// The warning fades in over this many units past the view's edge, then out
// over the next kFadeOutSpan.
constexpr double kFadeInSpan = 50.0;
constexpr double kFadeOutSpan = 800.0;
// The picture keeps this far from the screen's sides and from its top and
// bottom (pixels).
constexpr int kSideMargin = 8;
constexpr int kTopBottomMargin = 3;
}  // namespace

GooEatWarnings::GooEatWarnings(PlaySession* session_)
    : session(session_), warningCell(ZGUI::ImageMaps::instance()->getPair("deadlywarning")) {}

void GooEatWarnings::add(ElementEntity* entity) {
    if (!entity || !session || !session->getSpriteCamera()) return;
    const ZGUI::Vector2d pos = entity->getPos();
    if ((pos - session->getSpriteCamera()->getPos()).getR() < kWarningDistance) warnings.push_back(pos);
}

bool GooEatWarnings::edgeCrossing(double left, double top, double right, double bottom, ZGUI::Vector2d point,
                                  ZGUI::Vector2d& crossing) {
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double edges[4][4] = {
        {left, top, right, top}, {left, bottom, right, bottom}, {left, top, left, bottom}, {right, top, right, bottom}};
    // The segment starts at the view's centre, so it can leave through one edge, or through a
    // corner where two edges meet at the same point. Taking the first hit is therefore enough.
    // Without a hit, crossing is left untouched.
    for (const auto& e : edges) {
        double x = 0.0, y = 0.0;
        if (ZGUI::lineSegmentIntersectPoint(cx, cy, point.x, point.y, e[0], e[1], e[2], e[3], x, y)) {
            crossing = ZGUI::Vector2d(x, y);
            return true;
        }
    }
    return false;
}

// Both branches give 1 at 50 units, so the fade has no jump. A distance of 25 gives 0.5, and 450
// gives 1 - 400 / 800 = 0.5.
double GooEatWarnings::alphaPastEdge(double distance) {
    if (distance < kFadeInSpan) return std::clamp(distance / kFadeInSpan, 0.0, 1.0);
    return std::clamp(1.0 - (distance - kFadeInSpan) / kFadeOutSpan, 0.0, 1.0);
}

void GooEatWarnings::draw(SpriteToScreen* mapping) {
    if (!mapping || !warningCell || !warningCell->getImageMap() || warnings.empty()) return;
    ZGUI::ImageMap* picture = warningCell->getImageMap();
    // The cell is chosen before its width and height are read.
    picture->setCell(warningCell->getCell());
    const int w = picture->getCellWidth(), h = picture->getCellHeight();
    const int screenWidth = Options::instance()->getWidth(), screenHeight = Options::instance()->getHeight();
    for (const ZGUI::Vector2d& p : warnings) {
        ZGUI::Vector2d crossing;
        if (!edgeCrossing(mapping->getSpriteLeft(), mapping->getSpriteTop(), mapping->getSpriteRight(),
                          mapping->getSpriteBottom(), p, crossing))
            continue;
        const double alpha = alphaPastEdge((p - crossing).getR());
        int left = int(mapping->spriteToScreenX(crossing.x)) - w / 2;
        int top = int(mapping->spriteToScreenY(crossing.y)) - h / 2;
        // With a screen 800 wide and a picture 64 wide, a crossing at x 800 gives left 768, pulled
        // back to 728.
        if (left < kSideMargin) left = kSideMargin;
        if (left + w > screenWidth - kSideMargin) left = screenWidth - kSideMargin - w;
        if (top < kTopBottomMargin) top = kTopBottomMargin;
        if (top + h > screenHeight - kTopBottomMargin) top = screenHeight - kTopBottomMargin - h;
        picture->setCell(warningCell->getCell());
        picture->setBlitColour(1.0f, 1.0f, 1.0f, 1.0f);
        picture->blitAlphaFxFTopLeft(float(left), float(top), 0.0f, 1.0f, float(alpha), false, false);
    }
}
