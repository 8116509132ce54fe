/*
 * Draws block pictures pixel by pixel into one RGB32 image, 4 pixels per cell, first filled with
 * the ground colour. Every shape ends in Dot, which drops pixels that fall off the canvas, so
 * shapes may spill over the edges. Roof is the base of PitchedRoof and Tower, and the Shade
 * functions give its edge colours.
 */
#include "BlockCanvas.h"

#include <algorithm>
#include <cmath>

namespace Shade {

// Scales towards white or black without ever landing on the road colour.
static QColor Avoid(QColor c) {
    // Only an exact match is moved, by raising blue by 6: Darker of (240, 240, 240) by 20 gives
    // (192, 192, 192), which is returned as (192, 192, 198).
    if (c == BlockCanvas::RoadColour()) c.setBlue(c.blue() + 6);
    return c;
}

QColor Lighter(const QColor& c, int percent) {
    // Each channel moves that share of its distance to 255, truncated: (150, 160, 196) lightened
    // by 40 gives (192, 198, 219).
    auto up = [percent](int v) { return std::min(255, v + (255 - v) * percent / 100); };
    return Avoid(QColor(up(c.red()), up(c.green()), up(c.blue())));
}

QColor Darker(const QColor& c, int percent) {
    auto down = [percent](int v) { return v * (100 - percent) / 100; };
    return Avoid(QColor(down(c.red()), down(c.green()), down(c.blue())));
}

}  // namespace Shade

BlockCanvas::BlockCanvas(int widthCells, int heightCells, const QColor& ground)
    : mImage(widthCells * kPixelsPerCell, heightCells * kPixelsPerCell, QImage::Format_RGB32) {
    mImage.fill(ground);
}

void BlockCanvas::Dot(int x, int y, const QColor& colour) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    mImage.setPixel(x, y, colour.rgb());
}

void BlockCanvas::Fill(const QRect& r, const QColor& colour) {
    // QRect's right and bottom are inclusive, so these loops cover exactly width by height pixels.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) Dot(x, y, colour);
}

void BlockCanvas::Frame(const QRect& r, const QColor& colour) {
    for (int x = r.left(); x <= r.right(); ++x) {
        Dot(x, r.top(), colour);
        Dot(x, r.bottom(), colour);
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        Dot(r.left(), y, colour);
        Dot(r.right(), y, colour);
    }
}

void BlockCanvas::Roof(const QRect& r, const QColor& colour) {
    // Rectangles under 3 pixels either way stay flat. The dark edges are drawn last, so the
    // top-right and bottom-left corners end dark.
    Fill(r, colour);
    if (r.width() < 3 || r.height() < 3) return;
    const QColor light = Shade::Lighter(colour, 30);
    const QColor dark = Shade::Darker(colour, 35);
    Fill(QRect(r.left(), r.top(), r.width(), 1), light);
    Fill(QRect(r.left(), r.top(), 1, r.height()), light);
    Fill(QRect(r.left(), r.bottom(), r.width(), 1), dark);
    Fill(QRect(r.right(), r.top(), 1, r.height()), dark);
}

void BlockCanvas::PitchedRoof(const QRect& r, const QColor& colour) {
    Roof(r, colour);
    const QColor ridge = Shade::Darker(colour, 22);
    // QRect(0, 0, 8, 4) gets a ridge on row 2 from x 1 to 6, clear of the lit and shaded edges; a
    // tall rectangle narrower than 4 gets none.
    if (r.width() >= r.height() && r.height() >= 4) {
        Fill(QRect(r.left() + 1, r.top() + r.height() / 2, r.width() - 2, 1), ridge);
    } else if (r.width() >= 4) {
        Fill(QRect(r.left() + r.width() / 2, r.top() + 1, 1, r.height() - 2), ridge);
    }
}

void BlockCanvas::Tower(const QRect& r, const QColor& colour, const QColor& windows) {
    Roof(r, colour);
    // Windows fall on every second pixel from 2 inside the corner to 2 short of the far edges:
    // QRect(2, 2, 12, 12) gets them at 4, 6, 8 and 10 each way.
    for (int y = r.top() + 2; y < r.bottom() - 1; y += 2)
        for (int x = r.left() + 2; x < r.right() - 1; x += 2) Dot(x, y, windows);
}

void BlockCanvas::Tree(int x, int y, bool big) {
    const QColor crown(58, 122, 50);
    const QColor light(96, 158, 72);
    const int n = big ? 3 : 2;
    Fill(QRect(x, y, n, n), crown);
    Dot(x, y, light);
    if (big) {
        Dot(x + 1, y, light);
        Dot(x, y + 1, light);
    }
}

void BlockCanvas::Disc(double cx, double cy, double radius, const QColor& colour) {
    // Each pixel is tested by its centre, so a whole-number centre lies on a pixel corner; Disc(8,
    // 8, r) is symmetric on a 16-pixel canvas.
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) Dot(x, y, colour);
        }
}

void BlockCanvas::Car(int x, int y, bool vertical, const QColor& colour) {
    Dot(x, y, colour);
    if (vertical) {
        Dot(x, y + 1, Shade::Darker(colour, 30));
    } else {
        Dot(x + 1, y, Shade::Darker(colour, 30));
    }
}

void BlockCanvas::HeadquartersSite(int column, int row) {
    // A gold pad with a dark centre: where a headquarters may stand.
    const QRect cell(column * kPixelsPerCell, row * kPixelsPerCell, kPixelsPerCell, kPixelsPerCell);
    Fill(cell, QColor(240, 200, 40));
    // Cell (1, 2) covers pixels x 4 to 7, y 8 to 11; its dark centre is x 5 to 6, y 9 to 10.
    Fill(cell.adjusted(1, 1, -1, -1), QColor(110, 60, 10));
}

void BlockCanvas::Roads() {
    Frame(QRect(0, 0, Width(), Height()), RoadColour());
}

QImage BlockCanvas::Image(bool transposed) const {
    if (!transposed) return mImage;
    QImage out(Height(), Width(), QImage::Format_RGB32);
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) out.setPixel(y, x, mImage.pixel(x, y));
    return out;
}
