// The numeric text rules: leading-number value, whole-number conversion,
// money format, NextToken and blank trimming.
#include <QTest>
#include <cmath>

#include "NumberText.h"

// Data-driven slots over NumberText. The paired _data functions supply the rows.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void leadingValue_data();
    void leadingValue();
    void leadingValueOfWideText();
    void leadingInt16_data();
    void leadingInt16();
    void toInt32Saturates();
    void wholeInt16_data();
    void wholeInt16();
    void wholeInt32_data();
    void wholeInt32();
    void money_data();
    void money();
    void nextToken_data();
    void nextToken();
    void trimBlanks_data();
    void trimBlanks();
    void midAndLeftClamp();
};

void TestNumberText::leadingValue_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << QByteArray("12") << 12.0;
    QTest::newRow("leading blank") << QByteArray("  12") << 12.0;
    // Blanks, tabs and line feeds inside a number are skipped, so "1 2" reads as 12. A carriage
    // return is not skipped, and "1\r2" stops at 1.
    QTest::newRow("blank between digits") << QByteArray("1 2") << 12.0;
    QTest::newRow("tab between digits") << QByteArray("1\t2") << 12.0;
    QTest::newRow("line feed between digits") << QByteArray("1\n2") << 12.0;
    QTest::newRow("carriage return ends") << QByteArray("1\r2") << 1.0;
    QTest::newRow("minus") << QByteArray("-5") << -5.0;
    QTest::newRow("plus") << QByteArray("+5") << 5.0;
    QTest::newRow("blank after sign") << QByteArray("- 5") << -5.0;
    // Only one sign is read. In "+-5" the minus is junk, so no digit follows and the value is 0.
    QTest::newRow("two signs") << QByteArray("+-5") << 0.0;
    QTest::newRow("decimal point") << QByteArray("1.5") << 1.5;
    // A second point ends the number, so "1.2.3" reads as 1.2.
    QTest::newRow("second point ends") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("point first") << QByteArray(".5") << 0.5;
    QTest::newRow("leading zeros after point") << QByteArray("0.05") << 0.05;
    QTest::newRow("blanks everywhere") << QByteArray(" - 3 . 5") << -3.5;
    QTest::newRow("exponent E") << QByteArray("1E3") << 1000.0;
    QTest::newRow("exponent e") << QByteArray("1e3") << 1000.0;
    // D and d mark an exponent just as E does: "1D2" is 1 × 10^2 = 100.
    QTest::newRow("exponent D") << QByteArray("1D2") << 100.0;
    QTest::newRow("exponent d") << QByteArray("1d2") << 100.0;
    QTest::newRow("negative exponent") << QByteArray("2.5E-1") << 0.25;
    QTest::newRow("exponent with plus") << QByteArray("3E+2") << 300.0;
    QTest::newRow("exponent with blanks") << QByteArray("1 E 2") << 100.0;
    // An exponent letter with no digits after it is dropped and the mantissa stands: "1E" reads as
    // 1 and "7E+x" as 7.
    QTest::newRow("E without digits") << QByteArray("1E") << 1.0;
    QTest::newRow("E and sign without digits") << QByteArray("7E+x") << 7.0;
    QTest::newRow("hex") << QByteArray("&H10") << 16.0;
    QTest::newRow("hex lower case") << QByteArray("&hff") << 255.0;
    // Up to four hex digits read as 16-bit two's complement: &HFFFF is 65535 − 65536 = −1 and
    // &H8000 is 32768 − 65536 = −32768. A fifth digit keeps &H10000 at 65536.
    QTest::newRow("hex FFFF is -1") << QByteArray("&HFFFF") << -1.0;
    QTest::newRow("hex 8000") << QByteArray("&H8000") << -32768.0;
    QTest::newRow("hex 7FFF") << QByteArray("&H7FFF") << 32767.0;
    QTest::newRow("hex beyond 16 bits") << QByteArray("&H10000") << 65536.0;
    QTest::newRow("hex stops at junk") << QByteArray("&H1G") << 1.0;
    QTest::newRow("octal") << QByteArray("&O17") << 15.0;
    QTest::newRow("octal lower case") << QByteArray("&o777") << 511.0;
    // Octal digits stop at the first non-octal digit: "&O18" reads only &O1 = 1, while "&O17" is 1
    // × 8 + 7 = 15.
    QTest::newRow("octal stops at 8") << QByteArray("&O18") << 1.0;
    QTest::newRow("ampersand alone") << QByteArray("&") << 0.0;
    // An ampersand followed by anything other than H or O gives 0, as does &H with no digits.
    QTest::newRow("ampersand other letter") << QByteArray("&X5") << 0.0;
    QTest::newRow("hex without digits") << QByteArray("&H") << 0.0;
    // Percent signs and commas are junk that ends the number: "50%" reads 50 and "1,000" reads 1.
    QTest::newRow("percent") << QByteArray("50%") << 50.0;
    QTest::newRow("group separator") << QByteArray("1,000") << 1.0;
    QTest::newRow("letters") << QByteArray("abc") << 0.0;
    QTest::newRow("trailing letters") << QByteArray("12abc") << 12.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("point alone") << QByteArray(".") << 0.0;
    QTest::newRow("sign alone") << QByteArray("-") << 0.0;
    // Sixty digits must come out as the nearest double, not overflow.
    QTest::newRow("many digits")
        << QByteArray("123456789012345678901234567890123456789012345678901234567890")
        << 1.2345678901234568e59;
    QTest::newRow("many fraction digits")
        << QByteArray("0.12345678901234567890123456789012345678901234567890123")
        << 0.12345678901234568;
}

