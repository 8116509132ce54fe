#include "CodePage.h"

#include <array>

namespace {

// The characters of bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte of a character, or -1 when the page has none for it.
int ByteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) return int(0x80 + i);
    }
    return -1;
}

bool Plain(QByteArrayView bytes) {
    for (char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80 && static_cast<unsigned char>(b) < 0xA0)
            return false;
    }
    return true;
}

}  // namespace

QString CodePage::ToUnicode(QByteArrayView bytes) {
    // Most text holds none of the 32 bytes that differ from Latin-1.
    if (Plain(bytes)) return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray CodePage::FromUnicode(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A pair of surrogates is one character, written as one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        const int b = ByteOf(c);
        bytes += b < 0 ? '?' : char(b);
    }
    return bytes;
}

bool CodePage::CanHold(char16_t c) {
    return ByteOf(c) >= 0;
}

QString CodePage::Unencodable(QStringView text) {
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (CanHold(text[i].unicode())) continue;
        QStringView one = text.mid(i, 1);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            one = text.mid(i, 2);
            ++i;
        }
        if (!found.contains(one)) found += one;
    }
    return found;
}
