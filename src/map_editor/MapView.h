#pragma once

#include "BlockDrag.h"
#include "PictureWidget.h"

// The map picture of a map window: reports the pointer's movement over it and
// takes drops of our own block drags.
class MapView : public PictureWidget {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);

signals:
    void PointerMoved(QPoint pos);
    void BlockDropped(const BlockDrag& drag, QPoint pos);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
