#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "RecoveryCopy.h"
#include "RecoveryWriter.h"

class ChildWindow;
class EditorPrompt;
class QWidget;

// Keeps a recovery copy of every window's unsaved work, so a crash loses at
// most the last minute. Windows announce their changes (ChildWindow's work
// state); every interval the windows that announced one since their last
// copy and still have unsaved work have their document's file text written
// (on a thread of its own) into this run's folder under the recovery folder,
// with a JSON sidecar naming the original file, the kind, the time and the
// process. Windows that announced nothing are not read again. Never during a
// modal dialog, a popup menu or a drag. A save that leaves nothing unsaved,
// and closing a window, remove its copy; a clean exit removes the run's
// folder. What a run that did not end cleanly left is offered at the next
// start.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultIntervalMs = 60000;

    explicit RecoveryKeeper(EditorPrompt& prompt, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // <application data>/recovery.
    static QString DefaultRoot();
    // For tests of the whole program: RIDUDO_RECOVERY_INTERVAL_MS when it
    // holds a positive number, else the default.
    static int IntervalFromEnvironment();
    // True while a modal dialog or popup menu is open or a mouse button is
    // down (a drag holds one).
    static bool ApplicationBusy();
    static QString WriteFailedMessage(const QString& folder, const QString& reason);
    static QString DeleteQuestion(int count);

    QString Root() const { return mRoot; }
    void SetRoot(const QString& root);
    // This run's folder under the root.
    QString RunFolder() const;
    int Interval() const { return mTimer.interval(); }
    void SetInterval(int ms);
    // Replaces ApplicationBusy as the test for "not now".
    void SetBusyCheck(std::function<bool()> busy);

    // Windows the keeper looks after; a window is forgotten (and its copy
    // removed) when it is destroyed.
    void Register(ChildWindow& window);
    void Unregister(ChildWindow& window);
    bool IsRegistered(const ChildWindow& window) const;
    // Where the window's copy is written; empty when not registered.
    QString CopyPath(const ChildWindow& window) const;

    // The timer's work: writes every window that announced a change since
    // its last copy and has unsaved work, unless busy (then it tries again
    // shortly). False when it was busy.
    bool Tick();
    // Writes the copy of one window now, when it has unsaved work.
    void WriteNow(ChildWindow& window);
    // A window announced a change: its copy is due at the next turn, or
    // removed at once when nothing is left unsaved.
    void Refresh(ChildWindow& window);
    // Waits until every copy asked for is written or removed, and shows a
    // failure.
    void Flush();
    // The clean exit: removes this run's folder and stops.
    void EndRun();

    // The copies left by runs that ended without EndRun and whose process is
    // gone, oldest first.
    QList<RecoveryCopy> LeftCopies() const;
    // True when the run that owns the folder is over (its process is gone).
    static bool RunEnded(const QString& runFolder);
    // Removes a copy, and its run's folder once nothing is left in it.
    static void Discard(const RecoveryCopy& copy);
    // Offers the left copies in frmRecovery; restore opens one as a changed
    // window (null when it could not). Returns the number restored.
    int OfferLeftCopies(const std::function<ChildWindow*(const RecoveryCopy&)>& restore,
                        QWidget* owner);

private:
    struct Entry {
        ChildWindow* window = nullptr;
        QString base;
        size_t hash = 0;
        bool hasCopy = false;
        // Changed since the last copy (a window may come with unsaved work).
        bool due = true;
    };

    void Forget(QObject* key);
    void WriteCopy(Entry& entry);
    void RemoveCopy(Entry& entry);
    void MarkRun();
    void DeliverFailures();
    Entry* Find(const ChildWindow& window);
    const Entry* Find(const ChildWindow& window) const;
    QString CopyFileName(const Entry& entry) const;
    void RemoveEmptyEndedRuns() const;

    EditorPrompt& mPrompt;
    QString mRoot;
    QString mRunName;
    QTimer mTimer;
    QTimer mRetry;
    std::function<bool()> mBusy;
    QHash<QObject*, Entry> mEntries;
    int mSerial = 0;
    bool mRunMarked = false;
    bool mFailureShown = false;
    bool mEnded = false;
    RecoveryWriter mWriter;
};
