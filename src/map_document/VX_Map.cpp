/*
 * Holds one map's blocks, start points and size, and answers placement questions about them. The
 * block list reports every addition and removal back through BlockAdded and BlockRemoved, which
 * keep the coverage index mIndex in step; GetBlock and CheckBlock read that index and its loose
 * slots. Edits open a MapChangeScope, most journal an undo step with PushUndo under a two-letter
 * code, and they set mChanged. NotifyChanged only marks a change as pending. Resizing deletes
 * blocks that reach past the new edge, after one confirmation per shrinking axis.
 */
#include "VX_Map.h"

#include <cmath>

#include "AppInfo.h"
#include "NumberText.h"
#include "ScreenTwips.h"

VX_Map::VX_Map(::BlockInfo catalogue, Prompt& prompt, QObject* parent)
    : QObject(parent), mCatalogue(std::move(catalogue)), mPrompt(&prompt) {
    // From here on the block list calls BlockAdded and BlockRemoved on every change, which keeps
    // mIndex in step.
    mBlocks.SetObserver(this);
}

VX_Map::~VX_Map() {
    // Detached so the list never calls back into a map being destroyed.
    mBlocks.SetObserver(nullptr);
}

void VX_Map::NotifyChanged() {
    mChangePending = true;
}

// ---- Index upkeep --------------------------------------------------------

void VX_Map::BlockAdded(int slot, const Block& block) {
    // Remove must later be given the same footprint as Add, which holds while the block's type and
    // the catalogue's sizes stay the same.
    mIndex.Add(slot, block.X, block.Y, mCatalogue.X_Size(block.Block_Type),
               mCatalogue.Y_Size(block.Block_Type));
    NotifyChanged();
}

void VX_Map::BlockRemoved(int slot, const Block& block) {
    mIndex.Remove(slot, block.X, block.Y, mCatalogue.X_Size(block.Block_Type),
                  mCatalogue.Y_Size(block.Block_Type));
    NotifyChanged();
}

void VX_Map::BlocksRenumbered() {
    // Slot numbers have changed, so the index is rebuilt from scratch rather than patched.
    mIndex.Clear();
    const auto& list = mBlocks.Slots();
    list.ForEachSlot([&](int slot) { BlockAdded(slot, list.At(slot)); });
    NotifyChanged();
}

// ---- Placement rules and lookups ------------------------------------------

bool VX_Map::Covers(const Block& block, int x, int y) const {
    int w = mCatalogue.X_Size(block.Block_Type);
    int h = mCatalogue.Y_Size(block.Block_Type);
    // Ranges are half-open: a block at X=10 two cells wide covers 10 and 11, not 12.
    return block.X <= x && x < block.X + w && block.Y <= y && y < block.Y + h;
}

bool VX_Map::Overlaps(const Block& block, int x, int y, int w, int h) const {
    int bw = mCatalogue.X_Size(block.Block_Type);
    int bh = mCatalogue.Y_Size(block.Block_Type);
    // Strict comparisons mean touching edges do not overlap: a block at 10 two wide and a
    // rectangle starting at 12 give 12 < 12, false.
    return block.X < x + w && x < block.X + bw && block.Y < y + h && y < block.Y + bh;
}

// The lowest slot covering the cell wins; the early break assumes Loose() lists slots in ascending
// order. Example: indexed slot 5, loose slots 2 and 7: slot 2 wins if it covers the cell,
// otherwise 7 > 5 stops the walk and slot 5 is the answer.
const Block* VX_Map::GetBlock(int X, int Y) const {
    const auto& list = mBlocks.Slots();
    int best = mIndex.FirstIndexed(X, Y);
    for (int slot : mIndex.Loose()) {
        if (best >= 0 && slot > best) break;
        if (Covers(list.At(slot), X, Y)) {
            best = slot;
            break;
        }
    }
    return best < 0 ? nullptr : &list.At(best);
}

