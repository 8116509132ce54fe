// The data generator's command line: wrong arguments are refused with the
// usage line and status 2, before anything is drawn or written.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class DatagenArgsTest : public QObject {
    Q_OBJECT

private slots:
    void wrongArguments_data();
    void wrongArguments();
};

// Each row holds the arguments and a text the error output must contain; an empty text is
// contained in any output, so those rows check only the usage line.
void DatagenArgsTest::wrongArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // "@" stands for a folder in the scratch folder.
    QTest::newRow("no data folder") << QStringList{} << "";
    QTest::newRow("empty data folder") << QStringList{""} << "";
    QTest::newRow("two data folders") << QStringList{"@", "@2"} << "";
    QTest::newRow("unknown option") << QStringList{"@", "--fast"} << "fast";
    QTest::newRow("option only") << QStringList{"--preview", "@"} << "";
    QTest::newRow("preview without folder") << QStringList{"@", "--preview"} << "preview";
    QTest::newRow("empty preview folder") << QStringList{"@", "--preview", ""} << "";
}

void DatagenArgsTest::wrongArguments() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // The data folder is only named, never created, so any entry that appears in the scratch
    // folder was made by the generator.
    const QString folder = scratch.filePath(QStringLiteral("data"));
    // Every "@" is replaced, so "@2" becomes the same path with a 2 appended.
    for (QString& a : args) a.replace(QLatin1Char('@'), folder);
    QProcess p;
    p.start(QStringLiteral(RIDUDO_DATAGEN), args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // Exit code 2 after a normal exit is the refusal; a crash fails at the line above.
    QCOMPARE(p.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(err.contains("usage: ridudo-datagen <data folder> [--preview <folder>]"),
             qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
    // Refused before anything was made.
    QVERIFY(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

QTEST_GUILESS_MAIN(DatagenArgsTest)
#include "tst_datagen_args.moc"
