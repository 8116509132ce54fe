// Peak memory of pasting clipboard text: a region text of millions of short
// lines is read in one pass within 64 MB plus 12 times its size, through the
// clipboard as the map window takes it.
#include <QTemporaryDir>
#include <QtTest>

#include "PeakMemory.h"

class TestPasteMemory : public QObject {
    Q_OBJECT

private slots:
    void peak_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("line");
        // Start point lines that stand on no block (the paste is refused),
        // and blocks piled on one cell (refused too).
        QTest::newRow("start point lines")
            << QByteArray("XDIM 8\r\nYDIM 8\r\nBLOCKS\r\n  -1  -1  -1\r\nSTARTPOINTS\r\n")
            << QByteArray("1 1\r\n");
        QTest::newRow("blocks") << QByteArray("XDIM 200\r\nYDIM 200\r\nBLOCKS\r\n")
                                << QByteArray("   0   0   5\r\n");
    }

    void peak() {
#ifdef RIDUDO_SANITIZED
        QSKIP("peak memory is not measured under AddressSanitizer");
#endif
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, line);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("clipboard.txt"));
        {
            // About 10 MB: 2.1 million lines of "1 1".
            QByteArray text = head;
            text.reserve(10 << 20);
            while (text.size() < (10 << 20)) text += line;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(text), text.size());
        }
        QString failure;
        const qint64 peak =
            PeakMemory::OfRun(QByteArrayLiteral(RIDUDO_PASTE_PROBE), {path}, failure);
        QVERIFY2(peak > 0, qPrintable(failure));
        const qint64 limit = PeakMemory::Limit(QFileInfo(path).size());
        qInfo("peak %lld MB, limit %lld MB", peak >> 20, limit >> 20);
        QVERIFY2(
            peak <= limit,
            qPrintable(QStringLiteral("peak %1 MB, limit %2 MB").arg(peak >> 20).arg(limit >> 20)));
    }
};

QTEST_GUILESS_MAIN(TestPasteMemory)
#include "tst_paste_memory.moc"
