#pragma once

#include <QImage>
#include <QPoint>

#include "BlockDrag.h"

class QWidget;

// Starts a drag of a block. The editor runs a real drag, which only returns
// when the button is released; tests record the drag instead and deliver the
// drop themselves.
class DragLauncher {
public:
    virtual ~DragLauncher() = default;
    enum class Outcome {
        Dropped,    // a drop target took the drag
        Cancelled,  // released elsewhere, or Escape
        Clicked,    // released where it was pressed, without moving
    };
    virtual Outcome Launch(QWidget* source, const BlockDrag& drag, const QImage& picture) = 0;
};

// The real drag: the outline follows the pointer with the picture's centre
// under it; there is no movement threshold.
class QtDragLauncher : public DragLauncher {
public:
    Outcome Launch(QWidget* source, const BlockDrag& drag, const QImage& picture) override;
};
