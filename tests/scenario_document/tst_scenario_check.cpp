/*
 * Tests ScenarioCheck. Each fixture holds exactly one fault, and the test checks the problem's
 * kind name, element name, line, cells and text. The program's shipped scenarios, a fault-free
 * fixture and a newly created scenario must give no problems, and a run must not change the
 * document. Further cases cover editing a document after reading it and condition targets with
 * huge coordinates. Every document uses the shipped block catalogue and one ScriptedPrompt, and
 * reads its maps from a temporary folder that initTestCase fills.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "ScenarioCheck.h"
#include "ScenarioFixture.h"
#include "ScriptedPrompt.h"
#include "VX_Scenario.h"

namespace {

// RIDUDO_FIXTURES is a string macro joined to these literals at compile time.
const QString kFixtures = QStringLiteral(RIDUDO_FIXTURES "/scenario_document/check");
const QString kShipped = QStringLiteral(RIDUDO_FIXTURES "/../../data/Maps");

// The shipped maps are checked against the shipped catalogue.
BlockInfo Catalogue() {
    return BlockInfo::Load(QStringLiteral(RIDUDO_FIXTURES "/../../data/DATA"));
}

// Joins problems as "kind / element / text" for failure messages.
QString Describe(const QList<ScenarioProblem>& problems) {
    QStringList lines;
    for (const ScenarioProblem& p : problems)
        lines << ScenarioProblem::KindName(p.kind) + " / " + p.elementName + " / " + p.text;
    return lines.join('\n');
}

}  // namespace

class TestScenarioCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void oneFaultEach_data();
    void oneFaultEach();
    void shippedScenariosAreClean();
    void newScenarioIsClean();
    void leavesDocumentAlone();
    void deletedPlayerStillNamed();
    void sharedNumber();
    void mapMissingSaysWhereAndWhy();
    void report();
    void targetsFarOffTheMap_data();
    void targetsFarOffTheMap();

private:
    // Reads a fixture with the maps of a folder that holds the shipped
    // NewEqualFour.map and the fixtures' own Holes.map.
    void Read(VX_Scenario& doc, const QString& file);

    ScriptedPrompt mPrompt;
    // The temporary folder and its copied maps are removed when the test object is destroyed.
    QTemporaryDir mMaps;
};

// QtTest runs this before every other slot, so the maps are in place for all of them.
void TestScenarioCheck::initTestCase() {
    QVERIFY(mMaps.isValid());
    QVERIFY(QFile::copy(kShipped + "/NewEqualFour.map", mMaps.filePath("NewEqualFour.map")));
    QVERIFY(QFile::copy(kFixtures + "/Holes.map", mMaps.filePath("Holes.map")));
}

void TestScenarioCheck::Read(VX_Scenario& doc, const QString& file) {
    doc.ReadFile(kFixtures + '/' + file, mMaps.path());
}

// A line of 0 and an empty QRect mark problems that belong to the whole document rather than to
// one entry.
void TestScenarioCheck::oneFaultEach_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("line");
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<QString>("says");

    QTest::newRow("map missing") << "map_missing.sce"
                                 << "map-missing"
                                 << "the map" << 0 << QRect() << "there is no such file";
    QTest::newRow("map errors") << "map_errors.sce"
                                << "map-errors"
                                << "the map" << 0 << QRect() << "the first: ";
    QTest::newRow("player past the start points") << "player_number.sce"
                                                  << "player-number"
                                                  << "player 9" << 8 << QRect() << "1 to 4";
    QTest::newRow("allied with itself") << "ally_self.sce"
                                        << "ally"
                                        << "player 1" << 7 << QRect() << "itself";
    QTest::newRow("unit off the map")
        << "unit_cell.sce"
        << "unit-cell"
        << "unit at 250,3" << 14 << QRect(250, 3, 1, 1) << "outside the 64 × 64 map";
    QTest::newRow("unit of no player")
        << "unit_owner.sce"
        << "unit-owner"
        << "unit at 20,20" << 14 << QRect(20, 20, 1, 1) << "player 7";
    QTest::newRow("unit of no type") << "unit_type.sce"
                                     << "unit-type"
                                     << "unit at 20,20" << 14 << QRect(20, 20, 1, 1) << "type 6";
    QTest::newRow("condition for no player") << "condition_player.sce"
                                             << "condition-player"
                                             << "condition 2" << 11 << QRect() << "player 5";
    QTest::newRow("condition of no type") << "condition_type.sce"
                                          << "condition-type"
                                          << "condition 2" << 11 << QRect() << "type 12";
    QTest::newRow("district of nothing") << "condition_code.sce"
                                         << "condition-code"
                                         << "condition 2" << 11 << QRect() << "in .";
    QTest::newRow("industry of nothing") << "condition_code_industry.sce"
                                         << "condition-code"
                                         << "condition 1" << 10 << QRect() << "industry 9";
    QTest::newRow("point off the map") << "condition_target_point.sce"
                                       << "condition-target"
                                       << "condition 2" << 11 << QRect(70, 12, 1, 1) << "70:12";
    // The cells are the square's corners taken as inclusive cells.
    QTest::newRow("square partly off the map")
        << "condition_target_square.sce"
        << "condition-target"
        << "condition 2" << 11 << QRect(QPoint(40, 40), QPoint(70, 56)) << "partly outside";
    QTest::newRow("square corners swapped")
        << "condition_target_swapped.sce"
        << "condition-target"
        << "condition 2" << 11 << QRect(QPoint(40, 40), QPoint(56, 56)) << "swapped";
    QTest::newRow("market share above 100") << "condition_value_share.sce"
                                            << "condition-value"
                                            << "condition 1" << 10 << QRect() << "150%";
    QTest::newRow("negative count") << "condition_value_count.sce"
                                    << "condition-value"
                                    << "condition 1" << 10 << QRect() << "-3";
    QTest::newRow("negative range") << "condition_value_range.sce"
                                    << "condition-value"
                                    << "condition 2" << 11 << QRect() << "-1";
    QTest::newRow("no players") << "no_players.sce"
                                << "no-players"
                                << "the scenario" << 0 << QRect() << "cannot be saved";
}

void TestScenarioCheck::oneFaultEach() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, element);
    QFETCH(int, line);
    QFETCH(QRect, cells);
    QFETCH(QString, says);
    VX_Scenario doc(Catalogue(), mPrompt);
    Read(doc, file);
    const QList<ScenarioProblem> problems = ScenarioCheck(doc).Run();
    // Exactly one problem is required. On failure the message lists every problem found.
    QVERIFY2(problems.size() == 1, qPrintable(Describe(problems)));
    const ScenarioProblem& p = problems.first();
    QCOMPARE(ScenarioProblem::KindName(p.kind), kind);
    QCOMPARE(p.elementName, element);
    QCOMPARE(p.line, line);
    QCOMPARE(p.cells, cells);
    QVERIFY2(p.text.contains(says), qPrintable(p.text));
}

// What the program ships, and a fixture without a fault, give no problem.
void TestScenarioCheck::shippedScenariosAreClean() {
    // Every .sce file in the shipped folder is read with that folder as its map folder.
    QStringList files = QDir(kShipped).entryList({"*.sce"}, QDir::Files);
    // Requiring Sample.sce ensures the folder was found. Otherwise an empty list would let the
    // loop pass with nothing checked.
    QVERIFY(files.contains("Sample.sce"));
    for (const QString& file : files) {
        VX_Scenario doc(Catalogue(), mPrompt);
        doc.ReadFile(kShipped + '/' + file, kShipped);
        const QList<ScenarioProblem> problems = ScenarioCheck(doc).Run();
        QVERIFY2(problems.isEmpty(), qPrintable(file + ": " + Describe(problems)));
    }
    VX_Scenario doc(Catalogue(), mPrompt);
    Read(doc, "clean.sce");
    // Run is called a second time only to build the failure message.
    QVERIFY2(ScenarioCheck(doc).Run().isEmpty(), qPrintable(Describe(ScenarioCheck(doc).Run())));
}

// A new scenario once its default map is read, as the window reads it.
void TestScenarioCheck::newScenarioIsClean() {
    VX_Scenario doc(Catalogue(), mPrompt);
    doc.SetMapFolder(mMaps.path());
    // The map is read through the document's Map, and its result is passed to NoteMapRead, in that
    // order.
    doc.NoteMapRead(doc.Map()->ReadFile(mMaps.filePath(doc.MapName)));
    QCOMPARE(Describe(ScenarioCheck(doc).Run()), QString());
}

void TestScenarioCheck::leavesDocumentAlone() {
    VX_Scenario doc(Catalogue(), mPrompt);
    Read(doc, "unit_cell.sce");
    const QByteArray before = doc.FileText();
    QVERIFY(doc.Saved());
    ScenarioCheck(doc).Run();
    // Compares the document's file text and Saved flag before and after the run, and checks that
    // no map problems were added.
    QCOMPARE(doc.FileText(), before);
    QVERIFY(doc.Saved());
    QCOMPARE(doc.Map()->Problems().size(), 0);
}

// The window's "Delete Player" leaves alliances and conditions naming the
// player; the check then names each of them.
void TestScenarioCheck::deletedPlayerStillNamed() {
    VX_Scenario doc(Catalogue(), mPrompt);
    Read(doc, "clean.sce");
    // Removes player 1 and moves its units to owner 0. Without the move, unit-owner problems would
    // also appear.
    doc.Players.Remove(1);
    for (const auto& unit : doc.Units) {
        if (unit->Owner == 1) unit->Owner = 0;
    }
    const QList<ScenarioProblem> problems = ScenarioCheck(doc).Run();
    QCOMPARE(problems.size(), 2);
    // The alliance problem comes before the condition problem.
    QCOMPARE(ScenarioProblem::KindName(problems[0].kind), QStringLiteral("ally"));
    QCOMPARE(problems[0].elementName, QStringLiteral("player 2"));
    QCOMPARE(ScenarioProblem::KindName(problems[1].kind), QStringLiteral("condition-player"));
    QCOMPARE(problems[1].number, 1);  // the sequence identifier, for selecting it
}

// The reader refuses a second player of one number; an editor may still make one.
void TestScenarioCheck::sharedNumber() {
    VX_Scenario doc(Catalogue(), mPrompt);
    Read(doc, "clean.sce");
    auto twin = std::make_shared<cPlayer>();
    twin->InitPlayer(2);
    // Added directly, the twin skips the reader's refusal, so only the check catches the duplicate
    // PID.
    doc.Players.Add(twin);
    const QList<ScenarioProblem> problems = ScenarioCheck(doc).Run();
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0].kind, ScenarioProblem::Kind::PlayerNumber);
    QVERIFY(problems[0].text.contains("shares number 2"));
}

void TestScenarioCheck::mapMissingSaysWhereAndWhy() {
    VX_Scenario doc(Catalogue(), mPrompt);
    Read(doc, "map_missing.sce");
    const QList<ScenarioProblem> problems = ScenarioCheck(doc).Run();
    QCOMPARE(problems.size(), 1);
    // The text names the map folder with native separators and the map name in quotes.
    QVERIFY2(problems[0].text.contains(QDir::toNativeSeparators(mMaps.path())),
             qPrintable(problems[0].text));
    QVERIFY(problems[0].text.contains("\"Nowhere.map\""));
}

void TestScenarioCheck::report() {
    // With no problems the report is a fixed sentence. Otherwise a header is followed by each
    // text, all joined by CRLF with no trailing CRLF.
    QCOMPARE(ScenarioCheck::Report({}), QStringLiteral("No errors found."));
    ScenarioProblem a, b;
    a.text = "One.";
    b.text = "Two.";
    QCOMPARE(ScenarioCheck::Report({a, b}), QStringLiteral("Errors found:\r\nOne.\r\nTwo."));
}

// Targets of any number a file can hold: the cells are kept in the range of
// map coordinates, so that no arithmetic on them overflows (the sanitizer
// build stops on any that does), and the sentence names the number given.
void TestScenarioCheck::targetsFarOffTheMap_data() {
    QTest::addColumn<QString>("vcond");
    QTest::addColumn<QRect>("cells");
    QTest::addColumn<QString>("says");
    // Cells are clamped to the 16-bit range -32768 to 32767. For example, 3e9 gives 32767 and -3e9
    // gives -32768. The sentence still shows the number as given.
    const int far = 32767;
    // Type 7 for player 2 targets the point 2147483647:0, with range 1 and unit code 13.
    QTest::newRow("largest 32-bit column")
        << "7 2 2147483647 0 1 13" << QRect(far, 0, 1, 1) << "points at 2147483647:0, outside";
    QTest::newRow("largest 32-bit row")
        << "7 2 0 2147483647 1 13" << QRect(0, far, 1, 1) << "points at 0:2147483647, outside";
    QTest::newRow("past 32 bits") << "7 2 3e9 -3e9 1 13" << QRect(far, -32768, 1, 1)
                                  << "points at 3000000000:-3000000000, outside";
    // The full 32-bit square clamps to corners -32768 and 32767. Its width of 65536 still fits in
    // an int.
    QTest::newRow("square over all numbers")
        << "8 2 -2147483648 -2147483648 2147483647 2147483647 6 5"
        << QRect(QPoint(-32768, -32768), QPoint(far, far))
        << "the square -2147483648:-2147483648 - 2147483647:2147483647 lies wholly outside";
    QTest::newRow("square swapped past 32 bits")
        << "8 2 5e9 0 4e9 5 6 5" << QRect(QPoint(far, 0), QPoint(far, 5))
        << "5000000000:0 - 4000000000:5 has its corners swapped";
}

void TestScenarioCheck::targetsFarOffTheMap() {
    QFETCH(QString, vcond);
    QFETCH(QRect, cells);
    QFETCH(QString, says);
    // The smallest text that reads cleanly: the header, the map, two players and the one VCOND
    // under test.
    const QByteArray text =
        "VOD_VER10\r\nMAP NewEqualFour.map\r\nPLAYER 1 0 1 User\r\n"
        "PLAYER 2 3 1 Rocco\r\nVCOND " +
        vcond.toLatin1() + "\r\n";
    VX_Scenario doc(Catalogue(), mPrompt);
    doc.ReadText(text, mMaps.path());
    const QList<ScenarioProblem> problems = ScenarioCheck(doc).Run();
    QVERIFY2(problems.size() == 1, qPrintable(Describe(problems)));
    QCOMPARE(ScenarioProblem::KindName(problems[0].kind), QStringLiteral("condition-target"));
    QCOMPARE(problems[0].cells, cells);
    QVERIFY2(problems[0].text.contains(says), qPrintable(problems[0].text));
    // What the windows and the command line do with the cells.
    QVERIFY(problems[0].cells.width() >= 1);
    // Even the clamped squares keep a width and height of at least one cell.
    QVERIFY(problems[0].cells.height() >= 1);
}

QTEST_GUILESS_MAIN(TestScenarioCheck)
#include "tst_scenario_check.moc"
