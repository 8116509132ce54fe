#pragma once

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cUnit.h"

class Prompt;

// The units of a scenario, at most one a cell, in insertion order (the file's
// order). A unit is filed under the cell it stood on when it was added.
class cUnits {
public:
    using Ptr = std::shared_ptr<cUnit>;

    static QString ConstraintMessage() {
        return QStringLiteral(
            "Edit Constraint: unable to place more than one unit to a cell (unit will be moved).");
    }

    explicit cUnits(Prompt& prompt) : mPrompt(&prompt) {}
    ~cUnits() { Clear(); }
    void SetPrompt(Prompt& prompt) { mPrompt = &prompt; }

    // The key a unit on this cell is filed under, "U12-7" for column 12, row 7.
    static QString Key(int X, int Y);

    // Adds the unit on its cell. When the cell is taken the message is shown
    // once and the unit moves right along its row to the first free cell. A
    // unit pushed past the last column carries on at column 0 of the next row,
    // and past the last row at row 0, so it stays on the map. nColumns and
    // nRows give the map's size; 0 means no map is known, and the 16-bit
    // range of the coordinates is the limit. False, with the unit not added,
    // only when every cell of the map is taken.
    bool Add(Ptr NewUnit, int nColumns = 0, int nRows = 0);
    // The unit on that cell; null when the cell is empty.
    Ptr Item(int X, int Y) const;
    // Removes the unit on that cell; nothing when the cell is empty.
    void Remove(int X, int Y);
    // The list position of the unit (0-based); -1 when it is not listed.
    int IndexOf(const cUnit* unit) const;
    // Puts the unit back on its own cell at a list position (clamped to the
    // list), as undoing puts back a unit it took away; never moved, no
    // message. False, and nothing done, when the cell is taken.
    bool Insert(int index, Ptr unit);
    int Count() const { return static_cast<int>(mUnits.size()); }
    void Clear();

    std::vector<Ptr>::const_iterator begin() const { return mUnits.begin(); }
    std::vector<Ptr>::const_iterator end() const { return mUnits.end(); }

private:
    static int64_t CellKey(int X, int Y) {
        return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(Y)) << 32) |
                                    static_cast<uint32_t>(X));
    }
    bool Taken(int X, int Y) const { return mByCell.count(CellKey(X, Y)) != 0; }
    // The first free column at or after X on row Y, or a column >= limit.
    int FreeColumn(int X, int Y, int limit);
    bool FindFreeCell(int& X, int& Y, int nColumns, int nRows);

    Prompt* mPrompt;
    std::vector<Ptr> mUnits;
    std::unordered_map<int64_t, Ptr> mByCell;
    // Skip pointers over runs of taken cells, so a unit pushed along a long
    // row does not step over every unit on it again: every cell from a key's
    // column up to (not including) its value was taken when it was recorded.
    // A removal may free a cell inside such a run, so it drops them all.
    std::unordered_map<int64_t, int> mSkip;
};
