// Selection mode, region commands, whole-map commands and the fairness page
// through the real frame: the rubber band drawn with mouse events on the map
// picture, the keys pressed as key events to the focused widget, the region
// clipboard across windows and through the system clipboard.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "BlockPalette.h"
#include "EditorFixture.h"
#include "FairnessPage.h"
#include "MapCanvas.h"
#include "MapMenus.h"
#include "MapView.h"
#include "ProblemPanel.h"
#include "RegionCommands.h"
#include "RegionTool.h"
#include "SymmetryCommands.h"
#include "VX_Map.h"

namespace {

// Pixel position of the centre of a cell on the map picture at 1x.
QPoint CellPoint(int x, int y) {
    return QPoint(4 + 4 * x + 2, 4 + 4 * y + 2);
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// A left drag on the picture from one cell to another, as the mouse does it.
void DragBand(VX_Map_2d& w, QPoint from, QPoint to) {
    MapView* view = w.View();
    QTest::mouseMove(view, CellPoint(from.x(), from.y()));
    QTest::mousePress(view, Qt::LeftButton, {}, CellPoint(from.x(), from.y()));
    QTest::mouseMove(view, CellPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
    QTest::mouseMove(view, CellPoint(to.x(), to.y()));
    QTest::mouseRelease(view, Qt::LeftButton, {}, CellPoint(to.x(), to.y()));
}

void Click(VX_Map_2d& w, QPoint cell) {
    QTest::mouseMove(w.View(), CellPoint(cell.x(), cell.y()));
    QTest::mouseClick(w.View(), Qt::LeftButton, {}, CellPoint(cell.x(), cell.y()));
}

QSet<QString> BlockSet(const VX_Map& map) {
    QSet<QString> set;
    map.BlockList().ForEach([&](const Block& b) {
        set << QStringLiteral("%1,%2:%3").arg(b.X).arg(b.Y).arg(b.Block_Type);
    });
    return set;
}

// Four blocks of type 5 in a row, a type-0 block with a start point, and a
// block farther off that no band below reaches.
void Furnish(VX_Map& map) {
    map.AddBlock(8, 8, 5);
    map.AddBlock(12, 8, 5);
    map.AddBlock(20, 8, 0);
    map.AddStartPoint(20, 8);
    map.AddBlock(40, 40, 5);
}

}  // namespace

class RegionsInWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }
    void dragInSelectionModeSelectsWhatLiesWhollyInside_data();
    void dragInSelectionModeSelectsWhatLiesWhollyInside();
    void outsideTheModeALeftPressStillStartsADrag();
    void escapeAndLeavingTheModeClearTheSelection();
    void copyPasteFollowsThePointerAndOneUndoReversesIt();
    void pasteOntoBlocksNamesTheCellAndPlacesNothing();
    void pasteAcrossWindowsAndThroughClipboardText();
    void commandsOnTheSelectionAreOneStepEach_data();
    void commandsOnTheSelectionAreOneStepEach();
    void deleteKeyDeletesTheSelection();
    void turnBy90SwapsTheSelectionsSides();
    void symmetrizeAsksWithTheStartPointCountFirst();
    void fairnessPageBesideTheProblemsList();

private:
    std::unique_ptr<EditorFixture> Frame() {
        auto f = std::make_unique<EditorFixture>();
        f->frame->resize(1100, 800);
        f->frame->show();
        f->frame->activateWindow();
        if (!QTest::qWaitForWindowActive(f->frame.get())) return nullptr;
        return f;
    }
    VX_Map_2d* MapWindow(EditorFixture& f, int side = 64) {
        VX_Map_2d* w = f.NewMap(side);
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMaximized();
        w->setFocus();
        return w;
    }
};

