#include "zgui/media/Path.h"

#include "zgui/media/ScreenMapping.h"
#include "zgui/core/Colour.h"
#include "zgui/core/Functions.h"
#include "zgui/core/XmlElement.h"
#include "zgui/media/Spline.h"
#include "zgui/media/Shapes.h"

#include <algorithm>
#include <cmath>

namespace ZGUI {

namespace {

constexpr double kSpacing = 3.0;           // polyline points lie 3 to 3.01 units apart
constexpr double kSpacingTolerance = 3.01;
constexpr double kIntervalLength = 3.005;  // what each interval adds to the length
constexpr double kTrialStep = 0.1;
constexpr int kMaxTrialSteps = 20;
constexpr int kMaxBisections = 20;
constexpr int kEvenedIntervals = 5;
// A path of absurd size (or of infinite coordinates) stops here instead of
// filling the memory.
constexpr size_t kMaxPoints = 100000;

double distance(const Vector2d& a, const Vector2d& b) { return distanceBetweenPoints(a.x, a.y, b.x, b.y); }

// Index i of a fraction, truncated toward zero and kept in 0..count - 1.
int clampedIndex(double b, int count) {
    if (!(b > 0)) return 0;  // also NaN
    if (b >= count - 1) return count - 1;
    return int(b);
}

}  // namespace

void Path::readXML(XmlElement& element) {
    for (XmlElement p = element.iterateChildren("point"); p.isValid(); p = element.iterateChildren("point")) {
        SplinePoint sp;
        p.queryDoubleAttribute("x", sp.pos.x);
        p.queryDoubleAttribute("y", sp.pos.y);
        p.queryDoubleAttribute("coefinx", sp.inHandle.x);
        p.queryDoubleAttribute("coefiny", sp.inHandle.y);
        p.queryDoubleAttribute("coefoutx", sp.outHandle.x);
        p.queryDoubleAttribute("coefouty", sp.outHandle.y);
        splinePoints.push_back(sp);
    }
    segmentPath();
}

void Path::writeXML(XmlElement& element) const {
    for (const SplinePoint& sp : splinePoints) {
        XmlElement p("point");
        p.setDoubleAttribute("x", sp.pos.x);
        p.setDoubleAttribute("y", sp.pos.y);
        p.setDoubleAttribute("coefinx", sp.inHandle.x);
        p.setDoubleAttribute("coefiny", sp.inHandle.y);
        p.setDoubleAttribute("coefoutx", sp.outHandle.x);
        p.setDoubleAttribute("coefouty", sp.outHandle.y);
        element.insertEndChild(p);
    }
}

SplinePoint Path::getSplinePoint(int i) const {
    if (i < 0 || i >= int(splinePoints.size())) return SplinePoint();
    return splinePoints[size_t(i)];
}

void Path::setSplinePoint(int i, const SplinePoint& p) {
    if (i >= 0 && i < int(splinePoints.size())) splinePoints[size_t(i)] = p;
}

Vector2d Path::getPoint(double t) const {
    const int n = int(splinePoints.size());
    const int i = std::clamp(clampedIndex(t, n), 0, n - 2);
    const double u = std::clamp(t - i, 0.0, 1.0);
    const SplinePoint& a = splinePoints[size_t(i)];
    const SplinePoint& b = splinePoints[size_t(i) + 1];
    SplineSegPoint out;
    Spline::getPoint(&out, a.pos.x, a.pos.y, b.pos.x, b.pos.y, a.pos.x + a.outHandle.x, a.pos.y + a.outHandle.y,
                     b.pos.x + b.inHandle.x, b.pos.y + b.inHandle.y, u);
    return out.point;
}

void Path::segmentPath() {
    points.clear();
    length = 0;
    const int n = int(splinePoints.size());
    if (n < 2) return;
    const double end = n - 1;
    // The curve parameter of every polyline point, for the re-spacing at the end.
    std::vector<double> params{0.0};
    points.push_back(getPoint(0));
    double t = 0, previousT = 0;
    while (t < end && points.size() < kMaxPoints) {
        // Repeat the last step, then widen it until it reaches 3 units.
        double trial = t + (t - previousT);
        const Vector2d cur = getPoint(t);
        for (int k = 0; k < kMaxTrialSteps && distance(getPoint(trial), cur) < kSpacing; ++k) trial += kTrialStep;
        double lo = t, hi = trial, mid = t;
        for (int k = 0; k < kMaxBisections; ++k) {
            mid = lo + (hi - lo) * 0.5;
            const double d = distance(getPoint(mid), cur);
            if (d < kSpacing)
                lo = mid;
            else if (d > kSpacingTolerance)
                hi = mid;
            else
                break;
        }
        // A curve that no longer advances (non-finite coordinates) ends here.
        if (!(mid > t)) break;
        points.push_back(getPoint(mid));
        params.push_back(mid);
        length += kIntervalLength;
        previousT = t;
        t = mid;
    }
    // The last interval is usually short: the last intervals are evened out
    // in the curve parameter (not in distance); the first and last points stay.
    const int m = int(points.size());
    const int q = std::min(kEvenedIntervals, m - 1);
    if (q < 2) return;
    const double e = params[size_t(m - 1 - q)];
    const double s = (end - e) / q;
    for (int j = 1; j < q; ++j) points[size_t(m - 1 - j)] = getPoint(e + (q - j) * s);
}

Vector2d Path::getPos(double f) const {
    const int m = int(points.size());
    if (m == 0) return Vector2d();
    const double b = f * (m - 1);
    // j comes from the unclamped index: a fraction a little below 0 runs the
    // first interval backwards, one a whole interval or more below 0 stays
    // on the first point (both indices clamp to it).
    const int i = clampedIndex(b, m);
    const int j = clampedIndex(std::trunc(b) + 1, m);
    // Also keeps an infinite or NaN fraction from giving NaN coordinates.
    if (i == j) return points[size_t(i)];
    return points[size_t(i)] + (points[size_t(j)] - points[size_t(i)]) * (b - i);
}

double Path::getDirectionAtPos(double f) const {
    const int m = int(points.size());
    if (m < 2) return 0;
    int i = clampedIndex(f * (m - 1), m);
    int j = std::min(i + 1, m - 1);
    if (j == m - 1) i = m - 2;
    if (i == 0) j = 1;
    return (points[size_t(j)] - points[size_t(i)]).getTheta();
}

void Path::draw(const ScreenMapping* m, const Colour& colour) {
    if (points.empty()) segmentPath();
    Shapes* shapes = Shapes::instance();
    auto toScreen = [m](const Vector2d& v) {
        return m ? Vector2d(m->spriteToScreenX(v.x), m->spriteToScreenY(v.y)) : v;
    };
    auto square = [shapes](const Vector2d& c, double r, double g, double b) {
        shapes->drawFillRect(nullptr, c.x - 5, c.y - 5, c.x + 5, c.y + 5, r, g, b, 1);
    };
    for (const SplinePoint& sp : splinePoints) {
        const Vector2d p = toScreen(sp.pos), in = toScreen(sp.pos + sp.inHandle), out = toScreen(sp.pos + sp.outHandle);
        square(p, 1, 0, 0);
        shapes->drawLine(nullptr, p.x, p.y, in.x, in.y, 0.5, 0.5, 0.5, 1);
        shapes->drawLine(nullptr, p.x, p.y, out.x, out.y, 0.5, 0.5, 0.5, 1);
        square(in, 0, 0, 1);
        square(out, 0, 0, 1);
    }
    if (points.empty()) return;
    const double step = 5 / length;
    Vector2d previous = getPos(0);
    for (double f = 0; f < 1; f += step) {
        const Vector2d p = getPos(f);
        shapes->drawLine(m, previous.x, previous.y, p.x, p.y, colour.r, colour.g, colour.b, colour.a);
        previous = p;
    }
}

}  // namespace ZGUI
