/*
 * Works out both scroll bars from how far the picture overflows the map area. Each direction's
 * need for a bar first widens the other direction's overflow. AxisFor then turns each overflow
 * into visibility, maximum and large change in pixels, and the bars are shortened when both show.
 */
#include "ScrollLayout.h"

#include <cmath>

namespace {

ScrollLayout::Axis AxisFor(double over, double area, double picture, int twipsPerPixel) {
    ScrollLayout::Axis axis;
    if (over < 60) return axis;
    axis.visible = true;
    // Rounded to whole twips, then divided down: 1000 twips at 15 twips per pixel give a maximum
    // of 66.
    axis.maximum = int(std::nearbyint(over)) / twipsPerPixel;
    // Half the overflow, scaled by the share of the picture in view. For example, 600 over with
    // 1200 in view of an 1800 picture gives 200 twips. A picture of zero size gives 0, which
    // leaves largeChange at -1.
    const double large = picture > 0 ? over * area / picture / 2 : 0;
    if (large > 30) axis.largeChange = int(std::nearbyint(large)) / twipsPerPixel;
    return axis;
}

}  // namespace

ScrollLayout ScrollLayout::For(double pictureW, double pictureH, double areaW, double areaH,
                               double vBarWidth, double hBarHeight, int twipsPerPixelX,
                               int twipsPerPixelY) {
    double overX = pictureW - areaW;
    double overY = pictureH - areaH;
    if (overX > -hBarHeight) overY += hBarHeight;
    // Uses the overY already raised above. So a horizontal bar can make the vertical one needed,
    // and that bar in turn widens the horizontal overflow.
    if (overY > -vBarWidth) overX += vBarWidth;
    ScrollLayout layout;
    layout.vertical = AxisFor(overY, areaH, pictureH, twipsPerPixelY);
    layout.horizontal = AxisFor(overX, areaW, pictureW, twipsPerPixelX);
    const bool both = layout.vertical.visible && layout.horizontal.visible;
    layout.vertical.lengthTwips = both ? areaH - hBarHeight : areaH;
    layout.horizontal.lengthTwips = both ? areaW - vBarWidth : areaW;
    return layout;
}
