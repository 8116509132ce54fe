/*
 * Builds the palette panel: a picture surface holding every catalogue picture with a black box
 * around each, a vertical scroll bar that moves that surface, and press handling that either
 * frames a type as selected or hands an "Add" drag to the launcher. Positions come from
 * PaletteGeometry (Origin, TypeAt, SurfaceHeight, ScrollFor), while drawing on the surface is in
 * twips, so every pixel position is multiplied by the per-pixel twip factors. The selection frame
 * is erased by redrawing its rings in the background colour, so the old frame must be cleared
 * before the new type is stored and framed.
 */
#include "BlockPalette.h"

#include <QResizeEvent>
#include <QScrollBar>

#include "AppInfo.h"
#include "BlockDrag.h"
#include "DragLauncher.h"
#include "PaletteGeometry.h"
#include "PictureWidget.h"

using namespace PaletteGeometry;

BlockPalette::BlockPalette(const BlockInfo& catalogue, DragLauncher& launcher, QWidget* parent)
    : QWidget(parent),
      mCatalogue(catalogue),
      mLauncher(launcher),
      mSurface(new PictureWidget(this)),
      mScroll(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("picTools"));
    mSurface->setObjectName(QStringLiteral("picTBar"));
    mScroll->setObjectName(QStringLiteral("vscTBar"));
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background());
    setPalette(pal);
    mScroll->setSingleStep(1);
    mScroll->setPageStep(20);
    mScroll->hide();
    // ScrollTo turns each step of the bar into one kPitch of surface movement.
    connect(mScroll, &QScrollBar::valueChanged, this, &BlockPalette::ScrollTo);
    connect(mSurface, &PictureWidget::MousePressed, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos, QPoint) {
                PressAt(buttons, pos);
            });
    DrawPalette();
}

void BlockPalette::DrawPalette() {
    const int count = mCatalogue.Count();
    const int tx = AppInfo::Twips::PerPixelX;
    const int ty = AppInfo::Twips::PerPixelY;
    PictureSurface& pic = mSurface->Surface();
    mSurface->move(0, 0);
    // The surface is sized for the whole catalogue at once; the panel only shows part of it and
    // the bar moves it.
    pic.SetSizeTwips(double(kWidth) * tx, double(SurfaceHeight(count)) * ty);
    pic.SetBackColor(Background());
    pic.Clear();
    // The bound is inclusive, so types 0 through count are drawn: count + 1 pictures.
    for (int type = 0; type <= count; ++type) {
        const QPoint o = Origin(type);
        pic.DrawPicture(mCatalogue.Picture(type), o.x() * tx, o.y() * ty);
        // The box is 4 pixels per unit of the type's size: a type with X_Size 3 gets a box 12
        // pixels wide from its origin.
        const int w = 4 * mCatalogue.X_Size(type);
        const int h = 4 * mCatalogue.Y_Size(type);
        pic.DrawBox(o.x() * tx, o.y() * ty, (o.x() + w) * tx, (o.y() + h) * ty, Qt::black);
    }
    mScroll->setSingleStep(1);
    mSurface->Refresh();
}

void BlockPalette::DrawPaletteFrame(int type, const QColor& colour) {
    // An invalid type draws nothing, so selecting or clearing one is harmless.
    if (!mCatalogue.IsValidType(type)) return;
    const int tx = AppInfo::Twips::PerPixelX;
    const int ty = AppInfo::Twips::PerPixelY;
    const QPoint o = Origin(type);
    const int w = 4 * mCatalogue.X_Size(type);
    const int h = 4 * mCatalogue.Y_Size(type);
    PictureSurface& pic = mSurface->Surface();
    // The two rings lie 1 and 2 pixels outside the black box: with origin x 10 and w 8, ring 1
    // spans 9 to 19 and ring 2 spans 8 to 20, leaving the box at 10 to 18 untouched.
    for (int ring = 1; ring <= 2; ++ring) {
        const int x = o.x() - ring;
        const int y = o.y() - ring;
        pic.DrawBox(x * tx, y * ty, (x + w + 2 * ring) * tx, (y + h + 2 * ring) * ty, colour);
    }
    mSurface->Refresh();
}

void BlockPalette::SelectPaletteBlock(int type) {
    DrawPaletteFrame(mSelectedBlockType, Background());
    mSelectedBlockType = static_cast<int16_t>(type);
    DrawPaletteFrame(mSelectedBlockType, Highlight());
}

void BlockPalette::PressAt(Qt::MouseButtons buttons, QPoint pos) {
    const int type = TypeAt(pos.x(), pos.y(), mCatalogue.Count());
    // A negative type means the press fell on no picture.
    if (type < 0) return;
    // Anything but the left button alone, such as a right press or left and right together, only
    // selects.
    if (buttons != Qt::LeftButton) {
        SelectPaletteBlock(type);
        return;
    }
    // A fresh Block carrying only its type, so the drop creates a new block; sourceWindow stays 0
    // to mark the palette.
    mDragBlock = Block{};
    mDragBlock.Block_Type = static_cast<int16_t>(type);
    BlockDrag drag;
    drag.mode = BlockDrag::Add();
    drag.block = mDragBlock;
    drag.pictureSize = mCatalogue.Picture(type).size();
    mLauncher.Launch(mSurface, drag, mCatalogue.Picture(type));
}

void BlockPalette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScrollBar();
}

void BlockPalette::UpdateScrollBar() {
    const int ty = AppInfo::Twips::PerPixelY;
    mScroll->move(width() - mScroll->sizeHint().width(), 0);
    const Scroll s =
        ScrollFor(double(mSurface->height()) * ty, double(height()) * ty, ty, mScroll->pageStep());
    // When the surface fits, the value goes back to 0, which through valueChanged moves the
    // surface back to the top.
    if (!s.visible) {
        mScroll->hide();
        mScroll->setValue(0);
        return;
    }
    mScroll->resize(mScroll->sizeHint().width(), height());
    mScroll->setMaximum(s.maximum);
    mScroll->setPageStep(s.largeChange);
    mScroll->show();
    // The bar is raised above the surface, which is a sibling child and would otherwise cover it.
    mScroll->raise();
}

void BlockPalette::ScrollTo(int value) {
    // A value of 3 moves the surface up by 3 * kPitch pixels.
    mSurface->move(0, -value * kPitch);
}
