#include "CityGroup.h"

#include "BlockTwins.h"
#include "MapSymmetry.h"

int CityImage::Twin(const BlockTwins& twins, int type) const {
    const int mirrored = twins.Twin(type, mirror);
    return mirrored < 0 ? -1 : twins.Twin(mirrored, turn);
}

CityGroup::CityGroup(CitySymmetry symmetry, int unitsWide, int unitsHigh)
    : mSymmetry(symmetry), mImages(Images(symmetry)), mW(unitsWide), mH(unitsHigh) {
    // Asked for at every step of the districts' widening: worked out once.
    mCanonical.reserve(size_t(mW * mH));
    for (int uy = 0; uy < mH; ++uy) {
        for (int ux = 0; ux < mW; ++ux) {
            QPoint best(ux, uy);
            for (const CityImage& g : mImages) {
                const QRect r = g.Apply({ux, uy, 1, 1}, mW, mH);
                if (r.y() < best.y() || (r.y() == best.y() && r.x() < best.x()))
                    best = QPoint(r.x(), r.y());
            }
            mCanonical.push_back(best);
        }
    }
}

std::vector<CityImage> CityGroup::Images(CitySymmetry symmetry) {
    using K = CellTransform::Kind;
    std::vector<CityImage> images{CityImage{}};
    auto addCopies = [&images](MapSymmetry::Kind kind) {
        for (CellTransform copy : MapSymmetry(kind).Copies()) {
            images.push_back(copy.IsMirror() ? CityImage{copy, K::Identity}
                                             : CityImage{K::Identity, copy});
        }
    };
    switch (symmetry) {
        case CitySymmetry::Auto:
        case CitySymmetry::None:
            break;
        case CitySymmetry::X:
            addCopies(MapSymmetry::Kind::X);
            break;
        case CitySymmetry::Y:
            addCopies(MapSymmetry::Kind::Y);
            break;
        case CitySymmetry::Turn2:
            addCopies(MapSymmetry::Kind::Turn2);
            break;
        case CitySymmetry::Turn4:
            addCopies(MapSymmetry::Kind::Turn4);
            break;
        case CitySymmetry::XY:
            // The half turn comes before the top-bottom mirror (the map's xy
            // copies list them the other way round): the second player
            // mirrors the first, the third faces the first across the centre.
            images.push_back({K::MirrorLeftRight, K::Identity});
            images.push_back({K::Identity, K::Turn180});
            images.push_back({K::MirrorTopBottom, K::Identity});
            break;
        case CitySymmetry::Full:
            // The quarter turns, then each of them after the left-right
            // mirror: the mirrors across the anti-diagonal, the horizontal
            // axis and the diagonal.
            addCopies(MapSymmetry::Kind::Turn4);
            images.push_back({K::MirrorLeftRight, K::Identity});
            for (CellTransform turn : MapSymmetry(MapSymmetry::Kind::Turn4).Copies())
                images.push_back({K::MirrorLeftRight, turn});
            break;
    }
    return images;
}

std::vector<QRect> CityGroup::Orbit(const QRect& units) const {
    std::vector<QRect> orbit;
    orbit.reserve(mImages.size());
    for (const CityImage& g : mImages) orbit.push_back(g.Apply(units, mW, mH));
    return orbit;
}

std::vector<QPoint> CityGroup::PointOrbit(QPoint twice, int width, int height) const {
    // A rectangle of no size at the point: the transforms then move the point
    // itself, in a box of twice the map's cells.
    std::vector<QPoint> orbit;
    for (const CityImage& g : mImages) {
        const QRect r = g.Apply(QRect(twice.x(), twice.y(), 0, 0), 2 * width, 2 * height);
        orbit.emplace_back(r.x(), r.y());
    }
    return orbit;
}
