#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "Block.h"
#include "BlockInfo.h"

class DragLauncher;
class PictureWidget;
class QScrollBar;

// The palette panel down the left of the frame: a picture of every catalogued
// block type in two columns, the selected type framed in red, and a scroll bar
// when the panel is shorter than the palette. A right press selects a type; a
// left press starts an "Add" drag of it. Resting the pointer on a picture
// tells the block's type, district, size and headquarters sites. The palette
// can show one district only; its pictures then fill the cells from the first
// on, with the same geometry and hit rules.
class BlockPalette : public QWidget {
    Q_OBJECT

public:
    BlockPalette(const BlockInfo& catalogue, DragLauncher& launcher, QWidget* parent = nullptr);

    int16_t SelectedBlockType() const { return mSelectedBlockType; }
    void SelectPaletteBlock(int type);
    // A press on the palette surface at a pixel position.
    void PressAt(Qt::MouseButtons buttons, QPoint pos);
    // The zoom of the map a drag will most likely be dropped on; the outline
    // that follows the pointer is drawn at that zoom, so it covers the cells
    // the block will take. Without one the outline is the picture's size.
    void SetDropZoom(std::function<int()> zoom) { mDropZoom = std::move(zoom); }

    // The district shown: 0 every type (the default), 1 slum, 2 middle
    // class, 3 center (the catalogue's class numbers).
    void SetDistrict(int district);
    int District() const { return mDistrict; }
    // The block types in the palette's cells, first cell first.
    const QList<int>& ShownTypes() const { return mShown; }
    // The block type under a pixel of the surface; -1 for a gap, a margin or
    // a cell with no type.
    int TypeAtPixel(QPoint pos) const;
    // The tool tip for a pixel of the surface; empty where no type is.
    QString ToolTipAt(QPoint pos) const;
    // Type number, district, size in cells and headquarters sites of a type.
    static QString BlockToolTip(const BlockInfo& catalogue, int type);
    // "Slum", "Middle class" or "Center" for classes 1 to 3; "none" else.
    static QString DistrictName(int district);

    PictureWidget* Surface() const { return mSurface; }
    QScrollBar* ScrollBar() const { return mScroll; }
    // The block the last left press started to drag (only its type is set).
    const Block& LastDragBlock() const { return mDragBlock; }

    static QColor Background() { return QColor(255, 255, 224); }
    static QColor Highlight() { return QColor(255, 0, 0); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawPalette();
    void DrawPaletteFrame(int type, const QColor& colour);
    void UpdateScrollBar();
    void ScrollTo(int value);
    void ListShownTypes();

    BlockInfo mCatalogue;
    DragLauncher& mLauncher;
    PictureWidget* mSurface;
    QScrollBar* mScroll;
    int16_t mSelectedBlockType = 0;
    // No frame is drawn for the selection until the user first selects.
    bool mSelectionShown = false;
    int mDistrict = 0;
    QList<int> mShown;
    Block mDragBlock;
    std::function<int()> mDropZoom;
};