void TestNumberText::leadingValue() {
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    const double value = NumberText::LeadingValue(QByteArrayView(text));
    // 1.0 is added to both sides because qFuzzyCompare cannot compare against 0. The exact test
    // passes any value that matches outright, and a failure prints the value to 17 significant
    // digits.
    QVERIFY2(qFuzzyCompare(1.0 + value, 1.0 + expected) || value == expected,
             qPrintable(QString::number(value, 'g', 17)));
    // The same text given as a QString reads the same.
    QCOMPARE(NumberText::LeadingValue(QStringView(QString::fromLatin1(text))), value);
}

void TestNumberText::leadingValueOfWideText() {
    // A character outside 8-bit text ends the number like any other junk.
    QCOMPARE(NumberText::LeadingValue(QStringView(u"12\u20AC3")), 12.0);
}

void TestNumberText::leadingInt16_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");
    // LeadingInt16 rounds halves to the even neighbour: 2.5 → 2, 3.5 → 4, −2.5 → −2, 0.5 → 0, 1.5
    // → 2.
    QTest::newRow("half down to even") << QByteArray("2.5") << 2;
    QTest::newRow("half up to even") << QByteArray("3.5") << 4;
    QTest::newRow("negative half") << QByteArray("-2.5") << -2;
    QTest::newRow("zero point five") << QByteArray("0.5") << 0;
    QTest::newRow("one point five") << QByteArray("1.5") << 2;
    QTest::newRow("below half") << QByteArray("2.49") << 2;
    QTest::newRow("above half") << QByteArray("2.51") << 3;
    QTest::newRow("largest") << QByteArray("32767") << 32767;
    // Rounding comes first: 32767.4 rounds to 32767 and fits. From 32768 upward the result
    // saturates at 32767 instead of wrapping.
    QTest::newRow("just above") << QByteArray("32767.4") << 32767;
    QTest::newRow("one more saturates") << QByteArray("32768") << 32767;
    QTest::newRow("huge saturates") << QByteArray("1E10") << 32767;
    // 1E400 overflows the double to infinity, which still saturates to the int16 bound. 1E-400
    // underflows to 0.
    QTest::newRow("infinite saturates") << QByteArray("1E400") << 32767;
    QTest::newRow("smallest") << QByteArray("-32768") << -32768;
    QTest::newRow("below smallest saturates") << QByteArray("-40000") << -32768;
    QTest::newRow("negative infinite") << QByteArray("-1E400") << -32768;
    QTest::newRow("tiny") << QByteArray("1E-400") << 0;
    QTest::newRow("hex -1") << QByteArray("&HFFFF") << -1;
    // &H10000 reads as 65536, beyond int16, so it saturates to 32767 rather than wrapping to 0.
    QTest::newRow("hex beyond 16 bits saturates") << QByteArray("&H10000") << 32767;
    QTest::newRow("blank inside") << QByteArray(" 1 2 ") << 12;
}

