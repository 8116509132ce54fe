/*
 * Checks the About dialog's titles, texts, fonts and buttons, and how its System Info button looks
 * for a viewer program and starts it. Each test builds frmAbout with a ScriptedPrompt that records
 * the messages it is asked to show, and a SystemInfoTool given the folders to search and a start
 * function. The viewer tests fill a temporary folder with MakeProgram, press System Info, then
 * compare what was started and what the prompt showed.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ScriptedPrompt.h"
#include "SystemInfoTool.h"
#include "frmAbout.h"

namespace {

// Makes a file in the folder, executable or not.
bool MakeProgram(const QString& folder, const QString& name, bool executable = true) {
    // Writes a one-line shell script with owner read and write, adding owner execute when asked;
    // returns false if opening or setting the permissions fails.
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("#!/bin/sh\n");
    file.close();
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable) permissions |= QFileDevice::ExeOwner;
    return file.setPermissions(permissions);
}

}  // namespace

// The About box's texts and its system information button.
class TestFrmAbout : public QObject {
    Q_OBJECT

private slots:
    void texts();
    void labelsAndButtons();
    void okEnterAndEscapeClose();
    void noViewerGivesMessage();
    void viewerFailingToStartGivesMessage();
    void firstViewerOnPathIsStarted_data();
    void firstViewerOnPathIsStarted();
};

void TestFrmAbout::texts() {
    ScriptedPrompt prompt;
    // No search folders and no start function: these tests never press System Info.
    frmAbout dlg(prompt, SystemInfoTool({}, nullptr));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("About RU_Ridudo"));
    QCOMPARE(dlg.ShownTitle(), QStringLiteral("RU_Ridudo"));
    QCOMPARE(dlg.ShownVersion(), QStringLiteral("Version " RIDUDO_VERSION));
    const QString opening = QStringLiteral(
        "This program is a simple utility to create and modify Corvasso Maps and Scenarios.  ");
    QVERIFY(dlg.ShownDescription().startsWith(opening));
    QVERIFY(dlg.ShownDescription().size() > opening.size());
    QVERIFY(dlg.ShownDisclaimer().contains(QStringLiteral("warranty")));
    QVERIFY(dlg.ShownDisclaimer().contains(QStringLiteral("own risk")));
}

void TestFrmAbout::labelsAndButtons() {
    ScriptedPrompt prompt;
    frmAbout dlg(prompt, SystemInfoTool({}, nullptr));
    auto* title = dlg.findChild<QLabel*>(QStringLiteral("lblTitle"));
    auto* version = dlg.findChild<QLabel*>(QStringLiteral("lblVersion"));
    QVERIFY(title != nullptr && version != nullptr);
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pointSizeF(), 12.0);
    QVERIFY(version->font().bold());
    QCOMPARE(version->font().pointSizeF(), 9.75);
    // Minimize and maximize buttons are expected to be off.
    QVERIFY(!(dlg.windowFlags() & Qt::WindowMinMaxButtonsHint));
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(ok != nullptr && ok->isDefault());
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->text(),
             QStringLiteral("&System Info..."));
}

void TestFrmAbout::okEnterAndEscapeClose() {
    ScriptedPrompt prompt;
    frmAbout dlg(prompt, SystemInfoTool({}, nullptr));
    QSignalSpy finished(&dlg, &QDialog::finished);
    // PressOk and the Escape key each finish the dialog, giving two finished signals, and neither
    // shows a prompt.
    dlg.PressOk();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(finished.count(), 2);
    QVERIFY(prompt.Calls().isEmpty());
}

void TestFrmAbout::noViewerGivesMessage() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // A file of the right name that cannot be run does not count.
    QVERIFY(MakeProgram(empty.path(), QStringLiteral("hardinfo"), false));
    int starts = 0;
    ScriptedPrompt prompt;
    // The start function counts its calls and reports success; the non-executable file must leave
    // it uncalled and give one message titled with the program name.
    frmAbout dlg(prompt, SystemInfoTool({empty.path()}, [&](const QString&) {
                     ++starts;
                     return true;
                 }));
    dlg.PressSystemInfo();
    QCOMPARE(starts, 0);
    QCOMPARE(prompt.Calls().size(), 1);
    QCOMPARE(prompt.Calls()[0].text,
             QStringLiteral("System Information Is Unavailable At This Time"));
    QCOMPARE(prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
}

void TestFrmAbout::viewerFailingToStartGivesMessage() {
    QTemporaryDir folder;
    QVERIFY(MakeProgram(folder.path(), QStringLiteral("kinfocenter")));
    ScriptedPrompt prompt;
    // A viewer is found but the start function returns false, which still gives only the
    // unavailable message.
    frmAbout dlg(prompt, SystemInfoTool({folder.path()}, [](const QString&) { return false; }));
    dlg.PressSystemInfo();
    QCOMPARE(prompt.Texts(),
             QStringList({QStringLiteral("System Information Is Unavailable At This Time")}));
}

void TestFrmAbout::firstViewerOnPathIsStarted_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("started");
    // The tool's own order of names picks the viewer, not the order the files were made: hardinfo
    // beats kinfocenter, and hardinfo2 beats hardinfo.
    QTest::newRow("only one") << QStringList({"gnome-system-monitor"}) << "gnome-system-monitor";
    QTest::newRow("preferred first") << QStringList({"kinfocenter", "hardinfo"}) << "hardinfo";
    QTest::newRow("newest first") << QStringList({"hardinfo", "hardinfo2"}) << "hardinfo2";
}

void TestFrmAbout::firstViewerOnPathIsStarted() {
    QFETCH(QStringList, present);
    QFETCH(QString, started);
    QTemporaryDir folder;
    for (const QString& name : present) QVERIFY(MakeProgram(folder.path(), name));
    QStringList programs;
    ScriptedPrompt prompt;
    frmAbout dlg(prompt, SystemInfoTool({folder.path()}, [&](const QString& program) {
                     programs << program;
                     return true;
                 }));
    dlg.PressSystemInfo();
    // The start function receives the full path inside the search folder, not the bare name.
    QCOMPARE(programs, QStringList({QDir(folder.path()).filePath(started)}));
    QVERIFY(prompt.Calls().isEmpty());
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frm_about.moc"
