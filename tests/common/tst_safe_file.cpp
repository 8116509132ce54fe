// Safe reading and writing: numbers and reasons of failures, the one-time
// backup beside the file, whole-or-nothing writes, writes that keep hard links
// and owners, and reads that take plain files only.
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "SafeFile.h"
#include "SmallDisk.h"

namespace {

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

struct stat StatOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A folder made read-only for the life of the guard, and writable again
// afterwards so that the scratch folder can be removed.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : mPath(QFile::encodeName(path)) {
        ::chmod(mPath.constData(), 0555);
    }
    ~ReadOnlyFolder() { ::chmod(mPath.constData(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QByteArray mPath;
};

// The hidden temporary files in a folder.
QStringList Temporaries(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".RU_Ridudo-*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// The name a save of the file called name gives its temporary files of the
// kind (n: a new text, c: a copy kept while written in place), with the six
// random characters given.
QString TemporaryName(const QString& name, char kind, const char* random) {
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(name), QCryptographicHash::Sha256).toHex();
    return QStringLiteral(".RU_Ridudo-%1-%2-%3")
        .arg(QString::fromLatin1(key.left(16)), QChar::fromLatin1(kind),
             QString::fromLatin1(random));
}

// The system's super-user may write anywhere: permission tests mean nothing
// for it.
#define SKIP_AS_SUPERUSER()                                                          \
    do {                                                                             \
        if (::geteuid() == 0) QSKIP("the super-user is not stopped by permissions"); \
    } while (false)

}  // namespace

class SafeFileTest : public QObject {
    Q_OBJECT

private slots:
    void writeFailures_data();
    void writeFailures();
    void writeReplacesWholeAndKeepsOneBackup();
    void backupName_data();
    void backupName();
    void backupStaysInTheFilesFolder();
    void writeMode_data();
    void writeMode();
    void writeKeepsHardLinks();
    void writeKeepsAnotherUsersFile();
    void writeFailureNamesTheFolder_data();
    void writeFailureNamesTheFolder();
    void writableFileInReadOnlyFolder();
    void fullDisk_data();
    void fullDisk();
    void fullDiskWithRoomForTheCopyOnly();
    void killedInPlaceWriteLeavesAWholeVersion();
    void refusesWhatIsNotAPlainFile_data();
    void refusesWhatIsNotAPlainFile();
    void failedWriteLeavesNoBackup();
    void writableFileInReadOnlyFolderAsOrdinaryUser();
    void backupTakesNoRoom_data();
    void backupTakesNoRoom();
    void backupCopiedWhereNoSecondName();
    void longNames_data();
    void longNames();
    void staleTemporaries_data();
    void staleTemporaries();
    void killedSavesLeaveNothingForGood();
    void backupThatIsTheFileStays();
    void linkToNoFile_data();
    void linkToNoFile();
    void readFailures_data();
    void readFailures();
    void readsPlainFileUpToLimit();
};

void SafeFileTest::writeFailures_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<long>("number");
    QTest::newRow("missing folder") << "missing/x.map" << SafeFile::kPathNotFound;
    QTest::newRow("target is a folder") << "folder" << SafeFile::kPathFileAccess;
    QTest::newRow("folder part is a file") << "plain.txt/x.map" << SafeFile::kPathNotFound;
}

void SafeFileTest::writeFailures() {
    QFETCH(QString, target);
    QFETCH(long, number);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    WriteAll(dir.filePath(QStringLiteral("plain.txt")), "text");
    const SafeFile::Failure failure = SafeFile::Write(dir.filePath(target), "new");
    QVERIFY(failure.failed());
    QCOMPARE(failure.number, number);
    QVERIFY(!failure.reason.isEmpty());
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("plain.txt"))), QByteArray("text"));
}

