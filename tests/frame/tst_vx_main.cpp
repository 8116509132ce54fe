// The frame: palette, menus, window numbering, file commands, settings and
// closing.
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

#include "BlockPalette.h"
#include "ChildWindow.h"
#include "EditorFixture.h"
#include "MapMenus.h"
#include "PictureWidget.h"
#include "ScenarioWindowFactory.h"
#include "VX_Map.h"
#include "frmAbout.h"
#include "frmCreateOpts.h"

// Each slot builds its own EditorFixture, so frames, prompts, recorded drags and scenario windows
// never carry over between tests; the prompt fixture answers dialogs and file asks from scripts,
// and checks count the calls it records.
class VX_MainTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithPaletteAndCaption();
    void designedPlaceWithoutStoredPosition();
    void storedPosition_data();
    void storedPosition();
    void closingStoresPosition();
    void rightClickSelectsWithRedFrame();
    void leftPressStartsAddDragAndKeepsSelection();
    void pressInGapDoesNothing();
    void paletteScrollsWhenFrameIsShort();
    void viewToolBarToggles();
    void saveItemsNeedAnActiveChild();
    void saveItemsFollowTheActiveChildsCommands();
    void frameSaveReachesTheActiveChild();
    void newMapThroughDialogNumbersWindow();
    void newMapCancelledCreatesNothing();
    void openMapCancelledCreatesNothing();
    void openMapRemembersFolder();
    void openNotAMap_data();
    void openNotAMap();
    void scenarioCommandsNumberWindows();
    void mapWindowMenusJoinFrameMenus();
    void helpLaunchAndFailure();
    void aboutIsModalThroughPrompt();
    void closeAsksEveryChangedMapAndCancelKeepsRunning();
    void windowMenuListsChildren();
    void windowListsFollowCaptions();
    void childWindowsInsideWorkspace_data();
    void childWindowsInsideWorkspace();
};

// A fresh frame has a fixed caption, a 140-pixel palette drawn on a 140 x 1079 image, type 0
// selected, and no child windows. Form count and active form both start at 0.
void VX_MainTest::startsWithPaletteAndCaption() {
    EditorFixture f;
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Corvasso Map Editor"));
    BlockPalette* palette = f.frame->Palette();
    QCOMPARE(palette->width(), 140);
    QCOMPARE(palette->Surface()->Surface().Image().size(), QSize(140, 1079));
    QCOMPARE(f.frame->SelectedBlockType(), int16_t(0));
    QCOMPARE(f.frame->nFormCount(), 0);
    QCOMPARE(f.frame->nActiveForm(), 0);
    // Background, a picture and its outline.
    const QImage& img = palette->Surface()->Surface().Image();
    // Sample points: (2, 2) lies in the light background, (65, 121) lies inside the picture whose
    // cell starts at (63, 119), and (63, 119) and (79, 135) lie on its black outline, so the
    // picture spans 16 pixels from the origin.
    QCOMPARE(img.pixel(2, 2), qRgb(255, 255, 224));
    QCOMPARE(img.pixel(63 + 2, 119 + 2), qRgb(50, 50, 200));
    QCOMPARE(img.pixel(63, 119), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(63 + 16, 119 + 16), qRgb(0, 0, 0));
    // No highlight for type 0 until the user selects.
    QCOMPARE(img.pixel(6, 6), qRgb(255, 255, 224));
}

void VX_MainTest::designedPlaceWithoutStoredPosition() {
    EditorFixture f;
    // With no stored position, RestorePosition returns false and the frame keeps its designed
    // geometry.
    QVERIFY(!f.frame->RestorePosition(f.frame->AppSettings().WindowPosition()));
    QCOMPARE(f.frame->geometry(), QRect(4, 46, 626, 221));
}

