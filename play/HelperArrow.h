#pragma once
// A goo's helper arrow: a small arrow on the goo, at 0.65 of its radius from
// its centre, pointing toward a nearby entity the goo can eat, with a reticle
// of four corner marks round that entity. It also gives the point the goo's
// eyes look at: the entity found, or without one a point near the goo that
// changes every one to three seconds.
//
// The play session owns one per goo (index = player) from one level start
// to the next. The session is not owned; the goo and the targets are shared
// with the level's engine. Positions are world units, the arrow's lengths
// and the reticle's marks screen pixels, angles degrees, times seconds of the
// fixed step.
#include "zgui/core/Colour.h"
#include "zgui/core/Vector2d.h"

#include <memory>

class ElementEntity;
class PlaySession;
class SpriteToScreen;

namespace ZGUI {
class ImageMapCellPair;
class Sprite;
}  // namespace ZGUI

class HelperArrow {
public:
    explicit HelperArrow(PlaySession* session);
    ~HelperArrow();
    HelperArrow(const HelperArrow&) = delete;
    HelperArrow& operator=(const HelperArrow&) = delete;

    // Back to showing nothing for no goo: the found target, the shown
    // target's last position, velocity and colour and the eye and wander
    // points stay.
    void init();
    // init, then the goo the arrow belongs to.
    void initGreyGoo(std::shared_ptr<ElementEntity> goo);
    // Once per play update of dt seconds: the search (every 0.1 s, or at
    // once when the found target died), the fades, the eyes.
    void update(double dt);
    // The arrow and the reticle through the camera's mapping; nothing before
    // a target was first found.
    void draw(SpriteToScreen* mapping);
    // The four corner marks round the shown target at that alpha.
    void drawReticle(SpriteToScreen* mapping, double alpha);
    ZGUI::Vector2d getEyeBallTarget() const { return eyeBallTarget; }

    // The arrow's length in screen pixels for a target and goo of these areas:
    // 15 up to a diameter of 0.4 of the goo's, 37 at the goo's own size.
    static double arrowLength(double targetArea, double gooArea);
    // The reticle's marks in screen pixels for a target of that radius: 12 up
    // to a diameter of 30, 16 from 100.
    static double reticleMarkSize(double targetRadius);

    // ---- read by tests ----
    const std::shared_ptr<ElementEntity>& getGoo() const { return goo; }
    const std::shared_ptr<ElementEntity>& getShownTarget() const { return shownTarget; }
    const std::shared_ptr<ElementEntity>& getFoundTarget() const { return foundTarget; }
    ZGUI::Vector2d getTargetPos() const { return targetPos; }
    double getOpacity() const { return opacity; }
    double getDistanceFade() const { return distanceFade; }
    bool getFadeIn() const { return fadeIn; }
    bool getFadeOut() const { return fadeOut; }
    double getSearchClock() const { return searchClock; }
    ZGUI::Vector2d getWanderPoint() const { return wanderPoint; }
    double getWanderInterval() const { return wanderInterval; }

private:
    void search();
    void chooseShown();
    void followTarget(double dt);
    void fade(double dt);
    void aimEyes();

    PlaySession* session;
    std::shared_ptr<ElementEntity> goo;
    std::shared_ptr<ElementEntity> shownTarget;
    std::shared_ptr<ElementEntity> foundTarget;
    ZGUI::Vector2d targetPos;
    double targetArea = 0.0;
    double targetRadius = 0.0;
    ZGUI::Colour targetColour{1.0f, 1.0f, 1.0f, 1.0f};
    double targetWidth = 10.0;
    double targetHeight = 10.0;
    double targetAngle = 0.0;
    ZGUI::Vector2d targetVel;
    double targetAngularVel = 0.0;
    bool fadeIn = false;
    bool fadeOut = false;
    double opacity = 0.0;
    double distanceFade = 0.0;
    double searchClock = 1000.0;
    ZGUI::Vector2d eyeBallTarget;
    double wanderInterval = 1.0;
    double wanderClock = 0.0;
    ZGUI::Vector2d wanderPoint;
    std::unique_ptr<ZGUI::Sprite> reticle;
    ZGUI::ImageMapCellPair* arrowCell = nullptr;
    ZGUI::ImageMapCellPair* arrowBackCell = nullptr;
};
