#include "world/EntityTracker.h"

#include "world/ContactPoint.h"
#include "world/ElementEntity.h"
#include "world/Trapezoid.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"
#include "zgui/core/PhysicsUnits.h"
#include "zgui/media/Shapes.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

// Two contacts further apart than this (seen from the entity) wedge it.
constexpr double kWedgedSpread = 155.0;
// Two contacts at least this far apart and not wedging hold it in a corner.
constexpr double kCornerSpread = 90.0;
// The steering that makes three or more contacts a squeeze.
constexpr double kMinSteering = 0.1;
// The steering that decides the travel direction.
constexpr double kMinSteeringForDirection = 0.04;
// A record further back than this (squared) gives the travel direction.
constexpr double kTravelRecordDistanceSquared = 225.0;
// The reduced body is built for an entity this much narrower.
constexpr double kTempWidthFactor = 0.8;
// Moving faster than this, further off the squeeze direction than the angle, ends the reduction.
constexpr double kLeaveSpeed = 0.1;
constexpr double kLeaveAngle = 60.0;
// Drifting further off the squeeze direction than this puts the body back.
constexpr double kBackwardsAngle = 90.0;
// Moving on further than this share of the radius ends the reduction.
constexpr double kLeaveRadiusShare = 0.65;

bool touchesStatic(const b2Contact& c) {
    return c.GetFixtureA()->GetBody()->GetType() == b2_staticBody ||
           c.GetFixtureB()->GetBody()->GetType() == b2_staticBody;
}

// A corner given in the zone's own frame (local -y along the angle) placed in
// the world.
ZGUI::Vector2d placed(double x, double y, double angle, ZGUI::Vector2d pos) {
    ZGUI::Vector2d p(x, y);
    p.rotatePoint(angle - 90.0);
    return p + pos;
}

Trapezoid zone(const double (&local)[4][2], double angle, ZGUI::Vector2d pos) {
    Trapezoid t;
    for (int i = 0; i < 4; ++i) t.setCorner(i, placed(local[i][0], local[i][1], angle, pos));
    t.setBroadPhase();
    return t;
}

}  // namespace

void EntityTracker::update(ElementEntity* entity, const WorldTick& tick) {
    if (!entity || !entity->getB2Body()) return;
    const bool show = tick.host && tick.host->getShowCollisionInfo();
    updatePos(entity->getPos(), entity->getWidth());
    double angle = 0.0;
    if (findCandidate(entity, angle, show)) {
        const b2Fixture* first = entity->getB2Body()->GetFixtureList();
        const double radius = first ? ZGUI::PhysicsUnits::box2dToSprite(double(first->GetShape()->m_radius)) : 0.0;
        if (beenHereInversed(entity->getPos(), angle, radius, entity->getWidth(), show)) {
            tempAreaActive = true;
            tempArea = entity->widthToArea(kTempWidthFactor * entity->getWidth());
            tempPos = entity->getPos();
            tempAngle = angle;
            entity->calcOtherVars();
        }
    }
    if (tempAreaActive) updateTempArea(entity);
}

bool EntityTracker::findCandidate(ElementEntity* entity, double& angle, bool show) {
    int n = 0;
    ZGUI::Vector2d p1, p2;
    for (b2ContactEdge* edge = entity->getB2Body()->GetContactList(); edge; edge = edge->next) {
        b2Contact& c = *edge->contact;
        if (c.GetManifold()->pointCount < 1 || !touchesStatic(c)) continue;
        ++n;
        if (n > 2 && !show) continue;
        const ContactPoint point = getContactPoint(c);
        if (n == 1) p1 = point.pos;
        if (n == 2) p2 = point.pos;
        if (show && (point.kind == ContactPoint::circles || point.kind == ContactPoint::faceA))
            ZGUI::Shapes::instance()->addDelayDrawFillCircle(true, point.pos.x, point.pos.y, 5, 1, 0, 0, 1);
    }
    const ZGUI::Vector2d pos = entity->getPos();
    if (n == 2) {
        const double theta1 = (p1 - pos).getTheta(), theta2 = (p2 - pos).getTheta();
        const double spread = std::fabs(ZGUI::angleDifference(theta1, theta2));
        const double mid = ZGUI::getAverageAngle(theta1, theta2);
        if (spread > kWedgedSpread) {
            angle = getCurrentTravelDirection(pos, mid).getTheta();
            return true;
        }
        if (spread >= kCornerSpread) {
            angle = mid;
            return true;
        }
        return false;
    }
    if (n >= 3 && attemptedTravelDirection.getR() > kMinSteering) {
        angle = attemptedTravelDirection.getTheta();
        return true;
    }
    return false;
}

