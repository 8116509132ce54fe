#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>
#include <vector>

#include "MapProblem.h"

class MapView;
class QPainter;
class VX_Map;

// What the map window paints over its picture: the lines between cells, the
// outline of the cell the keys act on, and the marks of the map's problems.
// The view paints them after the picture, so they never reach the surface:
// the picture export and the picture at 1x stay exactly as the map draws.
class MapOverlay {
public:
    // The grid only shows where a cell is large enough to take lines.
    static constexpr int kGridFromZoom = 3;

    explicit MapOverlay(MapView& view);

    void SetMap(const VX_Map* map);

    bool GridShown() const { return mGrid; }
    void ShowGrid(bool on);

    // The cell the keys act on; outlined only when zoomed in, so the picture
    // at 1x keeps every pixel. (-1, -1): none.
    QPoint CursorCell() const { return mCursor; }
    void SetCursorCell(QPoint cell);

    const QList<MapProblem>& Problems() const { return mProblems; }
    void SetProblems(const QList<MapProblem>& problems);
    bool MarksShown() const { return mMarks; }
    void ShowMarks(bool on);
    // The problem drawn stronger than the others; -1: none.
    int Highlighted() const { return mHighlighted; }
    void SetHighlighted(int index);

    // More marks painted after the others (the selected region's outlines).
    using Layer = std::function<void(QPainter& painter, const QRect& exposed)>;
    void AddLayer(Layer layer) { mLayers.push_back(std::move(layer)); }

    // Cells of the map as a rectangle on the view, in zoomed pixels.
    QRect ViewRect(const QRect& cells) const;
    void Paint(QPainter& painter, const QRect& exposed) const;

private:
    void PaintGrid(QPainter& painter, const QRect& exposed) const;
    void PaintCursor(QPainter& painter) const;
    void PaintMarks(QPainter& painter, const QRect& exposed) const;
    void UpdateCells(const QRect& cells) const;

    MapView& mView;
    const VX_Map* mMap = nullptr;
    bool mGrid = false;
    QPoint mCursor{-1, -1};
    QList<MapProblem> mProblems;
    bool mMarks = false;
    int mHighlighted = -1;
    std::vector<Layer> mLayers;
};
