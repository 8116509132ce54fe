// The map file: writing it byte for byte, reading it leniently, refusals,
// failures and the backup.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "MapFixture.h"
#include "SmallDisk.h"

namespace {

// Builds the path of a named file in the map_document folder under the RIDUDO_FIXTURES root; the
// name is taken as Latin-1.
QString Fixture(const char* name) {
    return QStringLiteral(RIDUDO_FIXTURES "/map_document/") + QLatin1String(name);
}

// Returns the file's bytes, or the marker "<unreadable>" if it cannot be opened, so a missing file
// does not compare equal to an expected empty one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return file.readAll();
}

// A QVERIFY failure here records the failure and returns from this helper only, so the calling
// test carries on. The QFile is closed when it goes out of scope, which flushes the bytes before
// the caller reads or saves.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The worked example: 32 x 32, version 3, two blocks, two start points.
void BuildExample(VX_Map& map) {
    // Together these give version 3, two blocks as x, y, type (0,0 type 12 and 4,0 type 5) and
    // start points 1,2 and 5,1. This is the content the worked_example.map fixture is compared
    // against.
    map.SetVersion(3);
    map.AddBlock(0, 0, 12);
    map.AddBlock(4, 0, 5);
    map.AddStartPoint(1, 2);
    map.AddStartPoint(5, 1);
}

// Builds map text in the written layout: version line, dimensions, a BLOCKS section closed by "-1
// -1 -1", a STARTPOINTS section closed by "-1 -1", then a comment line. Each given line goes in
// raw with CR LF after it, so a test can place a malformed line between well-formed neighbours.
QByteArray MapText(const QList<QByteArray>& blockLines, const QList<QByteArray>& startLines) {
    QByteArray text = "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n";
    for (const QByteArray& line : blockLines) text += line + "\r\n";
    text += "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n";
    for (const QByteArray& line : startLines) text += line + "\r\n";
    text += "  -1  -1\r\n\r\n' comment\r\n";
    return text;
}

}  // namespace

// Each slot ending in _data fills the QtTest table that the slot of the same name then runs once
// per row.
class TestMapFile : public QObject {
    Q_OBJECT

private slots:
    void workedExampleByteForByte();
    void lastLineNamesTheEditor();
    void versionLine_data();
    void versionLine();
    void catalogueVersionRaisesMapVersion();
    void fieldsKeepLastFourCharacters();
    void refusals_data();
    void refusals();
    void backupMadeOnceOnly();
    void noBackupForNewFile();
    void saveWithoutArgumentUsesFileName();
    void failedSaveKeepsOldAndReports_data();
    void failedSaveKeepsOldAndReports();
    void fullDiskKeepsLastSave();
    void readOnlyFileLeavesNoBackup();
    void savedWithoutBackupSaysWhy();
    void readWorkedExample();
    void readLenient();
    void readOtherLineEnds_data();
    void readOtherLineEnds();
    void blockLines_data();
    void blockLines();
    void startPointLines_data();
    void startPointLines();
    void readUnreadable_data();
    void readUnreadable();
    void readWithoutNameDoesNothing();
    void readTruncated_data();
    void readTruncated();
    void oddSizeLoadsAndSaves();
    void readReplacesContents();
    void randomMapsRoundTrip_data();
    void randomMapsRoundTrip();
};

// Saving a new map must match the fixture byte for byte, both on disk and in FileText. The save
// must also clear Changed and both journals, record the path, raise no prompt and leave no
// city.bak, because no file was there before.
void TestMapFile::workedExampleByteForByte() {
    QTemporaryDir dir;
    MapFixture f;
    BuildExample(f.map);
    const QString path = dir.filePath(QStringLiteral("city.map"));
    QVERIFY(f.map.SaveFile(path));
    QCOMPARE(ReadAll(path), ReadAll(Fixture("worked_example.map")));
    QCOMPARE(f.map.FileText(), ReadAll(Fixture("worked_example.map")));
    QVERIFY(!f.map.Changed());
    QVERIFY(f.map.UndoJournal().isEmpty());
    QVERIFY(f.map.RedoJournal().isEmpty());
    QCOMPARE(f.map.FileName(), path);
    QVERIFY(f.prompt.Calls().isEmpty());
    QCOMPARE(f.prompt.Beeps(), 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("city.bak"))));
}

