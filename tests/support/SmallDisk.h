#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

// A 64 KB file system of its own (a tmpfs) for the life of the object, to
// see what saves do when the disk fills up; options may set another size or
// a number of files (nr_inodes, the folder itself counting one). Only the
// super-user may mount one, and a container may forbid it even then:
// Reason() says why there is none, for a QSKIP.
class SmallDisk {
public:
    explicit SmallDisk(const char* options = "size=64k") {
        if (!mScratch.isValid()) {
            mReason = QStringLiteral("no scratch folder");
            return;
        }
        mPath = mScratch.path();
        const QByteArray path = QFile::encodeName(mPath);
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
            mReason =
                QStringLiteral("cannot mount a small tmpfs (%1) here (%2)")
                    .arg(QLatin1String(options), QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mMounted = true;
        ::chmod(path.constData(), 0777);
    }
    ~SmallDisk() {
        if (mMounted) ::umount2(QFile::encodeName(mPath).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mMounted; }
    QString Reason() const { return mReason; }
    QString FilePath(const QString& name) const { return mPath + QLatin1Char('/') + name; }

    // Fills what is left with a file named "filler", leaving keep bytes free
    // (rounded to whole pages) in a file named "room" that Free() removes.
    bool Fill(qint64 keep = 0) {
        if (keep > 0 && !Grow(FilePath(QStringLiteral("room")), keep)) return false;
        Grow(FilePath(QStringLiteral("filler")), qint64(1) << 30);
        return true;
    }
    void Free() { QFile::remove(FilePath(QStringLiteral("room"))); }

private:
    // Appends until size bytes are written or the disk is full; whether all were.
    static bool Grow(const QString& path, qint64 size) {
        QFile file(path);
        if (!file.open(QIODevice::Append)) return false;
        const QByteArray page(4096, 'f');
        for (qint64 done = 0; done < size; done += page.size()) {
            if (file.write(page) != page.size() || !file.flush()) return false;
        }
        return true;
    }

    QTemporaryDir mScratch;
    QString mPath;
    QString mReason;
    bool mMounted = false;
};

// Acts as an ordinary user for the life of the object when the test runs as
// the super-user, whom no permission stops; otherwise does nothing. Files the
// test wants that user to reach must be made reachable (chmod) first.
class AsOrdinaryUser {
public:
    static constexpr uid_t kUser = 65534;  // nobody
    AsOrdinaryUser() : mWasRoot(::geteuid() == 0) {
        if (mWasRoot && ::seteuid(kUser) != 0) mWasRoot = false;
    }
    ~AsOrdinaryUser() {
        if (mWasRoot && ::seteuid(0) != 0) ::_exit(3);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool mWasRoot;
};
