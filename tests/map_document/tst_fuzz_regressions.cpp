// Cases found while fuzzing the map reader, and the reader's shortcut for the
// block lines this editor writes, checked against the general line rule.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "MapFixture.h"
#include "PictureSurface.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

class TstFuzzRegressions : public QObject {
    Q_OBJECT

private:
    // Holds every case file written by Write. The directory and its files go when the test object
    // is destroyed.
    QTemporaryDir mDir;

    QString Write(const QByteArray& text) {
        // The counter is shared by all calls, so each case across every row gets a fresh file
        // name. A failed open returns an empty path.
        static int n = 0;
        QString path = mDir.filePath(QStringLiteral("case%1.map").arg(++n));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return QString();
        file.write(text);
        return path;
    }

    // Builds a 32 x 32 map with the given block lines inside the BLOCKS section, followed by the
    // -1 end line and one start point at 1,2. eol ends only the lines this helper writes;
    // blockLines carry their own line ends.
    static QByteArray MapText(const QByteArray& blockLines, const QByteArray& eol = "\r\n") {
        QByteArray text = "VER03" + eol + "XDIM 32" + eol + "YDIM 32" + eol + "BLOCKS" + eol;
        text += blockLines;
        text += "  -1  -1  -1" + eol + "STARTPOINTS" + eol + "   1   2" + eol + "  -1  -1" + eol;
        return text;
    }

private slots:
    void initTestCase() { QVERIFY(mDir.isValid()); }

#ifdef Q_OS_LINUX
    // Reading a small file once set aside the reader's whole size limit
    // (half a gigabyte) before reading; with little address space to spare
    // the read must still work.
    void smallFileNeedsLittleMemory() {
        const QString path = Write(MapText("   0   0  12\r\n"));
        QFile status(QStringLiteral("/proc/self/status"));
        QVERIFY(status.open(QIODevice::ReadOnly));
        // VmSize is read in kilobytes from the line beginning "VmSize:".
        qint64 vmKb = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                vmKb = line.mid(7).trimmed().split(' ').value(0).toLongLong();
        }
        QVERIFY(vmKb > 0);
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_AS, &old), 0);
        rlimit tight = old;
        // Allows the current size plus 128 MiB: (vmKb + 131072) × 1024 bytes. A read that reserved
        // half a gigabyte up front would exceed this.
        tight.rlim_cur = static_cast<rlim_t>(vmKb + 128 * 1024) * 1024;
        // If an existing limit is already tighter, the test cannot apply its own, so it is
        // skipped.
        if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur < tight.rlim_cur)
            QSKIP("limit already lower");
        QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
        MapFixture f;
        const VX_Map::ReadResult result = f.map.ReadFile(path);
        // The old limit is restored before any comparison, because a failing QCOMPARE returns at
        // once.
        setrlimit(RLIMIT_AS, &old);
        QCOMPARE(result, VX_Map::ReadResult::Read);
        QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,12"));
    }
