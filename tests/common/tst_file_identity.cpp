// Whether two paths name the same file: the one test the overwrite question,
// the changed-file question and the recent files list share.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "FileIdentity.h"

// Builds one scratch tree for every row: empty files maps/Town.map and maps/other.map, an empty
// folder maps/old, link.map as a symbolic link to Town.map, and linked as a symbolic link to the
// maps folder. The current folder stays maps for the whole run.
class FileIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void same_data();
    void same();
    void keyOfMissingFileIsItsCleanPath();

private:
    // "@" in a path of the table stands for the scratch folder.
    QString Expand(const QString& path) const {
        // The path is copied before replace because replace changes the string in place. An empty
        // row stays empty, so it reaches Same unchanged.
        return QString(path).replace(QLatin1Char('@'), mDir.path());
    }

    // Lives as long as the test object, so the tree outlasts every slot. The folder is removed
    // only after cleanupTestCase has moved the process out of it.
    QTemporaryDir mDir;
    QString mStartFolder;
};

void FileIdentityTest::initTestCase() {
    QVERIFY(mDir.isValid());
    QVERIFY(QDir(mDir.path()).mkpath(QStringLiteral("maps/old")));
    for (const char* name : {"maps/Town.map", "maps/other.map"}) {
        QFile file(mDir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(mDir.filePath("maps/Town.map"), mDir.filePath("link.map")));
    QVERIFY(QFile::link(mDir.filePath("maps"), mDir.filePath("linked")));
    // Relative paths are taken from the current folder.
    mStartFolder = QDir::currentPath();
    // Rows without "@", such as "Town.map", "./Town.map" and "gone.map", rely on this folder being
    // current.
    QVERIFY(QDir::setCurrent(mDir.filePath(QStringLiteral("maps"))));
}

void FileIdentityTest::cleanupTestCase() {
    // Moves the process out of the scratch tree before mDir removes it.
    QDir::setCurrent(mStartFolder);
}

void FileIdentityTest::same_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("same path") << "@/maps/Town.map"
                               << "@/maps/Town.map" << true;
    QTest::newRow("relative and absolute") << "Town.map"
                                           << "@/maps/Town.map" << true;
    QTest::newRow("dot and dot-dot") << "@/maps/old/../Town.map"
                                     << "./Town.map" << true;
    QTest::newRow("doubled separator") << "@/maps//Town.map"
                                       << "@/maps/Town.map" << true;
    QTest::newRow("link to the file") << "@/link.map"
                                      << "@/maps/Town.map" << true;
    // Equal only once the linked folder is followed to maps.
    QTest::newRow("through a linked folder") << "@/linked/Town.map"
                                             << "Town.map" << true;
    QTest::newRow("other file") << "@/maps/other.map"
                                << "@/maps/Town.map" << false;
    // Letter case makes another name on this system's file systems.
    QTest::newRow("other letter case") << "@/maps/town.map"
                                       << "@/maps/Town.map" << false;
    // A missing file is known by its spelling only.
    QTest::newRow("missing, same spelling") << "@/maps/gone.map"
                                            << "@/maps/gone.map" << true;
    QTest::newRow("missing, relative") << "gone.map"
                                       << "@/maps/old/../gone.map" << true;
    QTest::newRow("missing and existing") << "@/maps/gone.map"
                                          << "@/maps/Town.map" << false;
    // Expected false even though linked points at maps: with no file there to resolve, the linked
    // folder in the spelling is not followed.
    QTest::newRow("missing behind a link") << "@/linked/gone.map"
                                           << "@/maps/gone.map" << false;
    QTest::newRow("empty and a file") << ""
                                      << "@/maps/Town.map" << false;
    // Unlike "missing, same spelling", two equal empty spellings do not count as one file.
    QTest::newRow("both empty") << ""
                                << "" << false;
}

void FileIdentityTest::same() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(FileIdentity::Same(Expand(a), Expand(b)), same);
    // Both orders are checked, so Same must be symmetric. Wherever it holds, Key must agree as
    // well, so callers may store keys and compare them instead.
    QCOMPARE(FileIdentity::Same(Expand(b), Expand(a)), same);
    if (same) QCOMPARE(FileIdentity::Key(Expand(a)), FileIdentity::Key(Expand(b)));
}

void FileIdentityTest::keyOfMissingFileIsItsCleanPath() {
    // A missing relative path is made absolute against maps, the current folder, and "old/.." is
    // dropped. The key is built although the file does not exist.
    QCOMPARE(FileIdentity::Key(QStringLiteral("old/../gone.map")), mDir.filePath("maps/gone.map"));
    // The key of an existing link is the canonical path of the file it names.
    QCOMPARE(FileIdentity::Key(Expand("@/link.map")),
             QFileInfo(mDir.filePath("maps/Town.map")).canonicalFilePath());
    // An empty path gives an empty key.
    QCOMPARE(FileIdentity::Key(QString()), QString());
}

QTEST_GUILESS_MAIN(FileIdentityTest)
#include "tst_file_identity.moc"
