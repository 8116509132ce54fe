/*
 * Keeps a recovery copy of each registered window's unsaved work in a folder of this run, and
 * finds the copies that earlier runs left behind. Entries are kept in a hash keyed by each
 * window's widget. StateChanged marks an entry due, or removes its copy at once. Tick writes the
 * due entries through RecoveryWriter and skips any whose content hash matches the last copy. Write
 * failures come back from the writing thread as a queued call to DeliverFailures, which resets
 * every entry so the next turn rewrites everything. At start, OfferLeftCopies reads the sidecars
 * of ended runs and lets the user restore or delete them; EndRun removes this run's folder and
 * blocks all later writing.
 */
#include "RecoveryKeeper.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QSysInfo>
#include <QWidget>
#include <algorithm>
#include <atomic>

#include "AppInfo.h"
#include "ChildWindow.h"
#include "EditorPrompt.h"
#include "SafeFile.h"
#include "frmRecovery.h"

#ifdef Q_OS_UNIX
#include <signal.h>

#include <cerrno>
#endif

namespace {

// The marker is skipped when sidecars are listed; kRunPrefix is how LeftCopies and
// RemoveEmptyEndedRuns tell run folders from anything else under the root.
const QString kRunMarker = QStringLiteral("run.json");
const QString kRunPrefix = QStringLiteral("run-");
// Delay before trying again while busy; Tick takes the smaller of this and the interval, so a 200
// ms interval retries after 200 ms.
constexpr int kRetryMs = 1000;

// Reads at most 4096 bytes and trims them; a file that cannot be opened gives an empty string,
// which ProcessRunning treats as no answer rather than a mismatch.
QString FileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

// Reads at most 64 KiB; a failed read or text that is not a JSON object gives an empty object,
// whose fields then read as empty strings or zero.
QJsonObject ReadJson(const QString& path) {
    QByteArray bytes;
    if (SafeFile::Read(path, 64 * 1024, bytes).failed()) return {};
    return QJsonDocument::fromJson(bytes).object();
}

// Any other kind gives .txt, so a sidecar with an unexpected kind still maps to a file name.
QString Extension(const QString& kind) {
    if (kind == RecoveryCopy::MapKind()) return QStringLiteral(".map");
    if (kind == RecoveryCopy::ScenarioKind()) return QStringLiteral(".sce");
    return QStringLiteral(".txt");
}

// Whether a process of this program still runs under the number. A number
// taken over by some other program counts as gone.
bool ProcessRunning(qint64 pid) {
    // RunEnded passes 0 when neither the marker nor the folder name gives a number, so such a run
    // counts as ended.
    if (pid <= 0) return false;
#ifdef Q_OS_UNIX
    // Signal 0 only probes for the process; EPERM means it exists under another user, so it still
    // counts as running.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
#ifdef Q_OS_LINUX
    // Compares the command names of both processes; when either cannot be read, the number alone
    // decides.
    const QString theirs = FileText(QStringLiteral("/proc/%1/comm").arg(pid));
    const QString ours = FileText(QStringLiteral("/proc/self/comm"));
    if (!theirs.isEmpty() && !ours.isEmpty() && theirs != ours) return false;
#endif
    return true;
#else
    // Off Unix every number counts as gone, so every other run folder is treated as ended.
    return false;
#endif
}

// The sidecars of a run's folder: every .json but the run's marker.
QStringList Sidecars(const QDir& dir) {
    // Sorted by name, so the sidecars of one folder come in a fixed order.
    QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    names.removeAll(kRunMarker);
    return names;
}

// run-<process>-<start time>-<keeper>: unique even for two keepers of one
// process started in the same millisecond.
QString NewRunName() {
    // Shared by every keeper in the process, so two keepers made in one millisecond differ only in
    // the last part, e.g. run-4242-<ms>-1 and run-4242-<ms>-2.
    static std::atomic<int> keepers{0};
    return QStringLiteral("%1%2-%3-%4")
        .arg(kRunPrefix)
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(++keepers);
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(EditorPrompt& prompt, QObject* parent)
    : QObject(parent),
      mPrompt(prompt),
      mRoot(DefaultRoot()),
      mRunName(NewRunName()),
      mBusy(&RecoveryKeeper::ApplicationBusy) {
    // Runs at the default interval until SetInterval changes it.
    mTimer.setInterval(kDefaultIntervalMs);
    connect(&mTimer, &QTimer::timeout, this, &RecoveryKeeper::Tick);
    // A single shot, so a busy turn adds one extra Tick rather than a second steady beat.
    mRetry.setSingleShot(true);
    connect(&mRetry, &QTimer::timeout, this, &RecoveryKeeper::Tick);
    mTimer.start();
    // The notifier runs on the writing thread; the queued call moves DeliverFailures onto the
    // keeper's own thread.
    mWriter.SetNotifier([this] {
        QMetaObject::invokeMethod(this, &RecoveryKeeper::DeliverFailures, Qt::QueuedConnection);
    });
}

// The notifier is cleared first, so nothing queued afterwards targets this keeper. Flush then
// waits for every pending write and removal.
RecoveryKeeper::~RecoveryKeeper() {
    mWriter.SetNotifier(nullptr);
    mWriter.Flush();
}

QString RecoveryKeeper::DefaultRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
}

int RecoveryKeeper::IntervalFromEnvironment() {
    bool ok = false;
    // ok is false when the variable is unset or not a number; zero and negative values also fall
    // back to the default.
    const int ms = qEnvironmentVariableIntValue("RIDUDO_RECOVERY_INTERVAL_MS", &ok);
    return ok && ms > 0 ? ms : kDefaultIntervalMs;
}

bool RecoveryKeeper::ApplicationBusy() {
    return QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr ||
           QApplication::mouseButtons() != Qt::NoButton;
}

QString RecoveryKeeper::WriteFailedMessage(const QString& folder, const QString& reason) {
    return QStringLiteral(
               "Unable to write a recovery copy of your unsaved work into the folder %1: %2.\n"
               "Until this is mended, save often: a crash would lose the changes since the "
               "last save.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

QString RecoveryKeeper::DeleteQuestion(int count) {
    // A count of 1 gives "Delete 1 recovery copy? The changes in it will be lost."; a count of 3
    // gives "copies" and "them".
    return QStringLiteral("Delete %1 recovery cop%2? The changes in %3 will be lost.")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("y") : QStringLiteral("ies"))
        .arg(count == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

// Files under the old root are left as they are. Every entry counts as having no copy and is due,
// and the marker counts as unwritten, so the next Tick writes everything afresh under the new
// root.
void RecoveryKeeper::SetRoot(const QString& root) {
    mRoot = root;
    mRunMarked = false;
    for (Entry& entry : mEntries) {
        entry.hasCopy = false;
        entry.hash = 0;
        entry.due = true;
    }
}

QString RecoveryKeeper::RunFolder() const {
    return mRoot + QLatin1Char('/') + mRunName;
}

void RecoveryKeeper::SetInterval(int ms) {
    // Keeps zero and negative intervals from reaching the timer; 0 becomes 1 ms.
    mTimer.setInterval(qMax(1, ms));
}

void RecoveryKeeper::SetBusyCheck(std::function<bool()> busy) {
    // An empty function puts ApplicationBusy back.
    mBusy = busy ? std::move(busy) : std::function<bool()>(&RecoveryKeeper::ApplicationBusy);
}

// ---- Windows ------------------------------------------------------------------

void RecoveryKeeper::Register(ChildWindow& window) {
    // Keyed by widget because destroyed delivers a QObject*, which Forget looks up directly. A
    // window without a widget is ignored, and registering twice does nothing.
    QWidget* key = window.Widget();
    if (key == nullptr || mEntries.contains(key)) return;
    Entry entry;
    entry.window = &window;
    // Gives doc1, doc2 and so on. The serial is never reused within a keeper, so a new window
    // never writes over the files of a forgotten one.
    entry.base = QStringLiteral("doc%1").arg(++mSerial);
    mEntries.insert(key, entry);
    connect(key, &QObject::destroyed, this, &RecoveryKeeper::Forget);
    // A save may have ended the unsaved work: its copy goes at once.
    connect(&window, &ChildWindow::StateChanged, this, [this, &window] { Refresh(window); });
}

void RecoveryKeeper::Unregister(ChildWindow& window) {
    QWidget* key = window.Widget();
    if (!mEntries.contains(key)) return;
    // Both connections are dropped before the entry goes, so neither a later state change nor the
    // widget's destruction reaches a missing entry.
    disconnect(&window, &ChildWindow::StateChanged, this, nullptr);
    disconnect(key, &QObject::destroyed, this, &RecoveryKeeper::Forget);
    Forget(key);
}

void RecoveryKeeper::Forget(QObject* key) {
    auto it = mEntries.find(key);
    if (it == mEntries.end()) return;
    // The window may be half destroyed: only what the entry holds is used.
    RemoveCopy(*it);
    mEntries.erase(it);
}

bool RecoveryKeeper::IsRegistered(const ChildWindow& window) const {
    return Find(window) != nullptr;
}

RecoveryKeeper::Entry* RecoveryKeeper::Find(const ChildWindow& window) {
    // const_cast because Widget() is only callable on a non-const window.
    auto it = mEntries.find(const_cast<ChildWindow&>(window).Widget());
    return it == mEntries.end() ? nullptr : &*it;
}

const RecoveryKeeper::Entry* RecoveryKeeper::Find(const ChildWindow& window) const {
    auto it = mEntries.constFind(const_cast<ChildWindow&>(window).Widget());
    return it == mEntries.cend() ? nullptr : &*it;
}

QString RecoveryKeeper::CopyFileName(const Entry& entry) const {
    // The extension follows the window's current kind, which is why RemoveCopy removes all three
    // possible extensions.
    return entry.base + Extension(entry.window->RecoveryKind());
}

QString RecoveryKeeper::CopyPath(const ChildWindow& window) const {
    const Entry* entry = Find(window);
    return entry == nullptr ? QString() : RunFolder() + QLatin1Char('/') + CopyFileName(*entry);
}

// ---- Writing ------------------------------------------------------------------

bool RecoveryKeeper::Tick() {
    // After EndRun a tick does nothing but report success.
    if (mEnded) return true;
    if (mBusy()) {
        // Tries again after kRetryMs, or sooner when the interval is shorter; the regular timer
        // keeps running meanwhile.
        mRetry.start(qMin(kRetryMs, mTimer.interval()));
        return false;
    }
    for (Entry& entry : mEntries) {
        if (!entry.due) continue;
        // The flag is cleared before the work, so each announcement is handled once;
        // DeliverFailures sets it again after a failed write.
        entry.due = false;
        if (entry.window->HasUnsavedWork())
            WriteCopy(entry);
        else
            RemoveCopy(entry);
    }
    return true;
}

void RecoveryKeeper::WriteNow(ChildWindow& window) {
    Entry* entry = Find(window);
    // Skips the due flag, but WriteCopy still skips text whose hash is unchanged.
    if (entry != nullptr && !mEnded && window.HasUnsavedWork()) WriteCopy(*entry);
}

void RecoveryKeeper::Refresh(ChildWindow& window) {
    Entry* entry = Find(window);
    if (entry == nullptr) return;
    if (window.HasUnsavedWork()) {
        entry->due = true;
    } else {
        entry->due = false;
        RemoveCopy(*entry);
    }
}

// Written once per folder; SetRoot, a failure and EndRun clear the flag so the marker is written
// again.
void RecoveryKeeper::MarkRun() {
    if (mRunMarked) return;
    QJsonObject run;
    run.insert(QStringLiteral("pid"), QCoreApplication::applicationPid());
    // The boot id lets RunEnded treat a run from an earlier boot as ended, even when its process
    // number has since been reused.
    run.insert(QStringLiteral("boot"), QString::fromLatin1(QSysInfo::bootUniqueId()));
    run.insert(QStringLiteral("started"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    mWriter.Write(RunFolder(), kRunMarker, QJsonDocument(run).toJson());
    mRunMarked = true;
}

void RecoveryKeeper::WriteCopy(Entry& entry) {
    ChildWindow& window = *entry.window;
    const QByteArray text = window.RecoveryText();
    const QString path = window.DocumentPath();
    const QString name = window.DocumentName();
    const QJsonObject stamp = window.DocumentStamp().ToJson();
    // The hash covers the text and every sidecar field except time and pid, so the copy is
    // rewritten when either the text or its description changes.
    const size_t hash = qHashMulti(0, text, path, name, window.RecoveryKind(),
                                   QJsonDocument(stamp).toJson(QJsonDocument::Compact));
    // Nothing new since the last copy: nothing to write.
    if (entry.hasCopy && entry.hash == hash) return;
    QJsonObject side;
    // LeftCopies maps this placeholder back to an empty path.
    side.insert(QStringLiteral("original"), path.isEmpty() ? RecoveryCopy::Untitled() : path);
    side.insert(QStringLiteral("name"), name);
    side.insert(QStringLiteral("kind"), window.RecoveryKind());
    // A missing stamp reaches FileStamp::FromJson as an empty object when the copy is read back.
    if (!stamp.isEmpty()) side.insert(QStringLiteral("stamp"), stamp);
    side.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    side.insert(QStringLiteral("pid"), QCoreApplication::applicationPid());
    // The marker job is queued before the copy, so the writing thread gives the folder its marker
    // first.
    MarkRun();
    // The copy before its sidecar: a sidecar always has its copy.
    mWriter.Write(RunFolder(), CopyFileName(entry), text);
    mWriter.Write(RunFolder(), entry.base + QStringLiteral(".json"), QJsonDocument(side).toJson());
    // These record what was queued, not what was written; DeliverFailures resets them when a write
    // fails.
    entry.hash = hash;
    entry.hasCopy = true;
}

void RecoveryKeeper::RemoveCopy(Entry& entry) {
    // No copy was queued since the last removal, so there is nothing to remove.
    if (!entry.hasCopy) return;
    const QString folder = RunFolder() + QLatin1Char('/');
    // The sidecar first: a copy without one is never offered.
    mWriter.Remove({folder + entry.base + QStringLiteral(".json"),
                    folder + entry.base + QStringLiteral(".map"),
                    folder + entry.base + QStringLiteral(".sce"),
                    folder + entry.base + QStringLiteral(".txt")});
    entry.hasCopy = false;
    entry.hash = 0;
}

void RecoveryKeeper::Flush() {
    // Calls DeliverFailures directly, so a failure is reported without waiting for the queued
    // call.
    mWriter.Flush();
    DeliverFailures();
}

void RecoveryKeeper::DeliverFailures() {
    // The message waits for the dialog or drag that started meanwhile.
    if (mBusy()) {
        QTimer::singleShot(kRetryMs, this, &RecoveryKeeper::DeliverFailures);
        return;
    }
    // TakeFailures empties the list, so any further queued call finds nothing and returns.
    const QList<RecoveryWriter::Failure> failures = mWriter.TakeFailures();
    if (failures.isEmpty()) return;
    // Whatever failed is tried again at the next turn.
    mRunMarked = false;
    // A zero hash forces a rewrite even of unchanged text, because the earlier write may be the
    // one that failed.
    for (Entry& entry : mEntries) {
        entry.hash = 0;
        entry.due = true;
    }
    // Once a run: a message every minute would make the editor unusable.
    if (mFailureShown) return;
    mFailureShown = true;
    // Only the first failure's folder and reason reach the user.
    const RecoveryWriter::Failure& first = failures.first();
    mPrompt.Message(WriteFailedMessage(first.folder, first.reason), AppInfo::kTitle,
                    Prompt::Icon::Warning);
}

void RecoveryKeeper::EndRun() {
    // The timers stop before the folder's removal is queued, so no later Tick writes into it;
    // mEnded also stops WriteNow.
    mTimer.stop();
    mRetry.stop();
    mWriter.RemoveFolder(RunFolder());
    mWriter.Flush();
    // Failures from this last work are dropped, not shown.
    mWriter.TakeFailures();
    for (Entry& entry : mEntries) {
        entry.hasCopy = false;
        entry.hash = 0;
    }
    mRunMarked = false;
    mEnded = true;
}

// ---- What earlier runs left ---------------------------------------------------

bool RecoveryKeeper::RunEnded(const QString& runFolder) {
    const QJsonObject run = ReadJson(runFolder + QLatin1Char('/') + kRunMarker);
    qint64 pid = run.value(QStringLiteral("pid")).toInteger();
    if (pid == 0) {
        // No marker yet: the folder's name carries the process number.
        const QStringList parts = QFileInfo(runFolder).fileName().split(QLatin1Char('-'));
        // Splitting "run-4242-<ms>-1" on '-' gives "4242" at index 1; text that is not a number
        // gives 0.
        if (parts.size() >= 2) pid = parts.at(1).toLongLong();
    }
    const QString boot = run.value(QStringLiteral("boot")).toString();
    // A different boot means the writing process cannot still run; without a boot id this test is
    // skipped.
    if (!boot.isEmpty() && boot != QString::fromLatin1(QSysInfo::bootUniqueId())) return true;
    // This process cannot be the one that wrote another run's folder.
    if (pid == QCoreApplication::applicationPid()) return true;
    return !ProcessRunning(pid);
}

QList<RecoveryCopy> RecoveryKeeper::LeftCopies() const {
    QList<RecoveryCopy> copies;
    const QDir root(mRoot);
    for (const QString& runName : root.entryList({kRunPrefix + QLatin1Char('*')}, QDir::Dirs)) {
        if (runName == mRunName) continue;
        const QString folder = root.filePath(runName);
        // Folders of runs still going are left alone.
        if (!RunEnded(folder)) continue;
        const QDir dir(folder);
        for (const QString& sidecar : Sidecars(dir)) {
            const QJsonObject side = ReadJson(dir.filePath(sidecar));
            RecoveryCopy copy;
            copy.runFolder = folder;
            copy.sidecarPath = dir.filePath(sidecar);
            copy.kind = side.value(QStringLiteral("kind")).toString();
            // The copy's path comes from the sidecar's base name plus the kind's extension;
            // doc3.json with kind "scenario" gives doc3.sce.
            copy.copyPath =
                dir.filePath(QFileInfo(sidecar).completeBaseName() + Extension(copy.kind));
            const QString original = side.value(QStringLiteral("original")).toString();
            copy.originalPath = original == RecoveryCopy::Untitled() ? QString() : original;
            copy.name = side.value(QStringLiteral("name")).toString();
            copy.stamp = FileStamp::FromJson(side.value(QStringLiteral("stamp")).toObject());
            copy.time =
                QDateTime::fromString(side.value(QStringLiteral("time")).toString(), Qt::ISODate);
            copy.pid = side.value(QStringLiteral("pid")).toInteger();
            // Sidecars without a kind or without their copy are not offered, but they stay on
            // disk.
            if (copy.kind.isEmpty() || !QFileInfo(copy.copyPath).isFile()) continue;
            copies << copy;
        }
    }
    std::stable_sort(copies.begin(), copies.end(),
                     [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.time < b.time; });
    return copies;
}

// The sidecar goes first, as in RemoveCopy, so a half-finished removal leaves no offered copy. The
// folder is removed once no sidecar is left, together with its marker and any copies without
// sidecars.
void RecoveryKeeper::Discard(const RecoveryCopy& copy) {
    QFile::remove(copy.sidecarPath);
    QFile::remove(copy.copyPath);
    if (Sidecars(QDir(copy.runFolder)).isEmpty()) QDir(copy.runFolder).removeRecursively();
}

// Clears the folders of ended runs that hold no sidecar, such as a run that wrote only its marker.
void RecoveryKeeper::RemoveEmptyEndedRuns() const {
    const QDir root(mRoot);
    for (const QString& runName : root.entryList({kRunPrefix + QLatin1Char('*')}, QDir::Dirs)) {
        const QString folder = root.filePath(runName);
        if (runName != mRunName && Sidecars(QDir(folder)).isEmpty() && RunEnded(folder))
            QDir(folder).removeRecursively();
    }
}

int RecoveryKeeper::OfferLeftCopies(const std::function<ChildWindow*(const RecoveryCopy&)>& restore,
                                    QWidget* owner) {
    RemoveEmptyEndedRuns();
    const QList<RecoveryCopy> copies = LeftCopies();
    if (copies.isEmpty()) return 0;
    frmRecovery dialog(owner);
    dialog.SetCopies(copies);
    mPrompt.ShowModal(dialog);
    const QList<RecoveryCopy> chosen = dialog.CheckedCopies();
    // Delete with nothing checked returns without asking.
    if (dialog.Chosen() == frmRecovery::Choice::Delete && !chosen.isEmpty()) {
        if (mPrompt.YesNoDefaultNo(DeleteQuestion(int(chosen.size())), AppInfo::kTitle,
                                   Prompt::Icon::Warning)) {
            for (const RecoveryCopy& copy : chosen) Discard(copy);
        }
        // Returns 0 whether or not the deletion was confirmed.
        return 0;
    }
    // Any other choice leaves every copy for the next start.
    if (dialog.Chosen() != frmRecovery::Choice::Restore) return 0;
    int restored = 0;
    for (const RecoveryCopy& copy : chosen) {
        ChildWindow* window = restore(copy);
        if (window == nullptr) continue;  // kept for another try
        // The old copy goes only once this run holds its own.
        WriteNow(*window);
        Flush();
        if (QFileInfo(CopyPath(*window)).isFile()) Discard(copy);
        // Counted even when the old copy had to stay.
        ++restored;
    }
    return restored;
}
