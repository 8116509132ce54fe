#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Reads a whole text file of the game (8-bit text, each byte one character)
// and hands it out line by line. A line ends at CR LF, and also at a lone CR
// or a lone LF, so files edited on any system read the same; a last line
// needs no end. A UTF-8 byte-order mark at the start (which some editors put
// before any text they save) is no part of the first line.
class TextLines {
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr qint64 kMaxFileSize = 512ll * 1024 * 1024;
    // The UTF-8 byte-order mark.
    static constexpr QByteArrayView kByteOrderMark{"\xEF\xBB\xBF"};

    // Reads the file; false (with the reason in Error()) when it cannot be read.
    bool Load(const QString& path);
    void SetText(QByteArray bytes);

    // The next line without its line end; false at the end of the text.
    // Inline: the map reader calls it once per block.
    bool Next(QByteArrayView& line) {
        const qsizetype size = mBytes.size();
        if (mPos >= size) return false;
        const char* data = mBytes.constData();
        const char* start = data + mPos;
        const char* stop = data + size;
        const char* end = LineEnd(start, stop);
        line = QByteArrayView(start, end - start);
        if (end == stop) {
            mPos = size;
            return true;
        }
        mPos = end - data + 1;
        if (*end == '\r' && mPos < size && data[mPos] == '\n') ++mPos;
        return true;
    }
    bool AtEnd() const { return mPos >= mBytes.size(); }
    // Where the next line starts in the whole text, and going there: for a
    // reader whose items may run across line ends.
    qsizetype Position() const { return mPos; }
    void Seek(qsizetype pos) { mPos = std::clamp<qsizetype>(pos, 0, mBytes.size()); }
    // The whole text, the byte-order mark included.
    const QByteArray& Text() const { return mBytes; }
    // Size of the whole text in bytes.
    qsizetype Size() const { return mBytes.size(); }
    // The text not yet handed out, and skipping part of it: for a reader that
    // recognises a line of known length by itself.
    QByteArrayView Rest() const {
        return QByteArrayView(mBytes.constData() + mPos, mBytes.size() - mPos);
    }
    void Skip(qsizetype n) { mPos = std::min(mPos + n, mBytes.size()); }
    QString Error() const { return mError; }

private:
    // The first CR or LF in [p, stop), or stop. Looks at eight bytes at a time:
    // a byte equal to CR or LF becomes a zero byte after the exclusive-or, and
    // the lowest set flag marks the first of them.
    static const char* LineEnd(const char* p, const char* stop) {
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighs = 0x8080808080808080ull;
        while (stop - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            const uint64_t cr = word ^ (kOnes * '\r');
            const uint64_t lf = word ^ (kOnes * '\n');
            const uint64_t hits = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
            if (hits != 0) {
                if constexpr (std::endian::native == std::endian::little) {
                    return p + std::countr_zero(hits) / 8;
                }
                break;  // find the byte below
            }
            p += 8;
        }
        while (p < stop && *p != '\r' && *p != '\n') ++p;
        return p;
    }

    QByteArray mBytes;
    qsizetype mPos = 0;
    QString mError;
};
