/*
 * Exercises VX_Scenario in the test process: its defaults, its Edited and SavedChanged signals,
 * reading and writing scenario files, errors with numbers and line positions, loading the map a
 * scenario names, and saving with a backup onto file systems that fail. init gives each test a
 * fresh temporary folder holding maps/NewEqualFour.map and resets the scripted prompt, whose Texts
 * record every message the document showed. Most tests write text to a file with Read, which turns
 * a thrown ScenarioError into its number, and then compare the document's Describe lines or its
 * FileText bytes. BuildExample builds in memory the scenario that harbor_town.sce holds, so a
 * document that was read can be compared with one that was built.
 */
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "SafeFile.h"
#include "ScenarioFixture.h"
#include "ScriptedPrompt.h"
#include "SmallDisk.h"
#include "TestCatalogue.h"
#include "VX_Scenario.h"

using namespace ScenarioFixture;

namespace {

// Puts end after every line, the last one included, so Lines({"A", "B"}) gives "A\r\nB\r\n".
QByteArray Lines(const QList<QByteArray>& lines, const QByteArray& end = "\r\n") {
    QByteArray text;
    for (const QByteArray& line : lines) text += line + end;
    return text;
}

// The worked example's file as the writer writes it.
QByteArray ExampleFile() {
    // The writer's comment line is followed by an empty line, so the file ends in "\r\n\r\n".
    return ExampleLines() + VX_Scenario::CommentLine() + "\r\n\r\n";
}

// The worked example's file with its lines ended by end instead of CR LF.
QByteArray ExampleFileEndedBy(const QByteArray& end) {
    QByteArray text = ExampleFile();
    text.replace("\r\n", end);
    return text;
}

}  // namespace

class TestScenarioFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void defaults();
    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void writeWorkedExample();
    void readWorkedExample();
    void roundTrip();
    void readFields_data();
    void readFields();
    void readErrors_data();
    void readErrors();
    void lineEnds_data();
    void lineEnds();
    void unitsOnOneCell();
    void mapNameLeavesFolder_data();
    void mapNameLeavesFolder();
    void missingMap();
    void saveRefused_data();
    void saveRefused();
    void backupRule();
    void failedWrite_data();
    void failedWrite();
    void fullDiskKeepsLastSave();
    void writableFileInReadOnlyFolder();
    void badInput_data();
    void badInput();
    void unreadableFile();
    void shippedSample();

private:
    // Writes the text as a scenario file and reads it; the error number, 0 when none.
    long Read(VX_Scenario& doc, const QByteArray& text);

    // Replaced in init, so each test starts with an empty folder apart from the map.
    std::unique_ptr<QTemporaryDir> mDir;
    // The folder a read looks in for the scenario's map.
    QString mMapFolder;
    // Stands in for the user's message boxes; it records their texts and is reset before each
    // test.
    ScriptedPrompt mPrompt;
};

void TestScenarioFile::init() {
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    mMapFolder = mDir->filePath(QStringLiteral("maps"));
    QVERIFY(QDir().mkpath(mMapFolder));
    QVERIFY(WriteFile(mMapFolder + "/NewEqualFour.map", MapText()));
    mPrompt.Reset();
}

// Writes the text to read.sce, replacing what the last call wrote, and returns -1 if the file
// cannot be written. Only ScenarioError is caught; any other exception ends the test.
long TestScenarioFile::Read(VX_Scenario& doc, const QByteArray& text) {
    const QString path = mDir->filePath(QStringLiteral("read.sce"));
    if (!WriteFile(path, text)) return -1;
    try {
        doc.ReadFile(path, mMapFolder);
    } catch (const ScenarioError& e) {
        return e.Number();
    }
    return 0;
}

// A new document has a single default player, an empty map object rather than none, and the six
// placeholder texts; MapText beyond index 5 is empty.
void TestScenarioFile::defaults() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    QCOMPARE(doc.FileName, QStringLiteral("Untitled.sce"));
    QCOMPARE(doc.ScenarioName, QStringLiteral("<untitled>"));
    QCOMPARE(doc.MapName, QStringLiteral("NewEqualFour.map"));
    QCOMPARE(doc.StartFunds(), 200000);
    QVERIFY(!doc.RandomStart);
    QVERIFY(!doc.Saved());
    QVERIFY(doc.Map());
    QCOMPARE(doc.Map()->X_Size(), int16_t(0));
    QCOMPARE(doc.Players.Count(), 1);
    QCOMPARE(doc.Players.Item(1)->PlayerEntry(), QStringLiteral("PLAYER 1 0 1 User\r\n"));
    QCOMPARE(doc.MapText(0), QStringLiteral("<insert story text here>"));
    QCOMPARE(doc.MapText(4), QStringLiteral("<insert tip text here>"));
    QCOMPARE(doc.MapText(5), QStringLiteral("<insert scenario development comments here>"));
    QCOMPARE(doc.MapText(6), QString());
    // Changing the funds or a plot text clears Saved.
    doc.SetSaved(true);
    doc.SetStartFunds(5);
    QVERIFY(!doc.Saved());
    doc.SetSaved(true);
    doc.SetMapText(2, QStringLiteral("x"));
    QVERIFY(!doc.Saved());
}