// Stored positions are "left,top,width,height" in units of 1/15 pixel. Each part is read by its
// leading number, so "1200px" counts as 1200. A width or height of zero or less, fewer than four
// parts, or empty parts reject the whole string.
void VX_MainTest::storedPosition_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("applied");
    QTest::newRow("complete") << "1500,1200,12000,9000" << true;
    QTest::newRow("leading numbers") << "1500px, 1200,12000x,9000" << true;
    QTest::newRow("zero width") << "1500,1200,0,9000" << false;
    QTest::newRow("negative height") << "1500,1200,12000,-15" << false;
    QTest::newRow("three parts") << "1500,1200,12000" << false;
    QTest::newRow("default") << ",,," << false;
}

void VX_MainTest::storedPosition() {
    QFETCH(QString, stored);
    QFETCH(bool, applied);
    EditorFixture f;
    const QRect designed = f.frame->geometry();
    QCOMPARE(f.frame->RestorePosition(stored), applied);
    if (applied) {
        // Applied values are the stored ones divided by 15: 1500/15 = 100, 1200/15 = 80, 12000/15
        // = 800, 9000/15 = 600.
        QCOMPARE(f.frame->pos(), QPoint(100, 80));
        QCOMPARE(f.frame->size(), QSize(800, 600));
    } else {
        // A rejected string leaves the geometry exactly as designed; nothing is partly applied.
        QCOMPARE(f.frame->geometry(), designed);
    }
}

