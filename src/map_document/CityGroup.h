#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

#include "CellTransform.h"
#include "CitySymmetry.h"

class BlockTwins;

// One image of a city under its symmetry: a mirror, then a turn, either of
// them possibly the identity.
struct CityImage {
    CellTransform mirror;
    CellTransform turn;

    // Where a rectangle of a grid of w x h squares lands.
    QRect Apply(const QRect& r, int w, int h) const {
        return turn.Apply(mirror.Apply(r, w, h), w, h);
    }
    // The type a block becomes in this image; -1 when the catalogue has none.
    int Twin(const BlockTwins& twins, int type) const;
};

// The images of a city built with a symmetry, on its grid of units: the
// identity first, then the others in the order in which the players of an
// orbit are numbered and the copies of a block listed.
class CityGroup {
public:
    CityGroup(CitySymmetry symmetry, int unitsWide, int unitsHigh);

    CitySymmetry Symmetry() const { return mSymmetry; }
    const std::vector<CityImage>& Images() const { return mImages; }
    int Order() const { return int(mImages.size()); }
    int UnitsWide() const { return mW; }
    int UnitsHigh() const { return mH; }

    // The images of a rectangle of units.
    std::vector<QRect> Orbit(const QRect& units) const;
    // The first of a unit's images in reading order: one name for its orbit.
    QPoint Canonical(int ux, int uy) const { return mCanonical[size_t(uy * mW + ux)]; }
    // A point in half cells (twice its cell coordinates) of a map of the
    // given size in cells, and its images.
    std::vector<QPoint> PointOrbit(QPoint twice, int width, int height) const;

    static std::vector<CityImage> Images(CitySymmetry symmetry);

private:
    CitySymmetry mSymmetry;
    std::vector<CityImage> mImages;
    int mW;
    int mH;
    std::vector<QPoint> mCanonical;  // by unit, row by row
};