// Each row names an action, the Saved value before it, how many times Edited must fire, and the
// values SavedChanged must carry.
void TestScenarioFile::changesAreAnnounced_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<int>("edits");
    // The values SavedChanged carried, in order.
    QTest::addColumn<QList<bool>>("flips");
    QTest::newRow("funds") << "funds" << true << 1 << QList<bool>{false};
    QTest::newRow("plot text") << "text" << true << 1 << QList<bool>{false};
    // An edit while already unsaved still fires Edited, but SavedChanged stays silent because the
    // value does not flip.
    QTest::newRow("second edit") << "funds" << false << 1 << QList<bool>{};
    // SetSaved(false) counts as an edit and fires Edited.
    QTest::newRow("edit by a window") << "unsaved" << true << 1 << QList<bool>{false};
    // SetSaved(true) when already saved fires neither signal.
    QTest::newRow("saved again") << "saved" << true << 0 << QList<bool>{};
    QTest::newRow("save") << "save" << false << 0 << QList<bool>{true};
    QTest::newRow("refused save") << "refused" << false << 0 << QList<bool>{};
    // Reading replaces the content (announced as it starts, not per line), then
    // leaves nothing unsaved.
    QTest::newRow("read") << "read" << true << 2 << QList<bool>{false, true};
    // A read that fails still fires Edited twice and leaves the document unsaved, with no flip
    // back to true.
    QTest::newRow("failed read") << "badread" << true << 2 << QList<bool>{false};
}

void TestScenarioFile::changesAreAnnounced() {
    QFETCH(QString, action);
    QFETCH(bool, savedBefore);
    QFETCH(int, edits);
    QFETCH(QList<bool>, flips);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    doc.SetSaved(savedBefore);
    QSignalSpy edited(&doc, &VX_Scenario::Edited);
    QSignalSpy saved(&doc, &VX_Scenario::SavedChanged);
    const QString fixtures = QStringLiteral(RIDUDO_FIXTURES "/scenario_document/");
    if (action == "funds") {
        doc.SetStartFunds(7);
    } else if (action == "text") {
        doc.SetMapText(1, QStringLiteral("Win."));
    } else if (action == "unsaved") {
        doc.SetSaved(false);
    } else if (action == "saved") {
        doc.SetSaved(true);
    } else if (action == "save") {
        doc.SaveScenario(mDir->filePath(QStringLiteral("announced.sce")));
    } else if (action == "refused") {
        doc.Players.Clear();
        // A document with no players cannot be saved, so nothing is announced.
        QVERIFY_THROWS_EXCEPTION(ScenarioError, doc.SaveScenario(mDir->filePath("none.sce")));
    } else if (action == "read") {
        doc.ReadFile(fixtures + QStringLiteral("harbor_town.sce"), mMapFolder);
    } else if (action == "badread") {
        const QString path = mDir->filePath(QStringLiteral("twice.sce"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("VOD_VER10\r\nPLAYER 1 0 1 A\r\nPLAYER 1 0 1 B\r\n");
        file.close();
        QVERIFY_THROWS_EXCEPTION(ScenarioError, doc.ReadFile(path, mMapFolder));
    }
    QCOMPARE(int(edited.size()), edits);
    QList<bool> carried;
    for (const QList<QVariant>& signal : saved) carried << signal.at(0).toBool();
    QCOMPARE(carried, flips);
    // With no flip expected, Saved stays as it was unless an edit happened: "saved again" leaves
    // true, and "second edit" leaves false.
    QCOMPARE(doc.Saved(), flips.isEmpty() ? savedBefore && edits == 0 : flips.last());
}

// Saving sets Saved but leaves FileName as it was, so the document is still "Untitled.sce" after
// being written to example.sce.
void TestScenarioFile::writeWorkedExample() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    BuildExample(doc);
    const QByteArray expected = ExampleLines() + VX_Scenario::CommentLine() + "\r\n\r\n";
    QCOMPARE(doc.FileText(), expected);
    QVERIFY(VX_Scenario::CommentLine().startsWith("' "));
    const QString path = mDir->filePath(QStringLiteral("example.sce"));
    doc.SaveScenario(path);
    QVERIFY(doc.Saved());
    QCOMPARE(ReadBytes(path), expected);
    QCOMPARE(doc.FileName, QStringLiteral("Untitled.sce"));
}

// Reading stores the bare file name, marks the document saved and loads the map from mMapFolder
// without showing any message.
void TestScenarioFile::readWorkedExample() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    doc.ReadFile(QStringLiteral(RIDUDO_FIXTURES "/scenario_document/harbor_town.sce"), mMapFolder);
    QCOMPARE(doc.FileName, QStringLiteral("harbor_town.sce"));
    QVERIFY(doc.Saved());
    VX_Scenario built(TestCatalogue::Standard(), mPrompt);
    BuildExample(built);
    QCOMPARE(Describe(doc), Describe(built));
    QCOMPARE(doc.Players.Item(2)->Ally, 1);
    QCOMPARE(doc.Players.Item(1)->BribeInfo(2), 5);
    QCOMPARE(doc.Players.Item(1)->BribeInfo(3), 10000);
    QCOMPARE(doc.Conditions.Item(1)->VictoryText(),
             QStringLiteral("User obtains 15 businesses in the Gambling industry."));
    QCOMPARE(doc.Conditions.Item(2)->PlayerName, QStringLiteral("Rocco"));
    QCOMPARE(doc.MapText(0), QStringLiteral("Two gangs\r\nfight over the harbor."));
    QCOMPARE(doc.MapLoadResult(), VX_Scenario::MapLoad::Read);
    QCOMPARE(doc.Map()->X_Size(), int16_t(32));
    QCOMPARE(doc.Map()->NumStartPoints(), 4);
    QVERIFY(mPrompt.Calls().isEmpty());
    // Written again, the file is the same apart from its comment line.
    QByteArray original =
        ReadBytes(QStringLiteral(RIDUDO_FIXTURES "/scenario_document/harbor_town.sce"));
    QByteArray written = doc.FileText();
    // The last "' " marks the comment line; everything before it must match byte for byte.
    QCOMPARE(written.left(written.lastIndexOf("' ")), original.left(original.lastIndexOf("' ")));
}

