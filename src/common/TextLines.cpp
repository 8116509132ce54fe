#include "TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "SafeFile.h"

bool TextLines::Load(const QString& path) {
    mPos = 0;
    const SafeFile::Failure failure = SafeFile::Read(path, kMaxFileSize, mBytes);
    mError = failure.reason;
    return !failure.failed();
}

void TextLines::SetText(QByteArray bytes) {
    mBytes = std::move(bytes);
    mPos = 0;
    mError.clear();
}
