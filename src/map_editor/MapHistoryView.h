#pragma once

#include <QListWidget>
#include <functional>

class VX_Map;

// The map window's journal as a history for the frame's History panel: the
// records of the undo journal, oldest first, then those of the redo journal
// in the order Redo takes them, each under the text the Undo and Redo items
// show for it; the newest record done is the marked entry. Choosing an entry
// undoes or redoes record after record until that one is the newest done;
// the first entry stands for the journal's start. The journal and its limits
// are the map's own: the history shows what it holds.
class MapHistoryView : public QListWidget {
    Q_OBJECT

public:
    // The map of the window (null while it has none), and the window's own
    // Undo and Redo, which redraw it.
    MapHistoryView(std::function<VX_Map*()> map, std::function<void()> undo,
                   std::function<void()> redo, QWidget* parent = nullptr);

    // The entries from the journals as they are now; the window calls it
    // whenever they may have changed.
    void Refresh();
    // Undoes or redoes until the entry at row is the newest record done.
    void GoTo(int row);

    static QString StartText();

private:
    std::function<VX_Map*()> mMap;
    std::function<void()> mUndo;
    std::function<void()> mRedo;
    // GoTo is stepping: the entries are made again once it has arrived.
    bool mMoving = false;
};
