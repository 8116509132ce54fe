// The stamp a document keeps of its file, and the windows' question before
// they write over a file that another program changed since.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ChangedFileQuestion.h"
#include "FileStamp.h"
#include "ScriptedPrompt.h"

namespace {

// Opening with WriteOnly truncates the file. A failed QVERIFY here returns from this helper only,
// and the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sets the file's modification time, so that two versions can be told apart
// by their size or identity alone.
void SetModified(const QString& path, const QDateTime& when) {
    // Opened ReadWrite, not WriteOnly, so that setting the time keeps the bytes already in the
    // file.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// One fixed UTC time given to both versions in changes(). A version then differs only by size or
// identity, or by the one second the touch row adds.
const QDateTime kNoon = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

}  // namespace

// Checks FileStamp on its own, then ChangedFileQuestion::MayWrite driven by a ScriptedPrompt that
// records each question it is asked.
class FileStampTest : public QObject {
    Q_OBJECT

private slots:
    void defaultStampIsNeverChanged();
    void stampOfMissingFile();
    void changes_data();
    void changes();
    void question_data();
    void question();
};

void FileStampTest::defaultStampIsNeverChanged() {
    // A default stamp was never taken, so it has nothing to compare with and reports no change.
    const FileStamp stamp;
    QVERIFY(!stamp.IsTaken());
    QVERIFY(!stamp.ChangedOnDisk());
    QVERIFY(stamp == FileStamp());
}

void FileStampTest::stampOfMissingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.map"));
    // A stamp is still taken for a missing path. It keeps the path and that nothing was there,
    // reports no change while the file stays absent, and differs from a default stamp.
    const FileStamp stamp = FileStamp::Of(path);
    QVERIFY(stamp.IsTaken());
    QVERIFY(!stamp.Exists());
    QCOMPARE(stamp.Path(), path);
    QVERIFY(!stamp.ChangedOnDisk());
    QVERIFY(stamp != FileStamp());
}

// What happens to the file after the stamp was taken; "" leaves it alone.
void FileStampTest::changes_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");
    QTest::newRow("left alone") << "" << false;
    // Opening and reading the file must not count as a change.
    QTest::newRow("read only") << "read" << false;
    QTest::newRow("grown") << "grow" << true;
    QTest::newRow("same size, new time") << "touch" << true;
    // "new text" and "old text" are both 8 bytes and carry the same time, so only the file's
    // identity can show the swap.
    QTest::newRow("replaced, same size and time") << "replace" << true;
    QTest::newRow("deleted") << "delete" << true;
}

void FileStampTest::changes() {
    QFETCH(QString, change);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("town.map"));
    WriteAll(path, "old text");
    SetModified(path, kNoon);
    const FileStamp stamp = FileStamp::Of(path);
    QVERIFY(stamp.Exists());
    // 8 is the length of "old text". The grow row makes it 18 and keeps kNoon, so the size alone
    // shows that change.
    QCOMPARE(stamp.Size(), qint64(8));
    if (change == QLatin1String("read")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old text"));
    } else if (change == QLatin1String("grow")) {
        WriteAll(path, "old text, and more");
        SetModified(path, kNoon);
    } else if (change == QLatin1String("touch")) {
        SetModified(path, kNoon.addSecs(1));
    } else if (change == QLatin1String("replace")) {
        const QString other = dir.filePath(QStringLiteral("other"));
        WriteAll(other, "new text");
        SetModified(other, kNoon);
        QVERIFY(QFile::remove(path));
        // Remove, then rename, puts a different file under the stamped name.
        QVERIFY(QFile::rename(other, path));
    } else if (change == QLatin1String("delete")) {
        QVERIFY(QFile::remove(path));
    }
    QCOMPARE(stamp.ChangedOnDisk(), changed);
    // Equality with a fresh stamp must agree with ChangedOnDisk in every row.
    QCOMPARE(FileStamp::Of(path) == stamp, !changed);
}

// The question comes only for the stamp's own file when it changed.
void FileStampTest::question_data() {
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("change");  // edit, delete, folder or ""
    QTest::addColumn<int>("answer");      // -1: no question expected
    QTest::addColumn<bool>("mayWrite");
    // The answer column holds an int, with -1 meaning no question. It is cast back to
    // Prompt::Answer when scripted.
    const int no = int(Prompt::Answer::No);
    const int yes = int(Prompt::Answer::Yes);
    // A default stamp: the file is edited, yet no question comes and the write may go ahead.
    QTest::newRow("never read or saved") << false << "town.map"
                                         << "edit" << -1 << true;
    QTest::newRow("unchanged") << true << "town.map"
                               << "" << -1 << true;
    // The stamp is of town.map but the write goes to other.map, so no question comes.
    QTest::newRow("another file") << true << "other.map"
                                  << "edit" << -1 << true;
    QTest::newRow("changed, No") << true << "town.map"
                                 << "edit" << no << false;
    QTest::newRow("changed, Yes") << true << "town.map"
                                  << "edit" << yes << true;
    // Names the stamp's own file through sub, which question() creates so the spelling also
    // resolves on disk. The question still comes.
    QTest::newRow("changed, other spelling") << true << "sub/../town.map"
                                             << "edit" << no << false;
    QTest::newRow("deleted, No") << true << "town.map"
                                 << "delete" << no << false;
    // A folder where the file was gives no question, and MayWrite answers true.
    QTest::newRow("a folder in its place") << true << "town.map"
                                           << "folder" << -1 << true;
}

void FileStampTest::question() {
    QFETCH(bool, taken);
    QFETCH(QString, target);
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(bool, mayWrite);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString own = dir.filePath(QStringLiteral("town.map"));
    WriteAll(own, "old");
    // In the untaken row the stamp is built before the edit and never looks at the file.
    const FileStamp stamp = taken ? FileStamp::Of(own) : FileStamp();
    if (change == QLatin1String("edit")) WriteAll(own, "changed by another program");
    if (change == QLatin1String("delete") || change == QLatin1String("folder"))
        QVERIFY(QFile::remove(own));
    if (change == QLatin1String("folder")) QVERIFY(QDir(dir.path()).mkdir("town.map"));
    ScriptedPrompt prompt;
    // Only rows that expect a question script an answer. The Calls check below then demands
    // exactly one prompt, or none.
    if (answer >= 0) prompt.Script({Prompt::Answer(answer)});
    // The prompt text must contain this path exactly as built, so "sub/../town.map" appears
    // uncleaned.
    const QString path = dir.filePath(target);
    QCOMPARE(ChangedFileQuestion::MayWrite(prompt, stamp, path), mayWrite);
    QCOMPARE(prompt.Calls().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        const ScriptedPrompt::Call& call = prompt.Calls().first();
        // The question must default to No.
        QCOMPARE(call.kind, ScriptedPrompt::Kind::YesNoDefaultNo);
        // A deleted file is called deleted, not changed.
        if (change == QLatin1String("delete"))
            QCOMPARE(call.text, QStringLiteral("The file ") + path +
                                    QStringLiteral(" was deleted or moved away since it was "
                                                   "opened or saved. Save it there again?"));
        else
            QCOMPARE(call.text, QStringLiteral("The file ") + path +
                                    QStringLiteral(" was changed by another program since it "
                                                   "was opened or saved. Overwrite it?"));
        QCOMPARE(call.title, QStringLiteral("RU_Ridudo"));
        QCOMPARE(call.icon, Prompt::Icon::Warning);
    }
    QCOMPARE(prompt.Unexpected(), 0);
}

QTEST_MAIN(FileStampTest)
#include "tst_file_stamp.moc"