void VX_MainTest::closingStoresPosition() {
    EditorFixture f;
    f.frame->show();
    // Closing writes the current geometry back in the same 1/15-pixel units, so a restored
    // position survives a close. The regular expression also checks the stored form is four plain
    // integers.
    f.frame->RestorePosition(QStringLiteral("1500,1200,12000,9000"));
    QVERIFY(f.frame->close());
    QCOMPARE(f.frame->AppSettings().WindowPosition(), QStringLiteral("1500,1200,12000,9000"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+,\\d+,\\d+,\\d+$"))
                .match(f.frame->AppSettings().WindowPosition())
                .hasMatch());
}

void VX_MainTest::rightClickSelectsWithRedFrame() {
    EditorFixture f;
    BlockPalette* palette = f.frame->Palette();
    const QImage& img = palette->Surface()->Surface().Image();
    // Type 5: second cell of the third row, origin (63, 119), 4 x 4 cells.
    QTest::mouseClick(palette->Surface(), Qt::RightButton, {}, QPoint(70, 125));
    QCOMPARE(f.frame->SelectedBlockType(), int16_t(5));
    // The red frame is two pixels wide and sits just outside the black outline: (62, 118) and (61,
    // 117) before the origin, and offsets 17 and 18 past it.
    QCOMPARE(img.pixel(62, 118), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(61, 117), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(63 + 17, 119 + 17), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(63 + 18, 119 + 18), qRgb(255, 0, 0));
    // Selecting another type paints the old frame over.
    QTest::mouseClick(palette->Surface(), Qt::RightButton, {}, QPoint(10, 10));
    // The old frame is painted back to background rather than left behind, and a right click never
    // starts a drag.
    QCOMPARE(f.frame->SelectedBlockType(), int16_t(0));
    QCOMPARE(img.pixel(62, 118), qRgb(255, 255, 224));
    QCOMPARE(img.pixel(6, 6), qRgb(255, 0, 0));
    QCOMPARE(f.launcher.Drags().size(), 0);
}

void VX_MainTest::leftPressStartsAddDragAndKeepsSelection() {
    EditorFixture f;
    BlockPalette* palette = f.frame->Palette();
    // The selection is set to 12 first, so the test can show that a left press on another cell
    // drags that cell's type without changing the selection.
    palette->SelectPaletteBlock(12);
    QTest::mousePress(palette->Surface(), Qt::LeftButton, {}, QPoint(70, 125));
    QCOMPARE(f.launcher.Drags().size(), 1);
    const BlockDrag& drag = f.launcher.Drags().first();
    QCOMPARE(drag.mode, QStringLiteral("Add"));
    QCOMPARE(drag.block.Block_Type, int16_t(5));
    // Palette drags carry source window 0, since they come from no map window, and the mode "Add",
    // so a drop adds a block of the dragged type.
    QCOMPARE(drag.sourceWindow, quint64(0));
    QCOMPARE(drag.pictureSize, QSize(16, 16));
    QCOMPARE(f.frame->SelectedBlockType(), int16_t(12));
}

void VX_MainTest::pressInGapDoesNothing() {
    EditorFixture f;
    BlockPalette* palette = f.frame->Palette();
    // x = 58 lies between palette columns, so neither button selects a type or starts a drag
    // there.
    palette->PressAt(Qt::LeftButton, QPoint(58, 10));
    palette->PressAt(Qt::RightButton, QPoint(58, 10));
    // A cell with no type in the test catalogue is not a gap: it starts a
    // drag of an empty type, as any catalogued slot does.
    QCOMPARE(f.launcher.Drags().size(), 0);
    QCOMPARE(f.frame->SelectedBlockType(), int16_t(0));
}

void VX_MainTest::paletteScrollsWhenFrameIsShort() {
    EditorFixture f;
    f.frame->resize(800, 2000);
    f.frame->show();
    // Sizes and scroll-bar visibility are only reliable once the window is exposed. At a height of
    // 2000 the whole 1079-pixel image fits, so the bar stays hidden.
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    QScrollBar* bar = f.frame->Palette()->ScrollBar();
    QVERIFY(bar->isHidden());
    f.frame->resize(800, 400);
    // The bar appears only after the resize has been laid out, so the check waits for it rather
    // than testing at once.
    QTRY_VERIFY(!bar->isHidden());
    const int panel = f.frame->Palette()->height();
    const double over = (1079.0 - panel) * 15;
    // The scroll range is the overflow in 56-pixel steps, rounded to nearest. For a 300-pixel
    // panel: (1079 - 300) * 15 / (56 * 15) = 13.9, so the maximum is 14.
    QCOMPARE(bar->maximum(), int(std::nearbyint(over / (56 * 15))));
    bar->setValue(3);
    // Each step moves the drawing surface up by one 56-pixel row, so value 3 puts its top at -168.
    QCOMPARE(f.frame->Palette()->Surface()->y(), -3 * 56);
}

void VX_MainTest::viewToolBarToggles() {
    EditorFixture f;
    f.frame->show();
    QAction* item = f.frame->ToolBarAction();
    QVERIFY(item->isChecked());
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    // The action starts checked with Ctrl+T, and unchecking it hides the palette.
    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(f.frame->Palette()->isHidden());
    // With a map window active the same item stands in the Window menu and
    // toggles the panel.
    f.NewMap();
    // The toolbar action object itself is placed in the Window menu while a map window is active,
    // so its checked state stays shared with the frame's toolbar item.
    QVERIFY(f.frame->WindowMenu()->actions().contains(item));
    QVERIFY(f.frame->ShownMenus().contains(f.frame->WindowMenu()));
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(!f.frame->Palette()->isHidden());
    QVERIFY(item->isChecked());
}

void VX_MainTest::saveItemsNeedAnActiveChild() {
    // The states follow the windows without the File menu ever opening.
    EditorFixture f;
    QVERIFY(!f.frame->SaveAction()->isEnabled());
    QVERIFY(!f.frame->SaveAsAction()->isEnabled());
    // Creating a scenario window enables both save items straight away; the File menu is never
    // opened in this test.
    f.frame->Files().NewScenario();
    QVERIFY(f.frame->SaveAction()->isEnabled());
    QVERIFY(f.frame->SaveAsAction()->isEnabled());
    QPointer<QWidget> window(f.scenarios->made.last());
    f.frame->Workspace()->closeAllSubWindows();
    // closeAllSubWindows may delete the window later, so the check waits until the QPointer clears
    // before testing that both items are disabled again.
    QTRY_VERIFY(window.isNull());
    QVERIFY(!f.frame->SaveAction()->isEnabled());
    QVERIFY(!f.frame->SaveAsAction()->isEnabled());
}

void VX_MainTest::saveItemsFollowTheActiveChildsCommands() {
    // The window says what it answers and when that changes; the frame's
    // items follow at once, with no menu opened.
    EditorFixture f;
    f.frame->Files().NewScenario();
    f.frame->Files().NewScenario();
    RecordingScenarioWindow* first = f.scenarios->made.at(0);
    RecordingScenarioWindow* second = f.scenarios->made.at(1);
    // Enable takes the set of commands the window answers. The items follow the active child only:
    // Save As alone enables only the Save As item.
    second->Enable(ChildWindow::Command::SaveAs);
    QVERIFY(!f.frame->SaveAction()->isEnabled());
    QVERIFY(f.frame->SaveAsAction()->isEnabled());
    // A window in the background changes nothing.
    first->Enable({});
    QVERIFY(f.frame->SaveAsAction()->isEnabled());
    // Activating the first window applies its empty set at once, and its later change to Save
    // alone is also followed while it stays active.
    f.frame->Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    QVERIFY(!f.frame->SaveAction()->isEnabled());
    QVERIFY(!f.frame->SaveAsAction()->isEnabled());
    first->Enable(ChildWindow::Command::Save);
    QVERIFY(f.frame->SaveAction()->isEnabled());
    QVERIFY(!f.frame->SaveAsAction()->isEnabled());
}

void VX_MainTest::frameSaveReachesTheActiveChild() {
    EditorFixture f;
    RecordingScenarioWindows* windows = f.scenarios;
    f.frame->Files().NewScenario();
    f.frame->Files().NewScenario();
    QCOMPARE(windows->made.size(), 2);
    RecordingScenarioWindow* second = windows->made.at(1);
    // The most recently created window is active, so the frame's save actions go to it.
    QCOMPARE(f.frame->nActiveForm(), second->FormNumber());
    f.frame->SaveAction()->trigger();
    f.frame->SaveAsAction()->trigger();
    f.frame->SaveAction()->trigger();
    // Two Save triggers and one Save As reach only the second window; the first records none.
    QCOMPARE(second->saves, 2);
    QCOMPARE(second->savesAs, 1);
    QCOMPARE(windows->made.at(0)->saves + windows->made.at(0)->savesAs, 0);
    // A scenario window of this kind brings no menus: the frame keeps its
    // own, File, Window, Settings and Help.
    QCOMPARE(f.frame->ShownMenus().size(), 4);
    QCOMPARE(f.frame->ShownMenus().first(), f.frame->FileMenu());
}

void VX_MainTest::newMapThroughDialogNumbersWindow() {
    EditorFixture f;
    f.frame->Files().NewScenario();
    f.prompt.ScriptDialog([](QDialog& d) {
        // The scripted dialog picks the custom size option with text 64 and presses OK. Its result
        // is returned as the dialog's exec value, so the frame treats it as accepted.
        auto& opts = dynamic_cast<frmCreateOpts&>(d);
        opts.SelectOption(frmCreateOpts::kCustomOption);
        opts.SetCustomText(QStringLiteral("64"));
        opts.PressOk();
        return d.result();
    });
    f.frame->Files().NewMap();
    QCOMPARE(f.MapWindows().size(), 1);
    VX_Map_2d* window = f.MapWindows().first();
    // Numbers are shared across window kinds: the scenario took form 1, so the map is form 2, and
    // the count is 2.
    QCOMPARE(window->FormNumber(), 2);
    QCOMPARE(f.frame->nFormCount(), 2);
    QCOMPARE(f.frame->nActiveForm(), 2);
    QCOMPARE(window->Map()->X_Size(), int16_t(64));
    // A new map's caption reads "(untitled)" until it is saved or loaded.
    QCOMPARE(window->windowTitle(), QStringLiteral("Corvasso Map: (untitled)"));
    // Unexpected counts prompts that had no script, so 0 means the dialog was the only prompt
    // shown.
    QCOMPARE(f.prompt.Unexpected(), 0);
}

void VX_MainTest::newMapCancelledCreatesNothing() {
    EditorFixture f;
    f.prompt.ScriptDialog([](QDialog& d) {
        // Cancelling the size dialog creates no window and uses no form number.
        dynamic_cast<frmCreateOpts&>(d).PressCancel();
        return d.result();
    });
    f.frame->Files().NewMap();
    QCOMPARE(f.MapWindows().size(), 0);
    QCOMPARE(f.frame->nFormCount(), 0);
}

void VX_MainTest::openMapCancelledCreatesNothing() {
    EditorFixture f;
    // No file is scripted, so the file ask returns nothing, just as if the user cancelled.
    f.frame->Files().OpenMap();
    QCOMPARE(f.prompt.FileAsks().size(), 1);
    const FileDialogRequest& ask = f.prompt.FileAsks().first();
    QCOMPARE(ask.mode, FileDialogRequest::Mode::Open);
    // The filter uses "|" between the label and pattern of each entry. The first ask starts in the
    // current directory.
    QCOMPARE(ask.filter, QStringLiteral("Map Files (*.map)|*.map|All Files (*.*)|*.*"));
    QCOMPARE(ask.defaultExtension, QStringLiteral("map"));
    QCOMPARE(ask.startFolder, QDir::currentPath());
    QCOMPARE(f.MapWindows().size(), 0);
    // A cancelled open writes no settings at all.
    QCOMPARE(QSettings(AppInfo::kTitle).allKeys().size(), 0);
}

void VX_MainTest::openMapRemembersFolder() {
    EditorFixture f;
    QTemporaryDir dir;
    {
        SilentPrompt silent;
        // The map is written with its own silent prompt so that nothing is counted against the
        // fixture's prompt. Three blocks are added: one of type 5 and one of type 0 at each start
        // point.
        VX_Map map(TestCatalogue::Standard(), silent);
        map.ChangeSize(64, 64);
        map.AddBlock(4, 4, 5);
        map.AddBlock(10, 10, 0);
        map.AddBlock(20, 20, 0);
        map.AddStartPoint(10, 10);
        map.AddStartPoint(20, 20);
        QVERIFY(map.SaveFile(dir.filePath(QStringLiteral("Town.MAP"))));
    }
    f.prompt.ScriptFile(dir.filePath(QStringLiteral("Town.MAP")));
    f.frame->Files().OpenMap();
    QCOMPARE(f.MapWindows().size(), 1);
    VX_Map_2d* window = f.MapWindows().first();
    // The caption uses the file's base name without folder or extension, while the file name box
    // shows the full path.
    QCOMPARE(window->windowTitle(), QStringLiteral("Corvasso Map: Town"));
    QCOMPARE(window->FileNameBox()->text(), dir.filePath(QStringLiteral("Town.MAP")));
    QCOMPARE(window->Map()->BlockList().Count(), 3);
    // A successful open stores the folder of the file as the map path.
    QCOMPARE(f.frame->AppSettings().MapPath(), dir.path());
    // The next dialogs start there.
    f.frame->Files().OpenMap();
    // That stored folder becomes the start folder of the next file ask.
    QCOMPARE(f.prompt.FileAsks().last().startFolder, dir.path());
}

// Each row gives file content, whether a window should still open, and text the single message
// must contain.
void VX_MainTest::openNotAMap_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message");
    // Empty, binary and keyword-free files are rejected. A file that starts as a map but stops
    // early still opens with what was read.
    QTest::newRow("zero bytes") << QByteArray() << false << "not a map";
    QTest::newRow("random bytes") << QByteArray("\x01\xff\x7fGIF89a\0\0junk", 15) << false
                                  << "not a map";
    QTest::newRow("text without a keyword")
        << QByteArray("XDIM is not here\r\nBLOCKS either\r\n") << false << "not a map";
    QTest::newRow("ends early after map lines")
        << QByteArray("VER03\r\nXDIM 32\r\nYDIM 32\r\nBLOCKS\r\n   0   0   5\r\n") << true
        << "ended early";
}

