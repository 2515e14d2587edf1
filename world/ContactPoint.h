#pragma once
// Where a touching contact's two shapes meet, in world units: the point the
// anti-stuck tracker and the ground contact look at, one per contact.
//
// - two circles: the middle of their overlap on the line between the centres;
// - a face of A against a circle B: the point of the circle that faces A;
// - a face of B: A's first clip point;
// - any other manifold (two polygons with the reference face on A, an edge
//   against a circle): its first world point as the physics library gives
//   it, so no contact ever stands at the world origin.
#include "zgui/core/Vector2d.h"

class b2Contact;

struct ContactPoint {
    enum Kind { circles, faceA, faceB, other };

    ZGUI::Vector2d pos;
    Kind kind = other;
};

// The contact must have at least one manifold point.
ContactPoint getContactPoint(b2Contact& contact);