void TestMapFile::lastLineNamesTheEditor() {
    MapFixture f;
    BuildExample(f.map);
    // Splitting on LF alone keeps each line's CR and leaves an empty element after the final CR
    // LF.
    const QList<QByteArray> lines = f.map.FileText().split('\n');
    QCOMPARE(lines.size(), 17);  // 16 lines, each ended by CR LF
    QCOMPARE(lines[15],
             QByteArray("' Written by RU_Ridudo " RIDUDO_VERSION " - Corvasso map editor\r"));
    QVERIFY(lines[16].isEmpty());
}

// The version is written with at least two digits but is never cut to two: 3 gives VER03, and 123
// gives VER123.
void TestMapFile::versionLine_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("zero") << 0 << QByteArray("VER00\r\n");
    QTest::newRow("one digit") << 3 << QByteArray("VER03\r\n");
    QTest::newRow("two digits") << 12 << QByteArray("VER12\r\n");
    QTest::newRow("three digits") << 123 << QByteArray("VER123\r\n");
}

void TestMapFile::versionLine() {
    QFETCH(int, version);
    QFETCH(QByteArray, line);
    MapFixture f;
    f.map.SetVersion(int16_t(version));
    QVERIFY(f.map.FileText().startsWith(line));
}

// A catalogue whose own version is 7 raises the version the map saves with. For example, the map's
// 3 becomes 7 and the file starts VER07. A map version already above it, 9, is kept and written as
// VER09.
void TestMapFile::catalogueVersionRaisesMapVersion() {
    QTemporaryDir dir;
    BlockInfo catalogue = BlockInfo::FromText("VER 7\r\n", dir.path());
    catalogue.AddEntry(12, 1, 4, 4, QStringLiteral("0102"), QImage());
    catalogue.AddEntry(5, 2, 4, 4, QString(), QImage());
    {
        MapFixture f(catalogue, 32);
        BuildExample(f.map);
        QVERIFY(f.map.SaveFile(dir.filePath(QStringLiteral("a.map"))));
        QCOMPARE(int(f.map.Version()), 7);
        QVERIFY(ReadAll(dir.filePath(QStringLiteral("a.map"))).startsWith("VER07\r\n"));
    }
    {
        MapFixture f(catalogue, 32);
        BuildExample(f.map);
        f.map.SetVersion(9);
        QVERIFY(f.map.SaveFile(dir.filePath(QStringLiteral("b.map"))));
        QCOMPARE(int(f.map.Version()), 9);
        QVERIFY(ReadAll(dir.filePath(QStringLiteral("b.map"))).startsWith("VER09\r\n"));
    }
}

// Each number is right-aligned in a four-character field, and a longer one keeps only its last
// four characters. For example, -5 becomes "  -5", 12345 becomes "2345" and -32768 becomes "2768".
// FileText formats these without the range check that SaveFile applies in refusals.
void TestMapFile::fieldsKeepLastFourCharacters() {
    MapFixture f;
    f.map.AddBlock(-5, 0, 12);
    f.map.AddBlock(12345, 199, 5);
    f.map.AddStartPoint(-32768, 7);
    const QByteArray text = f.map.FileText();
    QVERIFY(text.contains("\r\nBLOCKS\r\n  -5   0  12\r\n2345 199   5\r\n  -1  -1  -1\r\n"));
    QVERIFY(text.contains("\r\nSTARTPOINTS\r\n2768   7\r\n  -1  -1\r\n"));
}

