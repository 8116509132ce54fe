/*
 * Keeps the editor's per-user values through QSettings under the program's title, opening a fresh
 * store on every call so nothing is held between calls. The three plain values go through Read and
 * Write inside the "Settings" group. The recent files and the command keys are read from, and
 * wholly replaced in, groups of their own. The folder setters store only what FolderOf finds, so a
 * path without a usable separator leaves the old folder in place.
 */
#include "Settings.h"

#include <QDir>
#include <QSettings>

#include "AppInfo.h"

namespace {

const QString kGroup = QStringLiteral("Settings");
const QString kWindowPosition = QStringLiteral("Window Position");
const QString kMapPath = QStringLiteral("Map Path");
const QString kScenarioPath = QStringLiteral("Scenario Path");

}  // namespace

QString Settings::Read(const QString& key, const QString& fallback) {
    QSettings store(AppInfo::kTitle);
    store.beginGroup(kGroup);
    // The fallback comes back only when the key is absent from the group.
    return store.value(key, fallback).toString();
}

void Settings::Write(const QString& key, const QString& value) {
    QSettings store(AppInfo::kTitle);
    store.beginGroup(kGroup);
    store.setValue(key, value);
}

QString Settings::WindowPosition() const {
    return Read(kWindowPosition, QStringLiteral(",,,"));
}
void Settings::SetWindowPosition(const QString& value) {
    Write(kWindowPosition, value);
}

QString Settings::MapPath() const {
    // The fallback is read at each call, so it follows the current directory until a folder is
    // stored.
    return Read(kMapPath, QDir::currentPath());
}
QString Settings::ScenarioPath() const {
    return Read(kScenarioPath, QDir::currentPath());
}

QString Settings::FolderOf(const QString& path) {
    // The first character is never examined, so "/x.map" stores nothing.
    for (qsizetype p = path.size() - 1; p >= 1; --p) {
        // "maps/a.map" gives "maps"; the separator itself is not kept.
        if (AppInfo::IsPathSeparator(path.at(p))) return path.left(p);
    }
    return QString();
}

void Settings::RememberMapFolder(const QString& path) {
    const QString folder = FolderOf(path);
    if (!folder.isEmpty()) Write(kMapPath, folder);
}

void Settings::RememberScenarioFolder(const QString& path) {
    const QString folder = FolderOf(path);
    if (!folder.isEmpty()) Write(kScenarioPath, folder);
}

QStringList Settings::RecentFiles() const {
    QSettings store(AppInfo::kTitle);
    store.beginGroup(RecentFilesGroup());
    QStringList paths;
    // Numbered from 1; the first gap ends the list.
    for (int n = 1;; ++n) {
        const QString path = store.value(QStringLiteral("File%1").arg(n)).toString();
        if (path.isEmpty()) break;
        paths << path;
    }
    return paths;
}

void Settings::SetRecentFiles(const QStringList& paths) {
    QSettings store(AppInfo::kTitle);
    // Removing the group first keeps a shorter list from leaving its old higher numbers behind,
    // which RecentFiles would read back as part of the list.
    store.remove(RecentFilesGroup());
    store.beginGroup(RecentFilesGroup());
    // Numbered from 1 with no gaps, which is what RecentFiles stops on.
    for (int i = 0; i < paths.size(); ++i)
        store.setValue(QStringLiteral("File%1").arg(i + 1), paths.at(i));
}

QHash<QString, QString> Settings::CommandKeys() const {
    QSettings store(AppInfo::kTitle);
    store.beginGroup(CommandKeysGroup());
    QHash<QString, QString> keys;
    for (const QString& id : store.childKeys()) keys.insert(id, store.value(id).toString());
    return keys;
}

void Settings::SetCommandKeys(const QHash<QString, QString>& keys) {
    QSettings store(AppInfo::kTitle);
    // No section at all while every key is the default.
    store.remove(CommandKeysGroup());
    if (keys.isEmpty()) return;
    store.beginGroup(CommandKeysGroup());
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) store.setValue(it.key(), it.value());
}
