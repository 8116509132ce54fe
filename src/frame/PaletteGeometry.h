#pragma once

#include <QPoint>

// The palette's layout in pixels: two columns of 56-pixel cells, each block
// picture 7 pixels in from its cell's corner.
namespace PaletteGeometry {

constexpr int kPitch = 56;
constexpr int kInset = 7;
constexpr int kWidth = 140;

// Top-left pixel of the picture of a block type.
QPoint Origin(int type);
// Height of the palette surface for a catalogue whose highest type is count.
int SurfaceHeight(int count);
// The block type under a pixel of the surface, or -1 for a gap, a margin or
// a cell with no type.
int TypeAt(int px, int py, int count);

// The scroll bar of the palette panel, worked out in twips.
struct Scroll {
    bool visible = false;
    int maximum = 0;
    // Unchanged when the rule leaves it alone.
    int largeChange = 20;
};
// surfaceTwips: height of the palette surface; panelTwips: inner height of
// the panel; largeChange: the bar's current large change.
Scroll ScrollFor(double surfaceTwips, double panelTwips, int twipsPerPixelY, int largeChange);

}  // namespace PaletteGeometry