void SafeFileTest::writeReplacesWholeAndKeepsOneBackup() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("town.map"));
    const QString backup = dir.filePath(QStringLiteral("town.bak"));
    QVERIFY(!SafeFile::KeepBackup(path).failed());  // nothing to keep yet
    QVERIFY(!QFile::exists(backup));
    QVERIFY(!SafeFile::Write(path, "first").failed());
    QVERIFY(!SafeFile::KeepBackup(path).failed());
    QVERIFY(!SafeFile::Write(path, "second").failed());
    QVERIFY(!SafeFile::KeepBackup(path).failed());
    QVERIFY(!SafeFile::Write(path, "third").failed());
    QCOMPARE(ReadAll(path), QByteArray("third"));
    QCOMPARE(ReadAll(backup), QByteArray("first"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void SafeFileTest::backupName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("backup");
    QTest::newRow("map") << "/maps/city.map"
                         << "/maps/city.bak";
    QTest::newRow("scenario") << "c:/x/war.sce"
                              << "c:/x/war.bak";
    QTest::newRow("four characters") << "/x/sub/abcd"
                                     << "/x/sub/abak";
    QTest::newRow("no extension") << "/maps/cityname"
                                  << "/maps/citynbak";
    QTest::newRow("hidden, four characters") << "/x/.map"
                                             << "/x/.bak";
    QTest::newRow("three characters") << "/x/sub/abc"
                                      << "/x/sub/abc.bak";
    QTest::newRow("one character") << "/x/sub/m"
                                   << "/x/sub/m.bak";
    QTest::newRow("named bak") << "/x/bak"
                               << "/x/bak.bak";
    QTest::newRow("relative, short") << "sub/ab"
                                     << "sub/ab.bak";
    QTest::newRow("no folder, short") << "ab"
                                      << "ab.bak";
    QTest::newRow("no folder") << "town.map"
                               << "town.bak";
}

void SafeFileTest::backupName() {
    QFETCH(QString, path);
    QFETCH(QString, backup);
    QCOMPARE(SafeFile::BackupName(path), backup);
}

// A file with a short name keeps its backup beside it, not in the folder
// above under a name cut out of the folder's own.
void SafeFileTest::backupStaysInTheFilesFolder() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString path = dir.filePath(QStringLiteral("sub/m"));
    WriteAll(path, "old");
    QVERIFY(!SafeFile::KeepBackup(path).failed());
    QVERIFY(!SafeFile::Write(path, "new").failed());
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("sub/m.bak"))), QByteArray("old"));
    QCOMPARE(ReadAll(path), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void SafeFileTest::writeMode_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<quint64>("links");
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("user");
    QTest::addColumn<SafeFile::WriteMode>("mode");
    using SafeFile::WriteMode;
    QTest::newRow("new file") << false << quint64(0) << 0u << 1000u << WriteMode::Replace;
    QTest::newRow("own file") << true << quint64(1) << 1000u << 1000u << WriteMode::Replace;
    QTest::newRow("hard link") << true << quint64(2) << 1000u << 1000u << WriteMode::InPlace;
    QTest::newRow("many links") << true << quint64(7) << 1000u << 1000u << WriteMode::InPlace;
    QTest::newRow("another user's") << true << quint64(1) << 1001u << 1000u << WriteMode::InPlace;
    QTest::newRow("a user's, saved by the super-user")
        << true << quint64(1) << 1000u << 0u << WriteMode::InPlace;
    QTest::newRow("super-user's own") << true << quint64(1) << 0u << 0u << WriteMode::Replace;
}

void SafeFileTest::writeMode() {
    QFETCH(bool, exists);
    QFETCH(quint64, links);
    QFETCH(uint, owner);
    QFETCH(uint, user);
    QFETCH(SafeFile::WriteMode, mode);
    QCOMPARE(SafeFile::ChooseWriteMode(exists, links, owner, user), mode);
}

