#pragma once

#include <QRect>

// The screen's twips per pixel (TwipsPerPixelX and TwipsPerPixelY) and the
// one way window figures designed in twips (1/1440 inch) become pixels.
// The factors are read once, as the program starts; until then, and in
// tests, they are 15 (96 dots per inch).
namespace ScreenTwips {

constexpr int kDefaultPerPixel = 15;

int PerPixelX();
int PerPixelY();
// The factors from the primary screen's logical dots per inch: 1440 divided
// by each, rounded to a whole number, at least 1. A figure of 0 or less
// (no screen) leaves its factor as it is.
void ReadScreen(double dpiX, double dpiY);

// A figure in twips as whole pixels, the remainder dropped (towards 0): the
// scroll bars' 4615-twip edge is pixel 307, a panel waiting at -2000 twips
// stands at -133.
int PxX(int twips);
int PxY(int twips);
// A rectangle designed in twips, in pixels.
QRect Rect(int x, int y, int width, int height);

}  // namespace ScreenTwips
