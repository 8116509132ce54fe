#include "TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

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
    // Read what the file holds (one byte more, to notice a file that grew), in
    // chunks for pipes and devices, rather than with one read(kMaxFileSize + 1),
    // which would set aside the whole limit up front for every file.
    const bool sequential = file.isSequential();
    qint64 chunk = sequential ? qint64(1) << 16 : file.size() + 1;
    while (mBytes.size() <= kMaxFileSize) {
        const qsizetype before = mBytes.size();
        mBytes.resize(before + static_cast<qsizetype>(chunk));
        const qint64 got = file.read(mBytes.data() + before, chunk);
        mBytes.resize(before + static_cast<qsizetype>(std::max<qint64>(got, 0)));
        if (got <= 0 || (!sequential && got < chunk)) break;
        chunk = qint64(1) << 20;
    }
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
