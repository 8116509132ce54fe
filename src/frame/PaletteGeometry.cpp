/*
 * Maps block types to palette cells and back, and works out the palette's height and scroll bar.
 */
#include "PaletteGeometry.h"

#include <cmath>

namespace PaletteGeometry {

QPoint Origin(int type) {
    // Type 3 is column 1, row 1, which gives (56+7, 56+7) = (63, 63).
    return QPoint(kPitch * (type % 2) + kInset, kPitch * (type / 2) + kInset);
}

int SurfaceHeight(int count) {
    // With count 9 there are 4 full rows of 56 plus 71, which gives 295 pixels.
    return (count / 2) * kPitch + 71;
}

int TypeAt(int px, int py, int count) {
    // C++ remainders take the sign of the dividend, as the rule wants.
    const int rx = (px - kInset) % kPitch;
    const int ry = (py - kInset) % kPitch;
    // Only the 51-pixel picture inside each cell counts. For example, px 60 gives rx 53, which is
    // a gap, and px 3 gives rx -4, which is the margin.
    if (rx < 0 || rx > 50 || ry < 0 || ry > 50) return -1;
    const int column = (px - 6) / kPitch;
    const int row = (py - 6) / kPitch;
    if (column < 0 || column > 1 || row < 0) return -1;
    const int type = column + 2 * row;
    return type <= count ? type : -1;
}

Scroll ScrollFor(double surfaceTwips, double panelTwips, int twipsPerPixelY, int largeChange) {
    Scroll s;
    s.largeChange = largeChange;
    if (panelTwips == 0) return s;
    const double over = surfaceTwips - panelTwips;
    if (over < 60) return s;
    s.visible = true;
    const double rowTwips = double(kPitch) * twipsPerPixelY;
    // Halves go to the even neighbour.
    s.maximum = int(std::nearbyint(over / rowTwips));
    // Example: surface 60000, panel 3000, 15 twips a pixel. Each row is 840 twips, over is 57000,
    // maximum is 68, b is about 679, and the large change becomes 679 / 15 = 45.
    const double b = (surfaceTwips / panelTwips / 2) * over / rowTwips;
    if (b > 30) s.largeChange = int(std::nearbyint(b)) / twipsPerPixelY;
    return s;
}

}  // namespace PaletteGeometry