// setup holds space-separated words that refusals() interprets. message is the exact text expected
// in the single prompt, and it is empty for the row that must save. The rows also fix the order of
// the checks: dimensions before blocks, and blocks before start points.
void TestMapFile::refusals_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file name") << "noname"
                                  << "Error saving file: -2147221503 = Must supply a file name.";
    QTest::newRow("not square")
        << "oblong"
        << "Error saving file: -2147221502 = Invalid map dimensions specified.";
    QTest::newRow("not square and empty")
        << "oblong empty"
        << "Error saving file: -2147221502 = Invalid map dimensions specified.";
    QTest::newRow("no blocks") << "empty"
                               << "Error saving file: -2147221501 = There are no blocks to save.";
    QTest::newRow("no blocks and no start points")
        << "empty nostarts"
        << "Error saving file: -2147221501 = There are no blocks to save.";
    QTest::newRow("one start point")
        << "onestart"
        << "Error saving file: -2147221500 = There are too few starting points.";
    QTest::newRow("no start point")
        << "nostarts"
        << "Error saving file: -2147221500 = There are too few starting points.";
    // A number wider than its field would lose its blank or its first digit
    // and read back as something else, or not at all.
    const QString wide =
        QStringLiteral(" cannot be written: map files hold numbers from -999 to 999.");
    // In a wide word the fields are x, y and type, matching the "block at x,y (type t)" wording of
    // the message.
    QTest::newRow("block x of 1000") << "wide:block:1000:0:5"
                                     << "Error saving file: the block at 1000,0 (type 5)" + wide;
    QTest::newRow("block y below -999")
        << "wide:block:4:-1000:5"
        << "Error saving file: the block at 4,-1000 (type 5)" + wide;
    QTest::newRow("block type of 1000") << "wide:block:4:0:1000"
                                        << "Error saving file: the block at 4,0 (type 1000)" + wide;
    // The new start point is numbered 3 because the two default start points come before it,
    // counting from 1.
    QTest::newRow("start point y of 9999") << "wide:start:9:9999"
                                           << "Error saving file: start point 3 at 9,9999" + wide;
    // The start point at -1000 is added first, yet the block 4,0 type 32767 is the one named. So
    // blocks are checked before start points, and of the two bad blocks the one added earlier is
    // reported.
    QTest::newRow("the first of several is named")
        << "wide:start:-1000:1 wide:block:4:0:32767 wide:block:8:2000:5"
        << "Error saving file: the block at 4,0 (type 32767)" + wide;
    // 999 is the widest value accepted in every field, and the "fits" word switches refusals() to
    // the save-and-read-back path.
    QTest::newRow("the widest that fit are written")
        << "wide:block:999:999:999 wide:start:999:999 fits"
        << "";
    QTest::newRow("earlier checks come first")
        << "oblong wide:block:1000:0:5"
        << "Error saving file: -2147221502 = Invalid map dimensions specified.";
    // The fixture reads successfully, but its block y of 1000 is then refused on save.
    QTest::newRow("read from a file") << "read:wide_numbers.map"
                                      << "Error saving file: the block at 4,1000 (type 5)" + wide;
}

