/*
 * Checks how scenario texts and names convert between the game's single-byte Windows Western code
 * page and QString. The conversions are tested directly through CodePage's ToUnicode, FromUnicode
 * and Unencodable, and through VX_Scenario reading every_byte.sce, which holds all byte values,
 * and writing it back with FileText. A document's Unencodable collects the typed characters the
 * page cannot hold; in the written file each of them becomes "?".
 */
#include <QtTest>

#include "CodePage.h"
#include "ScenarioFixture.h"
#include "ScriptedPrompt.h"
#include "TestCatalogue.h"
#include "VX_Scenario.h"

// The scenario file's texts in the game's code page (Windows Western).
class TestScenarioCodePage : public QObject {
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void bytesShowAsThePageDoes_data();
    void bytesShowAsThePageDoes();
    void typedCharacters_data();
    void typedCharacters();
    void documentNamesWhatItCannotHold();

private:
    // Takes any messages the documents raise while reading, so none of them stops a test.
    ScriptedPrompt mPrompt;
};

namespace {

const QString kEveryByte = QStringLiteral(RIDUDO_FIXTURES "/scenario_document/every_byte.sce");

// All 256 byte values but one, in order; excluding '}' leaves 255 bytes, since '}' closes a text
// block.
QByteArray AllBytesBut(char left) {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b) {
        if (char(b) != left) bytes += char(b);
    }
    return bytes;
}

// The 128 bytes from 0x80 to 0xFF, in order.
QByteArray HighBytes() {
    QByteArray bytes;
    for (int b = 0x80; b < 256; ++b) bytes += char(b);
    return bytes;
}

}  // namespace

// A file with every byte value in its texts and names is written back byte
// for byte, the five bytes the page leaves undefined included.
void TestScenarioCodePage::everyByteRoundTrips() {
    // No map can be found in the map folder given here; these tests only look at the texts.
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    doc.ReadFile(kEveryByte, QStringLiteral("/nonexistent"));
    QCOMPARE(doc.MapText(0).size(), 255);
    QCOMPARE(doc.ScenarioName.size(), 128);
    const QByteArray written = doc.FileText();
    // The story text contains every byte but '}', control bytes and line ends included, and must
    // come back unchanged.
    QVERIFY(written.contains("STORYTEXT {" + AllBytesBut('}') + "}\r\n"));
    QVERIFY(written.contains("SCENARIONAME {" + HighBytes() + "}\r\n"));
    QVERIFY(written.contains("PLAYER 1 0 1 " + HighBytes() + "\r\n"));
    QVERIFY(written.contains("UNIT 0 1 3 3 0 0 " + HighBytes() + "\r\n"));
    // Anything read from a file can be written back, so nothing is reported as unencodable.
    QCOMPARE(doc.Unencodable(), QString());
}

// Each row pairs a byte with the code point it must show as; for the page's undefined bytes the
// code point equals the byte, which lets them round trip.
void TestScenarioCodePage::bytesShowAsThePageDoes_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("undefined 81") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x84 << 0x201E;
    QTest::newRow("undefined 8D") << 0x8D << 0x8D;
    QTest::newRow("undefined 8F") << 0x8F << 0x8F;
    QTest::newRow("undefined 90") << 0x90 << 0x90;
    QTest::newRow("left double quote") << 0x93 << 0x201C;
    QTest::newRow("en dash") << 0x96 << 0x2013;
    QTest::newRow("undefined 9D") << 0x9D << 0x9D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("ascii") << 0x41 << 0x41;
}

void TestScenarioCodePage::bytesShowAsThePageDoes() {
    QFETCH(int, byte);
    QFETCH(int, character);
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    doc.ReadFile(kEveryByte, QStringLiteral("/nonexistent"));
    // The scenario name holds bytes 0x80..0xFF in order.
    if (byte >= 0x80) QCOMPARE(int(doc.ScenarioName.at(byte - 0x80).unicode()), character);
    const QString one = CodePage::ToUnicode(QByteArray(1, char(byte)));
    QCOMPARE(int(one.at(0).unicode()), character);
    QCOMPARE(CodePage::FromUnicode(one), QByteArray(1, char(byte)));
}

// Characters the page cannot hold become "?" and are reported once each, in the order they first
// appear, so "中a中" reports "中" once.
void TestScenarioCodePage::typedCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("unencodable");
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ “a” – b…")
                                     << QByteArray(
                                            "\x80 \x93"
                                            "a\x94 \x96 b\x85")
                                     << QString();
    QTest::newRow("latin-1") << QString::fromUtf8("café") << QByteArray("caf\xe9") << QString();
    QTest::newRow("C1 control the page gives a character")
        << QString(QChar(0x80)) << QByteArray("?") << QString(QChar(0x80));
    QTest::newRow("chinese twice")
        << QString::fromUtf8("中a中") << QByteArray("?a?") << QString::fromUtf8("中");
    QTest::newRow("emoji is one character")
        << QString::fromUtf8("x😀") << QByteArray("x?") << QString::fromUtf8("😀");
}

void TestScenarioCodePage::typedCharacters() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, unencodable);
    QCOMPARE(CodePage::FromUnicode(typed), bytes);
    QCOMPARE(CodePage::Unencodable(typed), unencodable);
}

// The characters the page cannot hold are gathered from the scenario name, the plot texts and the
// player names, each listed once: Ω occurs twice and is named once.
void TestScenarioCodePage::documentNamesWhatItCannotHold() {
    VX_Scenario doc(TestCatalogue::Standard(), mPrompt);
    QCOMPARE(doc.Unencodable(), QString());
    doc.ScenarioName = QString::fromUtf8("Ω Town");
    doc.SetMapText(2, QString::fromUtf8("Won € 5 — Ω"));
    (*doc.Players.begin())->PlayerName = QString::fromUtf8("Łukasz");
    QCOMPARE(doc.Unencodable(), QString::fromUtf8("ΩŁ"));
    // MapText index 2 is written as SUCCESSTEXT; the euro sign and the em dash have bytes in the
    // page, and Ω becomes "?".
    QVERIFY(doc.FileText().contains("SUCCESSTEXT {Won \x80 5 \x97 ?}"));
}

QTEST_GUILESS_MAIN(TestScenarioCodePage)
#include "tst_scenario_code_page.moc"