// Save, read and save again: the second file must equal the first byte for byte, and the document
// read must describe the same as the one built.
void TestScenarioFile::roundTrip() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    BuildExample(doc);
    // Values the game's own files rarely carry, which must survive as well.
    doc.Conditions.Item(1)->SetParms(0, 0.1);
    auto odd = std::make_shared<cCondition>();
    odd->VictoryType = 7;
    odd->PID = 9;
    odd->SetParms(0, -3);
    odd->SetParms(1, 2.5);
    odd->SetParms(2, 1e-7);
    doc.Conditions.Add(odd);
    doc.SetMapText(3, QStringLiteral(" padded {inside ") + QChar(0xE9));
    doc.RandomStart = true;
    doc.SetStartFunds(-5);
    const QString first = mDir->filePath(QStringLiteral("first.sce"));
    const QString second = mDir->filePath(QStringLiteral("second.sce"));
    doc.SaveScenario(first);
    VX_Scenario read(TestCatalogue::Standard(), mPrompt);
    read.ReadFile(first, mMapFolder);
    read.SaveScenario(second);
    QCOMPARE(ReadBytes(second), ReadBytes(first));
    QStringList expected = Describe(doc);
    QCOMPARE(Describe(read), expected);
}

// Each row's expected lines must all appear in Describe's output; the other lines are not checked.
void TestScenarioFile::readFields_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("keywords in any case")
        << Lines({"funds 5", "Map NewEqualFour.map", "rAnDoM 1", "player 1 0 1 A"})
        << QStringList{"funds 5 random 1", "player 1 0 1 A ally 0 bribes 0 0 0 0 0 0 0 0"};
    // A line that starts with a blank, or whose keyword is followed by a tab, is passed over, so
    // the funds keep their default of 200000.
    QTest::newRow("leading blank ignored")
        << Lines({" FUNDS 5", "PLAYER 1 0 1 A"}) << QStringList{"funds 200000 random 0"};
    QTest::newRow("tab separator ignored")
        << Lines({"FUNDS\t5", "PLAYER 1 0 1 A"}) << QStringList{"funds 200000 random 0"};
    // A fraction exactly halfway rounds to the even neighbour, 2.5 to 2, while 3.5 rounds to 4.
    QTest::newRow("funds rounds half even")
        << Lines({"FUNDS 2.5"}) << QStringList{"funds 2 random 0"};
    QTest::newRow("funds rounds") << Lines({"FUNDS  3.5 "}) << QStringList{"funds 4 random 0"};
    QTest::newRow("random other than 1")
        << Lines({"RANDOM 2"}) << QStringList{"funds 200000 random 0"};
    QTest::newRow("plot text with brace")
        << Lines({"STORYTEXT {a}b}", "", "FUNDS 7"}) << QStringList{"text a", "funds 7 random 0"};
    QTest::newRow("blanks inside braces")
        << Lines({"TIPTEXT { Hello }", ""}) << QStringList{"text  Hello "};
    QTest::newRow("text across lines")
        << Lines({"COMMENTTEXT {one", "", "three}", ""}) << QStringList{"text one\r\n\r\nthree"};
    // What follows the "}" on its line is passed over; the next line is read,
    // whatever ends the lines.
    QTest::newRow("line after text block read")
        << Lines({"SUCCESSTEXT {x}", "FUNDS 9"}) << QStringList{"text x", "funds 9 random 0"};
    QTest::newRow("line after text block read, LF")
        << Lines({"SUCCESSTEXT {x}", "FUNDS 9"}, "\n") << QStringList{"text x", "funds 9 random 0"};
    QTest::newRow("rest of the brace's line passed over")
        << Lines({"SUCCESSTEXT {x}y FUNDS 9", "RANDOM 1"})
        << QStringList{"text x", "funds 200000 random 1"};
    QTest::newRow("text across LF lines kept with CR LF")
        << Lines({"COMMENTTEXT {one", "", "three}"}, "\n") << QStringList{"text one\r\n\r\nthree"};
    QTest::newRow("text across CR lines kept with CR LF")
        << Lines({"COMMENTTEXT {one", "two}"}, "\r") << QStringList{"text one\r\ntwo"};
    // In a file of CR LF lines a text keeps every byte, lone ends too.
    QTest::newRow("lone LF and CR inside a text of a CR LF file")
        << Lines({"VOD_VER10", "COMMENTTEXT {a\nb\rc}"}) << QStringList{"text a\nb\rc"};
    QTest::newRow("scenario name one line")
        << Lines({"SCENARIONAME  { Big  City }"}) << QStringList{"name  Big  City "};
    QTest::newRow("player default name")
        << Lines({"PLAYER 4 1 1"})
        << QStringList{"player 4 1 1 <Player 4> ally 0 bribes 0 0 0 0 0 0 0 0"};
    // Unlike FUNDS, PLAYER fields that are not numbers do not stop the read.
    QTest::newRow("player not numbers")
        << Lines({"PLAYER x y 0 Mo  Green"})
        << QStringList{"player 0 3 0 Mo  Green ally 0 bribes 0 0 0 0 0 0 0 0"};
    QTest::newRow("vcond unknown player")
        << Lines({"VCOND 4 3 5"}) << QStringList{"condition 1 type 4 pid 3  parms 5 - - - - - - -"};
    // Here nothing stops the read: 99999999999 gives pid 0, "abc" gives 0, and "2x" gives its
    // leading 2.
    QTest::newRow("vcond not numbers")
        << Lines({"VCOND x 99999999999 7 abc 2x"})
        << QStringList{"condition 1 type 1 pid 0  parms 7 0 2 - - - - -"};
    // Only the first eight values are kept, so 9 and 10 are dropped.
    QTest::newRow("vcond more than eight values")
        << Lines({"VCOND 8 0 1 2 3 4 5 6 7 8 9 10"})
        << QStringList{"condition 1 type 8 pid 0  parms 1 2 3 4 5 6 7 8"};
    QTest::newRow("vcond huge value")
        << Lines({"VCOND 1 0 1e999"})
        << QStringList{"condition 1 type 1 pid 0  parms 0 - - - - - - -"};
    // Bribe lines whose target is outside 1 to 4 are ignored and leave every bribe at 0.
    QTest::newRow("bribe target outside 1..4")
        << Lines({"PLAYER 1 0 1 A", "BRIBEADVANCE 1 5 3 3", "BRIBEADVANCE 1 0 3 3",
                  "BRIBEADVANCE 1 -1 3 3"})
        << QStringList{"player 1 0 1 A ally 0 bribes 0 0 0 0 0 0 0 0"};
    // A value that is not a number reads as 0 and the other one is kept, so target 4 gets 0 and 7;
    // a target that is not a number drops the line.
    QTest::newRow("bribe value not a number")
        << Lines({"PLAYER 1 0 1 A", "BRIBEADVANCE 1 4 x 7", "BRIBEADVANCE 1 x 8 8"})
        << QStringList{"player 1 0 1 A ally 0 bribes 0 0 0 0 0 0 0 7"};
    QTest::newRow("alliance one way")
        << Lines({"PLAYER 1 0 1 A", "PLAYER 2 0 1 B", "ALLIANCE 1 2"})
        << QStringList{"player 1 0 1 A ally 2 bribes 0 0 0 0 0 0 0 0",
                       "player 2 0 1 B ally 0 bribes 0 0 0 0 0 0 0 0"};
    QTest::newRow("unit name trimmed")
        << Lines({"UNIT 3 1 4 5 1 1   Big Al  "}) << QStringList{"unit 3 1 4 5 1 1 Big Al"};
    // A flag other than 1, "yes" or 2 here, reads as 0.
    QTest::newRow("unit flags other than 1")
        << Lines({"UNIT 3 1 4 5 yes 2"}) << QStringList{"unit 3 1 4 5 0 0 "};
    QTest::newRow("unit 16-bit limits")
        << Lines({"UNIT -32768 32767 0 0"}) << QStringList{"unit -32768 32767 0 0 0 0 "};
    QTest::newRow("empty map name") << Lines({"MAP "}) << QStringList{"map "};
}

