// The program's one file dialog: beside the usual places, its side bar
// offers the sample maps and scenarios that come with the program.
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "AppInfo.h"
#include "SharedFileDialog.h"

class SharedFileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void samplesInSideBar_data();
    void samplesInSideBar();
    void noCompletionListAfterClose_data();
    void noCompletionListAfterClose();

private:
    // The side bar of the dialog as the user sees it, read while it is open.
    static QList<QUrl> SideBarWhileOpen(SharedFileDialog& dialog, FileDialogRequest::Mode mode);
    bool mMadeSamples = false;
};

void SharedFileDialogTest::initTestCase() {
    // The test program stands where no samples are; a folder like the
    // installed one is made beside it for the run.
    QVERIFY(SharedFileDialog::SamplesFolder().startsWith(AppInfo::ProgramFolder()));
    if (!QFileInfo::exists(SharedFileDialog::SamplesFolder())) {
        QVERIFY(QDir().mkpath(SharedFileDialog::SamplesFolder()));
        mMadeSamples = true;
    }
}

void SharedFileDialogTest::cleanupTestCase() {
    if (mMadeSamples) QDir().rmdir(SharedFileDialog::SamplesFolder());
}

QList<QUrl> SharedFileDialogTest::SideBarWhileOpen(SharedFileDialog& dialog,
                                                   FileDialogRequest::Mode mode) {
    QList<QUrl> places;
    QTimer::singleShot(0, [&places] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr) return;
        places = shown->sidebarUrls();
        shown->reject();
    });
    FileDialogRequest request;
    request.mode = mode;
    request.filter = QStringLiteral("Map Files (*.map)|*.map|All Files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("map");
    request.startFolder = QDir::tempPath();
    dialog.Ask(request, nullptr);
    return places;
}

void SharedFileDialogTest::samplesInSideBar_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void SharedFileDialogTest::samplesInSideBar() {
    QFETCH(bool, save);
    const auto mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    QFileDialog plain;
    plain.setOption(QFileDialog::DontUseNativeDialog, true);
    const QList<QUrl> usual = plain.sidebarUrls();
    {
        SharedFileDialog dialog;
        // Twice: the second use lists the folder once.
        for (int use = 0; use < 2; ++use) {
            const QList<QUrl> places = SideBarWhileOpen(dialog, mode);
            QCOMPARE(places.size(), usual.size() + 1);
            QCOMPARE(places.mid(0, usual.size()), usual);
            QCOMPARE(places.last(), QUrl::fromLocalFile(SharedFileDialog::SamplesFolder()));
        }
    }
    // Qt keeps the side bar in settings that every Qt program shares: the
    // samples place stays this program's.
    QFileDialog after;
    after.setOption(QFileDialog::DontUseNativeDialog, true);
    QCOMPARE(after.sidebarUrls(), usual);
}

void SharedFileDialogTest::noCompletionListAfterClose_data() {
    QTest::addColumn<int>("uses");
    QTest::newRow("first use") << 1;
    QTest::newRow("reused") << 2;
}

// A name typed quickly and confirmed before the folder is read: when the
// folder's files arrive, no completion list may open over the program, where
// it would take every key and click until closed.
void SharedFileDialogTest::noCompletionListAfterClose() {
    QFETCH(int, uses);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"Crossroads.map", "Crossroads2.map", "Cross.map"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    SharedFileDialog dialog;
    QString chosen;
    for (int use = 0; use < uses; ++use) {
        QTimer::singleShot(0, [] {
            QWidget* shown = QApplication::activeModalWidget();
            if (shown == nullptr) return;
            auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name == nullptr || !QTest::qWaitForWindowActive(shown)) return;
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("Cros"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        FileDialogRequest request;
        request.mode = FileDialogRequest::Mode::Open;
        request.filter = QStringLiteral("Map Files (*.map)|*.map");
        request.startFolder = folder.path();
        chosen = dialog.Ask(request, nullptr);
    }
    QVERIFY(chosen.endsWith(QStringLiteral("/Cros")));
    // Long enough for the folder to be read several times over.
    QTest::qWait(1000);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->metaObject()->className()));
}

QTEST_MAIN(SharedFileDialogTest)
#include "tst_shared_file_dialog.moc"
