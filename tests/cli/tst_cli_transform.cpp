// ridudo-cli transform and fairness, run for real on the shipped sample maps
// with the shipped catalogue: exit status, messages and the files written.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The build folder, fixed at compile time: ridudo-cli lies in it and the sample maps lie in its
// Maps folder.
const QString kBin = QStringLiteral(RIDUDO_BIN_DIR);

// status holds the exit code of a normal exit, -1 after a crash and -2 when the run timed out, so
// a crash or a hang never matches the 0, 1 or 2 that the tests expect.
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// Waits up to 60 seconds for the run; on a timeout the process is killed and waited for before the
// QProcess is destroyed, and err carries the reason instead of the program's output.
Result Run(const QStringList& args) {
    QProcess p;
    p.start(kBin + QStringLiteral("/ridudo-cli"), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-2, QString(), QStringLiteral("ridudo-cli did not finish")};
    }
    // The exit code counts only for a normal exit; standard output and standard error are decoded
    // with the local 8-bit encoding.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// For example, "TwinCities" gives kBin + "/Maps/TwinCities.map".
QString Sample(const QString& name) {
    return kBin + QStringLiteral("/Maps/") + name + QStringLiteral(".map");
}

// A file that cannot be opened reads as an empty array.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestCliTransform : public QObject {
    Q_OBJECT

private:
    // One scratch folder for the whole test case; every output file is written into it and removed
    // along with it.
    QTemporaryDir mDir;
    QString Path(const QString& name) const { return mDir.filePath(name); }

