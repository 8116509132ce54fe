/*
 * Reads numbers the way the game's text files spell them and formats sums of money. A Cursor skips
 * spaces, tabs and newlines wherever it peeks, so "1 2" reads as 12. LeadingValue reads a number
 * at the start of a text and ignores what follows it; NumberValue requires the whole trimmed text
 * to be one number. Both read "&H"/"&O" radix numbers through RadixValue and decimals through
 * DecimalValue. The ToInt and Whole functions turn results into 16- or 32-bit integers by
 * saturating or refusing, and NextToken and TrimBlanks split text at spaces only.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <algorithm>

namespace NumberText {
namespace {

// A carriage return is not skipped; it ends a number.
bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    // Base 8 refuses 8, 9 and the letters, and base 16 takes them all.
    return v < base ? v : -1;
}

// Cursor over the text that steps past ignored characters.
struct Cursor {
    const char* p;
    const char* end;
    void Skip() {
        while (p < end && IsSkipped(*p)) ++p;
    }
    // AtEnd and Peek skip blanks first, but Next does not, so blanks are passed over only when the
    // cursor is next looked at.
    bool AtEnd() {
        Skip();
        return p >= end;
    }
    char Peek() {
        Skip();
        return p < end ? *p : '\0';
    }
    void Next() { ++p; }
};

// "&H..." or "&O..." (the ampersand already consumed). Up to four hex digits
// (or six octal) read as a signed 16-bit value, longer ones as 32-bit, as the
// game's tools do.
double RadixValue(Cursor& c, int base) {
    uint64_t value = 0;
    int digits = 0;
    while (!c.AtEnd()) {
        int d = DigitValue(c.Peek(), base);
        if (d < 0) break;
        // Once another digit could overflow, the value stops growing but the digits are still
        // consumed, so an overlong number is read to its end.
        if (value <= (std::numeric_limits<uint64_t>::max() >> 4)) value = value * base + d;
        ++digits;
        c.Next();
    }
    // The width is chosen by the value, not by the number of digits typed. "&HFFFF" and "&H0FFFF"
    // both give -1, "&H8000" gives -32768, "&H10000" gives 65536, and "&HFFFFFFFF" gives -1.
    if (value <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(value));
    if (value <= 0xFFFFFFFFull) return static_cast<int32_t>(static_cast<uint32_t>(value));
    return static_cast<double>(value);
}

// Collects the decimal number into a compact buffer for from_chars; digits past
// what a double can tell apart are counted in the exponent instead of stored.
double DecimalValue(Cursor& c) {
    std::string buf;
    bool negative = false;
    char ch = c.Peek();
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        c.Next();
    }
    long long exponentShift = 0;
    int stored = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    while (!c.AtEnd()) {
        ch = c.Peek();
        if (ch >= '0' && ch <= '9') {
            anyDigit = true;
            // Leading zeros are not stored. Zeros after the point still move the exponent: "0.05"
            // stores only "5", with the shift at -2, and becomes "5e-2".
            bool leadingZero = stored == 0 && ch == '0';
            // Digits past the 40th are dropped. Before the point each dropped digit raises the
            // shift by one; after the point they are simply lost.
            bool dropped = !leadingZero && stored >= 40;
            if (!leadingZero && !dropped) {
                buf.push_back(ch);
                ++stored;
            }
            // value = stored digits x 10^shift
            if (seenPoint && !dropped) --exponentShift;
            if (!seenPoint && dropped) ++exponentShift;
            c.Next();
        } else if (ch == '.' && !seenPoint) {
            seenPoint = true;
            c.Next();
        } else {
            break;
        }
    }
    // A lone sign or point has moved the cursor past itself but gives 0; NumberValue looks at the
    // consumed text to refuse that case.
    if (!anyDigit) return 0.0;
    long long exponent = 0;
    ch = c.Peek();
    // The exponent is read on a copy of the cursor. "5e" or "5e+" without digits leaves the letter
    // unconsumed and the value 5, and NumberValue then refuses the text because of what is left
    // over.
    if (ch == 'e' || ch == 'E' || ch == 'd' || ch == 'D') {
        Cursor look = c;
        look.Next();
        bool expNegative = false;
        char s = look.Peek();
        if (s == '+' || s == '-') {
            expNegative = s == '-';
            look.Next();
        }
        bool expDigits = false;
        while (!look.AtEnd()) {
            char d = look.Peek();
            if (d < '0' || d > '9') break;
            expDigits = true;
            // The cap keeps the exponent from overflowing on absurdly long digit runs.
            if (exponent < 100000) exponent = exponent * 10 + (d - '0');
            look.Next();
        }
        if (expDigits) {
            c = look;
            if (expNegative) exponent = -exponent;
        }
    }
    // Only zeros were typed: "-0.00" gives -0.0.
    if (buf.empty()) return negative ? -0.0 : 0.0;
    long long total = exponent + exponentShift;
    // The clamp keeps the text passed to from_chars short.
    if (total > 100000) total = 100000;
    if (total < -100000) total = -100000;
    buf += 'e';
    buf += std::to_string(total);
    double value = 0.0;
    auto result = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    // from_chars leaves value unchanged when it is out of range, so it is set here: infinity for a
    // huge number, 0 for a tiny one (with the sign applied afterwards).
    if (result.ec == std::errc::result_out_of_range) {
        value = total > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

double LeadingValue(QByteArrayView text) {
    Cursor c{text.data(), text.data() + text.size()};
    // Only an ampersand followed by H or O (in either case) starts a radix number; "&" followed by
    // anything else reads as 0.
    if (c.Peek() == '&') {
        Cursor look = c;
        look.Next();
        char r = look.Peek();
        if (r == 'h' || r == 'H') {
            look.Next();
            return RadixValue(look, 16);
        }
        if (r == 'o' || r == 'O') {
            look.Next();
            return RadixValue(look, 8);
        }
        return 0.0;
    }
    // Whatever follows the number is ignored: "12abc" gives 12.
    return DecimalValue(c);
}

// "&HFFFF" gives -1, and "40000" saturates to 32767.
int16_t LeadingInt16Slow(QByteArrayView text) { return ToInt16(LeadingValue(text)); }

double LeadingValue(QStringView text) {
    // Only ASCII characters can be part of a number; anything else ends it.
    QByteArray latin = text.toLatin1();
    return LeadingValue(QByteArrayView(latin));
}

int16_t ToInt16(double value) {
    // NaN gives 0. nearbyint follows the current rounding mode, by default halves to even, so 2.5
    // gives 2. Infinities saturate.
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value);
    if (r >= 32767.0) return 32767;
    if (r <= -32768.0) return -32768;
    return static_cast<int16_t>(r);
}

int32_t ToInt32(double value) {
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

std::optional<double> NumberValue(QStringView text) {
    // TrimBlanks strips only spaces, so a tab or newline at either end falls to the check below
    // and the text is refused.
    QByteArray latin = TrimBlanks(text).toLatin1();
    if (latin.isEmpty()) return std::nullopt;
    // The whole text must be one number: no blanks inside, nothing after it.
    for (char ch : latin) {
        if (IsSkipped(ch)) return std::nullopt;
    }
    Cursor c{latin.constData(), latin.constData() + latin.size()};
    double value = 0.0;
    if (c.Peek() == '&') {
        c.Next();
        char r = c.Peek();
        int base = (r == 'h' || r == 'H') ? 16 : (r == 'o' || r == 'O') ? 8 : 0;
        if (base == 0) return std::nullopt;
        c.Next();
        // "&H" with nothing after it is refused. "&Hxyz" reads no digits and is refused below
        // because text is left over.
        if (c.AtEnd()) return std::nullopt;
        value = RadixValue(c, base);
    } else {
        const char* start = c.p;
        value = DecimalValue(c);
        // A lone sign or point is not a number.
        bool digit = false;
        // The consumed text is scanned for a digit, because DecimalValue returns 0 for "+" or "."
        // just as it does for "0".
        for (const char* q = start; q < c.p; ++q) digit = digit || (*q >= '0' && *q <= '9');
        if (!digit) return std::nullopt;
    }
    if (!c.AtEnd()) return std::nullopt;
    return value;
}

std::optional<int64_t> WholeNumber(QStringView text, int64_t min, int64_t max) {
    std::optional<double> value = NumberValue(text);
    // Infinite values such as "1e400" are refused rather than saturated.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    double r = std::nearbyint(*value);
    // The range is checked after rounding: for 16 bits "32767.4" gives 32767, while "32767.6"
    // rounds to 32768 and is refused.
    if (r < static_cast<double>(min) || r > static_cast<double>(max)) return std::nullopt;
    return static_cast<int64_t>(r);
}

std::optional<int16_t> WholeInt16(QStringView text) {
    auto v = WholeNumber(text, -32768, 32767);
    if (!v) return std::nullopt;
    return static_cast<int16_t>(*v);
}

std::optional<int32_t> WholeInt32(QStringView text) {
    auto v = WholeNumber(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

QString Money(double value) {
    // A non-finite value gives only the sign.
    if (!std::isfinite(value)) return QStringLiteral("$");
    double r = std::nearbyint(value);
    bool negative = r < 0;
    QString digits = QString::number(std::fabs(r), 'f', 0);
    // A sum that rounds to zero is written "$" without a digit, for example Money(0.4).
    if (digits == QLatin1String("0")) return negative ? QStringLiteral("-$") : QStringLiteral("$");
    QString grouped;
    int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A comma comes before each digit whose count of digits to the right is a multiple of
        // three: 1234567 has n = 7, commas before i = 1 and i = 4, and gives "$1,234,567".
        if (i > 0 && (n - i) % 3 == 0) grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + grouped;
}

QString NextToken(QString& sText) {
    // Only the first blank of the text as it stands separates: a text that
    // begins with a blank gives an empty word.
    qsizetype blank = sText.indexOf(QLatin1Char(' '));
    QString word;
    QString rest;
    if (blank < 0) {
        // Only spaces count as blanks here, so a tab stays inside the word.
        word = TrimBlanks(sText).toString();
    } else {
        word = TrimBlanks(QStringView(sText).left(blank)).toString();
        // Spaces after the first blank are trimmed from the rest: "ab  cd" gives "ab" and leaves
        // "cd".
        rest = TrimBlanks(QStringView(sText).mid(blank + 1)).toString();
    }
    sText = rest;
    return word;
}

QStringView TrimBlanks(QStringView text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == QLatin1Char(' ')) ++b;
    while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

QByteArrayView Mid(QByteArrayView text, qsizetype pos, qsizetype n) {
    // A negative start shortens the count by the part before the text: Mid(text, -2, 5) gives the
    // first 3 bytes.
    if (pos < 0) {
        if (n >= 0) n = std::max<qsizetype>(0, n + pos);
        pos = 0;
    }
    // A start at or past the end gives an empty view.
    if (pos >= text.size()) return QByteArrayView();
    qsizetype available = text.size() - pos;
    // A negative count, or one reaching past the end, takes everything to the end.
    if (n < 0 || n > available) n = available;
    return text.sliced(pos, n);
}

QByteArrayView TrimBlanks(QByteArrayView text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return text.sliced(b, e - b);
}

}  // namespace NumberText
