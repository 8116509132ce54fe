// The frame's later commands: File > Recent files in both menu bars, the
// window commands of the Window menus, help from a map window, the palette's
// districts and tool tips, and the files named on the command line.
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

#include "BlockPalette.h"
#include "ChildWindow.h"
#include "EditorFixture.h"
#include "MapMenus.h"
#include "PaletteGeometry.h"
#include "PictureWidget.h"
#include "PlayerSettingsPage.h"
#include "PlotInfoPage.h"
#include "ScenarioProblemPanel.h"
#include "ScenarioWindows.h"
#include "UnitPlacementPage.h"
#include "VX_Map.h"
#include "VictoryConditionsPage.h"
#include "frmScenarios.h"

namespace {

// A small map file that the map writer accepts.
QString WriteMap(const QString& path) {
    // Builds a 64 × 64 map with a type-5 block at 4,4 and two type-0 blocks at 10,10 and 20,20,
    // each carrying a start point; the tests that call this rely on SaveFile accepting that
    // layout.
    SilentPrompt silent;
    VX_Map map(TestCatalogue::Standard(), silent);
    map.ChangeSize(64, 64);
    map.AddBlock(4, 4, 5);
    map.AddBlock(10, 10, 0);
    map.AddBlock(20, 20, 0);
    map.AddStartPoint(10, 10);
    map.AddStartPoint(20, 20);
    // A refused save gives an empty string, so a later path comparison fails instead of the test
    // going on with a file that was never written.
    if (!map.SaveFile(path)) return QString();
    // The canonical form resolves links and dot parts, so it matches the paths the recent-files
    // list stores; it is empty when the file does not exist.
    return QFileInfo(path).canonicalFilePath();
}

// Writes raw bytes so a test can make files the map reader rejects, or placeholder scenario files
// whose content does not matter.
QString WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    // An open failure is skipped quietly; the file is then absent and the canonical path returned
    // below comes back empty.
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return QFileInfo(path).canonicalFilePath();
}

// The menu's items as they are after it was opened.
QList<QAction*> Opened(QMenu* menu) {
    // Emitting the signal lets a menu that rebuilds its items on opening do so, with no popup
    // shown and no event loop needed.
    emit menu->aboutToShow();
    return menu->actions();
}

QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    // Separators have no text, so they map to "-" and expected lists can name them by position.
    for (QAction* a : actions) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

}  // namespace

// Each private slot runs as one test with a fresh EditorFixture; only the temporary folder lives
// across them.
class FrameCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void recentMenusStandBeforeExit();
    void emptyRecentMenu();
    void opensAndSavesGoOnTheList();
    void failedOpensAndSavesStayOff();
    void scenarioWindowSavesGoOnTheList();
    void scenarioCheckThroughTheFrame();
    void choosingAnEntryOpensIt();
    void missingFileGreyedAndRemovedWhenChosen();
    void clearList();
    void listLivesInTheSettings();
    void windowMenusCarryTheCommands();
    void otherMenusKeepTheirItems();
    void ctrlF4ClosesTheActiveWindowOnly();
    void closeAllAsksEachAndCancelStops();
    void helpFromMapWindow();
    void createMenuInEveryMenuBar_data();
    void createMenuInEveryMenuBar();
    void paletteDistricts_data();
    void paletteDistricts();
    void districtMenuFiltersAndKeepsSelection();
    void filteredPressesHitShownTypes_data();
    void filteredPressesHitShownTypes();
    void toolTipTexts_data();
    void toolTipTexts();
    void toolTipFollowsTheLayout();
    void commandLineFiles();
    void relativeNamesOpenUnderTheirFullNames();

private:
    // One folder for the whole run: files of earlier slots stay, and a reused name such as
    // town.map or a.map is simply overwritten.
    QTemporaryDir mDir;
};

// In both the frame's File menu and a map window's own File menu, the expected order at the end is
// Recent files submenu, separator, Exit.
void FrameCommandsTest::recentMenusStandBeforeExit() {
    EditorFixture f;
    const QList<QAction*> file = f.frame->FileMenu()->actions();
    QCOMPARE(file.last()->text(), QStringLiteral("E&xit"));
    QVERIFY(file.at(file.size() - 2)->isSeparator());
    QCOMPARE(file.at(file.size() - 3)->menu(), f.frame->RecentFilesMenu());
    QCOMPARE(f.frame->RecentFilesMenu()->title(), QStringLiteral("Recent &files"));
    // The map window carries its own menu objects, so the same layout is checked a second time on
    // them.
    VX_Map_2d* window = f.NewMap(64);
    const QList<QAction*> own = window->Menus()->File->actions();
    QCOMPARE(own.last(), window->Menus()->Exit);
    QVERIFY(own.at(own.size() - 2)->isSeparator());
    QCOMPARE(own.at(own.size() - 3)->menu(), window->Menus()->RecentFilesMenu);
    QCOMPARE(window->Menus()->RecentFilesMenu->title(), QStringLiteral("Recent &files"));
}

