#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

#include "MapProblem.h"

class QPainter;
class VX_Map;

// Paints the map check's problems over a map's picture (the drawing of
// VX_Map::Draw2d), so that a map maker sees where each one lies: holes tinted,
// invalid and overlapping blocks outlined, forbidden start points ringed, and
// a wrong start point count or map size framed around the whole map.
class ProblemMarks {
public:
    // The painter's coordinates are the picture's pixels times scale. Pens
    // keep their width in device pixels whatever the scale. The problem at
    // list position highlighted (0-based; -1: none) is drawn more strongly.
    static void Paint(QPainter& painter, const VX_Map& map, const QList<MapProblem>& problems,
                      double scale, int highlighted = -1);

    // One problem's mark; Paint calls it for each. For callers that have
    // the problems one at a time (ForEachProblem): holes first keeps the
    // other marks visible over their tint.
    static void PaintProblem(QPainter& painter, const VX_Map& map, const MapProblem& problem,
                             double scale, bool highlighted);

    // The colours, for tests and for a legend.
    static QColor Colour(MapProblem::Kind kind);
    // The tint of a hole (its colour with transparency).
    static QColor HoleTint(bool highlighted);

    // Where cells lie on the picture at the scale, in painter coordinates.
    static QRectF CellArea(const VX_Map& map, const QRect& cells, double scale);
};
