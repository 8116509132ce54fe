#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Where the players of a generated city stand: each player's headquarters
// block (in units of 4 x 4 cells) and start cell, in player order. The
// players come in orbits of the city's symmetry: the first headquarters of
// each orbit stands for the rest, which are its images.
struct PlayerLayout {
    // What the layouts are asked for: the headquarters' footprint in units.
    // A player stands on one of its four middle cells.
    struct Headquarters {
        QSize units{2, 2};
    };

    std::vector<QRect> hqUnits;
    std::vector<QPoint> starts;
    std::vector<QRect> representatives;
    // On a ring round the centre rather than images of one another.
    bool ring = false;
    // The least distance of a start cell from the map's edge, in cells.
    int clearance = 0;
};
