/*
 * Runs the built ridudo-cli "check" command as a child process against copied fixture scenarios
 * and maps, then checks its exit status, its JSON list of problems and its plain-text report.
 * initTestCase puts the scenario fixtures in one temporary folder and the two maps in another, so
 * a scenario finds its map only through --map-dir unless a test leaves that option out on purpose.
 * Run stores the child's standard output and error in mOut and mErr, and Problems parses mOut as a
 * JSON array, so each test reads them only after its own Run. The tests expect exit status 0 when
 * nothing is wrong, 1 when problems are found, and 2 when a file cannot be read or the arguments
 * are incomplete.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// "ridudo-cli check" on scenarios, run as the user runs it.
class TestScenarioCheckCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void oneProblemEach_data();
    void oneProblemEach();
    void cleanScenarioAndMapTogether();
    void toldApartByContent();
    void toldApartWhateverEndsTheLines_data();
    void toldApartWhateverEndsTheLines();
    void reportsUnderFileNames();
    void unreadableScenarioExitsTwo();
    void mapDirDefaultsToScenarioFolder();

private:
    int Run(const QStringList& arguments);
    // Gives the path of a fixture's copy in mDir, which is also the path each problem's "file"
    // field must repeat.
    QString Fixture(const QString& name) const { return mDir.filePath(name); }
    // Returns an empty array when mOut is not a JSON array, for example after a plain-text run,
    // because QJsonDocument::array() is empty for any other document.
    QJsonArray Problems() const { return QJsonDocument::fromJson(mOut).array(); }

    // Holds a copy of every fixture file, with Holes.map but without NewEqualFour.map, so tests
    // that copy extra files in must pick names not already used here.
    QTemporaryDir mDir;
    // Holds only the maps the fixtures name, and is the folder given to --map-dir.
    QTemporaryDir mMaps;
    // Standard output of the last Run; a timed-out Run leaves the previous run's bytes here.
    QByteArray mOut;
    QByteArray mErr;
};

// Runs once before the first test, so every test shares the copies and any file a test adds to
// mDir stays for the tests after it.
void TestScenarioCheckCli::initTestCase() {
    QVERIFY(mDir.isValid() && mMaps.isValid());
    // RIDUDO_FIXTURES is a string literal joined to the rest of the path at compile time.
    const QDir fixtures(QStringLiteral(RIDUDO_FIXTURES "/scenario_document/check"));
    for (const QString& name : fixtures.entryList(QDir::Files))
        QVERIFY(QFile::copy(fixtures.filePath(name), mDir.filePath(name)));
    // The maps stand apart from the scenarios, so --map-dir must be heeded.
    QVERIFY(
        QFile::copy(RIDUDO_BIN_DIR "/Maps/NewEqualFour.map", mMaps.filePath("NewEqualFour.map")));
    // Holes.map also goes into mMaps, so a scenario naming it finds it through --map-dir just as
    // the others find NewEqualFour.map.
    QVERIFY(QFile::copy(fixtures.filePath("Holes.map"), mMaps.filePath("Holes.map")));
}

// Starts ridudo-cli from the build folder and returns its exit code, or -1 if it runs past 60
// seconds or crashes, so neither case can pass for status 1 or 2.
int TestScenarioCheckCli::Run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(RIDUDO_BIN_DIR "/ridudo-cli"), arguments);
    // On timeout, the QProcess destructor kills the child, and mOut and mErr are not refreshed.
    if (!process.waitForFinished(60000)) return -1;
    mOut = process.readAllStandardOutput();
    mErr = process.readAllStandardError();
    // A crash reports CrashExit, whose exit code is meaningless, so it is mapped to -1 as well.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Each row names a fixture that holds exactly one problem, with the kind, element, line and cell
// area the report must give for it.
void TestScenarioCheckCli::oneProblemEach_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("element");
    // Line and cells are JSON values so that a row can expect null, as a problem of the whole map
    // or scenario has neither.
    QTest::addColumn<QJsonValue>("line");
    QTest::addColumn<QJsonValue>("cells");
    const QJsonValue none(QJsonValue::Null);
    // Builds the expected cell area as [x, y, w, h]; a unit's problem covers its single cell, so w
    // and h are 1, as in [250, 3, 1, 1].
    auto cells = [](int x, int y, int w, int h) { return QJsonValue(QJsonArray{x, y, w, h}); };
    QTest::newRow("map-missing") << "map_missing.sce"
                                 << "map-missing"
                                 << "the map" << none << none;
    QTest::newRow("map-errors") << "map_errors.sce"
                                << "map-errors"
                                << "the map" << none << none;
    QTest::newRow("player-number") << "player_number.sce"
                                   << "player-number"
                                   << "player 9" << QJsonValue(8) << none;
    QTest::newRow("ally") << "ally_self.sce"
                          << "ally"
                          << "player 1" << QJsonValue(7) << none;
    QTest::newRow("unit-cell") << "unit_cell.sce"
                               << "unit-cell"
                               << "unit at 250,3" << QJsonValue(14) << cells(250, 3, 1, 1);
    QTest::newRow("unit-owner") << "unit_owner.sce"
                                << "unit-owner"
                                << "unit at 20,20" << QJsonValue(14) << cells(20, 20, 1, 1);
    QTest::newRow("unit-type") << "unit_type.sce"
                               << "unit-type"
                               << "unit at 20,20" << QJsonValue(14) << cells(20, 20, 1, 1);
    QTest::newRow("condition-player") << "condition_player.sce"
                                      << "condition-player"
                                      << "condition 2" << QJsonValue(11) << none;
    QTest::newRow("condition-type") << "condition_type.sce"
                                    << "condition-type"
                                    << "condition 2" << QJsonValue(11) << none;
    QTest::newRow("condition-code") << "condition_code.sce"
                                    << "condition-code"
                                    << "condition 2" << QJsonValue(11) << none;
    QTest::newRow("condition-target") << "condition_target_square.sce"
                                      << "condition-target"
                                      << "condition 2" << QJsonValue(11) << cells(40, 40, 31, 17);
    QTest::newRow("condition-value") << "condition_value_share.sce"
                                     << "condition-value"
                                     << "condition 1" << QJsonValue(10) << none;
    QTest::newRow("no-players") << "no_players.sce"
                                << "no-players"
                                << "the scenario" << none << none;
}

// Status 1 and a single problem are required before the fields are compared, so a fixture that
// starts yielding a second problem fails here.
void TestScenarioCheckCli::oneProblemEach() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, element);
    QFETCH(QJsonValue, line);
    QFETCH(QJsonValue, cells);
    QCOMPARE(Run({"check", "--json", "--map-dir", mMaps.path(), Fixture(file)}), 1);
    const QJsonArray problems = Problems();
    // Prints the whole JSON output when the count is wrong, to show what else was reported.
    QVERIFY2(problems.size() == 1, mOut.constData());
    const QJsonObject p = problems[0].toObject();
    // QJsonObject keeps its keys sorted, so the list is alphabetical, and matching it proves the
    // problem has these six fields and no others.
    QCOMPARE(p.keys(), (QStringList{"cells", "element", "file", "kind", "line", "text"}));
    // The file is reported under the path exactly as given on the command line.
    QCOMPARE(p["file"].toString(), Fixture(file));
    QCOMPARE(p["kind"].toString(), kind);
    QCOMPARE(p["element"].toString(), element);
    QCOMPARE(p["line"], line);
    QCOMPARE(p["cells"], cells);
    // Only the text's presence is checked, so its wording can change without breaking this test.
    QVERIFY(!p["text"].toString().isEmpty());
}

// A scenario and a map in one call, both clean, give status 0 and an empty array.
void TestScenarioCheckCli::cleanScenarioAndMapTogether() {
    QCOMPARE(Run({"check", "--json", "--map-dir", mMaps.path(), Fixture("clean.sce"),
                  mMaps.filePath("NewEqualFour.map")}),
             0);
    QCOMPARE(Problems().size(), 0);
    // Without --json a single clean file prints just the verdict, with no "==>" header, as the
    // exact comparison below requires.
    QCOMPARE(Run({"check", "--map-dir", mMaps.path(), RIDUDO_BIN_DIR "/Maps/Sample.sce"}), 0);
    QCOMPARE(mOut, QByteArray("No errors found.\n"));
}

// A scenario named .map is checked as a scenario, a map named .sce as a map.
void TestScenarioCheckCli::toldApartByContent() {
    // QFile::copy never overwrites, so these names must not already exist in mDir.
    QVERIFY(QFile::copy(Fixture("unit_cell.sce"), mDir.filePath("disguised.map")));
    QVERIFY(QFile::copy(Fixture("Holes.map"), mDir.filePath("disguised.sce")));
    QCOMPARE(Run({"check", "--json", "--map-dir", mMaps.path(), mDir.filePath("disguised.map"),
                  mDir.filePath("disguised.sce")}),
             1);
    const QJsonArray problems = Problems();
    QVERIFY(problems.size() > 1);
    QCOMPARE(problems[0].toObject()["kind"].toString(), QStringLiteral("unit-cell"));
    for (int i = 1; i < problems.size(); ++i) {
        QCOMPARE(problems[i].toObject()["file"].toString(), mDir.filePath("disguised.sce"));
        // Map problems carry no "element" field, which is how they are told apart from the
        // scenario's.
        QVERIFY(!problems[i].toObject().contains("element"));  // a map's problem
    }
}

// The same, with the lines of both files ended otherwise and a byte-order
// mark before them.
void TestScenarioCheckCli::toldApartWhateverEndsTheLines_data() {
    // Each row gives a line end to put in place of every CR LF in both fixtures, and bytes to put
    // before the first line.
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QByteArray>("mark");
    QTest::newRow("LF") << QByteArray("\n") << QByteArray();
    QTest::newRow("CR") << QByteArray("\r") << QByteArray();
    QTest::newRow("CR after a byte-order mark") << QByteArray("\r") << QByteArray("\xEF\xBB\xBF");
    // With an end of CR LF the text is unchanged, so only the byte-order mark differs from the
    // fixture.
    QTest::newRow("CR LF after a byte-order mark")
        << QByteArray("\r\n") << QByteArray("\xEF\xBB\xBF");
}

// Rewrites ends.map and ends.sce on every row, because WriteOnly truncates, so each row checks
// only its own line ends.
void TestScenarioCheckCli::toldApartWhateverEndsTheLines() {
    QFETCH(QByteArray, end);
    QFETCH(QByteArray, mark);
    const QString scenario = mDir.filePath("ends.map");
    const QString map = mDir.filePath("ends.sce");
    for (const auto& [from, to] :
         {std::pair{Fixture("unit_cell.sce"), scenario}, std::pair{Fixture("Holes.map"), map}}) {
        QFile in(from);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile out(to);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // QByteArray::replace works in place on the temporary from readAll; for the LF row
        // "A\r\nB" becomes "A\nB".
        out.write(mark + in.readAll().replace("\r\n", end));
    }
    QCOMPARE(Run({"check", "--json", "--map-dir", mMaps.path(), scenario, map}), 1);
    const QJsonArray problems = Problems();
    QVERIFY(problems.size() > 1);
    QCOMPARE(problems[0].toObject()["kind"].toString(), QStringLiteral("unit-cell"));
    for (int i = 1; i < problems.size(); ++i) {
        QCOMPARE(problems[i].toObject()["file"].toString(), map);
        QVERIFY(!problems[i].toObject().contains("element"));  // a map's problem
    }
}

// In plain-text mode, when several files are given each report opens with a "==> path <==" header,
// and one file with problems makes the whole run exit with 1.
void TestScenarioCheckCli::reportsUnderFileNames() {
    const QString map = mMaps.filePath("NewEqualFour.map");
    const QString sce = Fixture("unit_owner.sce");
    QCOMPARE(Run({"check", "--map-dir", mMaps.path(), map, sce}), 1);
    // QList::value returns an empty array past the end, so short output fails a comparison instead
    // of reading out of range.
    const QList<QByteArray> lines = mOut.split('\n');
    QCOMPARE(lines.value(0), "==> " + map.toUtf8() + " <==");
    QCOMPARE(lines.value(1), QByteArray("No errors found."));
    QCOMPARE(lines.value(2), "==> " + sce.toUtf8() + " <==");
    QCOMPARE(lines.value(3), QByteArray("Errors found:"));
    // Of the problem's text only the owning player it names is checked.
    QVERIFY(lines.value(4).contains("belongs to player 7"));
}

// A BRIBEADVANCE line before any PLAYER cannot be read, and status 2 wins over the 1 the other
// scenario would cause, with the broken file named on standard error.
void TestScenarioCheckCli::unreadableScenarioExitsTwo() {
    QFile broken(mDir.filePath("broken.sce"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("VOD_VER10\r\nBRIBEADVANCE 4 1 1 1\r\n");
    broken.close();
    QCOMPARE(
        Run({"check", "--map-dir", mMaps.path(), Fixture("unit_owner.sce"), broken.fileName()}), 2);
    QVERIFY(mErr.contains("broken.sce"));
    // --map-dir with no folder after it is a usage error and also gives status 2.
    QCOMPARE(Run({"check", "--map-dir"}), 2);
}

// With no --map-dir the map is looked for in the scenario's own folder, and the problem text names
// that folder.
void TestScenarioCheckCli::mapDirDefaultsToScenarioFolder() {
    // The fixtures' folder holds Holes.map but not NewEqualFour.map.
    QCOMPARE(Run({"check", "--json", Fixture("clean.sce")}), 1);
    const QJsonArray problems = Problems();
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0].toObject()["kind"].toString(), QStringLiteral("map-missing"));
    QVERIFY(problems[0].toObject()["text"].toString().contains(mDir.path()));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestScenarioCheckCli)
#include "tst_scenario_check_cli.moc"