void RegionsInWindowTest::dragInSelectionModeSelectsWhatLiesWhollyInside_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("startPoints");
    QTest::addColumn<QRect>("box");
    // What the box at the foot of the map says, in the singular for one.
    QTest::addColumn<QString>("said");
    QTest::newRow("all three") << QPoint(7, 7) << QPoint(24, 14) << 3 << 1 << QRect(7, 7, 18, 8)
                               << "Selected 18 x 8: 3 blocks, 1 start point";
    QTest::newRow("dragged up and left")
        << QPoint(24, 14) << QPoint(7, 7) << 3 << 1 << QRect(7, 7, 18, 8)
        << "Selected 18 x 8: 3 blocks, 1 start point";
    // A block cut by the band's edge is not selected.
    QTest::newRow("half a block") << QPoint(10, 8) << QPoint(20, 11) << 2 << 1
                                  << QRect(10, 8, 11, 4)
                                  << "Selected 11 x 4: 2 blocks, 1 start point";
    QTest::newRow("empty cells") << QPoint(30, 2) << QPoint(35, 5) << 0 << 0 << QRect(30, 2, 6, 4)
                                 << "Selected 6 x 4: 0 blocks, 0 start points";
    // Past the map's edge the band stops at it.
    QTest::newRow("off the map") << QPoint(38, 38) << QPoint(70, 70) << 1 << 0
                                 << QRect(38, 38, 26, 26)
                                 << "Selected 26 x 26: 1 block, 0 start points";
}

void RegionsInWindowTest::dragInSelectionModeSelectsWhatLiesWhollyInside() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, blocks);
    QFETCH(int, startPoints);
    QFETCH(QRect, box);
    QFETCH(QString, said);
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f);
    Furnish(*w->Map());
    QCOMPARE(w->View()->cursor().shape(), Qt::ArrowCursor);
    Key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(w->Menus()->SelectRegion->isChecked());
    QVERIFY(w->Regions()->StatusBox()->isVisible());
    QCOMPARE(w->View()->cursor().shape(), Qt::CrossCursor);
    const int before = w->Map()->BlockList().Count();
    DragBand(*w, from, to);
    RegionTool* tool = w->Regions()->Tool();
    QCOMPARE(tool->Selection(), box);
    QCOMPARE(int(tool->Selected().Blocks().size()), blocks);
    QCOMPARE(int(tool->Selected().StartPoints().size()), startPoints);
    QCOMPARE(w->Regions()->StatusBox()->text(), said);
    // The band neither added nor dragged anything.
    QCOMPARE(w->Map()->BlockList().Count(), before);
    QVERIFY(f->launcher.Drags().isEmpty());
    QCOMPARE(w->Menus()->Copy->isEnabled(), true);
}

void RegionsInWindowTest::outsideTheModeALeftPressStillStartsADrag() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f);
    Furnish(*w->Map());
    Click(*w, QPoint(9, 9));
    QCOMPARE(f->launcher.Drags().size(), 1);
    QCOMPARE(f->launcher.Drags().first().mode, QStringLiteral("Move"));
    QVERIFY(!w->Regions()->StatusBox()->isVisible());
    QVERIFY(!w->Regions()->Tool()->HasSelection());
    // Escape outside the mode changes nothing.
    const QSet<QString> blocks = BlockSet(*w->Map());
    Key(Qt::Key_Escape);
    QCOMPARE(BlockSet(*w->Map()), blocks);
}

void RegionsInWindowTest::escapeAndLeavingTheModeClearTheSelection() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f);
    Furnish(*w->Map());
    Key(Qt::Key_R, Qt::ControlModifier);
    DragBand(*w, {7, 7}, {24, 14});
    QVERIFY(w->Regions()->Tool()->HasSelection());
    Key(Qt::Key_Escape);
    QVERIFY(!w->Regions()->Tool()->HasSelection());
    QVERIFY(!w->Menus()->Copy->isEnabled());
    QVERIFY(w->Menus()->SelectRegion->isChecked());
    DragBand(*w, {7, 7}, {24, 14});
    QVERIFY(w->Regions()->Tool()->HasSelection());
    Key(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!w->Menus()->SelectRegion->isChecked());
    QVERIFY(!w->Regions()->Tool()->HasSelection());
    QVERIFY(!w->Regions()->StatusBox()->isVisible());
    QCOMPARE(w->View()->cursor().shape(), Qt::ArrowCursor);
}

