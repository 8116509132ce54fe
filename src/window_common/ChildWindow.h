#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "FileStamp.h"

class QMenu;
class QWidget;

// What the frame asks of every child window, map or scenario: its number,
// the menus it brings, saving, and whether it may close. The frame's File
// menu and its shut-down talk to child windows through this alone.
class ChildWindow {
public:
    virtual ~ChildWindow() = default;

    // The widget the frame puts into its workspace.
    virtual QWidget* Widget() = 0;
    // The window's number, given by the frame when it made the window.
    virtual int FormNumber() const = 0;
    // The menus the frame's menu bar shows while this window is active;
    // empty for the frame's own.
    virtual QList<QMenu*> WindowMenus() const = 0;
    // Menus the frame adds to its own while this window is active (for a
    // window that shows the frame's menus); empty for none.
    virtual QList<QMenu*> ExtraMenus() const { return {}; }
    // File > Save and File > Save As of the frame.
    virtual void Save() = 0;
    virtual void SaveAs() = 0;
    // The closing question: true when the window may close now (nothing is
    // left unsaved, or the user said so).
    virtual bool QueryClose() = 0;

    // The frame asks every window before it closes any; a window whose
    // question was answered that way closes without asking again.
    void MarkCloseAnswered() { mCloseAnswered = true; }

    // Crash recovery: the frame keeps a copy of every window's unsaved work.
    // Whether there is unsaved work; the document's file text as a save would
    // write it; "map" or "scenario"; the file the document belongs to (empty
    // when never saved) and the name the window shows for it.
    virtual bool HasUnsavedWork() const { return false; }
    virtual QByteArray RecoveryText() const { return {}; }
    virtual QString RecoveryKind() const { return {}; }
    virtual QString DocumentPath() const { return {}; }
    virtual QString DocumentName() const { return {}; }
    // The document's file as the document last read or wrote it: a copy
    // keeps it, so the file can still be checked for outside changes after
    // the copy is restored.
    virtual FileStamp DocumentStamp() const { return {}; }
    // A window that has just read a recovery copy takes on the document's
    // own file (empty path: never saved), name and remembered stamp, and
    // counts as changed, so its next Save writes that file, asking first
    // when the file changed since that stamp was taken.
    virtual void AdoptRecoveredDocument(const QString& /*path*/, const QString& /*name*/,
                                        const FileStamp& /*stamp*/) {}
    // Whoever keeps the copies hears through this when a save may have
    // ended the unsaved work.
    void SetWorkStateListener(std::function<void()> listener) {
        mWorkStateListener = std::move(listener);
    }

protected:
    // For the window after a save: the recovery copy goes once nothing is
    // left unsaved.
    void ReportWorkState() {
        if (mWorkStateListener) mWorkStateListener();
    }

    // For the window's close event: true when the question was answered
    // already (once only).
    bool TakeCloseAnswer() {
        const bool answered = mCloseAnswered;
        mCloseAnswered = false;
        return answered;
    }

private:
    bool mCloseAnswered = false;
    std::function<void()> mWorkStateListener;
};

// The child window a workspace widget is, or null for any other widget.
inline ChildWindow* AsChildWindow(QWidget* widget) {
    return dynamic_cast<ChildWindow*>(widget);
}
