#include "AppInfo.h"

#include <QCoreApplication>
#include <QDir>

namespace AppInfo {

int Twips::PerPixelX = 15;
int Twips::PerPixelY = 15;

QString ProgramFolder() {
    if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString DataFolder() { return ProgramFolder() + QStringLiteral("/DATA"); }

bool IsPathSeparator(QChar c) {
#ifdef Q_OS_WIN
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
#else
    return c == QLatin1Char('/');
#endif
}

QString BackupName(const QString& path) {
    return path.left(qMax<qsizetype>(0, path.size() - 3)) + QStringLiteral("bak");
}

}  // namespace AppInfo
