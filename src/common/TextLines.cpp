/*
 * Fills the reader from a file or from given bytes; both start past a leading byte-order mark, so
 * Next never returns it.
 */
#include "TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "SafeFile.h"

bool TextLines::Load(const QString& path) {
    const SafeFile::Failure failure = SafeFile::Read(path, kMaxFileSize, mBytes);
    mPos = mBytes.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
    mError = failure.reason;
    return !failure.failed();
}

void TextLines::SetText(QByteArray bytes) {
    mBytes = std::move(bytes);
    mPos = mBytes.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
    mError.clear();
}
