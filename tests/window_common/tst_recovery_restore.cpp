// Crash recovery through the real frame and windows: a changed map or
// scenario is copied, the run "crashes" (the frame goes without a clean
// exit), the next run restores the copy as a changed window under the
// document's own name, and Save writes the original file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "ChangedFileQuestion.h"
#include "EditorFixture.h"
#include "RecoveryKeeper.h"
#include "ScenarioWindows.h"
#include "VX_Scenario.h"
#include "frmRecovery.h"
#include "frmScenarios.h"

namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 32 x 32 map with four start points on the diagonal.
QByteArray SmallMap() {
    QByteArray text =
        "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n   0   0  12\r\n"
        "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n";
    // For i from 0 to 3 this adds the start points (4,4), (7,7), (10,10) and (13,13).
    for (int i = 0; i < 4; ++i)
        text += QByteArray::number(4 + 3 * i) + " " + QByteArray::number(4 + 3 * i) + "\r\n";
    return text + "  -1  -1\r\n\r\n' test\r\n";
}

// One run of the editor: a frame with real scenario windows, its recovery
// copies kept in the shared root, the map folder holding NewEqualFour.map.
struct Run {
    // Each Run builds its own frame and points that frame's keeper at the shared root. A second
    // Run after the first one's scope then sees what the first one left.
    EditorFixture f;
    explicit Run(const QString& root, const QString& mapFolder) {
        // Real scenario windows are installed so that NewScenarioWindow and recovery of scenarios
        // use frmScenarios.
        f.frame->SetScenarioWindows(std::make_unique<ScenarioWindows>(*f.frame));
        f.frame->AppSettings().RememberMapFolder(mapFolder + QStringLiteral("/any.map"));
        f.frame->Recovery().SetRoot(root);
        // The busy check is forced to false so that Tick never waits on the state of the shown
        // widgets.
        f.frame->Recovery().SetBusyCheck([] { return false; });
    }
    RecoveryKeeper& Keeper() { return f.frame->Recovery(); }
    // What the timer does, to the end.
    void CopyNow() {
        Keeper().Tick();
        Keeper().Flush();
    }
    // This scripts the next recovery dialog to choose Restore, before OfferRecovery is called.
    void ScriptRestore() {
        f.prompt.ScriptDialog([](QDialog& dialog) {
            static_cast<frmRecovery&>(dialog).ChooseRestore();
            return dialog.result();
        });
    }
};

}  // namespace

class RecoveryRestoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void mapRoundTrip_data();
    void mapRoundTrip();
    void scenarioRoundTrip_data();
    void scenarioRoundTrip();
    void outsideChangeAfterTheCrashIsAsked_data();
    void outsideChangeAfterTheCrashIsAsked();
    void laterEditsReplaceTheCopy_data();
    void laterEditsReplaceTheCopy();
    void closeWithoutSavingRemovesCopy();
    void cleanExitLeavesNothing();

private:
    // Both scratch folders are rebuilt in init before each test function. Assigning a new one
    // deletes the folders from the previous test.
    std::unique_ptr<QTemporaryDir> mRoot;
    std::unique_ptr<QTemporaryDir> mWork;
    QString MapFolder() const { return mWork->path(); }
};

void RecoveryRestoreTest::init() {
    QStandardPaths::setTestModeEnabled(true);
    mRoot = std::make_unique<QTemporaryDir>();
    mWork = std::make_unique<QTemporaryDir>();
    // NewEqualFour.map is rewritten for every test, because some tests save over it or append to
    // it.
    QFile map(mWork->filePath(QStringLiteral("NewEqualFour.map")));
    QVERIFY(map.open(QIODevice::WriteOnly));
    map.write(SmallMap());
}

void RecoveryRestoreTest::mapRoundTrip_data() {
    QTest::addColumn<bool>("untitled");
    QTest::newRow("saved map") << false;
    QTest::newRow("untitled map") << true;
}

