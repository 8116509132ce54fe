// The keeper of recovery copies: when copies are written, where, what their
// sidecars say, when they go, what a crashed run left and a folder that
// cannot be written.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "RecoveryKeeper.h"
#include "RecoveryTestWindow.h"
#include "ScriptedEditorPrompt.h"
#include "frmRecovery.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QJsonObject ReadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString Sidecar(const QString& copyPath) {
    return copyPath.left(copyPath.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".json");
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A keeper on a scratch root that is never busy unless told.
struct KeeperFixture {
    QTemporaryDir root;
    ScriptedEditorPrompt prompt;
    RecoveryKeeper keeper{prompt};
    bool busy = false;
    KeeperFixture() {
        keeper.SetRoot(root.path());
        keeper.SetBusyCheck([this] { return busy; });
    }
};

}  // namespace

class RecoveryKeeperTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void intervalIsAMinuteAndSettable();
    void intervalFromEnvironment_data();
    void intervalFromEnvironment();
    void rootIsUnderApplicationData();
    void timerWritesChangedWindows();
    void onlyChangedWindowsAreWritten();
    void sidecarDescribesTheCopy_data();
    void sidecarDescribesTheCopy();
    void newTextReplacesTheCopy();
    void quietWindowIsNotReadAgain();
    void nothingWhileBusy();
    void applicationBusy_data();
    void applicationBusy();
    void cleanSaveRemovesTheCopy();
    void closingRemovesTheCopy();
    void cleanExitRemovesTheRunFolder();
    void keeperGoingFirstKeepsCopies();
    void crashedRunIsLeft();
    void runningRunIsNotLeft();
    void runEnded_data();
    void runEnded();
    void discardRemovesEmptyRun();
    void unwritableFolderIsShownOnce_data();
    void unwritableFolderIsShownOnce();
    void failureMessageWaitsWhileBusy();
    void offerLaterKeepsCopies();
    void offerDeleteAsksThenRemoves_data();
    void offerDeleteAsksThenRemoves();
    void offerRestoreReplacesOldCopy();
    void offerRestoreFailureKeepsCopy();
};

void RecoveryKeeperTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

// A fresh keeper starts at 60000 ms, which is one minute, and SetInterval replaces that value as
// given.
void RecoveryKeeperTest::intervalIsAMinuteAndSettable() {
    KeeperFixture f;
    QCOMPARE(f.keeper.Interval(), 60000);
    f.keeper.SetInterval(250);
    QCOMPARE(f.keeper.Interval(), 250);
}

// Only a positive number in the variable is taken. Zero, a negative number, plain text and an
// unset variable all fall back to the 60000 ms default.
void RecoveryKeeperTest::intervalFromEnvironment_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("interval");
    QTest::newRow("unset") << QByteArray() << 60000;
    QTest::newRow("number") << QByteArray("1500") << 1500;
    QTest::newRow("zero") << QByteArray("0") << 60000;
    QTest::newRow("negative") << QByteArray("-5") << 60000;
    QTest::newRow("text") << QByteArray("soon") << 60000;
}

void RecoveryKeeperTest::intervalFromEnvironment() {
    QFETCH(QByteArray, value);
    QFETCH(int, interval);
    // QByteArray() is null, while every other row is a non-null array. That is what tells the
    // unset row apart from a variable set to some text.
    if (value.isNull())
        qunsetenv("RIDUDO_RECOVERY_INTERVAL_MS");
    else
        qputenv("RIDUDO_RECOVERY_INTERVAL_MS", value);
    QCOMPARE(RecoveryKeeper::IntervalFromEnvironment(), interval);
    // The variable is cleared again so that later tests and rows start without it.
    qunsetenv("RIDUDO_RECOVERY_INTERVAL_MS");
}

void RecoveryKeeperTest::rootIsUnderApplicationData() {
    // With test mode on, this location points to the test paths. DefaultRoot is then compared
    // against a folder that is not the user's real application data.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QCOMPARE(RecoveryKeeper::DefaultRoot(), data + QStringLiteral("/recovery"));
}

