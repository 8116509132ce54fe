#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

#include "CellTransform.h"
#include "MapEditResult.h"
#include "MapRegion.h"

class VX_Map;

// Selection and paste on one map, on plain cells: the rubber band a left drag
// draws in selection mode, the box it leaves selected, the region that waits
// to be pasted and follows the pointer, and the commands on the selection,
// each handed to the map as one journal step. No widgets: the window feeds it
// cells and shows what it reports.
class RegionTool {
public:
    explicit RegionTool(VX_Map& map) : mMap(map) {}

    // Selection mode. Leaving it clears the selection and a waiting paste.
    bool Active() const { return mActive; }
    void SetActive(bool on);

    // The rubber band, from the cell of the press to the cell under the
    // pointer, both inside the box; cells off the map are taken to its edge.
    void BeginBand(QPoint cell);
    void DragBand(QPoint cell);
    // Ends the band: its box becomes the selection.
    void EndBand(QPoint cell);
    bool Banding() const { return mBanding; }
    QRect Band() const;

    // The selected box (empty: nothing selected) and what lies wholly inside it.
    QRect Selection() const { return mSelection; }
    bool HasSelection() const { return !mSelection.isEmpty(); }
    void ClearSelection();
    MapRegion Selected() const;
    // The cells of the selected blocks, in map cells, for their outlines.
    std::vector<QRect> SelectedFootprints() const;

    // A region waiting to be placed: its box follows the pointer, centred on
    // the cell under it.
    void BeginPaste(MapRegion region, QPoint pointer);
    bool Pasting() const { return mPaste.has_value(); }
    void MovePaste(QPoint pointer);
    // The map cells the waiting region would take.
    QRect PasteBox() const;
    const MapRegion* PasteRegion() const { return mPaste ? &*mPaste : nullptr; }
    // Places the waiting region where its box stands; when placed, the box
    // becomes the selection. A refusal keeps it waiting and names the cell
    // in the way.
    MapEditResult PlacePaste();
    void CancelPaste() { mPaste.reset(); }

    // Escape: a waiting paste goes, else the selection; false when there was
    // neither.
    bool Escape();

    // The commands on the selection; each is refused with a reason when
    // nothing is selected.
    MapEditResult Cut(MapRegion* taken);
    MapEditResult Delete();
    // A turn by 90 or 270 degrees keeps the box's top-left cell and swaps its sides.
    MapEditResult Transform(CellTransform transform);
    MapEditResult Fill(int blockType);

    // The box of cells between two cells, both included, within the map.
    QRect BoxBetween(QPoint a, QPoint b) const;

    static QString NothingSelected();

private:
    QPoint Clamped(QPoint cell) const;

    VX_Map& mMap;
    bool mActive = false;
    bool mBanding = false;
    QPoint mBandFrom;
    QPoint mBandTo;
    QRect mSelection;
    std::optional<MapRegion> mPaste;
    QPoint mPasteAt;  // top-left cell of the waiting region's box
};
