#pragma once

#include <QPoint>
#include <cstdint>
#include <vector>

// A closed path round the map's centre: a circle clipped by a box, traced
// cell by cell in half cells from the point on the right of the centre, so
// that every mirror and quarter turn of the square maps it onto itself and
// equal lengths along it stay equal. Integer arithmetic only.
class RingPath {
public:
    // The circle's radius and the box's half sides, in half cells.
    RingPath(int radius, int halfWidth, int halfHeight);

    // The length round the path, in thousandths of a half cell.
    int64_t Length() const { return mLength; }
    // The point at a length along the path, relative to the centre.
    QPoint At(int64_t along) const;

private:
    std::vector<QPoint> mPoints;
    std::vector<int64_t> mAlong;  // the length from the start to each point
    int64_t mLength = 0;
};
