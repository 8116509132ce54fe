/*
 * Keeps one file descriptor in mHandle and hands back each system call's errno unchanged, 0
 * meaning success. Open or CreateUnique sets the descriptor that every other call uses, and Close
 * or the destructor releases it. Reads and writes work by position from offset 0 with pread and
 * pwrite, retried on EINTR, so the descriptor's own offset never matters.
 */
#include "PosixFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

PosixFile::~PosixFile() {
    if (mHandle >= 0) ::close(mHandle);
}

int PosixFile::Open(const QByteArray& path, int flags, mode_t mode) {
    mHandle = ::open(path.constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (mHandle < 0) return errno;
    // Plain files ignore the flag; it only kept open() from waiting.
    ::fcntl(mHandle, F_SETFL, ::fcntl(mHandle, F_GETFL) & ~O_NONBLOCK);
    return 0;
}

int PosixFile::CreateUnique(QByteArray& nameTemplate) {
    mHandle = ::mkostemp(nameTemplate.data(), O_CLOEXEC);
    return mHandle < 0 ? errno : 0;
}

int PosixFile::Stat(struct stat& info) const {
    return ::fstat(mHandle, &info) == 0 ? 0 : errno;
}

int PosixFile::ReadAll(QByteArray& bytes) const {
    struct stat info {};
    if (int why = Stat(info)) return why;
    // The fstat size only sizes the first buffer: reading stops at end of file and the final
    // resize drops what a shrunken file lost, while a file that grew is read only up to the old
    // size.
    bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(mHandle, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;  // the file shrank meanwhile
        done += got;
    }
    bytes.resize(done);
    return 0;
}

int PosixFile::WriteAll(const QByteArray& bytes) const {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(mHandle, bytes.constData() + done,
                                     static_cast<size_t>(bytes.size() - done), done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        // A write that puts no bytes counts as a full disk, so the loop cannot spin for ever.
        if (put == 0) return ENOSPC;
        done += put;
    }
    return 0;
}

int PosixFile::Reserve(off_t size) const {
    if (size <= 0) return 0;
    const int why = ::posix_fallocate(mHandle, 0, size);
    // posix_fallocate returns its error rather than setting errno; ENOSPC and other errors are
    // passed on.
    return why == EOPNOTSUPP || why == EINVAL ? 0 : why;
}

int PosixFile::Resize(off_t size) const {
    return ::ftruncate(mHandle, size) == 0 ? 0 : errno;
}

int PosixFile::Sync() const {
    return ::fsync(mHandle) == 0 ? 0 : errno;
}

int PosixFile::Close() {
    const int handle = mHandle;
    mHandle = -1;
    // Closing can be where a network folder reports a failed write.
    return ::close(handle) == 0 || errno == EINTR ? 0 : errno;
}

namespace {

int Flock(int handle, int operation) {
    while (::flock(handle, operation) != 0) {
        // Retried only when a signal interrupted it; with LOCK_NB a held lock fails at once with
        // EWOULDBLOCK.
        if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace

int PosixFile::Lock() const {
    return Flock(mHandle, LOCK_EX);
}

int PosixFile::TryLock() const {
    return Flock(mHandle, LOCK_EX | LOCK_NB);
}

bool PosixFile::StillNamed(const QByteArray& path) const {
    struct stat named {};
    struct stat open {};
    if (::lstat(path.constData(), &named) != 0 || Stat(open) != 0) return false;
    // Same device and inode means the same file; lstat makes a symbolic link now at path count as
    // another file.
    return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

int PosixFile::ShareWith(PosixFile& other) const {
    if (other.mHandle >= 0) ::close(other.mHandle);
    other.mHandle = ::fcntl(mHandle, F_DUPFD_CLOEXEC, 0);
    return other.mHandle < 0 ? errno : 0;
}
