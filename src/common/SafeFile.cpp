#include "SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "AppInfo.h"
#include "PosixFile.h"

namespace SafeFile {

namespace {

QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

// The game's number for a failure of the system.
long NumberFor(int why) {
    switch (why) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kDiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return kPermissionDenied;
        case ENOENT:
        case ENOTDIR:
            return kPathNotFound;
        default:
            return kPathFileAccess;
    }
}

// A failure of the system at path: the path, then what went wrong, in the
// game's words where it has them.
Failure SystemFailure(int why, const QString& path, const QString& outcome = QString()) {
    QString text;
    switch (NumberFor(why)) {
        case kDiskFull:
            text = QStringLiteral("Disk full");
            break;
        case kPermissionDenied:
            text = QStringLiteral("Permission denied");
            break;
        default:
            text = QString::fromLocal8Bit(std::strerror(why));
            break;
    }
    QString reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), text);
    if (!outcome.isEmpty()) reason += QStringLiteral("; ") + outcome;
    return {NumberFor(why), reason};
}

// Where no file could be made at path: a missing folder, a folder part that
// is a file, or a folder that may not be written to is named as the cause.
Failure FolderFailure(int why, const QString& path) {
    const QString folderPath = QFileInfo(path).absolutePath();
    const QFileInfo folder(folderPath);
    if (!folder.exists()) {
        return {kPathNotFound, QStringLiteral("The folder %1 does not exist").arg(folderPath)};
    }
    if (!folder.isDir()) {
        return {kPathNotFound, QStringLiteral("%1 is not a folder").arg(folderPath)};
    }
    if (why == EACCES || why == EPERM) {
        return {kPermissionDenied,
                QStringLiteral("The folder %1 may not be written to").arg(folderPath)};
    }
    return SystemFailure(why, path);
}

// Anything but a plain file in the file's place is left alone: a pipe would
// hold the save until someone read it, a device would be written to or
// replaced, a folder would lose its name.
Failure NotPlain(const struct stat& info, const QString& path) {
    QString what;
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) {
        what = QStringLiteral("is a folder");
    } else if (S_ISFIFO(info.st_mode)) {
        what = QStringLiteral("is a pipe (FIFO)");
    } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        what = QStringLiteral("is a device");
    } else {
        what = QStringLiteral("is a socket or other special file");
    }
    return {kPathFileAccess, QStringLiteral("%1 %2, not a plain file; nothing was written")
                                 .arg(QDir::toNativeSeparators(path), what)};
}

// The same for a path given through a symbolic link: both names are told.
Failure NotPlain(const struct stat& info, const QString& given, const QString& target) {
    if (given == target) return NotPlain(info, target);
    return NotPlain(info,
                    QStringLiteral("%1 leads to %2, which")
                        .arg(QDir::toNativeSeparators(given), QDir::toNativeSeparators(target)));
}

// The file a path names: a symbolic link is followed, so that the link stays
// and the file it leads to is saved.
QString Resolved(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? path : target;
}

// The mode a file made afresh gets: what the user's mask allows.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes a temporary file beside path and renames it into place, so a
// failure leaves the old file (old, when there is one) as it was. The
// temporary file's error is why the write failed (0: it could not be made).
int ReplaceFrom(const QString& path, const QByteArray& bytes, const struct stat* old,
                int& createError) {
    const QFileInfo info(path);
    QByteArray name = Encoded(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                              QStringLiteral(".XXXXXX"));
    PosixFile file;
    createError = file.CreateUnique(name);
    if (createError != 0) return createError;
    int why = file.WriteAll(bytes);
    if (why == 0) why = file.Sync();
    if (why == 0) {
        // The new file looks like the old one: permissions and group.
        ::fchmod(file.Handle(), old ? (old->st_mode & 07777) : NewFileMode());
        if (old && ::fchown(file.Handle(), uid_t(-1), old->st_gid) != 0) {
            // Not a member of the file's group: the save keeps the user's own.
        }
    }
    const int closed = file.Close();
    if (why == 0) why = closed;
    if (why == 0 && ::rename(name.constData(), Encoded(path).constData()) != 0) why = errno;
    if (why != 0) ::unlink(name.constData());
    return why;
}

// A new file at path holding bytes, made whole under a temporary name first:
// a name that is missing now and whole later, never a part of a file.
Failure CreateWhole(const QString& path, const QByteArray& bytes, const struct stat& like) {
    int createError = 0;
    const int why = ReplaceFrom(path, bytes, &like, createError);
    if (createError != 0) return FolderFailure(createError, path);
    return why == 0 ? Failure{} : SystemFailure(why, path);
}

