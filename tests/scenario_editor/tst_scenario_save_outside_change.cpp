// Saving a scenario window over its own file after another program changed
// or deleted that file since the scenario was opened or saved: the window
// asks first, with No as the default, and No writes nothing and keeps the
// window's work unsaved.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "ChangedFileQuestion.h"
#include "PlotInfoPage.h"
#include "SmallDisk.h"
#include "TestServices.h"
#include "VX_Scenario.h"
#include "frmScenarios.h"

namespace {

QString Fixture(const QString& name) {
    return QStringLiteral(RIDUDO_FIXTURES "/scenario_editor/") + name;
}

// QIODevice::WriteOnly truncates an existing file or creates a missing one, so after this call the
// path holds exactly the given bytes. A failed open records a test failure and returns from this
// helper only.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Stands for a change made by another program; after a refused save the file must still hold these
// exact bytes.
const QByteArray kOutside = "written by another program";

}  // namespace

// Each slot is one Qt test; a slot ending in _data fills the row table that the slot of the same
// name reads with QFETCH.
class ScenarioSaveOutsideChangeTest : public QObject {
    Q_OBJECT

private slots:
    void saveOverOwnFile_data();
    void saveOverOwnFile();
    void newScenarioIsNeverAsked();
    void failedSaveKeepsFileAndWork_data();
    void failedSaveKeepsFileAndWork();
};

// Each row sets how the window got its file, which save command is used, what happens to the file
// outside the window, and the scripted answer. -1 means the file was left alone, so no question
// may be asked.
void ScenarioSaveOutsideChangeTest::saveOverOwnFile_data() {
    QTest::addColumn<bool>("opened");     // opened from the file, else saved there first
    QTest::addColumn<bool>("saveAs");     // Save As onto the same file, else Save
    QTest::addColumn<QString>("change");  // replace, delete or "" (left alone)
    QTest::addColumn<int>("answer");      // -1: no question expected
    const int no = int(Prompt::Answer::No);
    const int yes = int(Prompt::Answer::Yes);
    QTest::newRow("opened, unchanged") << true << false << "" << -1;
    QTest::newRow("opened, replaced, No") << true << false << "replace" << no;
    QTest::newRow("opened, replaced, Yes") << true << false << "replace" << yes;
    QTest::newRow("opened, deleted, No") << true << false << "delete" << no;
    QTest::newRow("opened, deleted, Yes") << true << false << "delete" << yes;
    QTest::newRow("saved, unchanged") << false << false << "" << -1;
    QTest::newRow("saved, replaced, No") << false << false << "replace" << no;
    QTest::newRow("saved, replaced, Yes") << false << false << "replace" << yes;
    QTest::newRow("Save As, unchanged") << true << true << "" << -1;
    QTest::newRow("Save As, replaced, No") << true << true << "replace" << no;
    QTest::newRow("Save As, replaced, Yes") << false << true << "replace" << yes;
    QTest::newRow("Save As, deleted, No") << false << true << "delete" << no;
}

// The steps are: the window gets its own file, the scenario is edited so it is unsaved, the file
// is replaced or deleted, then the window saves over it again.
void ScenarioSaveOutsideChangeTest::saveOverOwnFile() {
    QFETCH(bool, opened);
    QFETCH(bool, saveAs);
    QFETCH(QString, change);
    QFETCH(int, answer);
    TestServices services;
    services.StandardMaps();
    // The base prompt records every question the window asks; the checks below read those records.
    ScriptedPrompt& base = services.prompt.Base();
    auto w = std::make_unique<frmScenarios>(services, std::make_unique<RefusingPicker>());
    const QString path = services.SavePath(QStringLiteral("Harbor.sce"));
    // The window gets its own file in one of two ways: by loading a copy of the fixture, or by
    // saving a new scenario there through Save As with the file picker scripted to return the
    // path.
    if (opened) {
        QVERIFY(QFile::copy(Fixture(QStringLiteral("Harbor.sce")), path));
        QVERIFY(w->LoadScenario(path));
    } else {
        w->CreateNewScenario();
        services.prompt.ScriptFile(path);
        QVERIFY(w->SaveScenarioAs());
    }
    QCOMPARE(w->FilePath(), path);
    // Neither loading nor the first save may ask anything. The save after the outside change must
    // be the only question.
    QVERIFY(base.Calls().isEmpty());
    // Editing the name and committing it marks the scenario unsaved, so the later save has
    // something to write and something to lose.
    w->PlotPage()->txtScenarioName()->setText(QStringLiteral("Changed here"));
    w->CommitPendingEdits();
    QVERIFY(!w->Scenario().Saved());
    if (change == QLatin1String("replace")) WriteAll(path, kOutside);
    if (change == QLatin1String("delete")) QVERIFY(QFile::remove(path));
    // An answer is scripted only for rows that expect the question.
    if (answer >= 0) base.Script({Prompt::Answer(answer)});
    // For example, row answer -1 (no question) gives true and Yes gives true. Only No gives false,
    // which means the save returns false and nothing is written.
    const bool written = answer != int(Prompt::Answer::No);
    if (saveAs) {
        // Save As goes back to the same path, so it faces the same outside-change check as Save.
        services.prompt.ScriptFile(path);
        QCOMPARE(w->SaveScenarioAs(), written);
    } else {
        QCOMPARE(w->SaveScenario(), written);
    }
    // When a question is expected it is asked exactly once. Otherwise it is never asked.
    QCOMPARE(base.Calls().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(base.Calls()[0].kind, ScriptedPrompt::Kind::YesNoDefaultNo);
        // The question text depends on whether the file was deleted or replaced. Both kinds
        // default to No.
        QCOMPARE(base.Calls()[0].text, change == QLatin1String("delete")
                                           ? ChangedFileQuestion::DeletedText(path)
                                           : ChangedFileQuestion::Text(path));
    }
    // Whatever the answer, the window keeps its path and the edited name; only the saved flag
    // follows whether the file was written.
    QCOMPARE(w->Scenario().Saved(), written);
    QCOMPARE(w->FilePath(), path);
    QCOMPARE(w->Scenario().ScenarioName, QStringLiteral("Changed here"));
    // There are three outcomes on disk. A written file carries the new name. A refused save leaves
    // the outside bytes in place, or leaves the deleted file absent.
    if (written) {
        QVERIFY(ReadAll(path).contains("SCENARIONAME {Changed here}"));
    } else if (change == QLatin1String("replace")) {
        QCOMPARE(ReadAll(path), kOutside);
    } else {
        QVERIFY(!QFile::exists(path));
    }
    QCOMPARE(services.prompt.Unexpected(), 0);
}

