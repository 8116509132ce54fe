// Shared names and numbers: the object error numbering and the backup name.
#include <QTest>

#include "AppInfo.h"

class TestAppInfo : public QObject {
    Q_OBJECT

private slots:
    void objectErrors_data();
    void objectErrors();
    void backupName_data();
    void backupName();
    void dataFolderBesideProgram();
};

void TestAppInfo::objectErrors_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<qint64>("number");
    QTest::newRow("1") << 1 << qint64(-2147221503);
    QTest::newRow("3") << 3 << qint64(-2147221501);
    QTest::newRow("4") << 4 << qint64(-2147221500);
    QTest::newRow("9") << 9 << qint64(-2147221495);
}

void TestAppInfo::objectErrors() {
    QFETCH(int, code);
    QFETCH(qint64, number);
    QCOMPARE(qint64(AppInfo::ObjectError(code)), number);
    QCOMPARE(quint32(AppInfo::ObjectError(code)), quint32(0x80040000u + quint32(code)));
}

void TestAppInfo::backupName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("backup");
    QTest::newRow("map") << "/maps/city.map"
                         << "/maps/city.bak";
    QTest::newRow("scenario") << "c:/x/war.sce"
                              << "c:/x/war.bak";
    QTest::newRow("no extension") << "/maps/cityname"
                                  << "/maps/citynbak";
    QTest::newRow("short") << "ab"
                           << "bak";
}

void TestAppInfo::backupName() {
    QFETCH(QString, path);
    QFETCH(QString, backup);
    QCOMPARE(AppInfo::BackupName(path), backup);
}

void TestAppInfo::dataFolderBesideProgram() {
    QCOMPARE(AppInfo::DataFolder(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/DATA"));
    QCOMPARE(AppInfo::kTitle, QStringLiteral("RU_Ridudo"));
    QCOMPARE(AppInfo::Twips::PerPixelX, 15);
}

QTEST_GUILESS_MAIN(TestAppInfo)
#include "tst_app_info.moc"
