/*
 * Keeps the recent list as keys from FileIdentity, so every add, lookup and removal compares in
 * the key form and never the raw path.
 */
#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>

#include "FileIdentity.h"

RecentFiles::RecentFiles(const QStringList& paths) {
    // Oldest first, so the first of the stored list ends up in front.
    for (auto it = paths.crbegin(); it != paths.crend(); ++it) {
        // With ten stored paths, entries 9 down to 0 are added in turn, and the trim after each
        // add leaves entries 0 to 7.
        if (!it->isEmpty()) Add(*it);
    }
}

QString RecentFiles::KeyOf(const QString& path) {
    return FileIdentity::Key(path);
}

bool RecentFiles::Contains(const QString& path) const {
    return mPaths.contains(KeyOf(path));
}

void RecentFiles::Add(const QString& path) {
    if (path.isEmpty()) return;
    const QString key = KeyOf(path);
    mPaths.removeAll(key);
    // An existing copy of the key is removed first, so each key appears once and moves to the
    // front, and anything past kMaximum is dropped.
    mPaths.prepend(key);
    while (mPaths.size() > kMaximum) mPaths.removeLast();
}

void RecentFiles::Remove(const QString& path) {
    mPaths.removeAll(KeyOf(path));
}

bool RecentFiles::IsScenario(const QString& path) {
    return path.endsWith(QLatin1String(".sce"), Qt::CaseInsensitive);
}

QString RecentFiles::MenuText(int index, const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Index 0 and a&b.map give "&1 a&&b.map".
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}
