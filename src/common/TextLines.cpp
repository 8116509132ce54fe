#include "TextLines.h"

#include <QFile>
#include <QFileInfo>

bool TextLines::Load(const QString& path) {
    mBytes.clear();
    mPos = 0;
    mError.clear();
    QFileInfo info(path);
    if (info.isDir()) {
        mError = QStringLiteral("Is a directory");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        mError = file.errorString();
        return false;
    }
    if (!file.isSequential() && file.size() > kMaxFileSize) {
        mError = QStringLiteral("File too large");
        return false;
    }
    mBytes = file.read(kMaxFileSize + 1);
    if (mBytes.size() > kMaxFileSize) {
        mBytes.clear();
        mError = QStringLiteral("File too large");
        return false;
    }
    return true;
}

void TextLines::SetText(QByteArray bytes) {
    mBytes = std::move(bytes);
    mPos = 0;
    mError.clear();
}

bool TextLines::Next(QByteArrayView& line) {
    const qsizetype size = mBytes.size();
    if (mPos >= size) return false;
    const char* data = mBytes.constData();
    const char* start = data + mPos;
    qsizetype remaining = size - mPos;
    const char* stop = start + remaining;
    const char* end = start;
    while (end < stop && *end != '\r' && *end != '\n') ++end;
    if (end == stop) end = nullptr;
    if (end == nullptr) {
        line = QByteArrayView(start, remaining);
        mPos = size;
        return true;
    }
    line = QByteArrayView(start, end - start);
    mPos = end - data + 1;
    if (*end == '\r' && mPos < size && data[mPos] == '\n') ++mPos;
    return true;
}
