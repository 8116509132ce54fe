/*
 * Builds the palette surface from the catalogue types that pass the district filter in mShown, and
 * maps surface pixels back to types through the cell geometry for presses and tool tips. A
 * district change rebuilds mShown, redraws, and restores the selection frame that the redraw
 * cleared. The scroll bar only moves the surface, which is always drawn whole.
 */
#include "BlockPalette.h"

#include <QHelpEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolTip>

#include "AppInfo.h"
#include "BlockDrag.h"
#include "DragLauncher.h"
#include "PaletteGeometry.h"
#include "PictureWidget.h"
#include "ScreenTwips.h"

using namespace PaletteGeometry;

// The catalogue is held by value. ListShownTypes must run before DrawPalette, which lays out the
// cells from mShown.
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
    // Scrolling never redraws; ScrollTo just shifts the surface up inside the panel.
    connect(mScroll, &QScrollBar::valueChanged, this, &BlockPalette::ScrollTo);
    connect(mSurface, &PictureWidget::MousePressed, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos, QPoint) {
                PressAt(buttons, pos);
            });
    // Tool-tip events on the surface are answered in eventFilter.
    mSurface->installEventFilter(this);
    ListShownTypes();
    DrawPalette();
}

void BlockPalette::ListShownTypes() {
    mShown.clear();
    // The bound is inclusive, so with every type shown, Count 3 gives four cells (types 0 to 3).
    for (int type = 0; type <= mCatalogue.Count(); ++type) {
        if (mDistrict == 0 || mCatalogue.Class(type) == mDistrict) mShown << type;
    }
}

void BlockPalette::DrawPalette() {
    // Showing every type, cell i holds type i and the last cell is Count.
    const int last = int(mShown.size()) - 1;
    const int tx = ScreenTwips::PerPixelX();
    const int ty = ScreenTwips::PerPixelY();
    PictureSurface& pic = mSurface->Surface();
    mSurface->move(0, 0);
    // Sizes are in pixels, and the surface takes twips: each is multiplied by the screen factor
    // (15 at 96 dpi).
    pic.SetSizeTwips(double(kWidth) * tx, double(SurfaceHeight(last)) * ty);
    pic.SetBackColor(Background());
    pic.Clear();
    for (int cell = 0; cell <= last; ++cell) {
        const int type = mShown.at(cell);
        const QPoint o = Origin(cell);
        pic.DrawPicture(mCatalogue.Picture(type), o.x() * tx, o.y() * ty);
        // Each block cell is 4 pixels in the palette, so a 2 × 3 block gets an 8 × 12 pixel box
        // around its picture.
        const int w = 4 * mCatalogue.X_Size(type);
        const int h = 4 * mCatalogue.Y_Size(type);
        pic.DrawBox(o.x() * tx, o.y() * ty, (o.x() + w) * tx, (o.y() + h) * ty, Qt::black);
    }
    mScroll->setSingleStep(1);
    mSurface->Refresh();
}

void BlockPalette::DrawPaletteFrame(int type, const QColor& colour) {
    if (!mCatalogue.IsValidType(type)) return;
    const int cell = int(mShown.indexOf(type));
    if (cell < 0) return;
    const int tx = ScreenTwips::PerPixelX();
    const int ty = ScreenTwips::PerPixelY();
    const QPoint o = Origin(cell);
    const int w = 4 * mCatalogue.X_Size(type);
    const int h = 4 * mCatalogue.Y_Size(type);
    PictureSurface& pic = mSurface->Surface();
    // Two rings 1 and 2 pixels outside the block's box, each 2 × ring wider and taller: with the
    // origin at (10,20) and w 8, ring 1 spans x 9 to 19 and ring 2 spans x 8 to 20.
    for (int ring = 1; ring <= 2; ++ring) {
        const int x = o.x() - ring;
        const int y = o.y() - ring;
        pic.DrawBox(x * tx, y * ty, (x + w + 2 * ring) * tx, (y + h + 2 * ring) * ty, colour);
    }
    mSurface->Refresh();
}

void BlockPalette::SelectPaletteBlock(int type) {
    // The old frame is erased by drawing it in the background colour; a type the current district
    // hides has no cell, so nothing is drawn for it.
    DrawPaletteFrame(mSelectedBlockType, Background());
    mSelectedBlockType = static_cast<int16_t>(type);
    mSelectionShown = true;
    DrawPaletteFrame(mSelectedBlockType, Highlight());
}

