/*
 * Turns pointer motion and drops on the map picture into signals carrying widget coordinates.
 * Mouse tracking makes motion report even with no button held. Drags are accepted only when they
 * carry the block-drag MIME format.
 */
#include "MapView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

MapView::MapView(QWidget* parent) : PictureWidget(parent) {
    setObjectName(QStringLiteral("picMap"));
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::ClickFocus);
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    emit PointerMoved(event->position().toPoint());
}

void MapView::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends move and drop events only to a widget that accepts the drag here.
    if (event->mimeData()->hasFormat(BlockDrag::MimeType())) event->acceptProposedAction();
}

void MapView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(BlockDrag::MimeType())) event->acceptProposedAction();
}

void MapView::dropEvent(QDropEvent* event) {
    const auto drag = BlockDrag::FromMime(event->mimeData());
    // An empty result from FromMime leaves the drop unaccepted and emits nothing.
    if (!drag) return;
    event->acceptProposedAction();
    emit BlockDropped(*drag, event->position().toPoint());
}
