/*
 * Passes each request to frmPointSelect's static selectors with the stored prompt and parent;
 * coordinates go in and come back through the references.
 */
#include "PointSelectPicker.h"

#include "frmPointSelect.h"

bool PointSelectPicker::SelectPoint(VX_Map* mMap, int32_t& X, int32_t& Y, int32_t& Range) {
    return frmPointSelect::SelectPoint(mMap, X, Y, Range, mPrompt, mParent);
}

bool PointSelectPicker::SelectRectangle(VX_Map* mMap, int32_t& X1, int32_t& Y1, int32_t& X2,
                                        int32_t& Y2) {
    return frmPointSelect::SelectRectangle(mMap, X1, Y1, X2, Y2, mPrompt, mParent);
}
