#pragma once

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "BlockDrag.h"
#include "ChildWindow.h"
#include "VX_Map.h"

class CommandActions;
class MapCanvas;
class MapCompare;
class MapWindowServices;
class MapMenus;
class MapMouseTool;
class MapViewExtras;
class MapPopupMenu;
class MapView;
class ProblemPanel;
class RegionCommands;
class SymmetryCommands;
class QAction;
class QLineEdit;
class QMimeData;

// The child window in which one map is shown and edited: four status boxes
// above the map picture, its own menus (shown by the frame while the window
// is active), a popup menu, the editing keys and mouse editing. The window
// is the only owner of its map document.
class VX_Map_2d : public ChildWindow {
    Q_OBJECT

public:
    explicit VX_Map_2d(MapWindowServices& services, QWidget* parent = nullptr);
    ~VX_Map_2d() override;

    // ChildWindow: the frame's File menu saves through SaveMap and
    // SaveMapAs; the window's View, Region and Symmetry menus stand in the
    // frame's menu bar, and its own File items in the frame's File menu.
    QWidget* Widget() override { return this; }
    int FormNumber() const override { return mnFormNumber; }
    QList<QMenu*> WindowMenus() const override;
    CommandActions* OwnCommands() const override { return mActions; }
    CommandContext Context() const override { return CommandContext::MapWindow; }
    int PictureZoom() const override;
    // Save and Save As once the window holds a map.
    Commands EnabledCommands() const override;
    // The map's journal as a history (MapHistoryView).
    QWidget* CreateHistoryView(QWidget* parent) override;
    void Save() override { SaveMap(); }
    void SaveAs() override { SaveMapAs(); }
    void SetFormNumber(int number) { mnFormNumber = number; }
    // ChildWindow, crash recovery: the map's file text while it is changed.
    bool HasUnsavedWork() const override { return mMap && mMap->Changed(); }
    QByteArray RecoveryText() const override;
    QString RecoveryKind() const override { return QStringLiteral("map"); }
    QString DocumentPath() const override;
    QString DocumentName() const override { return mMap ? mMap->FileName() : QString(); }
    FileStamp DocumentStamp() const override;
    void AdoptRecoveredDocument(const QString& path, const QString& name,
                                const FileStamp& stamp) override;

    // Make the document (first call only) and fill it from a file or as an
    // empty square map named "(untitled)".
    VX_Map::ReadResult ReadMapFromFile(const QString& FileName);
    void CreateNewMap(int nSize);
    // Takes a map built elsewhere (a generated city) as a new, unsaved map:
    // named as a new map, nothing to undo.
    void CreateGeneratedMap(std::unique_ptr<VX_Map> map);

    VX_Map* Map() const { return mMap.get(); }
    int16_t CurX() const { return mCurX; }
    int16_t CurY() const { return mCurY; }

    MapMenus* Menus() const { return mMenus; }
    MapPopupMenu* Popup() const { return mPopup; }
    MapCanvas* Area() const { return mArea; }
    MapView* View() const;
    QLineEdit* FileNameBox() const { return txtFileName; }
    QLineEdit* SizeBox() const { return txtSize; }
    QLineEdit* PosBox() const { return txtPos; }
    QLineEdit* TypeBox() const { return txtType; }
    // Zoom, grid and problem marks; the list of problems beside the map.
    MapViewExtras* Extras() const { return mExtras; }
    ProblemPanel* ProblemList() const { return mProblemPanel; }
    // Selection mode, regions, symmetry and the fairness page.
    RegionCommands* Regions() const { return mRegions; }
    // File > Compare With: the changes against another map, marked and listed.
    MapCompare* Compare() const { return mCompare; }
    SymmetryCommands* Symmetry() const { return mSymmetry; }

    // Mouse editing on plain values (pixels on the map picture).
    void PointerAt(QPoint pos);
    void PressAt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos,
                 QPoint globalPos);
    // A drop of one of our drags; returns true when the map changed.
    bool DropAt(const BlockDrag& drag, QPoint pos);
    // The editing keys: Insert or A runs Insert Block, Delete or D Delete
    // Block, at the cell under the pointer.
    QAction* InsertKey() const { return mInsertKey; }
    QAction* DeleteKey() const { return mDeleteKey; }

    // Commands of the menus and the popup menu.
    void InsertBlock();
    void DeleteBlock();
    void InsertStartPoint();
    void DeleteStartPoint();
    void FloodFill();
    void RemoveBlocks();
    void ChangeMapSize();
    void CheckMap();
    void SaveMap();
    void SaveMapAs();
    void SaveMapPicture();
    void UndoEdit();
    void RedoEdit();

    // The closing question; true when the window may close.
    bool QueryClose() override;
    // Draws the whole map and refreshes caption, boxes and undo captions.
    void Redraw();
    // An id that names this window in the drags it starts.
    quint64 DragId() const { return reinterpret_cast<quintptr>(this); }

    QSize sizeHint() const override;

    static QString CheckMapTitle();
    static QString SaveChangesQuestion(const QString& fileName);

signals:
    // The journals may have changed: an edit, an undo or redo, a save.
    void UndoHistoryChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EnsureDocument();
    void AttachDocument(std::unique_ptr<VX_Map> map);
    void ConnectMenus();
    void BuildKeys();
    // After a zoom or a scroll: the cell now under the pointer, which did
    // not move while the picture did.
    void RetakePointerCell();
    // The cell under the pointer into CurX, CurY and the boxes.
    void ShowPointerCell(QPoint cell);
    void UpdateStatus();
    void UpdateUndoMenus();
    void ShowPopup(QPoint globalPos);
    void TakeDrop(const QMimeData* data, QPoint pos);
    void MakeRoomBeside(int before, int after);

    MapWindowServices& mServices;
    std::unique_ptr<VX_Map> mMap;
    std::unique_ptr<MapMouseTool> mTool;
    int mnFormNumber = 0;
    int16_t mCurX = 0;
    int16_t mCurY = 0;
    QLineEdit* txtFileName;
    QLineEdit* txtSize;
    QLineEdit* txtPos;
    QLineEdit* txtType;
    MapCanvas* mArea;
    CommandActions* mActions;
    MapMenus* mMenus;
    MapPopupMenu* mPopup;
    ProblemPanel* mProblemPanel;
    MapViewExtras* mExtras;
    RegionCommands* mRegions;
    MapCompare* mCompare;
    SymmetryCommands* mSymmetry;
    QAction* mInsertKey = nullptr;
    QAction* mDeleteKey = nullptr;
    // How much wider the window became for the pages beside the map.
    int mGrownForPages = 0;
};