// Both names of a hard link see what was saved; the backup holds the old text.
void SafeFileTest::writeKeepsHardLinks() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("town.map"));
    const QString other = dir.filePath(QStringLiteral("other.map"));
    WriteAll(path, "old text");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const ino_t node = StatOf(path).st_ino;
    QVERIFY(!SafeFile::KeepBackup(path).failed());
    QVERIFY(!SafeFile::Write(path, "new").failed());
    QCOMPARE(ReadAll(path), QByteArray("new"));
    QCOMPARE(ReadAll(other), QByteArray("new"));
    QCOMPARE(StatOf(path).st_ino, node);
    QCOMPARE(StatOf(path).st_nlink, nlink_t(2));
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("town.bak"))), QByteArray("old text"));
}

// Only the super-user can give a file to someone else to try this.
void SafeFileTest::writeKeepsAnotherUsersFile() {
    if (::geteuid() != 0) QSKIP("needs the super-user to give the file to another user");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("town.map"));
    WriteAll(path, "old text");
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    QVERIFY(!SafeFile::KeepBackup(path).failed());
    QVERIFY(!SafeFile::Write(path, "new").failed());
    QCOMPARE(ReadAll(path), QByteArray("new"));
    QCOMPARE(StatOf(path).st_uid, uid_t(65534));
    QCOMPARE(StatOf(path).st_gid, gid_t(65534));
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("town.bak"))), QByteArray("old text"));
}

// Where the folder is why nothing could be written, the reason names it.
void SafeFileTest::writeFailureNamesTheFolder_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("reason");  // %1: the scratch folder
    QTest::newRow("missing folder") << "missing/x.map" << false << SafeFile::kPathNotFound
                                    << "The folder %1/missing does not exist";
    QTest::newRow("folder part is a file")
        << "plain.txt/x.map" << false << SafeFile::kPathNotFound << "%1/plain.txt is not a folder";
    QTest::newRow("new file in a read-only folder")
        << "ro/new.map" << true << SafeFile::kPermissionDenied
        << "The folder %1/ro may not be written to";
}

void SafeFileTest::writeFailureNamesTheFolder() {
    QFETCH(QString, target);
    QFETCH(bool, readOnly);
    QFETCH(long, number);
    QFETCH(QString, reason);
    if (readOnly) SKIP_AS_SUPERUSER();
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    WriteAll(dir.filePath(QStringLiteral("plain.txt")), "text");
    ReadOnlyFolder guard(dir.filePath(QStringLiteral("ro")));
    const SafeFile::Failure failure = SafeFile::Write(dir.filePath(target), "new");
    QCOMPARE(failure.number, number);
    QCOMPARE(failure.reason, reason.arg(dir.path()));
    QVERIFY(!QFile::exists(dir.filePath(target)));
}

// A file that may be written in a folder that may not: written in place,
// since no temporary file can be made beside it. No backup can be made
// there either, and the failure says why.
void SafeFileTest::writableFileInReadOnlyFolder() {
    SKIP_AS_SUPERUSER();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ro"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QString path = folder + QStringLiteral("/town.map");
    WriteAll(path, "old text");
    ReadOnlyFolder guard(folder);
    const SafeFile::Failure backup = SafeFile::KeepBackup(path);
    QCOMPARE(backup.number, SafeFile::kPermissionDenied);
    QCOMPARE(backup.reason, QStringLiteral("The folder %1 may not be written to").arg(folder));
    const SafeFile::Failure written = SafeFile::Write(path, "new");
    QVERIFY2(!written.failed(), qPrintable(written.reason));
    QCOMPARE(ReadAll(path), QByteArray("new"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("town.map")});
}

// The names in a folder, the scratch file of SmallDisk left out.
QStringList Names(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral("filler"));
    return names;
}

// On a full disk a save leaves the old file whole, says so with the file's
// name and the reason, and leaves no half-written file, copy or new backup.
void SafeFileTest::fullDisk_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("backupBefore");
    QTest::newRow("own file") << "own" << false;
    QTest::newRow("own file, backup made earlier") << "own" << true;
    QTest::newRow("hard link") << "link" << false;
    QTest::newRow("hard link, backup made earlier") << "link" << true;
    QTest::newRow("another user's file") << "owner" << true;
    QTest::newRow("new file") << "new" << false;
}