#endif

    // Block lines in and near the written format read as the general rule
    // reads them: X before the first blank, Y before the next, the type from
    // the rest (blanks inside a number ignored).
    void blockLines_data() {
        // Each row gives block lines, the line end used around them, and the blocks expected as
        // space-separated "x,y,type". An empty expectation means no block is read. A point or
        // exponent rounds (1.5 gives 2, 1e1 gives 10), and a negative type ends the section, so
        // later lines are dropped.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("eol");
        QTest::addColumn<QString>("blocks");
        QTest::newRow("written") << QByteArray("   0   0  12\r\n   4   0   5\r\n")
                                 << QByteArray("\r\n") << "0,0,12 4,0,5";
        QTest::newRow("four digits first")
            << QByteArray("1000   0   5\r\n") << QByteArray("\r\n") << "1000,0,5";
        QTest::newRow("minus zero")
            << QByteArray("  -0   4   5\r\n") << QByteArray("\r\n") << "0,4,5";
        QTest::newRow("no blank between fields")
            << QByteArray("   1   21234\r\n") << QByteArray("\r\n") << "";
        QTest::newRow("blank inside the type")
            << QByteArray("  10  20 5 7\r\n") << QByteArray("\r\n") << "10,20,57";
        QTest::newRow("plus sign")
            << QByteArray("  +1   2   5\r\n") << QByteArray("\r\n") << "1,2,5";
        QTest::newRow("lone CR ends")
            << QByteArray("   0   0  12\r   4   0   5\r") << QByteArray("\r") << "0,0,12 4,0,5";
        QTest::newRow("LF only") << QByteArray("   0   0  12\n   4   0   5\n") << QByteArray("\n")
                                 << "0,0,12 4,0,5";
        QTest::newRow("LF before CR") << QByteArray("   0   0  12\n\r   4   0   5\r\n")
                                      << QByteArray("\r\n") << "0,0,12 4,0,5";
        QTest::newRow("CR inside a field")
            << QByteArray("   0   0\r  12\r\n") << QByteArray("\r\n") << "";
        QTest::newRow("tab in a field")
            << QByteArray("   0\t  0  12\r\n") << QByteArray("\r\n") << "0,0,12";
        QTest::newRow("point and exponent")
            << QByteArray(" 1.5   4 1e1\r\n") << QByteArray("\r\n") << "2,4,10";
        QTest::newRow("thirteen characters")
            << QByteArray("   0   0  12 \r\n") << QByteArray("\r\n") << "0,0,12";
        QTest::newRow("negative type ends the section")
            << QByteArray("   0   0  12\r\n   4   0  -5\r\n   8   0   5\r\n") << QByteArray("\r\n")
            << "0,0,12";
    }

    void blockLines() {
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, eol);
        QFETCH(QString, blocks);
        MapFixture f;
        f.map.ReadFile(Write(MapText(lines, eol)));
        QCOMPARE(BlockWords(f.map), blocks);
    }

    // The last written block line may lack its line end only when it is the
    // end of the file; the reader then stops without waiting for more.
    void writtenLineAtEndOfFile() {
        // The file stops after the second block with no line end, no end line and no STARTPOINTS.
        // Both blocks are still kept, and the result is Truncated.
        MapFixture f;
        const VX_Map::ReadResult result = f.map.ReadFile(
            Write("VER03\r\nXDIM 32\r\nYDIM 32\r\nBLOCKS\r\n   0   0  12\r\n   4   0   5"));
        QCOMPARE(result, VX_Map::ReadResult::Truncated);
        QCOMPARE(BlockWords(f.map), QStringLiteral("0,0,12 4,0,5"));
    }

    // Odd files run through everything a window does with a map it has read.
    void oddFilesSurvive_data() {
        // Each row gives a file that should fail the check, and one text the error report must
        // contain.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("finding");
        QTest::newRow("huge and negative size")
            << QByteArray(
                   "VER03\r\nXDIM 32767\r\nYDIM -5\r\nBLOCKS\r\n0 0 0\r\n-1 -1 -1\r\n"
                   "STARTPOINTS\r\n-1 -1\r\n")
            << "Invalid map size (32767x-5)";
        QTest::newRow("blocks far outside")
            << QByteArray(
                   "VER03\r\nXDIM 32\r\nYDIM 32\r\nBLOCKS\r\n32767 32767 37\r\n250 250 37\r\n"
                   "0 0 37\r\n2 2 37\r\n2 2 5\r\n-1 -1 -1\r\nSTARTPOINTS\r\n2 2\r\n2 2\r\n"
                   "32767 0\r\n-1 -1\r\n")
            << "Invalid block @32767,32767";
        QTest::newRow("columns but no rows")
            << QByteArray(
                   "VER03\r\nXDIM 32\r\nYDIM 0\r\nBLOCKS\r\n   0   0  12\r\n   4   0   5\r\n"
                   "  -1  -1  -1\r\n")
            << "Invalid block @0,0";
        QTest::newRow("many blocks on one cell")
            << (QByteArray("VER03\r\nXDIM 32\r\nYDIM 32\r\nBLOCKS\r\n") +
                QByteArray("   0   0   0\r\n").repeated(3000) +
                QByteArray("  -1  -1  -1\r\nSTARTPOINTS\r\n   0   0\r\n  -1  -1\r\n"))
            << "Block @0,0 overlaps block @0,0";
    }

    // Each odd file goes through checking, drawing, zapping, undoing, resizing and filling. The
    // row passes if every step completes and the check results hold.
    void oddFilesSurvive() {
        QFETCH(QByteArray, text);
        QFETCH(QString, finding);
        MapFixture f;
        f.map.ReadFile(Write(text));
        const QString report = f.map.CheckMap();
        QVERIFY2(report.startsWith(QStringLiteral("Errors found:")), qPrintable(report));
        QVERIFY2(report.contains(finding), qPrintable(report));
        QVERIFY(!f.map.Problems().isEmpty());
        PictureSurface surface;
        f.map.Draw2d(surface, true);
        // Three Yes answers are queued for any prompts that ZapBlocks raises while removing type
        // 0.
        f.prompt.Script({Prompt::Answer::Yes, Prompt::Answer::Yes, Prompt::Answer::Yes});
        f.map.ZapBlocks(0);
        // After the zap, no block of type 0 may remain at 0,0.
        QVERIFY(f.map.GetBlock(0, 0) == nullptr || f.map.GetBlock(0, 0)->Block_Type != 0);
        while (!f.map.UndoJournal().isEmpty()) f.map.Undo();
        // The size is reset to 32 x 32 so that FloodFill and the second draw work on a valid grid,
        // whatever size the file claimed.
        f.map.ChangeSize(32, 32);
        f.map.FloodFill(5);
        f.map.Draw2d(surface, true);
    }
};

QTEST_MAIN(TstFuzzRegressions)
#include "tst_fuzz_regressions.moc"
