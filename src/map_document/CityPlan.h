#pragma once

#include <QPoint>
#include <vector>

#include "CityStyle.h"
#include "CitySymmetry.h"

// A planned city: the blocks in list order and the start points in player
// order, with the symmetry and the plan it was built with.
struct CityPlan {
    struct Placed {
        int x = 0;
        int y = 0;
        int type = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<Placed> blocks;
    std::vector<QPoint> starts;
    CitySymmetry symmetry = CitySymmetry::None;  // the one used
    bool exact = false;                          // every player's part of the city is the same
    CityStyle style = CityStyle::Ring;           // the plan used
    // A cell of each downtown: the main ones first (twin cities have two),
    // then the smaller centres.
    std::vector<QPoint> downtowns;
    int mainDowntowns = 1;
    // The radius, in cells, within which every player stands on the same
    // ground: the whole fair radius when the players are images of each
    // other, less where players stand close on a small map.
    int fairRadius = 0;
};
