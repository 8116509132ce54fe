#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

#include "Block.h"
#include "BlockInfo.h"

class DragLauncher;
class PictureWidget;
class QScrollBar;

// The palette panel down the left of the frame: a picture of every catalogued
// block type in two columns, the selected type framed in red, and a scroll bar
// when the panel is shorter than the palette. A right press selects a type; a
// left press starts an "Add" drag of it.
class BlockPalette : public QWidget {
    Q_OBJECT

public:
    BlockPalette(const BlockInfo& catalogue, DragLauncher& launcher, QWidget* parent = nullptr);

    int16_t SelectedBlockType() const { return mSelectedBlockType; }
    void SelectPaletteBlock(int type);
    // A press on the palette surface at a pixel position.
    void PressAt(Qt::MouseButtons buttons, QPoint pos);

    PictureWidget* Surface() const { return mSurface; }
    QScrollBar* ScrollBar() const { return mScroll; }
    // The block the last left press started to drag (only its type is set).
    const Block& LastDragBlock() const { return mDragBlock; }

    static QColor Background() { return QColor(255, 255, 224); }
    static QColor Highlight() { return QColor(255, 0, 0); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawPalette();
    void DrawPaletteFrame(int type, const QColor& colour);
    void UpdateScrollBar();
    void ScrollTo(int value);

    BlockInfo mCatalogue;
    DragLauncher& mLauncher;
    PictureWidget* mSurface;
    QScrollBar* mScroll;
    int16_t mSelectedBlockType = 0;
    Block mDragBlock;
};
