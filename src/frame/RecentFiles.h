#pragma once

#include <QString>
#include <QStringList>

// The maps and scenarios opened or saved last, newest first: at most eight,
// each file once. Paths are kept in one form (the file's canonical path when
// it exists, else its absolute, cleaned path), so the same file reached by
// two ways counts once. A plain value: the frame reads it from the settings,
// changes it and writes it back.
class RecentFiles {
public:
    static constexpr int kMaximum = 8;

    RecentFiles() = default;
    // The list as stored; duplicates after the first and entries beyond the
    // eighth are dropped.
    explicit RecentFiles(const QStringList& paths);

    // Puts a file at the front, taking it out further down first.
    void Add(const QString& path);
    // Takes a file off the list; nothing when it is not on it.
    void Remove(const QString& path);
    void Clear() { mPaths.clear(); }

    const QStringList& Paths() const { return mPaths; }
    bool IsEmpty() const { return mPaths.isEmpty(); }
    bool Contains(const QString& path) const;

    // The form in which a path is kept and compared.
    static QString KeyOf(const QString& path);
    // Whether a path names a scenario (".sce", any case); anything else is
    // opened as a map.
    static bool IsScenario(const QString& path);
    // The menu text of the entry at a 0-based position: "&1 /path/Town.map";
    // ampersands in the path are doubled so they show.
    static QString MenuText(int index, const QString& path);

private:
    QStringList mPaths;
};
