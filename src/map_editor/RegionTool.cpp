/*
 * Keeps selection and paste state for one map and turns it into map edits. Pointer cells enter
 * through BeginBand, DragBand and EndBand; EndBand clamps the band into a box that becomes
 * mSelection. The commands read mSelection and hand it to VX_Map, and a transform resizes it
 * afterwards. A paste region waits in mPaste, its top-left cell kept in mPasteAt by MovePaste,
 * until PlacePaste succeeds. Leaving selection mode, or Escape, drops this state.
 */
#include "RegionTool.h"

#include <algorithm>

#include "VX_Map.h"

// Entering the mode keeps any state as it is; only leaving clears the band, the waiting paste and
// the selection.
void RegionTool::SetActive(bool on) {
    mActive = on;
    if (on) return;
    mBanding = false;
    mPaste.reset();
    mSelection = QRect();
}

// The max with 0 keeps the upper bound from going below 0 on a map with no cells, which std::clamp
// requires.
QPoint RegionTool::Clamped(QPoint cell) const {
    const int right = std::max(mMap.X_Size() - 1, 0);
    const int bottom = std::max(mMap.Y_Size() - 1, 0);
    return QPoint(std::clamp(cell.x(), 0, right), std::clamp(cell.y(), 0, bottom));
}

// On a 10 by 8 map, a=(-3,2) and b=(12,5) clamp to (0,2) and (9,5), giving a box 10 wide and 4
// high; both corner cells are included.
QRect RegionTool::BoxBetween(QPoint a, QPoint b) const {
    if (mMap.X_Size() < 1 || mMap.Y_Size() < 1) return QRect();
    const QPoint p = Clamped(a);
    const QPoint q = Clamped(b);
    return QRect(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                 QPoint(std::max(p.x(), q.x()), std::max(p.y(), q.y())));
}

void RegionTool::BeginBand(QPoint cell) {
    mBanding = true;
    mBandFrom = cell;
    mBandTo = cell;
}

void RegionTool::DragBand(QPoint cell) {
    if (mBanding) mBandTo = cell;
}

void RegionTool::EndBand(QPoint cell) {
    if (!mBanding) return;
    mBandTo = cell;
    mBanding = false;
    mSelection = BoxBetween(mBandFrom, mBandTo);
}

QRect RegionTool::Band() const {
    return mBanding ? BoxBetween(mBandFrom, mBandTo) : QRect();
}

void RegionTool::ClearSelection() {
    mSelection = QRect();
}

MapRegion RegionTool::Selected() const {
    return HasSelection() ? MapRegion::Take(mMap, mSelection) : MapRegion();
}

std::vector<QRect> RegionTool::SelectedFootprints() const {
    std::vector<QRect> cells;
    if (!HasSelection()) return cells;
    const BlockInfo& catalogue = mMap.Catalogue();
    // The region must outlive the loop: Blocks() refers into it.
    const MapRegion region = Selected();
    for (const Block& b : region.Blocks()) {
        // Block positions in the region are relative to its box, so the selection's top-left is
        // added back to get map cells.
        cells.emplace_back(b.X + mSelection.x(), b.Y + mSelection.y(),
                           catalogue.X_Size(b.Block_Type), catalogue.Y_Size(b.Block_Type));
    }
    return cells;
}

void RegionTool::BeginPaste(MapRegion region, QPoint pointer) {
    mPaste = std::move(region);
    MovePaste(pointer);
}

// A region 5 wide under pointer column 10 starts at column 8 and so covers columns 8 to 12.
void RegionTool::MovePaste(QPoint pointer) {
    if (!mPaste) return;
    // Centred on the pointer, as a dragged block is; the division truncates
    // toward zero as the placement of a single block does.
    mPasteAt = QPoint(pointer.x() - mPaste->Width() / 2, pointer.y() - mPaste->Height() / 2);
}

QRect RegionTool::PasteBox() const {
    if (!mPaste) return QRect();
    return QRect(mPasteAt, QSize(mPaste->Width(), mPaste->Height()));
}

MapEditResult RegionTool::PlacePaste() {
    if (!mPaste) return MapEditResult::Unchanged();
    const MapEditResult result = mMap.PasteRegion(*mPaste, mPasteAt.x(), mPasteAt.y());
    if (!result.refused()) {
        // The box may hang off the map, so the selection keeps only its part on the map: 4 by 3
        // placed at (-2,0) selects (0,0) 2 by 3.
        mSelection = PasteBox().intersected(QRect(0, 0, mMap.X_Size(), mMap.Y_Size()));
        mPaste.reset();
    }
    return result;
}

// The band always ends, and a waiting paste goes before the selection, so the first Escape keeps
// the selection.
bool RegionTool::Escape() {
    mBanding = false;
    if (mPaste) {
        mPaste.reset();
        return true;
    }
    if (!HasSelection()) return false;
    mSelection = QRect();
    return true;
}

QString RegionTool::NothingSelected() {
    return QStringLiteral("Nothing is selected: drag a box over the map in selection mode first.");
}

MapEditResult RegionTool::Cut(MapRegion* taken) {
    if (!HasSelection()) return MapEditResult::Refused(NothingSelected());
    return mMap.CutRegion(mSelection, taken);
}

MapEditResult RegionTool::Delete() {
    if (!HasSelection()) return MapEditResult::Refused(NothingSelected());
    return mMap.DeleteRegion(mSelection);
}

MapEditResult RegionTool::Transform(CellTransform transform) {
    if (!HasSelection()) return MapEditResult::Refused(NothingSelected());
    const MapEditResult result = mMap.TransformRegion(mSelection, transform);
    // Only a change that was done resizes the box; a refusal or no change leaves the selection as
    // it was.
    if (result.done()) {
        mSelection.setSize(transform.BoxAfter(mSelection.width(), mSelection.height()));
        mSelection = mSelection.intersected(QRect(0, 0, mMap.X_Size(), mMap.Y_Size()));
    }
    return result;
}

MapEditResult RegionTool::Fill(int blockType) {
    if (!HasSelection()) return MapEditResult::Refused(NothingSelected());
    return mMap.FillRegion(mSelection, blockType);
}