void RecoveryRestoreTest::mapRoundTrip() {
    QFETCH(bool, untitled);
    const QString original = mWork->filePath(QStringLiteral("NewEqualFour.map"));
    QByteArray expected;
    {
        Run crashed(mRoot->path(), MapFolder());
        // OpenMap gives a map that already has the file's four start points. NewMap(32) starts
        // empty, so it also needs a block and a second start point before it can be saved.
        VX_Map_2d* window = untitled ? crashed.f.NewMap(32) : crashed.f.OpenMap(original);
        QVERIFY(window != nullptr);
        window->Map()->AddStartPoint(20, 20);
        // A map is only saved with blocks and two start points on it.
        if (untitled) {
            window->Map()->AddBlock(0, 0, 12);
            window->Map()->AddStartPoint(25, 25);
        }
        QVERIFY(window->Map()->Changed());
        expected = window->Map()->FileText();
        crashed.CopyNow();
        QCOMPARE(Read(crashed.Keeper().CopyPath(*window)), expected);
    }  // no clean exit: the copy stays

    Run next(mRoot->path(), MapFolder());
    next.ScriptRestore();
    const QString saveAs = mWork->filePath(QStringLiteral("named.map"));
    // An untitled map asks for a file name on save. The scripted answer sends that save to
    // named.map.
    if (untitled) next.f.prompt.ScriptFile(saveAs);
    QCOMPARE(next.f.frame->OfferRecovery(), 1);
    QCOMPARE(next.f.MapWindows().size(), 1);
    VX_Map_2d* restored = next.f.MapWindows().at(0);
    QVERIFY(restored->Map()->Changed());
    // The restored window keeps the document's own name: "(untitled)" for a new map, or the
    // original file path.
    QCOMPARE(restored->Map()->FileName(), untitled ? QStringLiteral("(untitled)") : original);
    QCOMPARE(restored->Map()->FileText(), expected);
    // The next run holds a copy of its own until the work is saved.
    QCOMPARE(Read(next.Keeper().CopyPath(*restored)), expected);
    QVERIFY(next.Keeper().LeftCopies().isEmpty());

    restored->SaveMap();
    QCOMPARE(Read(untitled ? saveAs : original), restored->Map()->FileText());
    QCOMPARE(restored->Map()->X_Size(), int16_t(32));
    // IsStartPoint returns the point's position among the start points. In the opened map, (20,20)
    // follows the file's four points, giving 5. In the new map, it was added first, giving 1.
    QCOMPARE(restored->Map()->IsStartPoint(20, 20), untitled ? 1 : 5);
    QVERIFY(!restored->Map()->Changed());
    next.Keeper().Flush();
    // Once the save has made the map clean, the next Flush removes this run's copy.
    QVERIFY(!QFileInfo::exists(next.Keeper().CopyPath(*restored)));
    QCOMPARE(next.f.prompt.Unexpected(), 0);
}

void RecoveryRestoreTest::scenarioRoundTrip_data() {
    QTest::addColumn<bool>("untitled");
    QTest::newRow("saved scenario") << false;
    QTest::newRow("untitled scenario") << true;
}

void RecoveryRestoreTest::laterEditsReplaceTheCopy_data() {
    QTest::addColumn<bool>("scenario");
    QTest::newRow("map window") << false;
    QTest::newRow("scenario window") << true;
}

// The keeper reads only windows that announced a change: every edit of
// either document must reach it, also after the first copy.
void RecoveryRestoreTest::laterEditsReplaceTheCopy() {
    QFETCH(bool, scenario);
    Run run(mRoot->path(), MapFolder());
    ChildWindow* window = nullptr;
    std::function<void(int)> edit;
    if (scenario) {
        run.f.frame->NewScenarioWindow();
        auto* sce = dynamic_cast<frmScenarios*>(run.f.frame->ActiveChild());
        QVERIFY(sce != nullptr);
        window = sce;
        // Each pass sets a different value, so every round changes the text: start funds of 1000,
        // 2000 and 3000 for a scenario, or start points (4,4), (8,8) and (12,12) for a map.
        edit = [sce](int n) { sce->Scenario().SetStartFunds(1000 * n); };
    } else {
        VX_Map_2d* map = run.f.NewMap(32);
        QVERIFY(map != nullptr);
        window = map;
        edit = [map](int n) { map->Map()->AddStartPoint(4 * n, 4 * n); };
    }
    for (int n = 1; n <= 3; ++n) {
        edit(n);
        QVERIFY(window->HasUnsavedWork());
        run.CopyNow();
        // Each round compares the copy with the window's current recovery text, so a stale copy
        // from an earlier round fails.
        QCOMPARE(Read(run.Keeper().CopyPath(*window)), window->RecoveryText());
    }
}

