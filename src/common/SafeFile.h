#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing the program's files safely, one way for every format:
// reads take plain files only and stop at a size limit; writes keep a
// one-time backup beside the file and go through a temporary file renamed
// into place, so a failure leaves the old file as it was. Where a rename
// would cost the file its hard links or its owner (see WriteMode), the file
// is written in place, with a whole copy of it kept until the write is done.
// Temporary files are hidden and named .RU_Ridudo-..., of one length whatever
// the file's name; a save that was killed leaves them behind, and the next
// save of the same file removes them (never those of a save still running,
// which holds a lock on them). A symbolic link is written through, also one
// that leads to no file yet. Failures carry the numbers the game's file
// errors have and a reason that names the file (or the folder) and what went
// wrong.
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

// The backup name of a file, always in the file's own folder: the file
// name's last three characters replaced by "bak" (city.map gives city.bak),
// or, for a name of fewer than four characters, the name followed by ".bak"
// (m gives m.bak), so that the backup never eats into the folder's name.
QString BackupName(const QString& path);

// Copies the file to its BackupName when it is a plain file and no backup
// exists yet. The copy is whole or not made at all.
Failure KeepBackup(const QString& path);

// What a save says when it went through but its one-time backup could not be
// made: the file saved, and why there is no backup.
QString BackupNote(const QString& path, const Failure& backup);

// How Write puts the new bytes in place of an existing file.
enum class WriteMode {
    // A temporary file renamed over the old one: whole or not at all.
    Replace,
    // The old file itself written over: keeps its other names (hard links)
    // and its owner, which a renamed file would lose. A whole copy of the old
    // file is kept beside it until the write is done.
    InPlace,
};
// The mode for a target: in place when it exists and has more than one name
// (links) or belongs to another user (owner) than the one saving (user).
WriteMode ChooseWriteMode(bool exists, quint64 links, uint owner, uint user);

// Writes the bytes, in the mode ChooseWriteMode gives for the file as it is
// now. Either the whole new file or the whole old one is left. A folder, a
// pipe or a device in the file's place is refused without being opened, and
// so is a file that may not be written. Where the folder may not be written
// to, an existing writable file is written in place all the same.
Failure Write(const QString& path, const QByteArray& bytes);

// Write with the one-time backup: when no backup exists yet, the old file
// gets the backup's name as a second name once the new text is safely on the
// disk (a copy only where the file system has no second names), so that the
// backup never takes the room the save needs. A backup made for a write that
// then failed is removed again, so that a failed save leaves the folder as it
// was. Why the backup could not be made goes to backupFailure (when given)
// for a save that went through; it never makes the save fail.
Failure WriteWithBackup(const QString& path, const QByteArray& bytes,
                        Failure* backupFailure = nullptr);

// Reads a whole plain file of at most maxSize bytes. A missing file is
// kFileNotFound; a folder, pipe or device is refused without being opened
// (a pipe would never end); a larger file is refused before it is read.
Failure Read(const QString& path, qint64 maxSize, QByteArray& bytes);

}  // namespace SafeFile
