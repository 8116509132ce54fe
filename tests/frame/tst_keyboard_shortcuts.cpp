// Settings > Keyboard Shortcuts in the assembled frame: a key recorded on
// the page is in force at once, in the menus and on the keyboard; it is
// kept in the settings and in force again after a restart, pressed with
// real key events; a key another command holds where both act is refused;
// Reset and Reset All give the defaults back.
#include <QApplication>
#include <QDialog>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "CommandActions.h"
#include "EditorFixture.h"
#include "MapCanvas.h"
#include "MapMenus.h"
#include "frmKeyboardShortcuts.h"

namespace {

// Shows the frame and waits until it has the keyboard.
bool ShowFrame(EditorFixture& f) {
    f.frame->resize(900, 700);
    f.frame->show();
    f.frame->activateWindow();
    return QTest::qWaitForWindowActive(f.frame.get());
}

// Opens the page from the Settings menu and runs `work` on it while it is up.
void OnThePage(EditorFixture& f, const std::function<void(frmKeyboardShortcuts&)>& work) {
    f.prompt.ScriptDialog([&work](QDialog& dialog) {
        auto* page = qobject_cast<frmKeyboardShortcuts*>(&dialog);
        if (page != nullptr) work(*page);
        return int(QDialog::Rejected);
    });
    f.Command(QStringLiteral("settings.keyboard"))->trigger();
}

// Records a key in the page's box, as a person types it, and presses Assign.
void Record(frmKeyboardShortcuts& page, const QString& id, QKeyCombination key) {
    QVERIFY(page.SelectCommand(id));
    page.txtKey()->setFocus();
    QTest::keyClick(page.txtKey(), key.key(), key.keyboardModifiers());
    page.cmdAssign()->click();
}

// A key pressed where a person's key goes: the focused widget of the frame.
void Press(QKeyCombination key) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

const QKeyCombination kNewZoomIn(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_I);

}  // namespace

class KeyboardShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void changedKeyOutlivesARestart();
    void takenKeyIsRefused_data();
    void takenKeyIsRefused();
    void resetGivesTheDefaultsBack_data();
    void resetGivesTheDefaultsBack();
};

void KeyboardShortcutsTest::changedKeyOutlivesARestart() {
    {
        EditorFixture f;
        QVERIFY(ShowFrame(f));
        VX_Map_2d* w = f.NewMap(64);
        OnThePage(f, [&](frmKeyboardShortcuts& page) {
            Record(page, QStringLiteral("map.zoomIn"), kNewZoomIn);
            QVERIFY(page.lblMessage()->text().isEmpty());
            // In the menu at once, while the page is still up.
            QCOMPARE(w->Menus()->ZoomIn->shortcuts(),
                     QList<QKeySequence>{QKeySequence(kNewZoomIn)});
        });
        QCOMPARE(f.prompt.DialogNames(), QStringList{QStringLiteral("frmKeyboardShortcuts")});
        Press(kNewZoomIn);
        QCOMPARE(w->Area()->Zoom(), 2);
        f.frame->close();
    }
    // The program again, with the settings as the first run left them.
    EditorFixture again(EditorFixture::Keep::Settings);
    QVERIFY(ShowFrame(again));
    VX_Map_2d* w = again.NewMap(64);
    QCOMPARE(w->Area()->Zoom(), 1);
    Press(kNewZoomIn);
    QCOMPARE(w->Area()->Zoom(), 2);
    // The old key no longer zooms; the others still do what they did.
    Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Equal));
    QCOMPARE(w->Area()->Zoom(), 2);
    Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Minus));
    QCOMPARE(w->Area()->Zoom(), 1);
}

void KeyboardShortcutsTest::takenKeyIsRefused_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("holder");
    QTest::newRow("Save's key for Zoom Out")
        << "map.zoomOut" << int(Qt::CTRL | Qt::Key_S) << "Save";
    QTest::newRow("Copy's key for Select Region")
        << "region.select" << int(Qt::CTRL | Qt::Key_C) << "Copy";
    QTest::newRow("About's key for Check Scenario")
        << "scenario.check" << int(Qt::CTRL | Qt::Key_A) << "About RU_Ridudo";
    QTest::newRow("the help key for Find Command")
        << "help.findCommand" << int(Qt::Key_F1) << "How to use RU_Ridudo";
}

void KeyboardShortcutsTest::takenKeyIsRefused() {
    QFETCH(QString, id);
    QFETCH(int, key);
    QFETCH(QString, holder);
    EditorFixture f;
    QVERIFY(ShowFrame(f));
    const QList<QKeySequence> before = f.frame->Commands().Keys(id);
    OnThePage(f, [&](frmKeyboardShortcuts& page) {
        Record(page, id, QKeyCombination::fromCombined(key));
        QVERIFY2(page.lblMessage()->text().contains(holder), qPrintable(page.lblMessage()->text()));
    });
    QCOMPARE(f.frame->Commands().Keys(id), before);
    QCOMPARE(f.prompt.Base().Beeps(), 1);
    QVERIFY(!QSettings(AppInfo::kTitle).childGroups().contains(Settings::CommandKeysGroup()));
}

void KeyboardShortcutsTest::resetGivesTheDefaultsBack_data() {
    QTest::addColumn<bool>("all");
    QTest::newRow("Reset") << false;
    QTest::newRow("Reset All") << true;
}

void KeyboardShortcutsTest::resetGivesTheDefaultsBack() {
    QFETCH(bool, all);
    EditorFixture f;
    QVERIFY(ShowFrame(f));
    VX_Map_2d* w = f.NewMap(64);
    OnThePage(f, [&](frmKeyboardShortcuts& page) {
        Record(page, QStringLiteral("map.zoomIn"), kNewZoomIn);
        Record(page, QStringLiteral("map.redo"), QKeyCombination(Qt::ControlModifier, Qt::Key_Y));
        QVERIFY(QSettings(AppInfo::kTitle).childGroups().contains(Settings::CommandKeysGroup()));
        QVERIFY(page.SelectCommand(QStringLiteral("map.zoomIn")));
        (all ? page.cmdResetAll() : page.cmdReset())->click();
    });
    QCOMPARE(w->Menus()->ZoomIn->shortcuts(),
             QList<QKeySequence>(
                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Equal));
    QCOMPARE(w->Area()->Zoom(), 2);
    // Reset leaves the other command's key; Reset All takes it back too.
    QCOMPARE(w->Menus()->Redo->shortcut().isEmpty(), all);
    QCOMPARE(QSettings(AppInfo::kTitle).childGroups().contains(Settings::CommandKeysGroup()), !all);
}

QTEST_MAIN(KeyboardShortcutsTest)
#include "tst_keyboard_shortcuts.moc"
