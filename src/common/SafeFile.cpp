#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

#include "AppInfo.h"

namespace SafeFile {

namespace {

// Where a file could not be written, the cause is read off the file system
// (not errno, which the toolkit's calls need not keep): a missing folder, a
// folder or file that may not be written, or a full disk.
long WriteErrorNumber(QFileDevice::FileError error, const QString& path) {
    if (error == QFileDevice::ResourceError) return kDiskFull;
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists() || !folder.isDir()) return kPathNotFound;
    if (file.exists() && (file.isDir() || !file.isWritable())) {
        return file.isDir() ? kPathFileAccess : kPermissionDenied;
    }
    if (!folder.isWritable()) return kPermissionDenied;
    return kPathFileAccess;
}

Failure WriteFailure(const QFileDevice& file, const QString& path) {
    return {WriteErrorNumber(file.error(), path), file.errorString()};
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

Failure KeepBackup(const QString& path) {
    const QString backup = AppInfo::BackupName(path);
    if (QFileInfo::exists(backup) || !QFileInfo::exists(path)) return {};
    QFile source(path);
    if (source.copy(backup)) return {};
    return WriteFailure(source, backup);
}

Failure Write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return WriteFailure(file, path);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const Failure failure = WriteFailure(file, path);
        file.cancelWriting();
        return failure;
    }
    return {};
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
