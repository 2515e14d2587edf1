#pragma once
// Where the chunks of one picture file go in an assembled chunked picture:
// point n is the top-left of cell n of that file's map, in pixels of the
// assembled picture. Owned by its ChunkedImage.
#include <vector>

namespace ZGUI {

class ImageMapDstPoints {
public:
    struct Point {
        int x = 0, y = 0;
    };

    void addPoint(int x, int y) { points.push_back(Point{x, y}); }
    int getNumPoints() const { return int(points.size()); }
    const Point& getPoint(int i) const { return points[size_t(i)]; }

private:
    std::vector<Point> points;
};

}  // namespace ZGUI