void VX_MainTest::openNotAMap() {
    QFETCH(QByteArray, text);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    EditorFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.map"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    f.prompt.ScriptFile(path);
    f.frame->Files().OpenMap();
    QCOMPARE(f.prompt.Base().Calls().size(), 1);
    const QString shown = f.prompt.Base().Calls().first().text;
    // Exactly one message is shown, and it names the path only when the file is rejected.
    QVERIFY2(shown.contains(message), qPrintable(shown));
    QCOMPARE(shown.contains(path), !opens);
    // A rejected file creates no map window, no workspace window and no form number.
    QCOMPARE(f.MapWindows().size(), opens ? 1 : 0);
    QCOMPARE(f.frame->Workspace()->subWindowList().size(), opens ? 1 : 0);
    QCOMPARE(f.frame->nFormCount(), opens ? 1 : 0);
}

void VX_MainTest::scenarioCommandsNumberWindows() {
    EditorFixture f;
    f.frame->Files().NewScenario();
    f.prompt.ScriptFile(QStringLiteral("/games/scen/first.sce"));
    f.frame->Files().OpenScenario();
    QCOMPARE(f.frame->nFormCount(), 2);
    QCOMPARE(f.frame->nActiveForm(), 2);
    // Opening a scenario stores the folder of the chosen file as the scenario path, separately
    // from the map path.
    QCOMPARE(f.frame->AppSettings().ScenarioPath(), QStringLiteral("/games/scen"));
    const FileDialogRequest& ask = f.prompt.FileAsks().first();
    QCOMPARE(ask.filter, QStringLiteral("Scenario Files (*.sce)|*.sce|All Files (*.*)|*.*"));
    QCOMPARE(ask.defaultExtension, QStringLiteral("sce"));
    QCOMPARE(f.frame->Workspace()->subWindowList().size(), 2);
    // Save and Save As reach the active scenario window.
    f.frame->SaveActiveChild();
    f.frame->SaveActiveChildAs();
    QCOMPARE(f.scenarios->made.at(1)->saves, 1);
    QCOMPARE(f.scenarios->made.at(1)->savesAs, 1);
    QCOMPARE(f.scenarios->made.at(1)->loadedFrom, QStringLiteral("/games/scen/first.sce"));
    // A map window answers to the same commands.
    f.NewMap(64);
    f.frame->SaveActiveChildAs();
    QCOMPARE(f.prompt.FileAsks().size(), 2);
    // For a map window, Save As goes through the prompt's file ask in Save mode; it is the second
    // ask after the scenario open.
    QCOMPARE(f.prompt.FileAsks().last().mode, FileDialogRequest::Mode::Save);
}

