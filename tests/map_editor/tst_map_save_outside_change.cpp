// Saving a map window over its own file after another program changed or
// deleted that file since the map was opened or saved: the window asks first,
// with No as the default, and No writes nothing and keeps the window's work.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ChangedFileQuestion.h"
#include "EditorFixture.h"
#include "MapMenus.h"
#include "SmallDisk.h"

namespace {

QString Fixture(const QString& name) {
    return QStringLiteral(RIDUDO_FIXTURES "/map_document/") + name;
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

const QByteArray kOutside = "written by another program";

}  // namespace

class MapSaveOutsideChangeTest : public QObject {
    Q_OBJECT

private slots:
    void saveOverOwnFile_data();
    void saveOverOwnFile();
    void failedSaveKeepsFileAndWork_data();
    void failedSaveKeepsFileAndWork();
    void savedFromAnotherWindow_data();
    void savedFromAnotherWindow();
};

void MapSaveOutsideChangeTest::saveOverOwnFile_data() {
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

void MapSaveOutsideChangeTest::saveOverOwnFile() {
    QFETCH(bool, opened);
    QFETCH(bool, saveAs);
    QFETCH(QString, change);
    QFETCH(int, answer);
    EditorFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("town.map"));
    VX_Map_2d* w = nullptr;
    if (opened) {
        QVERIFY(QFile::copy(Fixture(QStringLiteral("worked_example.map")), path));
        w = f.OpenMap(path);
    } else {
        w = f.NewMap(32);
        w->Map()->AddBlock(0, 0, 12);
        w->Map()->AddStartPoint(1, 2);
        w->Map()->AddStartPoint(5, 1);
        f.prompt.ScriptFile(path);
        w->SaveMapAs();
    }
    QVERIFY(w != nullptr);
    VX_Map& map = *w->Map();
    QCOMPARE(map.FileName(), path);
    map.AddBlock(8, 8, 5);
    QVERIFY(map.Changed());
    const QByteArray saved = ReadAll(path);
    if (change == QLatin1String("replace")) WriteAll(path, kOutside);
    if (change == QLatin1String("delete")) QVERIFY(QFile::remove(path));
    const int asksBefore = f.prompt.FileAsks().size();
    if (answer >= 0) f.prompt.Base().Script({Prompt::Answer(answer)});
    if (saveAs) {
        f.prompt.ScriptFile(path);
        f.Command(QStringLiteral("map.saveAs"))->trigger();
        QCOMPARE(f.prompt.FileAsks().size(), asksBefore + 1);
    } else {
        f.Command(QStringLiteral("file.save"))->trigger();
        QCOMPARE(f.prompt.FileAsks().size(), asksBefore);
    }
    const auto& calls = f.prompt.Base().Calls();
    QCOMPARE(calls.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(calls[0].kind, ScriptedPrompt::Kind::YesNoDefaultNo);
        if (change == QLatin1String("delete")) {
            // A deleted file is not called changed.
            QCOMPARE(calls[0].text, ChangedFileQuestion::DeletedText(path));
            QCOMPARE(calls[0].text, QStringLiteral("The file ") + path +
                                        QStringLiteral(" was deleted or moved away since it was "
                                                       "opened or saved. Save it there again?"));
        } else {
            QCOMPARE(calls[0].text, ChangedFileQuestion::Text(path));
            QCOMPARE(calls[0].text, QStringLiteral("The file ") + path +
                                        QStringLiteral(" was changed by another program since it "
                                                       "was opened or saved. Overwrite it?"));
        }
    }
    const bool written = answer != int(Prompt::Answer::No);
    QCOMPARE(map.Changed(), !written);
    QCOMPARE(map.FileName(), path);
    if (written) {
        QCOMPARE(ReadAll(path), map.FileText());
        QVERIFY(ReadAll(path) != saved);
    } else if (change == QLatin1String("replace")) {
        QCOMPARE(ReadAll(path), kOutside);
    } else {
        QVERIFY(!QFile::exists(path));
    }
    // The edit is still there, and unless written it can still be undone.
    QVERIFY(map.GetBlock(8, 8) != nullptr);
    QCOMPARE(map.UndoJournal().isEmpty(), written);
    QCOMPARE(f.prompt.Unexpected(), 0);
}

// File > Save that cannot write: a full disk, or a folder or a pipe put where
// the file was while the window was open (after the outside-change question,
// answered Yes). The message names the file and the reason; what stands at
// the path is left as it was, no backup is made, and the work stays unsaved.
void MapSaveOutsideChangeTest::failedSaveKeepsFileAndWork_data() {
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

void MapSaveOutsideChangeTest::failedSaveKeepsFileAndWork() {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    SmallDisk disk;
    if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
    EditorFixture f;
    const QString path = disk.FilePath(QStringLiteral("town.map"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("worked_example.map")), path));
    VX_Map_2d* w = f.OpenMap(path);
    QVERIFY(w != nullptr);
    VX_Map& map = *w->Map();
    for (int i = 0; i < 400; ++i) map.AddBlock(int16_t(i % 8 * 4), int16_t(i / 8 % 8 * 4), 5);
    const QByteArray before = ReadAll(path);
    if (change == QLatin1String("full")) {
        QVERIFY(disk.Fill());
    } else {
        QVERIFY(QFile::remove(path));
        if (change == QLatin1String("folder")) QVERIFY(QDir().mkdir(path));
        if (change == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        f.prompt.Base().Script({Prompt::Answer::Yes});
    }
    f.Command(QStringLiteral("file.save"))->trigger();
    const QStringList texts = f.prompt.Base().Texts();
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.last(), QStringLiteral("Error saving file: ") + reason.arg(path));
    QCOMPARE(f.prompt.Unexpected(), 0);
    QVERIFY(map.Changed());
    if (change == QLatin1String("full")) QCOMPARE(ReadAll(path), before);
    if (change == QLatin1String("folder")) QVERIFY(QFileInfo(path).isDir());
    if (change == QLatin1String("pipe")) QVERIFY(!QFileInfo(path).isFile());
    QVERIFY(!QFile::exists(disk.FilePath(QStringLiteral("town.bak"))));
}

void MapSaveOutsideChangeTest::savedFromAnotherWindow_data() {
    QTest::addColumn<bool>("thenOutside");  // another program changes it after that save
    QTest::newRow("last written by the other window") << false;
    QTest::newRow("changed by another program after that") << true;
}

// Two windows of this editor on one file: the second to save is told that
// the other window saved it, not that another program changed it.
void MapSaveOutsideChangeTest::savedFromAnotherWindow() {
    QFETCH(bool, thenOutside);
    EditorFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("town.map"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("worked_example.map")), path));
    VX_Map_2d* first = f.OpenMap(path);
    VX_Map_2d* second = f.OpenMap(path);
    QVERIFY(first != nullptr && second != nullptr);
    first->Map()->AddBlock(8, 8, 5);
    f.Activate(first);
    f.Command(QStringLiteral("file.save"))->trigger();
    QVERIFY(!first->Map()->Changed());
    QVERIFY(f.prompt.Base().Calls().isEmpty());
    if (thenOutside) WriteAll(path, kOutside);
    second->Map()->AddBlock(20, 20, 5);
    f.prompt.Base().Script({Prompt::Answer::No});
    f.Activate(second);
    f.Command(QStringLiteral("file.save"))->trigger();
    const auto& calls = f.prompt.Base().Calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].kind, ScriptedPrompt::Kind::YesNoDefaultNo);
    QCOMPARE(calls[0].text, thenOutside ? ChangedFileQuestion::Text(path)
                                        : ChangedFileQuestion::SavedHereText(path));
    QVERIFY(second->Map()->Changed());
    QCOMPARE(f.prompt.Unexpected(), 0);
}

QTEST_MAIN(MapSaveOutsideChangeTest)
#include "tst_map_save_outside_change.moc"
