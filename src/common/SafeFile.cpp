#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "AppInfo.h"

namespace SafeFile {

namespace {

// Where a file could not be written, the cause is read off the file system
// (not errno, which the toolkit's calls need not keep): a missing folder, a
// folder or file that may not be written, or a full disk. Where the folder is
// the cause, the reason names it: the system's own text names neither the
// file nor the folder.
Failure WriteFailure(QFileDevice::FileError error, const QString& systemReason,
                     const QString& path) {
    if (error == QFileDevice::ResourceError) return {kDiskFull, systemReason};
    const QFileInfo file(path);
    const QString folderPath = file.absolutePath();
    const QFileInfo folder(folderPath);
    if (!folder.exists()) {
        return {kPathNotFound, QStringLiteral("The folder %1 does not exist").arg(folderPath)};
    }
    if (!folder.isDir()) {
        return {kPathNotFound, QStringLiteral("%1 is not a folder").arg(folderPath)};
    }
    if (file.exists() && file.isDir()) return {kPathFileAccess, systemReason};
    if (file.exists() && !file.isWritable()) return {kPermissionDenied, systemReason};
    if (!folder.isWritable()) {
        return {kPermissionDenied,
                QStringLiteral("The folder %1 may not be written to").arg(folderPath)};
    }
    return {kPathFileAccess, systemReason};
}

Failure WriteFailure(const QFileDevice& file, const QString& path) {
    return WriteFailure(file.error(), file.errorString(), path);
}

// The mode for the file at path as it is now. Only a plain file is written
// in place; anything else is left to the replacing write, which refuses it.
WriteMode ModeFor(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return WriteMode::Replace;
    }
    return ChooseWriteMode(true, quint64(info.st_nlink), uint(info.st_uid), uint(::geteuid()));
#else
    Q_UNUSED(path);
    return WriteMode::Replace;
#endif
}

// Writes the file itself: it keeps its links, owner and permissions. A
// failure part way leaves it damaged; the backup that the callers keep
// before every write is then what the user can go back to.
Failure WriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return WriteFailure(file, path);
    if (file.write(bytes) != bytes.size() || !file.flush()) return WriteFailure(file, path);
#ifdef Q_OS_UNIX
    // A full disk or a network folder may only say so when the data go out.
    if (::fsync(file.handle()) != 0) {
        const int why = errno;
        return WriteFailure(why == ENOSPC ? QFileDevice::ResourceError : QFileDevice::WriteError,
                            QString::fromLocal8Bit(std::strerror(why)), path);
    }
#endif
    file.close();
    if (file.error() != QFileDevice::NoError) return WriteFailure(file, path);
    return {};
}

// Writes a temporary file beside the target and renames it into place, so a
// failure leaves the old file as it was. In a folder where no new file may be
// made, an existing writable file is written directly instead.
Failure WriteReplacing(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return WriteFailure(file, path);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const Failure failure = WriteFailure(file, path);
        file.cancelWriting();
        return failure;
    }
    return {};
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

}  // namespace

QString BackupName(const QString& path) {
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !AppInfo::IsPathSeparator(path.at(nameStart - 1))) --nameStart;
    if (path.size() - nameStart < 4) return path + QStringLiteral(".bak");
    return path.left(path.size() - 3) + QStringLiteral("bak");
}

Failure KeepBackup(const QString& path) {
    const QString backup = BackupName(path);
    if (QFileInfo::exists(backup) || !QFileInfo::exists(path)) return {};
    QFile source(path);
    if (source.copy(backup)) return {};
    return WriteFailure(source, backup);
}

WriteMode ChooseWriteMode(bool exists, quint64 links, uint owner, uint user) {
    if (!exists) return WriteMode::Replace;
    return links > 1 || owner != user ? WriteMode::InPlace : WriteMode::Replace;
}

Failure Write(const QString& path, const QByteArray& bytes) {
    // Renaming a new file into place would give the other names of a hard
    // link the old text and the file to the user saving it. The callers have
    // kept a backup before they write, which is the safety net of a write in
    // place.
    if (ModeFor(path) == WriteMode::InPlace) return WriteInPlace(path, bytes);
    return WriteReplacing(path, bytes);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {file.error() == QFileDevice::PermissionsError || !info.isReadable()
                    ? kPermissionDenied
                    : kPathFileAccess,
                file.errorString()};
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
