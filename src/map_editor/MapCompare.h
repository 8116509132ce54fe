#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <memory>

#include "MapChange.h"

class ChangeList;
class MapCanvas;
class MapMenus;
class MapOverlay;
class MapWindowServices;
class ProblemPanel;
class QPainter;
class VX_Map;

// File > Compare With in a map window: reads another map (or the saved
// file of the open one) and shows what the open map changed against it,
// marked on the map (ChangeMarks) and listed on a page beside the problems
// list. The marks follow every edit of the map until the next compare or
// until View > Show Problems is turned off, which ends the comparison. The
// marks are painted over the view only: the map's picture, its file and the
// exported picture never hold them.
class MapCompare : public QObject {
    Q_OBJECT

public:
    MapCompare(MapMenus& menus, MapCanvas& canvas, MapOverlay& overlay, ProblemPanel& panel,
               MapWindowServices& services);
    ~MapCompare() override;

    void SetMap(const VX_Map* map);

    // Asks for the map to compare with and compares.
    void CompareWith();
    // Compares with the map file at path; false (after the reader's message)
    // when it cannot be read as a map.
    bool CompareWithFile(const QString& path);
    // Drops the comparison: marks, list and the other map.
    void End();

    bool Comparing() const { return mOther != nullptr; }
    const QList<MapChange>& Changes() const { return mChanges; }
    ChangeList* Page() const { return mPage; }
    // The change drawn stronger than the others; -1: none.
    int Highlighted() const { return mHighlighted; }
    // Highlights a listed change and brings it to the middle of the view.
    void JumpToChange(int index);

private:
    void Refresh();
    void Paint(QPainter& painter, const QRect& exposed) const;
    // The cells a change touches, before and after.
    static QRect Reach(const MapChange& change);

    MapMenus& mMenus;
    MapCanvas& mCanvas;
    MapOverlay& mOverlay;
    ProblemPanel& mPanel;
    MapWindowServices& mServices;
    ChangeList* mPage;
    int mPageIndex;
    const VX_Map* mMap = nullptr;
    std::unique_ptr<VX_Map> mOther;
    QString mOtherName;
    QList<MapChange> mChanges;
    int mHighlighted = -1;
};