void RecoveryRestoreTest::scenarioRoundTrip() {
    QFETCH(bool, untitled);
    const QString original = mWork->filePath(QStringLiteral("plot.sce"));
    QByteArray expected;
    {
        Run crashed(mRoot->path(), MapFolder());
        crashed.f.frame->NewScenarioWindow();
        auto* window = dynamic_cast<frmScenarios*>(crashed.f.frame->ActiveChild());
        QVERIFY(window != nullptr);
        // Saving first gives the scenario a real file and makes it clean. The check on the next
        // line confirms that.
        if (!untitled) {
            crashed.f.prompt.ScriptFile(original);
            QVERIFY(window->SaveScenarioAs());
        }
        QVERIFY(!window->HasUnsavedWork());
        // These fields are assigned directly, and SetSaved(false) is what marks the scenario
        // unsaved before the copy is taken.
        window->Scenario().ScenarioName = QStringLiteral("Harbour Wars");
        window->Scenario().SetMapText(2, QStringLiteral("The docks burn."));
        window->Scenario().SetSaved(false);
        expected = window->Scenario().FileText();
        crashed.CopyNow();
        QCOMPARE(Read(crashed.Keeper().CopyPath(*window)), expected);
    }

    Run next(mRoot->path(), MapFolder());
    next.ScriptRestore();
    const QString saveAs = mWork->filePath(QStringLiteral("named.sce"));
    if (untitled) next.f.prompt.ScriptFile(saveAs);
    QCOMPARE(next.f.frame->OfferRecovery(), 1);
    auto* restored = dynamic_cast<frmScenarios*>(next.f.frame->ActiveChild());
    QVERIFY(restored != nullptr);
    QVERIFY(restored->HasUnsavedWork());
    // An untitled restore has no file path. Scenario().FileName holds only the file name,
    // "Untitled.sce" or "plot.sce".
    QCOMPARE(restored->FilePath(), untitled ? QString() : original);
    QCOMPARE(restored->Scenario().FileName,
             untitled ? QStringLiteral("Untitled.sce") : QStringLiteral("plot.sce"));
    QCOMPARE(restored->windowTitle(), frmScenarios::Caption(restored->Scenario().FileName));
    QCOMPARE(restored->Scenario().ScenarioName, QStringLiteral("Harbour Wars"));
    QCOMPARE(restored->RecoveryText(), expected);

    QVERIFY(restored->SaveScenario());
    QCOMPARE(Read(untitled ? saveAs : original), expected);
    QVERIFY(!restored->HasUnsavedWork());
    next.Keeper().Flush();
    QVERIFY(!QFileInfo::exists(next.Keeper().CopyPath(*restored)));
    QCOMPARE(next.f.prompt.Unexpected(), 0);
}

void RecoveryRestoreTest::outsideChangeAfterTheCrashIsAsked_data() {
    QTest::addColumn<bool>("scenario");
    QTest::addColumn<bool>("yes");
    QTest::newRow("map, No keeps the other program's line") << false << false;
    QTest::newRow("map, Yes writes the restored work") << false << true;
    QTest::newRow("scenario, No keeps the other program's line") << true << false;
    QTest::newRow("scenario, Yes writes the restored work") << true << true;
}