void VX_MainTest::mapWindowMenusJoinFrameMenus() {
    EditorFixture f;
    const QList<QMenu*> own = f.frame->ShownMenus();
    QCOMPARE(own.size(), 4);
    VX_Map_2d* first = f.NewMap();
    // A map window's own menus are inserted after File and before the frame's Window, Settings and
    // Help.
    const QList<QMenu*> mapBar = QList<QMenu*>{own.at(0)} + first->Menus()->Menus() + own.mid(1);
    QCOMPARE(f.frame->ShownMenus(), mapBar);
    QStringList titles;
    for (QMenu* menu : mapBar) titles << menu->title();
    QCOMPARE(titles, QStringList({"&File", "&View", "&Region", "S&ymmetry", "&Window", "Se&ttings",
                                  "&Help"}));
    f.frame->Files().NewScenario();
    // Activating a scenario window, which brings no menus, restores the frame's four menus.
    // Activating the map again puts its menus back and makes its number the active form.
    QCOMPARE(f.frame->ShownMenus(), own);
    f.Activate(first);
    QCOMPARE(f.frame->ShownMenus(), mapBar);
    QCOMPARE(f.frame->nActiveForm(), first->FormNumber());
    f.frame->Workspace()->closeAllSubWindows();
    QVERIFY(f.prompt.Base().Calls().size() >= 1);  // the new map asked
}