// The window registers as unsaved before the interval drops to 1 ms, so the first timer turn has
// something to write. QTRY_VERIFY keeps the event loop running until the sidecar shows up. Flush
// then comes before the copy is read.
void RecoveryKeeperTest::timerWritesChangedWindows() {
    KeeperFixture f;
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    f.keeper.SetInterval(1);
    const QString copy = f.keeper.CopyPath(window);
    QTRY_VERIFY(QFileInfo(Sidecar(copy)).isFile());
    f.keeper.Flush();
    QCOMPARE(Read(copy), window.text);
}

// Tick returns true here because the busy check is false. Of the two registered windows, only the
// unsaved one gets a copy. The clean one gets neither a copy nor a sidecar.
void RecoveryKeeperTest::onlyChangedWindowsAreWritten() {
    KeeperFixture f;
    RecoveryTestWindow changed, clean;
    changed.unsaved = true;
    f.keeper.Register(changed);
    f.keeper.Register(clean);
    QVERIFY(f.keeper.Tick());
    f.keeper.Flush();
    QVERIFY(QFileInfo(f.keeper.CopyPath(changed)).isFile());
    QVERIFY(!QFileInfo::exists(f.keeper.CopyPath(clean)));
    QVERIFY(!QFileInfo::exists(Sidecar(f.keeper.CopyPath(clean))));
    // Copies go into this run's folder, never next to the document.
    QVERIFY(f.keeper.CopyPath(changed).startsWith(f.keeper.RunFolder() + QLatin1Char('/')));
    // run.json is the run marker. In the runEnded rows it holds the pid and the boot id that
    // RunEnded judges a folder by.
    QVERIFY(QFileInfo(f.keeper.RunFolder() + QStringLiteral("/run.json")).isFile());
}

// Each row is kind, window path, the sidecar's expected "original" and the copy's extension. An
// empty window path comes back as "(untitled)" in the sidecar. The extension follows the kind:
// .map for map and .sce for scenario.
void RecoveryKeeperTest::sidecarDescribesTheCopy_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("extension");
    QTest::newRow("saved map") << "map"
                               << "/maps/town.map"
                               << "/maps/town.map"
                               << ".map";
    QTest::newRow("untitled map") << "map"
                                  << ""
                                  << "(untitled)"
                                  << ".map";
    QTest::newRow("scenario") << "scenario"
                              << "/sce/plot.sce"
                              << "/sce/plot.sce"
                              << ".sce";
}

void RecoveryKeeperTest::sidecarDescribesTheCopy() {
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QString, original);
    QFETCH(QString, extension);
    KeeperFixture f;
    RecoveryTestWindow window(kind);
    window.unsaved = true;
    window.path = path;
    window.name = QStringLiteral("shown name");
    f.keeper.Register(window);
    // The sidecar time is read back with Qt::ISODate, which carries whole seconds. A copy written
    // at x.7 s would read as x.0 s, so the lower bound is set a second earlier to keep that
    // comparison true.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    f.keeper.Tick();
    f.keeper.Flush();
    const QString copy = f.keeper.CopyPath(window);
    QVERIFY(copy.endsWith(extension));
    const QJsonObject side = ReadJson(Sidecar(copy));
    QCOMPARE(side.value("original").toString(), original);
    QCOMPARE(side.value("kind").toString(), kind);
    QCOMPARE(side.value("name").toString(), QStringLiteral("shown name"));
    // The sidecar records the writing process's number, which is what RunEnded-style checks can
    // later match against.
    QCOMPARE(side.value("pid").toInteger(), QCoreApplication::applicationPid());
    QVERIFY(QDateTime::fromString(side.value("time").toString(), Qt::ISODate) >= before);
}

// The second Tick comes after an Edit, so it must overwrite the first copy. Only the newest text
// is expected in the file.
void RecoveryKeeperTest::newTextReplacesTheCopy() {
    KeeperFixture f;
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    f.keeper.Tick();
    window.Edit("VER03\r\nXDIM 64\r\n");
    f.keeper.Tick();
    f.keeper.Flush();
    QCOMPARE(Read(f.keeper.CopyPath(window)), window.text);
}

