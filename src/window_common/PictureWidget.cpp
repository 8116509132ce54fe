#include "PictureWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "AppInfo.h"
#include "ScreenTwips.h"

namespace {

int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0) && (a < 0));
}

}  // namespace

PictureWidget::PictureWidget(QWidget* parent)
    : QWidget(parent), mSurface(ScreenTwips::PerPixelX(), ScreenTwips::PerPixelY()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::Refresh() {
    const QSize size = mSurface.Image().size() * mZoom;
    if (size != this->size()) resize(size);
    update();
}

void PictureWidget::SetZoom(int zoom) {
    zoom = qMax(1, zoom);
    if (zoom == mZoom) return;
    mZoom = zoom;
    Refresh();
}

QPoint PictureWidget::ToPicture(QPoint widgetPos) const {
    return QPoint(FloorDiv(widgetPos.x(), mZoom), FloorDiv(widgetPos.y(), mZoom));
}

QRect PictureWidget::FromPicture(const QRect& pictureRect) const {
    return QRect(pictureRect.topLeft() * mZoom, pictureRect.size() * mZoom);
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    const QRect covered = r & FromPicture(mSurface.Image().rect());
    // Only what the picture does not cover needs the background colour:
    // filling the rest first would paint every pixel twice.
    for (const QRect& part : QRegion(r) - QRegion(covered))
        painter.fillRect(part, mSurface.BackColor());
    if (covered.isEmpty()) return;
    if (mZoom == 1) {
        painter.drawImage(covered.topLeft(), mSurface.Image(), covered);
        return;
    }
    // Only the picture pixels under the exposed part are enlarged, each to a
    // solid square (no smoothing), so a zoomed map costs no more to paint
    // than the part of it that shows.
    const QRect source(ToPicture(covered.topLeft()), ToPicture(covered.bottomRight()));
    painter.drawImage(FromPicture(source), mSurface.Image(), source);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    emit MousePressed(event->buttons(), event->modifiers(), ToPicture(event->position().toPoint()),
                      event->globalPosition().toPoint());
}