// With no entries, opening the menu yields a single disabled "(empty)" item.
void FrameCommandsTest::emptyRecentMenu() {
    EditorFixture f;
    const QList<QAction*> items = Opened(f.frame->RecentFilesMenu());
    QCOMPARE(Texts(items), QStringList{QStringLiteral("(empty)")});
    QVERIFY(!items.first()->isEnabled());
}

// The map is opened first and the scenario second, so the expected list below starts with the
// scenario: the newest entry comes first.
void FrameCommandsTest::opensAndSavesGoOnTheList() {
    EditorFixture f;
    const QString a = WriteMap(mDir.filePath(QStringLiteral("a.map")));
    f.prompt.ScriptFile(a);
    f.frame->Files().OpenMap();
    // This scenario path is never written to disk, yet it is expected on the list after the open.
    f.prompt.ScriptFile(QStringLiteral("/games/scen/first.sce"));
    f.frame->Files().OpenScenario();
    QCOMPARE(f.frame->RecentFileList().Paths(),
             QStringList({QStringLiteral("/games/scen/first.sce"), a}));
    // Save As of a new map, then Save of the opened one.
    VX_Map_2d* fresh = f.NewMap(64);
    fresh->Map()->AddBlock(10, 10, 0);
    fresh->Map()->AddBlock(20, 20, 0);
    fresh->Map()->AddStartPoint(10, 10);
    fresh->Map()->AddStartPoint(20, 20);
    const QString b = mDir.filePath(QStringLiteral("b.map"));
    f.prompt.ScriptFile(b);
    // The scripted path answers the Save As question; once the file exists its canonical path must
    // head the list.
    QVERIFY(f.frame->Files().SaveMapAs(*fresh->Map()));
    QCOMPARE(f.frame->RecentFileList().Paths().first(), QFileInfo(b).canonicalFilePath());
    // The first map window is the one opened from a.map earlier, so this Save needs no file
    // question.
    VX_Map_2d* opened = f.frame->MapWindows().first();
    QVERIFY(f.frame->Files().SaveMap(*opened->Map()));
    // Saving a.map moves it back to the front: a, then b, then the scenario, with no duplicate of
    // a.
    QCOMPARE(f.frame->RecentFileList().Paths(),
             QStringList(
                 {a, QFileInfo(b).canonicalFilePath(), QStringLiteral("/games/scen/first.sce")}));
    // Both Recent files menus list them, newest first.
    const QStringList frameTexts = Texts(Opened(f.frame->RecentFilesMenu()));
    // Entries are numbered from 0 at the newest; after the three entries come a separator and
    // Clear list.
    QCOMPARE(frameTexts.first(), RecentFiles::MenuText(0, a));
    QCOMPARE(frameTexts.mid(3), QStringList({QStringLiteral("-"), QStringLiteral("&Clear list")}));
    // The map window's own Recent files menu must list exactly the same texts as the frame's.
    QCOMPARE(Texts(Opened(fresh->Menus()->RecentFilesMenu)), frameTexts);
}

void FrameCommandsTest::failedOpensAndSavesStayOff() {
    EditorFixture f;
    // The file exists but does not hold a map, so opening it must create no window and add nothing
    // to the list.
    const QString odd = WriteText(mDir.filePath(QStringLiteral("odd.map")), "not a map\r\n");
    f.prompt.ScriptFile(odd);
    f.frame->Files().OpenMap();
    QCOMPARE(f.frame->MapWindows().size(), 0);
    VX_Map_2d* fresh = f.NewMap(32);
    // Cancelled Save As, and Save of an untitled map that falls back to it.
    QVERIFY(!f.frame->Files().SaveMapAs(*fresh->Map()));
    QVERIFY(!f.frame->Files().SaveMap(*fresh->Map()));
    // Neither the failed open nor the cancelled saves may add an entry.
    QVERIFY(f.frame->RecentFileList().IsEmpty());
}

void FrameCommandsTest::scenarioWindowSavesGoOnTheList() {
    EditorFixture f;
    // Swaps in the real scenario windows so NewScenario makes an actual child window that can
    // save.
    f.frame->SetScenarioWindows(std::make_unique<ScenarioWindows>(*f.frame));
    f.frame->Files().NewScenario();
    ChildWindow* child = f.frame->ActiveChild();
    QVERIFY(child != nullptr);
    const QString path = mDir.filePath(QStringLiteral("saved.sce"));
    f.prompt.ScriptFile(path);
    // Save As writes the file through the scripted path and records its canonical name.
    child->SaveAs();
    QVERIFY(QFile::exists(path));
    QCOMPARE(f.frame->RecentFileList().Paths(), QStringList{QFileInfo(path).canonicalFilePath()});
    // Plain Save records it again, at the front.
    f.frame->NoteRecentFile(mDir.filePath(QStringLiteral("other.sce")));
    child->Save();
    QCOMPARE(f.frame->RecentFileList().Paths().first(), QFileInfo(path).canonicalFilePath());
    // Two entries: other.sce stays and saved.sce is not listed twice.
    QCOMPARE(f.frame->RecentFileList().Paths().size(), 2);
}