// A scenario never read or saved has no file of its own to compare with.
void ScenarioSaveOutsideChangeTest::newScenarioIsNeverAsked() {
    TestServices services;
    services.StandardMaps();
    auto w = std::make_unique<frmScenarios>(services, std::make_unique<RefusingPicker>());
    w->CreateNewScenario();
    const QString path = services.SavePath(QStringLiteral("New.sce"));
    services.prompt.ScriptFile(path);
    QVERIFY(w->SaveScenario());
    QVERIFY(services.prompt.Base().Calls().isEmpty());
    QVERIFY(QFile::exists(path));
    QCOMPARE(services.prompt.Unexpected(), 0);
}

// Save that cannot write: a full disk, or a folder or a pipe put where the
// file was while the window was open (after the outside-change question,
// answered Yes). The message names the file and the reason; what stands at
// the path is left as it was, and the work stays unsaved.
void ScenarioSaveOutsideChangeTest::failedSaveKeepsFileAndWork_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");  // %1: the file
    QTest::newRow("full disk") << "full"
                               << "61 = %1: Disk full; the file was not changed";
    QTest::newRow("became a folder")
        << "folder"
        << "75 = %1 is a folder, not a plain file; nothing was written";
    QTest::newRow("became a pipe") << "pipe"
                                   << "75 = %1 is a pipe (FIFO), not a plain file; nothing was "
                                      "written";
}

// Runs on a small mounted disk so the disk can really be filled. The test is skipped with the
// disk's own reason when it cannot be mounted.
void ScenarioSaveOutsideChangeTest::failedSaveKeepsFileAndWork() {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    SmallDisk disk;
    if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
    TestServices services;
    services.StandardMaps();
    ScriptedPrompt& base = services.prompt.Base();
    auto w = std::make_unique<frmScenarios>(services, std::make_unique<RefusingPicker>());
    const QString path = disk.FilePath(QStringLiteral("Harbor.sce"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("Harbor.sce")), path));
    QVERIFY(w->LoadScenario(path));
    // The 20000-character name makes the saved file large, so a write onto the filled disk cannot
    // fit.
    w->PlotPage()->txtScenarioName()->setText(QString(20000, QLatin1Char('x')));
    w->CommitPendingEdits();
    // Keeps the file's bytes before the failed save, so the full-disk row can prove the file was
    // not changed.
    const QByteArray before = ReadAll(path);
    // The full-disk row keeps the file in place, so no outside-change question is asked. The
    // folder and pipe rows replace the file, so the question comes and is answered Yes to reach
    // the write.
    if (change == QLatin1String("full")) {
        QVERIFY(disk.Fill());
    } else {
        QVERIFY(QFile::remove(path));
        if (change == QLatin1String("folder")) QVERIFY(QDir().mkdir(path));
        if (change == QLatin1String("pipe")) {
            // mkfifo takes the path in the file system's encoding and returns 0 on success.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        base.Script({Prompt::Answer::Yes});
    }
    QVERIFY(!w->SaveScenario());
    QVERIFY(!base.Texts().isEmpty());
    // The last text shown is the error. Its %1 is filled with the full path.
    QCOMPARE(base.Texts().last(), QStringLiteral("Error saving file: ") + reason.arg(path));
    QCOMPARE(services.prompt.Unexpected(), 0);
    QVERIFY(!w->Scenario().Saved());
    if (change == QLatin1String("full")) QCOMPARE(ReadAll(path), before);
    if (change == QLatin1String("folder")) QVERIFY(QFileInfo(path).isDir());
    if (change == QLatin1String("pipe")) QVERIFY(!QFileInfo(path).isFile());
    // No Harbor.bak may be left beside the file after the failed save.
    QVERIFY(!QFile::exists(disk.FilePath(QStringLiteral("Harbor.bak"))));
}

QTEST_MAIN(ScenarioSaveOutsideChangeTest)
#include "tst_scenario_save_outside_change.moc"
