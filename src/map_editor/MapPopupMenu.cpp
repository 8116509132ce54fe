/*
 * Builds the map's right-click menu with thirteen fixed items in a fixed order; Apply then enables
 * the first six from a PopupState, and the other seven stay as they are.
 */
#include "MapPopupMenu.h"

MapPopupMenu::MapPopupMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("PopUp"));
    InsertBlock = addAction(QStringLiteral("Insert Block"));
    DeleteBlock = addAction(QStringLiteral("Delete Block"));
    InsertStartPoint = addAction(QStringLiteral("Insert Start Point"));
    DeleteStartPoint = addAction(QStringLiteral("Delete Start Point"));
    FloodFill = addAction(QStringLiteral("Flood Fill"));
    RemoveBlocks = addAction(QStringLiteral("Remove Blocks"));
    ChangeMapSize = addAction(QStringLiteral("Change Map Size"));
    CheckMap = addAction(QStringLiteral("Check Map"));
    SaveFile = addAction(QStringLiteral("Save File"));
    SaveFileAs = addAction(QStringLiteral("Save File As"));
    SaveMapPicture = addAction(QStringLiteral("Save Map Picture"));
    Undo = addAction(QStringLiteral("Undo"));
    Redo = addAction(QStringLiteral("Redo"));
}

QString MapPopupMenu::RemoveCaption(int type) {
    // Type 12 reads "Remove all type 12 Blocks".
    return QStringLiteral("Remove all type %1 Blocks").arg(type);
}

void MapPopupMenu::Apply(const MapMouseTool::PopupState& state) {
    InsertBlock->setEnabled(state.insertBlock);
    DeleteBlock->setEnabled(state.deleteBlock);
    InsertStartPoint->setEnabled(state.insertStartPoint);
    DeleteStartPoint->setEnabled(state.deleteStartPoint);
    FloodFill->setEnabled(state.floodFill);
    RemoveBlocks->setEnabled(state.removeBlocks);
    // Only an enabled item gets a new caption; over an empty cell the disabled item keeps its last
    // text.
    if (state.removeBlocks) RemoveBlocks->setText(RemoveCaption(state.removeType));
}
