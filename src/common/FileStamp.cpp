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
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return stamp;
    stamp.mExists = true;
    stamp.mSize = qint64(info.st_size);
    stamp.mModified = int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec);
    stamp.mDevice = uint64_t(info.st_dev);
    stamp.mNode = uint64_t(info.st_ino);
#else
    const QFileInfo info(path);
    if (!info.exists()) return stamp;
    stamp.mExists = true;
    stamp.mSize = info.size();
    stamp.mModified = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return stamp;
}

bool FileStamp::ChangedOnDisk() const {
    return mTaken && Of(mPath) != *this;
}