void TestMapFile::refusals() {
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QTemporaryDir dir;
    MapFixture f;
    // A "read:" setup contains no "wide" word, so the loop below adds nothing to the map read from
    // the fixture.
    if (setup.startsWith(QLatin1String("read:"))) {
        QCOMPARE(f.map.ReadFile(Fixture(qPrintable(setup.mid(5)))), VX_Map::ReadResult::Read);
    } else {
        // 32 by 48 makes the map not square. Because "oblong empty" also contains "empty", that
        // row gets no block.
        if (setup.contains(QLatin1String("oblong"))) f.map.ChangeSize(32, 48);
        if (!setup.contains(QLatin1String("empty"))) f.map.AddBlock(0, 0, 12);
        if (!setup.contains(QLatin1String("nostarts"))) {
            f.map.AddStartPoint(1, 2);
            if (!setup.contains(QLatin1String("onestart"))) f.map.AddStartPoint(5, 1);
        }
    }
    // wide:block:x:y:type and wide:start:x:y add a block or a start point.
    for (const QString& word : setup.split(QLatin1Char(' '))) {
        // Words other than "wide" ones (for example "oblong") have only one part. The continue
        // runs before part[1] is indexed.
        const QStringList part = word.split(QLatin1Char(':'));
        if (part[0] != QLatin1String("wide")) continue;
        if (part[1] == QLatin1String("block")) {
            f.map.AddBlock(int16_t(part[2].toInt()), int16_t(part[3].toInt()),
                           int16_t(part[4].toInt()));
        } else {
            f.map.AddStartPoint(int16_t(part[2].toInt()), int16_t(part[3].toInt()));
        }
    }
    // These are captured before the save so the test can show that a refused save leaves the undo
    // journal and the Changed flag exactly as they were.
    const QString journal = f.map.UndoJournal();
    const bool changed = f.map.Changed();
    const QString path = dir.filePath(QStringLiteral("x.map"));
    // The target starts out holding "old", so any overwrite, or a backup made from it, would be
    // detectable.
    WriteAll(path, "old");
    if (setup.contains(QLatin1String("fits"))) {
        // Every number fits its field: the map is written and reads back whole.
        QVERIFY(f.map.SaveFile(path));
        QVERIFY(f.prompt.Calls().isEmpty());
        MapFixture back;
        QCOMPARE(back.map.ReadFile(path), VX_Map::ReadResult::Read);
        QCOMPARE(BlockWords(back.map), BlockWords(f.map));
        QCOMPARE(StartWords(back.map), StartWords(f.map));
        return;
    }
    // The "noname" row passes an empty path, so the map has no name to save under.
    QVERIFY(!f.map.SaveFile(setup == QLatin1String("noname") ? QString() : path));
    QCOMPARE(f.prompt.Beeps(), 1);
    QCOMPARE(f.prompt.Calls().size(), 1);
    QCOMPARE(f.prompt.Calls()[0].kind, ScriptedPrompt::Kind::Message);
    QCOMPARE(f.prompt.Calls()[0].text, message);
    QCOMPARE(f.prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(ReadAll(path), QByteArray("old"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.bak"))));
    QCOMPARE(f.map.UndoJournal(), journal);
    QCOMPARE(f.map.Changed(), changed);
    // After a refused save the map is still expected to report the given path as its file name.
    // The noname row is excluded because it had none.
    if (setup != QLatin1String("noname")) QCOMPARE(f.map.FileName(), path);
}

// The first save copies the existing file to city.bak. The second save, without an argument, goes
// to the stored name and must leave the backup untouched: it still holds the first version, while
// city.map now has the 8,0,5 block.
void TestMapFile::backupMadeOnceOnly() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("city.map"));
    WriteAll(path, "the first version\r\n");
    MapFixture f;
    BuildExample(f.map);
    QVERIFY(f.map.SaveFile(path));
    const QString backup = dir.filePath(QStringLiteral("city.bak"));
    QCOMPARE(ReadAll(backup), QByteArray("the first version\r\n"));
    f.map.AddBlock(8, 0, 5);
    QVERIFY(f.map.SaveFile());
    QCOMPARE(ReadAll(backup), QByteArray("the first version\r\n"));
    QVERIFY(ReadAll(path).contains("   8   0   5\r\n"));
}

void TestMapFile::noBackupForNewFile() {
    QTemporaryDir dir;
    MapFixture f;
    BuildExample(f.map);
    QVERIFY(f.map.SaveFile(dir.filePath(QStringLiteral("new.map"))));
    // The folder must list only new.map, so neither a backup nor a leftover temporary file is
    // allowed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("new.map")});
}

void TestMapFile::saveWithoutArgumentUsesFileName() {
    QTemporaryDir dir;
    MapFixture f;
    BuildExample(f.map);
    const QString path = dir.filePath(QStringLiteral("named.map"));
    // SaveFile with no argument falls back to the name set here.
    f.map.SetFileName(path);
    QVERIFY(f.map.SaveFile());
    QCOMPARE(ReadAll(path), ReadAll(Fixture("worked_example.map")));
}

void TestMapFile::failedSaveKeepsOldAndReports_data() {
    QTest::addColumn<QString>("target");
    // Each target is something the save cannot write a file into: a directory, a path whose parent
    // folder does not exist, and a named pipe.
    QTest::newRow("target is a folder") << "folder.map";
    QTest::newRow("inside a missing folder") << "missing/x.map";
    QTest::newRow("target is a pipe") << "pipe.map";
}

void TestMapFile::failedSaveKeepsOldAndReports() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    // The folder, its file and the pipe are created for every row, so the rows that do not aim at
    // them can still check they were left alone.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.map")));
    WriteAll(dir.filePath(QStringLiteral("folder.map/inside.txt")), "keep me");
    QCOMPARE(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.map"))).constData(), 0600), 0);
    MapFixture f;
    BuildExample(f.map);
    const QString path = dir.filePath(target);
    const QString journal = f.map.UndoJournal();
    // The edits made by BuildExample are recorded in the journal, which lets the test show that a
    // failed write keeps them.
    QVERIFY(!journal.isEmpty());
    QVERIFY(!f.map.SaveFile(path));
    QCOMPARE(f.prompt.Beeps(), 1);
    QCOMPARE(f.prompt.Calls().size(), 1);
    const QString text = f.prompt.Calls()[0].text;
    // Expected message shape: "Error saving file: ", a number that may be negative, " = ", then a
    // reason starting with a non-blank character.
    QVERIFY2(QRegularExpression(QStringLiteral("^Error saving file: -?\\d+ = \\S.*$"))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String(" = \n")), qPrintable(text));
    // The message says which file or folder is at fault.
    QVERIFY2(text.contains(dir.filePath(target.section(QLatin1Char('/'), 0, 0))), qPrintable(text));
    QCOMPARE(f.prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
    // A failed write leaves the map marked as changed, but it still adopts the new file name.
    QVERIFY(f.map.Changed());
    QCOMPARE(f.map.FileName(), path);
    // The edits can still be undone after a failed write.
    QCOMPARE(f.map.UndoJournal(), journal);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.map"))).isDir());
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("folder.map/inside.txt"))), QByteArray("keep me"));
    // A failed save must not create the missing parent folder, and it must not leave a backup
    // named after either target.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("folder.bak"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("pipe.bak"))));
}

