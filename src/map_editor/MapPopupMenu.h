#pragma once

#include <QMenu>

#include "MapMouseTool.h"

class QAction;

// The map window's popup menu "PopUp", shown at the pointer by a right press
// on the map. Which items are enabled depends on the cell under the pointer.
class MapPopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit MapPopupMenu(QWidget* parent = nullptr);

    // Enables the items for the cell and names the type "Remove Blocks"
    // removes; over an empty cell that item keeps its last caption.
    void Apply(const MapMouseTool::PopupState& state);
    static QString RemoveCaption(int type);

    QAction* InsertBlock;
    QAction* DeleteBlock;
    QAction* InsertStartPoint;
    QAction* DeleteStartPoint;
    QAction* FloodFill;
    QAction* RemoveBlocks;
    QAction* ChangeMapSize;
    QAction* CheckMap;
    QAction* SaveFile;
    QAction* SaveFileAs;
    QAction* SaveMapPicture;
    QAction* Undo;
    QAction* Redo;
};
