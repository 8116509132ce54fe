// ridudo-cli as git's diff and merge driver, with a real git in a scratch
// repository set up as the manual page says: two branches that change
// different quarters of a city merge cleanly, one block changed both ways is
// a conflict, and git diff shows the map's changes. Skipped where git is
// not installed.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Result {
    int status = -1;
    QString out;
};

const QString kCli = QStringLiteral(RIDUDO_BIN_DIR "/ridudo-cli");
const QString kData = QStringLiteral(RIDUDO_DATA_DIR);

}  // namespace

// A block line of NewEqualFour.map and the same block with another type.
struct Edit {
    QByteArray line;
    QByteArray replacement;
};
Q_DECLARE_METATYPE(Edit)

class TestCliGit : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mDir;
    QString mGit;

    QString Repo() const { return mDir.filePath("repo"); }

    Result Git(const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(Repo());
        // Nothing of the user's or the system's git settings.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("GIT_CONFIG_NOSYSTEM", "1");
        env.insert("GIT_CONFIG_GLOBAL", "/dev/null");
        env.insert("GIT_AUTHOR_NAME", "Map Maker");
        env.insert("GIT_AUTHOR_EMAIL", "maker@example.invalid");
        env.insert("GIT_COMMITTER_NAME", "Map Maker");
        env.insert("GIT_COMMITTER_EMAIL", "maker@example.invalid");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(mGit, args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {-2, QStringLiteral("git did not finish")};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAll())};
    }

    void MustGit(const QStringList& args) {
        const Result r = Git(args);
        QVERIFY2(r.status == 0, qPrintable(args.join(' ') + ": " + r.out));
    }

    QByteArray City() const {
        QFile f(Repo() + "/city.map");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void CommitEdit(const QString& branch, const Edit& edit) {
        MustGit({"checkout", "-q", "-b", branch, "main"});
        QByteArray text = City();
        QVERIFY2(text.contains(edit.line), edit.line.constData());
        text.replace(edit.line, edit.replacement);
        QFile f(Repo() + "/city.map");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(text), text.size());
        f.close();
        MustGit({"commit", "-q", "-a", "-m", "edit " + branch});
    }

private slots:
    void initTestCase() {
        mGit = QStandardPaths::findExecutable("git");
        if (mGit.isEmpty())
            QSKIP(
                "git is not installed: the git integration cannot be tried "
                "(./ridudo.sh test installs it)");
        QVERIFY(mDir.isValid());
        QVERIFY(QDir().mkpath(Repo()));
        MustGit({"init", "-q", "-b", "main"});
        // The lines the manual page gives, with this build's program.
        const QString cli = QStringLiteral("'%1' --data-dir '%2'").arg(kCli, kData);
        MustGit({"config", "diff.ridudo.command", cli + " diff --git"});
        MustGit({"config", "merge.ridudo.name", "Corvasso maps and scenarios"});
        MustGit({"config", "merge.ridudo.driver", cli + " merge %O %A %B -o %A"});
        QFile attributes(Repo() + "/.gitattributes");
        QVERIFY(attributes.open(QIODevice::WriteOnly));
        attributes.write("*.map diff=ridudo merge=ridudo\n*.sce diff=ridudo merge=ridudo\n");
        attributes.close();
        QVERIFY(
            QFile::copy(QStringLiteral(RIDUDO_MAPS_DIR "/NewEqualFour.map"), Repo() + "/city.map"));
        MustGit({"add", ".gitattributes", "city.map"});
        MustGit({"commit", "-q", "-m", "the city"});
    }

    // git diff prints ridudo-cli's lines for the map, not its text lines.
    void diffShowsTheChanges() {
        MustGit({"checkout", "-q", "main"});
        QByteArray text = City();
        text.replace("  28  12  12\r\n", "  28  12  13\r\n");
        QFile f(Repo() + "/city.map");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        const Result r = Git({"diff"});
        MustGit({"checkout", "-q", "--", "city.map"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QString("ridudo-cli diff a/city.map b/city.map\n"
                                "changed block at 28,12 from 12 (4x4) to 13 (4x4)\n"));
    }

    void merge_data() {
        QTest::addColumn<Edit>("ours");
        QTest::addColumn<Edit>("theirs");
        QTest::addColumn<bool>("clean");
        // What the merged map (clean) or the merge's output (conflict) says.
        QTest::addColumn<QString>("expected");
        // A house in the top-left quarter, one in the bottom-right.
        const Edit northWest{"  28  12  12\r\n", "  28  12  13\r\n"};
        const Edit southEast{"  56  32  12\r\n", "  56  32  13\r\n"};
        const Edit sameOther{"  28  12  12\r\n", "  28  12  24\r\n"};
        QTest::newRow("different quarters")
            << northWest << southEast << true
            << QString(
                   "changed block at 28,12 from 12 (4x4) to 13 (4x4)\n"
                   "changed block at 56,32 from 12 (4x4) to 13 (4x4)\n");
        QTest::newRow("one block both ways")
            << northWest << sameOther << false
            << QString(
                   "conflict at 28,12: ours changed block at 28,12 from 12 (4x4) to 13 "
                   "(4x4); theirs changed block at 28,12 from 12 (4x4) to 24 (4x4)");
    }

    void merge() {
        QFETCH(Edit, ours);
        QFETCH(Edit, theirs);
        QFETCH(bool, clean);
        QFETCH(QString, expected);
        const QString tag = QTest::currentDataTag();
        const QString a = QString("ours-%1").arg(qHash(tag));
        const QString b = QString("theirs-%1").arg(qHash(tag));
        CommitEdit(a, ours);
        CommitEdit(b, theirs);
        MustGit({"checkout", "-q", a});
        const QByteArray before = City();
        const Result r = Git({"merge", "--no-edit", b});
        if (clean) {
            QVERIFY2(r.status == 0, qPrintable(r.out));
            const Result diff = Git({"diff", "main", "HEAD", "--", "city.map"});
            QCOMPARE(diff.out, "ridudo-cli diff a/city.map b/city.map\n" + expected);
        } else {
            QVERIFY2(r.status != 0, qPrintable(r.out));
            QVERIFY2(r.out.contains(expected), qPrintable(r.out));
            QVERIFY2(r.out.contains("CONFLICT"), qPrintable(r.out));
            // The map stays as it was on this branch, whole and readable.
            QCOMPARE(City(), before);
            MustGit({"merge", "--abort"});
        }
    }
};

QTEST_MAIN(TestCliGit)
#include "tst_cli_git.moc"