void RegionsInWindowTest::copyPasteFollowsThePointerAndOneUndoReversesIt() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f);
    Furnish(*w->Map());
    Key(Qt::Key_R, Qt::ControlModifier);
    DragBand(*w, {8, 8}, {23, 11});  // 16 x 4: the three blocks of the row
    Key(Qt::Key_C, Qt::ControlModifier);
    const QSet<QString> before = BlockSet(*w->Map());
    Key(Qt::Key_V, Qt::ControlModifier);
    RegionTool* tool = w->Regions()->Tool();
    QVERIFY(tool->Pasting());
    // Centred on the pointer, snapped to cells.
    QTest::mouseMove(w->View(), CellPoint(30, 30));
    QCOMPARE(tool->PasteBox(), QRect(22, 28, 16, 4));
    QTest::mouseMove(w->View(), CellPoint(20, 51));
    QCOMPARE(tool->PasteBox(), QRect(12, 49, 16, 4));
    QTest::mouseClick(w->View(), Qt::LeftButton, {}, CellPoint(20, 51));
    QVERIFY(!tool->Pasting());
    QCOMPARE(tool->Selection(), QRect(12, 49, 16, 4));
    QSet<QString> expected = before;
    expected << "12,49:5"
             << "16,49:5"
             << "24,49:0";
    QCOMPARE(BlockSet(*w->Map()), expected);
    QCOMPARE(w->Map()->IsStartPoint(24, 49), 2);
    QCOMPARE(w->Menus()->Undo->text(), QStringLiteral("Undo Paste"));
    QVERIFY(f->launcher.Drags().isEmpty());
    // One Undo by its key takes the whole paste back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(BlockSet(*w->Map()), before);
    QCOMPARE(w->Map()->NumStartPoints(), 1);
    QCOMPARE(w->Menus()->Redo->text(), QStringLiteral("Redo Paste"));
}

void RegionsInWindowTest::pasteOntoBlocksNamesTheCellAndPlacesNothing() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f);
    Furnish(*w->Map());
    Key(Qt::Key_R, Qt::ControlModifier);
    DragBand(*w, {8, 8}, {15, 11});
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    const QSet<QString> before = BlockSet(*w->Map());
    // Centred on (42, 42): the box is (38, 40) to (45, 43), on the block at 40,40.
    Click(*w, QPoint(42, 42));
    QCOMPARE(BlockSet(*w->Map()), before);
    QCOMPARE(f->prompt.Base().Beeps(), 1);
    QCOMPARE(f->prompt.Base().Calls().size(), 1);
    const QString said = f->prompt.Base().Calls().first().text;
    QVERIFY2(said.contains(QStringLiteral("40,40")), qPrintable(said));
    QCOMPARE(w->Regions()->StatusBox()->text(), said);
    // Still waiting: a click on free cells places it; Escape would drop it.
    QVERIFY(w->Regions()->Tool()->Pasting());
    Click(*w, QPoint(42, 22));
    QVERIFY(BlockSet(*w->Map()).contains(QStringLiteral("38,20:5")));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Escape);
    QVERIFY(!w->Regions()->Tool()->Pasting());
    const QSet<QString> placed = BlockSet(*w->Map());
    Click(*w, QPoint(50, 2));
    QCOMPARE(BlockSet(*w->Map()), placed);
}

