/*
 * Holds the map view in a frame with two scroll bars and a background strip behind each; scrolling
 * moves the view by the negated bar value, so a value is a pixel offset. Relayout runs on every
 * resize and can be called after the picture changes size: it asks ScrollLayout which bars to show
 * and with what maximum, page step and length, working in twips and converting back to pixels.
 */
#include "MapArea.h"

#include <QScrollBar>

#include "AppInfo.h"
#include "MapView.h"
#include "ScrollLayout.h"

namespace {

const QColor kBackground(255, 255, 224);

// A strip fills the whole edge behind its bar, since the bar may be shorter than that edge.
QWidget* Strip(QWidget* parent, const char* name) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QString::fromLatin1(name));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, kBackground);
    strip->setPalette(pal);
    return strip;
}

}  // namespace

MapArea::MapArea(QWidget* parent)
    : QWidget(parent),
      mView(new MapView(this)),
      mVBar(new QScrollBar(Qt::Vertical, this)),
      mHBar(new QScrollBar(Qt::Horizontal, this)),
      mRight(Strip(this, "picMapRight")),
      mBottom(Strip(this, "picMapBottom")) {
    setObjectName(QStringLiteral("picMapFrame"));
    mVBar->setObjectName(QStringLiteral("vscMap"));
    mHBar->setObjectName(QStringLiteral("hscMap"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    for (QScrollBar* bar : {mVBar, mHBar}) {
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->hide();
    }
    mRight->hide();
    mBottom->hide();
    // A value v places the view at -v on that axis and keeps the other coordinate.
    connect(mVBar, &QScrollBar::valueChanged, this, [this](int v) { mView->move(mView->x(), -v); });
    connect(mHBar, &QScrollBar::valueChanged, this, [this](int v) { mView->move(-v, mView->y()); });
}

void MapArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void MapArea::Relayout() {
    const int tx = AppInfo::Twips::PerPixelX;
    const int ty = AppInfo::Twips::PerPixelY;
    const int barW = mVBar->sizeHint().width();
    const int barH = mHBar->sizeHint().height();
    const int fw = width();
    const int fh = height();
    // Too narrow to hold even a scroll bar: leave everything as it is.
    if (fw <= barW) return;
    const ScrollLayout layout = ScrollLayout::For(
        double(mView->width()) * tx, double(mView->height()) * ty, double(fw) * tx, double(fh) * ty,
        double(barW) * tx, double(barH) * ty, tx, ty);
    // Returns whether the bar is shown; a hidden bar goes back to 0 so no offset remains.
    const auto place = [](QScrollBar* bar, QWidget* strip, const ScrollLayout::Axis& axis,
                          QRect barRect, QRect stripRect) {
        if (!axis.visible) {
            bar->hide();
            strip->hide();
            bar->setValue(0);
            return false;
        }
        bar->setMaximum(axis.maximum);
        // A largeChange of 0 keeps the page step the bar already had.
        if (axis.largeChange > 0) bar->setPageStep(axis.largeChange);
        strip->setGeometry(stripRect);
        bar->setGeometry(barRect);
        strip->show();
        bar->show();
        strip->raise();
        bar->raise();
        return true;
    };
    // The lengths go back from twips to pixels by integer division: 3000 twips at 15 per pixel
    // gives 200 pixels.
    const int vLen = int(layout.vertical.lengthTwips) / ty;
    const int hLen = int(layout.horizontal.lengthTwips) / tx;
    // The bar takes its computed length, while its strip spans the full height of the frame.
    if (!place(mVBar, mRight, layout.vertical, QRect(fw - barW, 0, barW, vLen),
               QRect(fw - barW, 0, barW, fh)))
        mView->move(mView->x(), 0);
    if (!place(mHBar, mBottom, layout.horizontal, QRect(0, fh - barH, hLen, barH),
               QRect(0, fh - barH, fw, barH)))
        mView->move(0, mView->y());
    // Keep the picture where the bars say, also after the picture shrank.
    mView->move(-mHBar->value(), -mVBar->value());
}