// Each row must read without error and leave the document saved; Describe is printed when a line
// is missing.
void TestScenarioFile::readFields() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    QCOMPARE(Read(doc, text), 0L);
    QVERIFY(doc.Saved());
    const QStringList described = Describe(doc);
    for (const QString& line : expected) {
        if (!described.contains(line)) qWarning() << described;
        QVERIFY2(described.contains(line), qPrintable(line));
    }
}

// Each row gives the error number, how many players were read before the error, and where it
// happened.
void TestScenarioFile::readErrors_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<long>("number");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("where");
    QTest::newRow("duplicate player")
        << Lines({"PLAYER 1 0 1 A", "PLAYER 2 0 1 B", "PLAYER 1 0 1 C"}) << AppInfo::ObjectError(9)
        << 2 << "line 3 (PLAYER)";
    QTest::newRow("bribe before player") << Lines({"BRIBEADVANCE 1 1 5 5", "PLAYER 1 0 1 A"})
                                         << AppInfo::ObjectError(8) << 0 << "line 1 (BRIBEADVANCE)";
    QTest::newRow("alliance without player") << Lines({"PLAYER 1 0 1 A", "ALLIANCE 1 3"})
                                             << AppInfo::ObjectError(7) << 1 << "line 2 (ALLIANCE)";
    // An alliance fails whether the first or the second player is missing.
    QTest::newRow("alliance pid missing") << Lines({"PLAYER 1 0 1 A", "ALLIANCE 3 1"})
                                          << AppInfo::ObjectError(7) << 1 << "line 2 (ALLIANCE)";
    // Text where a number belongs gives 13; a number too large for its field gives 6.
    QTest::newRow("funds not a number") << Lines({"FUNDS lots"}) << 13L << 0 << "line 1 (FUNDS)";
    QTest::newRow("funds too large") << Lines({"FUNDS 3000000000"}) << 6L << 0 << "line 1 (FUNDS)";
    QTest::newRow("bribe pid not a number")
        << Lines({"PLAYER 1 0 1 A", "BRIBEADVANCE x 1 5 5"}) << 13L << 1 << "line 2 (BRIBEADVANCE)";
    QTest::newRow("bribe value too large")
        << Lines({"PLAYER 1 0 1 A", "BRIBEADVANCE 1 1 5 9999999999"}) << 6L << 1
        << "line 2 (BRIBEADVANCE)";
    QTest::newRow("alliance not a number")
        << Lines({"PLAYER 1 0 1 A", "ALLIANCE 1"}) << 13L << 1 << "line 2 (ALLIANCE)";
    QTest::newRow("player pid too large")
        << Lines({"PLAYER 1e10 0 1 A"}) << 6L << 0 << "line 1 (PLAYER)";
    QTest::newRow("unit not a number")
        << Lines({"PLAYER 1 0 1 A", "UNIT 1 1 x 5"}) << 13L << 1 << "line 2 (UNIT)";
    QTest::newRow("unit beyond 16 bits")
        << Lines({"UNIT 1 1 40000 5"}) << 6L << 0 << "line 1 (UNIT)";
    QTest::newRow("unit type beyond 16 bits")
        << Lines({"UNIT -32769 1 4 5"}) << 6L << 0 << "line 1 (UNIT)";
    // A missing field is treated as not a number, 13.
    QTest::newRow("unit missing y") << Lines({"UNIT 1 1 4"}) << 13L << 0 << "line 1 (UNIT)";
    QTest::newRow("text without closing brace")
        << Lines({"PLAYER 1 0 1 A", "STORYTEXT {never closed"}) << 62L << 1 << "line 2 (STORYTEXT)";
    // Lines are counted in the file as it stands, a text of several lines
    // included; the keyword is named as the reader knows it.
    QTest::newRow("after a text of two lines")
        << Lines({"VOD_VER10", "", "STORYTEXT {two", "lines}", "", "' note", "unit 1 1 x 5"}) << 13L
        << 0 << "line 7 (UNIT)";
    // Every kind of line end counts one line.
    QTest::newRow("after a text of two lines, LF ends")
        << Lines({"VOD_VER10", "", "STORYTEXT {two", "lines}", "", "' note", "unit 1 1 x 5"}, "\n")
        << 13L << 0 << "line 7 (UNIT)";
    QTest::newRow("after a text of two lines, CR ends")
        << Lines({"VOD_VER10", "", "STORYTEXT {two", "lines}", "", "' note", "unit 1 1 x 5"}, "\r")
        << 13L << 0 << "line 7 (UNIT)";
    QTest::newRow("mixed ends") << QByteArray(
                                       "PLAYER 1 0 1 A\n\r\nPLAYER 2 0 1 B\r\rPLAYER 1 0 1 C")
                                << AppInfo::ObjectError(9) << 2 << "line 5 (PLAYER)";
}