void SafeFileTest::fullDisk() {
    QFETCH(QString, kind);
    QFETCH(bool, backupBefore);
    SmallDisk disk;
    if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
    const QString path = disk.FilePath(QStringLiteral("doc.map"));
    const QByteArray old(3000, 'o');
    QStringList expected;
    if (kind != QLatin1String("new")) {
        WriteAll(path, old);
        expected << QStringLiteral("doc.map");
    }
    if (kind == QLatin1String("link")) {
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(disk.FilePath(QStringLiteral("other.map"))).constData()),
                 0);
        expected << QStringLiteral("other.map");
    }
    if (kind == QLatin1String("owner")) {
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    if (backupBefore) {
        WriteAll(disk.FilePath(QStringLiteral("doc.bak")), "oldest");
        expected << QStringLiteral("doc.bak");
    }
    expected.sort();
    QVERIFY(disk.Fill());
    SafeFile::Failure backup;
    const SafeFile::Failure failure =
        SafeFile::WriteWithBackup(path, QByteArray(20000, 'n'), &backup);
    QCOMPARE(failure.number, SafeFile::kDiskFull);
    QVERIFY2(failure.reason.contains(path) && failure.reason.contains(QStringLiteral("Disk full")),
             qPrintable(failure.reason));
    QCOMPARE(Names(disk.FilePath(QString())), expected);
    if (kind != QLatin1String("new")) QCOMPARE(ReadAll(path), old);
    if (backupBefore) QCOMPARE(ReadAll(disk.FilePath(QStringLiteral("doc.bak"))), "oldest");
}

// A file with two names, written in place, where the disk has room for the
// copy kept while it is written but not for the longer new text: the space
// is asked for before the file is touched.
void SafeFileTest::fullDiskWithRoomForTheCopyOnly() {
    SmallDisk disk;
    if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
    const QString path = disk.FilePath(QStringLiteral("doc.map"));
    const QByteArray old(3000, 'o');
    WriteAll(path, old);
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(disk.FilePath(QStringLiteral("other.map"))).constData()),
             0);
    QVERIFY(disk.Fill(4096));
    disk.Free();
    const SafeFile::Failure failure = SafeFile::Write(path, QByteArray(20000, 'n'));
    QCOMPARE(failure.number, SafeFile::kDiskFull);
    QVERIFY2(failure.reason.contains(path), qPrintable(failure.reason));
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(Names(disk.FilePath(QString())),
             (QStringList{QStringLiteral("doc.map"), QStringLiteral("other.map")}));
    // With the room back the same save goes through, links and all.
    QFile::remove(disk.FilePath(QStringLiteral("filler")));
    QVERIFY(!SafeFile::Write(path, QByteArray(20000, 'n')).failed());
    QCOMPARE(ReadAll(disk.FilePath(QStringLiteral("other.map"))), QByteArray(20000, 'n'));
}

// A save in place killed at any moment leaves one whole version: the file
// itself, or the copy kept beside it while it was written.
void SafeFileTest::killedInPlaceWriteLeavesAWholeVersion() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.map"));
    const QByteArray first(4 << 20, 'a');
    const QByteArray second(4 << 20, 'b');
    WriteAll(path, first);
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(dir.filePath(QStringLiteral("other.map"))).constData()),
             0);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (int i = 0;; ++i) SafeFile::Write(path, i % 2 == 0 ? second : first);
        }
        ::usleep(useconds_t(20000 + 7000 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        bool whole = false;
        const QStringList names = QDir(dir.path()).entryList(QDir::Files);
        for (const QString& name : names) {
            const QByteArray text = ReadAll(dir.filePath(name));
            whole = whole || text == first || text == second;
        }
        QVERIFY2(whole, qPrintable(QStringLiteral("round %1: no whole version among %2")
                                       .arg(round)
                                       .arg(names.join(QStringLiteral(", ")))));
        // Put back what a user would go back to.
        WriteAll(path, first);
        for (const QString& name : names) {
            if (name.contains(QLatin1Char('~'))) QFile::remove(dir.filePath(name));
        }
    }
}

