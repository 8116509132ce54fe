// Peak memory of every ridudo-cli command on large inputs made here: each run
// stays within 64 MB plus 12 times the size of the file it reads, so that a
// command never holds its whole output (a JSON document, a report) at once,
// nor a table that grows faster than the file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "PeakMemory.h"

namespace {

constexpr qint64 kInputSize = 4LL << 20;

// Writes lines with CR LF until the file holds about size bytes.
bool WriteFile(const QString& path, const QByteArray& head, qint64 size,
               const std::function<QByteArray(int)>& line, const QByteArray& tail) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray text = head;
    text.reserve(size + 4096);
    for (int i = 0; text.size() + tail.size() < size; ++i) text += line(i) + "\r\n";
    text += tail;
    return file.write(text) == text.size();
}

// A 200 x 200 map: first blocks past the right edge (each an "Invalid block"
// line of the report, which counts none of them), then blocks piled on the
// map (each an overlap, past the report's cap), so that both the report and
// the list of problems are as long as the file allows.
QByteArray MapLine(int i, int count) {
    if (i < count / 2)
        return QString::asprintf("%4d%4d%4d", 200 + i % 700, i / 700 % 700, 12).toLatin1();
    return QString::asprintf("%4d%4d%4d", i % 50 * 4, i / 50 % 50 * 4, 12).toLatin1();
}

// Every block piled on the same cells, of a 12 x 12 type (type 10 of the
// shipped catalogue): each overlaps the first. With a start point outside the
// map, no lookup table of every covered cell and all the blocks on it may be
// built for the check.
QByteArray OverlapLine(int) {
    return QByteArrayLiteral("   0   0  10");
}

// Blocks past the map's right edge, each with a start point on it: the
// start points come after the blocks in the file, so the file is written
// as blocks for its first half and start points for the second. Fields of
// the file hold -99 to 999: past 50,964 blocks the places repeat.
QByteArray OutsideLine(int i, int count) {
    const int half = count / 2;
    auto x = [](int n) { return 256 + n % 186 * 4; };
    auto y = [](int n) { return n / 186 % 250 * 4; };
    if (i < half) return QString::asprintf("%4d%4d%4d", x(i), y(i), 12).toLatin1();
    if (i == half) return "  -1  -1  -1\r\n\r\nSTARTPOINTS";
    const int j = i - half - 1;
    return QString::asprintf("%4d%4d", x(j) + 1, y(j) + 2).toLatin1();
}

// Start points spread over the cells the file's fields can name (0 to 999;
// a negative one would end the section), each a row of the fairness report,
// on a map of a few headquarters sites.
QByteArray StartPointLine(int i) {
    return QString::asprintf("%4d%4d", i * 7 % 1000, i * 13 / 1000 % 1000).toLatin1();
}

}  // namespace

class TestCliMemory : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mDir;
    QString Path(const QString& name) const { return mDir.filePath(name); }

