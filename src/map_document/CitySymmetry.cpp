/*
 * Keeps each CitySymmetry with its name and the number of equal parts it makes in one table,
 * kNames, which Name, Parse and Order each scan from the start; NeedsSquare is decided apart from
 * the table.
 */
#include "CitySymmetry.h"

#include <array>

namespace {

struct NamedSymmetry {
    CitySymmetry symmetry;
    const char* name;
    int order;
};

constexpr std::array<NamedSymmetry, 8> kNames{{{CitySymmetry::Auto, "auto", 1},
                                               {CitySymmetry::None, "none", 1},
                                               {CitySymmetry::X, "x", 2},
                                               {CitySymmetry::Y, "y", 2},
                                               {CitySymmetry::XY, "xy", 4},
                                               {CitySymmetry::Turn2, "turn2", 2},
                                               {CitySymmetry::Turn4, "turn4", 4},
                                               {CitySymmetry::Full, "xy+turn4", 8}}};

}  // namespace

namespace CitySymmetryNames {

QString Name(CitySymmetry symmetry) {
    for (const NamedSymmetry& n : kNames)
        if (n.symmetry == symmetry) return QLatin1String(n.name);
    return QString();
}

std::optional<CitySymmetry> Parse(const QString& name) {
    for (const NamedSymmetry& n : kNames) {
        // Full is skipped, so Name shows its name but Parse never gives it back.
        if (n.symmetry != CitySymmetry::Full && name == QLatin1String(n.name)) return n.symmetry;
    }
    return std::nullopt;
}

int Order(CitySymmetry symmetry) {
    for (const NamedSymmetry& n : kNames)
        if (n.symmetry == symmetry) return n.order;
    // A value absent from the table counts as one part.
    return 1;
}

bool NeedsSquare(CitySymmetry symmetry) {
    // A quarter turn maps a rectangle onto itself only when its sides are equal, so only these two
    // symmetries need a square map.
    return symmetry == CitySymmetry::Turn4 || symmetry == CitySymmetry::Full;
}

}  // namespace CitySymmetryNames
