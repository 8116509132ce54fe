#include "WorkspaceRoom.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

QMdiSubWindow* WorkspaceRoom::NormalWindowOf(const QWidget& window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    // A workspace not yet shown has no size to go by.
    if (sub == nullptr || sub->mdiArea() == nullptr || !sub->mdiArea()->isVisible()) return nullptr;
    if (sub->isMaximized() || sub->isMinimized()) return nullptr;
    return sub;
}

namespace {

// The workspace window's frame and title bar round the window.
QSize FrameOf(const QMdiSubWindow& sub) {
    const QMargins m = sub.contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

}  // namespace

QSize WorkspaceRoom::For(const QWidget& window) {
    const QMdiSubWindow* sub = NormalWindowOf(window);
    if (sub == nullptr) return QSize();
    return (sub->mdiArea()->viewport()->size() - FrameOf(*sub)).expandedTo(QSize(0, 0));
}

void WorkspaceRoom::Resize(QWidget& window, const QSize& size) {
    QMdiSubWindow* sub = NormalWindowOf(window);
    if (sub == nullptr) {
        window.resize(size);
        return;
    }
    sub->resize(size + FrameOf(*sub));
    // The whole window, title bar and all, inside the workspace; where it
    // is larger than the workspace, its top-left corner stays in sight.
    const QSize room = sub->mdiArea()->viewport()->size();
    const QRect placed = sub->geometry();
    const int left = std::max(0, std::min(placed.left(), room.width() - placed.width()));
    const int top = std::max(0, std::min(placed.top(), room.height() - placed.height()));
    sub->move(left, top);
}