// Check Scenario by its key in a scenario window of the frame; a click on a
// problem brings its page and element forward.
void FrameCommandsTest::scenarioCheckThroughTheFrame() {
    // Real scenario windows and a shown, active frame are both needed so key presses and mouse
    // clicks reach the widgets.
    EditorFixture f;
    f.frame->SetScenarioWindows(std::make_unique<ScenarioWindows>(*f.frame));
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    const QString map = WriteMap(mDir.filePath(QStringLiteral("town.map")));
    // Records the map's folder before the scenario is loaded, since the scenario names its map
    // only as town.map.
    f.frame->AppSettings().RememberMapFolder(map);
    // Holds two faults that are looked up below by their wording: a unit of player 9 and a victory
    // condition about player 7.
    const QString scenario = WriteText(mDir.filePath(QStringLiteral("faults.sce")),
                                       "VOD_VER10\r\n\r\nMAP town.map\r\n\r\n"
                                       "PLAYER 1 0 1 User\r\nPLAYER 2 3 1 Rocco\r\n\r\n"
                                       "VCOND 2 1 15 3\r\nVCOND 4 7 0\r\n\r\n"
                                       "UNIT 0 1 3 3 0 0\r\nUNIT 5 9 12 40 0 0 Lost\r\n");
    f.frame->LoadScenarioWindow(scenario);
    // A null result would mean the active child wraps some other kind of widget.
    auto* window = qobject_cast<frmScenarios*>(f.frame->ActiveChild()->Widget());
    QVERIFY(window != nullptr);
    // The frame shows the window's Scenario menu between its own.
    QVERIFY(f.frame->ShownMenus().contains(window->ExtraMenus().first()));
    // The Help menu must stay last even with the window's extra menu inserted.
    QCOMPARE(f.frame->ShownMenus().last()->title(), QStringLiteral("&Help"));
    // With focus inside a page of the scenario window, F7 must still reach Check Scenario through
    // the frame.
    window->PlotPage()->txtScenarioName()->setFocus();
    QTRY_VERIFY(window->PlotPage()->txtScenarioName()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    // Exactly one message, and it must report errors.
    const QStringList texts = f.prompt.Base().Texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts.first().startsWith(QStringLiteral("Errors found:")));
    QListWidget* list = window->ProblemPanel()->lstScenarioProblems();
    // Waits because the problem panel may only become visible after pending events are processed.
    QTRY_VERIFY(list->isVisible());
    // Returns the first row whose text contains the words, or -1 when none does; looking rows up
    // by wording keeps the test independent of problem order.
    const auto rowOf = [list](const QString& words) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().contains(words)) return i;
        }
        return -1;
    };
    const int unit = rowOf(QStringLiteral("belongs to player 9"));
    const int condition = rowOf(QStringLiteral("concerns player 7"));
    QVERIFY(unit >= 0 && condition >= 0);
    // Clicks the middle of the item's rectangle in the viewport, the way a user would select it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(unit)).center());
    // The unit fault brings tab 3 forward and moves the unit page to 12,40, the position on the
    // faulty UNIT line.
    QCOMPARE(window->tbsScenario()->currentIndex(), 3);
    QCOMPARE(window->UnitPage()->CurX(), 12);
    QCOMPARE(window->UnitPage()->CurY(), 40);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(condition)).center());
    // The condition fault brings tab 4 forward and selects row 1, the second VCOND line counted
    // from 0.
    QCOMPARE(window->tbsScenario()->currentIndex(), 4);
    QCOMPARE(window->VictoryPage()->lstVCond()->currentRow(), 1);
}

// The scenario's content does not matter here; the scenario windows only record the path they were
// loaded from.
void FrameCommandsTest::choosingAnEntryOpensIt() {
    EditorFixture f;
    const QString map = WriteMap(mDir.filePath(QStringLiteral("town.map")));
    const QString scenario = WriteText(mDir.filePath(QStringLiteral("first.sce")), "x");
    f.frame->NoteRecentFile(map);
    // Noted after the map, so the scenario is entry 0 and the map is entry 1.
    f.frame->NoteRecentFile(scenario);
    QList<QAction*> items = Opened(f.frame->RecentFilesMenu());
    QVERIFY(items.at(0)->isEnabled());
    items.at(0)->trigger();
    QCOMPARE(f.scenarios->made.size(), 1);
    QCOMPARE(f.scenarios->made.first()->loadedFrom, scenario);
    // Opening a scenario from the list also remembers its folder as the scenario folder.
    QCOMPARE(f.frame->AppSettings().ScenarioPath(), QFileInfo(scenario).path());
    // The menu is reopened so its items are rebuilt; the scenario is still first, so item 1 is the
    // map.
    items = Opened(f.frame->RecentFilesMenu());
    items.at(1)->trigger();
    QCOMPARE(f.frame->MapWindows().size(), 1);
    QCOMPARE(f.frame->MapWindows().first()->Map()->FileName(), map);
    QCOMPARE(f.frame->AppSettings().MapPath(), QFileInfo(map).path());
    // Opening it moved it to the front; from a map window's menu too.
    QCOMPARE(f.frame->RecentFileList().Paths().first(), map);
    // Now the map is first, so item 1 of the map window's own menu is the scenario, and triggering
    // it makes a second scenario window.
    items = Opened(f.frame->MapWindows().first()->Menus()->RecentFilesMenu);
    items.at(1)->trigger();
    QCOMPARE(f.scenarios->made.size(), 2);
    // No prompt may have been raised that the test did not script.
    QCOMPARE(f.prompt.Unexpected(), 0);
}