// textReads counts how often the keeper asked the window for its text. The first Tick must ask at
// least once.
void RecoveryKeeperTest::quietWindowIsNotReadAgain() {
    KeeperFixture f;
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    f.keeper.Tick();
    const int reads = window.textReads;
    QVERIFY(reads > 0);
    // Nothing announced since the copy: a turn does not build the text again.
    for (int i = 0; i < 3; ++i) f.keeper.Tick();
    QCOMPARE(window.textReads, reads);
    // Edit announces a change, so the next turn reads the text again and rewrites the copy.
    window.Edit("VER03\r\nXDIM 48\r\n");
    f.keeper.Tick();
    QVERIFY(window.textReads > reads);
    f.keeper.Flush();
    QCOMPARE(Read(f.keeper.CopyPath(window)), window.text);
}

// With busy set, Tick reports false and writes nothing, even for an unsaved window.
void RecoveryKeeperTest::nothingWhileBusy() {
    KeeperFixture f;
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    f.busy = true;
    QVERIFY(!f.keeper.Tick());
    f.keeper.Flush();
    QVERIFY(!QFileInfo::exists(f.keeper.CopyPath(window)));
    // The copy follows as soon as the dialog or drag is over.
    f.busy = false;
    // The test makes no further Tick call, and the interval is still the one-minute default. The
    // keeper must therefore write again on its own, within QTRY's wait, once the busy check turns
    // false.
    QTRY_VERIFY(QFileInfo(Sidecar(f.keeper.CopyPath(window))).isFile());
}

void RecoveryKeeperTest::applicationBusy_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("idle") << "idle";
    QTest::newRow("modal dialog") << "modal";
    QTest::newRow("popup menu") << "popup";
    QTest::newRow("button down (drag)") << "button";
}

