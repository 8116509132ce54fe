#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>

#include "MapChange.h"

class QPainter;
class VX_Map;

// Paints the differences between two versions of a map over the newer map's
// picture (the drawing of VX_Map::Draw2d): added blocks tinted and outlined
// in green, removed ones outlined in red where they stood, moved ones in blue
// with a dashed outline where they came from and a line between, blocks of
// another type in orange; start points ringed in the same colours, and a
// changed size as a frame around the map. The picture itself is never
// changed: the marks go over it.
class ChangeMarks {
public:
    // What the marks look like: one colour for each of these.
    enum class Look { Added, Removed, Moved, Changed };
    static Look LookOf(MapChange::Kind kind);
    static QColor Colour(Look look);
    static QColor Colour(MapChange::Kind kind) { return Colour(LookOf(kind)); }
    // "added", "removed", "moved", "changed": the legend's words.
    static QString Name(Look look);

    // The painter's coordinates are the picture's pixels times scale; pens
    // keep their width in device pixels. The change at list position
    // highlighted (0-based; -1: none) is drawn more strongly, last.
    static void Paint(QPainter& painter, const VX_Map& map, const QList<MapChange>& changes,
                      double scale, int highlighted = -1);
    static void PaintChange(QPainter& painter, const VX_Map& map, const MapChange& change,
                            double scale, bool highlighted);

    // The newer map's picture at 1/divisor of its size (1, 2 or 4) with the
    // changes marked and, under it, a legend that counts them by colour
    // ("No differences" when there are none).
    static QImage Picture(const VX_Map& map, const QList<MapChange>& changes, int divisor);

    // How far a mark reaches outside its cells, in device pixels.
    static constexpr int kReach = 4;
};