void EntityTracker::updateTempArea(ElementEntity* entity) {
    const ZGUI::Vector2d v = entity->getVel();
    if (v.getR() > kLeaveSpeed && std::fabs(ZGUI::angleDifference(v.getTheta(), tempAngle)) > kLeaveAngle)
        tempAreaActive = false;
    const ZGUI::Vector2d d = entity->getPos() - tempPos;
    b2Body* body = entity->getB2Body();
    if (d.getRSquared() > 1e-8 && std::fabs(ZGUI::angleDifference(d.getTheta(), tempAngle)) > kBackwardsAngle && body)
        body->SetTransform(ZGUI::PhysicsUnits::spriteToBox2dVec2(tempPos), body->GetAngle());
    if (d.getR() > kLeaveRadiusShare * entity->getRadius()) tempAreaActive = false;
    if (!tempAreaActive) entity->calcOtherVars();
}

void EntityTracker::updatePos(ZGUI::Vector2d pos, double width) {
    if (positions.empty() || (pos - positions.front().pos).getR() >= kRecordSpacing)
        positions.push_front(TrackerPos{pos, width});
    if (positions.size() > size_t(kMaxPositions)) positions.pop_back();
}

ZGUI::Vector2d EntityTracker::getCurrentTravelDirection(ZGUI::Vector2d pos, double angle) {
    if (attemptedTravelDirection.getR() > kMinSteeringForDirection) {
        if (std::fabs(ZGUI::angleDifference(attemptedTravelDirection.getTheta(), angle)) > 90.0) {
            angle += 180.0;
            ZGUI::set0To360(angle);
        }
        currentTravelDirection = ZGUI::Vector2d(1.0, 0.0);
        currentTravelDirection.rotatePoint(angle);
        return currentTravelDirection;
    }
    for (const TrackerPos& record : positions) {
        if ((pos - record.pos).getRSquared() > kTravelRecordDistanceSquared) {
            currentTravelDirection = pos - record.pos;
            return currentTravelDirection;
        }
    }
    return currentTravelDirection;
}

bool EntityTracker::beenHereInversed(ZGUI::Vector2d pos, double angle, double radius, double width, bool show) {
    const double r = radius;
    // Local -y points along the angle: near runs from 1 unit ahead to 29
    // behind, middle from 1 to 31 ahead, far from 31 to 71 ahead.
    const double nearCorners[4][2] = {{-r, -1}, {r, -1}, {r + 30, 29}, {-(r + 30), 29}};
    const double middleCorners[4][2] = {{-(r + 30), -31}, {r + 30, -31}, {r, -1}, {-r, -1}};
    const double farCorners[4][2] = {{-(r + 70), -71}, {r + 70, -71}, {r + 30, -31}, {-(r + 30), -31}};
    const Trapezoid nearZone = zone(nearCorners, angle, pos);
    const Trapezoid middleZone = zone(middleCorners, angle, pos);
    const Trapezoid farZone = zone(farCorners, angle, pos);
    if (show) {
        nearZone.draw(ZGUI::Colour(1, 1, 0, 1));
        middleZone.draw(ZGUI::Colour(1, 0, 0, 1));
        farZone.draw(ZGUI::Colour(0, 0, 1, 0.5f));
    }

    enum class State { none, nearNow, middle };
    State state = State::none;
    const double narrowest = width * 0.5;
    // The entity itself first, then the records newest first.
    auto step = [&](const ZGUI::Vector2d& p) {
        switch (state) {
        case State::none:
            if (nearZone.contains(p)) state = State::nearNow;
            return false;
        case State::nearNow:
            if (!nearZone.contains(p)) state = middleZone.contains(p) ? State::middle : State::none;
            return false;
        case State::middle:
            if (middleZone.contains(p)) return false;
            if (farZone.contains(p)) return true;
            state = State::none;
            return false;
        }
        return false;
    };
    step(pos);  // the entity's own place: near itself, never far ahead
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        if (it->width < narrowest) return false;
        if (step(it->pos)) {
            if (show) drawWayBack(int(it - positions.begin()), pos, nearZone);
            return true;
        }
    }
    return false;
}

void EntityTracker::drawWayBack(int farIndex, ZGUI::Vector2d pos, const Trapezoid& nearZone) const {
    const ZGUI::Vector2d from = positions[size_t(farIndex)].pos;
    for (int j = farIndex - 1; j >= -1; --j) {
        const ZGUI::Vector2d to = j < 0 ? pos : positions[size_t(j)].pos;
        ZGUI::Shapes::instance()->addDrawLine(true, from.x, from.y, to.x, to.y, 0, 1, 0, 1);
        if (nearZone.contains(to)) return;
    }
}