bool VX_Map::CheckBlock(int X, int Y, int BlockType) const {
    // Only the corner is tested against the map's size here.
    if (X < 0 || X >= mX_Size || Y < 0 || Y >= mY_Size) return false;
    int w = mCatalogue.X_Size(BlockType);
    int h = mCatalogue.Y_Size(BlockType);
    const auto& list = mBlocks.Slots();
    if (CoverageIndex::Fits(X, Y, w, h)) {
        // For real footprints, sharing a cell is the same as an indexed cell
        // being covered; the loose blocks need the arithmetic.
        if (mIndex.AnyIndexedIn(X, Y, w, h)) return false;
        for (int slot : mIndex.Loose()) {
            if (Overlaps(list.At(slot), X, Y, w, h)) return false;
        }
        return true;
    }
    // A footprint the index does not accept is compared against every block.
    bool free = true;
    mBlocks.ForEach([&](const Block& b) { free = free && !Overlaps(b, X, Y, w, h); });
    return free;
}

bool VX_Map::CheckStartPoint(int X, int Y) const {
    const Block* b = GetBlock(X, Y);
    if (b == nullptr) return false;
    // True only when the cell sits at one of the block type's start offsets, counted from the
    // block's corner; where blocks overlap only the block GetBlock returns is asked.
    for (const auto& offset : mCatalogue.StartOffsets(b->Block_Type)) {
        if (offset.column == X - b->X && offset.row == Y - b->Y) return true;
    }
    return false;
}

double VX_Map::CellTwips() const {
    return 4.0 * ScreenTwips::PerPixelX();
}

static int16_t ConvertAxis(double twips, double cell, int size) {
    double shifted = std::nearbyint(twips - 60.0);
    double n = std::trunc(shifted / cell);
    // Truncation goes toward zero, so a shifted value between -cell and 0 still gives cell 0; the
    // negated test also turns NaN into -1. Example: with a 60-twip cell, 200 twips shifts to 140
    // and gives cell 2.
    if (!(n >= 0) || n > size) return -1;
    return static_cast<int16_t>(n);
}

int16_t VX_Map::ConvertX(double X) const {
    return ConvertAxis(X, CellTwips(), mX_Size);
}
int16_t VX_Map::ConvertY(double Y) const {
    return ConvertAxis(Y, CellTwips(), mY_Size);
}

// ---- Journaled edits -------------------------------------------------------

void VX_Map::AddBlock(int16_t X, int16_t Y, int16_t BlockType) {
    // No NotifyChanged here: the block list's BlockAdded callback raises it.
    MapChangeScope scope(*this);
    PushUndo("AB", X, Y, BlockType);
    mBlocks.Add(X, Y, BlockType);
    mChanged = true;
}

void VX_Map::DeleteBlock(int X, int Y) {
    // The block whose top-left cell this is. Where blocks overlap, the first
    // block covering the cell may be another one; journaling that one's type
    // or removing its start points would make undo put back the wrong block.
    DeleteBlockAt(mBlocks.PositionAt(X, Y));
}

void VX_Map::DeleteBlockAt(int position) {
    MapChangeScope scope(*this);
    // Positions outside 1..Count, such as 0, change nothing.
    if (position < 1 || position > mBlocks.Count()) return;
    const Block b = mBlocks.Item(position);
    // The block's start points are deleted and journaled before the block itself.
    for (const auto& offset : mCatalogue.StartOffsets(b.Block_Type)) {
        DeleteStartPoint(NumberText::ToInt16(b.X + offset.column),
                         NumberText::ToInt16(b.Y + offset.row));
    }
    PushUndo("DB", b.X, b.Y, b.Block_Type);
    mBlocks.RemoveAt(position);
    mChanged = true;
    NotifyChanged();
}

void VX_Map::AddStartPoint(int16_t X, int16_t Y) {
    MapChangeScope scope(*this);
    PushUndo("AS", X, Y, 0);
    mStartPoints.Add(X, Y);
    mChanged = true;
    NotifyChanged();
}

void VX_Map::DeleteStartPoint(int X, int Y) {
    MapChangeScope scope(*this);
    // Only journals when a start point is there, so no undo step records a deletion that did
    // nothing.
    if (IsStartPoint(X, Y) == 0) return;
    PushUndo("DS", X, Y, 0);
    mStartPoints.Remove(X, Y);
    mChanged = true;
    NotifyChanged();
}

