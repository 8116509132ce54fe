/*
 * Shows the map picture and reports the mouse over it. Every position is turned into an unzoomed
 * picture pixel by ToPicture before a signal is emitted. Drops are taken only for the one MIME
 * type set, and an optional overlay is painted over the picture on each repaint.
 */
#include "MapView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

MapView::MapView(QWidget* parent) : PictureWidget(parent) {
    setObjectName(QStringLiteral("picMap"));
    setAccessibleName(QStringLiteral("Map picture"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

// An empty type turns drops off for the widget as a whole.
void MapView::AcceptDropsOf(const QString& mimeType) {
    mDropType = mimeType;
    setAcceptDrops(!mimeType.isEmpty());
}

// Takes nothing while no type is set, and nothing for missing data.
bool MapView::Takes(const QMimeData* data) const {
    return !mDropType.isEmpty() && data != nullptr && data->hasFormat(mDropType);
}

// The overlay runs after the picture, so its marks lie on top, and only within the exposed
// rectangle.
void MapView::paintEvent(QPaintEvent* event) {
    PictureWidget::paintEvent(event);
    if (!mOverlay) return;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    mOverlay(painter, event->rect());
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    emit PointerMoved(ToPicture(event->position().toPoint()));
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseReleased(event->button(), ToPicture(event->position().toPoint()));
}

// Not accepting the proposed action keeps the drag from being offered here, so no drop follows for
// other data.
void MapView::dragEnterEvent(QDragEnterEvent* event) {
    if (Takes(event->mimeData())) event->acceptProposedAction();
}

void MapView::dragMoveEvent(QDragMoveEvent* event) {
    if (Takes(event->mimeData())) event->acceptProposedAction();
}

void MapView::dropEvent(QDropEvent* event) {
    if (!Takes(event->mimeData())) return;
    event->acceptProposedAction();
    emit Dropped(event->mimeData(), ToPicture(event->position().toPoint()));
}
