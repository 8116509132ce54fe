#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// A block picture being drawn: 4 pixels per cell, pixel-exact drawing helpers
// for the small top-down city art (roofs with light and shade, trees, roads).
// Every picture ends with a light-grey road along its edges; the road colour
// is used nowhere else, because the map drawing moves start-point labels by it.
class BlockCanvas {
public:
    static constexpr int kPixelsPerCell = 4;
    static QColor RoadColour() { return QColor(192, 192, 192); }

    BlockCanvas(int widthCells, int heightCells, const QColor& ground);

    int Width() const { return mImage.width(); }
    int Height() const { return mImage.height(); }
    // The area inside the road ring.
    QRect Inner() const { return QRect(1, 1, Width() - 2, Height() - 2); }

    void Dot(int x, int y, const QColor& colour);
    void Fill(const QRect& r, const QColor& colour);
    void Frame(const QRect& r, const QColor& colour);
    // A flat roof lit from the top left: lighter top and left edge, darker
    // bottom and right edge.
    void Roof(const QRect& r, const QColor& colour);
    // A pitched roof: as Roof, with a darker ridge along its longer side.
    void PitchedRoof(const QRect& r, const QColor& colour);
    // A tower roof with a grid of lit windows.
    void Tower(const QRect& r, const QColor& colour, const QColor& windows);
    // A tree crown of 2 x 2 pixels (3 x 3 when big) with a highlight.
    void Tree(int x, int y, bool big = false);
    // A filled disc (pond, fountain, tank) of the given radius around a centre
    // given in half pixels, so discs can be centred on pixel corners.
    void Disc(double cx, double cy, double radius, const QColor& colour);
    // A parked car: 2 x 1 or 1 x 2 pixels.
    void Car(int x, int y, bool vertical, const QColor& colour);
    // Marks the cell (column, row) of the block as a headquarters site.
    void HeadquartersSite(int column, int row);
    // Draws the road ring; called last so nothing covers it.
    void Roads();

    // The picture, with width and height swapped when transposed (for the
    // upright twin of a lying block).
    QImage Image(bool transposed = false) const;

private:
    QImage mImage;
};

namespace Shade {
QColor Lighter(const QColor& c, int percent);
QColor Darker(const QColor& c, int percent);
}  // namespace Shade
