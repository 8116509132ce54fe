#pragma once

#include <vector>

#include "CitySymmetry.h"

// A rectangle of grid squares: left column, top row, width and height.
struct GridRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const GridRect&) const = default;
    bool Overlaps(const GridRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// One of the eight ways a square can be mirrored or turned onto itself, acting
// on rectangles of a grid of w x h squares (the turns and the diagonal mirrors
// only on square grids). Integer arithmetic only, so the images are exact.
class GridTransform {
public:
    enum class Kind {
        Identity,
        MirrorX,
        MirrorY,
        Turn180,
        Turn90,
        Turn270,
        Diagonal,
        AntiDiagonal
    };

    explicit GridTransform(Kind kind = Kind::Identity) : mKind(kind) {}

    Kind GetKind() const { return mKind; }
    // The image of a rectangle in a grid of gridW columns and gridH rows.
    GridRect Apply(const GridRect& r, int gridW, int gridH) const;
    // Whether the image has width and height swapped (a turned block becomes
    // its turned twin).
    bool SwapsSides() const;

    // The transformations that leave a map of the symmetry unchanged, the
    // identity first. Auto counts as None.
    static std::vector<GridTransform> Group(CitySymmetry symmetry);

private:
    Kind mKind;
};
