#pragma once

#include <cstdint>

class VX_Map;

// Picks a point (with a range around it) or a rectangle on a picture of a
// map. The condition dialog asks through this, so it does not depend on the
// selection window itself and tests can answer from a script.
class CoordinatePicker {
public:
    virtual ~CoordinatePicker() = default;

    // X, Y (cells) and Range (cells) give what to show; when the user
    // confirms they receive the chosen values and the result is true. On
    // cancel they are left as they were.
    virtual bool SelectPoint(VX_Map* mMap, int32_t& X, int32_t& Y, int32_t& Range) = 0;
    // The same for the corners of a rectangle; on confirmation they come back
    // in order (X1 <= X2, Y1 <= Y2).
    virtual bool SelectRectangle(VX_Map* mMap, int32_t& X1, int32_t& Y1, int32_t& X2,
                                 int32_t& Y2) = 0;
};