// After a reading error the document is unsaved, keeps the players read before the error, and has
// not read its map.
void TestScenarioFile::readErrors() {
    QFETCH(QByteArray, text);
    QFETCH(long, number);
    QFETCH(int, players);
    QFETCH(QString, where);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    const QString path = mDir->filePath(QStringLiteral("read.sce"));
    QVERIFY(WriteFile(path, text));
    try {
        doc.ReadFile(path, mMapFolder);
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QCOMPARE(e.Number(), number);
        QCOMPARE(e.Where(), where);
    }
    QVERIFY(!doc.Saved());
    QCOMPARE(doc.Players.Count(), players);
    // The map is not read after an error.
    QCOMPARE(doc.MapLoadResult(), VX_Scenario::MapLoad::NotRead);
    QCOMPARE(doc.Map()->X_Size(), int16_t(0));
}

// Whatever ends its lines, the worked example reads as the same document and
// is written back as the writer writes it, with CR LF.
void TestScenarioFile::lineEnds_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("CR LF") << ExampleFile();
    QTest::newRow("LF") << ExampleFileEndedBy("\n");
    QTest::newRow("CR") << ExampleFileEndedBy("\r");
    QByteArray units = ExampleFile();
    units.replace("Sal\r\n", "Sal\n");
    QTest::newRow("LF-ended UNIT lines among CR LF") << units;
    // The last line a data line with no end: ALLIANCE moved to the end.
    QByteArray last = ExampleFileEndedBy("\n");
    last.replace("ALLIANCE 2 1\n", "");
    QTest::newRow("no end after the last line") << last + "ALLIANCE 2 1";
    QTest::newRow("no end after the last line, CR LF")
        << QByteArray(ExampleFile()).replace("ALLIANCE 2 1\r\n", "") + "ALLIANCE 2 1";
    // A byte-order mark before a data line: the scenario's name first.
    QByteArray marked = ExampleFile();
    marked.replace("SCENARIONAME {Harbor Town}\r\n", "");
    // The byte-order mark sits right before SCENARIONAME, so the keyword must be recognised after
    // it.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBFSCENARIONAME {Harbor Town}\r\n" + marked;
    QTest::newRow("byte-order mark, LF")
        << QByteArray("\xEF\xBB\xBFSCENARIONAME {Harbor Town}\n" + marked).replace("\r\n", "\n");
}

// Whatever the input's line ends, FileText writes CR LF lines.
void TestScenarioFile::lineEnds() {
    QFETCH(QByteArray, text);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    QCOMPARE(Read(doc, text), 0L);
    VX_Scenario built(TestCatalogue::Standard(), mPrompt);
    BuildExample(built);
    QCOMPARE(Describe(doc), Describe(built));
    QCOMPARE(doc.MapLoadResult(), VX_Scenario::MapLoad::Read);
    QCOMPARE(doc.FileText(), ExampleFile());
}

// Three units on cell 4,4: the first stays, and the others move along x to 5,4 and 6,4, with the
// constraint message shown once for each moved unit.
void TestScenarioFile::unitsOnOneCell() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    QCOMPARE(Read(doc, Lines({"UNIT 1 0 4 4 0 0 a", "UNIT 2 0 4 4 0 0 b", "UNIT 3 0 4 4 0 0 c"})),
             0L);
    QCOMPARE(mPrompt.Texts(), QStringList(2, cUnits::ConstraintMessage()));
    QCOMPARE(doc.Units.Item(5, 4)->UnitName, QStringLiteral("b"));
    QCOMPARE(doc.Units.Item(6, 4)->UnitName, QStringLiteral("c"));
}

