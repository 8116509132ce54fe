/*
 * Chooses the symmetry a city is built with and whether its players form one exact orbit of that
 * symmetry. Choose first refuses settings that no map size can meet: quarter turns on a map that
 * isn't square, or a player count that isn't a multiple of the symmetry's order. Otherwise it
 * keeps the asked symmetry, and unless "none" was asked it looks through the larger symmetries
 * that contain it, smallest first, for one whose order equals the player count. When none matches,
 * the result keeps the asked symmetry with exact false, the ring arrangement.
 */
#include "CityApproach.h"

#include <vector>

namespace {

bool Square(const CitySettings& s) {
    return s.width == s.height;
}

// The larger symmetries that contain a symmetry, smallest first.
std::vector<CitySymmetry> Containing(CitySymmetry s) {
    using C = CitySymmetry;
    // Auto and None are treated as the trivial symmetry, so all four of Turn2, Turn4, XY and Full
    // contain them; X and Y appear only as starting points.
    switch (s) {
        case C::Auto:
        case C::None:
            return {C::Turn2, C::Turn4, C::XY, C::Full};
        case C::X:
        case C::Y:
            return {C::XY, C::Full};
        case C::Turn2:
            return {C::Turn4, C::XY, C::Full};
        case C::XY:
        case C::Turn4:
            return {C::Full};
        case C::Full:
            return {};
    }
    return {};
}

}  // namespace

CityApproach CityApproach::Choose(const CitySettings& s, QString& refusal) {
    using namespace CitySymmetryNames;
    CityApproach a;
    // Auto is checked as None, so it is never refused for the player count.
    const CitySymmetry asked = s.symmetry == CitySymmetry::Auto ? CitySymmetry::None : s.symmetry;
    if (NeedsSquare(asked) && !Square(s)) {
        refusal = QStringLiteral(
            "Turning by quarter turns needs a square map: make the height equal the width, or "
            "choose the symmetry x, y, xy or turn2.");
        return a;
    }
    const int order = Order(asked);
    // Example: a symmetry of order 4 with 6 players is refused. An order of 2 words the advice as
    // "an even number of".
    if (s.players % order != 0) {
        refusal = QStringLiteral(
                      "With the symmetry %1 the players come in groups of %2: choose "
                      "%3 players, or the symmetry auto or none.")
                      .arg(Name(asked))
                      .arg(order)
                      .arg(order == 2 ? QStringLiteral("an even number of")
                                      : QStringLiteral("a multiple of %1").arg(order));
        return a;
    }
    a.symmetry = asked;
    // The asked symmetry already makes one orbit of exactly the players, for example an order-2
    // symmetry with 2 players. A player count of 1 never counts as exact here.
    if (s.players == order && order > 1) {
        a.exact = true;
        return a;
    }
    // "none" asks for no symmetry at all; auto and the others may grow into a
    // larger symmetry that fits the player count exactly.
    if (s.symmetry != CitySymmetry::None) {
        // The first candidate whose order equals the player count, and which fits the map's shape,
        // wins. On a square map Auto never settles on XY, so a turning symmetry or Full is chosen
        // there instead.
        for (CitySymmetry bigger : Containing(asked)) {
            if (Order(bigger) != s.players || (NeedsSquare(bigger) && !Square(s))) continue;
            // Auto prefers turning a square map to mirroring it.
            if (s.symmetry == CitySymmetry::Auto && bigger == CitySymmetry::XY && Square(s))
                continue;
            a.symmetry = bigger;
            a.exact = true;
            return a;
        }
    }
    // No containing symmetry matched: the asked symmetry with exact false.
    return a;
}
