/*
 * Runs ridudo-cli's "scenario" command, which prints a scenario as JSON, and its "resave" command,
 * which writes a scenario back, as a child process. init gives every test a fresh temporary
 * folder: maps/NewEqualFour.map written from the fixture map text, and scenarios/harbor.sce copied
 * from the harbor_town fixture, so the map stands apart from the scenario unless a test puts one
 * beside it. Run stores standard output and error, which tests parse as a JSON object or search
 * for messages. The tests expect status 0 for success, 1 for a save that failed and 2 for a
 * scenario that could not be read.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ScenarioFixture.h"

using namespace ScenarioFixture;

// The scenario commands of ridudo-cli, run as the user runs them.
class TestScenarioCli : public QObject {
    Q_OBJECT

private slots:
    void init();
    void json();
    void jsonMapFromScenarioFolder();
    void jsonAbsentParameter();
    void readingErrorExitsTwo_data();
    void readingErrorExitsTwo();
    void lineEnds_data();
    void lineEnds();
    void messagesGoToStandardError();
    void resave();
    void resaveFailure();

private:
    int Run(const QStringList& arguments);

    // A unique_ptr so that init can replace the folder; destroying the old QTemporaryDir removes
    // the previous test's files.
    std::unique_ptr<QTemporaryDir> mDir;
    // Path of the working copy of the harbor_town fixture, which a test may read but never alters.
    QString mExample;
    QByteArray mOut;
    QByteArray mErr;
};

// Runs before each test function, so no test sees files another one wrote.
void TestScenarioCli::init() {
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    QVERIFY(QDir().mkpath(mDir->filePath("maps")));
    QVERIFY(WriteFile(mDir->filePath("maps/NewEqualFour.map"), MapText()));
    mExample = mDir->filePath("scenarios/harbor.sce");
    QVERIFY(QDir().mkpath(mDir->filePath("scenarios")));
    QVERIFY(QFile::copy(RIDUDO_FIXTURES "/scenario_document/harbor_town.sce", mExample));
}

// Same runner as the check tests: the exit code, or -1 after a 60-second timeout or a crash.
int TestScenarioCli::Run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(RIDUDO_BIN_DIR "/ridudo-cli"), arguments);
    if (!process.waitForFinished(60000)) return -1;
    mOut = process.readAllStandardOutput();
    mErr = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Checks the JSON for the harbor_town fixture read with the map found through --map-dir.
void TestScenarioCli::json() {
    QCOMPARE(Run({"scenario", mExample, "--json", "--map-dir", mDir->filePath("maps")}), 0);
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(mOut, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc["fileName"].toString(), QStringLiteral("harbor.sce"));
    QCOMPARE(doc["scenarioName"].toString(), QStringLiteral("Harbor Town"));
    QCOMPARE(doc["mapName"].toString(), QStringLiteral("NewEqualFour.map"));
    QCOMPARE(doc["startFunds"].toInt(), 200000);
    QCOMPARE(doc["randomStart"].toBool(), false);
    const QJsonArray texts = doc["texts"].toArray();
    QCOMPARE(texts.size(), 6);
    // A text that spans several lines keeps its CR LF line ends in the JSON string.
    QCOMPARE(texts[0].toString(), QStringLiteral("Two gangs\r\nfight over the harbor."));
    QCOMPARE(texts[4].toString(), QStringLiteral("Buy the docks early."));
    const QJsonArray players = doc["players"].toArray();
    QCOMPARE(players.size(), 2);
    const QJsonObject rocco = players[1].toObject();
    QCOMPARE(rocco["pid"].toInt(), 2);
    QCOMPARE(rocco["name"].toString(), QStringLiteral("Rocco"));
    QCOMPARE(rocco["type"].toInt(), 3);
    QCOMPARE(rocco["title"].toString(), QStringLiteral("Computer Amatuer"));
    QCOMPARE(rocco["hq"].toBool(), true);
    QCOMPARE(rocco["ally"].toInt(), 1);
    // The eight bribe values are listed in the same order as BribeInfo's indexes, so entries 2 and
    // 3 are BribeInfo(2) and BribeInfo(3) of player 1.
    const QJsonArray bribes = players[0].toObject()["bribes"].toArray();
    QCOMPARE(bribes.size(), 8);
    QCOMPARE(bribes[2].toInt(), 5);
    QCOMPARE(bribes[3].toInt(), 10000);
    const QJsonArray conditions = doc["conditions"].toArray();
    QCOMPARE(conditions.size(), 2);
    const QJsonObject c1 = conditions[0].toObject();
    QCOMPARE(c1["sequenceId"].toInt(), 1);
    QCOMPARE(c1["type"].toInt(), 2);
    QCOMPARE(c1["pid"].toInt(), 1);
    QCOMPARE(c1["playerName"].toString(), QStringLiteral("User"));
    QCOMPARE(c1["parms"].toArray(), (QJsonArray{15, 3}));
    QCOMPARE(c1["victoryText"].toString(),
             QStringLiteral("User obtains 15 businesses in the Gambling industry."));
    // "entry" is the condition's line as it would be written, without its line end.
    QCOMPARE(c1["entry"].toString(), QStringLiteral("VCOND 2 1 15 3"));
    const QJsonArray units = doc["units"].toArray();
    QCOMPARE(units.size(), 2);
    const QJsonObject sal = units[0].toObject();
    QCOMPARE(sal["type"].toInt(), 0);
    QCOMPARE(sal["owner"].toInt(), 1);
    QCOMPARE(sal["x"].toInt(), 10);
    QCOMPARE(sal["y"].toInt(), 12);
    QCOMPARE(sal["salary"].toBool(), true);
    QCOMPARE(sal["stationary"].toBool(), false);
    QCOMPARE(sal["name"].toString(), QStringLiteral("Sal"));
    QCOMPARE(sal["entry"].toString(), QStringLiteral("UNIT 0 1 10 12 1 0 Sal"));
    // A unit with no name is written without a blank after its last flag.
    QCOMPARE(units[1].toObject()["entry"].toString(), QStringLiteral("UNIT 5 0 20 20 0 1"));
    const QJsonObject map = doc["map"].toObject();
    QCOMPARE(map["loaded"].toBool(), true);
    QCOMPARE(map["xSize"].toInt(), 32);
    QCOMPARE(map["ySize"].toInt(), 32);
    QCOMPARE(map["startPoints"].toInt(), 4);
    // The map loaded, so the map reader's error must not appear.
    QVERIFY(!mErr.contains("Unable to read map file!"));
}

// A missing map is not a reading error: the exit status stays 0 and only map.loaded changes.
void TestScenarioCli::jsonMapFromScenarioFolder() {
    // No map beside the scenario: not loaded, the map reader's message on stderr.
    QCOMPARE(Run({"scenario", mExample, "--json"}), 0);
    QCOMPARE(QJsonDocument::fromJson(mOut).object()["map"].toObject()["loaded"].toBool(), false);
    QVERIFY(mErr.contains("Unable to read map file!"));
    QVERIFY(WriteFile(mDir->filePath("scenarios/NewEqualFour.map"), MapText()));
    QCOMPARE(Run({"scenario", mExample, "--json"}), 0);
    QCOMPARE(QJsonDocument::fromJson(mOut).object()["map"].toObject()["loaded"].toBool(), true);
}

// Type 8 has six parameter slots, and with two values given the other four are JSON nulls and are
// written as four trailing blanks; a type-0 condition here has no slots, no entry and an empty
// parms array.
void TestScenarioCli::jsonAbsentParameter() {
    const QString path = mDir->filePath("scenarios/short.sce");
    QVERIFY(WriteFile(path, "PLAYER 1 0 1 A\r\nVCOND 8 1 4 5\r\nVCOND 0 1 4\r\n"));
    QCOMPARE(Run({"scenario", path, "--json", "--map-dir", mDir->filePath("maps")}), 0);
    const QJsonArray conditions = QJsonDocument::fromJson(mOut).object()["conditions"].toArray();
    QCOMPARE(conditions[0].toObject()["parms"].toArray(),
             (QJsonArray{4, 5, QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue()}));
    QCOMPARE(conditions[0].toObject()["entry"].toString(), QStringLiteral("VCOND 8 1 4 5    "));
    QVERIFY(conditions[1].toObject()["entry"].isNull());
    QCOMPARE(conditions[1].toObject()["parms"].toArray(), QJsonArray());
}

// A scenario that cannot be read, in part or at all, is what cannot be read:
// status 2, as for a map, and nothing written.
void TestScenarioCli::readingErrorExitsTwo_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("duplicate player")
        << QByteArray("PLAYER 1 0 1 A\r\nPLAYER 1 0 1 B\r\n")
        << QByteArray(
               "bad.sce: line 2 (PLAYER): error -2147221495 = Duplicate player entry in "
               "scenario file.\n");
    QTest::newRow("conversion") << QByteArray("\r\nfunds many\r\n")
                                << QByteArray(
                                       "bad.sce: line 2 (FUNDS): error 13 = Type mismatch\n");
}

// For every unreadable case, "scenario" exits 2 with nothing on standard output and "resave" exits
// 2 without creating out.sce.
void TestScenarioCli::readingErrorExitsTwo() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, message);
    const QString path = mDir->filePath("scenarios/bad.sce");
    QVERIFY(WriteFile(path, text));
    QCOMPARE(Run({"scenario", path, "--json"}), 2);
    QVERIFY2(mErr.contains(message), mErr.constData());
    QCOMPARE(mOut, QByteArray());
    QCOMPARE(Run({"resave", path, mDir->filePath("out.sce")}), 2);
    QVERIFY(!QFileInfo::exists(mDir->filePath("out.sce")));
    QCOMPARE(Run({"scenario", mDir->filePath("none.sce"), "--json"}), 2);
    // A missing file is named with no line, because the whole file is at fault.
    QVERIFY(mErr.contains("none.sce: error 53 = File not found\n"));
    // A file that reads as nothing at all is no scenario.
    QVERIFY(WriteFile(path, "' only a note\n\n"));
    QCOMPARE(Run({"scenario", path, "--json"}), 2);
    QVERIFY2(mErr.contains("this file is not a scenario"), mErr.constData());
    QCOMPARE(Run({"resave", path, mDir->filePath("out.sce")}), 2);
    QVERIFY(!QFileInfo::exists(mDir->filePath("out.sce")));
#ifdef Q_OS_UNIX
    const QString loop = mDir->filePath("loop.sce");
    // QFile::link fails when the link already exists, so the isSymLink check accepts a link that
    // is already there.
    QVERIFY(QFile::link(loop, loop) || QFileInfo(loop).isSymLink());
    QCOMPARE(Run({"scenario", loop, "--json"}), 2);
    QVERIFY2(mErr.contains("loop.sce: error 75 = Too many levels of symbolic links\n"),
             mErr.constData());
#endif
}

// The sample scenario with its lines ended every way: each prints the same
// scenario and is written back as the CR LF file, byte for byte.
void TestScenarioCli::lineEnds_data() {
    QTest::addColumn<QByteArray>("text");
    const QByteArray crLf = ReadBytes(RIDUDO_FIXTURES "/scenario_document/harbor_town.sce");
    QTest::newRow("CR LF") << crLf;
    QTest::newRow("LF") << QByteArray(crLf).replace("\r\n", "\n");
    QTest::newRow("CR") << QByteArray(crLf).replace("\r\n", "\r");
    QTest::newRow("LF-ended UNIT lines among CR LF")
        << QByteArray(crLf).replace("Sal\r\nUNIT", "Sal\nUNIT");
    QTest::newRow("no end after the last line")
        << QByteArray(crLf).replace("ALLIANCE 2 1\r\n", "") + "ALLIANCE 2 1";
    // Before a data line: the scenario's name moved to the front.
    QTest::newRow("byte-order mark")
        << "\xEF\xBB\xBFSCENARIONAME {Harbor Town}\r\n" +
               QByteArray(crLf).replace("SCENARIONAME {Harbor Town}\r\n", "");
}

// The unchanged harbor.sce gives the expected JSON and resaved bytes; each variant must then match
// both exactly.
void TestScenarioCli::lineEnds() {
    QFETCH(QByteArray, text);
    const QString maps = mDir->filePath("maps");
    QCOMPARE(Run({"scenario", mExample, "--json", "--map-dir", maps}), 0);
    const QByteArray expected = mOut;
    QCOMPARE(Run({"resave", mExample, mDir->filePath("expected.sce"), "--map-dir", maps}), 0);
    QVERIFY(QDir().mkpath(mDir->filePath("ends")));
    // The variant keeps the name harbor.sce, in a separate folder, so the JSON's "fileName" field
    // matches the reference.
    const QString path = mDir->filePath("ends/harbor.sce");
    QVERIFY(WriteFile(path, text));
    QCOMPARE(Run({"scenario", path, "--json", "--map-dir", maps}), 0);
    QCOMPARE(mOut, expected);
    QCOMPARE(Run({"resave", path, mDir->filePath("out.sce"), "--map-dir", maps}), 0);
    QCOMPARE(ReadBytes(mDir->filePath("out.sce")), ReadBytes(mDir->filePath("expected.sce")));
}

// Two units on the same cell: the constraint message goes to standard error, the JSON output stays
// valid, and the second unit is moved one cell along x, from 3 to 4.
void TestScenarioCli::messagesGoToStandardError() {
    const QString path = mDir->filePath("scenarios/units.sce");
    QVERIFY(WriteFile(path, "PLAYER 1 0 1 A\r\nUNIT 0 1 3 3\r\nUNIT 0 1 3 3\r\n"));
    QCOMPARE(Run({"scenario", path, "--json", "--map-dir", mDir->filePath("maps")}), 0);
    QVERIFY(mErr.contains("Edit Constraint: unable to place more than one unit to a cell"));
    const QJsonArray units = QJsonDocument::fromJson(mOut).object()["units"].toArray();
    QCOMPARE(units[1].toObject()["x"].toInt(), 4);
}

// The resaved file matches the original up to the last "' " comment line, and ends with that line
// followed by an empty one.
void TestScenarioCli::resave() {
    const QString out = mDir->filePath("out.sce");
    QCOMPARE(Run({"resave", mExample, out, "--map-dir", mDir->filePath("maps")}), 0);
    const QByteArray original = ReadBytes(mExample);
    const QByteArray written = ReadBytes(out);
    QCOMPARE(written.left(written.lastIndexOf("' ")), original.left(original.lastIndexOf("' ")));
    QVERIFY(written.endsWith("\r\n\r\n"));
}

// A folder that does not exist cannot be written into: the save fails with status 1 and the path
// is named on standard error.
void TestScenarioCli::resaveFailure() {
    QCOMPARE(Run({"resave", mExample, mDir->filePath("missing/out.sce")}), 1);
    QVERIFY(mErr.contains("missing/out.sce"));
}

QTEST_GUILESS_MAIN(TestScenarioCli)
#include "tst_scenario_cli.moc"