void FrameCommandsTest::missingFileGreyedAndRemovedWhenChosen() {
    EditorFixture f;
    const QString kept = WriteMap(mDir.filePath(QStringLiteral("kept.map")));
    const QString gone = WriteMap(mDir.filePath(QStringLiteral("gone.map")));
    f.frame->NoteRecentFile(kept);
    f.frame->NoteRecentFile(gone);
    // Both files exist at this first opening, so entry 0 is enabled.
    QList<QAction*> items = Opened(f.frame->RecentFilesMenu());
    QVERIFY(items.at(0)->isEnabled());
    QVERIFY(QFile::remove(gone));
    // Reopening after the removal checks existence again: the entry keeps its text but is greyed,
    // while kept.map stays enabled.
    items = Opened(f.frame->RecentFilesMenu());
    QCOMPARE(items.at(0)->text(), RecentFiles::MenuText(0, gone));
    QVERIFY(!items.at(0)->isEnabled());
    QVERIFY(items.at(1)->isEnabled());
    // Gone between opening the menu and choosing: said so, and taken off.
    f.frame->OpenRecentFile(gone);
    QCOMPARE(f.prompt.Base().Texts(), QStringList{VX_Main::RecentFileGoneMessage(gone)});
    QCOMPARE(f.prompt.Base().Calls().first().icon, Prompt::Icon::Warning);
    // Besides the warning, the entry is dropped from the list and no window is opened.
    QCOMPARE(f.frame->RecentFileList().Paths(), QStringList{kept});
    QCOMPARE(f.frame->Workspace()->subWindowList().size(), 0);
}

void FrameCommandsTest::clearList() {
    EditorFixture f;
    f.frame->NoteRecentFile(WriteMap(mDir.filePath(QStringLiteral("a.map"))));
    const QList<QAction*> items = Opened(f.frame->RecentFilesMenu());
    // The last item is Clear list, which follows the separator after the entries.
    items.last()->trigger();
    QVERIFY(f.frame->RecentFileList().IsEmpty());
    QCOMPARE(Texts(Opened(f.frame->RecentFilesMenu())), QStringList{QStringLiteral("(empty)")});
}

void FrameCommandsTest::listLivesInTheSettings() {
    QStringList paths;
    {
        EditorFixture f;
        // Ten distinct files are noted, but only the eight newest are kept.
        for (int i = 0; i < 10; ++i)
            f.frame->NoteRecentFile(WriteMap(mDir.filePath(QStringLiteral("m%1.map").arg(i))));
        paths = f.frame->RecentFileList().Paths();
        QCOMPARE(paths.size(), 8);
    }
    // A new frame reads the same list (the fixture empties the settings, so
    // read them before it does).
    QCOMPARE(Settings().RecentFiles(), paths);
    // The list is the only group the frame writes to the settings.
    QCOMPARE(QSettings(AppInfo::kTitle).childGroups(), QStringList{QStringLiteral("RecentFiles")});
}

