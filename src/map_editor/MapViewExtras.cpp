/*
 * Wires the View menu, the zoom box and the problem panel to the canvas and the overlay. The
 * canvas, menus and panel are kept by reference, so they must outlive this object. Zoom changes
 * flow from the canvas's ZoomChanged signal into ShowZoom. Problems flow from the map through
 * RefreshProblems into both the overlay and the panel, which therefore share one list with the
 * same indices that JumpToProblem relies on.
 */
#include "MapViewExtras.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "BlockDrag.h"
#include "MapCanvas.h"
#include "MapMenus.h"
#include "MapView.h"
#include "ProblemPanel.h"
#include "VX_Map.h"

MapViewExtras::MapViewExtras(MapCanvas& canvas, MapMenus& menus, ProblemPanel& panel,
                             QObject* parent)
    : QObject(parent),
      mCanvas(canvas),
      mMenus(menus),
      mPanel(panel),
      mOverlay(*canvas.View()),
      mZoomBox(new QLineEdit(&canvas)) {
    mCanvas.SetWheelZoom(true);
    mZoomBox->setObjectName(QStringLiteral("txtZoom"));
    mZoomBox->setAccessibleName(QStringLiteral("Zoom level"));
    mZoomBox->setReadOnly(true);
    mZoomBox->setFocusPolicy(Qt::NoFocus);
    // The width fits the text "Zoom: 8x" plus 16 pixels, so the box keeps one size as the zoom
    // changes.
    mZoomBox->setFixedWidth(mZoomBox->fontMetrics().horizontalAdvance(ZoomText(8)) + 16);
    mMenus.View->setToolTipsVisible(true);
    mMenus.View->addSeparator();
    // ShowZoom sets the item's text; the item is disabled so it only displays the zoom.
    mZoomItem = mMenus.View->addAction(QString());
    mZoomItem->setEnabled(false);
    // This shows the starting zoom once, because the ZoomChanged signal is connected only
    // afterwards.
    ShowZoom(mCanvas.Zoom());
    connect(&mCanvas, &MapCanvas::ZoomChanged, this, &MapViewExtras::ShowZoom);
    connect(mMenus.ZoomIn, &QAction::triggered, this, [this] { mCanvas.ZoomIn(); });
    connect(mMenus.ZoomOut, &QAction::triggered, this, [this] { mCanvas.ZoomOut(); });
    connect(mMenus.ActualSize, &QAction::triggered, this, [this] { mCanvas.SetZoom(1); });
    connect(mMenus.ShowGrid, &QAction::toggled, this, [this](bool on) { mOverlay.ShowGrid(on); });
    connect(mMenus.ShowProblems, &QAction::toggled, this, &MapViewExtras::ShowProblems);
    connect(&mPanel, &ProblemPanel::ProblemChosen, this, &MapViewExtras::JumpToProblem);
}

void MapViewExtras::SetMap(const VX_Map* map) {
    // This drops every connection from the previous map to this object, so edits to that map stop
    // refreshing the marks.
    if (mMap != nullptr) disconnect(mMap, nullptr, this, nullptr);
    mMap = map;
    mOverlay.SetMap(map);
    if (mMap != nullptr)
        connect(mMap, &VX_Map::MapChanged, this, [this] {
            // While the marks are off, map edits do not re-run the check.
            if (mOverlay.MarksShown()) RefreshProblems();
        });
}

void MapViewExtras::ShowCheckedProblems() {
    // When the marks are off, checking the item emits toggled, which runs ShowProblems(true); that
    // refreshes and shows everything once.
    if (mOverlay.MarksShown())
        RefreshProblems();
    else
        mMenus.ShowProblems->setChecked(true);
}

void MapViewExtras::ShowProblems(bool on) {
    if (mMenus.ShowProblems->isChecked() != on) {
        // The menu item calls back here.
        mMenus.ShowProblems->setChecked(on);
        return;
    }
    // Refreshing before the marks show keeps a stale list from ever being drawn.
    if (on) RefreshProblems();
    mOverlay.ShowMarks(on);
    mPanel.ShowPage(ProblemPanel::kProblemsPage, on);
}

void MapViewExtras::RefreshProblems() {
    if (mMap == nullptr) return;
    const QList<MapProblem> problems = mMap->Problems();
    // The highlight stays with its problem while that is still there.
    int highlighted = -1;
    // Suppose problem 3 was highlighted and an earlier problem is now gone: the same cells and
    // text, found at index 2, keep the highlight. If nothing matches, -1 clears it.
    if (mOverlay.Highlighted() >= 0) {
        // This reads the old list before SetProblems replaces it.
        const MapProblem& was = mOverlay.Problems().at(mOverlay.Highlighted());
        for (int i = 0; i < problems.size() && highlighted < 0; ++i)
            if (problems.at(i).cells == was.cells && problems.at(i).text == was.text)
                highlighted = i;
    }
    mOverlay.SetProblems(problems);
    mOverlay.SetHighlighted(highlighted);
    mPanel.SetProblems(problems);
}

void MapViewExtras::JumpToProblem(int index) {
    const QList<MapProblem>& problems = mOverlay.Problems();
    // Any index outside the current list is ignored.
    if (index < 0 || index >= problems.size()) return;
    mOverlay.SetHighlighted(index);
    const QRect cells = problems.at(index).cells;
    // A problem with no cells is highlighted but not scrolled to.
    if (!cells.isEmpty()) mCanvas.CenterOn(mOverlay.ViewRect(cells));
}

QImage MapViewExtras::DragPicture(const QImage& picture) const {
    return BlockDrag::AtZoom(picture, mCanvas.Zoom());
}

QString MapViewExtras::ZoomText(int zoom) {
    return QStringLiteral("Zoom: %1x").arg(zoom);
}

QString MapViewExtras::GridTip(int zoom) {
    // At or above kGridFromZoom the tip only describes the grid; below it the tip explains why no
    // lines show.
    if (zoom >= MapOverlay::kGridFromZoom) return QStringLiteral("Lines between the cells");
    return QStringLiteral("The grid shows from %1x zoom: at %2x the cells are too small for lines")
        .arg(MapOverlay::kGridFromZoom)
        .arg(zoom);
}

void MapViewExtras::ShowZoom(int zoom) {
    mZoomBox->setText(ZoomText(zoom));
    mZoomItem->setText(ZoomText(zoom));
    // Shown only when zoomed; a box that is hidden before its window shows
    // stays hidden when the window does.
    mZoomBox->setVisible(zoom != 1);
    const QString tip = GridTip(zoom);
    mMenus.ShowGrid->setToolTip(tip);
    mMenus.ShowGrid->setStatusTip(tip);
}