void RegionsInWindowTest::pasteAcrossWindowsAndThroughClipboardText() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* first = MapWindow(*f);
    Furnish(*first->Map());
    Key(Qt::Key_R, Qt::ControlModifier);
    DragBand(*first, {8, 8}, {23, 11});
    Key(Qt::Key_C, Qt::ControlModifier);
    // The system clipboard holds the region as map-file text.
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY2(
        text.contains(QStringLiteral("BLOCKS\r\n   0   0   5\r\n   4   0   5\r\n  12   0   0\r\n")),
        qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("STARTPOINTS\r\n  12   0\r\n  -1  -1")));
    QVERIFY(text.contains(QStringLiteral("XDIM 16")));

    VX_Map_2d* second = MapWindow(*f, 32);
    QCOMPARE(f->frame->ActiveChild(), static_cast<ChildWindow*>(second));
    Key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(second->Menus()->SelectRegion->isChecked());
    Click(*second, QPoint(10, 2));
    QCOMPARE(BlockSet(*second->Map()), (QSet<QString>{"2,0:5", "6,0:5", "14,0:0"}));
    QCOMPARE(second->Map()->IsStartPoint(14, 0), 1);

    // Text put there by another program: a region two blocks high.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("XDIM 4\r\nYDIM 8\r\n\r\nBLOCKS\r\n   0   0   5\r\n   0   4  34\r\n"
                       "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n  -1  -1\r\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Click(*second, QPoint(22, 20));
    QVERIFY(BlockSet(*second->Map()).contains(QStringLiteral("20,16:5")));
    QVERIFY(BlockSet(*second->Map()).contains(QStringLiteral("20,20:34")));
    // Text that is no region: nothing to paste, said so.
    QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
    f->prompt.Base().Reset();
    Key(Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!second->Regions()->Tool()->Pasting());
    QCOMPARE(f->prompt.Base().Beeps(), 1);
}

void RegionsInWindowTest::commandsOnTheSelectionAreOneStepEach_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("refusal");
    // The band is 8..23 x 8..15: blocks 5 at 8,8 and 12,8, 0 at 20,8, and
    // a type-5 block at 8,12 added below.
    QTest::newRow("mirror left-right by Ctrl+M")
        << QStringLiteral("Ctrl+M") << QStringList{"20,8:5", "16,8:5", "11,8:0", "20,12:5"}
        << QStringLiteral("Undo Mirror") << QString();
    QTest::newRow("mirror top-bottom")
        << QStringLiteral("MirrorTopBottom") << QStringList{"8,12:5", "12,12:5", "20,15:0", "8,8:5"}
        << QStringLiteral("Undo Mirror") << QString();
    QTest::newRow("turn 180") << QStringLiteral("Turn180")
                              << QStringList{"20,12:5", "16,12:5", "11,15:0", "20,8:5"}
                              << QStringLiteral("Undo Turn") << QString();
    QTest::newRow("cut by Ctrl+X")
        << QStringLiteral("Ctrl+X") << QStringList{} << QStringLiteral("Undo Cut") << QString();
    QTest::newRow("fill by Ctrl+F")
        << QStringLiteral("Ctrl+F") << QStringList{"8,8:5",   "12,8:5",  "20,8:0",   "8,12:5",
                                                   "16,8:34", "20,9:34", "12,12:34", "16,12:34"}
        << QStringLiteral("Undo Fill") << QString();
    // A 16 x 8 box turned by 90 degrees is 8 x 16: the type-0 block at
    // 20,8 turns with it. Type 20 has no lying twin in this catalogue.
    QTest::newRow("turn 90 refused by type 20") << QStringLiteral("Ctrl+]") << QStringList{}
                                                << QString() << QStringLiteral("block type 20");
}