void FrameCommandsTest::windowMenusCarryTheCommands() {
    EditorFixture f;
    // Before the menu was ever opened, and with no window.
    QStringList tail = Texts(f.frame->WindowMenu()->actions());
    QCOMPARE(tail,
             QStringList({QStringLiteral("View &Tool Bar"), QStringLiteral("Palette &district"),
                          QStringLiteral("-"), QStringLiteral("&Cascade"), QStringLiteral("T&ile"),
                          QStringLiteral("Cl&ose"), QStringLiteral("Close &All")}));
    // With no window open, Close is greyed and carries Ctrl+F4.
    QVERIFY(!f.frame->CloseAction()->isEnabled());
    QCOMPARE(f.frame->CloseAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    VX_Map_2d* window = f.NewMap(64);
    f.frame->Files().NewScenario();
    QVERIFY(f.frame->CloseAction()->isEnabled());
    const QList<QAction*> frameItems = Opened(f.frame->WindowMenu());
    // Once opened, the menu starts with one numbered entry per window, followed by a separator,
    // ahead of the fixed tail.
    QCOMPARE(Texts(frameItems).mid(0, 3),
             QStringList({QStringLiteral("&1 Corvasso Map: (untitled)"),
                          QStringLiteral("&2 Corvasso Scenario: test"), QStringLiteral("-")}));
    QCOMPARE(Texts(frameItems).mid(3), tail);
    // The map window's menu has them from the start and after each opening,
    // and lists the windows of now before it is opened.
    QCOMPARE(Texts(window->Menus()->Window->actions()), Texts(frameItems));
    const QList<QAction*> mapItems = Opened(window->Menus()->Window);
    QCOMPARE(Texts(mapItems).mid(3), tail);
    // Item 3 is the map window's own View Tool Bar action, while the last item is the frame's
    // shared Close All action.
    QCOMPARE(mapItems.at(3), window->Menus()->ViewToolBar);
    QCOMPARE(mapItems.last(), f.frame->CloseAllAction());
    // Tile and Cascade only arrange the windows; both must remain.
    f.frame->TileAction()->trigger();
    f.frame->CascadeAction()->trigger();
    QCOMPARE(f.frame->Workspace()->subWindowList().size(), 2);
}

void FrameCommandsTest::otherMenusKeepTheirItems() {
    // A menu that is no Window menu of the frame's gets the list and its own
    // View Tool Bar item only.
    EditorFixture f;
    f.NewMap(64);
    QMenu menu;
    QAction toolBar(QStringLiteral("View &Tool Bar"));
    f.frame->FillWindowMenu(&menu, &toolBar);
    // With one map window open: its entry, a separator and the given toolbar action make 3 items,
    // with no other window commands.
    QCOMPARE(menu.actions().size(), 3);
    QCOMPARE(menu.actions().last(), &toolBar);
}

void FrameCommandsTest::ctrlF4ClosesTheActiveWindowOnly() {
    EditorFixture f;
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    VX_Map_2d* first = f.NewMap(64);
    VX_Map_2d* second = f.NewMap(64);
    // Marked unchanged so closing raises no save question.
    first->Map()->SetChanged(false);
    second->Map()->SetChanged(false);
    // The guarded pointers go null once a window is deleted, which is how the closes below are
    // detected.
    QPointer<VX_Map_2d> pFirst(first), pSecond(second);
    // No menu item of the frame or of a map window but Close has Ctrl+F4;
    // the system menu of each workspace window may carry it for its own
    // Close, and must not make the key ambiguous.
    for (QAction* a : f.frame->findChildren<QAction*>()) {
        if (!a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) continue;
        if (a == f.frame->CloseAction()) continue;
        QVERIFY2(qobject_cast<QMdiSubWindow*>(a->parent()->parent()) != nullptr,
                 qPrintable(a->text()));
    }
    // Fails the test if Qt warns that the shortcut is ambiguous while the key is handled.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous")));
    // The second window is the newest and therefore active, so only it may close.
    QTest::keyClick(second, Qt::Key_F4, Qt::ControlModifier);
    // Retried because the window is deleted later, from the event loop.
    QTRY_VERIFY(pSecond.isNull());
    QVERIFY(!pFirst.isNull());
    QCOMPARE(f.frame->Workspace()->subWindowList().size(), 1);
    // A scenario window has no menus: the frame's Ctrl+F4 closes it.
    f.frame->Files().NewScenario();
    // The scenario window just made is the last one recorded.
    QPointer<QWidget> scenario(f.scenarios->made.last());
    QTest::keyClick(f.frame.get(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(scenario.isNull());
    QVERIFY(!pFirst.isNull());
}

void FrameCommandsTest::closeAllAsksEachAndCancelStops() {
    EditorFixture f;
    f.frame->show();
    // The scenario window is created between b and c, so the close order meets it before c.
    VX_Map_2d* a = f.NewMap(64);
    VX_Map_2d* b = f.NewMap(64);
    f.frame->Files().NewScenario();
    VX_Map_2d* c = f.NewMap(64);
    // Only a and c get changes below, so only those two can ask.
    for (VX_Map_2d* w : {a, b, c}) w->Map()->SetChanged(false);
    a->Map()->AddBlock(0, 0, 5);
    c->Map()->AddBlock(0, 0, 5);
    // a is answered No and c is answered Cancel; b and the scenario window do not ask.
    f.prompt.Base().Script({Prompt::Answer::No, Prompt::Answer::Cancel});
    QVERIFY(!f.frame->CloseAllChildren());
    QCOMPARE(f.prompt.Base().Calls().size(), 2);
    // Lets any deferred deletions run before the windows are counted.
    QCoreApplication::processEvents();
    // All four windows remain: the Cancel leaves even a, already answered No, open.
    QCOMPARE(f.frame->Workspace()->subWindowList().size(), 4);
    QVERIFY(f.frame->isVisible());
    // Through the menu item: each changed window asks once, all close, and
    // the frame stays.
    f.prompt.Base().Script({Prompt::Answer::No, Prompt::Answer::No});
    f.frame->CloseAllAction()->trigger();
    QCOMPARE(f.prompt.Base().Calls().size(), 4);
    QTRY_COMPARE(f.frame->Workspace()->subWindowList().size(), 0);
    QVERIFY(f.frame->isVisible());
    // With no window left the window commands are greyed out.
    QVERIFY(!f.frame->CloseAction()->isEnabled());
    QVERIFY(!f.frame->CloseAllAction()->isEnabled());
    // With every window closed, the frame's own menus are shown again, File first.
    QCOMPARE(f.frame->ShownMenus().first(), f.frame->FileMenu());
    QCOMPARE(f.prompt.Unexpected(), 0);
}

void FrameCommandsTest::helpFromMapWindow() {
    EditorFixture f;
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    VX_Map_2d* window = f.NewMap(64);
    QAction* help = window->Menus()->HowToUse;
    QCOMPARE(help->text(), QStringLiteral("&How to use RU_Ridudo"));
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(window->Menus()->Help->actions().first(), help);
    QCOMPARE(window->Menus()->Help->actions().last(), window->Menus()->About);
    // While the map window is active, the frame shows the map window's menus.
    QCOMPARE(f.frame->ShownMenus(), window->Menus()->Menus());
    // F1 pressed in the map window must reach HowToUse, which asks the prompt to open the help
    // path.
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(f.prompt.Opened(), QStringList{VX_Main::HelpPath()});
    // A failed launch says so, as from the frame.
    f.prompt.SetOpenResult(false);
    help->trigger();
    QCOMPARE(f.prompt.Base().Texts(), QStringList{VX_Main::HelpFailedMessage()});
}

void FrameCommandsTest::createMenuInEveryMenuBar_data() {
    QTest::addColumn<QString>("active");
    QTest::newRow("no window") << QStringLiteral("none");
    QTest::newRow("a map window") << QStringLiteral("map");
    QTest::newRow("a scenario window") << QStringLiteral("scenario");
}

// File > Create offers the same commands whichever menu bar shows: the
// frame's own or the active map window's. Its Generate City item opens the
// Generate City dialog.
void FrameCommandsTest::createMenuInEveryMenuBar() {
    QFETCH(QString, active);
    EditorFixture f;
    if (active == QLatin1String("map")) f.NewMap(64);
    // NewScenario leaves the new scenario window active.
    if (active == QLatin1String("scenario")) f.frame->Files().NewScenario();
    const QList<QMenu*> shown = f.frame->ShownMenus();
    QVERIFY(!shown.isEmpty());
    QMenu* file = shown.first();
    QCOMPARE(file->title(), QStringLiteral("&File"));
    // Finds the Create submenu by its text among the File items that carry submenus.
    QMenu* create = nullptr;
    for (QAction* item : file->actions())
        if (item->menu() != nullptr && item->text() == QLatin1String("&Create"))
            create = item->menu();
    QVERIFY(create != nullptr);
    const QString generateText = QStringLiteral("&Generate City\u2026");
    QCOMPARE(Texts(create->actions()),
             QStringList({QStringLiteral("&Map"), generateText, QStringLiteral("&Scenario")}));
    // The scripted dialog rejects itself at once, so the modal run returns without a user and its
    // name is recorded.
    f.prompt.ScriptDialog([](QDialog& dialog) {
        dialog.reject();
        return int(QDialog::Rejected);
    });
    // Item 1 is Generate City, between Map and Scenario.
    create->actions().at(1)->trigger();
    QCOMPARE(f.prompt.DialogNames(), QStringList{QStringLiteral("frmGenerateCity")});
    QCOMPARE(f.prompt.Unexpected(), 0);
}

void FrameCommandsTest::paletteDistricts_data() {
    QTest::addColumn<int>("district");
    QTest::addColumn<QList<int>>("types");
    QList<int> all;
    // District 0 shows all 38 types of the test catalogue, 0 through 37, in order.
    for (int t = 0; t <= 37; ++t) all << t;
    QTest::newRow("all districts") << 0 << all;
    QTest::newRow("slum") << 1 << QList<int>{0, 12};
    QTest::newRow("middle class") << 2 << QList<int>{5};
    QTest::newRow("center") << 3 << QList<int>{20, 37};
}

void FrameCommandsTest::paletteDistricts() {
    QFETCH(int, district);
    QFETCH(QList<int>, types);
    EditorFixture f;
    BlockPalette* palette = f.frame->Palette();
    palette->SetDistrict(district);
    QCOMPARE(palette->ShownTypes(), types);
    // last is the index of the final shown cell, from which the surface height is derived.
    const int last = int(types.size()) - 1;
    QCOMPARE(palette->Surface()->Surface().Image().size(),
             QSize(140, PaletteGeometry::SurfaceHeight(last)));
    QCOMPARE(palette->width(), 140);
    // Each shown type's picture in its cell, with its outline.
    const QImage& img = palette->Surface()->Surface().Image();
    const BlockInfo catalogue = TestCatalogue::Standard();
    for (int cell = 0; cell <= last; ++cell) {
        const QPoint o = PaletteGeometry::Origin(cell);
        const QImage& picture = catalogue.Picture(types.at(cell));
        // Each cell's origin pixel is the black outline; the pixel at 1,1 inside it must match the
        // picture's, checked only when the picture is wider than 2.
        QCOMPARE(img.pixel(o), qRgb(0, 0, 0));
        if (picture.width() > 2) QCOMPARE(img.pixel(o + QPoint(1, 1)), picture.pixel(1, 1));
    }
}

void FrameCommandsTest::districtMenuFiltersAndKeepsSelection() {
    EditorFixture f;
    BlockPalette* palette = f.frame->Palette();
    const QList<QAction*> items = f.frame->DistrictMenu()->actions();
    QCOMPARE(Texts(items),
             QStringList({QStringLiteral("&All districts"), QStringLiteral("&Slum"),
                          QStringLiteral("&Middle class"), QStringLiteral("&Center")}));
    QVERIFY(items.at(0)->isChecked());
    // Type 12 is selected before filtering, so the frame must follow it into the Slum layout.
    palette->SelectPaletteBlock(12);
    items.at(1)->trigger();
    QCOMPARE(palette->District(), 1);
    QVERIFY(items.at(1)->isChecked() && !items.at(0)->isChecked());
    // Type 12 now stands in the second cell, framed there.
    const QImage& img = palette->Surface()->Surface().Image();
    // Two red pixels of the selection frame around the second cell, where type 12 now stands.
    QCOMPARE(img.pixel(62, 6), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(63 + 17, 7 + 17), qRgb(255, 0, 0));
    // A district without the selected type shows no frame; the selection stays.
    items.at(2)->trigger();
    QCOMPARE(palette->ShownTypes(), QList<int>{5});
    // The Middle class layout shows only type 5, so the spot that held a frame shows background,
    // while the selection stays at 12.
    QCOMPARE(img.pixel(6, 6), qRgb(255, 255, 224));
    QCOMPARE(f.frame->SelectedBlockType(), int16_t(12));
    // Back to all districts: as at start, with the frame at type 12's own cell.
    items.at(0)->trigger();
    // With all districts shown again, the surface regains its full 140 × 1079 size.
    QCOMPARE(img.size(), QSize(140, 1079));
    const QPoint o = PaletteGeometry::Origin(12);
    // The frame sits one pixel up and left of the cell origin.
    QCOMPARE(img.pixel(o - QPoint(1, 1)), qRgb(255, 0, 0));
    // The map window's Window menu offers the same submenu.
    VX_Map_2d* window = f.NewMap(64);
    bool found = false;
    for (QAction* a : Opened(window->Menus()->Window))
        found |= a->menu() == f.frame->DistrictMenu();
    QVERIFY(found);
}

void FrameCommandsTest::filteredPressesHitShownTypes_data() {
    QTest::addColumn<int>("district");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("type");
    QTest::newRow("slum first cell") << 1 << QPoint(7, 7) << 0;
    QTest::newRow("slum second cell") << 1 << QPoint(63, 10) << 12;
    // Presses in gaps, past the last cell, or on an empty cell give -1.
    QTest::newRow("slum rx 51 gap") << 1 << QPoint(58, 10) << -1;
    QTest::newRow("slum past the last cell") << 1 << QPoint(10, 63) << -1;
    QTest::newRow("middle class second cell is empty") << 2 << QPoint(63, 10) << -1;
    QTest::newRow("center second cell") << 3 << QPoint(70, 20) << 37;
    // The y here is 7 + 2 × 56 + 3 = 122, which lands on type 5 when all districts are shown.
    QTest::newRow("all districts third row") << 0 << QPoint(70, 7 + 2 * 56 + 3) << 5;
}

void FrameCommandsTest::filteredPressesHitShownTypes() {
    QFETCH(int, district);
    QFETCH(QPoint, pos);
    QFETCH(int, type);
    EditorFixture f;
    BlockPalette* palette = f.frame->Palette();
    palette->SetDistrict(district);
    // TypeAtPixel must agree with the layout of the chosen district.
    QCOMPARE(palette->TypeAtPixel(pos), type);
    palette->PressAt(Qt::RightButton, pos);
    // A miss is expected to leave type 0 selected: for -1, qMax(-1, 0) is 0.
    QCOMPARE(int(f.frame->SelectedBlockType()), qMax(type, 0));
    palette->PressAt(Qt::LeftButton, pos);
    // A left press starts exactly one drag of the hit type, and none on a miss.
    QCOMPARE(f.launcher.Drags().size(), type < 0 ? 0 : 1);
    if (type >= 0) QCOMPARE(int(f.launcher.Drags().first().block.Block_Type), type);
}

void FrameCommandsTest::toolTipTexts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("slum, one site")
        << 12
        << QStringLiteral(
               "Type 12\nDistrict: Slum\nSize: 4 \u00d7 4 cells\n"
               "Headquarters sites: 1, at 1,2 (column,row in the block)");
    QTest::newRow("center, two sites")
        << 20
        << QStringLiteral(
               "Type 20\nDistrict: Center\nSize: 4 \u00d7 8 cells\n"
               "Headquarters sites: 2, at 0,0; 3,7 (column,row in the block)");
    QTest::newRow("middle class, none")
        << 5
        << QStringLiteral(
               "Type 5\nDistrict: Middle class\nSize: 4 \u00d7 4 cells\nHeadquarters sites: none");
    QTest::newRow("no district")
        << 34
        << QStringLiteral(
               "Type 34\nDistrict: none\nSize: 4 \u00d7 4 cells\nHeadquarters sites: none");
    // A type the catalogue has no block for gets a two-line text.
    QTest::newRow("empty slot") << 7
                                << QStringLiteral("Type 7\nNo block of this type in the catalogue");
}

void FrameCommandsTest::toolTipTexts() {
    QFETCH(int, type);
    QFETCH(QString, text);
    // Static, so no frame or fixture is needed.
    QCOMPARE(BlockPalette::BlockToolTip(TestCatalogue::Standard(), type), text);
}

void FrameCommandsTest::toolTipFollowsTheLayout() {
    EditorFixture f;
    f.frame->show();
    // The palette must be exposed before a real tool tip can be shown.
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    BlockPalette* palette = f.frame->Palette();
    const BlockInfo catalogue = TestCatalogue::Standard();
    // Uses the same layout as presses: 70,125 is type 5 with all districts, and the gap at 58,10
    // gives no text.
    QCOMPARE(palette->ToolTipAt(QPoint(70, 125)), BlockPalette::BlockToolTip(catalogue, 5));
    QCOMPARE(palette->ToolTipAt(QPoint(58, 10)), QString());
    palette->SetDistrict(3);
    QCOMPARE(palette->ToolTipAt(QPoint(70, 20)), BlockPalette::BlockToolTip(catalogue, 37));
    // The surface's own tool tip event shows it.
    PictureWidget* surface = palette->Surface();
    // A help event at 10,10 on the surface, with the Center filter on, must show type 20's text in
    // the first cell.
    QHelpEvent event(QEvent::ToolTip, QPoint(10, 10), surface->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(surface, &event);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), BlockPalette::BlockToolTip(catalogue, 20));
    // A tool-tip event over a gap must hide the tip that is showing.
    QHelpEvent gap(QEvent::ToolTip, QPoint(58, 10), surface->mapToGlobal(QPoint(58, 10)));
    QCoreApplication::sendEvent(surface, &gap);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void FrameCommandsTest::commandLineFiles() {
    EditorFixture f;
    const QString map = WriteMap(mDir.filePath(QStringLiteral("cli.MAP")));
    const QString scenario = WriteText(mDir.filePath(QStringLiteral("cli.sce")), "x");
    const QString text = WriteText(mDir.filePath(QStringLiteral("notes.txt")), "x");
    const QString missing = mDir.filePath(QStringLiteral("missing.map"));
    // Mixes a missing file, a map with an upper-case extension, an unknown type, a scenario and a
    // folder.
    f.frame->OpenFiles({missing, map, text, scenario, mDir.path()});
    // One warning each, in argument order; the folder counts as not found.
    QCOMPARE(f.prompt.Base().Texts(),
             QStringList({VX_Main::FileNotFoundMessage(missing), VX_Main::UnknownFileMessage(text),
                          VX_Main::FileNotFoundMessage(mDir.path())}));
    for (const auto& call : f.prompt.Base().Calls()) {
        QCOMPARE(call.title, QStringLiteral("RU_Ridudo"));
        QCOMPARE(call.icon, Prompt::Icon::Warning);
    }
    // The .MAP file still opens, so the extension is matched without regard to case.
    QCOMPARE(f.frame->MapWindows().size(), 1);
    QCOMPARE(f.scenarios->made.size(), 1);
    QCOMPARE(f.scenarios->made.first()->loadedFrom, scenario);
    // Only files that opened are listed, newest first: scenario, then map.
    QCOMPARE(f.frame->RecentFileList().Paths(), QStringList({scenario, map}));
}

// A name given relative to the folder the program started in is shown,
// listed and saved under its full name.
void FrameCommandsTest::relativeNamesOpenUnderTheirFullNames() {
    EditorFixture f;
    const QString map = WriteMap(mDir.filePath(QStringLiteral("relative.map")));
    const QString before = QDir::currentPath();
    // The working folder is changed only around OpenFiles and restored at once, so later tests are
    // unaffected.
    QVERIFY(QDir::setCurrent(mDir.path()));
    f.frame->OpenFiles({QStringLiteral("relative.map"), QStringLiteral("./relative.map")});
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(f.prompt.Base().Calls().size(), 0);
    // Two spellings of the same file open two windows and raise no prompt.
    QCOMPARE(f.frame->MapWindows().size(), 2);
    for (VX_Map_2d* window : f.frame->MapWindows()) {
        QCOMPARE(QFileInfo(window->FileNameBox()->text()).canonicalFilePath(), map);
        QVERIFY(QFileInfo(window->FileNameBox()->text()).isAbsolute());
        QCOMPARE(window->Map()->FileName(), window->FileNameBox()->text());
    }
    // value(0) yields an empty string on an empty list, which is not absolute, so an empty list
    // fails here too.
    QVERIFY(QFileInfo(f.frame->RecentFileList().Paths().value(0)).isAbsolute());
}

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(FrameCommandsTest)
#include "tst_frame_commands.moc"
