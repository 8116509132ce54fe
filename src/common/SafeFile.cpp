#include "SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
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

// The folder part of a path as it is written ("." for a bare name): unlike
// QFileInfo::absolutePath, ".." in a link's target is left to the system,
// which knows whether the folder before it is a link itself.
QString FolderOf(const QString& path) {
    qsizetype slash = path.size();
    while (slash > 0 && !AppInfo::IsPathSeparator(path.at(slash - 1))) --slash;
    if (slash == 0) return QStringLiteral(".");
    return slash == 1 ? path.left(1) : path.left(slash - 1);
}

QString NameOf(const QString& path) {
    qsizetype slash = path.size();
    while (slash > 0 && !AppInfo::IsPathSeparator(path.at(slash - 1))) --slash;
    return path.mid(slash);
}

// The file a path names: symbolic links are followed, so that the link stays
// and the file it leads to is saved; a link that leads to no file yet leads
// to the file to make. A circle of links is a failure.
Failure Resolve(const QString& path, QString& target) {
    target = path;
    for (int depth = 0; depth < 40; ++depth) {
        char buffer[4096];
        const ssize_t size = ::readlink(Encoded(target).constData(), buffer, sizeof buffer);
        if (size < 0 || size >= ssize_t(sizeof buffer)) {
            // Not a link (or none there): the file itself. A link kept whole
            // is followed all the way by the system instead.
            const QString canonical = QFileInfo(target).canonicalFilePath();
            if (!canonical.isEmpty() && target != path) target = canonical;
            return {};
        }
        const QString next = QFile::decodeName(QByteArray(buffer, size));
        target =
            next.startsWith(QLatin1Char('/')) ? next : FolderOf(target) + QLatin1Char('/') + next;
    }
    return SystemFailure(ELOOP, path, QStringLiteral("nothing was written"));
}

// Temporary files: hidden, beside the file they stand in for, named
// .RU_Ridudo-KEY-KIND-XXXXXX whatever the length of its name (KEY: 16 hex
// digits of a hash of that name; KIND: n for a new text, c for the copy of
// the old text kept while a file is written in place). A save holds a lock
// on each of its temporary files for as long as it needs them, and a killed
// save loses its locks with its process: the next save of the same file
// removes the unlocked ones it finds (FindTemporaries, RemoveIfStale).
enum class Kind : char { NewText = 'n', WholeCopy = 'c' };

const QString kTemporaryTag = QStringLiteral(".RU_Ridudo-");

QString NameKey(const QString& name) {
    return QString::fromLatin1(
        QCryptographicHash::hash(Encoded(name), QCryptographicHash::Sha256).toHex().left(16));
}

// The temporary name of the file at path, up to its six random characters.
QString TemporaryPrefix(const QString& path, Kind kind) {
    return FolderOf(path) + QLatin1Char('/') + kTemporaryTag + NameKey(NameOf(path)) +
           QLatin1Char('-') + QLatin1Char(char(kind)) + QLatin1Char('-');
}

// Makes a new temporary file of the kind for path and locks it. A save that
// sweeps the folder at that moment may have taken the file before the lock
// was had; then another one is made.
int CreateTemporary(const QString& path, Kind kind, PosixFile& file, QByteArray& name) {
    for (int attempt = 0;; ++attempt) {
        name = Encoded(TemporaryPrefix(path, kind) + QStringLiteral("XXXXXX"));
        if (int why = file.CreateUnique(name)) return why;
        // Where the file system has no locks, nothing can be swept either.
        static_cast<void>(file.Lock());
        if (file.StillNamed(name) || attempt == 8) return 0;
        file.Close();
    }
}

// Removes the file at name when it is a plain file that no save holds.
void RemoveIfStale(const QByteArray& name) {
    PosixFile file;
    // Opened for writing: a network folder's locks want that.
    if (file.Open(name, O_RDWR | O_NOFOLLOW) != 0) return;
    struct stat info {};
    if (file.Stat(info) != 0 || !S_ISREG(info.st_mode)) return;
    if (file.TryLock() != 0) return;  // a live save's, or no locks here to tell
    if (file.StillNamed(name)) ::unlink(name.constData());
}