// A map name from the file that would lead out of the map folder is refused
// as a map missing from the folder would be: the map reader's message, an
// empty map, and the scenario itself still read.
void TestScenarioFile::mapNameLeavesFolder_data() {
    // Every name that is not a plain file name in the map folder: parent, current, absolute,
    // sub-folder, backslash, drive, a folder, and a control character.
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("parent") << QByteArray("../secret.map");
    QTest::newRow("parent alone") << QByteArray("..");
    QTest::newRow("current") << QByteArray(".");
    QTest::newRow("absolute") << QByteArray("/SECRET");
    QTest::newRow("sub folder") << QByteArray("sub/inner.map");
    QTest::newRow("backslash") << QByteArray("..\\secret.map");
    QTest::newRow("drive") << QByteArray("C:secret.map");
    QTest::newRow("folder in map folder") << QByteArray("sub");
    QTest::newRow("control character") << QByteArray("NewEqualFour.map\x01");
}

// Real maps are written wherever the names could lead, so a refusal cannot be put down to a
// missing file.
void TestScenarioFile::mapNameLeavesFolder() {
    QFETCH(QByteArray, name);
    // Real maps wherever a name could lead.
    QVERIFY(WriteFile(mDir->filePath("secret.map"), MapText()));
    QVERIFY(QDir().mkpath(mMapFolder + "/sub"));
    QVERIFY(WriteFile(mMapFolder + "/sub/inner.map", MapText()));
    QByteArray fileName = name;
    // "/SECRET" becomes the absolute path of the real secret.map, which would load if absolute
    // names were followed.
    fileName.replace("/SECRET", mDir->filePath("secret.map").toLatin1());
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    QCOMPARE(Read(doc, Lines({"MAP " + fileName, "PLAYER 1 0 1 A"})), 0L);
    // The name is kept as written, so saving writes it back unchanged.
    QCOMPARE(doc.MapName, QString::fromLatin1(fileName));
    QCOMPARE(doc.MapLoadResult(), VX_Scenario::MapLoad::Refused);
    QCOMPARE(doc.Map()->X_Size(), int16_t(0));
    QCOMPARE(doc.Map()->NumStartPoints(), 0);
    QCOMPARE(mPrompt.Texts(), QStringList{VX_Map::UnreadableMessage()});
    QVERIFY(doc.Saved());
    QCOMPARE(doc.Players.Count(), 1);
}

// A name that is allowed but not found gives Unreadable, unlike the Refused of a name that leaves
// the folder, and the read still succeeds.
void TestScenarioFile::missingMap() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    QCOMPARE(Read(doc, Lines({"MAP Nowhere.map"})), 0L);
    QCOMPARE(doc.MapLoadResult(), VX_Scenario::MapLoad::Unreadable);
    // The map reader's words, then which file was looked for where.
    QCOMPARE(mPrompt.Texts(), QStringList{VX_Scenario::MissingMapMessage(
                                  QStringLiteral("Nowhere.map"), {mMapFolder})});
    QVERIFY(mPrompt.Texts().at(0).startsWith(VX_Map::UnreadableMessage()));
    QVERIFY(mPrompt.Texts().at(0).contains(QStringLiteral("Nowhere.map")));
    // The folder is shown with the platform's native separators.
    QVERIFY(mPrompt.Texts().at(0).contains(QDir::toNativeSeparators(mMapFolder)));
    QVERIFY(doc.Saved());
}

// The code is both the row's reason and the number given to AppInfo::ObjectError and
// ScenarioError::Object: 1 for an empty file name, 5 for no map, 6 for no players.
void TestScenarioFile::saveRefused_data() {
    QTest::addColumn<int>("code");
    QTest::newRow("no file name") << 1;
    QTest::newRow("no map") << 5;
    QTest::newRow("no players") << 6;
}

// A refused save throws before touching the file: the old bytes stay, no backup appears, and the
// document stays unsaved.
void TestScenarioFile::saveRefused() {
    QFETCH(int, code);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    const QString path = mDir->filePath(QStringLiteral("old.sce"));
    QVERIFY(WriteFile(path, "old"));
    if (code == 5) doc.SetMap(nullptr);
    if (code == 6) doc.Players.Clear();
    try {
        doc.SaveScenario(code == 1 ? QString() : path);
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QCOMPARE(e.Number(), AppInfo::ObjectError(code));
        QCOMPARE(e.Description(), ScenarioError::Object(code).Description());
    }
    QVERIFY(!doc.Saved());
    QCOMPARE(ReadBytes(path), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(SafeFile::BackupName(path)));
}

// The first save of a new path makes no backup; the second copies the first version to town.bak,
// and a third save by the same document leaves the backup holding that first version.
void TestScenarioFile::backupRule() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    const QString path = mDir->filePath(QStringLiteral("town.sce"));
    const QString backup = mDir->filePath(QStringLiteral("town.bak"));
    doc.SaveScenario(path);
    QVERIFY(!QFileInfo::exists(backup));
    const QByteArray first = ReadBytes(path);
    doc.ScenarioName = QStringLiteral("Second");
    doc.SaveScenario(path);
    QCOMPARE(ReadBytes(backup), first);
    doc.ScenarioName = QStringLiteral("Third");
    doc.SaveScenario(path);
    QCOMPARE(ReadBytes(backup), first);
    QVERIFY(ReadBytes(path).contains("SCENARIONAME {Third}"));
}

