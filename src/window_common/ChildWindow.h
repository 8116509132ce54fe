#pragma once

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <QWidget>

#include "CommandRegistry.h"
#include "FileStamp.h"

class CommandActions;
class QAction;
class QMenu;

// What the frame knows of every child window, map or scenario, and all it
// knows: its number, the menus it brings, saving, whether it may close, and
// what it announces. The frame's menus, its window lists, its shut-down and
// crash recovery talk to child windows through this alone.
class ChildWindow : public QWidget {
    Q_OBJECT

public:
    // The frame's commands a child window answers: File > Save and Save As.
    enum class Command { Save = 0x1, SaveAs = 0x2 };
    Q_DECLARE_FLAGS(Commands, Command)

    explicit ChildWindow(QWidget* parent = nullptr);
    ~ChildWindow() override = default;

    // The widget the frame puts into its workspace.
    virtual QWidget* Widget() { return this; }
    // The window's number, given by the frame when it made the window.
    virtual int FormNumber() const = 0;
    // The window's own menus in the frame's one menu bar while this window
    // is active: those between File and Window, and those between Window
    // and Help. Empty for none.
    virtual QList<QMenu*> WindowMenus() const = 0;
    // Menus the frame adds to its own while this window is active (for a
    // window that shows the frame's menus): right after its File menu, and
    // before its Help menu; empty for none.
    virtual QList<QMenu*> MenusAfterFile() const { return {}; }
    virtual QList<QMenu*> ExtraMenus() const { return {}; }
    // The window's commands, made from the frame's registry. Where the
    // frame's File or Help menu has an item of the same command, the
    // window's own action stands there while the window is active. Null for
    // none.
    virtual CommandActions* OwnCommands() const { return nullptr; }
    // Which of the registry's commands apply while the window is active.
    virtual CommandContext Context() const { return CommandContext::FrameMenus; }
    // The zoom of the window's map picture; 0 for a window without one.
    virtual int PictureZoom() const { return 0; }
    // A new view of the window's undo history for the frame's History panel
    // (the steps, the present one marked, a click going back or forward to
    // a step), made once and owned by parent; null for a window without one.
    virtual QWidget* CreateHistoryView(QWidget* /*parent*/) { return nullptr; }

    // File > Save and File > Save As of the frame, and whether they may run
    // now.
    virtual void Save() = 0;
    virtual void SaveAs() = 0;
    virtual Commands EnabledCommands() const { return Commands(Command::Save) | Command::SaveAs; }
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

signals:
    // The unsaved work may have begun or ended: an edit, a save, a reload.
    void StateChanged();
    // The window's caption changed (every change of its window title).
    void CaptionChanged(const QString& caption);
    // What EnabledCommands() gives may have changed.
    void CommandsChanged();

protected:
    // For the window after a save: the recovery copy goes once nothing is
    // left unsaved.
    void ReportWorkState() { emit StateChanged(); }

    // For the window's close event: true when the question was answered
    // already (once only).
    bool TakeCloseAnswer() {
        const bool answered = mCloseAnswered;
        mCloseAnswered = false;
        return answered;
    }

private:
    bool mCloseAnswered = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ChildWindow::Commands)

// The child window a workspace widget is, or null for any other widget.
inline ChildWindow* AsChildWindow(QWidget* widget) {
    return qobject_cast<ChildWindow*>(widget);
}