// A save onto a full disk, after an earlier save made the backup: the last
// saved map stays whole, and the message names the file and the reason.
void TestMapFile::fullDiskKeepsLastSave() {
    SmallDisk disk;
    // SmallDisk may fail to mount here; the test is then skipped with the reason it gives.
    if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
    const QString path = disk.FilePath(QStringLiteral("doc.map"));
    WriteAll(path, "the first version\r\n");
    MapFixture f;
    BuildExample(f.map);
    // This first save moves "the first version" into doc.bak. What it writes is the last saved map
    // that the failed save must keep.
    QVERIFY(f.map.SaveFile(path));
    const QByteArray saved = ReadAll(path);
    QVERIFY(disk.Fill());
    // The 400 blocks enlarge the file so it cannot fit on the filled disk. x runs 0..196 and y
    // runs 4..32 in steps of 4; for example, i = 57 gives x 28 and y 8. Since y is never 0, none
    // of them lands on the example's blocks.
    for (int i = 0; i < 400; ++i) f.map.AddBlock(int16_t(i % 50 * 4), int16_t(i / 50 * 4 + 4), 5);
    QVERIFY(!f.map.SaveFile());
    QCOMPARE(f.prompt.Texts(), QStringList{QStringLiteral("Error saving file: 61 = %1: Disk full; "
                                                          "the file was not changed")
                                               .arg(path)});
    QCOMPARE(f.prompt.Beeps(), 1);
    // The failed save must leave the last saved bytes intact and must not replace the backup. The
    // map also stays marked as changed.
    QCOMPARE(ReadAll(path), saved);
    QCOMPARE(ReadAll(disk.FilePath(QStringLiteral("doc.bak"))),
             QByteArray("the first version\r\n"));
    QVERIFY(f.map.Changed());
}

// A file that may not be written: the save fails by the file's name, and no
// backup is left for a save that never happened.
void TestMapFile::readOnlyFileLeavesNoBackup() {
    QTemporaryDir dir;
    // The folder is opened to everyone so that the save, running inside the AsOrdinaryUser scope,
    // finds only the file itself read-only (0444).
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("city.map"));
    WriteAll(path, "the first version\r\n");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    MapFixture f;
    BuildExample(f.map);
    bool saved = true;
    {
        AsOrdinaryUser user;
        // The result is held in saved, so the checks run after the scope has closed.
        saved = f.map.SaveFile(path);
    }
    QVERIFY(!saved);
    QCOMPARE(f.prompt.Texts(),
             QStringList{QStringLiteral("Error saving file: 70 = %1: Permission denied; nothing "
                                        "was written")
                             .arg(path)});
    QCOMPARE(ReadAll(path), QByteArray("the first version\r\n"));
    // Listing hidden files too means a hidden temporary file left behind would also fail the
    // check. Only city.map may be present.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("city.map")});
}

// The map's owner saves it in a folder that may not be written to: the map
// is written in place and saved (no longer changed, the journal begun
// anew), with a note that no backup could be made there, and why.
void TestMapFile::savedWithoutBackupSaysWhy() {
    QTemporaryDir dir;
    // The folder must be searchable for the file inside "ro" to be reached.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("ro"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QString path = folder + QStringLiteral("/city.map");
    WriteAll(path, "the first version\r\n");
    if (::geteuid() == 0) {
        // When the test runs as root, the file is handed to AsOrdinaryUser::kUser so that user may
        // write it in place. A gid of -1 tells chown to leave the group unchanged.
        QCOMPARE(::chown(QFile::encodeName(path).constData(), AsOrdinaryUser::kUser, gid_t(-1)), 0);
    }
    // 0555 forbids new entries in the folder, so no backup can be created there, while the
    // existing file can still be overwritten.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    MapFixture f;
    BuildExample(f.map);
    bool saved = false;
    {
        AsOrdinaryUser user;
        saved = f.map.SaveFile(path);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QVERIFY(saved);
    // This is a notice, not an error. There is no beep, the map counts as saved and unchanged, and
    // the undo journal starts empty.
    QCOMPARE(f.prompt.Texts(), QStringList{QStringLiteral("%1 was saved, but no backup of the file "
                                                          "as it was could be made: The folder %2 "
                                                          "may not be written to.")
                                               .arg(path, folder)});
    QCOMPARE(f.prompt.Beeps(), 0);
    QVERIFY(!f.map.Changed());
    QCOMPARE(f.map.UndoJournal(), QString());
    QCOMPARE(ReadAll(path), ReadAll(Fixture("worked_example.map")));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"city.map"});
}