// A write the file system refuses is an error with its reason and never
// counts as saved; what stood at the path stays as it was.
void TestScenarioFile::failedWrite_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("missing folder") << "missing/x.sce";
    QTest::newRow("path is a folder") << "folder.sce";
    QTest::newRow("path is a pipe") << "pipe.sce";
}

// The same three obstacles exist for every row; the row decides which path the save is aimed at.
void TestScenarioFile::failedWrite() {
    QFETCH(QString, where);
    QVERIFY(QDir().mkpath(mDir->filePath("folder.sce")));
    QCOMPARE(::mkfifo(QFile::encodeName(mDir->filePath("pipe.sce")).constData(), 0600), 0);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    doc.SetSaved(false);
    try {
        doc.SaveScenario(mDir->filePath(where));
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QVERIFY(e.Number() > 0);
        // The failure says which file or folder is at fault.
        QVERIFY2(e.Description().contains(mDir->filePath(where.section(QLatin1Char('/'), 0, 0))),
                 qPrintable(e.Description()));
    }
    // A failed save leaves no backup, does not remove the folder in the way, and creates no
    // missing folder.
    QVERIFY(!QFileInfo::exists(mDir->filePath("folder.bak")));
    QVERIFY(!QFileInfo::exists(mDir->filePath("pipe.bak")));
    QVERIFY(!doc.Saved());
    QVERIFY(QFileInfo(mDir->filePath("folder.sce")).isDir());
    QVERIFY(!QFileInfo::exists(mDir->filePath("missing")));
}

// A save onto a full disk, after an earlier save made the backup: the last
// saved scenario stays whole and the failure names the file and the reason.
void TestScenarioFile::fullDiskKeepsLastSave() {
    SmallDisk disk;
    // The test is skipped, with the reason the small disk gives, where it cannot be mounted.
    if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
    const QString path = disk.FilePath(QStringLiteral("town.sce"));
    QVERIFY(WriteFile(path, "VOD_VER10\r\n"));
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    // Saving over an existing file makes the backup; the next save then finds the disk full.
    doc.SaveScenario(path);
    const QByteArray saved = ReadBytes(path);
    QVERIFY(disk.Fill());
    // A 20000-character story text cannot fit on the filled disk.
    doc.SetMapText(0, QString(20000, QLatin1Char('x')));
    try {
        doc.SaveScenario(path);
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QCOMPARE(e.Number(), 61L);
        QCOMPARE(e.Description(),
                 QStringLiteral("%1: Disk full; the file was not changed").arg(path));
    }
    QVERIFY(!doc.Saved());
    QCOMPARE(ReadBytes(path), saved);
}

