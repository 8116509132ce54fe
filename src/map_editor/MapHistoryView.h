#pragma once

#include <QListWidget>

class VX_Map_2d;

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
    MapHistoryView(VX_Map_2d& window, QWidget* parent = nullptr);

    // The entries from the journals as they are now.
    void Refresh();
    // Undoes or redoes until the entry at row is the newest record done.
    void GoTo(int row);

    static QString StartText();

private:
    VX_Map_2d& mWindow;
    // GoTo is stepping: the entries are made again once it has arrived.
    bool mMoving = false;
};
