// The list of recent files: its order and length, one entry per file, and
// how the settings keep it.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "AppInfo.h"
#include "RecentFiles.h"
#include "Settings.h"

class RecentFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void newestFirst();
    void movesToFront();
    void keepsEight();
    void sameFileTwoWays_data();
    void sameFileTwoWays();
    void missingFilesKeepTheirPlace();
    void removeTakesOneOff();
    void storedListIsCleaned();
    void kind_data();
    void kind();
    void menuText();
    void persistsAcrossSettingsObjects();
    void groupOfItsOwn();

private:
    // Writes a one-byte file in the temporary folder and returns its canonical path, which
    // resolves links. If the file could not be made, the result is empty.
    QString Touch(const QString& name) const;
    // A member folder lives as long as the test object, so files from one test function are still
    // there in the next.
    QTemporaryDir mDir;
};

void RecentFilesTest::init() {
    // One static folder for the whole run. Both formats point at it, so the settings stay out of
    // the user's real store whichever format Settings uses.
    static QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
    // Each test starts with the program's settings emptied.
    QSettings(AppInfo::kTitle).clear();
}

QString RecentFilesTest::Touch(const QString& name) const {
    const QString path = mDir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("x");
    return QFileInfo(path).canonicalFilePath();
}

void RecentFilesTest::newestFirst() {
    RecentFiles list;
    const QString a = Touch(QStringLiteral("a.map"));
    const QString b = Touch(QStringLiteral("b.sce"));
    list.Add(a);
    list.Add(b);
    QCOMPARE(list.Paths(), QStringList({b, a}));
}

void RecentFilesTest::movesToFront() {
    RecentFiles list;
    const QString a = Touch(QStringLiteral("a.map"));
    const QString b = Touch(QStringLiteral("b.map"));
    const QString c = Touch(QStringLiteral("c.map"));
    for (const QString& p : {a, b, c}) list.Add(p);
    list.Add(a);
    // Adding a path again moves it to the front and leaves the others in their order.
    QCOMPARE(list.Paths(), QStringList({a, c, b}));
}

void RecentFilesTest::keepsEight() {
    RecentFiles list;
    QStringList added;
    for (int i = 0; i < 10; ++i) {
        // Prepending keeps the expected list newest first, as Paths returns it.
        added.prepend(Touch(QStringLiteral("m%1.map").arg(i)));
        list.Add(added.first());
    }
    QCOMPARE(list.Paths().size(), 8);
    QCOMPARE(list.Paths(), added.mid(0, 8));
    // The oldest two fell off.
    QVERIFY(!list.Contains(mDir.filePath(QStringLiteral("m0.map"))));
    QVERIFY(!list.Contains(mDir.filePath(QStringLiteral("m1.map"))));
}

void RecentFilesTest::sameFileTwoWays_data() {
    QTest::addColumn<QString>("other");
    QTest::newRow("dot folder") << QStringLiteral("./sub/../a.map");
    QTest::newRow("double separator") << QStringLiteral(".//a.map");
    // link.map is made below as a link to a.map, so the list must resolve it to the same entry.
    QTest::newRow("symbolic link") << QStringLiteral("link.map");
}

void RecentFilesTest::sameFileTwoWays() {
    QFETCH(QString, other);
    const QString a = Touch(QStringLiteral("a.map"));
    QDir(mDir.path()).mkpath(QStringLiteral("sub"));
    QFile::link(a, mDir.filePath(QStringLiteral("link.map")));
    const QString saved = QDir::currentPath();
    // The relative spellings resolve inside the folder. The folder is restored before the compare,
    // because a failing QCOMPARE returns at once.
    QDir::setCurrent(mDir.path());
    RecentFiles list;
    list.Add(a);
    list.Add(other);
    QDir::setCurrent(saved);
    QCOMPARE(list.Paths(), QStringList{a});
}

void RecentFilesTest::missingFilesKeepTheirPlace() {
    RecentFiles list;
    // This file is never created, so it has no canonical path and is kept in its cleaned absolute
    // form.
    const QString gone = mDir.filePath(QStringLiteral("gone/../gone.map"));
    const QString a = Touch(QStringLiteral("a.map"));
    list.Add(gone);
    list.Add(a);
    // Kept in its absolute, cleaned form and compared in it.
    QCOMPARE(list.Paths(), QStringList({a, QDir::cleanPath(mDir.filePath("gone.map"))}));
    // A second spelling of the missing file moves the existing entry to the front instead of
    // adding another one.
    list.Add(mDir.filePath(QStringLiteral("gone.map")));
    QCOMPARE(list.Paths().size(), 2);
    QCOMPARE(list.Paths().first(), QDir::cleanPath(mDir.filePath("gone.map")));
}

