#include "MapOverlay.h"

#include <QPainter>
#include <cmath>

#include "MapView.h"
#include "ProblemMarks.h"
#include "VX_Map.h"

namespace {

const QColor kGridLine(0, 0, 0, 72);
const QColor kCursorOuter(0, 0, 0);
const QColor kCursorInner(255, 255, 255);

// The map starts this many twips from the picture's top-left corner.
constexpr int kOriginTwips = 60;
// How far a problem's mark may reach outside its cells, in view pixels.
constexpr int kMarkReach = 8;

}  // namespace

MapOverlay::MapOverlay(MapView& view) : mView(view) {
    mView.SetOverlay([this](QPainter& painter, const QRect& exposed) { Paint(painter, exposed); });
}

void MapOverlay::SetMap(const VX_Map* map) {
    mMap = map;
    mView.update();
}

void MapOverlay::ShowGrid(bool on) {
    if (on == mGrid) return;
    mGrid = on;
    if (mView.Zoom() >= kGridFromZoom) mView.update();
}

void MapOverlay::SetCursorCell(QPoint cell) {
    if (cell == mCursor) return;
    const QPoint old = mCursor;
    mCursor = cell;
    if (mView.Zoom() <= 1) return;
    UpdateCells(QRect(old, QSize(1, 1)));
    UpdateCells(QRect(cell, QSize(1, 1)));
}

void MapOverlay::SetProblems(const QList<MapProblem>& problems) {
    mProblems = problems;
    if (mHighlighted >= mProblems.size()) mHighlighted = -1;
    if (mMarks) mView.update();
}

void MapOverlay::ShowMarks(bool on) {
    if (on == mMarks) return;
    mMarks = on;
    mView.update();
}

void MapOverlay::SetHighlighted(int index) {
    mHighlighted = index >= 0 && index < mProblems.size() ? index : -1;
    if (mMarks) mView.update();
}

QRect MapOverlay::ViewRect(const QRect& cells) const {
    const PictureSurface& surface = mView.Surface();
    const int cx = 4 * surface.TwipsPerPixelX();
    const int cy = 4 * surface.TwipsPerPixelY();
    // The same rounding the map's drawing uses, so lines meet its pixels.
    const int left = surface.ToPixelX(kOriginTwips + cells.left() * cx);
    const int top = surface.ToPixelY(kOriginTwips + cells.top() * cy);
    const int right = surface.ToPixelX(kOriginTwips + (cells.right() + 1) * cx);
    const int bottom = surface.ToPixelY(kOriginTwips + (cells.bottom() + 1) * cy);
    return mView.FromPicture(QRect(left, top, right - left, bottom - top));
}

void MapOverlay::UpdateCells(const QRect& cells) const {
    if (mMap == nullptr || cells.left() < 0 || cells.top() < 0) return;
    mView.update(ViewRect(cells));
}

void MapOverlay::Paint(QPainter& painter, const QRect& exposed) const {
    if (mMap == nullptr) return;
    if (mGrid && mView.Zoom() >= kGridFromZoom) PaintGrid(painter, exposed);
    if (mMarks) PaintMarks(painter, exposed);
    if (mView.Zoom() > 1) PaintCursor(painter);
    for (const Layer& layer : mLayers) layer(painter, exposed);
}

void MapOverlay::PaintGrid(QPainter& painter, const QRect& exposed) const {
    const int columns = mMap->X_Size();
    const int rows = mMap->Y_Size();
    if (columns <= 0 || rows <= 0) return;
    const QRect map = ViewRect(QRect(0, 0, columns, rows)) & exposed;
    if (map.isEmpty()) return;
    // One line on the first pixel of every cell but the first: the frame
    // already closes the map's outer edges.
    for (int x = 1; x < columns; ++x) {
        const int at = ViewRect(QRect(x, 0, 1, 1)).left();
        if (at >= map.left() && at <= map.right())
            painter.fillRect(QRect(at, map.top(), 1, map.height()), kGridLine);
    }
    for (int y = 1; y < rows; ++y) {
        const int at = ViewRect(QRect(0, y, 1, 1)).top();
        if (at >= map.top() && at <= map.bottom())
            painter.fillRect(QRect(map.left(), at, map.width(), 1), kGridLine);
    }
}

void MapOverlay::PaintCursor(QPainter& painter) const {
    if (mCursor.x() < 0 || mCursor.y() < 0 || mCursor.x() >= mMap->X_Size() ||
        mCursor.y() >= mMap->Y_Size())
        return;
    const QRect cell = ViewRect(QRect(mCursor, QSize(1, 1)));
    painter.setBrush(Qt::NoBrush);
    // Black outside, white inside: it shows on light and dark blocks alike.
    painter.setPen(QPen(kCursorOuter, 1));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(kCursorInner, 1));
    painter.drawRect(cell.adjusted(1, 1, -2, -2));
}

void MapOverlay::PaintMarks(QPainter& painter, const QRect& exposed) const {
    // A new map is one hole per cell: only the marks near the exposed part
    // are worth handing on. Rings and frames stand a few pixels out.
    const QRect near = exposed.adjusted(-kMarkReach, -kMarkReach, kMarkReach, kMarkReach);
    QList<MapProblem> shown;
    int highlighted = -1;
    for (qsizetype i = 0; i < mProblems.size(); ++i) {
        const MapProblem& p = mProblems.at(i);
        if (!p.cells.isEmpty() && !ViewRect(p.cells).intersects(near)) continue;
        if (i == mHighlighted) highlighted = int(shown.size());
        shown << p;
    }
    ProblemMarks::Paint(painter, *mMap, shown, mView.Zoom(), highlighted);
}
