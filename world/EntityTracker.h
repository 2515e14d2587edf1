#pragma once
// The anti-stuck tracker of a moving entity (the player's goo). It keeps a
// trail of where the entity has been and, once per entity update, looks at
// the contacts of its body with static bodies. When the entity is wedged at
// a gap (two contacts on nearly opposite sides, a corner, or three or more
// contacts while the player steers) and the trail shows it was already
// further along the way out and was pushed back, the body is rebuilt for the
// area of an entity 0.8 times as wide (a temporary area) so that it can
// squeeze through; the entity's own width and shown size stay. The reduction
// ends when the entity has moved on by more than 0.65 of its radius or moves
// away from the squeeze direction.
//
// Units: world units, degrees counter-clockwise on the screen. The trail is
// newest first, its records at least 4 units apart, at most 6000 of them;
// it is never cleared. Owned by its entity; a copy of the entity gets a new
// tracker.
#include "world/TrackerPos.h"
#include "world/WorldTick.h"
#include "zgui/core/Vector2d.h"

#include <deque>

class ElementEntity;
class Trapezoid;

class EntityTracker {
public:
    static constexpr int kMaxPositions = 6000;
    static constexpr double kRecordSpacing = 4.0;

    EntityTracker() = default;

    // Once per entity update while the entity has a body, after it took its
    // position from the body. Without a body nothing happens at all. The
    // tick's host says whether the contacts and zones are shown.
    void update(ElementEntity* entity, const WorldTick& tick);
    // Puts a record at the front when the trail is empty or the newest record
    // is at least 4 units away; drops the oldest beyond 6000.
    void updatePos(ZGUI::Vector2d pos, double width);
    // The direction of travel resolved against a candidate angle: the
    // steering when the controller steers (turned round when it points more
    // than 90 degrees off the angle), else the way from the newest record more
    // than 15 units back, else the last direction found ((1, 0) at first).
    ZGUI::Vector2d getCurrentTravelDirection(ZGUI::Vector2d pos, double angle);
    // Whether the trail, walked back from pos, runs near pos, then up to 31
    // units further along angle, then 31 to 71 units further along: the entity
    // was further along and came back. Records from when the entity was less
    // than half as wide end the walk. With show the three zones are drawn.
    bool beenHereInversed(ZGUI::Vector2d pos, double angle, double radius, double width, bool show = false);
    // The steering vector of this update, kept as given (not normalised).
    void setAttemptedTravelDirection(ZGUI::Vector2d direction) { attemptedTravelDirection = direction; }
    ZGUI::Vector2d getAttemptedTravelDirection() const { return attemptedTravelDirection; }
    // While active the entity's body is built for the temporary area.
    bool getTempAreaActive() const { return tempAreaActive; }
    double getTempArea() const { return tempArea; }

    // Read by the tests.
    const std::deque<TrackerPos>& getPositions() const { return positions; }
    ZGUI::Vector2d getTempPos() const { return tempPos; }
    double getTempAngle() const { return tempAngle; }

private:
    // The squeeze direction of this update's static contacts, if any.
    bool findCandidate(ElementEntity* entity, double& angle, bool show);
    // Leaves the temporary area when the entity moved on or turned away, and
    // puts the body back where the reduction began while it drifts backwards.
    void updateTempArea(ElementEntity* entity);
    // Debug lines from the record found far along to each newer one, up to
    // the first that lies near (index -1 is the entity's own position).
    void drawWayBack(int farIndex, ZGUI::Vector2d pos, const Trapezoid& nearZone) const;

    std::deque<TrackerPos> positions;
    ZGUI::Vector2d currentTravelDirection{1.0, 0.0};
    ZGUI::Vector2d attemptedTravelDirection;
    bool tempAreaActive = false;
    double tempArea = 0.0;
    ZGUI::Vector2d tempPos;
    double tempAngle = 0.0;
};