// The temporary files that saves of some files of one folder made, by kind:
// found in one pass over the folder, by their exact form.
struct Temporaries {
    QList<QByteArray> newTexts;
    QList<QByteArray> wholeCopies;
};

Temporaries FindTemporaries(const QString& folder, const QStringList& names) {
    Temporaries found;
    QList<QByteArray> prefixes;
    for (const QString& name : names) {
        prefixes << Encoded(kTemporaryTag + NameKey(name) + QLatin1Char('-'));
    }
    const QByteArray encodedFolder = Encoded(folder);
    DIR* listing = ::opendir(encodedFolder.constData());
    if (listing == nullptr) return found;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArrayView name(entry->d_name);
        // PREFIX, the kind, "-" and the six characters mkstemp gives.
        for (const QByteArray& prefix : prefixes) {
            if (name.size() != prefix.size() + 8 || !name.startsWith(prefix)) continue;
            const QByteArrayView random = name.last(6);
            const bool formed = name[prefix.size() + 1] == '-' &&
                                std::all_of(random.begin(), random.end(), [](char c) {
                                    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                                           (c >= 'a' && c <= 'z');
                                });
            const char kind = name[prefix.size()];
            if (!formed) continue;
            const QByteArray path = encodedFolder + '/' + name.toByteArray();
            if (kind == char(Kind::NewText)) found.newTexts << path;
            if (kind == char(Kind::WholeCopy)) found.wholeCopies << path;
        }
    }
    ::closedir(listing);
    return found;
}

// The mode a file made afresh gets: what the user's mask allows.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The one-time backup of a save: wanted when an old file is replaced and no
// backup of it exists yet; made, once made, or why it could not be.
struct BackupStep {
    QString name;
    bool wanted = false;
    bool made = false;
    Failure failure;
};

// Whether link() failed only because this file system or these two places
// cannot have a second name for one file.
bool NoLinkHere(int why) {
    return why == EPERM || why == EOPNOTSUPP || why == EXDEV || why == EMLINK || why == ENOSYS;
}

Failure CreateWhole(const QString& path, const QByteArray& bytes, const struct stat& like);

// A whole copy of the plain file at source, made under the name target.
Failure CopyWhole(const QString& source, const QString& target) {
    PosixFile file;
    struct stat info {};
    int why = file.Open(Encoded(source), O_RDONLY);
    if (why == 0) why = file.Stat(info);
    if (why != 0) return SystemFailure(why, source);
    if (Failure refused = NotPlain(info, source); refused.failed()) return refused;
    QByteArray old;
    if (int unread = file.ReadAll(old)) return SystemFailure(unread, source);
    return CreateWhole(target, old, info);
}

// Makes the backup from the file at source (the old file, or the whole copy
// of it kept while it was written in place): a second name for that file,
// which costs neither room nor a file of its own, or where no second name
// can be had, a copy.
void MakeBackup(const QString& source, BackupStep& backup) {
    if (!backup.wanted) return;
    if (::link(Encoded(source).constData(), Encoded(backup.name).constData()) == 0) {
        backup.made = true;
        return;
    }
    const int why = errno;
    if (why == EEXIST) return;  // made meanwhile by another save: it stays
    if (!NoLinkHere(why)) {
        backup.failure = FolderFailure(why, backup.name);
        return;
    }
    backup.failure = CopyWhole(source, backup.name);
    backup.made = !backup.failure.failed();
}

