#pragma once

#include <array>

#include "CellTransform.h"

// The mirror and turn commands: each transform once on a selected region
// (Region menu) and once on the whole map (Symmetry menu), by the ids the
// command registry knows them by. A new transform is a line here and its
// two registry entries.
struct TransformCommand {
    const char* regionId;
    const char* mapId;
    CellTransform::Kind kind;
};

inline constexpr std::array<TransformCommand, 5> kTransformCommands{{
    {"region.mirrorLeftRight", "map.mirrorLeftRight", CellTransform::Kind::MirrorLeftRight},
    {"region.mirrorTopBottom", "map.mirrorTopBottom", CellTransform::Kind::MirrorTopBottom},
    {"region.turn90", "map.turn90", CellTransform::Kind::Turn90},
    {"region.turn180", "map.turn180", CellTransform::Kind::Turn180},
    {"region.turn270", "map.turn270", CellTransform::Kind::Turn270},
}};
