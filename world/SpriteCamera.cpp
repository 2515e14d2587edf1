#include "world/SpriteCamera.h"

#include "world/SpriteToScreen.h"
#include "zgui/core/Functions.h"

#include <algorithm>
#include <cmath>

using ZGUI::Vector2d;

namespace {
// Within this many world units of a level edge the speed toward it is cut,
// down to 0 at the edge; kEdgeMaxSpeed is the limit at the band's inner side.
constexpr double kEdgeBand = 200.0;
constexpr double kEdgeMaxSpeed = 1200.0;
constexpr double kZoomAccelType0 = 0.2;
constexpr double kZoomAccelType1 = 0.3;
constexpr double kStillZoomVel = 0.0001;
constexpr double kNeverArrives = 1000000.0;
constexpr double kZoomEpsilon = 0.0000001;

double edgeFactor(double distance) {
    double f = distance / kEdgeBand;
    ZGUI::clampDouble(f, 0.0, 1.0);
    return f;
}

// How far a view spanning [viewLo, viewHi] moves so that [lo, hi] lies
// inside it (shiftToShow), or so that it lies inside [lo, hi]
// (shiftToStayInside). A span wider than the other gets both pushes, which
// partly cancel.
double shiftToShow(double lo, double hi, double viewLo, double viewHi) {
    double d = 0.0;
    if (viewLo > lo) d = lo - viewLo;
    if (hi > viewHi) d += hi - viewHi;
    return d;
}

double shiftToStayInside(double lo, double hi, double viewLo, double viewHi) {
    double d = 0.0;
    if (lo > viewLo) d = lo - viewLo;
    if (viewHi > hi) d += hi - viewHi;
    return d;
}
}  // namespace

void SpriteCamera::setZoomType(int type) {
    zoomType = type;
    if (type == 0) zoomInAccel = zoomOutAccel = kZoomAccelType0;
    if (type == 1) zoomInAccel = zoomOutAccel = kZoomAccelType1;
}

void SpriteCamera::resetZoomOutAccel() {
    if (zoomType == 0) zoomOutAccel = kZoomAccelType0;
    if (zoomType == 1) zoomOutAccel = kZoomAccelType1;
}

void SpriteCamera::update(double dt, const WorldRect& level, const std::optional<WorldRect>& keepInView) {
    zoomingIn = false;
    const int w = viewWidth;
    const int h = viewHeight;
    SpriteToScreen m;
    m.setToCamera(this, 1.0, 1.0, 0, 0, w, h);

    // Braking at the level edges.
    vel.x = std::max(vel.x, -kEdgeMaxSpeed * edgeFactor(m.spriteLeft - level.left));
    vel.x = std::min(vel.x, kEdgeMaxSpeed * edgeFactor(level.right - m.spriteRight));
    vel.y = std::max(vel.y, -kEdgeMaxSpeed * edgeFactor(m.spriteTop - level.top));
    vel.y = std::min(vel.y, kEdgeMaxSpeed * edgeFactor(level.bottom - m.spriteBottom));

    pos += vel * dt;

    // Zoom speed: turn round when heading away from the target; otherwise
    // brake when a stop at this acceleration would overshoot, else speed up,
    // and land exactly on the target when the next step would pass it at
    // about the speed of one step's acceleration.
    const double d = desiredZoom - zoom;
    if (d > 0 && zoomVel < 0) {
        zoomVel += zoomOutAccel * dt;
    } else if (d < 0 && zoomVel > 0) {
        zoomVel -= zoomInAccel * dt;
        zoomingIn = true;
    } else {
        const double t = std::fabs(zoomVel) < kStillZoomVel ? kNeverArrives : d / zoomVel;
        double a = zoomOutAccel;
        if (d < kZoomEpsilon) {
            a = -zoomInAccel;
            zoomingIn = true;
        }
        if (t < zoomVel / a)
            zoomVel -= a * dt;
        else
            zoomVel += a * dt;
        const double step = zoomVel * dt;
        const bool passes = (step > 0 && d > -kZoomEpsilon && step > d) || (step < 0 && d < kZoomEpsilon && step < d);
        if (passes && std::fabs(zoomVel) <= std::fabs(a * dt) * 1.0001) {
            zoomVel = 0.0;
            zoom = desiredZoom;
        }
    }

    ZGUI::clampDouble(zoomVel, -maxZoomVel, maxZoomVel);
    zoom += zoomVel * dt;
    // Never wider or taller than the level.
    ZGUI::clampDouble(zoom, 0.0, ZGUI::minimum((level.right - level.left) / w, (level.bottom - level.top) / h));

    if (keepInView) {
        m.setToCamera(this, 1.0, 1.0, 0, 0, w, h);
        pos += Vector2d(shiftToShow(keepInView->left, keepInView->right, m.spriteLeft, m.spriteRight),
                        shiftToShow(keepInView->top, keepInView->bottom, m.spriteTop, m.spriteBottom));
    }

    m.setToCamera(this, 1.0, 1.0, 0, 0, w, h);
    pos += Vector2d(shiftToStayInside(level.left, level.right, m.spriteLeft, m.spriteRight),
                    shiftToStayInside(level.top, level.bottom, m.spriteTop, m.spriteBottom));
}
