#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Block.h"
#include "CellTransform.h"
#include "Start_Point.h"

// A symmetry of the whole map: the part the map maker builds and the mirrors or
// turns that copy it onto the rest. x mirrors the left half across the
// vertical axis, y the top half across the horizontal axis, xy the top-left
// quarter across both; turn2 turns the left half by 180 degrees round the
// centre, turn4 the top-left quarter by 90, 180 and 270 degrees (square maps).
class MapSymmetry {
public:
    enum class Kind { X, Y, XY, Turn2, Turn4 };

    constexpr MapSymmetry(Kind kind = Kind::X) : mKind(kind) {}
    constexpr Kind kind() const { return mKind; }
    constexpr bool operator==(const MapSymmetry&) const = default;

    static std::optional<MapSymmetry> FromName(const QString& name);
    // The names FromName knows, in order: x, y, xy, turn2, turn4.
    static QStringList Names();
    static std::vector<MapSymmetry> All();
    QString Name() const;
    // "mirror across the vertical axis"...
    QString Description() const;

    // The transforms that copy the source part onto the rest (not the identity).
    std::vector<CellTransform> Copies() const;
    bool NeedsSquare() const { return mKind == Kind::Turn4; }
    // Whether something whose centre lies at (u, v) belongs to the part the map
    // maker builds. u and v are measured from the map's centre in half cells
    // (twice the column of the centre less the width...), so a block centred
    // on an axis has u or v 0: it belongs to the source and is its own copy.
    bool InSource(int u, int v) const;

private:
    Kind mKind;
};

// What Symmetrize would make of a map: the blocks and start points of the
// result, or why it cannot.
struct SymmetryPlan {
    bool possible = false;
    QString reason;  // when not possible: a sentence for the map maker
    int startPointsBefore = 0;
    int startPointsAfter = 0;
    std::vector<Block> blocks;
    std::vector<Start_Point> startPoints;
};
