/*
 * Records a file's state on disk and compares it later. Of takes a fresh stamp; ChangedOnDisk
 * takes another of the same path and compares every field. On Unix the stamp holds stat's size,
 * nanosecond modification time, device and inode; elsewhere it holds only size and a millisecond
 * time scaled to nanoseconds. ToJson and FromJson carry a stamp across program runs.
 */
#include "FileStamp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

FileStamp FileStamp::Of(const QString& path) {
    FileStamp stamp;
    stamp.mTaken = true;
    stamp.mPath = path;
#ifdef Q_OS_UNIX
    struct stat info {};
    // A failed stat leaves a taken, non-existing stamp with zero fields. Two stamps of one missing
    // file are therefore equal, and ChangedOnDisk stays false while the file stays missing.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return stamp;
    stamp.mExists = true;
    stamp.mSize = qint64(info.st_size);
    // For example, 2 s and 5 ns give 2000000005.
    stamp.mModified = int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec);
    stamp.mDevice = uint64_t(info.st_dev);
    stamp.mNode = uint64_t(info.st_ino);
#else
    const QFileInfo info(path);
    if (!info.exists()) return stamp;
    stamp.mExists = true;
    stamp.mSize = info.size();
    // Here the device and node stay 0, so a file replaced by another with the same size and
    // millisecond time is not seen.
    stamp.mModified = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return stamp;
}

bool FileStamp::ChangedOnDisk() const {
    // The fresh stamp is taken and has the same path, so only the fields describing the disk
    // decide the result.
    return mTaken && Of(mPath) != *this;
}

QJsonObject FileStamp::ToJson() const {
    QJsonObject json;
    if (!mTaken) return json;
    json.insert(QStringLiteral("path"), mPath);
    json.insert(QStringLiteral("exists"), mExists);
    // Whole numbers as text: a JSON number is a double and would round them.
    json.insert(QStringLiteral("size"), QString::number(mSize));
    json.insert(QStringLiteral("modified"), QString::number(mModified));
    json.insert(QStringLiteral("device"), QString::number(mDevice));
    json.insert(QStringLiteral("node"), QString::number(mNode));
    return json;
}

FileStamp FileStamp::FromJson(const QJsonObject& json) {
    FileStamp stamp;
    const QString path = json.value(QStringLiteral("path")).toString();
    // An object without a path, such as the empty object a default stamp writes, reads back as a
    // default stamp.
    if (path.isEmpty()) return stamp;
    stamp.mTaken = true;
    stamp.mPath = path;
    stamp.mExists = json.value(QStringLiteral("exists")).toBool();
    // A missing or non-numeric key reads as 0.
    stamp.mSize = json.value(QStringLiteral("size")).toString().toLongLong();
    stamp.mModified = json.value(QStringLiteral("modified")).toString().toLongLong();
    stamp.mDevice = json.value(QStringLiteral("device")).toString().toULongLong();
    stamp.mNode = json.value(QStringLiteral("node")).toString().toULongLong();
    return stamp;
}
