#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>

// One open file of this process, closed when the object goes. Each call
// returns 0 or the system's error number taken straight from the call that
// failed, so that the reason for a failure is never lost to a later call.
class PosixFile {
public:
    PosixFile() = default;
    ~PosixFile();
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    // Opens without waiting: a pipe nobody writes to would hold open() for
    // ever. Callers check with Stat what they opened.
    int Open(const QByteArray& path, int flags, mode_t mode = 0);
    // Makes a new file from a name ending in XXXXXX, which it fills in.
    int CreateUnique(QByteArray& nameTemplate);
    int Stat(struct stat& info) const;

    // The whole file, read from its start.
    int ReadAll(QByteArray& bytes) const;
    // All the bytes, written from the file's start.
    int WriteAll(const QByteArray& bytes) const;
    // Sets aside room for size bytes, so that a write of that many cannot
    // run out of space part way. A file system that cannot do this is no
    // failure: the write then finds out as it goes.
    int Reserve(off_t size) const;
    int Resize(off_t size) const;
    // Puts the data on the disk: a full disk or a network folder may only say
    // so here.
    int Sync() const;
    int Close();

    // An exclusive lock on the file, held until every handle of it is closed
    // (also when the process is killed): Lock waits for it, TryLock does not.
    // A file system without locks gives ENOLCK or EOPNOTSUPP.
    int Lock() const;
    int TryLock() const;
    // Whether path still names this very file (not a file put there since).
    bool StillNamed(const QByteArray& path) const;
    // A second handle of the same open file into other: it holds the lock
    // on after this one is closed.
    int ShareWith(PosixFile& other) const;

    int Handle() const { return mHandle; }

private:
    int mHandle = -1;
};
