/*
 * Builds the ring as a list of lattice points. The midpoint circle algorithm traces one eighth of
 * the circle, and its eight mirror images are joined into one loop, each piece run forwards or
 * backwards so the loop keeps one direction. The points are then clamped to the box and repeats
 * are dropped. Each point's length from the start is stored, so At finds a point for any length by
 * binary search.
 */
#include "RingPath.h"

#include <algorithm>
#include <cstdlib>

RingPath::RingPath(int radius, int halfWidth, int halfHeight) {
    // One eighth of the circle, from the right towards the diagonal (the
    // midpoint circle algorithm); the rest are its mirror images, listed so
    // that the path runs round in one direction.
    std::vector<QPoint> octant;
    int x = radius;
    int y = 0;
    int err = 1 - radius;
    while (x >= y) {
        octant.emplace_back(x, y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    std::vector<QPoint> loop;
    auto forward = [&](auto image) {
        for (const QPoint& p : octant) loop.push_back(image(p));
    };
    auto backward = [&](auto image) {
        for (auto it = octant.rbegin(); it != octant.rend(); ++it) loop.push_back(image(*it));
    };
    forward([](QPoint p) { return QPoint(p.x(), p.y()); });
    backward([](QPoint p) { return QPoint(p.y(), p.x()); });
    forward([](QPoint p) { return QPoint(-p.y(), p.x()); });
    backward([](QPoint p) { return QPoint(-p.x(), p.y()); });
    forward([](QPoint p) { return QPoint(-p.x(), -p.y()); });
    backward([](QPoint p) { return QPoint(-p.y(), -p.x()); });
    forward([](QPoint p) { return QPoint(p.y(), -p.x()); });
    backward([](QPoint p) { return QPoint(p.x(), -p.y()); });
    // The box flattens the circle where it reaches out further.
    for (const QPoint& p : loop) {
        const QPoint q(std::clamp(p.x(), -halfWidth, halfWidth),
                       std::clamp(p.y(), -halfHeight, halfHeight));
        // Clamping can give the same box point several times in a row, and repeats must not add
        // length.
        if (!mPoints.empty() && mPoints.back() == q) continue;
        mPoints.push_back(q);
    }
    while (mPoints.size() > 1 && mPoints.back() == mPoints.front()) mPoints.pop_back();
    auto step = [](QPoint a, QPoint b) -> int64_t {
        const QPoint d = b - a;
        // A diagonal step costs 1414, about 1000 times the square root of two; a straight step
        // costs 1000.
        return std::abs(d.x()) + std::abs(d.y()) > 1 ? 1414 : 1000;
    };
    for (size_t i = 0; i < mPoints.size(); ++i) {
        mAlong.push_back(mLength);
        // The last step wraps round to the first point, so Length covers the closed loop.
        mLength += step(mPoints[i], mPoints[(i + 1) % mPoints.size()]);
    }
}

QPoint RingPath::At(int64_t along) const {
    if (mPoints.empty()) return {};
    // Any length, including a negative one, wraps into 0..Length-1. If the stored lengths are 0,
    // 1000 and 2414, then 1500 gives upper_bound at index 2, and At returns point 1.
    along %= mLength;
    if (along < 0) along += mLength;
    const auto it = std::upper_bound(mAlong.begin(), mAlong.end(), along);
    return mPoints[size_t(it - mAlong.begin()) - 1];
}