void TestMapFile::readWorkedExample() {
    // The block added here must be gone after the read, which replaces the contents rather than
    // adding to them.
    MapFixture f(0);
    f.map.AddBlock(9, 9, 5);  // replaced by the file's contents
    QCOMPARE(f.map.ReadFile(Fixture("worked_example.map")), VX_Map::ReadResult::Read);
    QCOMPARE(int(f.map.Version()), 3);
    QCOMPARE(int(f.map.X_Size()), 32);
    QCOMPARE(int(f.map.Y_Size()), 32);
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,12 4,0,5"));
    QCOMPARE(StartWords(f.map), QStringLiteral("1,2 5,1"));
    QVERIFY(!f.map.Changed());
    QVERIFY(f.map.UndoJournal().isEmpty());
    QCOMPARE(f.map.FileName(), Fixture("worked_example.map"));
    QVERIFY(f.prompt.Calls().isEmpty());
    // Read followed by FileText reproduces the fixture exactly, so reading and writing the written
    // form loses nothing.
    QCOMPARE(f.map.FileText(), ReadAll(Fixture("worked_example.map")));
}

void TestMapFile::readLenient() {
    MapFixture f(0);
    // The test expects lenient.map to read without any prompt and to give one block and two start
    // points.
    QCOMPARE(f.map.ReadFile(Fixture("lenient.map")), VX_Map::ReadResult::Read);
    QCOMPARE(int(f.map.Version()), 3);
    QCOMPARE(int(f.map.X_Size()), 32);
    QCOMPARE(int(f.map.Y_Size()), 32);
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,12"));
    QCOMPARE(StartWords(f.map), QStringLiteral("1,2 5,1"));
    QVERIFY(f.prompt.Calls().isEmpty());
}

// Each fixture must read to the same map as the worked example. Because FileText must then equal
// that fixture, every variant is written back with CR LF and without the byte-order mark.
void TestMapFile::readOtherLineEnds_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("lone LF") << Fixture("lf_only.map");
    QTest::newRow("lone CR") << Fixture("cr_only.map");
    // As some editors save it: a UTF-8 byte-order mark before "VER03".
    QTest::newRow("byte-order mark") << Fixture("byte_order_mark.map");
}

void TestMapFile::readOtherLineEnds() {
    QFETCH(QString, file);
    MapFixture f(0);
    QCOMPARE(f.map.ReadFile(file), VX_Map::ReadResult::Read);
    QCOMPARE(f.map.FileText(), ReadAll(Fixture("worked_example.map")));
}

// The rows fix the block-line rules. Runs of blanks separate the numbers. A line with fewer than
// three numbers, or with commas or a tab, adds no block. A fourth number joins the type (10 20 5 7
// gives type 57). A comment line of words gives 0,0,0, and values beyond 16 bits saturate at
// 32767.
void TestMapFile::blockLines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("written form") << QByteArray("   3   4   5") << "3,4,5";
    QTest::newRow("single blanks") << QByteArray("3 4 5") << "3,4,5";
    QTest::newRow("several blanks") << QByteArray("3   4    5") << "3,4,5";
    QTest::newRow("two numbers") << QByteArray("10 20") << "";
    QTest::newRow("commas") << QByteArray("10,20,5") << "";
    QTest::newRow("one number") << QByteArray("   7") << "";
    QTest::newRow("empty line") << QByteArray("") << "";
    QTest::newRow("blank inside type") << QByteArray("10 20 5 7") << "10,20,57";
    QTest::newRow("comment of words") << QByteArray("' a comment here") << "0,0,0";
    QTest::newRow("tab is no separator") << QByteArray("3\t4 5") << "";
    QTest::newRow("beyond 16 bits saturates") << QByteArray("99999 1 1") << "32767,1,1";
}

