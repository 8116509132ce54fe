/*
 * Finds the folder that holds the program's data. A folder qualifies when it has a DATA subfolder:
 * the executable's own folder is tried first, then ../share/ru-ridudo beside it, with the
 * executable's folder as the fallback. ProgramFolder starts from the application's folder when an
 * application object exists, otherwise from the working folder.
 */
#include "AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace AppInfo {

const QString kVersion = QStringLiteral(RIDUDO_VERSION);

namespace {

bool HoldsData(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/DATA")).isDir();
}

}  // namespace

QString DataRootFor(const QString& executableFolder) {
    if (HoldsData(executableFolder)) return executableFolder;
    const QString installed =
        QDir::cleanPath(executableFolder + QStringLiteral("/../share/ru-ridudo"));
    return HoldsData(installed) ? installed : executableFolder;
}

QString ProgramFolder() {
    // Before an application object exists, applicationDirPath cannot be used, so the current
    // folder stands in.
    if (QCoreApplication::instance() != nullptr)
        return DataRootFor(QCoreApplication::applicationDirPath());
    return DataRootFor(QDir::currentPath());
}

QString DataFolder() {
    return ProgramFolder() + QStringLiteral("/DATA");
}

bool IsPathSeparator(QChar c) {
#ifdef Q_OS_WIN
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
#else
    return c == QLatin1Char('/');
#endif
}

}  // namespace AppInfo