void BlockPalette::SetDistrict(int district) {
    // Leaving early for the same district keeps the scroll position and skips a redraw.
    if (district == mDistrict) return;
    mDistrict = district;
    ListShownTypes();
    mScroll->setValue(0);
    DrawPalette();
    // DrawPalette cleared the surface, so the frame is drawn again, but only once the user has
    // selected a type.
    if (mSelectionShown) DrawPaletteFrame(mSelectedBlockType, Highlight());
    // The shown types set the surface height, so the scroll range is worked out anew.
    UpdateScrollBar();
}

int BlockPalette::TypeAtPixel(QPoint pos) const {
    const int cell = TypeAt(pos.x(), pos.y(), int(mShown.size()) - 1);
    return cell < 0 ? -1 : mShown.at(cell);
}

QString BlockPalette::DistrictName(int district) {
    switch (district) {
        case 1:
            return QStringLiteral("Slum");
        case 2:
            return QStringLiteral("Middle class");
        case 3:
            return QStringLiteral("Center");
        default:
            return QStringLiteral("none");
    }
}

QString BlockPalette::BlockToolTip(const BlockInfo& catalogue, int type) {
    const QString head = QStringLiteral("Type %1").arg(type);
    const int w = catalogue.X_Size(type);
    const int h = catalogue.Y_Size(type);
    // A width or height of 0 or less is how the catalogue marks a type with no block.
    if (w <= 0 || h <= 0) return head + QStringLiteral("\nNo block of this type in the catalogue");
    // Each site as column,row counted from the block's top-left cell, the
    // way the status box gives a map cell.
    QStringList sites;
    for (const BlockInfo::Offset& o : catalogue.StartOffsets(type))
        sites << QStringLiteral("%1,%2").arg(o.column).arg(o.row);
    const QString hq = sites.isEmpty() ? QStringLiteral("none")
                                       : QStringLiteral("%1, at %2 (column,row in the block)")
                                             .arg(sites.size())
                                             .arg(sites.join(QStringLiteral("; ")));
    return head + QStringLiteral("\nDistrict: ") + DistrictName(catalogue.Class(type)) +
           QStringLiteral("\nSize: %1 \u00d7 %2 cells").arg(w).arg(h) +
           QStringLiteral("\nHeadquarters sites: ") + hq;
}

QString BlockPalette::ToolTipAt(QPoint pos) const {
    const int type = TypeAtPixel(pos);
    return type < 0 ? QString() : BlockToolTip(mCatalogue, type);
}

bool BlockPalette::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mSurface || event->type() != QEvent::ToolTip)
        return QWidget::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(mSurface->ToPicture(help->pos()));
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, mSurface);
    // Returning true keeps the base class from showing its own tool tip.
    return true;
}

void BlockPalette::PressAt(Qt::MouseButtons buttons, QPoint pos) {
    const int type = TypeAtPixel(pos);
    if (type < 0) return;
    // Any buttons other than the left alone (right, middle, or left with right) select the type
    // instead of dragging it.
    if (buttons != Qt::LeftButton) {
        SelectPaletteBlock(type);
        return;
    }
    mDragBlock = Block{};
    mDragBlock.Block_Type = static_cast<int16_t>(type);
    BlockDrag drag;
    drag.mode = BlockDrag::Add();
    drag.block = mDragBlock;
    drag.pictureSize = mCatalogue.Picture(type).size();
    // Without a zoom callback the outline is drawn at zoom 1.
    const int zoom = mDropZoom ? mDropZoom() : 1;
    mLauncher.Launch(mSurface, drag, BlockDrag::AtZoom(mCatalogue.Picture(type), zoom));
}

void BlockPalette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScrollBar();
}

void BlockPalette::UpdateScrollBar() {
    const int ty = ScreenTwips::PerPixelY();
    mScroll->move(width() - mScroll->sizeHint().width(), 0);
    // The surface and panel heights go in as twips (pixels × ty), with the current page step.
    const Scroll s =
        ScrollFor(double(mSurface->height()) * ty, double(height()) * ty, ty, mScroll->pageStep());
    if (!s.visible) {
        mScroll->hide();
        // Going back to 0 fires valueChanged, which moves a surface that had been scrolled back to
        // the top.
        mScroll->setValue(0);
        return;
    }
    mScroll->resize(mScroll->sizeHint().width(), height());
    mScroll->setMaximum(s.maximum);
    mScroll->setPageStep(s.largeChange);
    mScroll->show();
    mScroll->raise();
}

void BlockPalette::ScrollTo(int value) {
    // Each scroll step is one kPitch of pixels: value 3 moves the surface up 3 × kPitch.
    mSurface->move(0, -value * kPitch);
}