// Writes a temporary file beside path and renames it into place, so a
// failure leaves the old file (old, when there is one) as it was. The backup
// is made once the new text is on the disk, so it can never take the room
// the save needs. The temporary file's error is why the write failed (0: it
// could not be made).
int ReplaceFrom(const QString& path, const QByteArray& bytes, const struct stat* old,
                int& createError, BackupStep* backup = nullptr) {
    PosixFile file;
    QByteArray name;
    createError = CreateTemporary(path, Kind::NewText, file, name);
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
    // The lock stays on the temporary file until it has its real name.
    PosixFile lock;
    if (why == 0) why = file.ShareWith(lock);
    const int closed = file.Close();
    if (why == 0) why = closed;
    if (why == 0 && backup) MakeBackup(path, *backup);
    if (why == 0 && ::rename(name.constData(), Encoded(path).constData()) != 0) why = errno;
    if (why != 0) {
        ::unlink(name.constData());
        // The backup stands for a file this save replaced; none was.
        if (backup && backup->made) ::unlink(Encoded(backup->name).constData());
        if (backup) backup->made = false;
    }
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

// Writes the whole text to a new file, closed whether or not that worked.
int WriteNew(PosixFile& file, const QByteArray& text) {
    int why = file.WriteAll(text);
    if (why == 0) why = file.Sync();
    const int closed = file.Close();
    return why == 0 ? closed : why;
}

// Where the copy of a file being written in place is kept: beside it, as
// name~ (or name~1, name~2, ...), or where that name would be too long, under
// a hidden temporary name (kept locked by copyLock until the write is done);
// where the folder may not be written to, in the system's temporary folder.
Failure KeepWholeCopy(const QString& path, const QByteArray& old, QString& copy,
                      PosixFile& copyLock) {
    int why = EEXIST;
    for (int n = 0; n < 10 && why == EEXIST; ++n) {
        const QString candidate =
            path + QLatin1Char('~') + (n == 0 ? QString() : QString::number(n));
        PosixFile file;
        why = file.Open(Encoded(candidate), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (why != 0) continue;
        copy = candidate;
        why = WriteNew(file, old);
        if (why != 0) ::unlink(Encoded(copy).constData());
    }
    if (why == ENAMETOOLONG || why == EEXIST) {
        QByteArray name;
        why = CreateTemporary(path, Kind::WholeCopy, copyLock, name);
        if (why == 0) {
            // Left open, so that its lock holds until the write is done.
            copy = QFile::decodeName(name);
            why = copyLock.WriteAll(old);
            if (why == 0) why = copyLock.Sync();
            if (why != 0) ::unlink(name.constData());
        }
    }
    if (why == EACCES || why == EPERM || why == EROFS) {
        QString name = NameOf(path) + QStringLiteral("~XXXXXX");
        if (Encoded(name).size() > 255) name = QStringLiteral("RU_Ridudo-copy-XXXXXX");
        QByteArray encoded = Encoded(QDir::tempPath() + QLatin1Char('/') + name);
        PosixFile file;
        why = file.CreateUnique(encoded);
        copy = QFile::decodeName(encoded);
        if (why == 0) why = WriteNew(file, old);
        if (why != 0) ::unlink(encoded.constData());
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
// the save before the file is touched. The backup is the copy itself, given
// its name once the write is done.
Failure WriteInPlace(const QString& path, const QByteArray& bytes, BackupStep* backup) {
    PosixFile file;
    if (int why = file.Open(Encoded(path), O_RDWR)) return SystemFailure(why, path);
    struct stat info {};
    if (int why = file.Stat(info)) return SystemFailure(why, path);
    if (Failure refused = NotPlain(info, path); refused.failed()) return refused;
    QByteArray old;
    if (int why = file.ReadAll(old)) return SystemFailure(why, path);
    QString copy;
    PosixFile copyLock;
    if (Failure kept = KeepWholeCopy(path, old, copy, copyLock); kept.failed()) return kept;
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
    if (why == 0 && backup) MakeBackup(copy, *backup);
    ::unlink(Encoded(copy).constData());
    return why == 0 ? Failure{} : SystemFailure(why, path);
}

// Replaces the file by a temporary one renamed into place. In a folder where
// no new file may be made, an existing file is written in place instead.
Failure WriteReplacing(const QString& path, const QByteArray& bytes, const struct stat* old,
                       BackupStep* backup) {
    int createError = 0;
    const int why = ReplaceFrom(path, bytes, old, createError, backup);
    if (why == 0) return {};
    const bool folderShut = createError == EACCES || createError == EPERM;
    if (old && folderShut) return WriteInPlace(path, bytes, backup);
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

// Whether anything, a link that leads nowhere included, has the name.
bool NameTaken(const QString& path) {
    struct stat info {};
    return ::lstat(Encoded(path).constData(), &info) == 0;
}

// Writes the bytes to the file the path names, with the backup step when
// given. Before it, the temporary files of new texts that killed saves of
// the file (or of its backup) left are removed, so that their room counts;
// after a save that went through, the copies kept by a killed write in place
// too, which only then are no longer the file's one whole version.
Failure WriteFile(const QString& path, const QByteArray& bytes, BackupStep* backup) {
    QString target;
    if (Failure refused = Resolve(path, target); refused.failed()) return refused;
    QStringList ownFiles{NameOf(target)};
    if (backup && FolderOf(backup->name) == FolderOf(target)) ownFiles << NameOf(backup->name);
    const Temporaries left = FindTemporaries(FolderOf(target), ownFiles);
    for (const QByteArray& name : left.newTexts) RemoveIfStale(name);
    Failure written;
    struct stat info {};
    if (::stat(Encoded(target).constData(), &info) != 0) {
        if (errno != ENOENT) return FolderFailure(errno, target);
        written = WriteReplacing(target, bytes, nullptr, nullptr);
    } else if (Failure refused = NotPlain(info, path, target); refused.failed()) {
        return refused;
    } else if (int why = MayWrite(target)) {
        return SystemFailure(why, target, QStringLiteral("nothing was written"));
    } else {
        if (backup) backup->wanted = !NameTaken(backup->name);
        // Renaming a new file into place would give the other names of a hard
        // link the old text and the file to the user saving it. A second name
        // that is the file's own backup (a save was killed just after giving
        // it) is none of those: it keeps the old text.
        quint64 links = quint64(info.st_nlink);
        struct stat backupInfo {};
        if (backup && links == 2 && ::lstat(Encoded(backup->name).constData(), &backupInfo) == 0 &&
            backupInfo.st_dev == info.st_dev && backupInfo.st_ino == info.st_ino) {
            links = 1;
        }
        const WriteMode mode = ChooseWriteMode(true, links, uint(info.st_uid), uint(::geteuid()));
        written = mode == WriteMode::InPlace ? WriteInPlace(target, bytes, backup)
                                             : WriteReplacing(target, bytes, &info, backup);
    }
    if (!written.failed()) {
        for (const QByteArray& name : left.wholeCopies) RemoveIfStale(name);
    }
    return written;
}

}  // namespace

QString BackupName(const QString& path) {
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !AppInfo::IsPathSeparator(path.at(nameStart - 1))) --nameStart;
    if (path.size() - nameStart < 4) return path + QStringLiteral(".bak");
    return path.left(path.size() - 3) + QStringLiteral("bak");
}

QString BackupNote(const QString& path, const Failure& backup) {
    return QStringLiteral("%1 was saved, but no backup of the file as it was could be made: %2.")
        .arg(QDir::toNativeSeparators(path), backup.reason);
}

Failure KeepBackup(const QString& path) {
    const QString backup = BackupName(path);
    struct stat info {};
    if (NameTaken(backup)) return {};
    if (::stat(Encoded(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return CopyWhole(path, backup);
}

WriteMode ChooseWriteMode(bool exists, quint64 links, uint owner, uint user) {
    if (!exists) return WriteMode::Replace;
    return links > 1 || owner != user ? WriteMode::InPlace : WriteMode::Replace;
}

Failure Write(const QString& path, const QByteArray& bytes) {
    return WriteFile(path, bytes, nullptr);
}

Failure WriteWithBackup(const QString& path, const QByteArray& bytes, Failure* backupFailure) {
    BackupStep backup;
    backup.name = BackupName(path);
    const Failure written = WriteFile(path, bytes, &backup);
    if (backupFailure) *backupFailure = written.failed() ? Failure{} : backup.failure;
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