void TestNumberText::leadingInt16() {
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    QCOMPARE(int(NumberText::LeadingInt16(QByteArrayView(text))), expected);
}

void TestNumberText::toInt32Saturates() {
    QCOMPARE(NumberText::ToInt32(2.5), 2);
    // ToInt32 also rounds halves to even, so −3.5 → −4. ±3e9 saturate at the 32-bit bounds, and
    // NaN gives 0 for both ToInt32 and ToInt16.
    QCOMPARE(NumberText::ToInt32(-3.5), -4);
    QCOMPARE(NumberText::ToInt32(3e9), 2147483647);
    QCOMPARE(NumberText::ToInt32(-3e9), std::numeric_limits<int32_t>::min());
    QCOMPARE(NumberText::ToInt32(std::nan("")), 0);
    QCOMPARE(int(NumberText::ToInt16(std::nan(""))), 0);
}

void TestNumberText::wholeInt16_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expected");
    // WholeInt16 accepts blanks only around the number. Any leftover character gives no value,
    // unlike LeadingValue, which reads "1 2" as 12 and "12abc" as 12.
    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("blanks around") << "  12  " << true << 12;
    QTest::newRow("sign") << "-7" << true << -7;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("half to even down") << "2.5" << true << 2;
    QTest::newRow("half to even up") << "3.5" << true << 4;
    QTest::newRow("negative half") << "-2.5" << true << -2;
    QTest::newRow("fraction") << "2.7" << true << 3;
    QTest::newRow("exponent") << "1E2" << true << 100;
    QTest::newRow("hex") << "&H10" << true << 16;
    QTest::newRow("largest") << "32767" << true << 32767;
    QTest::newRow("smallest") << "-32768" << true << -32768;
    // 32767.4 rounds to 32767 and is accepted. 32767.5 rounds half to even to 32768, which is
    // refused rather than saturated.
    QTest::newRow("rounds into range") << "32767.4" << true << 32767;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("junk") << "abc" << false << 0;
    QTest::newRow("trailing text") << "12abc" << false << 0;
    QTest::newRow("percent") << "50%" << false << 0;
    QTest::newRow("group separator") << "1,000" << false << 0;
    QTest::newRow("blank inside") << "1 2" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("point alone") << "." << false << 0;
    // LeadingValue reads "1E" as 1, but here the bare E is leftover text, so the whole conversion
    // fails.
    QTest::newRow("exponent without digits") << "1E" << false << 0;
    QTest::newRow("ampersand alone") << "&" << false << 0;
    QTest::newRow("hex without digits") << "&H" << false << 0;
    QTest::newRow("too large") << "32768" << false << 0;
    QTest::newRow("rounds out of range") << "32767.5" << false << 0;
    QTest::newRow("too small") << "-32769" << false << 0;
    // Infinity is refused, where LeadingInt16 would saturate it.
    QTest::newRow("infinite") << "1E400" << false << 0;
}

void TestNumberText::wholeInt16() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, expected);
    const auto value = NumberText::WholeInt16(text);
    // Failing rows must give an empty optional. The value is read only when a row expects one.
    QCOMPARE(value.has_value(), ok);
    if (ok) QCOMPARE(int(*value), expected);
}

void TestNumberText::wholeInt32_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("expected");
    // WholeInt32 follows the same rules at the 32-bit bounds: −2147483648 to 2147483647, with one
    // past either end refused.
    QTest::newRow("beyond 16 bits") << "100000" << true << qint64(100000);
    QTest::newRow("largest") << "2147483647" << true << qint64(2147483647);
    QTest::newRow("smallest") << "-2147483648" << true << qint64(-2147483648LL);
    QTest::newRow("too large") << "2147483648" << false << qint64(0);
    QTest::newRow("too small") << "-2147483649" << false << qint64(0);
    QTest::newRow("junk") << "1x" << false << qint64(0);
}

void TestNumberText::wholeInt32() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, expected);
    const auto value = NumberText::WholeInt32(text);
    QCOMPARE(value.has_value(), ok);
    if (ok) QCOMPARE(qint64(*value), expected);
}

