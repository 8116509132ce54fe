#include "WorkspaceRoom.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

QMdiSubWindow* WorkspaceRoom::NormalWindowOf(const QWidget& window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (sub == nullptr || sub->mdiArea() == nullptr) return nullptr;
    if (sub->isMaximized() || sub->isMinimized()) return nullptr;
    return sub;
}

QSize WorkspaceRoom::For(const QWidget& window) {
    const QMdiSubWindow* sub = NormalWindowOf(window);
    if (sub == nullptr) return QSize();
    const QSize frame = sub->size() - window.size();
    return (sub->mdiArea()->viewport()->size() - frame).expandedTo(QSize(0, 0));
}

void WorkspaceRoom::Resize(QWidget& window, const QSize& size) {
    QMdiSubWindow* sub = NormalWindowOf(window);
    if (sub == nullptr) {
        window.resize(size);
        return;
    }
    const QSize frame = sub->size() - window.size();
    sub->resize(size + frame);
    // The whole window, title bar and all, inside the workspace; where it
    // is larger than the workspace, its top-left corner stays in sight.
    const QSize room = sub->mdiArea()->viewport()->size();
    const QRect placed = sub->geometry();
    const int left = std::max(0, std::min(placed.left(), room.width() - placed.width()));
    const int top = std::max(0, std::min(placed.top(), room.height() - placed.height()));
    sub->move(left, top);
}
