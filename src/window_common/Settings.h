#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The per-user settings of the editor: application "RU_Ridudo", section
// "Settings", keys "Window Position", "Map Path" and "Scenario Path"; the
// list of recent files and the user's keys have sections of their own,
// "RecentFiles" and "Shortcuts", so the "Settings" section holds those
// three keys only. Tests point the store at a
// temporary folder (XDG_CONFIG_HOME).
class Settings {
public:
    // "left,top,width,height" in twips; ",,," when never stored.
    QString WindowPosition() const;
    void SetWindowPosition(const QString& value);
    // Folder of the last map or scenario file; the current directory when
    // never stored.
    QString MapPath() const;
    QString ScenarioPath() const;
    // Store the folder of a path: everything before its last separator,
    // looked for from the last character down to the second. A path with no
    // separator there stores nothing.
    void RememberMapFolder(const QString& path);
    void RememberScenarioFolder(const QString& path);

    // The folder part RememberMapFolder would store; empty when none.
    static QString FolderOf(const QString& path);

    // The recent files, newest first, as last stored ("File1", "File2", ...
    // in the section "RecentFiles"); empty when never stored.
    QStringList RecentFiles() const;
    // Replaces the stored list.
    void SetRecentFiles(const QStringList& paths);
    static QString RecentFilesGroup() { return QStringLiteral("RecentFiles"); }

    // The keys the user gave commands in place of their defaults, by the
    // command's id, in the section "Shortcuts"; empty when none.
    QHash<QString, QString> CommandKeys() const;
    void SetCommandKeys(const QHash<QString, QString>& keys);
    static QString CommandKeysGroup() { return QStringLiteral("Shortcuts"); }

private:
    static QString Read(const QString& key, const QString& fallback);
    static void Write(const QString& key, const QString& value);
};
