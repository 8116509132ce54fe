#pragma once

#include <QString>

#include "CitySettings.h"

// How a city is made fair: the symmetry it is built with, and whether the
// players form one orbit of it (every player's part of the city is the same
// part mirrored or turned) or stand on a ring round the centre, each on the
// same ground nearby.
struct CityApproach {
    CitySymmetry symmetry = CitySymmetry::None;
    bool exact = false;

    // The symmetry that makes every player's part the same (an orbit of
    // exactly the players), keeping the one asked for; otherwise the ring
    // with the symmetry asked for. A sentence in refusal when the settings
    // cannot be met whatever the size, saying what would.
    static CityApproach Choose(const CitySettings& settings, QString& refusal);
};
