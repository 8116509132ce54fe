#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The numeric text rules the game's files and the editor's boxes share.
namespace NumberText {

// Value of the number at the start of a text. Blanks, tabs and line feeds are
// ignored wherever they stand; an optional sign, digits, one decimal point and
// an exponent (E or D) are taken; "&H" and "&O" introduce hexadecimal and octal
// numbers. A text without a number reads as 0. Never fails.
double LeadingValue(QByteArrayView text);
double LeadingValue(QStringView text);

// Rounds to the nearest whole number, an exact half to the even neighbour, and
// saturates at the 16-bit range (NaN gives 0).
int16_t ToInt16(double value);
// The same for 32 bits.
int32_t ToInt32(double value);

// Leading value of a text, rounded and saturated into 16 bits.
// The general case of LeadingInt16, out of line.
int16_t LeadingInt16Slow(QByteArrayView text);
// Almost every number in the game's files is a few plain digits, perhaps with a
// sign and blanks; those are added up here directly (the map reader reads tens
// of thousands of them). Anything else, points, exponents, radix prefixes or a
// character that ends the number, goes to the general reader, so the result is
// always that of LeadingValue.
inline int16_t LeadingInt16(QByteArrayView text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    int value = 0;
    bool negative = false;
    bool signSeen = false;
    bool digitSeen = false;
    for (; p < end; ++p) {
        const char ch = *p;
        if (ch >= '0' && ch <= '9') {
            // Past the 16-bit range the value only saturates; stop growing it.
            if (value < 1000000) value = value * 10 + (ch - '0');
            digitSeen = true;
        } else if (ch == ' ' || ch == '\t' || ch == '\n') {
            continue;  // ignored wherever they stand
        } else if ((ch == '-' || ch == '+') && !signSeen && !digitSeen) {
            signSeen = true;
            negative = ch == '-';
        } else {
            return LeadingInt16Slow(text);
        }
    }
    if (negative) value = -value;
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return static_cast<int16_t>(value);
}
inline int16_t LeadingInt16(QStringView text) { return ToInt16(LeadingValue(text)); }

// The text as a whole (blanks around it allowed) read as a number, neither
// rounded nor range-checked (it may be infinite); nullopt when it is not a number.
std::optional<double> NumberValue(QStringView text);

// The text as a whole (blanks around it allowed) read as a number, rounded
// half to even; nullopt when it is not a number or does not fit [min, max].
std::optional<int64_t> WholeNumber(QStringView text, int64_t min, int64_t max);
std::optional<int16_t> WholeInt16(QStringView text);
std::optional<int32_t> WholeInt32(QStringView text);

// "$###,###": "$" then the whole value with "," between groups of three
// digits; 0 shows as "$" alone; a negative value has "-" before the "$".
QString Money(double value);

// Cuts the text before the first blank off sText and returns it; the word and
// the rest left in sText are both trimmed of blanks. A text that begins with a
// blank gives an empty word.
QString NextToken(QString& sText);

// Safe substrings of 8-bit text, clamped like QString::mid and QString::left.
QByteArrayView Mid(QByteArrayView text, qsizetype pos, qsizetype n = -1);
inline QByteArrayView Left(QByteArrayView text, qsizetype n) { return Mid(text, 0, n); }

// Blanks only (not tabs), as the game's files trim.
QStringView TrimBlanks(QStringView text);
QByteArrayView TrimBlanks(QByteArrayView text);

}  // namespace NumberText
