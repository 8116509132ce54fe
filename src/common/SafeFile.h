#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing the program's files safely, one way for every format:
// reads take plain files only and stop at a size limit; writes keep a
// one-time backup and go through a temporary file renamed into place, so a
// failure leaves the old file as it was. Failures carry the numbers the
// game's file errors have and the system's reason.
namespace SafeFile {

// File error numbers.
constexpr long kDiskFull = 61;
constexpr long kPermissionDenied = 70;
constexpr long kPathFileAccess = 75;
constexpr long kPathNotFound = 76;
constexpr long kFileNotFound = 53;

struct Failure {
    long number = 0;  // 0: no failure
    QString reason;
    bool failed() const { return number != 0; }
};

// Copies the file to its backup name (last three characters "bak") when it
// exists and no backup does yet.
Failure KeepBackup(const QString& path);
// Writes the bytes whole or not at all.
Failure Write(const QString& path, const QByteArray& bytes);

// Reads a whole plain file of at most maxSize bytes. A missing file is
// kFileNotFound; a folder, pipe or device is refused without being opened
// (a pipe would never end); a larger file is refused before it is read.
Failure Read(const QString& path, qint64 maxSize, QByteArray& bytes);

}  // namespace SafeFile
