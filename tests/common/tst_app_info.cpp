// Shared names and numbers: the object error numbering and where the program
// finds its data. (The backup name is SafeFile's, tested with it.)
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "AppInfo.h"
#include "ScreenTwips.h"

class TestAppInfo : public QObject {
    Q_OBJECT

private slots:
    void objectErrors_data();
    void objectErrors();
    void dataFolderBesideProgram();
    void dataRoot_data();
    void dataRoot();
};

// Each row pairs an error code with its number read as a signed 32-bit value: code 1 gives
// 0x80040001, which is 2,147,745,793 unsigned and -2,147,221,503 signed.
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
    // Read unsigned, the number must be 0x80040000 plus the code.
    QCOMPARE(quint32(AppInfo::ObjectError(code)), quint32(0x80040000u + quint32(code)));
}

void TestAppInfo::dataFolderBesideProgram() {
    // The data folder must be DATA inside the folder of the running test program.
    QCOMPARE(AppInfo::DataFolder(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/DATA"));
    QCOMPARE(AppInfo::kTitle, QStringLiteral("RU_Ridudo"));
    QCOMPARE(ScreenTwips::PerPixelX(), 15);
}

// Layouts of a scratch tree: the folders and plain files made under it, the
// executable's folder and the data folder expected for it.
void TestAppInfo::dataRoot_data() {
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("root");
    QTest::newRow("build folder") << QStringList{"build/bin/DATA"} << QStringList{} << "build/bin"
                                  << "build/bin";
    // With DATA only under share/ru-ridudo, the installed layout is chosen.
    QTest::newRow("installed") << QStringList{"usr/bin", "usr/share/ru-ridudo/DATA"}
                               << QStringList{} << "usr/bin"
                               << "usr/share/ru-ridudo";
    // When both layouts have a DATA folder, the one beside the program wins.
    QTest::newRow("beside first") << QStringList{"p/bin/DATA", "p/share/ru-ridudo/DATA"}
                                  << QStringList{} << "p/bin"
                                  << "p/bin";
    // A share folder with no DATA folder, or with DATA as a plain file, falls back to the
    // program's folder.
    QTest::newRow("share without DATA")
        << QStringList{"p/bin", "p/share/ru-ridudo/Maps"} << QStringList{} << "p/bin"
        << "p/bin";
    QTest::newRow("DATA a file") << QStringList{"p/bin", "p/share/ru-ridudo"}
                                 << QStringList{"p/share/ru-ridudo/DATA"} << "p/bin"
                                 << "p/bin";
    QTest::newRow("nothing") << QStringList{"p/bin"} << QStringList{} << "p/bin"
                             << "p/bin";
}

void TestAppInfo::dataRoot() {
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, executable);
    QFETCH(QString, root);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir top(scratch.path());
    for (const QString& folder : folders) QVERIFY(top.mkpath(folder));
    for (const QString& name : files) {
        // Opening for writing creates an empty file, which is closed when the QFile leaves scope.
        QFile file(top.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Paths on both sides are built by the same QDir, so they must match as strings.
    QCOMPARE(AppInfo::DataRootFor(top.filePath(executable)), top.filePath(root));
}

QTEST_GUILESS_MAIN(TestAppInfo)
#include "tst_app_info.moc"
