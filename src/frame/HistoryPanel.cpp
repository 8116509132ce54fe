/*
 * Keeps one history view per child window in a stacked widget, with a disabled note as the
 * fallback page. ShowFor asks ViewOf for the window's view, which is made and cached on first use.
 * The window's destroyed signal later removes that view and deletes it.
 */
#include "HistoryPanel.h"

#include <QAction>
#include <QLabel>
#include <QStackedWidget>

#include "ChildWindow.h"

HistoryPanel::HistoryPanel(QWidget* parent)
    : QDockWidget(tr("History"), parent),
      mViews(new QStackedWidget(this)),
      mNone(new QLabel(NoHistoryText(), mViews)) {
    setObjectName(QStringLiteral("dockHistory"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    mNone->setAlignment(Qt::AlignCenter);
    mNone->setWordWrap(true);
    mNone->setEnabled(false);
    mViews->addWidget(mNone);
    setWidget(mViews);
    toggleViewAction()->setText(tr("&History"));
    toggleViewAction()->setObjectName(QStringLiteral("mnuHistory"));
}

QString HistoryPanel::NoHistoryText() {
    return tr("The steps of the active map or scenario window show here.");
}

bool HistoryPanel::ShowFor(ChildWindow* child) {
    QWidget* view = child != nullptr ? ViewOf(child) : nullptr;
    // A null child, or a window whose CreateHistoryView returns null, shows the note.
    mViews->setCurrentWidget(view != nullptr ? view : mNone);
    return view != nullptr;
}

QWidget* HistoryPanel::CurrentView() const {
    return mViews->currentWidget();
}

QWidget* HistoryPanel::ViewOf(ChildWindow* child) {
    // The QPointer turns null if the view was deleted elsewhere, and then a fresh view is made.
    if (const QPointer<QWidget> made = mMade.value(child)) return made;
    QWidget* view = child->CreateHistoryView(mViews);
    if (view == nullptr) return nullptr;
    mViews->addWidget(view);
    mMade.insert(child, view);
    // The view shows the window's document: it goes with the window.
    connect(child, &QObject::destroyed, this, [this, child] {
        const QPointer<QWidget> gone = mMade.take(child);
        // The stack switches to the note first, so it is never left showing a deleted page.
        if (gone == mViews->currentWidget()) mViews->setCurrentWidget(mNone);
        delete gone.data();
    });
    return view;
}
