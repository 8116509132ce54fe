// The editor's own command line: --help and --version answer and end the
// program, also where there is no display at all.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include "AppInfo.h"

class AppCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void unknownOptionIsRefused();

private:
    struct Result {
        int status;
        QString out;
        QString err;
    };
    // Runs the built program once with args and returns its status with its standard output and
    // error. The display flag picks between an offscreen window system and none at all.
    static Result Run(const QStringList& args, bool display);
};

AppCommandLineTest::Result AppCommandLineTest::Run(const QStringList& args, bool display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program start a GUI without showing anything. Removing these
    // variables instead mimics a terminal session with no window system.
    if (display) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        // As in a terminal on a machine without a window system.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    // RIDUDO_BIN_DIR is a string macro set at build time, joined to the program name by literal
    // concatenation.
    p.start(QStringLiteral(RIDUDO_BIN_DIR "/RU_Ridudo"), args);
    // A program that opened its window instead would never end.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-2, QString(), QStringLiteral("RU_Ridudo did not finish")};
    }
    // An exit code means something only after a normal exit; a crash gives -1. So a crash or a
    // timeout both fail the status check of 0.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

void AppCommandLineTest::answers_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("expected");
    // The expected version line is the title, one space, the version and a newline.
    const QString version = AppInfo::kTitle + QLatin1Char(' ') + AppInfo::kVersion + '\n';
    const QString usage = QStringLiteral("[options] [FILE...]");
    QTest::newRow("--version") << QStringList{"--version"} << true << version;
    QTest::newRow("-v") << QStringList{"-v"} << true << version;
    QTest::newRow("--version without display") << QStringList{"--version"} << false << version;
    QTest::newRow("--help") << QStringList{"--help"} << true << usage;
    QTest::newRow("-h without display") << QStringList{"-h"} << false << usage;
    // --help still answers when it follows a file name.
    QTest::newRow("--help with files") << QStringList{"a.map", "--help"} << false << usage;
}

void AppCommandLineTest::answers() {
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(QString, expected);
    const Result r = Run(args, display);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(expected), qPrintable(r.out + r.err));
    // Only the usage rows contain "FILE", so the extra help-text checks run only for those rows.
    if (expected.contains(QLatin1String("FILE"))) {
        QVERIFY(r.out.contains(QLatin1String("Maps (.map) and scenarios (.sce) to open.")));
        QVERIFY(r.out.contains(QLatin1String("--version")));
    }
}

void AppCommandLineTest::unknownOptionIsRefused() {
    const Result r = Run({QStringLiteral("--frobnicate")}, true);
    // An unknown option ends the program with status 1 and names the option on standard error.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QLatin1String("Unknown option 'frobnicate'")), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(AppCommandLineTest)
#include "tst_app_command_line.moc"