// A pipe, a device or a folder where the file was is refused without being
// opened (a pipe would hold the save for ever) or replaced, by name.
void SafeFileTest::refusesWhatIsNotAPlainFile_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("what");
    QTest::newRow("pipe") << "pipe.map"
                          << "is a pipe (FIFO)";
    QTest::newRow("link to a device") << "device.map"
                                      << "is a device";
    QTest::newRow("folder") << "folder.map"
                            << "is a folder";
}

void SafeFileTest::refusesWhatIsNotAPlainFile() {
    QFETCH(QString, target);
    QFETCH(QString, what);
    QTemporaryDir dir;
    QCOMPARE(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.map"))).constData(), 0600), 0);
    QCOMPARE(::symlink("/dev/null",
                       QFile::encodeName(dir.filePath(QStringLiteral("device.map"))).constData()),
             0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.map")));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);
    const QString path = dir.filePath(target);
    const SafeFile::Failure failure = SafeFile::WriteWithBackup(path, "new");
    QCOMPARE(failure.number, SafeFile::kPathFileAccess);
    QVERIFY2(failure.reason.contains(what), qPrintable(failure.reason));
    QVERIFY2(failure.reason.contains(target), qPrintable(failure.reason));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System), before);
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists());
    QVERIFY(S_ISCHR(StatOf(QStringLiteral("/dev/null")).st_mode));
}

// A file that may not be written: refused by name, and the backup made for
// the save is not left behind.
void SafeFileTest::failedWriteLeavesNoBackup() {
    QTemporaryDir dir;
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath(QStringLiteral("town.map"));
    WriteAll(path, "old text");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    SafeFile::Failure failure;
    {
        AsOrdinaryUser user;
        failure = SafeFile::WriteWithBackup(path, "new");
    }
    QCOMPARE(failure.number, SafeFile::kPermissionDenied);
    QVERIFY2(failure.reason.contains(path), qPrintable(failure.reason));
    QCOMPARE(ReadAll(path), QByteArray("old text"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("town.map")});
}

// A writable file in a folder that may not be written, saved by an ordinary
// user (also when the tests run as the super-user): written in place.
void SafeFileTest::writableFileInReadOnlyFolderAsOrdinaryUser() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ro"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QString path = folder + QStringLiteral("/town.map");
    WriteAll(path, "old text");
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ReadOnlyFolder guard(folder);
    SafeFile::Failure written;
    SafeFile::Failure backup;
    {
        AsOrdinaryUser user;
        written = SafeFile::WriteWithBackup(path, "new", &backup);
    }
    QVERIFY2(!written.failed(), qPrintable(written.reason));
    QCOMPARE(ReadAll(path), QByteArray("new"));
    // Saved all the same; the backup that could not be made says why.
    QCOMPARE(backup.number, SafeFile::kPermissionDenied);
    QCOMPARE(backup.reason, QStringLiteral("The folder %1 may not be written to").arg(folder));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("town.map")});
}

// A disk with room (or a file entry) for the new text but not for a copy of
// the old one as well: the backup is a second name for the old file, which
// takes no room, so the save goes through with its backup. Where even a
// second name cannot be had (a tmpfs counts each name against its files),
// the save goes through without one and says why.
void SafeFileTest::backupTakesNoRoom_data() {
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<bool>("fillRoom");
    QTest::addColumn<bool>("backupMade");
    QTest::newRow("last free room") << QByteArray("size=64k") << true << true;
    // The folder, the file and one more.
    QTest::newRow("last free file") << QByteArray("size=64k,nr_inodes=3") << false << false;
}

