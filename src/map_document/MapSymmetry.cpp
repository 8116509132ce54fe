/*
 * Gives each of the five symmetry kinds its name, description, copying transforms and source test.
 * All() fixes the order that FromName and Names both walk, so a name from Names always leads
 * FromName back to the same kind.
 */
#include "MapSymmetry.h"

namespace {

using K = CellTransform::Kind;

}  // namespace

// A plain search over All(). QString comparison is case-sensitive, so "X" or an unknown name gives
// nothing.
std::optional<MapSymmetry> MapSymmetry::FromName(const QString& name) {
    for (MapSymmetry s : All()) {
        if (s.Name() == name) return s;
    }
    return std::nullopt;
}

QStringList MapSymmetry::Names() {
    QStringList names;
    for (MapSymmetry s : All()) names << s.Name();
    return names;
}

std::vector<MapSymmetry> MapSymmetry::All() {
    return {Kind::X, Kind::Y, Kind::XY, Kind::Turn2, Kind::Turn4};
}

QString MapSymmetry::Name() const {
    switch (mKind) {
        case Kind::X:
            return QStringLiteral("x");
        case Kind::Y:
            return QStringLiteral("y");
        case Kind::XY:
            return QStringLiteral("xy");
        case Kind::Turn2:
            return QStringLiteral("turn2");
        case Kind::Turn4:
            return QStringLiteral("turn4");
    }
    return QString();
}

QString MapSymmetry::Description() const {
    switch (mKind) {
        case Kind::X:
            return QStringLiteral("mirror the left half across the vertical axis");
        case Kind::Y:
            return QStringLiteral("mirror the top half across the horizontal axis");
        case Kind::XY:
            return QStringLiteral("mirror the top-left quarter across both axes");
        case Kind::Turn2:
            return QStringLiteral("turn the left half by 180 degrees");
        case Kind::Turn4:
            return QStringLiteral("turn the top-left quarter by 90 degrees");
    }
    return QString();
}

// These copies together with the identity cover the map: two pieces for x, y and turn2, and four
// for xy and turn4.
std::vector<CellTransform> MapSymmetry::Copies() const {
    switch (mKind) {
        case Kind::X:
            return {K::MirrorLeftRight};
        case Kind::Y:
            return {K::MirrorTopBottom};
        case Kind::XY:
            return {K::MirrorLeftRight, K::MirrorTopBottom, K::Turn180};
        case Kind::Turn2:
            return {K::Turn180};
        case Kind::Turn4:
            return {K::Turn90, K::Turn180, K::Turn270};
    }
    return {};
}

bool MapSymmetry::InSource(int u, int v) const {
    // Each choice takes exactly one of the copies of every point, with the
    // points on an axis (or the centre) kept where they are.
    switch (mKind) {
        case Kind::X:
            return u <= 0;
        case Kind::Y:
            return v <= 0;
        case Kind::XY:
            return u <= 0 && v <= 0;
        case Kind::Turn2:
            // Turn2 splits along the vertical axis and gives the source the upper half of the
            // centre column. So (0, -2) is kept and its 180-degree turn (0, 2) is the copy.
            return u < 0 || (u == 0 && v <= 0);
        case Kind::Turn4:
            // Only the negative u half-axis belongs to the quarter. The positive v half-axis does
            // not, so (-2, 0) is source and its three turns land on the other three half-axes.
            return (u < 0 && v <= 0) || (u == 0 && v == 0);
    }
    return false;
}