// Real widgets are used here, with no fixture. ApplicationBusy is checked against a modal dialog,
// an open popup menu and a held mouse button, with idle as the control row.
void RecoveryKeeperTest::applicationBusy() {
    QFETCH(QString, state);
    QWidget window;
    window.resize(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The dialog and the menu are built in every row but shown only in their own row. In the other
    // rows, a hidden dialog or menu must not count as busy.
    QDialog dialog(&window);
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    if (state == "modal") {
        dialog.setModal(true);
        dialog.show();
    } else if (state == "popup") {
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
    } else if (state == "button") {
        // The press without a release leaves the left button down, which stands in for a drag in
        // progress.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    }
    QCOMPARE(RecoveryKeeper::ApplicationBusy(), state != "idle");
    if (state == "button")
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    // After the release, the button row must read idle again. The modal and popup rows are still
    // open at this point, so they may still be busy.
    QVERIFY(!RecoveryKeeper::ApplicationBusy() || state == "modal" || state == "popup");
}

// Save makes the window clean. After the next Flush, both the copy and its sidecar must be gone.
void RecoveryKeeperTest::cleanSaveRemovesTheCopy() {
    KeeperFixture f;
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    f.keeper.Tick();
    f.keeper.Flush();
    const QString copy = f.keeper.CopyPath(window);
    QVERIFY(QFileInfo(copy).isFile());
    window.Save();
    f.keeper.Flush();
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(!QFileInfo::exists(Sidecar(copy)));
}

// The window is held in a unique_ptr so the test can destroy it halfway through, with no save.
void RecoveryKeeperTest::closingRemovesTheCopy() {
    KeeperFixture f;
    auto window = std::make_unique<RecoveryTestWindow>();
    window->unsaved = true;
    f.keeper.Register(*window);
    f.keeper.Tick();
    f.keeper.Flush();
    const QString copy = f.keeper.CopyPath(*window);
    QVERIFY(QFileInfo(copy).isFile());
    // Closed without saving: the window goes, and its copy with it.
    window.reset();
    f.keeper.Flush();
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(!QFileInfo::exists(Sidecar(copy)));
}

// EndRun removes this run's whole folder. The window stays registered and unsaved, yet the Tick
// and Flush after EndRun must not create the folder again.
void RecoveryKeeperTest::cleanExitRemovesTheRunFolder() {
    KeeperFixture f;
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    f.keeper.Tick();
    f.keeper.Flush();
    QVERIFY(QFileInfo(f.keeper.RunFolder()).isDir());
    f.keeper.EndRun();
    QVERIFY(!QFileInfo::exists(f.keeper.RunFolder()));
    // And nothing is written after it.
    f.keeper.Tick();
    f.keeper.Flush();
    QVERIFY(!QFileInfo::exists(f.keeper.RunFolder()));
}

// The keeper lives in an inner scope and is destroyed without EndRun. The window is declared
// outside that scope, so it outlives the keeper and can still be saved afterwards.
void RecoveryKeeperTest::keeperGoingFirstKeepsCopies() {
    QTemporaryDir root;
    ScriptedEditorPrompt prompt;
    RecoveryTestWindow window;
    window.unsaved = true;
    QString copy;
    {
        RecoveryKeeper keeper(prompt);
        keeper.SetRoot(root.path());
        keeper.SetBusyCheck([] { return false; });
        keeper.Register(window);
        keeper.Tick();
        copy = keeper.CopyPath(window);
    }
    // Not a clean exit: the copy stays, and the window no longer reports.
    QVERIFY(QFileInfo(copy).isFile());
    window.Save();
    QVERIFY(QFileInfo(copy).isFile());
}

// Resetting the first keeper without EndRun leaves its run folder behind, as a crash would. A
// second keeper on the same root then lists what was left.
void RecoveryKeeperTest::crashedRunIsLeft() {
    QTemporaryDir root;
    ScriptedEditorPrompt prompt;
    RecoveryTestWindow map, scenario(QStringLiteral("scenario"));
    map.unsaved = scenario.unsaved = true;
    map.path = QStringLiteral("/maps/town.map");
    scenario.name = QStringLiteral("Untitled.sce");
    auto crashed = std::make_unique<RecoveryKeeper>(prompt);
    crashed->SetRoot(root.path());
    crashed->SetBusyCheck([] { return false; });
    crashed->Register(map);
    crashed->Register(scenario);
    crashed->Tick();
    crashed->Flush();
    const QString mapCopy = crashed->CopyPath(map);
    crashed.reset();

    // The second keeper gets no busy check. Listing left copies does not need one.
    RecoveryKeeper next(prompt);
    next.SetRoot(root.path());
    const QList<RecoveryCopy> left = next.LeftCopies();
    QCOMPARE(left.size(), 2);
    // LeftCopies gives no fixed order, so the two entries are told apart by kind.
    const RecoveryCopy& first = left.at(0).kind == "map" ? left.at(0) : left.at(1);
    const RecoveryCopy& second = left.at(0).kind == "map" ? left.at(1) : left.at(0);
    QCOMPARE(first.copyPath, mapCopy);
    QCOMPARE(first.originalPath, QStringLiteral("/maps/town.map"));
    QCOMPARE(second.kind, QStringLiteral("scenario"));
    // The scenario had no path, so originalPath comes back empty. The sidecar's "(untitled)" text
    // is not handed on as a path.
    QCOMPARE(second.originalPath, QString());
    QCOMPARE(second.name, QStringLiteral("Untitled.sce"));
    QCOMPARE(Read(second.copyPath), scenario.text);
}

// The keeper's own folder holds a fresh copy and a live run.json, yet LeftCopies must skip it.
void RecoveryKeeperTest::runningRunIsNotLeft() {
    KeeperFixture f;
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    f.keeper.Tick();
    f.keeper.Flush();
    // The keeper's own run is never offered.
    QVERIFY(f.keeper.LeftCopies().isEmpty());
}

// Each row sets up a folder whose run.json names a different owner. The "self" and "unmarked" rows
// use this process's own number and still expect the run to count as ended. Only a live process
// carrying this program's executable name keeps a run open.
void RecoveryKeeperTest::runEnded_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("ended");
    QTest::newRow("this process (an older run)") << "self" << true;
    QTest::newRow("process gone") << "gone" << true;
    QTest::newRow("earlier boot") << "boot" << true;
    QTest::newRow("number taken by another program") << "other" << true;
    QTest::newRow("another editor still running") << "running" << false;
    QTest::newRow("no marker, number in the name") << "unmarked" << true;
}

void RecoveryKeeperTest::runEnded() {
    QFETCH(QString, owner);
    QFETCH(bool, ended);
#ifndef Q_OS_LINUX
    if (owner == "running" || owner == "other") QSKIP("process names are read from /proc");
#endif
    QTemporaryDir scratch;
    qint64 pid = QCoreApplication::applicationPid();
    QString boot = QString::fromLatin1(QSysInfo::bootUniqueId());
    QProcess process;
    if (owner == "gone") {
        // "true" exits at once. After waitForFinished, the number it had belongs to no live child
        // of this test.
        process.start(QStringLiteral("true"), {});
        QVERIFY(process.waitForStarted());
        pid = process.processId();
        QVERIFY(process.waitForFinished());
    } else if (owner == "boot") {
        // A boot id that differs from the current one must count as ended, even though the pid is
        // this live process.
        boot = QStringLiteral("another-boot");
    } else if (owner == "other" || owner == "running") {
        // A long-lived process named like this program (or not).
        const QString name = owner == "running"
                                 ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                 : QStringLiteral("other-program");
        // /bin/sleep is linked under the chosen name, so the running process carries that name. In
        // the "running" row, the name is this test's executable file name.
        const QString link = scratch.filePath(name);
        QVERIFY(QFile::link(QStringLiteral("/bin/sleep"), link));
        process.start(link, {QStringLiteral("30")});
        QVERIFY(process.waitForStarted());
        pid = process.processId();
    }
    // The folder name carries the pid, e.g. 4321 gives "run-4321-1". The unmarked row has nothing
    // else to go on.
    const QString folder = scratch.filePath(QStringLiteral("run-%1-1").arg(pid));
    QVERIFY(QDir().mkpath(folder));
    if (owner != "unmarked") {
        QJsonObject run{{"pid", pid}, {"boot", boot}};
        QFile marker(folder + QStringLiteral("/run.json"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write(QJsonDocument(run).toJson());
    }
    QCOMPARE(RecoveryKeeper::RunEnded(folder), ended);
    // The sleep 30 process would outlive the row, so it is killed and reaped here.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

// No Flush runs before the inner keeper is destroyed. The two left copies come from what its Tick
// and destruction put on disk.
void RecoveryKeeperTest::discardRemovesEmptyRun() {
    QTemporaryDir root;
    ScriptedEditorPrompt prompt;
    RecoveryTestWindow a, b;
    a.unsaved = b.unsaved = true;
    {
        RecoveryKeeper crashed(prompt);
        crashed.SetRoot(root.path());
        crashed.SetBusyCheck([] { return false; });
        crashed.Register(a);
        crashed.Register(b);
        crashed.Tick();
    }
    RecoveryKeeper next(prompt);
    next.SetRoot(root.path());
    const QList<RecoveryCopy> left = next.LeftCopies();
    QCOMPARE(left.size(), 2);
    // Discarding one of two copies removes that copy but keeps the run folder, because the other
    // copy is still in it.
    RecoveryKeeper::Discard(left.at(0));
    QVERIFY(!QFileInfo::exists(left.at(0).copyPath));
    QVERIFY(QFileInfo(left.at(0).runFolder).isDir());
    // The last discard takes the run folder with it, run.json included.
    RecoveryKeeper::Discard(left.at(1));
    QVERIFY(!QFileInfo::exists(left.at(1).runFolder));
}

void RecoveryKeeperTest::unwritableFolderIsShownOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a file where the folder goes") << "file";
    QTest::newRow("a read-only folder") << "readonly";
}

void RecoveryKeeperTest::unwritableFolderIsShownOnce() {
    QFETCH(QString, how);
#ifdef Q_OS_UNIX
    // root ignores the owner-only permission bits, so the read-only row cannot fail for root. It
    // is skipped there.
    if (how == "readonly" && geteuid() == 0) QSKIP("root writes into read-only folders");
#endif
    KeeperFixture f;
    // The fixture's keeper first points at the scratch root and is then moved to this blocked
    // "recovery" path inside it.
    QString root = f.root.filePath(QStringLiteral("recovery"));
    if (how == "file") {
        // Opening for writing creates an empty file exactly where the root folder would have to be
        // made.
        QFile blocker(root);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(root));
        QVERIFY(QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner));
    }
    f.keeper.SetRoot(root);
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    // Three failing turns, named as minutes, must still produce exactly one prompt.
    for (int minute = 0; minute < 3; ++minute) {
        f.keeper.Tick();
        f.keeper.Flush();
    }
    // The failure message is delivered through the event loop, so pending events are run before
    // counting the prompt calls.
    QCoreApplication::processEvents();
    QCOMPARE(f.prompt.Base().Calls().size(), 1);
    const QString text = f.prompt.Base().Calls().at(0).text;
    // For a file in the way, the message names the blocked root. For a read-only root, it names
    // the run folder that could not be made inside it. Either way it uses native separators.
    QVERIFY2(text.contains(QDir::toNativeSeparators(how == "file" ? root : f.keeper.RunFolder())),
             qPrintable(text));
    QCOMPARE(f.prompt.Base().Calls().at(0).icon, Prompt::Icon::Warning);
    // Write permission is given back so the folder is an ordinary one again when the scratch root
    // is removed.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The root is a plain file, so the Tick's write fails. Busy is set before Flush, so the message
// must not be shown yet.
void RecoveryKeeperTest::failureMessageWaitsWhileBusy() {
    KeeperFixture f;
    const QString root = f.root.filePath(QStringLiteral("blocked"));
    QFile blocker(root);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    f.keeper.SetRoot(root);
    RecoveryTestWindow window;
    window.unsaved = true;
    f.keeper.Register(window);
    f.keeper.Tick();
    // A dialog opened while the copy was being written.
    f.busy = true;
    f.keeper.Flush();
    QCOMPARE(f.prompt.Base().Calls().size(), 0);
    f.busy = false;
    // With busy cleared, the held message is shown without another Tick.
    QTRY_COMPARE(f.prompt.Base().Calls().size(), 1);
}

// A crashed run's copy of one changed map in a scratch root.
struct LeftCopyFixture {
    QTemporaryDir root;
    ScriptedEditorPrompt prompt;
    RecoveryTestWindow crashedWindow;
    std::unique_ptr<RecoveryKeeper> keeper;
    LeftCopyFixture() {
        crashedWindow.unsaved = true;
        crashedWindow.path = QStringLiteral("/maps/town.map");
        {
            RecoveryKeeper crashed(prompt);
            crashed.SetRoot(root.path());
            crashed.SetBusyCheck([] { return false; });
            crashed.Register(crashedWindow);
            crashed.Tick();
        }
        keeper = std::make_unique<RecoveryKeeper>(prompt);
        keeper->SetRoot(root.path());
        keeper->SetBusyCheck([] { return false; });
    }
};

// ScriptDialog runs the lambda in place of showing the recovery dialog. The cast relies on the
// dialog being frmRecovery.
void RecoveryKeeperTest::offerLaterKeepsCopies() {
    LeftCopyFixture f;
    QCOMPARE(f.keeper->LeftCopies().size(), 1);
    int shownRows = 0;
    f.prompt.ScriptDialog([&shownRows](QDialog& dialog) {
        auto& recovery = static_cast<frmRecovery&>(dialog);
        shownRows = recovery.Count();
        recovery.ChooseLater();
        return recovery.result();
    });
    int restores = 0;
    // OfferLeftCopies returns how many windows were restored. Choosing Later must call the restore
    // callback zero times, return 0 and leave the copy listed.
    QCOMPARE(f.keeper->OfferLeftCopies(
                 [&restores](const RecoveryCopy&) -> ChildWindow* {
                     ++restores;
                     return nullptr;
                 },
                 nullptr),
             0);
    QCOMPARE(shownRows, 1);
    QCOMPARE(restores, 0);
    QCOMPARE(f.keeper->LeftCopies().size(), 1);
    QCOMPARE(f.prompt.Unexpected(), 0);
}

void RecoveryKeeperTest::offerDeleteAsksThenRemoves_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// Delete asks a Yes/No question that defaults to No. DeleteQuestion(1) is the text for one copy.
// Only Yes removes the copy.
void RecoveryKeeperTest::offerDeleteAsksThenRemoves() {
    QFETCH(bool, yes);
    LeftCopyFixture f;
    f.prompt.ScriptDialog([](QDialog& dialog) {
        static_cast<frmRecovery&>(dialog).ChooseDelete();
        return dialog.result();
    });
    f.prompt.Base().Script({yes ? Prompt::Answer::Yes : Prompt::Answer::No});
    // The callback is never reached in this test, because Delete does not restore anything.
    f.keeper->OfferLeftCopies([](const RecoveryCopy&) -> ChildWindow* { return nullptr; }, nullptr);
    QCOMPARE(f.prompt.Base().Calls().size(), 1);
    QCOMPARE(f.prompt.Base().Calls().at(0).kind, ScriptedPrompt::Kind::YesNoDefaultNo);
    QCOMPARE(f.prompt.Base().Calls().at(0).text, RecoveryKeeper::DeleteQuestion(1));
    QCOMPARE(f.keeper->LeftCopies().size(), yes ? 0 : 1);
}

// The callback reads the old copy, registers the new window with this keeper and then adopts the
// crashed document's path, name and stamp. The count of 1 comes from that non-null return.
void RecoveryKeeperTest::offerRestoreReplacesOldCopy() {
    LeftCopyFixture f;
    const RecoveryCopy old = f.keeper->LeftCopies().at(0);
    f.prompt.ScriptDialog([](QDialog& dialog) {
        static_cast<frmRecovery&>(dialog).ChooseRestore();
        return dialog.result();
    });
    RecoveryTestWindow restored;
    QString openedFrom;
    const int count = f.keeper->OfferLeftCopies(
        [&](const RecoveryCopy& copy) -> ChildWindow* {
            openedFrom = copy.copyPath;
            restored.text = Read(copy.copyPath);
            f.keeper->Register(restored);
            restored.AdoptRecoveredDocument(copy.originalPath, copy.name, copy.stamp);
            return &restored;
        },
        nullptr);
    QCOMPARE(count, 1);
    QCOMPARE(openedFrom, old.copyPath);
    QCOMPARE(restored.path, QStringLiteral("/maps/town.map"));
    // This run holds the copy now; the crashed run's folder is gone.
    QCOMPARE(Read(f.keeper->CopyPath(restored)), f.crashedWindow.text);
    QVERIFY(!QFileInfo::exists(old.runFolder));
    QVERIFY(f.keeper->LeftCopies().isEmpty());
}

// A restore callback that returns nullptr counts as a failed restore. The count stays 0 and the
// left copy stays listed.
void RecoveryKeeperTest::offerRestoreFailureKeepsCopy() {
    LeftCopyFixture f;
    f.prompt.ScriptDialog([](QDialog& dialog) {
        static_cast<frmRecovery&>(dialog).ChooseRestore();
        return dialog.result();
    });
    QCOMPARE(f.keeper->OfferLeftCopies([](const RecoveryCopy&) -> ChildWindow* { return nullptr; },
                                       nullptr),
             0);
    QCOMPARE(f.keeper->LeftCopies().size(), 1);
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include supplies
// the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(RecoveryKeeperTest)
#include "tst_recovery_keeper.moc"