void TestMapFile::blockLines() {
    QFETCH(QByteArray, line);
    QFETCH(QString, blocks);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.map"));
    // The line under test sits between blocks 1,1,1 and 2,2,2. For example, "written form" must
    // give "1,1,1 3,4,5 2,2,2", and "empty line" must give "1,1,1 2,2,2", showing that both
    // neighbours survive.
    WriteAll(path, MapText({"   1   1   1", line, "   2   2   2"}, {"   1   2", "   5   1"}));
    MapFixture f(0);
    QCOMPARE(f.map.ReadFile(path), VX_Map::ReadResult::Read);
    QString expected = QStringLiteral("1,1,1 ");
    if (!blocks.isEmpty()) expected += blocks + QLatin1Char(' ');
    expected += QStringLiteral("2,2,2");
    QCOMPARE(BlockWords(f.map), expected);
    QCOMPARE(StartWords(f.map), QStringLiteral("1,2 5,1"));
}

// "1 2 3" gives 1,23 because a third number joins the second. A line starting with -1 ends the
// section, so 5 is never read as a point.
void TestMapFile::startPointLines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("points");
    QTest::newRow("written form") << QByteArray("   7   8") << "7,8";
    QTest::newRow("single blank") << QByteArray("7 8") << "7,8";
    QTest::newRow("one number") << QByteArray("7") << "";
    QTest::newRow("commas") << QByteArray("7,8") << "";
    QTest::newRow("third number joins second") << QByteArray("1 2 3") << "1,23";
    QTest::newRow("negative ends the section") << QByteArray("-1 5") << "";
}

void TestMapFile::startPointLines() {
    QFETCH(QByteArray, line);
    QFETCH(QString, points);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.map"));
    // The line under test follows start point 1,2, so the expected list always starts with "1,2".
    WriteAll(path, MapText({"   0   0  12"}, {"   1   2", line}));
    MapFixture f(0);
    QCOMPARE(f.map.ReadFile(path), VX_Map::ReadResult::Read);
    QString expected = QStringLiteral("1,2");
    if (!points.isEmpty()) expected += QLatin1Char(' ') + points;
    QCOMPARE(StartWords(f.map), expected);
}

void TestMapFile::readUnreadable_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.map";
    QTest::newRow("a folder") << "folder";
}

// An unreadable file produces one message and empties the blocks and start points. It still
// records the name, and it keeps the size of 48, version 5, the journal and the Changed flag.
void TestMapFile::readUnreadable() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    MapFixture f(48);
    f.map.SetVersion(5);
    f.map.AddBlock(0, 0, 12);
    f.map.AddStartPoint(1, 2);
    const QString journal = f.map.UndoJournal();
    const QString path = dir.filePath(name);
    QCOMPARE(f.map.ReadFile(path), VX_Map::ReadResult::Unreadable);
    QCOMPARE(f.prompt.Calls().size(), 1);
    QCOMPARE(f.prompt.Calls()[0].kind, ScriptedPrompt::Kind::Message);
    QCOMPARE(f.prompt.Calls()[0].text, QStringLiteral("Unable to read map file!"));
    QCOMPARE(f.prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(f.map.BlockList().Count(), 0);
    QCOMPARE(f.map.NumStartPoints(), 0);
    QCOMPARE(f.map.FileName(), path);
    QCOMPARE(int(f.map.X_Size()), 48);
    QCOMPARE(int(f.map.Version()), 5);
    QCOMPARE(f.map.UndoJournal(), journal);
    QVERIFY(f.map.Changed());
}

void TestMapFile::readWithoutNameDoesNothing() {
    MapFixture f;
    f.map.AddBlock(0, 0, 12);
    // With no argument and no name set, ReadFile reports NoName, shows nothing and leaves the map
    // as it was.
    QCOMPARE(f.map.ReadFile(), VX_Map::ReadResult::NoName);
    QCOMPARE(f.map.BlockList().Count(), 1);
    QVERIFY(f.prompt.Calls().isEmpty());
    QVERIFY(f.map.Changed());
}

// Each row gives what survives a file that stops early. In "ends before the height", XDIM 40 is
// read but the height keeps the fixture's earlier 64, and the old block at 20,20 is dropped.
void TestMapFile::readTruncated_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("xs");
    QTest::addColumn<int>("ys");
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("points");
    QTest::newRow("ends in the blocks")
        << Fixture("ends_in_blocks.map") << 3 << 32 << 32 << "0,0,12 4,0,5"
        << "";
    QTest::newRow("ends in the start points")
        << Fixture("ends_in_start_points.map") << 3 << 32 << 32 << "0,0,12"
        << "1,2";
    QTest::newRow("ends before the height")
        << Fixture("ends_before_size.map") << 7 << 40 << 64 << ""
        << "";
}

