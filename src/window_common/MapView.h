#pragma once

#include <QString>

#include "PictureWidget.h"

class QMimeData;

// A map picture: reports the pointer's movement and the mouse buttons over
// it, and, when a window asks for it, takes drops of one kind of data.
class MapView : public PictureWidget {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);

    // Drops carrying this MIME type are taken and reported; empty: none.
    void AcceptDropsOf(const QString& mimeType);

signals:
    void PointerMoved(QPoint pos);
    void MouseReleased(Qt::MouseButton button, QPoint pos);
    void Dropped(const QMimeData* data, QPoint pos);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Takes(const QMimeData* data) const;

    QString mDropType;
};