void SafeFileTest::backupTakesNoRoom() {
    QFETCH(QByteArray, options);
    QFETCH(bool, fillRoom);
    QFETCH(bool, backupMade);
    SmallDisk disk(options.constData());
    if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
    const QString path = disk.FilePath(QStringLiteral("doc.map"));
    const QByteArray old(3000, 'o');
    const QByteArray text(20000, 'n');
    WriteAll(path, old);
    const ino_t node = StatOf(path).st_ino;
    if (fillRoom) {
        QVERIFY(disk.Fill(text.size()));
        disk.Free();
    }
    SafeFile::Failure backup;
    const SafeFile::Failure written = SafeFile::WriteWithBackup(path, text, &backup);
    QVERIFY2(!written.failed(), qPrintable(written.reason));
    QCOMPARE(ReadAll(path), text);
    const QString backupPath = disk.FilePath(QStringLiteral("doc.bak"));
    if (!backupMade) {
        QCOMPARE(backup.number, SafeFile::kDiskFull);
        QCOMPARE(backup.reason, backupPath + QStringLiteral(": Disk full"));
        QCOMPARE(Names(disk.FilePath(QString())), QStringList{QStringLiteral("doc.map")});
        return;
    }
    QVERIFY2(!backup.failed(), qPrintable(backup.reason));
    QCOMPARE(ReadAll(backupPath), old);
    QCOMPARE(StatOf(backupPath).st_ino, node);
    QCOMPARE(Names(disk.FilePath(QString())),
             (QStringList{QStringLiteral("doc.bak"), QStringLiteral("doc.map")}));
}

// Where the old file can have no second name there (here: the backup's
// folder, beside a link, lies on another file system), the backup is a copy.
void SafeFileTest::backupCopiedWhereNoSecondName() {
    SmallDisk disk;
    if (!disk.Mounted()) QSKIP(qPrintable(disk.Reason()));
    QTemporaryDir dir;
    const QString target = disk.FilePath(QStringLiteral("doc.map"));
    const QString link = dir.filePath(QStringLiteral("doc.map"));
    WriteAll(target, "old text");
    QVERIFY(QFile::link(target, link));
    SafeFile::Failure backup;
    QVERIFY(!SafeFile::WriteWithBackup(link, "new", &backup).failed());
    QVERIFY2(!backup.failed(), qPrintable(backup.reason));
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("doc.bak"))), QByteArray("old text"));
    QCOMPARE(ReadAll(target), QByteArray("new"));
    QVERIFY(QFileInfo(link).isSymLink());
}

// Names as long as the file system allows save like any other: the names of
// temporary files do not grow with them.
void SafeFileTest::longNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hardLink");
    const QString map = QStringLiteral(".map");
    QTest::newRow("248 bytes") << QString(244, QLatin1Char('c')) + map << false;
    QTest::newRow("255 bytes") << QString(251, QLatin1Char('c')) + map << false;
    QTest::newRow("255 bytes, written in place") << QString(251, QLatin1Char('c')) + map << true;
    // 83 characters of three bytes each.
    QTest::newRow("255 bytes, not Latin-1")
        << QStringLiteral("xx") + QString(83, QChar(0x8857)) + map << false;
}

void SafeFileTest::longNames() {
    QFETCH(QString, name);
    QFETCH(bool, hardLink);
    QTemporaryDir dir;
    QVERIFY(QFile::encodeName(name).size() >= 248);
    const QString path = dir.filePath(name);
    QVERIFY2(!SafeFile::WriteWithBackup(path, "first").failed(), "first save");
    if (hardLink) {
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("other.map"))).constData()),
                 0);
    }
    const SafeFile::Failure second = SafeFile::WriteWithBackup(path, "second");
    QVERIFY2(!second.failed(), qPrintable(second.reason));
    QCOMPARE(ReadAll(path), QByteArray("second"));
    QCOMPARE(ReadAll(SafeFile::BackupName(path)), QByteArray("first"));
    if (hardLink) QCOMPARE(ReadAll(dir.filePath(QStringLiteral("other.map"))), "second");
    QCOMPARE(Temporaries(dir.path()), QStringList());
}