void TestMapFile::readTruncated() {
    QFETCH(QString, file);
    QFETCH(int, version);
    QFETCH(int, xs);
    QFETCH(int, ys);
    QFETCH(QString, blocks);
    QFETCH(QString, points);
    MapFixture f(64);
    f.map.AddBlock(20, 20, 5);
    // A truncated read still counts as a load: one TruncatedMessage prompt, the map not changed,
    // and an empty journal.
    QCOMPARE(f.map.ReadFile(file), VX_Map::ReadResult::Truncated);
    QCOMPARE(f.prompt.Calls().size(), 1);
    QCOMPARE(f.prompt.Calls()[0].text, VX_Map::TruncatedMessage());
    QCOMPARE(f.prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(int(f.map.Version()), version);
    QCOMPARE(int(f.map.X_Size()), xs);
    QCOMPARE(int(f.map.Y_Size()), ys);
    QCOMPARE(BlockWords(f.map), blocks);
    QCOMPARE(StartWords(f.map), points);
    QVERIFY(!f.map.Changed());
    QVERIFY(f.map.UndoJournal().isEmpty());
}

// A 30 by 30 map loads, and on save its dimensions are written back unchanged.
void TestMapFile::oddSizeLoadsAndSaves() {
    QTemporaryDir dir;
    MapFixture f(0);
    QCOMPARE(f.map.ReadFile(Fixture("odd_size.map")), VX_Map::ReadResult::Read);
    QCOMPARE(int(f.map.X_Size()), 30);
    QCOMPARE(int(f.map.Y_Size()), 30);
    QVERIFY(f.map.SaveFile(dir.filePath(QStringLiteral("odd.map"))));
    QVERIFY(
        ReadAll(dir.filePath(QStringLiteral("odd.map"))).contains("\r\nXDIM 30\r\nYDIM 30\r\n"));
}

void TestMapFile::readReplacesContents() {
    MapFixture f;
    f.map.AddBlock(8, 8, 5);
    f.map.AddStartPoint(3, 3);
    f.map.AddBlock(9, 9, 5);
    // Undoing the 9,9 block fills the redo journal, which the read must then clear.
    f.map.Undo();
    QVERIFY(!f.map.RedoJournal().isEmpty());
    QCOMPARE(f.map.ReadFile(Fixture("worked_example.map")), VX_Map::ReadResult::Read);
    QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,12 4,0,5"));
    QVERIFY(f.map.RedoJournal().isEmpty());
    // Lookups follow the new contents.
    QVERIFY(f.map.GetBlock(8, 8) == nullptr);
    // 5,3 is not where any block starts, yet it finds the type-5 block placed at 4,0, so lookups
    // cover a block's area and not just its corner.
    QCOMPARE(int(f.map.GetBlock(5, 3)->Block_Type), 5);
    QVERIFY(f.map.CheckStartPoint(1, 2));
}

// Seeds 1 to 6 are fixed, so each row builds the same map on every run.
void TestMapFile::randomMapsRoundTrip_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 6; ++seed)
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestMapFile::randomMapsRoundTrip() {
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    QTemporaryDir dir;
    // Numbers of up to three digits: a four-digit one fills its field and runs
    // into the one before it, which the format cannot tell apart.
    MapFixture f(4 * random.bounded(8, 51));
    f.map.SetVersion(int16_t(random.bounded(0, 120)));
    const int blocks = random.bounded(1, 400);
    for (int i = 0; i < blocks; ++i) {
        f.map.AddBlock(int16_t(random.bounded(0, 1000)), int16_t(random.bounded(0, 200)),
                       int16_t(random.bounded(0, 1000)));
    }
    const int points = random.bounded(2, 40);
    for (int i = 0; i < points; ++i) {
        f.map.AddStartPoint(int16_t(random.bounded(0, 200)), int16_t(random.bounded(0, 1000)));
    }
    const QString path = dir.filePath(QStringLiteral("r.map"));
    QVERIFY(f.map.SaveFile(path));
    MapFixture g(0);
    QCOMPARE(g.map.ReadFile(path), VX_Map::ReadResult::Read);
    QCOMPARE(g.map.Version(), f.map.Version());
    QCOMPARE(g.map.X_Size(), f.map.X_Size());
    QCOMPARE(g.map.Y_Size(), f.map.Y_Size());
    QCOMPARE(BlockWords(g.map), BlockWords(f.map));
    QCOMPARE(StartWords(g.map), StartWords(f.map));
    // The reloaded map must also write back exactly the bytes it was read from.
    QCOMPARE(g.map.FileText(), ReadAll(path));
}

QTEST_MAIN(TestMapFile)
#include "tst_map_file.moc"
