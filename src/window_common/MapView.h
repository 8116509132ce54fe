#pragma once

#include <QString>
#include <functional>

#include "PictureWidget.h"

class QMimeData;
class QPainter;

// A map picture: reports the pointer's movement and the mouse buttons over
// it, and, when a window asks for it, takes drops of one kind of data. All
// positions it reports are pixels of the unzoomed picture, so whoever
// listens works the same at every zoom. A window may paint marks over the
// picture; they never reach the surface.
class MapView : public PictureWidget {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);

    // Drops carrying this MIME type are taken and reported; empty: none.
    void AcceptDropsOf(const QString& mimeType);

    // Paints over the picture after each repaint: the painter works in
    // widget pixels (picture pixels times the zoom), clipped to `exposed`.
    using Overlay = std::function<void(QPainter& painter, const QRect& exposed)>;
    void SetOverlay(Overlay overlay) { mOverlay = std::move(overlay); }

signals:
    void PointerMoved(QPoint pos);
    void MouseReleased(Qt::MouseButton button, QPoint pos);
    void Dropped(const QMimeData* data, QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Takes(const QMimeData* data) const;

    QString mDropType;
    Overlay mOverlay;
};