static bool ValidSide(int n) {
    // Example: 64 passes; 66 fails, not a multiple of 4; 28 fails, below 32.
    return n >= 32 && n <= 200 && n % 4 == 0;
}

void VX_Map::ShrinkAxis(int limit, bool columns, bool& asked, bool& cancelled) {
    // Walk by position from the end, as the list would be walked by index: a
    // deletion may take an earlier block with the same top-left cell, and the
    // block then standing at this position is looked at again.
    for (int pos = mBlocks.Count(); pos >= 1; --pos) {
        // A deletion can shorten the list below pos, so positions past the end are skipped.
        if (pos > mBlocks.Count()) continue;
        const Block b = mBlocks.Item(pos);
        int extent =
            columns ? b.X + mCatalogue.X_Size(b.Block_Type) : b.Y + mCatalogue.Y_Size(b.Block_Type);
        // A block fits when its far edge, corner plus size, is within the limit: with limit 64, a
        // block at 62 four wide reaches 66 and is deleted.
        if (extent <= limit) continue;
        if (!asked) {
            asked = true;
            if (!mPrompt->OkCancel(ShrinkWarning(), AppInfo::kTitle, Prompt::Icon::Warning)) {
                cancelled = true;
                return;
            }
        }
        DeleteBlock(b.X, b.Y);
    }
}

VX_Map::ResizeResult VX_Map::ChangeSize(int NewX_Size, int NewY_Size) {
    MapChangeScope scope(*this);
    if (!ValidSide(NewX_Size)) return ResizeResult::InvalidSize;
    bool cancelled = false;
    if (NewX_Size < mX_Size) {
        bool asked = false;
        ShrinkAxis(NewX_Size, true, asked, cancelled);
        if (cancelled) return ResizeResult::Cancelled;
    }
    if (!ValidSide(NewY_Size)) return ResizeResult::InvalidSize;
    if (NewY_Size < mY_Size) {
        bool asked = false;
        ShrinkAxis(NewY_Size, false, asked, cancelled);
        if (cancelled) return ResizeResult::Cancelled;
    }
    if (NewX_Size == mX_Size && NewY_Size == mY_Size) return ResizeResult::Unchanged;
    mChanged = true;
    if (mX_Size >= 32) PushUndo("CS", mX_Size, mY_Size, 0);
    mX_Size = static_cast<int16_t>(NewX_Size);
    mY_Size = static_cast<int16_t>(NewY_Size);
    NotifyChanged();
    return ResizeResult::Resized;
}

MapSnapshot VX_Map::Snapshot() const {
    MapSnapshot copy;
    copy.xSize = mX_Size;
    copy.ySize = mY_Size;
    copy.version = mVersion;
    copy.blocks.reserve(size_t(mBlocks.Count()));
    // Blocks and start points are copied in list order, so ReplaceContents rebuilds them with the
    // same positions and numbers.
    mBlocks.ForEach([&](const Block& b) { copy.blocks.push_back(b); });
    copy.startPoints.reserve(size_t(mStartPoints.Count()));
    mStartPoints.ForEach([&](const Start_Point& s) { copy.startPoints.push_back(s); });
    return copy;
}

void VX_Map::ReplaceContents(const MapSnapshot& content) {
    MapChangeScope scope(*this);
    mBlocks.Clear();
    mStartPoints.Clear();
    mX_Size = content.xSize;
    mY_Size = content.ySize;
    mVersion = content.version;
    mBlocks.Reserve(int(content.blocks.size()));
    // Each Add goes through the observer, so mIndex is rebuilt along with the list.
    for (const Block& b : content.blocks) mBlocks.Add(b.X, b.Y, b.Block_Type);
    for (const Start_Point& s : content.startPoints) mStartPoints.Add(s.X, s.Y);
    mGroups.Clear();
    // Journals and groups are cleared, so undo cannot reach back past a replacement.
    ClearJournals();
    NotifyChanged();
}
