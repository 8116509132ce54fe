/*
 * Rebuilds a list from the map's undo and redo texts and turns a chosen row into Undo or Redo
 * steps; the rebuild blocks signals, so only a choice in the list reaches GoTo.
 */
#include "MapHistoryView.h"

#include "VX_Map.h"

MapHistoryView::MapHistoryView(std::function<VX_Map*()> map, std::function<void()> undo,
                               std::function<void()> redo, QWidget* parent)
    : QListWidget(parent), mMap(std::move(map)), mUndo(std::move(undo)), mRedo(std::move(redo)) {
    setObjectName(QStringLiteral("lstHistory"));
    setAccessibleName(tr("History"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, &MapHistoryView::GoTo);
    Refresh();
}

QString MapHistoryView::StartText() {
    return tr("<start of the journal>");
}

void MapHistoryView::Refresh() {
    // While GoTo steps, the entries are made once it has arrived.
    if (mMoving) return;
    const VX_Map* map = mMap();
    const QStringList done = map ? map->UndoTexts() : QStringList();
    const QStringList undone = map ? map->RedoTexts() : QStringList();
    const QSignalBlocker block(this);
    clear();
    addItem(StartText());
    // UndoTexts is walked from its end so that the oldest record is listed first.
    for (auto it = done.crbegin(); it != done.crend(); ++it) addItem(*it);
    addItems(undone);
    // Row n is the nth record done: three done mark row 3, none marks the start entry.
    setCurrentRow(int(done.size()));
}

void MapHistoryView::GoTo(int row) {
    const VX_Map* map = mMap();
    if (map == nullptr || row < 0) return;
    mMoving = true;
    // Each record undone or redone moves the newest done by one; the guard
    // stops at the journal's ends.
    for (int guard = count(); guard > 0; --guard) {
        // The count of done records is also the row of the newest; for example, row 1 with three
        // done undoes twice.
        const int newest = int(map->UndoTexts().size());
        if (newest > row) {
            mUndo();
        } else if (newest < row && !map->RedoTexts().isEmpty()) {
            mRedo();
        } else {
            break;
        }
    }
    mMoving = false;
    Refresh();
}
