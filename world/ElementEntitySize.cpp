// ElementEntity: area, width and the shown size, and the body that follows
// them.
#include "world/ElementEntity.h"
#include "world/EntityGrid.h"

#include "world/VisualRep.h"
#include "world/WorldHost.h"
#include "zgui/core/Functions.h"

#include <box2d/box2d.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Changes of the shown area this small are ignored: each one rebuilds the body.
constexpr double kDisplayAreaStep = 0.01;
// Seconds a throb after a meal keeps the shown size swollen.
constexpr double kThrobLength = 1.15;
// throbTime of an entity with no throb running.
constexpr double kNoThrob = 1000.0;

// Whether the body stands at exactly this place and angle, to the bit (a
// negative zero is another place to the physics library's floats).
bool standsAt(const b2Body& body, b2Vec2 position, float angle) {
    return std::bit_cast<uint32_t>(body.GetPosition().x) == std::bit_cast<uint32_t>(position.x) &&
           std::bit_cast<uint32_t>(body.GetPosition().y) == std::bit_cast<uint32_t>(position.y) &&
           std::bit_cast<uint32_t>(body.GetAngle()) == std::bit_cast<uint32_t>(angle);
}

}  // namespace

void ElementEntity::calcOtherVars() {
    settleRest();
    height = width * aspectRatio;
    drawScale = width / naturalWidth;
    diameter = drawScale * naturalDiameter;
    if (grid) grid->moved(this);

    if (body) {
        const float bodyAngle = body->GetAngle();
        const float angularVelocity = body->GetAngularVelocity();
        const b2Vec2 linearVelocity = body->GetLinearVelocity();
        const b2Vec2 position = body->GetPosition();
        const ZGUI::Vector2d force = appliedForce;
        const bool touchingStatic = player && getNumStaticContacts() > 0;
        deleteB2Body();
        createB2Body();
        if (body) {
            if (touchingStatic) setContinuousCollision(false);
            body->SetLinearVelocity(linearVelocity);
            if (body->GetType() != b2_staticBody) {
                body->SetAngularVelocity(angularVelocity);
                if (angularVelocity != 0.0f) body->SetAwake(true);
            }
            // The new body is made where the entity stands, which is mostly
            // where the old one stood to the bit: moved there, it would only
            // find its fixtures' boxes where they already are.
            if (!standsAt(*body, position, bodyAngle)) body->SetTransform(position, bodyAngle);
            body->ApplyForce(force.getB2Vec2(), body->GetWorldCenter(), false);
        }
    }

    if (currentVisualRep == -1) {
        for (size_t i = 0; i < visualReps.size(); ++i) {
            if (visualReps[i]->getType() == VisualRep::movement) {
                currentVisualRep = int(i);
                break;
            }
        }
    }
}

void ElementEntity::setAreaFromWidth(WorldHost* host) {
    calcOtherVars();
    const double area = widthToArea(width);
    setDisplayArea(area);
    setActualArea(area, host);
}

void ElementEntity::setActualArea(double a, WorldHost* host) {
    actualArea = a;
    if (initialArea < 0.0) {
        initialArea = a;
        if (player && host) host->setSinglePlayerGrowthTracker(a);
    }
}

void ElementEntity::setDisplayArea(double a) {
    if (!(std::fabs(displayArea - a) > kDisplayAreaStep)) return;
    displayArea = a;
    setWidth(areaToWidth(a));
    calcOtherVars();
}

void ElementEntity::resetThrobArea() {
    throbTime = kNoThrob;
    throbArea = actualArea;
}

void ElementEntity::startThrob(double area) {
    throbTime = 0.0;
    if (throbArea < area) throbArea = area;
}

void ElementEntity::setAreaCoverage(double c) {
    if (!customAreaCoverage) areaCoverage = c;
}

void ElementEntity::setCustomAreaCoverage(double c) {
    setAreaCoverage(c);
    customAreaCoverage = true;
}

double ElementEntity::areaToWidth(double area) const { return std::sqrt(area / areaCoverage / aspectRatio); }

double ElementEntity::widthToArea(double w) const { return w * w * aspectRatio * areaCoverage; }

void ElementEntity::easeDisplayArea(double dt) {
    throbTime += dt;
    double target = throbArea;
    if (throbTime >= kThrobLength) {
        throbArea = actualArea;
        target = actualArea;
    }
    if (displayArea < target) {
        double next = displayArea + ((target - displayArea) * 2.0 + displayArea * 2.0) * dt;
        if (next > target) {
            throbTime = kNoThrob;
            throbArea = actualArea;
        }
        ZGUI::clampDouble(next, 0.0, target);
        setDisplayArea(next);
    }
    if (displayArea > target) {
        double next = displayArea - ((displayArea - target) * 2.0 + displayArea * 2.0) * dt;
        ZGUI::clampDouble(next, target, std::numeric_limits<double>::max());
        setDisplayArea(next);
    }
}