void RegionsInWindowTest::commandsOnTheSelectionAreOneStepEach() {
    QFETCH(QString, command);
    QFETCH(QStringList, after);
    QFETCH(QString, undo);
    QFETCH(QString, refusal);
    auto f = Frame();
    QVERIFY(f);
    f->frame->Palette()->SelectPaletteBlock(34);
    VX_Map_2d* w = MapWindow(*f);
    VX_Map& map = *w->Map();
    map.AddBlock(8, 8, 5);
    map.AddBlock(12, 8, 5);
    map.AddBlock(20, 8, 0);
    map.AddBlock(8, 12, 5);
    if (!refusal.isEmpty()) map.AddBlock(16, 8, 20);
    map.AddBlock(40, 40, 5);
    const QSet<QString> before = BlockSet(map);
    Key(Qt::Key_R, Qt::ControlModifier);
    DragBand(*w, {8, 8}, {23, 15});
    const MapMenus& m = *w->Menus();
    if (command.startsWith(QLatin1String("Ctrl+"))) {
        const QKeyCombination key = QKeySequence(command)[0];
        Key(key.key(), key.keyboardModifiers());
    } else if (command == QLatin1String("MirrorTopBottom")) {
        m.MirrorTopBottom->trigger();
    } else {
        m.Turn180->trigger();
    }
    if (!refusal.isEmpty()) {
        QCOMPARE(BlockSet(map), before);
        QCOMPARE(f->prompt.Base().Beeps(), 1);
        QVERIFY2(f->prompt.Base().Texts().join(' ').contains(refusal),
                 qPrintable(f->prompt.Base().Texts().join(' ')));
        return;
    }
    QSet<QString> expected(after.begin(), after.end());
    expected << QStringLiteral("40,40:5");
    QCOMPARE(BlockSet(map), expected);
    QCOMPARE(m.Undo->text(), undo);
    w->UndoEdit();
    QCOMPARE(BlockSet(map), before);
}

void RegionsInWindowTest::deleteKeyDeletesTheSelection() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f);
    Furnish(*w->Map());
    Key(Qt::Key_R, Qt::ControlModifier);
    DragBand(*w, {7, 7}, {24, 14});
    QTest::mouseMove(w->View(), CellPoint(41, 41));
    Key(Qt::Key_Delete);
    QCOMPARE(BlockSet(*w->Map()), QSet<QString>{QStringLiteral("40,40:5")});
    QCOMPARE(w->Map()->NumStartPoints(), 0);
    QCOMPARE(w->Menus()->Undo->text(), QStringLiteral("Undo Delete"));
    // Without a selection D deletes the block under the pointer, as always.
    Key(Qt::Key_Escape);
    Key(Qt::Key_D);
    QCOMPARE(w->Map()->BlockList().Count(), 0);
}

void RegionsInWindowTest::turnBy90SwapsTheSelectionsSides() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f);
    VX_Map& map = *w->Map();
    map.AddBlock(8, 8, 5);
    map.AddBlock(20, 8, 0);
    map.AddStartPoint(20, 8);
    Key(Qt::Key_R, Qt::ControlModifier);
    DragBand(*w, {8, 8}, {23, 11});
    Key(Qt::Key_BracketRight, Qt::ControlModifier);
    // 16 x 4 turned clockwise: 4 x 16 from the same corner; the type-0
    // block at the top-right end comes to the bottom-right.
    QCOMPARE(w->Regions()->Tool()->Selection(), QRect(8, 8, 4, 16));
    QCOMPARE(BlockSet(map), (QSet<QString>{"8,8:5", "11,20:0"}));
    QCOMPARE(map.IsStartPoint(11, 20), 1);
    QCOMPARE(w->Menus()->Undo->text(), QStringLiteral("Undo Turn"));
    Key(Qt::Key_BracketLeft, Qt::ControlModifier);
    QCOMPARE(w->Regions()->Tool()->Selection(), QRect(8, 8, 16, 4));
    QCOMPARE(BlockSet(map), (QSet<QString>{"8,8:5", "20,8:0"}));
}