void TestNumberText::money_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Zero formats as "$" alone, with no digit.
    QTest::newRow("zero") << 0.0 << "$";
    QTest::newRow("small") << 5.0 << "$5";
    QTest::newRow("three digits") << 999.0 << "$999";
    QTest::newRow("thousand") << 1000.0 << "$1,000";
    QTest::newRow("hundred thousand") << 100000.0 << "$100,000";
    QTest::newRow("million") << 1234567.0 << "$1,234,567";
    // The minus sign comes before the dollar sign.
    QTest::newRow("negative") << -5.0 << "-$5";
    QTest::newRow("negative grouped") << -1234.0 << "-$1,234";
    // The value is rounded half to even first: 2.5 → 2. −0.4 rounds to 0, shown as "$" with no
    // sign.
    QTest::newRow("fraction rounds half to even") << 2.5 << "$2";
    QTest::newRow("small negative fraction") << -0.4 << "$";
}

void TestNumberText::money() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberText::Money(value), expected);
}

void TestNumberText::nextToken_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("rest");
    // The word ends at the first space. The whole run of spaces after it is dropped, and trailing
    // spaces of the rest go too.
    QTest::newRow("two blanks between") << "AB  12 x"
                                        << "AB"
                                        << "12 x";
    QTest::newRow("street") << "12 Main Street"
                            << "12"
                            << "Main Street";
    QTest::newRow("single word") << "word"
                                 << "word"
                                 << "";
    QTest::newRow("single word with trailing blanks") << "word  "
                                                      << "word"
                                                      << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // A leading space gives an empty word. The rest loses its leading and trailing spaces: " lead
    // b " → "lead b".
    QTest::newRow("leading blank gives empty word") << " lead b "
                                                    << ""
                                                    << "lead b";
    // Only the space separates words, so a tab stays inside the word.
    QTest::newRow("tab does not separate") << "a\tb c"
                                           << "a\tb"
                                           << "c";
    QTest::newRow("blanks only") << "   "
                                 << ""
                                 << "";
}

void TestNumberText::nextToken() {
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, rest);
    // NextToken changes its argument to the rest, so it is given a copy of the row's text.
    QString variable = text;
    QCOMPARE(NumberText::NextToken(variable), word);
    QCOMPARE(variable, rest);
}

void TestNumberText::trimBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both ends") << "  a b  "
                               << "a b";
    // TrimBlanks removes spaces only, and tabs stay.
    QTest::newRow("tabs stay") << "\ta\t"
                               << "\ta\t";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "    "
                                 << "";
    QTest::newRow("nothing to trim") << "x"
                                     << "x";
}

void TestNumberText::trimBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(NumberText::TrimBlanks(QStringView(text)).toString(), expected);
    // The same rows run through the QByteArrayView overload as Latin-1 bytes.
    const QByteArray latin = text.toLatin1();
    QCOMPARE(NumberText::TrimBlanks(QByteArrayView(latin)).toByteArray(), expected.toLatin1());
}

void TestNumberText::midAndLeftClamp() {
    const QByteArray text("abcdef");
    // Mid clamps to the text. A start past the end gives empty, and a length past the end is cut.
    QCOMPARE(NumberText::Mid(text, 2, 2).toByteArray(), QByteArray("cd"));
    QCOMPARE(NumberText::Mid(text, 4).toByteArray(), QByteArray("ef"));
    QCOMPARE(NumberText::Mid(text, 10).toByteArray(), QByteArray());
    QCOMPARE(NumberText::Mid(text, 4, 10).toByteArray(), QByteArray("ef"));
    // A negative start keeps only the part of the range inside the text: start −2 with length 4
    // covers −2 to 2, giving "ab".
    QCOMPARE(NumberText::Mid(text, -2, 4).toByteArray(), QByteArray("ab"));
    QCOMPARE(NumberText::Left(text, 3).toByteArray(), QByteArray("abc"));
    // A length past the end gives the whole text.
    QCOMPARE(NumberText::Left(text, 30).toByteArray(), QByteArray("abcdef"));
}

// Runs the slots without an application object, since none of them needs one.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
