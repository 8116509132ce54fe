#include "MapHistoryView.h"

#include "VX_Map_2d.h"

MapHistoryView::MapHistoryView(VX_Map_2d& window, QWidget* parent)
    : QListWidget(parent), mWindow(window) {
    setObjectName(QStringLiteral("lstHistory"));
    setAccessibleName(tr("History"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(&window, &VX_Map_2d::UndoHistoryChanged, this, [this] {
        if (!mMoving) Refresh();
    });
    connect(this, &QListWidget::currentRowChanged, this, &MapHistoryView::GoTo);
    Refresh();
}

QString MapHistoryView::StartText() {
    return tr("<start of the journal>");
}

void MapHistoryView::Refresh() {
    const VX_Map* map = mWindow.Map();
    const QStringList done = map ? map->UndoTexts() : QStringList();
    const QStringList undone = map ? map->RedoTexts() : QStringList();
    const QSignalBlocker block(this);
    clear();
    addItem(StartText());
    for (auto it = done.crbegin(); it != done.crend(); ++it) addItem(*it);
    addItems(undone);
    setCurrentRow(int(done.size()));
}

void MapHistoryView::GoTo(int row) {
    const VX_Map* map = mWindow.Map();
    if (map == nullptr || row < 0) return;
    mMoving = true;
    // Each record undone or redone moves the newest done by one; the guard
    // stops at the journal's ends.
    for (int guard = count(); guard > 0; --guard) {
        const int newest = int(map->UndoTexts().size());
        if (newest > row) {
            mWindow.UndoEdit();
        } else if (newest < row && !map->RedoTexts().isEmpty()) {
            mWindow.RedoEdit();
        } else {
            break;
        }
    }
    mMoving = false;
    Refresh();
}
