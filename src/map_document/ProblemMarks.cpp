/*
 * Paints the map check's problems over the map picture. Paint makes three passes: hole tints
 * first, then the other marks, then the highlighted problem on top. PaintProblem chooses the mark
 * for each kind: a tint, an outline, a ring, or a frame around the whole map. CellArea turns cell
 * rectangles into painter coordinates with the same whole-pixel rounding the drawing uses. Each
 * mark is drawn between save and restore, so the pen, brush and hints it sets never reach the
 * caller's painter.
 */
#include "ProblemMarks.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "AppInfo.h"
#include "MarkPens.h"
#include "ScreenTwips.h"
#include "VX_Map.h"

namespace {

// Pen widths in device pixels.
constexpr double kPen = 1.0;
constexpr double kStrongPen = 2.0;
// How far the ring around a start point's cell and the frame around the map
// stand out from them, in device pixels.
constexpr double kRingMargin = 3.0;
constexpr double kFrameMargin = 2.0;

// Highlighted marks get the two-pixel pen and all others the one-pixel pen.
QPen MarkPen(const QColor& colour, bool strong) {
    return MarkPens::Pen(colour, strong ? kStrongPen : kPen);
}

using MarkPens::Outline;

// Every hole is tinted, but only the highlighted hole also gets an outline.
void PaintHole(QPainter& painter, const QRectF& area, bool strong) {
    painter.fillRect(area, ProblemMarks::HoleTint(strong));
    if (strong) Outline(painter, area, MarkPen(ProblemMarks::Colour(MapProblem::Kind::Hole), true));
}

// The ellipse grows by kRingMargin on each side, so the ring goes round the start point's cell
// instead of covering it. The empty brush keeps the cell visible.
void PaintRing(QPainter& painter, const QRectF& area, const QColor& colour, bool strong) {
    painter.setPen(MarkPen(colour, strong));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(area.adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin));
}

}  // namespace

QColor ProblemMarks::Colour(MapProblem::Kind kind) {
    switch (kind) {
        case MapProblem::Kind::Hole:
            return QColor(255, 0, 0);
        case MapProblem::Kind::InvalidBlock:
            return QColor(255, 140, 0);
        case MapProblem::Kind::Overlap:
            return QColor(200, 0, 200);
        case MapProblem::Kind::InvalidStartPoint:
            return QColor(0, 90, 255);
        case MapProblem::Kind::StartPointCount:
            return QColor(0, 160, 255);
        case MapProblem::Kind::InvalidSize:
            return QColor(160, 0, 0);
    }
    // This is reached only for a kind value that none of the cases name.
    return QColor(0, 0, 0);
}

QColor ProblemMarks::HoleTint(bool highlighted) {
    QColor tint = Colour(MapProblem::Kind::Hole);
    // Alpha 200 against 100 makes the highlighted hole's tint twice as opaque as the others.
    tint.setAlpha(highlighted ? 200 : 100);
    return tint;
}

QRectF ProblemMarks::CellArea(const VX_Map& map, const QRect& cells, double scale) {
    // As the drawing places cells: (60 + column * cell) twips from the left,
    // in whole pixels.
    const double cell = map.CellTwips();
    auto px = [&](int column) {
        // The position is floored before scaling, so marks fall on the same pixel edges as the
        // drawing at any zoom. The 1e-9 keeps a quotient that should be whole from flooring one
        // short. For example, with cell 240 twips, 15 twips per pixel and scale 2, column 2 gives
        // floor((60 + 480) / 15) = 36, then 72.
        return std::floor((60 + column * cell) / ScreenTwips::PerPixelX() + 1e-9) * scale;
    };
    auto py = [&](int row) {
        return std::floor((60 + row * cell) / ScreenTwips::PerPixelY() + 1e-9) * scale;
    };
    const double left = px(cells.left());
    const double top = py(cells.top());
    // Width and height come from the far edge minus the near edge, each floored on its own, so
    // neighbouring areas meet with no gap or overlap.
    return QRectF(left, top, px(cells.left() + cells.width()) - left,
                  py(cells.top() + cells.height()) - top);
}

void ProblemMarks::Paint(QPainter& painter, const VX_Map& map, const QList<MapProblem>& problems,
                         double scale, int highlighted) {
    // Tints first, so that outlines and rings stay visible over them; the
    // highlighted problem last, over everything.
    for (qsizetype i = 0; i < problems.size(); ++i) {
        if (i != highlighted && problems[i].kind == MapProblem::Kind::Hole) {
            PaintProblem(painter, map, problems[i], scale, false);
        }
    }
    for (qsizetype i = 0; i < problems.size(); ++i) {
        if (i != highlighted && problems[i].kind != MapProblem::Kind::Hole) {
            PaintProblem(painter, map, problems[i], scale, false);
        }
    }
    // An index out of range, such as the default -1, adds no highlighted mark.
    if (highlighted >= 0 && highlighted < problems.size()) {
        PaintProblem(painter, map, problems[highlighted], scale, true);
    }
}

void ProblemMarks::PaintProblem(QPainter& painter, const VX_Map& map, const MapProblem& p,
                                double scale, bool highlighted) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    switch (p.kind) {
        case MapProblem::Kind::Hole:
            PaintHole(painter, CellArea(map, p.cells, scale), highlighted);
            break;
        case MapProblem::Kind::InvalidBlock:
        case MapProblem::Kind::Overlap:
            Outline(painter, CellArea(map, p.cells, scale), MarkPen(Colour(p.kind), highlighted));
            break;
        case MapProblem::Kind::InvalidStartPoint:
            PaintRing(painter, CellArea(map, p.cells, scale), Colour(p.kind), highlighted);
            break;
        case MapProblem::Kind::StartPointCount:
        case MapProblem::Kind::InvalidSize: {
            // The map's cells as far as the drawing shows them.
            const QRect whole(0, 0, std::clamp<int>(map.X_Size(), 0, VX_Map::kMaxSide),
                              std::clamp<int>(map.Y_Size(), 0, VX_Map::kMaxSide));
            // The frame grows by kFrameMargin, so it lies just outside the outermost cells.
            const QRectF area =
                CellArea(map, whole, scale)
                    .adjusted(-kFrameMargin, -kFrameMargin, kFrameMargin, kFrameMargin);
            Outline(painter, area, MarkPen(Colour(p.kind), highlighted));
            break;
        }
    }
    painter.restore();
}
