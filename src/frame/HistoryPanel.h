#pragma once

#include <QDockWidget>
#include <QHash>
#include <QPointer>

class ChildWindow;
class QLabel;
class QStackedWidget;

// The frame's History panel (View > History): the undo history of the active
// window as that window shows it (a scenario window its undo stack, a map
// window its journal), the present step marked; a click on a step goes back
// or forward to it. Each window's view is made the first time the panel
// shows that window and goes with the window.
class HistoryPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit HistoryPanel(QWidget* parent = nullptr);

    // Shows the history of the window; a note for none, or for a window
    // without a history. True when there is a history to show.
    bool ShowFor(ChildWindow* child);
    // The view shown now; the note when there is no history to show.
    QWidget* CurrentView() const;
    // View > History: shows or hides the panel, checked while it is shown.
    QAction* ToggleAction() const { return toggleViewAction(); }

    static QString NoHistoryText();

private:
    QWidget* ViewOf(ChildWindow* child);

    QStackedWidget* mViews;
    QLabel* mNone;
    QHash<const ChildWindow*, QPointer<QWidget>> mMade;
};