// What a save finds of temporary files: only those its own program gave the
// same file (or its backup) and that no running save holds are removed. A
// copy kept while a file was written in place may be the file's one whole
// version: it goes only once the save went through.
void SafeFileTest::staleTemporaries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("removed");
    QTest::newRow("new text of a killed save")
        << TemporaryName(QStringLiteral("doc.map"), 'n', "aB3xYz") << false << true;
    QTest::newRow("new backup of a killed save")
        << TemporaryName(QStringLiteral("doc.bak"), 'n', "Qq0000") << false << true;
    QTest::newRow("copy of a killed write in place")
        << TemporaryName(QStringLiteral("doc.map"), 'c', "zzzzzz") << false << true;
    QTest::newRow("a running save's")
        << TemporaryName(QStringLiteral("doc.map"), 'n', "live01") << true << false;
    QTest::newRow("another file's")
        << TemporaryName(QStringLiteral("other.map"), 'n', "aB3xYz") << false << false;
    QTest::newRow("another kind") << TemporaryName(QStringLiteral("doc.map"), 'x', "aB3xYz")
                                  << false << false;
    QTest::newRow("longer than ours")
        << TemporaryName(QStringLiteral("doc.map"), 'n', "aB3xYz7") << false << false;
    // The name other programs (rsync among them) give their temporary files.
    QTest::newRow("old or foreign pattern") << ".doc.map.aB3xYz" << false << false;
    QTest::newRow("the user's own copy") << "doc.map~" << false << false;
}

void SafeFileTest::staleTemporaries() {
    QFETCH(QString, name);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.map"));
    WriteAll(path, "old");
    const QString left = dir.filePath(name);
    WriteAll(left, "left over");
    QFile holder(left);
    if (locked) {
        QVERIFY(holder.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    }
    QVERIFY(!SafeFile::WriteWithBackup(path, "new").failed());
    QCOMPARE(QFileInfo::exists(left), !removed);
    QCOMPARE(ReadAll(path), QByteArray("new"));
}

// Saves killed at any moment leave temporary files; the next save of the
// file removes every one, and leaves the file whole and its backup as it
// was, also when a save was killed just after the backup got its name.
void SafeFileTest::killedSavesLeaveNothingForGood() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.map"));
    const QByteArray first(4 << 20, 'a');
    const QByteArray second(4 << 20, 'b');
    WriteAll(path, first);
    int leftBehind = 0;
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (int i = 0;; ++i) SafeFile::WriteWithBackup(path, i % 2 == 0 ? second : first);
        }
        ::usleep(useconds_t(15000 + 9000 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        leftBehind += int(Temporaries(dir.path()).size());
        QVERIFY(!SafeFile::WriteWithBackup(path, "third").failed());
        QCOMPARE(Names(dir.path()),
                 (QStringList{QStringLiteral("doc.bak"), QStringLiteral("doc.map")}));
        QCOMPARE(ReadAll(path), QByteArray("third"));
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("doc.bak"))), first);
        WriteAll(path, first);
    }
    qInfo("temporary files left by 8 killed saves: %d", leftBehind);
}

// A save killed after the backup got its name but before the new file got
// the file's: the file and its backup are one file with two names. The next
// save replaces the file and leaves the backup as it was, rather than write
// the file in place for the sake of its second name.
void SafeFileTest::backupThatIsTheFileStays() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.map"));
    const QString backup = dir.filePath(QStringLiteral("doc.bak"));
    WriteAll(path, "old");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()), 0);
    QVERIFY(!SafeFile::WriteWithBackup(path, "new").failed());
    QCOMPARE(ReadAll(path), QByteArray("new"));
    QCOMPARE(ReadAll(backup), QByteArray("old"));
}

