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
    painter.fillRect(r, mSurface.BackColor());
    painter.drawImage(r.topLeft(), mSurface.Image(), r);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    emit MousePressed(event->buttons(), event->modifiers(), event->position().toPoint(),
                      event->globalPosition().toPoint());
}