void VX_MainTest::helpLaunchAndFailure() {
    EditorFixture f;
    f.frame->ShowHelp();
    // ShowHelp opens the help path through the prompt; when that works, no message is shown.
    QCOMPARE(f.prompt.Opened(), QStringList{VX_Main::HelpPath()});
    QVERIFY(VX_Main::HelpPath().endsWith(QStringLiteral("/Help/VXE_Help.html")));
    QCOMPARE(f.prompt.Base().Calls().size(), 0);
    f.prompt.SetOpenResult(false);
    // When opening fails, the frame beeps once and shows one warning with a fixed text and title.
    f.frame->ShowHelp();
    QCOMPARE(f.prompt.Base().Beeps(), 1);
    QCOMPARE(f.prompt.Base().Calls().size(), 1);
    const auto& call = f.prompt.Base().Calls().first();
    QCOMPARE(call.text, QStringLiteral("Error: Unable to launch help file."));
    QCOMPARE(call.title, QStringLiteral("VX Editor Help"));
    QCOMPARE(call.icon, Prompt::Icon::Warning);
}

void VX_MainTest::aboutIsModalThroughPrompt() {
    EditorFixture f;
    QString version;
    // The script reads the version the About box shows and returns Accepted without pressing
    // anything, so the box is shown modally through the prompt.
    f.prompt.ScriptDialog([&version](QDialog& d) {
        version = dynamic_cast<frmAbout&>(d).ShownVersion();
        return int(QDialog::Accepted);
    });
    f.frame->ShowAbout();
    QCOMPARE(version, QStringLiteral("Version " RIDUDO_VERSION));
    // DialogNames shows that About is the only dialog the prompt was asked to show.
    QCOMPARE(f.prompt.DialogNames(), QStringList{QStringLiteral("frmAbout")});
}

