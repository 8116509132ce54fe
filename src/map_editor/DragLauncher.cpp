#include "DragLauncher.h"

#include <QCursor>
#include <QDrag>
#include <QPixmap>
#include <QWidget>

DragLauncher::Outcome QtDragLauncher::Launch(QWidget* source, const BlockDrag& drag,
                                             const QImage& picture) {
    const QPoint pressedAt = QCursor::pos();
    auto* qdrag = new QDrag(source);
    qdrag->setMimeData(drag.ToMime());
    const QPixmap outline = BlockDrag::Outline(picture);
    qdrag->setPixmap(outline);
    qdrag->setHotSpot(QPoint(outline.width() / 2, outline.height() / 2));
    if (qdrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction) != Qt::IgnoreAction)
        return Outcome::Dropped;
    // A release without any movement reaches no drop target; the window
    // treats it as a drop where the button went down.
    return QCursor::pos() == pressedAt ? Outcome::Clicked : Outcome::Cancelled;
}
