// ridudo-cli generate and thumbnail, run as a user or a file manager runs them,
// with the shipped catalogue.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Holds one run's outcome: status is the exit code, or -1 when the process did not exit normally,
// or -2 when it timed out. out and err are decoded with the local 8-bit codec.
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// A missing or unreadable file reads as an empty array, so two missing files compare equal here.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestCliGenerate : public QObject {
    Q_OBJECT

private:
    // A single scratch directory shared by every test function, so files written by one test stay
    // there for the later ones.
    QTemporaryDir mDir;

    QString Path(const QString& name) const { return mDir.filePath(name); }

    // Appends --data-dir after the caller's arguments, so every invocation reads the catalogue
    // under RIDUDO_DATA_DIR. It waits up to 60 seconds before giving up.
    Result Run(QStringList args) {
        args << "--data-dir" << QStringLiteral(RIDUDO_DATA_DIR);
        QProcess p;
        p.start(QStringLiteral(RIDUDO_BIN_DIR "/ridudo-cli"), args);
        if (!p.waitForFinished(60000)) {
            // After kill, the second wait collects the stopped process before the timeout result
            // is returned.
            p.kill();
            p.waitForFinished();
            return {-2, QString(), QStringLiteral("ridudo-cli did not finish")};
        }
        // A crash becomes -1, so it can never match an expected status of 0, 1 or 2.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

private slots:
    void initTestCase() { QVERIFY(mDir.isValid()); }

    void sameSeedSameFile() {
        const Result r = Run(
            {"generate", Path("a.map"), "--size", "48", "--players", "2", "--seed", "20261214"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.isEmpty());  // a given seed is not printed
        // A fixed seed, size and player count must reproduce the stored fixture byte for byte.
        QCOMPARE(Bytes(Path("a.map")),
                 Bytes(QStringLiteral(RIDUDO_FIXTURES "/map_document/city_48_2p_20261214.map")));
        const Result check = Run({"check", Path("a.map")});
        QCOMPARE(check.status, 0);
        QCOMPARE(check.out, QStringLiteral("No errors found.\n"));
    }

    void chosenSeedIsPrinted() {
        const Result r = Run({"generate", Path("b.map"), "--size", "64", "--players", "4"});
        QCOMPARE(r.status, 0);
        QVERIFY2(QRegularExpression("^seed \\d+\n$").match(r.out).hasMatch(), qPrintable(r.out));
        // The regex has already pinned the output to the form "seed N\n", so skipping the five
        // characters of "seed " and trimming leaves the number: "seed 123\n" gives "123".
        const QString seed = r.out.mid(5).trimmed();
        const Result again = Run({"generate", Path("c.map"), "--size", "64", "--players", "4",
                                  "--seed", seed, "--print-seed"});
        QCOMPARE(again.status, 0);
        // With --print-seed, a given seed is echoed in the same form as a chosen one.
        QCOMPARE(again.out, r.out);
        QCOMPARE(Bytes(Path("c.map")), Bytes(Path("b.map")));
    }

    void stylesAreKept() {
        // Each plan named gives its own city (Qt, which reads --style for a
        // widget style, must leave the option to the tool).
        QSet<QByteArray> cities;
        for (const char* style : {"ring", "cross", "twin", "satellites"}) {
            const QString out = Path(QStringLiteral("style-%1.map").arg(style));
            const Result r = Run({"generate", out, "--size", "96", "--players", "4", "--seed", "3",
                                  "--style", style});
            QCOMPARE(r.status, 0);
            QCOMPARE(Run({"check", out}).out, QStringLiteral("No errors found.\n"));
            cities.insert(Bytes(out));
        }
        // Each of the four runs must also pass check, and four distinct contents means no two
        // styles produced the same file.
        QCOMPARE(cities.size(), 4);
    }

    void refused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // Status 1 marks arguments that are well formed but that no city can satisfy, such as no
        // room or an odd mirror. Status 2 marks malformed arguments.
        QTest::newRow("no room") << QStringList{"--size", "32", "--players", "16", "--seed", "1"}
                                 << 1 << "16 players need at least";
        QTest::newRow("not square")
            << QStringList{"--size", "64", "--height", "96", "--players", "2"} << 2
            << "square maps only";
        QTest::newRow("symmetry") << QStringList{"--size", "64",         "--players",
                                                 "2",      "--symmetry", "z"}
                                  << 2 << "--symmetry takes";
        QTest::newRow("odd mirror")
            << QStringList{"--size", "64", "--players", "3", "--symmetry", "x"} << 1
            << "an even number of";
        QTest::newRow("seed") << QStringList{"--size", "64", "--players", "2", "--seed", "-4"} << 2
                              << "--seed takes";
        QTest::newRow("style") << QStringList{"--size", "64", "--players", "2", "--style", "star"}
                               << 2 << "--style takes auto, ring, cross, twin or satellites";
        // Without --players the tool prints its usage line rather than picking a count.
        QTest::newRow("no players") << QStringList{"--size", "64"} << 2 << "usage: generate";
        // Values no city can have are wrong arguments, whatever the others.
        QTest::newRow("players beyond 16")
            << QStringList{"--size", "64", "--players", "17"} << 2 << "--players takes 2 to 16; 17";
        QTest::newRow("players not a number")
            << QStringList{"--size", "64", "--players", "abc"} << 2 << "whole numbers";
        QTest::newRow("one player")
            << QStringList{"--size", "64", "--players", "1"} << 2 << "--players takes 2 to 16";
        QTest::newRow("size off the steps")
            << QStringList{"--size", "50", "--players", "2"} << 2 << "--size takes 32 to 200";
        QTest::newRow("size beyond 200")
            << QStringList{"--size", "204", "--players", "2"} << 2 << "--size takes 32 to 200";
    }

    void refused() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, says);
        const QString out = Path("refused.map");
        // The output path comes straight after the subcommand, and the row's options follow it.
        const Result r = Run(QStringList{"generate", out} + args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        // Every row writes to the same refused.map, so a file left by one row would also fail the
        // rows after it.
        QVERIFY(!QFile::exists(out));
    }

    void thumbnails_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("size");
        QTest::newRow("200 x 200 map") << "BigCity200.map" << 128;
        QTest::newRow("map, large") << "Crossroads.map" << 256;
        QTest::newRow("scenario") << "Sample.sce" << 128;
        // 1000 is above the 800 cut-off in the check below, where the image need not reach the
        // requested size.
        QTest::newRow("larger than the drawing") << "NewEqualFour.map" << 1000;
    }

    void thumbnails() {
        QFETCH(QString, input);
        QFETCH(int, size);
        const QString out = Path(input + QStringLiteral(".png"));
        const Result r = Run({"thumbnail", QStringLiteral(RIDUDO_MAPS_DIR "/") + input, out,
                              "--size", QString::number(size)});
        QCOMPARE(r.status, 0);
        QImage image;
        QVERIFY(image.load(out, "PNG"));
        // The image must fit inside a size-by-size box, and unless size exceeds 800 one side must
        // equal size exactly.
        QVERIFY(image.width() <= size && image.height() <= size);
        QVERIFY(image.width() == size || image.height() == size || size > 800);
    }

    void scenarioUnitsAreMarked() {
        // The scenario's thumbnail is its map's with marks on top.
        QVERIFY(Run({"thumbnail", RIDUDO_MAPS_DIR "/Sample.sce", Path("s.png"), "--size", "128"})
                    .status == 0);
        QVERIFY(
            Run({"thumbnail", RIDUDO_MAPS_DIR "/NewEqualFour.map", Path("m.png"), "--size", "128"})
                .status == 0);
        QImage scenario(Path("s.png"));
        QImage map(Path("m.png"));
        // Equal sizes are required first, since the pixel loop indexes both images by the map's
        // dimensions.
        QCOMPARE(scenario.size(), map.size());
        int differing = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x)
                differing += scenario.pixel(x, y) != map.pixel(x, y);
        // More than 20 differing pixels are required, so a few stray pixels cannot pass as unit
        // marks.
        QVERIFY2(differing > 20, qPrintable(QString::number(differing)));
    }

    void thumbnailOfNothing() {
        const Result r = Run({"thumbnail", Path("none.map"), Path("none.png"), "--size", "64"});
        // A missing input is an argument error with status 2, and no PNG may be left behind.
        QCOMPARE(r.status, 2);
        QVERIFY(!QFile::exists(Path("none.png")));
        // The same refusal holds without --size.
        QCOMPARE(Run({"thumbnail", Path("none.map"), Path("none.png")}).status, 2);
    }

    // A scenario whose map is missing has nothing to show: found wanting,
    // nothing written, and the reason said once.
    void thumbnailOfScenarioWithoutMap() {
        QFile scenario(Path("lost.sce"));
        QVERIFY(scenario.open(QIODevice::WriteOnly));
        // Writes a minimal scenario by hand, with CRLF line ends, whose MAP line names a file that
        // does not exist.
        scenario.write("VOD_VER10\r\nMAP Nowhere.map\r\nPLAYER 1 0 1 A\r\nUNIT 0 1 3 3 0 0\r\n");
        scenario.close();
        const Result r = Run({"thumbnail", Path("lost.sce"), Path("lost.png"), "--size", "64"});
        // Status 1 separates an unreadable referenced map from a missing input file, which gives 2
        // in thumbnailOfNothing.
        QCOMPARE(r.status, 1);
        QVERIFY(!QFile::exists(Path("lost.png")));
        // Counting each message checks that the reason is reported exactly once, not repeated by
        // each layer that fails.
        QCOMPARE(r.err.count(QStringLiteral("Nowhere.map")), 1);
        QCOMPARE(r.err.count(QStringLiteral("Unable to read map file!")), 1);
    }
};

// Supplies main(), which runs initTestCase before the test slots.
QTEST_MAIN(TestCliGenerate)
#include "tst_cli_generate.moc"
