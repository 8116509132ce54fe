#include "PictureWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "AppInfo.h"

PictureWidget::PictureWidget(QWidget* parent)
    : QWidget(parent), mSurface(AppInfo::Twips::PerPixelX, AppInfo::Twips::PerPixelY) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::Refresh() {
    const QSize size = mSurface.Image().size();
    if (size != this->size()) resize(size);
    update();
}

void PictureWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    const QRect covered = r & mSurface.Image().rect();
    // Only what the picture does not cover needs the background colour:
    // filling the rest first would paint every pixel twice.
    for (const QRect& part : QRegion(r) - QRegion(covered))
        painter.fillRect(part, mSurface.BackColor());
    if (!covered.isEmpty()) painter.drawImage(covered.topLeft(), mSurface.Image(), covered);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    emit MousePressed(event->buttons(), event->modifiers(), event->position().toPoint(),
                      event->globalPosition().toPoint());
}
