/*
 * Compares the window's map with a map read from another file. It keeps that second map, the
 * changes MapDiff finds and the index of the highlighted change, and shows them on a "Changes"
 * page of the problem panel and as marks painted by an overlay layer. CompareWithFile starts a
 * comparison, each MapChanged of the window's map recomputes it, and End drops it, which also
 * happens when problems are hidden or the map is replaced. Choosing a line on the page highlights
 * that change and centres the view on it.
 */
#include "MapCompare.h"

#include <QAction>
#include <QFileInfo>
#include <QPainter>

#include "ChangeList.h"
#include "ChangeMarks.h"
#include "EditorPrompt.h"
#include "MapCanvas.h"
#include "MapDiff.h"
#include "MapFileCommands.h"
#include "MapMenus.h"
#include "MapOverlay.h"
#include "MapView.h"
#include "MapWindowServices.h"
#include "ProblemPanel.h"
#include "VX_Map.h"

// Parented to the panel, whose page index is kept for showing and hiding the page.
MapCompare::MapCompare(MapMenus& menus, MapCanvas& canvas, MapOverlay& overlay, ProblemPanel& panel,
                       MapWindowServices& services)
    : QObject(&panel),
      mMenus(menus),
      mCanvas(canvas),
      mOverlay(overlay),
      mPanel(panel),
      mServices(services),
      mPage(new ChangeList(&panel)),
      mPageIndex(panel.AddPage(mPage, tr("Changes"), ChangeList::kWidth)) {
    // The layer is added once; Paint draws nothing while no comparison is running.
    mOverlay.AddLayer([this](QPainter& painter, const QRect& exposed) { Paint(painter, exposed); });
    connect(mMenus.CompareWith, &QAction::triggered, this, &MapCompare::CompareWith);
    // The comparison shows with the problems and goes with them.
    connect(mMenus.ShowProblems, &QAction::toggled, this, [this](bool on) {
        if (!on) End();
    });
    connect(mPage, &ChangeList::ChangeChosen, this, &MapCompare::JumpToChange);
}

MapCompare::~MapCompare() = default;

void MapCompare::SetMap(const VX_Map* map) {
    if (mMap != nullptr) disconnect(mMap, nullptr, this, nullptr);
    // A comparison belongs to the previous map, so it ends before the map is switched.
    End();
    mMap = map;
    if (mMap != nullptr) connect(mMap, &VX_Map::MapChanged, this, &MapCompare::Refresh);
}

void MapCompare::CompareWith() {
    if (mMap == nullptr) return;
    const QString path = mServices.Files().AskMapToCompare(mMap->FileName());
    if (!path.isEmpty()) CompareWithFile(path);
}

bool MapCompare::CompareWithFile(const QString& path) {
    if (mMap == nullptr) return false;
    auto other = std::make_unique<VX_Map>(mServices.NewCatalogue(), mServices.UserPrompt());
    // The reader says what went wrong; a file that ended early is compared
    // as far as it was read.
    const VX_Map::ReadResult read = other->ReadFile(path);
    // Any other read result returns false and leaves a running comparison as it was.
    if (read != VX_Map::ReadResult::Read && read != VX_Map::ReadResult::Truncated) return false;
    mOther = std::move(other);
    mOtherName = QFileInfo(path).fileName();
    // Cleared so that Refresh finds no old highlight to carry over.
    mHighlighted = -1;
    // The other map is already stored, so the toggled signal this may send finds a comparison and,
    // being on, does not end it.
    mMenus.ShowProblems->setChecked(true);
    Refresh();
    mPanel.ShowPage(mPageIndex, true);
    return true;
}

void MapCompare::End() {
    if (!mOther) return;
    mOther.reset();
    mChanges.clear();
    mHighlighted = -1;
    mPanel.ShowPage(mPageIndex, false);
    // Repaints to remove the marks.
    mCanvas.View()->update();
}

void MapCompare::Refresh() {
    if (!mOther || mMap == nullptr) return;
    // The file's map comes first and the window's map second, so changes read from the file to the
    // current map.
    const QList<MapChange> changes = MapDiff::Compare(*mOther, *mMap);
    // The highlight stays with its change while that is still there.
    int highlighted = -1;
    if (mHighlighted >= 0 && mHighlighted < mChanges.size()) {
        const MapChange& was = mChanges.at(mHighlighted);
        // The first new change equal to the highlighted one keeps the highlight: if change 5 was
        // highlighted and an edit removed change 2, the same change at index 4 stays highlighted.
        for (int i = 0; i < changes.size() && highlighted < 0; ++i)
            if (changes.at(i) == was) highlighted = i;
    }
    mChanges = changes;
    mHighlighted = highlighted;
    mPage->SetChanges(mChanges, mOtherName);
    mCanvas.View()->update();
}

void MapCompare::JumpToChange(int index) {
    if (index < 0 || index >= mChanges.size()) return;
    mHighlighted = index;
    mCanvas.View()->update();
    const QRect cells = mChanges.at(index).cells;
    // A change with empty cells is only highlighted; the view does not move.
    if (!cells.isEmpty()) mCanvas.CenterOn(mOverlay.ViewRect(cells));
}

QRect MapCompare::Reach(const MapChange& change) {
    // When from is set, the reach covers both rectangles.
    return change.from.isNull() ? change.cells : change.cells | change.from;
}

void MapCompare::Paint(QPainter& painter, const QRect& exposed) const {
    if (!mOther || mMap == nullptr || mChanges.isEmpty()) return;
    // Only the marks near the exposed part are worth painting: a rebuilt map
    // has a change for every block.
    const int reach = ChangeMarks::kReach;
    // Widens the exposed part by the marks' reach on every side.
    const QRect near = exposed.adjusted(-reach, -reach, reach, reach);
    QList<MapChange> shown;
    int highlighted = -1;
    for (qsizetype i = 0; i < mChanges.size(); ++i) {
        const MapChange& c = mChanges.at(i);
        const QRect cells = Reach(c);
        // A change with a null reach is always kept.
        if (!cells.isNull() && !mOverlay.ViewRect(cells).intersects(near)) continue;
        // The highlight is turned into its position within the shown subset.
        if (i == mHighlighted) highlighted = int(shown.size());
        shown << c;
    }
    ChangeMarks::Paint(painter, *mMap, shown, mCanvas.Zoom(), highlighted);
}
