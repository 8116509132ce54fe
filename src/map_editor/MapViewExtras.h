#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>

#include "MapOverlay.h"

class MapCanvas;
class MapMenus;
class QAction;
class QLineEdit;
class ProblemPanel;
class VX_Map;

// The map window's view commands beyond the map's own drawing: zoom (menu,
// keys and Ctrl+wheel), the cell grid, the outline of the cell the keys act
// on, and the problems of the last map check, marked on the map and listed
// beside it. At 1x with grid and problems off the window looks and behaves
// exactly as without them.
class MapViewExtras : public QObject {
    Q_OBJECT

public:
    MapViewExtras(MapCanvas& canvas, MapMenus& menus, ProblemPanel& panel, QObject* parent);

    void SetMap(const VX_Map* map);
    MapOverlay& Overlay() { return mOverlay; }
    const MapOverlay& Overlay() const { return mOverlay; }

    // The hovered cell, as the keys will use it.
    void SetCursorCell(QPoint cell) { mOverlay.SetCursorCell(cell); }
    // After a map check: mark the problems and list them.
    void ShowCheckedProblems();
    // Marks and list on or off; while on they follow every change of the map.
    void ShowProblems(bool on);
    bool ProblemsShown() const { return mOverlay.MarksShown(); }
    // Scrolls the map to a listed problem and highlights it.
    void JumpToProblem(int index);

    // The picture a drag shows at the current zoom, so the outline covers
    // the cells the block will take.
    QImage DragPicture(const QImage& picture) const;

    // A read-only box that tells the zoom ("Zoom: 3x"), hidden at 1x; the
    // window shows it at its foot, below the map.
    QLineEdit* ZoomBox() const { return mZoomBox; }
    // The same text at the foot of the View menu, greyed out.
    QAction* ZoomItem() const { return mZoomItem; }
    static QString ZoomText(int zoom);
    // What the Show Grid item says when the pointer rests on it: below the
    // grid's zoom, why no lines show.
    static QString GridTip(int zoom);

private:
    void RefreshProblems();
    void ShowZoom(int zoom);

    MapCanvas& mCanvas;
    MapMenus& mMenus;
    ProblemPanel& mPanel;
    MapOverlay mOverlay;
    const VX_Map* mMap = nullptr;
    QLineEdit* mZoomBox;
    QAction* mZoomItem;
};
