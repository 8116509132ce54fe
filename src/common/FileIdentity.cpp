/*
 * Turns paths into comparable keys: the canonical path while the file exists, otherwise the
 * cleaned absolute path. Same compares two keys, and an empty key never matches.
 */
#include "FileIdentity.h"

#include <QDir>
#include <QFileInfo>

namespace FileIdentity {

QString Key(const QString& path) {
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool Same(const QString& a, const QString& b) {
    const QString key = Key(a);
    return !key.isEmpty() && key == Key(b);
}

}  // namespace FileIdentity