// The file was opened, edited, the program was killed, and another program
// changed the file before the next start: saving the restored work asks
// before it replaces that change, as it would have without the crash.
void RecoveryRestoreTest::outsideChangeAfterTheCrashIsAsked() {
    QFETCH(bool, scenario);
    QFETCH(bool, yes);
    const QString original =
        mWork->filePath(scenario ? QStringLiteral("plot.sce") : QStringLiteral("NewEqualFour.map"));
    QByteArray expected;
    {
        Run crashed(mRoot->path(), MapFolder());
        ChildWindow* window = nullptr;
        if (scenario) {
            crashed.f.frame->NewScenarioWindow();
            auto* sce = dynamic_cast<frmScenarios*>(crashed.f.frame->ActiveChild());
            QVERIFY(sce != nullptr);
            crashed.f.prompt.ScriptFile(original);
            QVERIFY(sce->SaveScenarioAs());
            sce->Scenario().ScenarioName = QStringLiteral("Harbour Wars");
            sce->Scenario().SetSaved(false);
            window = sce;
        } else {
            VX_Map_2d* map = crashed.f.OpenMap(original);
            QVERIFY(map != nullptr);
            map->Map()->AddStartPoint(20, 20);
            window = map;
        }
        expected = window->RecoveryText();
        crashed.CopyNow();
    }
    // Another program adds a line after the crash.
    QFile file(original);
    // The file is appended only after the crashed run is gone, so the restored window holds a
    // stamp from before this change.
    QVERIFY(file.open(QIODevice::Append));
    file.write("' added by another program\r\n");
    file.close();
    const QByteArray outside = Read(original);

    Run next(mRoot->path(), MapFolder());
    next.ScriptRestore();
    QCOMPARE(next.f.frame->OfferRecovery(), 1);
    ChildWindow* restored = next.f.frame->ActiveChild();
    QVERIFY(restored != nullptr);
    // The one scripted answer is for the changed-file question that Save must ask.
    next.f.prompt.Base().Script({yes ? Prompt::Answer::Yes : Prompt::Answer::No});
    restored->Save();
    const QList<ScriptedPrompt::Call>& calls = next.f.prompt.Base().Calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).kind, ScriptedPrompt::Kind::YesNoDefaultNo);
    QCOMPARE(calls.at(0).text, ChangedFileQuestion::Text(original));
    // Yes writes the restored text over the outside change. No leaves the other program's version
    // and keeps the work unsaved.
    QCOMPARE(Read(original), yes ? expected : outside);
    QCOMPARE(restored->HasUnsavedWork(), !yes);
    QCOMPARE(next.f.prompt.Unexpected(), 0);
}

void RecoveryRestoreTest::closeWithoutSavingRemovesCopy() {
    Run run(mRoot->path(), MapFolder());
    VX_Map_2d* window = run.f.NewMap(32);
    window->Map()->AddStartPoint(3, 3);
    run.CopyNow();
    const QString copy = run.Keeper().CopyPath(*window);
    QVERIFY(QFileInfo(copy).isFile());
    // "Save changes?" - No.
    run.f.prompt.Base().Script({Prompt::Answer::No});
    QPointer<VX_Map_2d> gone(window);
    // The window is closed through its parent widget. QTRY then waits through the event loop until
    // the QPointer sees the window destroyed.
    QVERIFY(window->parentWidget()->close());
    QTRY_VERIFY(gone.isNull());
    run.Keeper().Flush();
    QVERIFY(!QFileInfo::exists(copy));
}

void RecoveryRestoreTest::cleanExitLeavesNothing() {
    Run run(mRoot->path(), MapFolder());
    VX_Map_2d* window = run.f.NewMap(32);
    window->Map()->AddStartPoint(3, 3);
    run.CopyNow();
    QVERIFY(QFileInfo(run.Keeper().RunFolder()).isDir());
    run.f.prompt.Base().Script({Prompt::Answer::No});
    // Closing the frame with No to saving is a clean exit. It must remove the run folder and leave
    // the shared root empty.
    QVERIFY(run.f.frame->close());
    QVERIFY(!QFileInfo::exists(run.Keeper().RunFolder()));
    QVERIFY(QDir(mRoot->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_MAIN(RecoveryRestoreTest)
#include "tst_recovery_restore.moc"
