/*
 * Keeps the two twips-per-pixel factors in file-level state that ReadScreen sets and every
 * conversion divides by, so conversions made before ReadScreen use 15.
 */
#include "ScreenTwips.h"

#include <QtGlobal>
#include <cmath>

namespace ScreenTwips {

namespace {

int gPerPixelX = kDefaultPerPixel;
int gPerPixelY = kDefaultPerPixel;

void ReadFactor(double dpi, int& factor) {
    // At 120 dpi the factor is 12; above 2880 dpi the quotient rounds to 0, and qMax lifts it to 1
    // so no division is by zero.
    if (dpi > 0) factor = qMax(1, int(std::lround(1440.0 / dpi)));
}

}  // namespace

int PerPixelX() {
    return gPerPixelX;
}

int PerPixelY() {
    return gPerPixelY;
}

void ReadScreen(double dpiX, double dpiY) {
    ReadFactor(dpiX, gPerPixelX);
    ReadFactor(dpiY, gPerPixelY);
}

int PxX(int twips) {
    return twips / gPerPixelX;
}

int PxY(int twips) {
    return twips / gPerPixelY;
}

QRect Rect(int x, int y, int width, int height) {
    return QRect(PxX(x), PxY(y), PxX(width), PxY(height));
}

}  // namespace ScreenTwips