// A folder that may not be written, holding a scenario file that may: the
// save writes the file in place, as the map writer does.
void TestScenarioFile::writableFileInReadOnlyFolder() {
    const QString folder = mDir->filePath(QStringLiteral("ro"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/town.sce");
    QVERIFY(WriteFile(path, "VOD_VER10\r\n"));
    QCOMPARE(::chmod(QFile::encodeName(mDir->path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    doc.ScenarioName = QStringLiteral("Kept in place");
    try {
        // AsOrdinaryUser is in scope only while the save runs.
        AsOrdinaryUser user;
        doc.SaveScenario(path);
    } catch (const ScenarioError& e) {
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QFAIL(qPrintable(e.Description()));
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QVERIFY(doc.Saved());
    QVERIFY(ReadBytes(path).contains("SCENARIONAME {Kept in place}"));
    // Saved, as a map would be, with the same note that no backup was made.
    QCOMPARE(mPrompt.Texts(), QStringList{QStringLiteral("%1 was saved, but no backup of the file "
                                                         "as it was could be made: The folder %2 "
                                                         "may not be written to.")
                                              .arg(path, folder)});
    // Hidden files are listed too, to show the save left no temporary or backup file in the
    // folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"town.sce"});
}

// Whatever the file holds, reading ends, with or without an error.
void TestScenarioFile::badInput_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<long>("number");
    QTest::addColumn<int>("units");
    // No scenario line at all: not a scenario.
    const long notAScenario = ScenarioError::kNotAScenario;
    QTest::newRow("empty") << QByteArray() << notAScenario << 0;
    QTest::newRow("no CR at all") << QByteArray("PLAYER 1 0 1 A\nUNIT 1 1 1 1") << 0L << 1;
    // Lone CRs end lines too: three units are read, the second moved off the first one's cell.
    QTest::newRow("lone CRs") << QByteArray("UNIT 1 1 1 1\rUNIT 1 1 1 1\rUNIT 1 1 2 2\r") << 0L
                              << 3;
    // Lines the reader passes over, and nothing else: read as nothing at
    // all, which is no scenario, whatever ends the lines.
    QTest::newRow("only lines led by a blank")
        << QByteArray(" FUNDS 5\n PLAYER 1 0 1 A\n") << notAScenario << 0;
    QTest::newRow("only tab separators")
        << QByteArray("FUNDS\t5\rPLAYER\t1\r") << notAScenario << 0;
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << notAScenario << 0;
    QTest::newRow("comments and empty lines")
        << QByteArray("' a note\n\n' another\r\n") << notAScenario << 0;
    QTest::newRow("block without brace") << QByteArray("STORYTEXT {abc\r\n") << 62L << 0;
    QTest::newRow("keyword at the end") << QByteArray("STORYTEXT\r\n") << notAScenario << 0;
    QTest::newRow("block keyword then blank") << QByteArray("STORYTEXT\r\n {x}\r\n") << 0L << 0;
    // An 8 MiB line that is not a scenario line is read through to the end and yields nothing.
    QTest::newRow("long line") << QByteArray(8 * 1024 * 1024, 'x') + "\r\n" << notAScenario << 0;
    QTest::newRow("long value") << "SCENARIONAME " + QByteArray(4 * 1024 * 1024, 'y') + "\r\n"
                                << 0L << 0;
    QTest::newRow("many CRs, no blank") << QByteArray(1024 * 1024, '\r') << notAScenario << 0;
    QTest::newRow("many blanks") << QByteArray(1024 * 1024, ' ') + "\r" << notAScenario << 0;
    QByteArray junk(64 * 1024, '\0');
    // A fixed seed of 7 makes the junk the same on every run.
    QRandomGenerator random(7);
    for (char& c : junk) c = char(random.bounded(256));
    QTest::newRow("binary junk") << junk << -2L << -1;
    QByteArray row;
    for (int i = 0; i < 20000; ++i) row += "UNIT 0 0 3 9\r\n";
    // All 20000 units on one cell are kept, each moved off the cell.
    QTest::newRow("thousands of units on one cell") << row << 0L << 20000;
}

// For the binary junk, whatever was read, if any players came of it, must read back from its
// FileText with no error and write the same text again.
void TestScenarioFile::badInput() {
    QFETCH(QByteArray, text);
    QFETCH(long, number);
    QFETCH(int, units);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    const long result = Read(doc, text);
    // -2: any outcome will do, but what was read must write and read back
    // unchanged.
    if (number != -2) QCOMPARE(result, number);
    if (units >= 0) QCOMPARE(doc.Units.Count(), units);
    if (number == -2 && doc.Players.Count() > 0) {
        VX_Scenario again(TestCatalogue::Standard(), mPrompt);
        QCOMPARE(Read(again, doc.FileText()), 0L);
        QCOMPARE(again.FileText(), doc.FileText());
    }
}

// Errors about the file as a whole: a missing file, a link that loops, a folder, a pipe and a file
// over kMaxFileSize; none of them leaves the document saved.
void TestScenarioFile::unreadableFile() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    try {
        doc.ReadFile(mDir->filePath("none.sce"), mMapFolder);
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QCOMPARE(e.Number(), ScenarioError::kFileNotFound);
        // The file as a whole is at fault, not a line of it.
        QCOMPARE(e.Where(), QString());
    }
#ifdef Q_OS_UNIX
    // A link that leads round in a circle is not a missing file.
    const QString loop = mDir->filePath("loop.sce");
    QVERIFY(QFile::link(loop, loop));
    try {
        doc.ReadFile(loop, mMapFolder);
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QCOMPARE(e.Number(), ScenarioError::kFileAccess);
        QCOMPARE(e.Description(), QStringLiteral("Too many levels of symbolic links"));
    }
#endif
    try {
        // A folder in place of a file is a file-access error, not a missing file.
        doc.ReadFile(mMapFolder, mMapFolder);
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QCOMPARE(e.Number(), ScenarioError::kFileAccess);
    }
#ifdef Q_OS_UNIX
    // A pipe would never end.
    const QString pipe = mDir->filePath("pipe.sce");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    try {
        doc.ReadFile(pipe, mMapFolder);
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QCOMPARE(e.Number(), ScenarioError::kFileAccess);
    }
#endif
    // Too large to be a scenario: refused before it is read.
    const QString large = mDir->filePath("large.sce");
    {
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit is enough for the file to be refused before it is read.
        QVERIFY(file.resize(VX_Scenario::kMaxFileSize + 1));
    }
    try {
        doc.ReadFile(large, mMapFolder);
        QFAIL("no error");
    } catch (const ScenarioError& e) {
        QCOMPARE(e.Number(), ScenarioError::kFileAccess);
        QVERIFY(e.Description().contains("16 MB"));
    }
    QVERIFY(!doc.Saved());
}

// The sample scenario that ships with the sample maps reads cleanly, fits its
// map, and is exactly what the writer writes.
void TestScenarioFile::shippedSample() {
    const QString maps = QStringLiteral(RIDUDO_FIXTURES "/../../data/Maps");
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    doc.ReadFile(maps + "/Sample.sce", maps);
    QCOMPARE(mPrompt.Texts(), QStringList());
    QCOMPARE(doc.MapName, QStringLiteral("NewEqualFour.map"));
    QCOMPARE(doc.MapLoadResult(), VX_Scenario::MapLoad::Read);
    const VX_Map& map = *doc.Map();
    // One player per start point, each with a PID from 1 to the number of start points, and every
    // unit inside the map.
    QCOMPARE(doc.Players.Count(), map.NumStartPoints());
    for (const auto& p : doc.Players) QVERIFY(p->PID >= 1 && p->PID <= map.NumStartPoints());
    for (const auto& u : doc.Units) {
        QVERIFY(u->X >= 0 && u->X < map.X_Size() && u->Y >= 0 && u->Y < map.Y_Size());
    }
    QVERIFY(doc.Conditions.Count() > 0);
    // The shipped file, its comment line included, is exactly what the writer produces.
    QCOMPARE(doc.FileText(), ReadBytes(maps + "/Sample.sce"));
}

QTEST_GUILESS_MAIN(TestScenarioFile)
#include "tst_scenario_file.moc"
