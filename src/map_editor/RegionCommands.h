#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

#include "CellTransform.h"
#include "MapEditResult.h"
#include "RegionClipboard.h"
#include "RegionTool.h"

class MapCanvas;
class MapMenus;
class MapOverlay;
class MapWindowServices;
class QAction;
class QLabel;
class QPainter;
class QWidget;
class VX_Map;

// The map window's region commands: the Region menu, selection mode with its
// rubber band and outlines, Escape, and the paste outline that follows the
// pointer. The window hands it its presses, pointer movements and releases;
// outside selection mode it takes none of them. (The whole-map commands of
// the Symmetry menu are SymmetryCommands'.)
class RegionCommands : public QObject {
    Q_OBJECT

public:
    RegionCommands(QWidget& window, MapMenus& menus, MapCanvas& canvas, MapOverlay& overlay,
                   MapWindowServices& services);
    ~RegionCommands() override;

    void SetMap(VX_Map* map);
    RegionTool* Tool() const { return mTool.get(); }
    // Says what selection mode is doing, shown only in the mode: a box that
    // the window puts at its foot, below the map. A long text (a refusal)
    // wraps onto more lines.
    QLabel* StatusBox() const { return txtRegion; }
    QAction* EscapeKey() const { return mEscapeKey; }

    // Positions in pixels of the unzoomed picture. Press returns true when
    // the press was selection mode's (a left press in the mode).
    bool Press(Qt::MouseButtons buttons, QPoint pos);
    void PointerAt(QPoint pos);
    void Release(Qt::MouseButton button, QPoint pos);
    // The Delete and D keys with a selection: deletes it; false without one.
    bool DeleteSelection();

    void SetSelectionMode(bool on);
    void Copy();
    void Cut();
    void Paste();
    void Delete();
    void Transform(CellTransform transform);
    void Fill();
    // Shows what a command did, in the box in selection mode: a refusal
    // beeps and says why.
    void Report(const MapEditResult& result);

private:
    void Connect();
    // The cell at a picture position, past the map's edges too.
    QPoint CellOf(QPoint pos) const;
    void Refresh();
    void ShowStatus(const QString& text);
    void Paint(QPainter& painter) const;

    QWidget& mWindow;
    MapMenus& mMenus;
    MapCanvas& mCanvas;
    MapOverlay& mOverlay;
    MapWindowServices& mServices;
    VX_Map* mMap = nullptr;
    std::unique_ptr<RegionTool> mTool;
    // Used when the frame lends no clipboard of its own.
    RegionClipboard mOwnClipboard;
    QPoint mPointer{0, 0};
    QString mMessage;
    QLabel* txtRegion;
    QAction* mEscapeKey;
};
