// Reading the game's text files line by line, whatever their line ends.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TextLines.h"

namespace {

// Drains the reader by calling Next until it returns false. The view does not own its bytes, so
// each line is copied with toByteArray before the next call.
QList<QByteArray> AllLines(TextLines& lines) {
    QList<QByteArray> result;
    QByteArrayView line;
    while (lines.Next(line)) result << line.toByteArray();
    return result;
}

}  // namespace

class TestTextLines : public QObject {
    Q_OBJECT

private slots:
    void lineEnds_data();
    void lineEnds();
    void loadsFileBytesUnchanged();
    void missingFileFails();
    void directoryFails();
};

// Each row pairs raw bytes with the lines expected. A CR, an LF or a CR LF each end exactly one
// line, so "a\n\r\nb" gives "a", "" and "b": the LF ends "a" and the CR LF ends an empty line. A
// last line without an end still counts, while empty input gives no lines at all rather than one
// empty line.
void TestTextLines::lineEnds_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("expected");
    using L = QList<QByteArray>;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << L{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << L{"a", "b"};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << L{"a", "b"};
    QTest::newRow("empty file") << QByteArray() << L{};
    QTest::newRow("one empty line") << QByteArray("\r\n") << L{""};
    QTest::newRow("empty line between") << QByteArray("a\r\n\r\nb") << L{"a", "", "b"};
    QTest::newRow("LF then CR LF") << QByteArray("a\n\r\nb") << L{"a", "", "b"};
    QTest::newRow("CR then CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
    QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << L{"a", "b", "c", "d"};
    QTest::newRow("blanks kept") << QByteArray("  a  \r\n") << L{"  a  "};
    // The three-byte mark is dropped only at the very start of the text. The same bytes later in
    // the text, or just the first two of them at the start, stay in the line as they are.
    QTest::newRow("byte-order mark") << QByteArray(
                                            "\xEF\xBB\xBF"
                                            "a\nb")
                                     << L{"a", "b"};
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << L{};
    QTest::newRow("mark after the start kept") << QByteArray(
                                                      "a\r\n\xEF\xBB\xBF"
                                                      "b")
                                               << L{"a",
                                                    "\xEF\xBB\xBF"
                                                    "b"};
    QTest::newRow("part of a mark kept") << QByteArray(
                                                "\xEF\xBB"
                                                "a")
                                         << L{"\xEF\xBB"
                                              "a"};
}

// After the last line, AtEnd must hold, and a further Next must keep returning false rather than
// yield an empty line.
void TestTextLines::lineEnds() {
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, expected);
    TextLines lines;
    lines.SetText(text);
    QCOMPARE(AllLines(lines), expected);
    QVERIFY(lines.AtEnd());
    QByteArrayView line;
    QVERIFY(!lines.Next(line));
}

// Load must hand back the file's bytes as they are, splitting only at the CR LF with no text
// decoding, so bytes outside ASCII come back unchanged.
void TestTextLines::loadsFileBytesUnchanged() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("caf\xe9\r\n\x01\xff"));
    file.close();
    TextLines lines;
    QVERIFY(lines.Load(path));
    QCOMPARE(AllLines(lines), (QList<QByteArray>{QByteArray("caf\xe9"), QByteArray("\x01\xff")}));
}

// A failed Load returns false, leaves a non-empty Error and leaves nothing for Next to read.
void TestTextLines::missingFileFails() {
    QTemporaryDir dir;
    TextLines lines;
    QVERIFY(!lines.Load(dir.filePath(QStringLiteral("missing.txt"))));
    QVERIFY(!lines.Error().isEmpty());
    QByteArrayView line;
    QVERIFY(!lines.Next(line));
}

// A path that names a directory fails the same way as a missing file.
void TestTextLines::directoryFails() {
    QTemporaryDir dir;
    TextLines lines;
    QVERIFY(!lines.Load(dir.path()));
    QVERIFY(!lines.Error().isEmpty());
}

QTEST_APPLESS_MAIN(TestTextLines)
#include "tst_text_lines.moc"