void VX_MainTest::closeAsksEveryChangedMapAndCancelKeepsRunning() {
    EditorFixture f;
    f.frame->show();
    VX_Map_2d* a = f.NewMap(64);
    VX_Map_2d* b = f.NewMap(64);
    VX_Map_2d* c = f.NewMap(64);
    VX_Map_2d* d = f.NewMap(64);
    QPointer<VX_Map_2d> pa(a), pb(b), pc(c), pd(d);
    // Unchanged maps close without a question.
    for (VX_Map_2d* w : {a, b, c, d}) w->Map()->SetChanged(false);
    a->Map()->AddBlock(0, 0, 5);
    c->Map()->AddBlock(0, 0, 5);
    d->Map()->AddBlock(0, 0, 5);
    // No for a, Cancel for c: d is never asked and no window closes.
    f.prompt.Base().Script({Prompt::Answer::No, Prompt::Answer::Cancel});
    // Close is all or nothing: a, although answered, stays open. The frame stays visible and the
    // position is not stored, leaving ",,,".
    QVERIFY(!f.frame->close());
    QCOMPARE(f.prompt.Base().Calls().size(), 2);
    QCOMPARE(f.prompt.Base().AnswersLeft(), 0);
    QVERIFY(f.frame->isVisible());
    // Events are processed so that any deferred deletion would have happened before the pointers
    // are checked.
    QCoreApplication::processEvents();
    QVERIFY(!pa.isNull() && !pb.isNull() && !pc.isNull() && !pd.isNull());
    QCOMPARE(f.frame->Workspace()->subWindowList().size(), 4);
    QCOMPARE(f.frame->AppSettings().WindowPosition(), QStringLiteral(",,,"));
    // Asked again, each window answers once and all close.
    f.prompt.Base().Script({Prompt::Answer::No, Prompt::Answer::No, Prompt::Answer::No});
    QVERIFY(f.frame->close());
    // The second close asks a, c and d once each with No, which brings the total to 2 + 3 = 5
    // calls, and all four windows go.
    QCOMPARE(f.prompt.Base().Calls().size(), 5);
    QTRY_VERIFY(pa.isNull() && pb.isNull() && pc.isNull() && pd.isNull());
    QCOMPARE(f.prompt.Unexpected(), 0);
}

