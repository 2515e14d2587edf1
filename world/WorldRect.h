#pragma once
// A rectangle of the level world in world units (y down): its left, top,
// right and bottom edges. The camera keeps one in view and stays inside
// another; the searches of the quadtrees look inside one.
struct WorldRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    // The square reaching that far from the point on every side.
    static WorldRect around(double x, double y, double reach) { return {x - reach, y - reach, x + reach, y + reach}; }
};
