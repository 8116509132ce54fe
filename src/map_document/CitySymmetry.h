#pragma once

#include <QString>
#include <optional>

// The symmetry a generated city is built with. X mirrors across the vertical
// axis (left and right are mirror images), Y across the horizontal axis, XY
// across both; Turn2 turns by half a turn round the centre, Turn4 by quarter
// turns. Full is mirrored both ways and turned by quarter turns (eight equal
// parts); Auto picks it for eight players on a square map.
enum class CitySymmetry { Auto, None, X, Y, XY, Turn2, Turn4, Full };

namespace CitySymmetryNames {

// The name on the command line and in the dialog: auto, none, x, y, xy,
// turn2, turn4; Full has the name "xy+turn4" and is never asked for.
QString Name(CitySymmetry symmetry);
// The symmetry of a name that a user may give (Full excluded).
std::optional<CitySymmetry> Parse(const QString& name);
// How many equal parts the symmetry makes: 1, 2, 4 or 8 (Auto counts as 1).
int Order(CitySymmetry symmetry);
// Whether the symmetry turns by quarter turns and so needs a square map.
bool NeedsSquare(CitySymmetry symmetry);

}  // namespace CitySymmetryNames
