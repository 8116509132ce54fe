#pragma once

#include <QString>
#include <cstdint>

#include "Block.h"

class Prompt;
class VX_Map;

// Mouse editing of one map on plain values: what a press does, how a drop
// becomes a placed block, the nine-cell placement search and the popup
// menu's enabled items. The window feeds it cells and twips; tests call it
// directly.
class MapMouseTool {
public:
    // Column and row steps of the placement search, as digits less 5: the
    // starting cell, then its eight neighbours row by row from the top-left.
    static constexpr const char* SearchStepsX = "546637366";
    static constexpr const char* SearchStepsY = "545565655";

    struct PopupState {
        bool insertBlock = false;
        bool deleteBlock = false;
        bool insertStartPoint = false;
        bool deleteStartPoint = false;
        bool floodFill = false;
        bool removeBlocks = false;
        // The type "Remove Blocks" names, -1 over an empty cell.
        int removeType = -1;
    };

    struct PressResult {
        enum class Kind { Nothing, Drag, Popup };
        Kind kind = Kind::Nothing;
        // For a drag: "Add", "Move" or "Copy" and the block it carries.
        QString mode;
        Block block;
        PopupState popup;
    };

    MapMouseTool(VX_Map& map, Prompt& prompt) : mMap(map), mPrompt(prompt) {}

    // A press with the pointer last seen over (curX, curY).
    PressResult Press(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int curX, int curY,
                      int16_t selectedType) const;
    static PopupState PopupFor(const VX_Map& map, int curX, int curY);

    // Tries the start cell and its neighbours; true when the block was placed.
    bool PlacementSearch(int col, int row, int16_t type);
    // Places a block of the type centred on the cell, or beeps.
    void InsertBlock(int curX, int curY, int16_t type);
    // Removes the block covering the cell, if any.
    void DeleteBlockAt(int curX, int curY);

    // A drop at (x, y) twips on the picture of a drag whose picture is
    // width x height twips. fromThisMap says the drag started on this map;
    // a "Move" from another map window copies, leaving both maps' other
    // blocks alone. Returns true when the map changed.
    bool Drop(const QString& mode, const Block& dragBlock, double x, double y, int width,
              int height, bool fromThisMap);

private:
    VX_Map& mMap;
    Prompt& mPrompt;
};
