// Safe reading and writing: numbers and reasons of failures, the one-time
// backup, whole-or-nothing writes, and reads that take plain files only.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "SafeFile.h"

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

}  // namespace

class SafeFileTest : public QObject {
    Q_OBJECT

private slots:
    void writeFailures_data();
    void writeFailures();
    void writeReplacesWholeAndKeepsOneBackup();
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
