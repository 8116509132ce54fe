#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdint>

// What a file looked like on disk when a document read or wrote it: its
// size and modification time, or that it was missing. A window compares the
// stamp a document remembers with the file as it is now before it writes,
// so that a file another program changed meanwhile is not silently replaced.
// A default stamp was never taken (a document that was neither read nor
// saved) and belongs to no file.
class FileStamp {
public:
    FileStamp() = default;

    // The file at path as it is now (a symbolic link followed).
    static FileStamp Of(const QString& path);

    // False for a default stamp.
    bool IsTaken() const { return mTaken; }
    // Whether the file was there when the stamp was taken.
    bool Exists() const { return mExists; }
    QString Path() const { return mPath; }
    qint64 Size() const { return mSize; }

    // True when the file at Path is no longer what the stamp recorded: it
    // changed, was replaced, appeared or was deleted. Never for a default
    // stamp.
    bool ChangedOnDisk() const;

    bool operator==(const FileStamp& other) const = default;

    // The stamp as a JSON object and back, so that it can outlive the
    // program (a recovery copy keeps the stamp its document remembered).
    // An object that holds no stamp gives a default stamp.
    QJsonObject ToJson() const;
    static FileStamp FromJson(const QJsonObject& json);

private:
    QString mPath;
    bool mTaken = false;
    bool mExists = false;
    qint64 mSize = 0;
    // Nanoseconds since 1970 (UTC): finer than a millisecond, so
    // that a quick second write of the same size is still seen.
    int64_t mModified = 0;
    // The file's identity on disk where the system has one (device and
    // inode): a file replaced by another, renamed over it, is seen even with
    // the same size and time.
    uint64_t mDevice = 0;
    uint64_t mNode = 0;
};