// Where the copy of a file being written in place is kept: beside it, as
// name~ (or name~1, name~2, ...), or where the folder may not be written to,
// in the system's temporary folder.
Failure KeepWholeCopy(const QString& path, const QByteArray& old, QString& copy) {
    const QFileInfo info(path);
    QStringList candidates;
    for (int n = 0; n < 10; ++n) {
        candidates << path + QLatin1Char('~') + (n == 0 ? QString() : QString::number(n));
    }
    int why = EEXIST;
    for (const QString& candidate : candidates) {
        PosixFile file;
        why = file.Open(Encoded(candidate), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (why == EEXIST) continue;
        if (why != 0) break;
        copy = candidate;
        why = file.WriteAll(old);
        if (why == 0) why = file.Sync();
        const int closed = file.Close();
        if (why == 0) why = closed;
        if (why != 0) ::unlink(Encoded(copy).constData());
        break;
    }
    if (why == EACCES || why == EPERM || why == EROFS || why == EEXIST) {
        QByteArray name = Encoded(QDir::tempPath() + QLatin1Char('/') + info.fileName() +
                                  QStringLiteral("~XXXXXX"));
        PosixFile file;
        why = file.CreateUnique(name);
        copy = QFile::decodeName(name);
        if (why == 0) why = file.WriteAll(old);
        if (why == 0) why = file.Sync();
        const int closed = file.Close();
        if (why == 0) why = closed;
        if (why != 0) ::unlink(name.constData());
    }
    if (why == 0) return {};
    return SystemFailure(why, path,
                         QStringLiteral("no whole copy of it could be kept while it is written, "
                                        "so it was not changed"));
}

// Writes the file itself, which keeps its links, owner and permissions. A
// whole copy of the old file stays beside it until the new one is written
// and on the disk: a failure puts the old text back, a crash leaves the copy.
// The room the new text needs is set aside first, so that a full disk stops
// the save before the file is touched.
Failure WriteInPlace(const QString& path, const QByteArray& bytes) {
    PosixFile file;
    if (int why = file.Open(Encoded(path), O_RDWR)) return SystemFailure(why, path);
    struct stat info {};
    if (int why = file.Stat(info)) return SystemFailure(why, path);
    if (Failure refused = NotPlain(info, path); refused.failed()) return refused;
    QByteArray old;
    if (int why = file.ReadAll(old)) return SystemFailure(why, path);
    QString copy;
    if (Failure kept = KeepWholeCopy(path, old, copy); kept.failed()) return kept;
    auto put = [&file](const QByteArray& text) {
        int why = file.WriteAll(text);
        if (why == 0) why = file.Resize(text.size());
        return why == 0 ? file.Sync() : why;
    };
    int why = bytes.size() > old.size() ? file.Reserve(bytes.size()) : 0;
    if (why == 0) why = put(bytes);
    if (why != 0) {
        if (put(old) != 0) {
            return SystemFailure(why, path,
                                 QStringLiteral("the file as it was is kept in %1")
                                     .arg(QDir::toNativeSeparators(copy)));
        }
        ::unlink(Encoded(copy).constData());
        return SystemFailure(why, path, QStringLiteral("the file was not changed"));
    }
    why = file.Close();
    ::unlink(Encoded(copy).constData());
    return why == 0 ? Failure{} : SystemFailure(why, path);
}

// Replaces the file by a temporary one renamed into place. In a folder where
// no new file may be made, an existing file is written in place instead.
Failure WriteReplacing(const QString& path, const QByteArray& bytes, const struct stat* old) {
    int createError = 0;
    const int why = ReplaceFrom(path, bytes, old, createError);
    if (why == 0) return {};
    const bool folderShut = createError == EACCES || createError == EPERM;
    if (old && folderShut) return WriteInPlace(path, bytes);
    if (createError != 0) return FolderFailure(createError, path);
    return SystemFailure(why, path, QStringLiteral("the file was not changed"));
}

// Whether the user saving may write the file (the super-user may write any).
int MayWrite(const QString& path) {
    return ::faccessat(AT_FDCWD, Encoded(path).constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// A path that leads to no file. A symbolic link that leads nowhere is a
// missing file too, but one that leads round in a circle is not: the system
// says what is wrong with it.
Failure NotThere(const QFileInfo& info) {
    const Failure missing{kFileNotFound, QStringLiteral("File not found")};
    if (!info.isSymLink()) return missing;
    std::error_code why;
    static_cast<void>(
        std::filesystem::status(std::filesystem::path(info.filePath().toStdU16String()), why));
    if (!why || why == std::errc::no_such_file_or_directory) return missing;
    return {kPathFileAccess, QString::fromLocal8Bit(why.message())};
}

// KeepBackup that says whether it made the backup now.
Failure KeepBackup(const QString& path, bool& made) {
    made = false;
    const QString backup = BackupName(path);
    struct stat info {};
    if (QFileInfo(backup).exists() || QFileInfo(backup).isSymLink()) return {};
    if (::stat(Encoded(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    PosixFile source;
    QByteArray old;
    if (int why = source.Open(Encoded(path), O_RDONLY)) return SystemFailure(why, path);
    if (Failure refused = NotPlain(info, path); refused.failed()) return refused;
    if (int why = source.ReadAll(old)) return SystemFailure(why, path);
    const Failure failure = CreateWhole(backup, old, info);
    made = !failure.failed();
    return failure;
}

}  // namespace

QString BackupName(const QString& path) {
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !AppInfo::IsPathSeparator(path.at(nameStart - 1))) --nameStart;
    if (path.size() - nameStart < 4) return path + QStringLiteral(".bak");
    return path.left(path.size() - 3) + QStringLiteral("bak");
}

Failure KeepBackup(const QString& path) {
    bool made = false;
    return KeepBackup(path, made);
}

WriteMode ChooseWriteMode(bool exists, quint64 links, uint owner, uint user) {
    if (!exists) return WriteMode::Replace;
    return links > 1 || owner != user ? WriteMode::InPlace : WriteMode::Replace;
}

Failure Write(const QString& path, const QByteArray& bytes) {
    const QString target = Resolved(path);
    struct stat info {};
    if (::stat(Encoded(target).constData(), &info) != 0) {
        if (errno != ENOENT) return FolderFailure(errno, target);
        return WriteReplacing(target, bytes, nullptr);
    }
    if (Failure refused = NotPlain(info, path, target); refused.failed()) return refused;
    if (int why = MayWrite(target))
        return SystemFailure(why, target, QStringLiteral("nothing was written"));
    // Renaming a new file into place would give the other names of a hard
    // link the old text and the file to the user saving it.
    const WriteMode mode =
        ChooseWriteMode(true, quint64(info.st_nlink), uint(info.st_uid), uint(::geteuid()));
    if (mode == WriteMode::InPlace) return WriteInPlace(target, bytes);
    return WriteReplacing(target, bytes, &info);
}

Failure WriteWithBackup(const QString& path, const QByteArray& bytes, Failure* backupFailure) {
    bool made = false;
    const Failure backup = KeepBackup(path, made);
    if (backupFailure) *backupFailure = backup;
    const Failure written = Write(path, bytes);
    // The backup stands for a file this save replaced; none was.
    if (written.failed() && made) ::unlink(Encoded(BackupName(path)).constData());
    return written;
}

Failure Read(const QString& path, qint64 maxSize, QByteArray& bytes) {
    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists()) return NotThere(info);
    if (!info.isFile()) {
        return {kPathFileAccess, info.isDir() ? QStringLiteral("Is a directory")
                                              : QStringLiteral("Not a plain file")};
    }
    const QString tooLarge =
        QStringLiteral("The file is larger than %1 MB.").arg(maxSize / (1024 * 1024));
    if (info.size() > maxSize) return {kPathFileAccess, tooLarge};
    // Opened without waiting and looked at again once open: something else
    // put in the file's place meanwhile (a pipe) is refused, not waited on.
    PosixFile handle;
    if (int why = handle.Open(Encoded(path), O_RDONLY)) {
        return {why == EACCES || why == EPERM ? kPermissionDenied : kPathFileAccess,
                QString::fromLocal8Bit(std::strerror(why))};
    }
    struct stat opened {};
    if (handle.Stat(opened) != 0 || !S_ISREG(opened.st_mode)) {
        return {kPathFileAccess, QStringLiteral("Not a plain file")};
    }
    QFile file;
    if (!file.open(handle.Handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        return {kPathFileAccess, file.errorString()};
    }
    // What the file holds, and one byte more to notice a file that grew; in
    // steps, so a small file never sets aside the whole limit.
    qint64 chunk = info.size() + 1;
    while (bytes.size() <= maxSize) {
        const qsizetype before = bytes.size();
        bytes.resize(before + static_cast<qsizetype>(chunk));
        const qint64 got = file.read(bytes.data() + before, chunk);
        bytes.resize(before + static_cast<qsizetype>(std::max<qint64>(got, 0)));
        if (got < 0) {
            const QString reason = file.errorString();
            bytes.clear();
            return {kPathFileAccess, reason};
        }
        if (got < chunk) break;
        chunk = qint64(1) << 20;
    }
    if (bytes.size() > maxSize) {
        bytes.clear();
        return {kPathFileAccess, tooLarge};
    }
    return {};
}

}  // namespace SafeFile
