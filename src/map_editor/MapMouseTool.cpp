/*
 * Turns mouse presses and drops on a map into block edits. Press picks a drag mode or a popup
 * state from the block under the pointer; InsertBlock and Drop both place through PlacementSearch,
 * which adds the block at the first cell the map accepts.
 */
#include "MapMouseTool.h"

#include "BlockDrag.h"
#include "VX_Map.h"

MapMouseTool::PressResult MapMouseTool::Press(Qt::MouseButtons buttons,
                                              Qt::KeyboardModifiers modifiers, int curX, int curY,
                                              int16_t selectedType) const {
    PressResult result;
    const Block* covering = mMap.GetBlock(curX, curY);
    // Only a press of exactly one button counts: left and right together, or any other button,
    // gives Nothing.
    if (buttons == Qt::LeftButton) {
        result.kind = PressResult::Kind::Drag;
        if (covering == nullptr) {
            result.mode = BlockDrag::Add();
            // Over an empty cell the drag carries a new block whose other fields keep Block's
            // defaults.
            result.block.Block_Type = selectedType;
        } else {
            // Ctrl with Shift or Alt still moves; only Ctrl alone copies.
            const bool ctrlOnly =
                (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                Qt::ControlModifier;
            result.mode = ctrlOnly ? BlockDrag::Copy() : BlockDrag::Move();
            result.block = *covering;
        }
        return result;
    }
    if (buttons == Qt::RightButton) {
        result.kind = PressResult::Kind::Popup;
        result.popup = PopupFor(mMap, curX, curY);
    }
    return result;
}

MapMouseTool::PopupState MapMouseTool::PopupFor(const VX_Map& map, int curX, int curY) {
    PopupState s;
    const Block* covering = map.GetBlock(curX, curY);
    const bool startHere = map.IsStartPoint(curX, curY) != 0;
    s.insertBlock = covering == nullptr;
    s.floodFill = covering == nullptr;
    s.deleteBlock = covering != nullptr;
    s.removeBlocks = covering != nullptr;
    s.removeType = covering != nullptr ? covering->Block_Type : -1;
    s.insertStartPoint = covering != nullptr && map.CheckStartPoint(curX, curY) && !startHere;
    s.deleteStartPoint = startHere;
    return s;
}

bool MapMouseTool::PlacementSearch(int col, int row, int16_t type) {
    int x = col;
    int y = row;
    for (int i = 0; i < 9; ++i) {
        // The offsets add up: each step starts from the last cell tried, not from (col, row).
        x += SearchStepsX[i] - '5';
        y += SearchStepsY[i] - '5';
        if (mMap.CheckBlock(x, y, type)) {
            mMap.AddBlock(static_cast<int16_t>(x), static_cast<int16_t>(y), type);
            return true;
        }
    }
    return false;
}

void MapMouseTool::InsertBlock(int curX, int curY, int16_t type) {
    const BlockInfo& info = mMap.Catalogue();
    // Integer halves centre the block: a type 3 wide and 2 tall at (10, 7) starts at (9, 6).
    const int col = curX - info.X_Size(type) / 2;
    const int row = curY - info.Y_Size(type) / 2;
    if (!PlacementSearch(col, row, type)) mPrompt.Beep();
}

void MapMouseTool::DeleteBlockAt(int curX, int curY) {
    const Block* covering = mMap.GetBlock(curX, curY);
    if (covering == nullptr) return;
    const Block block = *covering;
    // DeleteBlock takes the block's own top-left corner, which the cell under the pointer need not
    // be.
    mMap.DeleteBlock(block.X, block.Y);
}

bool MapMouseTool::Drop(const QString& mode, const Block& dragBlock, double x, double y, int width,
                        int height, bool fromThisMap) {
    // One redraw for the whole drop, however many steps it takes.
    MapChangeScope scope(mMap);
    const int col = mMap.ConvertX(x - (width / 2));
    const int row = mMap.ConvertY(y - (height / 2));
    const bool move = mode == BlockDrag::Move() && fromThisMap;
    if (move) {
        // Dropped where it started: it returns before any delete, so the map is left unchanged.
        if (col == dragBlock.X && row == dragBlock.Y) return false;
        mMap.DeleteBlock(dragBlock.X, dragBlock.Y);
    }
    if (PlacementSearch(col, row, dragBlock.Block_Type)) return true;
    // A failed move takes its delete back with Undo before beeping.
    if (move) mMap.Undo();
    mPrompt.Beep();
    return false;
}