// A symbolic link to a file that is not there yet is written through: the
// file it names is made and the link stays, as for a link to a file.
void SafeFileTest::linkToNoFile_data() {
    QTest::addColumn<QString>("linkTarget");  // %1: the scratch folder
    QTest::addColumn<QString>("made");        // the file the save makes
    QTest::newRow("relative") << "real.map"
                              << "real.map";
    QTest::newRow("absolute") << "%1/real.map"
                              << "real.map";
    QTest::newRow("into a folder") << "sub/real.map"
                                   << "sub/real.map";
    QTest::newRow("up and down") << "sub/../sub/real.map"
                                 << "sub/real.map";
    QTest::newRow("through a second link") << "second.map"
                                           << "real.map";
    // Empty: nothing can be made; the folder is named.
    QTest::newRow("into a missing folder") << "none/real.map"
                                           << "";
}

void SafeFileTest::linkToNoFile() {
    QFETCH(QString, linkTarget);
    QFETCH(QString, made);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(QStringLiteral("real.map"), dir.filePath(QStringLiteral("second.map"))));
    const QString link = dir.filePath(QStringLiteral("doc.map"));
    QVERIFY(QFile::link(linkTarget.arg(dir.path()), link));
    SafeFile::Failure backup;
    const SafeFile::Failure written = SafeFile::WriteWithBackup(link, "new", &backup);
    if (made.isEmpty()) {
        QCOMPARE(written.number, SafeFile::kPathNotFound);
        QCOMPARE(written.reason,
                 QStringLiteral("The folder %1/none does not exist").arg(dir.path()));
        QVERIFY(QFileInfo(link).isSymLink());
        return;
    }
    QVERIFY2(!written.failed(), qPrintable(written.reason));
    QVERIFY(!backup.failed());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadAll(dir.filePath(made)), QByteArray("new"));
    QCOMPARE(ReadAll(link), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("doc.bak"))));
    // Saved again, the file behind the link is replaced and backed up.
    QVERIFY(!SafeFile::WriteWithBackup(link, "newer").failed());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadAll(dir.filePath(made)), QByteArray("newer"));
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("doc.bak"))), QByteArray("new"));
}

void SafeFileTest::readFailures_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "none.sce" << SafeFile::kFileNotFound << "File not found";
    QTest::newRow("folder") << "folder" << SafeFile::kPathFileAccess << "Is a directory";
    QTest::newRow("pipe") << "pipe" << SafeFile::kPathFileAccess << "Not a plain file";
    QTest::newRow("too large") << "large.txt" << SafeFile::kPathFileAccess
                               << "The file is larger than 1 MB.";
    // Neither link leads to a file; the system says why.
    QTest::newRow("link to nothing") << "dangling" << SafeFile::kFileNotFound << "File not found";
    QTest::newRow("symbolic link loop")
        << "loop" << SafeFile::kPathFileAccess << "Too many levels of symbolic links";
}

void SafeFileTest::readFailures() {
    QFETCH(QString, target);
    QFETCH(long, number);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A pipe nobody writes to: opening it would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600),
             0);
    WriteAll(dir.filePath(QStringLiteral("large.txt")), QByteArray(1024 * 1024 + 1, 'x'));
    QCOMPARE(::symlink("nothing",
                       QFile::encodeName(dir.filePath(QStringLiteral("dangling"))).constData()),
             0);
    QCOMPARE(::symlink("loop", QFile::encodeName(dir.filePath(QStringLiteral("loop"))).constData()),
             0);
    QByteArray bytes("left over");
    const SafeFile::Failure failure = SafeFile::Read(dir.filePath(target), 1024 * 1024, bytes);
    QCOMPARE(failure.number, number);
    QCOMPARE(failure.reason, reason);
    QVERIFY(bytes.isEmpty());
}

void SafeFileTest::readsPlainFileUpToLimit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exact.txt"));
    const QByteArray text(1024 * 1024, 'y');
    WriteAll(path, text);
    QByteArray bytes;
    QVERIFY(!SafeFile::Read(path, 1024 * 1024, bytes).failed());
    QCOMPARE(bytes, text);
    WriteAll(path, QByteArray());
    QVERIFY(!SafeFile::Read(path, 1024 * 1024, bytes).failed());
    QVERIFY(bytes.isEmpty());
}

QTEST_MAIN(SafeFileTest)
#include "tst_safe_file.moc"