void RecentFilesTest::removeTakesOneOff() {
    RecentFiles list;
    const QString a = Touch(QStringLiteral("a.map"));
    const QString b = Touch(QStringLiteral("b.map"));
    list.Add(a);
    list.Add(b);
    // The "./a.map" spelling still removes a. Removing it again changes nothing.
    list.Remove(mDir.filePath(QStringLiteral("./a.map")));
    QCOMPARE(list.Paths(), QStringList{b});
    list.Remove(a);
    QCOMPARE(list.Paths(), QStringList{b});
}

void RecentFilesTest::storedListIsCleaned() {
    const QString a = Touch(QStringLiteral("a.map"));
    QStringList stored;
    for (int i = 0; i < 9; ++i) stored << Touch(QStringLiteral("s%1.sce").arg(i));
    // The stored list becomes s0, a, s1, a, empty, s2 to s8. Dropping the empty entry and the
    // second a leaves ten, and the first eight are kept, with a in place 1.
    stored.insert(1, a);
    stored.insert(3, a);
    stored.insert(4, QString());
    const RecentFiles list(stored);
    QCOMPARE(list.Paths().size(), 8);
    QCOMPARE(list.Paths().at(0), stored.at(0));
    QCOMPARE(list.Paths().at(1), a);
    QCOMPARE(list.Paths().count(a), 1);
}

void RecentFilesTest::kind_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("scenario");
    QTest::newRow("scenario") << "/x/first.sce" << true;
    QTest::newRow("upper case") << "/x/FIRST.SCE" << true;
    QTest::newRow("map") << "/x/town.map" << false;
    // Only the last suffix counts, so a .sce.bak file is not a scenario.
    QTest::newRow("other") << "/x/town.sce.bak" << false;
}

void RecentFilesTest::kind() {
    QFETCH(QString, path);
    QFETCH(bool, scenario);
    QCOMPARE(RecentFiles::IsScenario(path), scenario);
}

void RecentFilesTest::menuText() {
    QCOMPARE(RecentFiles::MenuText(0, QStringLiteral("/maps/Town.map")),
             QDir::toNativeSeparators(QStringLiteral("&1 /maps/Town.map")));
    // Index 7 gives the mnemonic &8, and the ampersand in the path is doubled so that it shows
    // instead of marking a mnemonic.
    QCOMPARE(RecentFiles::MenuText(7, QStringLiteral("/maps/R&D.map")),
             QDir::toNativeSeparators(QStringLiteral("&8 /maps/R&&D.map")));
}

void RecentFilesTest::persistsAcrossSettingsObjects() {
    const QStringList paths{QStringLiteral("/maps/b.map"), QStringLiteral("/scen/a.sce")};
    {
        // Leaving the block destroys first before second reads what it wrote.
        Settings first;
        QCOMPARE(first.RecentFiles(), QStringList());
        first.SetRecentFiles(paths);
    }
    Settings second;
    QCOMPARE(second.RecentFiles(), paths);
    // A shorter list replaces the longer one whole.
    second.SetRecentFiles({QStringLiteral("/maps/c.map")});
    QCOMPARE(Settings().RecentFiles(), QStringList{QStringLiteral("/maps/c.map")});
    // An empty list is stored too, and it reads back empty.
    second.SetRecentFiles({});
    QCOMPARE(Settings().RecentFiles(), QStringList());
}

void RecentFilesTest::groupOfItsOwn() {
    Settings settings;
    settings.SetWindowPosition(QStringLiteral("1,2,3,4"));
    settings.RememberMapFolder(QStringLiteral("/maps/town.map"));
    settings.RememberScenarioFolder(QStringLiteral("/scen/a.sce"));
    settings.SetRecentFiles({QStringLiteral("/maps/town.map"), QStringLiteral("/scen/a.sce")});
    QSettings store(AppInfo::kTitle);
    QCOMPARE(store.childGroups(),
             QStringList({QStringLiteral("RecentFiles"), QStringLiteral("Settings")}));
    store.beginGroup(QStringLiteral("Settings"));
    QStringList keys = store.childKeys();
    keys.sort();
    QCOMPARE(keys, QStringList({QStringLiteral("Map Path"), QStringLiteral("Scenario Path"),
                                QStringLiteral("Window Position")}));
    store.endGroup();
    store.beginGroup(QStringLiteral("RecentFiles"));
    // Entries are numbered from File1 in list order.
    QCOMPARE(store.value(QStringLiteral("File1")).toString(), QStringLiteral("/maps/town.map"));
    QCOMPARE(store.value(QStringLiteral("File2")).toString(), QStringLiteral("/scen/a.sce"));
}

// No windows are needed, so the test runs without a GUI.
QTEST_GUILESS_MAIN(RecentFilesTest)
#include "tst_recent_files.moc"
