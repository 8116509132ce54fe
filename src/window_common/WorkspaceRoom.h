#pragma once

#include <QSize>

class QMdiSubWindow;
class QWidget;

// The room the frame's workspace leaves a child window that changes its own
// size (a list shown beside or below its pages), and a resize that keeps
// the window wholly inside the workspace.
class WorkspaceRoom {
public:
    // The workspace window holding the window, when it stands in a shown
    // workspace as a normal window (not maximised or minimised); else null.
    static QMdiSubWindow* NormalWindowOf(const QWidget& window);
    // The largest size the window itself can take: the workspace less the
    // frame and title bar of its workspace window. Invalid (QSize()) when
    // the window does not stand in a workspace as a normal window.
    static QSize For(const QWidget& window);
    // Gives the window the size (its own, without frame and title bar) and
    // moves its workspace window back inside the workspace where it then
    // stands out. Outside a workspace only the window is resized.
    static void Resize(QWidget& window, const QSize& size);
};
