/*
 * Maps grid rectangles under the eight ways of mirroring or turning a square, with integer
 * arithmetic. Group lists which of these belong to each city symmetry. Apply gives a rectangle's
 * image corner and sides in a grid of the given columns and rows.
 */
#include "GridTransform.h"

GridRect GridTransform::Apply(const GridRect& r, int gridW, int gridH) const {
    switch (mKind) {
        case Kind::Identity:
            return r;
        case Kind::MirrorX:
            // For example, a 10-wide grid and a rectangle at x 2 with width 3 give 10 - 2 - 3 = 5.
            // Columns 2..4 become 5..7.
            return {gridW - r.x - r.w, r.y, r.w, r.h};
        case Kind::MirrorY:
            return {r.x, gridH - r.y - r.h, r.w, r.h};
        case Kind::Turn180:
            return {gridW - r.x - r.w, gridH - r.y - r.h, r.w, r.h};
        case Kind::Turn90:  // clockwise on the screen: (x, y) -> (n-1-y, x)
            // For example, with n 10 the cell (2,1) goes to (8,2).
            return {gridH - r.y - r.h, r.x, r.h, r.w};
        case Kind::Turn270:  // (x, y) -> (y, n-1-x)
            return {r.y, gridW - r.x - r.w, r.h, r.w};
        case Kind::Diagonal:  // (x, y) -> (y, x)
            return {r.y, r.x, r.h, r.w};
        case Kind::AntiDiagonal:  // (x, y) -> (n-1-y, n-1-x)
            return {gridH - r.y - r.h, gridW - r.x - r.w, r.h, r.w};
    }
    // Reached only for a value outside the enumerators.
    return r;
}

bool GridTransform::SwapsSides() const {
    return mKind == Kind::Turn90 || mKind == Kind::Turn270 || mKind == Kind::Diagonal ||
           mKind == Kind::AntiDiagonal;
}

std::vector<GridTransform> GridTransform::Group(CitySymmetry symmetry) {
    using K = Kind;
    std::vector<K> kinds;
    switch (symmetry) {
        case CitySymmetry::Auto:
        case CitySymmetry::None:
            kinds = {K::Identity};
            break;
        case CitySymmetry::X:
            kinds = {K::Identity, K::MirrorX};
            break;
        case CitySymmetry::Y:
            kinds = {K::Identity, K::MirrorY};
            break;
        case CitySymmetry::XY:
            // Composing the two mirrors gives the half turn, so it is listed.
            kinds = {K::Identity, K::MirrorX, K::Turn180, K::MirrorY};
            break;
        case CitySymmetry::Turn2:
            kinds = {K::Identity, K::Turn180};
            break;
        case CitySymmetry::Turn4:
            kinds = {K::Identity, K::Turn90, K::Turn180, K::Turn270};
            break;
        case CitySymmetry::Full:
            // The four turns come first, then the four mirrors.
            kinds = {K::Identity, K::Turn90,       K::Turn180, K::Turn270,
                     K::MirrorX,  K::AntiDiagonal, K::MirrorY, K::Diagonal};
            break;
    }
    std::vector<GridTransform> group;
    for (K k : kinds) group.emplace_back(k);
    return group;
}