private slots:
    // Each row applies one transform as many times as it takes to come back to the start: a mirror
    // or a half turn twice, and a quarter turn four times.
    void roundTrips_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<int>("times");
        for (const char* s : {"NewEqualFour", "TwinCities", "Crossroads", "BigCity200"}) {
            const QString sample = QString::fromLatin1(s);
            QTest::addRow("%s mirror x", s) << sample << QStringList{"--mirror", "x"} << 2;
            QTest::addRow("%s mirror y", s) << sample << QStringList{"--mirror", "y"} << 2;
            QTest::addRow("%s turn 90", s) << sample << QStringList{"--turn", "90"} << 4;
            QTest::addRow("%s turn 270", s) << sample << QStringList{"--turn", "270"} << 4;
            QTest::addRow("%s turn 180", s) << sample << QStringList{"--turn", "180"} << 2;
        }
    }

    void roundTrips() {
        // Every step passes the check and is written; the last gives back the
        // sample's own bytes, since whole-map transforms keep the lists' order.
        QFETCH(QString, sample);
        QFETCH(QStringList, option);
        QFETCH(int, times);
        QString in = Sample(sample);
        for (int i = 1; i <= times; ++i) {
            // Each step reads the previous step's output, for example "TwinCities-90-3.map" for
            // the third quarter turn of TwinCities; option[1] is the option's value.
            const QString out = Path(QStringLiteral("%1-%2-%3.map").arg(sample, option[1]).arg(i));
            // The transform must exit with 0 and write nothing to standard error.
            const Result r = Run(QStringList{"transform", in, out} + option);
            QCOMPARE(r.status, 0);
            QCOMPARE(r.err, QString());
            QCOMPARE(Run({"check", out}).status, 0);
            // Before the last step the output must differ from the sample, so a transform that
            // changes nothing could not pass on the final comparison alone.
            if (i < times) QVERIFY(Bytes(out) != Bytes(Sample(sample)));
            in = out;
        }
        QCOMPARE(Bytes(in), Bytes(Sample(sample)));
    }

    // Each row gives the expected exit status and the exact standard output and standard error.
    void symmetrize_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("symmetry");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // A map that can already be symmetrized comes out with as many start points as it had
        // before.
        QTest::newRow("already symmetric") << "NewEqualFour"
                                           << "turn4" << 0 << "Start points: 4 (before: 4)\n"
                                           << "";
        QTest::newRow("turned halves") << "TwinCities"
                                       << "turn2" << 0 << "Start points: 2 (before: 2)\n"
                                       << "";
        // A refused symmetrize exits with 1, prints nothing on standard output and names the block
        // at fault.
        QTest::newRow("block across the axis")
            << "Crossroads"
            << "x" << 1 << ""
            << "ridudo-cli: Cannot symmetrize (mirror the left half across the vertical axis): "
               "the block @40,4 crosses the middle of the map and would overlap its own copy; "
               "move it to one side or centre it on the axis.\n";
        QTest::newRow("copies overlapping")
            << "BigCity200"
            << "turn2" << 1 << ""
            << "ridudo-cli: Cannot symmetrize (turn the left half by 180 degrees): the copies of "
               "the blocks @96,196 and @96,0 would overlap at cell 96,196.\n";
    }

    void symmetrize() {
        QFETCH(QString, sample);
        QFETCH(QString, symmetry);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString target = Path(sample + QStringLiteral("-sym-") + symmetry + ".map");
        const Result r = Run({"transform", Sample(sample), target, "--symmetrize", symmetry});
        QCOMPARE(r.status, status);
        QCOMPARE(r.out, out);
        QCOMPARE(r.err, err);
        // The target must exist after a success and be absent after a refusal.
        QCOMPARE(QFile::exists(target), status == 0);
        // A symmetrized map must itself pass the check.
        if (status == 0) QCOMPARE(Run({"check", target}).status, 0);
    }

    void resultThatFailsTheCheckIsNotWritten() {
        // Mirrored, a map with a hole still has one: nothing is written.
        QByteArray text = Bytes(Sample(QStringLiteral("NewEqualFour")));
        // Verified first, so that if the sample changes the test fails here instead of mirroring a
        // map that has no hole.
        QVERIFY(text.contains("\r\n   0   0   7\r\n"));
        // Keeps one line break in place of the removed block line, so the lines around it stay
        // apart.
        text.replace("\r\n   0   0   7\r\n", "\r\n");
        QFile f(Path("holed.map"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        const Result r =
            Run({"transform", Path("holed.map"), Path("holed-x.map"), "--mirror", "x"});
        QCOMPARE(r.status, 1);
        // Only the start is compared, because the report may list further errors after the first
        // hole.
        QVERIFY2(r.err.startsWith("ridudo-cli: the result does not pass the map check; nothing "
                                  "written:\nErrors found:\nHole in map @52,0\n"),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(Path("holed-x.map")));
    }

    // Every cell of a 32 x 48 map is covered, with one type-34 block at every fourth cell, 8
    // across and 12 down (96 blocks), so only the map's shape can refuse the turn.
    void nonSquareMapDoesNotTurnByAQuarter() {
        QByteArray text = "VER03\r\n\r\nXDIM 32\r\nYDIM 48\r\n\r\nBLOCKS\r\n";
        for (int y = 0; y < 48; y += 4) {
            for (int x = 0; x < 32; x += 4)
                text += QString::asprintf("%4d%4d%4d\r\n", x, y, 34).toLatin1();
        }
        // Both sections end with their -1 markers, and the map has no start points.
        text += "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n  -1  -1\r\n";
        QFile f(Path("tall.map"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        const Result r = Run({"transform", Path("tall.map"), Path("tall-90.map"), "--turn", "90"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("ridudo-cli: Cannot turn by 90 degrees: the map must be "
                                       "square (it is 32 x 48).\n"));
        QVERIFY(!QFile::exists(Path("tall-90.map")));
    }

    // Every row is a command line that must be refused: a missing, doubled or unknown transform, a
    // missing output file, or a bad fairness option.
    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        const QString in = Sample(QStringLiteral("NewEqualFour"));
        QTest::newRow("no transform") << QStringList{"transform", in, "x.map"};
        QTest::newRow("two transforms")
            << QStringList{"transform", in, "x.map", "--mirror", "x", "--turn", "90"};
        QTest::newRow("mirror z") << QStringList{"transform", in, "x.map", "--mirror", "z"};
        QTest::newRow("turn 45") << QStringList{"transform", in, "x.map", "--turn", "45"};
        QTest::newRow("symmetrize q") << QStringList{"transform", in, "x.map", "--symmetrize", "q"};
        QTest::newRow("one file") << QStringList{"transform", in, "--mirror", "x"};
        QTest::newRow("radius abc") << QStringList{"fairness", in, "--radius", "abc"};
        QTest::newRow("radius -1") << QStringList{"fairness", in, "--radius", "-1"};
        QTest::newRow("symmetry q") << QStringList{"fairness", in, "--symmetry", "q"};
    }

    // A refused command line exits with 2 and a message that starts with "ridudo-cli: ".
    void badArguments() {
        QFETCH(QStringList, args);
        const Result r = Run(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.startsWith("ridudo-cli: "));
        // x.map is a relative name, so it is looked for in the working folder.
        QVERIFY(!QFile::exists("x.map"));
    }

    // fair is true for the samples whose spread figures are all zero and whose blocks all match.
    void fairnessJson_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("fair");
        QTest::newRow("NewEqualFour") << "NewEqualFour" << true;
        QTest::newRow("TwinCities") << "TwinCities" << true;
        QTest::newRow("Crossroads") << "Crossroads" << false;
        QTest::newRow("BigCity200") << "BigCity200" << false;
    }

    void fairnessJson() {
        QFETCH(QString, sample);
        QFETCH(bool, fair);
        const Result r = Run({"fairness", Sample(sample), "--json"});
        QCOMPARE(r.status, 0);
        const QJsonObject report = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // No --radius is given, so the report must show 16.
        QCOMPARE(report.value("radius").toInt(), 16);
        const QJsonObject spread = report.value("spread").toObject();
        const QJsonObject cells = spread.value("districtCells").toObject();
        // True only when all six spread figures are zero: both distances, the site count and the
        // S, M and C cell counts.
        const bool zero = spread.value("centreDistance").toDouble() == 0 &&
                          spread.value("nearestDistance").toDouble() == 0 &&
                          spread.value("sites").toInt() == 0 && cells.value("S").toInt() == 0 &&
                          cells.value("M").toInt() == 0 && cells.value("C").toInt() == 0;
        QCOMPARE(zero, fair);
        // For a fair sample every block must be matched; for an unfair one, fewer.
        QCOMPARE(report.value("matchedBlocks").toInt() == report.value("blocks").toInt(), fair);
        // The same keys as the text's columns, for every start point.
        const QJsonArray rows = report.value("startPoints").toArray();
        // Every sample has at least two start points, so the key check below runs on more than one
        // row.
        QVERIFY(rows.size() >= 2);
        for (const QJsonValue& v : rows) {
            const QJsonObject row = v.toObject();
            for (const char* key : {"number", "x", "y", "centreDistance", "nearestDistance",
                                    "districtCells", "sites"}) {
                QVERIFY2(row.contains(key), key);
            }
        }
        // The text gives the same figures.
        const Result text = Run({"fairness", Sample(sample)});
        QCOMPARE(text.status, 0);
        QVERIFY(text.out.contains(QStringLiteral("\nspread ")));
    }

    void fairnessOptions() {
        // Radius 0: the start point's own cell only; a chosen symmetry is named.
        const Result r = Run({"fairness", Sample(QStringLiteral("TwinCities")), "--json",
                              "--radius", "0", "--symmetry", "x"});
        QCOMPARE(r.status, 0);
        const QJsonObject report = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // The report must repeat the symmetry that was asked for.
        QCOMPARE(report.value("symmetry").toString(), QStringLiteral("x"));
        // With the x symmetry forced on TwinCities, fewer blocks are matched than the map holds.
        QVERIFY(report.value("matchedBlocks").toInt() < report.value("blocks").toInt());
        for (const QJsonValue& v : report.value("startPoints").toArray()) {
            const QJsonObject cells = v.toObject().value("districtCells").toObject();
            // Radius 0 covers exactly one cell, so the S, M and C counts add up to 1.
            QCOMPARE(cells.value("S").toInt() + cells.value("M").toInt() + cells.value("C").toInt(),
                     1);
        }
    }
};

// Runs under a core application with no GUI.
QTEST_GUILESS_MAIN(TestCliTransform)
#include "tst_cli_transform.moc"