private slots:
    void initTestCase() {
#ifdef RIDUDO_SANITIZED
        // AddressSanitizer keeps freed memory in quarantine and adds shadow
        // memory: its peaks say nothing about the program's own.
        QSKIP("peak memory is not measured under AddressSanitizer");
#endif
        QVERIFY(mDir.isValid());
        // 4 MB: large enough that a command holding about 25 bytes for each
        // byte read (a whole JSON document does) passes the limit.
        const qint64 size = kInputSize;
        const int count = int(size / 14);
        QVERIFY(WriteFile(
            Path("big.map"), "VER03\r\n\r\nXDIM 200\r\nYDIM 200\r\n\r\nBLOCKS\r\n", size,
            [count](int i) { return MapLine(i, count); },
            "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n   1   2\r\n  -1  -1\r\n"));
        QVERIFY(
            WriteFile(Path("overlaps.map"), "VER03\r\n\r\nXDIM 200\r\nYDIM 200\r\n\r\nBLOCKS\r\n",
                      size, OverlapLine,
                      "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n   5   5\r\n 210   5\r\n  -1  -1\r\n"));
        // Start point lines are shorter than block lines: about 12 bytes a pair more.
        const int lines = int(size / 12);
        QVERIFY(WriteFile(
            Path("outside.map"), "VER03\r\n\r\nXDIM 200\r\nYDIM 200\r\n\r\nBLOCKS\r\n", size,
            [lines](int i) { return OutsideLine(i, lines); }, "  -1  -1\r\n"));
        QVERIFY(WriteFile(
            Path("big.sce"), "VOD_VER10\r\n\r\nFUNDS 250000\r\nMAP small.map\r\nRANDOM 0\r\n\r\n",
            size,
            [](int i) {
                return QString::asprintf("PLAYER %d 0 1 Player %d", i + 1, i + 1).toLatin1();
            },
            "\r\nSCENARIONAME {Big}\r\n"));
        // The same pile with its start points on the map, so that the
        // whole-map commands go through with it.
        QVERIFY(
            WriteFile(Path("pile.map"), "VER03\r\n\r\nXDIM 200\r\nYDIM 200\r\n\r\nBLOCKS\r\n", size,
                      OverlapLine,
                      "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n   5   5\r\n   6   6\r\n  -1  -1\r\n"));
        QVERIFY(WriteFile(Path("starts.map"),
                          "VER03\r\n\r\nXDIM 200\r\nYDIM 200\r\n\r\nBLOCKS\r\n"
                          "   0   0  10\r\n  40  40  10\r\n  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n",
                          size, StartPointLine, "  -1  -1\r\n"));
        QFile small(Path("small.map"));
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write(
            "VER03\r\nXDIM 32\r\nYDIM 32\r\nBLOCKS\r\n   0   0  12\r\n  -1  -1  -1\r\n"
            "STARTPOINTS\r\n  -1  -1\r\n");
    }

    void peak_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("args");  // %1: the input, %2: an output file
        QTest::newRow("check") << "big.map" << QStringList{"check", "%1"};
        QTest::newRow("check --json") << "big.map" << QStringList{"check", "--json", "%1"};
        QTest::newRow("info --json") << "big.map" << QStringList{"info", "%1", "--json"};
        QTest::newRow("resave map") << "big.map" << QStringList{"resave", "%1", "%2.map"};
        QTest::newRow("render") << "big.map" << QStringList{"render", "%1", "%2.png"};
        QTest::newRow("render --marked")
            << "big.map" << QStringList{"render", "%1", "%2.bmp", "--marked", "--scale", "half"};
        QTest::newRow("check, overlapping blocks") << "overlaps.map" << QStringList{"check", "%1"};
        QTest::newRow("check --json, overlapping blocks")
            << "overlaps.map" << QStringList{"check", "--json", "%1"};
        QTest::newRow("info --json, overlapping blocks")
            << "overlaps.map" << QStringList{"info", "%1", "--json"};
        QTest::newRow("check, blocks and start points outside")
            << "outside.map" << QStringList{"check", "%1"};
        QTest::newRow("check --json, blocks and start points outside")
            << "outside.map" << QStringList{"check", "--json", "%1"};
        QTest::newRow("info --json, blocks and start points outside")
            << "outside.map" << QStringList{"info", "%1", "--json"};
        QTest::newRow("fairness, many start points")
            << "starts.map" << QStringList{"fairness", "%1"};
        QTest::newRow("fairness --json, many start points")
            << "starts.map" << QStringList{"fairness", "%1", "--json"};
        QTest::newRow("fairness, overlapping blocks")
            << "overlaps.map" << QStringList{"fairness", "%1", "--radius", "200"};
        QTest::newRow("transform, blocks piled on one cell")
            << "pile.map" << QStringList{"transform", "%1", "%2.map", "--mirror", "x"};
        QTest::newRow("transform --turn, blocks piled on one cell")
            << "pile.map" << QStringList{"transform", "%1", "%2.map", "--turn", "90"};
        QTest::newRow("transform --symmetrize, blocks piled on one cell")
            << "pile.map" << QStringList{"transform", "%1", "%2.map", "--symmetrize", "xy"};
        QTest::newRow("scenario --json") << "big.sce" << QStringList{"scenario", "%1", "--json"};
        QTest::newRow("resave scenario") << "big.sce" << QStringList{"resave", "%1", "%2.sce"};
        QTest::newRow("help") << "big.map" << QStringList{"--help"};
    }

    void peak() {
        QFETCH(QString, input);
        QFETCH(QStringList, args);
        const QString in = Path(input);
        const QString out = Path(QStringLiteral("out-") + input);
        for (QString& a : args) a.replace("%1", in).replace("%2", out);
        args << "--data-dir" << QStringLiteral(RIDUDO_BIN_DIR "/DATA");
        QString failure;
        const qint64 peak =
            PeakMemory::OfRun(QByteArrayLiteral(RIDUDO_BIN_DIR "/ridudo-cli"), args, failure);
        QVERIFY2(peak > 0, qPrintable(failure));
        const qint64 limit = PeakMemory::Limit(QFileInfo(in).size());
        qInfo("peak %lld MB, limit %lld MB", peak >> 20, limit >> 20);
        QVERIFY2(
            peak <= limit,
            qPrintable(QStringLiteral("peak %1 MB, limit %2 MB").arg(peak >> 20).arg(limit >> 20)));
        QFile::remove(out + ".map");
        QFile::remove(out + ".sce");
    }
};

QTEST_MAIN(TestCliMemory)
#include "tst_cli_memory.moc"