void VX_MainTest::windowMenuListsChildren() {
    EditorFixture f;
    f.NewMap(64);
    f.frame->Files().NewScenario();
    // The list has one item per child, numbered from &1 in creation order. The active scenario's
    // item is checked, and a separator comes before the toolbar action.
    f.frame->FillWindowMenu();
    const QList<QAction*> actions = f.frame->WindowMenu()->actions();
    QCOMPARE(actions.size(), 10);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("&1 Corvasso Map: (untitled)"));
    QVERIFY(actions.at(1)->isChecked());
    QVERIFY(actions.at(2)->isSeparator());
    QCOMPARE(actions.at(3), f.frame->ToolBarAction());
    // Triggering the first item activates the map, which is form 1.
    actions.at(0)->trigger();
    QCOMPARE(f.frame->nActiveForm(), 1);
}

void VX_MainTest::windowListsFollowCaptions() {
    // The lists stand ready before any menu opens (Ctrl+F4 needs them) and
    // show each window's caption of now.
    EditorFixture f;
    VX_Map_2d* map = f.NewMap(64);
    f.frame->Files().NewScenario();
    RecordingScenarioWindow* scenario = f.scenarios->made.last();
    // A caption changed after the window was created must appear in the list without reopening the
    // menu.
    scenario->setWindowTitle(QStringLiteral("Corvasso Scenario: Harbour"));
    const auto texts = [](const QMenu* menu) {
        QStringList list;
        for (const QAction* item : menu->actions()) list << item->text();
        // Only the first two items are compared, since these are the window entries.
        return list.mid(0, 2);
    };
    const QStringList expected{QStringLiteral("&1 Corvasso Map: (untitled)"),
                               QStringLiteral("&2 Corvasso Scenario: Harbour")};
    QCOMPARE(texts(f.frame->WindowMenu()), expected);
    // The list is the same whichever child is active. The Close action stays in the Window menu,
    // which Ctrl+F4 relies on.
    f.Activate(map);
    QCOMPARE(texts(f.frame->WindowMenu()), expected);
    QVERIFY(f.frame->WindowMenu()->actions().contains(f.frame->CloseAction()));
}

void VX_MainTest::childWindowsInsideWorkspace_data() {
    QTest::addColumn<QSize>("frameSize");
    // The designed 626 x 221 frame is the tight case: new child windows must still fit its small
    // workspace.
    QTest::newRow("designed size") << QSize(626, 221);
    QTest::newRow("large frame") << QSize(1200, 900);
}

void VX_MainTest::childWindowsInsideWorkspace() {
    QFETCH(QSize, frameSize);
    EditorFixture f;
    f.frame->resize(frameSize);
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Town.map"));
    {
        SilentPrompt silent;
        VX_Map map(TestCatalogue::Standard(), silent);
        map.ChangeSize(64, 64);
        map.AddBlock(10, 10, 0);
        map.AddBlock(20, 20, 0);
        map.AddStartPoint(10, 10);
        map.AddStartPoint(20, 20);
        QVERIFY(map.SaveFile(path));
    }
    // New and loaded maps, new and loaded scenarios, several of each: every
    // window, title bar and frame included, lies inside the workspace.
    for (int round = 0; round < 3; ++round) {
        f.NewMap(128);
        QVERIFY(f.OpenMap(path) != nullptr);
        f.frame->NewScenarioWindow();
        f.frame->LoadScenarioWindow(dir.filePath(QStringLiteral("Plot.sce")));
    }
    // Window geometries are checked against the viewport rectangle, so both the title bar and the
    // frame must lie inside the visible workspace.
    const QRect room = f.frame->Workspace()->viewport()->rect();
    const QList<QMdiSubWindow*> windows = f.frame->Workspace()->subWindowList();
    QCOMPARE(windows.size(), 12);
    for (QMdiSubWindow* sub : windows)
        QVERIFY2(room.contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                                .arg(sub->windowTitle())
                                .arg(sub->x())
                                .arg(sub->y())
                                .arg(sub->width())
                                .arg(sub->height())
                                .arg(room.width())
                                .arg(room.height())));
}

// QTEST_MAIN supplies main, which creates the application object the widgets need and runs each
// private slot in turn.
QTEST_MAIN(VX_MainTest)
#include "tst_vx_main.moc"
