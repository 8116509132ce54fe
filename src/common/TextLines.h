#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads a whole text file of the game (8-bit text, each byte one character)
// and hands it out line by line. A line ends at CR LF, and also at a lone CR
// or a lone LF, so files edited on any system read the same.
class TextLines {
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr qint64 kMaxFileSize = 512ll * 1024 * 1024;

    // Reads the file; false (with the reason in Error()) when it cannot be read.
    bool Load(const QString& path);
    void SetText(QByteArray bytes);

    // The next line without its line end; false at the end of the text.
    bool Next(QByteArrayView& line);
    bool AtEnd() const { return mPos >= mBytes.size(); }
    QString Error() const { return mError; }

private:
    QByteArray mBytes;
    qsizetype mPos = 0;
    QString mError;
};
