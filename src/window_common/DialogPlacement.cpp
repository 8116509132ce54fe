#include "DialogPlacement.h"

#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace DialogPlacement {

namespace {

// The workspace window that holds the widget, else its own window.
const QWidget* WindowOf(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(w) != nullptr || w->isWindow()) return w;
    }
    return widget;
}

}  // namespace

void CentreOver(QWidget& dialog, const QWidget* over) {
    if (over == nullptr) return;
    const QWidget* window = WindowOf(over);
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    dialog.ensurePolished();
    const QSize size = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    QRect box(QPoint(0, 0), size);
    box.moveCenter(area.center());
    // A window partly off the screen must not take its dialog with it.
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        box.moveLeft(std::max(room.left(), std::min(box.left(), room.right() - box.width() + 1)));
        box.moveTop(std::max(room.top(), std::min(box.top(), room.bottom() - box.height() + 1)));
    }
    dialog.move(box.topLeft());
}

}  // namespace DialogPlacement
