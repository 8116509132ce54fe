#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

#include "PictureSurface.h"
#include "VX_Scenario.h"

class EditorPrompt;
class MapCanvas;
class PictureWidget;
class QLabel;
class VX_Map;
class cUnit;

// The "Unit Placement" page of a scenario window: the whole map in a
// scrollable main view with the units marked red and the frame of the part
// the sub-map magnifies, the magnified sub-map with a box and owner number
// for each unit, and four read-outs of the cell under the pointer. A click
// in the main view moves the magnified part; a click in the sub-map adds,
// edits or deletes the unit of that cell through the unit dialog, one undo
// step each. The views follow every undo and redo of the units.
class UnitPlacementPage : public QWidget {
    Q_OBJECT

public:
    UnitPlacementPage(VX_Scenario& scenario, EditorPrompt& prompt, QWidget* dialogOwner,
                      QWidget* parent = nullptr);
    ~UnitPlacementPage() override;

    // After a map was read: draws the main view with start point numbers and
    // the hidden copy without them, and sets up the scroll bars.
    void MapSelected();
    // Redraws the main view with its marks and the sub-map. x and y are a
    // main-view point in twips whose surroundings the sub-map then shows, or
    // both -1 to keep the part it shows now.
    void DrawUnitMaps(double x, double y);
    // The read-outs for the cell at a main-view point in twips.
    void ShowCellInfo(double x, double y);
    // Cells whose units the scenario check found at fault: each is ringed in
    // the main view and in the sub-map by the next redraw, a cell off the map
    // at the nearest cell of its edge. Empty: no rings.
    void SetProblemCells(std::vector<QPoint> cells);
    const std::vector<QPoint>& ProblemCells() const { return mProblemCells; }
    // Brings a cell into sight: the sub-map shows its surroundings, the main
    // view scrolls to it, and the read-outs describe it.
    void ShowCell(QPoint cell);

    // Mouse work on plain values: positions in pixels on the main view or
    // the sub-map, as the widgets report them.
    void MainViewPointer(QPoint pos);
    void MainViewPress(Qt::MouseButtons buttons, QPoint pos);
    void SubMapPointer(QPoint pos);
    void SubMapPress(Qt::MouseButtons buttons, QPoint pos);

    // The main view's picture as last drawn (the map preview copies it).
    const QImage& MainPicture() const;

    float SubMapZoom() const { return mSubMapZoom; }
    float SubMapLeft() const { return mSubMapLeft; }
    float SubMapTop() const { return mSubMapTop; }
    int CurX() const { return mCurX; }
    int CurY() const { return mCurY; }

    MapCanvas* picFrame() const { return mFrame; }
    PictureWidget* picSubMap() const { return mSubMap; }
    const PictureSurface& picMap2() const { return mMap2; }
    QLabel* lblPos() const { return mPos; }
    QLabel* lblType() const { return mType; }
    QLabel* lblOwner() const { return mOwner; }
    QLabel* lblName() const { return mName; }

    // The sub-map's size in twips (the W and H of the drawing).
    double SubMapWidth() const;
    double SubMapHeight() const;

signals:
    // A unit was added, changed or deleted through the unit dialog.
    void UnitsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectMouse();
    void CopyToSubMap(PictureSurface& sub) const;
    void KeepCleanPicture(VX_Map* map);
    void CoverFrameEdges();
    bool HasCleanPicture(const VX_Map* map) const;
    std::vector<QRect> SourceFrameRects(double w, double h) const;
    std::vector<QRect> UnitCellRects(int cell) const;
    std::vector<QRect> ProblemRingRects(int cell) const;
    void DrawSubMapRings(PictureSurface& sub, double cell) const;
    QPoint OnMap(QPoint cell) const;
    bool DrawMainView(const VX_Map* map, double w, double h, double cell);
    void DrawSubMapUnit(PictureSurface& sub, const cUnit& unit, double cell, double w,
                        double h) const;
    QPointF SubMapToMain(QPoint pos) const;
    void EditUnitAt(int x, int y);
    void DocumentChanged(VX_Scenario::Parts parts);
    void ShowEmptyCell();
    // The read-outs for the cell (CurX, CurY).
    void ShowCell();
    QString PlayerNameOf(int pid) const;

    VX_Scenario& mScenario;
    EditorPrompt& mPrompt;
    QWidget* mDialogOwner;
    MapCanvas* mFrame = nullptr;
    QWidget* mRightEdge = nullptr;
    QWidget* mBottomEdge = nullptr;
    PictureWidget* mSubMap = nullptr;
    PictureSurface mMap2;
    QLabel* mPos = nullptr;
    QLabel* mType = nullptr;
    QLabel* mOwner = nullptr;
    QLabel* mName = nullptr;
    float mSubMapZoom = 3;
    float mSubMapLeft = 0;
    float mSubMapTop = 0;
    int mCurX = 0;
    int mCurY = 0;
    // The read-outs describe a cell the pointer reached (not the texts of
    // an opening window).
    bool mCellShown = false;
    // The main view as the map drew it, before any mark, and the pixel
    // rectangles the marks cover now (the source area's frame, the units'
    // cells): a redraw puts those back instead of drawing the whole map
    // again, with the same picture.
    QImage mCleanMain;
    QPointer<VX_Map> mCleanMap;
    QMetaObject::Connection mCleanWatch;
    std::vector<QRect> mFrameMarks;
    std::vector<QRect> mUnitMarks;
    std::vector<QPoint> mProblemCells;
    std::vector<QRect> mProblemMarks;
};
