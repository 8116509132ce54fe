#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

#include "CitySettings.h"

class CityGroup;
struct PlayerLayout;

// A city's plan at the scale of the map: its downtowns (the main ones and
// smaller centres), whose nearest one gives every part of the city its
// district, and its avenues, lined with the catalogue's long blocks. The plan
// has the city's symmetry: every centre and avenue comes with its images.
struct TownPlan {
    // A downtown: its middle in half cells (twice the cell coordinates), the
    // half axes of its ellipse in half cells, and how much farther than its
    // ellipse says it counts, in thousandths of its size (a stretch of the
    // middle class along an avenue is a long, thin "centre" that counts from
    // farther off).
    struct Centre {
        QPoint twice;
        int rx = 0;
        int ry = 0;
        int offset = 0;
        bool main = false;    // a downtown of its own rather than a smaller centre
        bool street = false;  // the middle class along an avenue: no downtown at its middle
    };

    CityStyle style = CityStyle::Ring;
    std::vector<Centre> centres;
    // Rectangles of units one or two units across; an avenue runs along the
    // longer side.
    std::vector<QRect> avenues;
    // Where the central square stands (units), when the plan has one.
    QRect square;

    // The plan of a style (Auto resolved by the caller) for the settings,
    // round the players already placed.
    static TownPlan Make(CityStyle style, const CitySettings& settings, const CityGroup& group,
                         const PlayerLayout& players, uint64_t seed);
};