void RegionsInWindowTest::symmetrizeAsksWithTheStartPointCountFirst() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f, 32);
    VX_Map& map = *w->Map();
    // The left half tiled with type 5, a start point on a type-0 block.
    for (int y = 0; y < 32; y += 4)
        for (int x = 0; x < 16; x += 4)
            if (x != 4 || y != 4) map.AddBlock(x, y, 5);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) map.AddBlock(x, y, 0);
    map.AddStartPoint(5, 5);
    QAction* mirrorX = w->Menus()->Symmetrize.at(0);
    // No: nothing changes.
    f->prompt.Base().Script({Prompt::Answer::No});
    mirrorX->trigger();
    QCOMPARE(f->prompt.Base().Calls().size(), 1);
    QCOMPARE(f->prompt.Base().Calls().first().text,
             SymmetryCommands::SymmetrizeQuestion(MapSymmetry(MapSymmetry::Kind::X), 1, 2));
    QCOMPARE(map.NumStartPoints(), 1);
    f->prompt.Base().Script({Prompt::Answer::Yes});
    mirrorX->trigger();
    QCOMPARE(map.NumStartPoints(), 2);
    QCOMPARE(map.IsStartPoint(26, 5), 2);
    QVERIFY(map.Problems().isEmpty());
    QCOMPARE(w->Menus()->Undo->text(), QStringLiteral("Undo Symmetrize"));
    // A block across the middle, off its centre, would overlap its own copy:
    // refused with the document's reason, nothing asked.
    f->prompt.Base().Reset();
    w->UndoEdit();
    map.DeleteBlock(12, 0);
    map.AddBlock(13, 0, 34);
    const QSet<QString> before = BlockSet(map);
    mirrorX->trigger();
    QCOMPARE(f->prompt.Base().Calls().size(), 1);
    QCOMPARE(f->prompt.Base().Calls().first().kind, ScriptedPrompt::Kind::Message);
    QVERIFY2(f->prompt.Base().Calls().first().text.startsWith(
                 QStringLiteral("Cannot symmetrize (mirror the left half across the vertical "
                                "axis): the block @13,0 crosses the middle")),
             qPrintable(f->prompt.Base().Calls().first().text));
    QCOMPARE(BlockSet(map), before);
    // Holes are no reason: turned by 90 degrees, the half-built map is asked about.
    f->prompt.Base().Reset();
    f->prompt.Base().Script({Prompt::Answer::No});
    map.DeleteBlock(13, 0);
    w->Menus()->Symmetrize.at(4)->trigger();
    QCOMPARE(f->prompt.Base().Calls().size(), 1);
    QCOMPARE(f->prompt.Base().Calls().first().kind, ScriptedPrompt::Kind::YesNo);
    // Mirror Map through the menu: one step, captioned by the document.
    w->Menus()->MirrorMapLeftRight->trigger();
    QCOMPARE(w->Menus()->Undo->text(), QStringLiteral("Undo Mirror Map"));
    QVERIFY(map.GetBlock(31, 5) != nullptr);
}

void RegionsInWindowTest::fairnessPageBesideTheProblemsList() {
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* w = MapWindow(*f);
    Furnish(*w->Map());
    w->Map()->AddBlock(50, 50, 0);
    w->Map()->AddStartPoint(50, 50);
    ProblemPanel* panel = w->ProblemList();
    QVERIFY(!panel->isVisible());
    w->Menus()->ShowFairness->trigger();
    QVERIFY(panel->isVisible());
    QVERIFY(w->Symmetry()->Fairness()->isVisible());
    // The problems page is not shown, so no tabs.
    QVERIFY(!panel->Tabs()->tabBar()->isVisible());
    QTableWidget* table = w->Symmetry()->Fairness()->Table();
    QCOMPARE(table->rowCount(), 3);  // two start points and the spreads
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("20,8"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Spread"));
    // It follows the map.
    w->Map()->AddBlock(30, 30, 0);
    w->Map()->AddStartPoint(30, 30);
    QCOMPARE(table->rowCount(), 4);
    // With the problems shown too, both pages stand as tabs.
    w->Menus()->ShowProblems->setChecked(true);
    QVERIFY(panel->Tabs()->tabBar()->isVisible());
    w->Menus()->ShowFairness->trigger();
    QVERIFY(panel->isVisible());
    QVERIFY(!panel->Tabs()->tabBar()->isVisible());
    w->Menus()->ShowProblems->setChecked(false);
    QVERIFY(!panel->isVisible());
}

QTEST_MAIN(RegionsInWindowTest)
#include "tst_regions_in_window.moc"
