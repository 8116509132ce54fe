// The map window: status boxes, caption, keys, menus, popup menu, commands,
// saving and closing, and mouse editing with drag and drop.
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

#include "BlockPalette.h"
#include "EditorFixture.h"
#include "MapCanvas.h"
#include "MapMenus.h"
#include "MapPicture.h"
#include "MapPopupMenu.h"
#include "MapView.h"
#include "VX_Map.h"
#include "frmPicSave.h"

namespace {

// Pixel position of the centre of a cell on the map picture (4 pixels a cell,
// 4 pixels of margin).
QPoint CellPoint(int x, int y) {
    // The margin of 4 pixels comes first, then 4 pixels per cell, then 2 more to reach the cell's
    // centre. For example, CellPoint(9, 10) gives (4 + 36 + 2, 4 + 40 + 2) = (42, 46), and
    // CellPoint(10, 10) gives (46, 46).
    return QPoint(4 + 4 * x + 2, 4 + 4 * y + 2);
}

// Builds the drag description the map window receives on a drop: a mode ("Add", "Move" or "Copy"),
// a block type and corner, the sending window's drag id (0 for none) and the picture size. The
// default 16 x 16 pixels is 4 x 4 cells at 4 pixels a cell. The ints are narrowed to int16_t to
// fit the block fields.
BlockDrag Drag(const QString& mode, int type, int x = 0, int y = 0, quint64 source = 0,
               QSize size = QSize(16, 16)) {
    BlockDrag drag;
    drag.mode = mode;
    drag.block.Block_Type = static_cast<int16_t>(type);
    drag.block.X = static_cast<int16_t>(x);
    drag.block.Y = static_cast<int16_t>(y);
    drag.sourceWindow = source;
    drag.pictureSize = size;
    return drag;
}

}  // namespace

// Qt Test runs each private slot as one test case. Each slot ending in _data fills rows of columns
// that its partner slot reads with QFETCH, so that partner runs once per row.
class VX_Map_2dTest : public QObject {
    Q_OBJECT

private slots:
    void newMapStatus();
    void pointerUpdatesPositionAndType();
    void pointerOffMapKeepsType();
    void keysInsertAndDelete_data();
    void keysInsertAndDelete();
    void ctrlAIsSaveAsNotInsert();
    void undoRedoCaptions();
    void popupEnabling();
    void removeBlocksCaptionAndCommand();
    void startPointCommands();
    void checkMapMessage();
    void floodFillShowsBusyPointer();
    void changeMapSize_data();
    void changeMapSize();
    void saveFallsBackToSaveAs();
    void saveAsCancelledKeepsName();
    void refusedSaveAsKeepsName();
    void saveAsOntoAnotherFileAsks_data();
    void saveAsOntoAnotherFileAsks();
    void closeQuestion_data();
    void closeQuestion();
    void picturePrepared();
    void pictureWrittenAsTheMapDraws();
    void scrollBarsFollowPicture();
    void placementSearchOrder_data();
    void placementSearchOrder();
    void dropAddCentresOnPointer();
    void dropMoveAndCopy();
    void failedMoveIsUndoneWithBeep();
    void clickOnBlockCentreChangesNothing();
    void dropOffMapStartsAtMinusOne();
    void pressStartsDrags();
    void pressIgnoredWhenNotActiveForm();
    void rightPressShowsPopup();
    void paletteDropOnInactiveWindow();
    void crossWindowMoveCopies();
    void dropEventThroughView();
};

// A fresh 128-cell map shows "(untitled)" in its caption and file box, and empty Pos and Type
// boxes. Its Undo and Redo items carry only their prefix and are disabled.
void VX_Map_2dTest::newMapStatus() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(128);
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvasso Map: (untitled)"));
    QCOMPARE(w->FileNameBox()->text(), QStringLiteral("(untitled)"));
    QCOMPARE(w->SizeBox()->text(), QStringLiteral("Size: 128,128"));
    QCOMPARE(w->PosBox()->text(), QStringLiteral("Pos: "));
    QCOMPARE(w->TypeBox()->text(), QStringLiteral("Type: "));
    QCOMPARE(w->Menus()->Undo->text(), QStringLiteral("Undo "));
    QVERIFY(!w->Menus()->Undo->isEnabled());
    QCOMPARE(w->Menus()->Redo->text(), QStringLiteral("Redo "));
    QVERIFY(!w->Menus()->Redo->isEnabled());
    // The view is 4 pixels per cell plus 10: 128 * 4 + 10 = 522 pixels square.
    QCOMPARE(w->View()->size(), QSize(128 * 4 + 10, 128 * 4 + 10));
    // Ctrl+A belongs to the map's Save As command, so plain A and Ctrl+A do different things (see
    // ctrlAIsSaveAsNotInsert).
    QCOMPARE(f.Command(QStringLiteral("map.saveAs"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_A));
    QCOMPARE(w->Menus()->SavePicture->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(w->Menus()->Undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
}

// The type 5 block at (8, 8) covers cells 8 to 11, so cell (9, 10) lies on it and shows class M.
// The type 34 block at (20, 20) covers (21, 21) and shows no class suffix. Cell (40, 40) is empty.
void VX_Map_2dTest::pointerUpdatesPositionAndType() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(8, 8, 5);     // class 2: M
    w->Map()->AddBlock(20, 20, 34);  // class 0
    // A real pointer movement over the picture reaches the status boxes.
    w->show();
    // The event carries both the local and the global position and goes straight to the view. This
    // checks that a real mouse move, not only the PointerAt helper, updates the status boxes.
    QMouseEvent move(QEvent::MouseMove, QPointF(CellPoint(9, 10)),
                     w->View()->mapToGlobal(QPointF(CellPoint(9, 10))), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w->View(), &move);
    QCOMPARE(w->PosBox()->text(), QStringLiteral("Pos: 9,10"));
    QCOMPARE(w->TypeBox()->text(), QStringLiteral("Type: 5   Class: M"));
    QCOMPARE(w->CurX(), int16_t(9));
    // PointerAt feeds a picture position into the window directly, skipping event delivery.
    w->PointerAt(CellPoint(21, 21));
    QCOMPARE(w->TypeBox()->text(), QStringLiteral("Type: 34"));
    w->PointerAt(CellPoint(40, 40));
    QCOMPARE(w->TypeBox()->text(), QStringLiteral("Type: "));
}

// Moving the pointer off the map clears the position and sets CurX to -1, but the Type box keeps
// the last type it showed.
void VX_Map_2dTest::pointerOffMapKeepsType() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(0, 0, 5);
    w->PointerAt(CellPoint(1, 1));
    QCOMPARE(w->TypeBox()->text(), QStringLiteral("Type: 5   Class: M"));
    // The map's pixels end at 4 + 64 * 4 = 260, so x = 266 lies right of the last cell while y =
    // 10 is still inside.
    w->PointerAt(QPoint(4 + 64 * 4 + 6, 10));
    QCOMPARE(w->PosBox()->text(), QStringLiteral("Pos: "));
    QCOMPARE(w->CurX(), int16_t(-1));
    QCOMPARE(w->TypeBox()->text(), QStringLiteral("Type: 5   Class: M"));
}

// Columns: the key, its modifiers, and the block count expected after pressing it on a map that
// already holds one block. Insert, A and Shift+A add the palette block (2 in all). Delete, D and
// Ctrl+D remove the block under the pointer (0). Any other key leaves the one block.
void VX_Map_2dTest::keysInsertAndDelete_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("blocksAfter");
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << 2;
    QTest::newRow("A") << int(Qt::Key_A) << 0 << 2;
    QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << 2;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 0;
    QTest::newRow("D") << int(Qt::Key_D) << 0 << 0;
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << 0;
    QTest::newRow("other key") << int(Qt::Key_X) << 0 << 1;
}

// Presses one key over a map holding one 4 x 8 block and counts the blocks afterwards. The pointer
// sits on that block for the delete keys and on empty cell (5, 5) for the others.
void VX_Map_2dTest::keysInsertAndDelete() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, blocksAfter);
    EditorFixture f;
    // The frame is shown and exposed so that the key click is really delivered to a visible
    // widget.
    f.frame->show();
    // Type 5 becomes the palette block that the insert keys place.
    f.frame->Palette()->SelectPaletteBlock(5);
    VX_Map_2d* w = f.NewMap(64);
    // A 4 x 8 block; the pointer over any of its cells deletes all of it.
    w->Map()->AddBlock(20, 20, 20);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    // Cell (22, 26) lies inside the block at (20, 20), which spans x 20 to 23 and y 20 to 27, so a
    // delete key finds it. Every other key gets cell (5, 26) here and ends on (5, 5) on the next
    // line.
    w->PointerAt(CellPoint(key == Qt::Key_Delete || key == Qt::Key_D ? 22 : 5, 26));
    if (key != Qt::Key_Delete && key != Qt::Key_D) w->PointerAt(CellPoint(5, 5));
    // Keys reach the window through its boxes and its map alike.
    QTest::keyClick(w->SizeBox(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w->Map()->BlockList().Count(), blocksAfter);
    if (blocksAfter == 2) {
        // Centred on the pointer: 4 x 4 at (5 - 2, 5 - 2).
        QVERIFY(w->Map()->GetBlock(3, 3) != nullptr);
        QCOMPARE(w->Map()->GetBlock(3, 3)->X, int16_t(3));
    }
}

// With the frame active and the view focused, Ctrl+A opens one Save file dialog and adds no block.
// A later plain A inserts a block at the pointer.
void VX_Map_2dTest::ctrlAIsSaveAsNotInsert() {
    EditorFixture f;
    f.frame->show();
    VX_Map_2d* w = f.NewMap(64);
    // Shortcuts only resolve while the frame is the active window, so the test waits for that
    // first.
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    w->View()->setFocus();
    w->PointerAt(CellPoint(10, 10));
    QTest::keyClick(w->View(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w->Map()->BlockList().Count(), 0);
    QCOMPARE(f.prompt.FileAsks().size(), 1);
    QCOMPARE(f.prompt.FileAsks().first().mode, FileDialogRequest::Mode::Save);
    // The frame's own Ctrl+S and Ctrl+A (About) stay silent meanwhile.
    QCOMPARE(f.prompt.DialogNames().size(), 0);
    // Without Control the same key is the insert key, raising the count from 0 to 1.
    QTest::keyClick(w->View(), Qt::Key_A);
    QCOMPARE(w->Map()->BlockList().Count(), 1);
}

// The Undo and Redo captions are "Undo " or "Redo " followed by the map's own undo or redo text.
// The popup menu mirrors the main menu, and either one drives the same undo stack.
void VX_Map_2dTest::undoRedoCaptions() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(0, 0, 5);
    const QString undoText = w->Map()->UndoText();
    // A text longer than one character shows the caption gains more than its bare prefix.
    QVERIFY(undoText.size() > 1);
    QCOMPARE(w->Menus()->Undo->text(), QStringLiteral("Undo ") + undoText);
    QVERIFY(w->Menus()->Undo->isEnabled());
    QCOMPARE(w->Popup()->Undo->text(), w->Menus()->Undo->text());
    // Undoing the single AddBlock empties the map and enables Redo. Redoing it through the popup
    // restores the block and leaves nothing more to redo.
    w->Menus()->Undo->trigger();
    QCOMPARE(w->Map()->BlockList().Count(), 0);
    QVERIFY(w->Menus()->Redo->isEnabled());
    QCOMPARE(w->Popup()->Redo->text(), QStringLiteral("Redo ") + w->Map()->RedoText());
    w->Popup()->Redo->trigger();
    QCOMPARE(w->Map()->BlockList().Count(), 1);
    QVERIFY(!w->Menus()->Redo->isEnabled());
}

// Right-clicking three spots checks which popup items are enabled. A start point on a block allows
// only the delete items. A free start spot of a block allows Insert Start Point. An empty cell
// allows Insert Block and Flood Fill, while Check Map stays available.
void VX_Map_2dTest::popupEnabling() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    VX_Map& map = *w->Map();
    // A type 12 block at (8, 8) has its start spot at (9, 10), so the block at (20, 20) has one at
    // (21, 22), where a start point is then added.
    map.AddBlock(8, 8, 12);  // start spot at (9, 10)
    map.AddBlock(20, 20, 12);
    map.AddStartPoint(21, 22);
    f.Activate(w);
    // Over a start point on a block.
    w->PointerAt(CellPoint(21, 22));
    // PressAt takes the button, the modifiers, the picture position and a screen position. The
    // right button opens the popup, which is hidden again before the next press.
    w->PressAt(Qt::RightButton, {}, CellPoint(21, 22), QPoint(10, 10));
    MapPopupMenu* p = w->Popup();
    QVERIFY(p->DeleteStartPoint->isEnabled());
    QVERIFY(p->DeleteBlock->isEnabled());
    QVERIFY(!p->InsertStartPoint->isEnabled());
    QVERIFY(!p->InsertBlock->isEnabled());
    QVERIFY(!p->FloodFill->isEnabled());
    // The Remove item names the type under the pointer, here 12.
    QCOMPARE(p->RemoveBlocks->text(), QStringLiteral("Remove all type 12 Blocks"));
    p->hide();
    // Over a free start spot.
    w->PointerAt(CellPoint(9, 10));
    w->PressAt(Qt::RightButton, {}, CellPoint(9, 10), QPoint(10, 10));
    QVERIFY(p->InsertStartPoint->isEnabled());
    QVERIFY(!p->DeleteStartPoint->isEnabled());
    p->hide();
    // Over an empty cell: the Remove caption stays as it was.
    w->PointerAt(CellPoint(40, 40));
    w->PressAt(Qt::RightButton, {}, CellPoint(40, 40), QPoint(10, 10));
    QVERIFY(p->InsertBlock->isEnabled());
    QVERIFY(p->FloodFill->isEnabled());
    QVERIFY(!p->InsertStartPoint->isEnabled());
    QVERIFY(!p->DeleteBlock->isEnabled());
    QVERIFY(!p->RemoveBlocks->isEnabled());
    // Over an empty cell the item is disabled but keeps the caption from the last block it named.
    QCOMPARE(p->RemoveBlocks->text(), QStringLiteral("Remove all type 12 Blocks"));
    QVERIFY(p->CheckMap->isEnabled());
    p->hide();
}

// Two Yes answers are scripted, one for each RemoveBlocks call. Over a type 5 block, both type 5
// blocks go and the type 34 block remains. Over an empty cell the remaining type 34 block goes
// too.
void VX_Map_2dTest::removeBlocksCaptionAndCommand() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(0, 0, 5);
    w->Map()->AddBlock(4, 0, 5);
    w->Map()->AddBlock(8, 0, 34);
    w->PointerAt(CellPoint(1, 1));
    f.prompt.Base().Script({Prompt::Answer::Yes, Prompt::Answer::Yes});
    w->RemoveBlocks();
    QCOMPARE(w->Map()->BlockList().Count(), 1);
    // Over an empty cell the command removes the fill type.
    w->PointerAt(CellPoint(30, 30));
    w->RemoveBlocks();
    QCOMPARE(w->Map()->BlockList().Count(), 0);
}

// The popup actions are triggered directly, without opening the menu; they act on the cell last
// given to PointerAt. IsStartPoint reports 1 or 0, and DeleteBlock removes the type 12 block under
// the pointer.
void VX_Map_2dTest::startPointCommands() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(8, 8, 12);
    w->PointerAt(CellPoint(9, 10));
    w->Popup()->InsertStartPoint->trigger();
    QCOMPARE(w->Map()->IsStartPoint(9, 10), 1);
    w->Popup()->DeleteStartPoint->trigger();
    QCOMPARE(w->Map()->IsStartPoint(9, 10), 0);
    w->Popup()->DeleteBlock->trigger();
    QCOMPARE(w->Map()->BlockList().Count(), 0);
}

// Check Map shows exactly one information message whose text equals the map's own CheckMap()
// result.
void VX_Map_2dTest::checkMapMessage() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Popup()->CheckMap->trigger();
    QCOMPARE(f.prompt.Base().Calls().size(), 1);
    const auto& call = f.prompt.Base().Calls().first();
    QCOMPARE(call.title, QStringLiteral("RU_Ridudo Map Validation"));
    QCOMPARE(call.icon, Prompt::Icon::Information);
    QCOMPARE(call.text, w->Map()->CheckMap());
}

// Flood-filling an empty 32-cell map with 4 x 4 blocks yields (32 / 4) * (32 / 4) = 64 blocks. The
// busy pointer is shown at least once, and its depth returns to 0, so every show was matched. The
// fill can be undone.
void VX_Map_2dTest::floodFillShowsBusyPointer() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(32);
    w->PointerAt(CellPoint(1, 1));
    w->Popup()->FloodFill->trigger();
    QVERIFY(f.prompt.Base().BusyTimes() >= 1);
    QCOMPARE(f.prompt.Base().BusyDepth(), 0);
    QCOMPARE(w->Map()->BlockList().Count(), 64);
    QVERIFY(w->Menus()->Undo->isEnabled());
}

// Columns: the text typed at the size prompt, the size expected afterwards, and whether an error
// message is expected. 64 and 200 are accepted. 66 is not a multiple of 4, so the map stays at 128
// and one message appears. Empty input, as on Cancel, changes nothing silently.
void VX_Map_2dTest::changeMapSize_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("invalidMessage");
    QTest::newRow("64") << "64" << 64 << false;
    QTest::newRow("200") << "200" << 200 << false;
    QTest::newRow("66") << "66" << 128 << true;
    QTest::newRow("empty or cancel") << "" << 128 << false;
}

// The prompt offers the current size, 128, as its default. After the answer, the map size, the
// Size box and the view width agree; for example, 200 gives a width of 200 * 4 + 10 = 810.
void VX_Map_2dTest::changeMapSize() {
    QFETCH(QString, answer);
    QFETCH(int, size);
    QFETCH(bool, invalidMessage);
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(128);
    f.prompt.ScriptInput(answer);
    w->Popup()->ChangeMapSize->trigger();
    QCOMPARE(f.prompt.InputAsks().size(), 1);
    QCOMPARE(f.prompt.InputAsks().first(),
             (QStringList{QStringLiteral("Enter new size (between 32 and 200, in multiples of 4):"),
                          QStringLiteral("RU_Ridudo"), QStringLiteral("128")}));
    QCOMPARE(w->Map()->X_Size(), int16_t(size));
    QCOMPARE(w->SizeBox()->text(), QStringLiteral("Size: %1,%1").arg(size));
    QCOMPARE(w->View()->width(), size * 4 + 10);
    QCOMPARE(f.prompt.Base().Calls().size(), invalidMessage ? 1 : 0);
    if (invalidMessage)
        QCOMPARE(f.prompt.Base().Calls().first().text,
                 QStringLiteral("Invalid input, size change NOT successful"));
}

// Saving an untitled map falls back to the Save As dialog. The map gets two type 0 blocks and two
// start points because refusedSaveAsKeepsName shows that a map without start points is not
// written.
void VX_Map_2dTest::saveFallsBackToSaveAs() {
    EditorFixture f;
    QTemporaryDir dir;
    VX_Map_2d* w = f.NewMap(64);
    VX_Map& map = *w->Map();
    map.AddBlock(10, 10, 0);
    map.AddBlock(20, 20, 0);
    map.AddStartPoint(10, 10);
    map.AddStartPoint(20, 20);
    const QString path = dir.filePath(QStringLiteral("saved.map"));
    f.prompt.ScriptFile(path);
    f.Command(QStringLiteral("file.save"))->trigger();
    QCOMPARE(f.prompt.FileAsks().size(), 1);
    const FileDialogRequest& ask = f.prompt.FileAsks().first();
    QCOMPARE(ask.mode, FileDialogRequest::Mode::Save);
    QCOMPARE(ask.filter, QStringLiteral("Map files (*.map)|*.map|All Files (*.*)|*.*"));
    QCOMPARE(ask.defaultExtension, QStringLiteral("map"));
    // After the save, the file exists, the map takes the path as its name and is unchanged, the
    // caption shows the base name "saved", and the map folder setting becomes the file's
    // directory.
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(map.FileName(), path);
    QVERIFY(!map.Changed());
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvasso Map: saved"));
    QCOMPARE(f.frame->AppSettings().MapPath(), dir.path());
    // The next save writes there without a dialog.
    map.AddBlock(30, 30, 0);
    // The map now has a name, so Save writes at once: the dialog count stays 1. The earlier
    // saved.map is kept as saved.bak.
    f.Command(QStringLiteral("file.save"))->trigger();
    QCOMPARE(f.prompt.FileAsks().size(), 1);
    QVERIFY(!map.Changed());
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("saved.bak"))));
}

// No file is scripted, so the dialog comes back empty. The map keeps its name and its changed
// flag, and no settings keys are written.
void VX_Map_2dTest::saveAsCancelledKeepsName() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(0, 0, 5);
    f.Command(QStringLiteral("map.saveAs"))->trigger();
    QCOMPARE(f.prompt.FileAsks().size(), 1);
    QCOMPARE(w->Map()->FileName(), QStringLiteral("(untitled)"));
    QVERIFY(w->Map()->Changed());
    QCOMPARE(QSettings(AppInfo::kTitle).allKeys().size(), 0);
}

// The writer refuses a map without start points. One message appears, and the name, the caption,
// the disk and the settings all stay as they were.
void VX_Map_2dTest::refusedSaveAsKeepsName() {
    EditorFixture f;
    QTemporaryDir dir;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(0, 0, 5);  // no start points: the writer refuses
    f.prompt.ScriptFile(dir.filePath(QStringLiteral("refused.map")));
    f.Command(QStringLiteral("map.saveAs"))->trigger();
    QCOMPARE(f.prompt.Base().Calls().size(), 1);
    QCOMPARE(w->Map()->FileName(), QStringLiteral("(untitled)"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Corvasso Map: (untitled)"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("refused.map"))));
    QCOMPARE(QSettings(AppInfo::kTitle).allKeys().size(), 0);
}

// Columns: the file name picked in Save As, the scripted answer to the overwrite question (-1 when
// none is expected), and whether the map ends up written.
void VX_Map_2dTest::saveAsOntoAnotherFileAsks_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("answer");  // -1: no question expected
    QTest::addColumn<bool>("written");
    QTest::newRow("another map, No") << "other.map" << int(Prompt::Answer::No) << false;
    QTest::newRow("another map, Yes") << "other.map" << int(Prompt::Answer::Yes) << true;
    QTest::newRow("its own file") << "own.map" << -1 << true;
    QTest::newRow("a new file") << "new.map" << -1 << true;
}

// The map is first saved to own.map, and other.map is created with unrelated bytes. A block is
// then added so that the map is changed. Only saving onto an existing file other than the map's
// own asks, with No as the default. Answering No keeps both the map's name and the other file's
// bytes.
void VX_Map_2dTest::saveAsOntoAnotherFileAsks() {
    QFETCH(QString, target);
    QFETCH(int, answer);
    QFETCH(bool, written);
    EditorFixture f;
    QTemporaryDir dir;
    VX_Map_2d* w = f.NewMap(64);
    VX_Map& map = *w->Map();
    map.AddBlock(10, 10, 0);
    map.AddBlock(20, 20, 0);
    map.AddStartPoint(10, 10);
    map.AddStartPoint(20, 20);
    const QString own = dir.filePath(QStringLiteral("own.map"));
    // SaveFile writes directly and gives the map its name, so own.map is the "own file" of the
    // third row.
    QVERIFY(map.SaveFile(own));
    QFile other(dir.filePath(QStringLiteral("other.map")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("another map");
    other.close();
    map.AddBlock(30, 30, 0);
    const QString path = dir.filePath(target);
    f.prompt.ScriptFile(path);
    if (answer >= 0) f.prompt.Base().Script({Prompt::Answer(answer)});
    f.Command(QStringLiteral("map.saveAs"))->trigger();
    const auto& calls = f.prompt.Base().Calls();
    QCOMPARE(calls.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(calls[0].kind, ScriptedPrompt::Kind::YesNoDefaultNo);
        QCOMPARE(calls[0].text, QStringLiteral("Are you sure you want to overwrite: ") + path +
                                    QStringLiteral("?"));
    }
    // A written map is no longer changed, so !Changed() equals written in every row.
    QCOMPARE(!map.Changed(), written);
    QCOMPARE(map.FileName(), written ? path : own);
    if (target == QLatin1String("other.map") && !written) {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("another map"));
    }
    // Any prompt the script did not foresee would be counted here.
    QCOMPARE(f.prompt.Unexpected(), 0);
}

// Columns: the answer to the close question, whether a file is scripted for the Save As that Yes
// leads to, and whether the window ends destroyed.
void VX_Map_2dTest::closeQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("scriptFile");
    QTest::addColumn<bool>("closed");
    QTest::newRow("No closes") << int(Prompt::Answer::No) << false << true;
    QTest::newRow("Cancel keeps") << int(Prompt::Answer::Cancel) << false << false;
    QTest::newRow("Yes then Save As cancelled keeps") << int(Prompt::Answer::Yes) << false << false;
    QTest::newRow("Yes then saved closes") << int(Prompt::Answer::Yes) << true << true;
}

// Closing the window's parent asks whether to save. No closes without saving. Cancel keeps the
// window. Yes saves first, and the window closes only when that save succeeds.
void VX_Map_2dTest::closeQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, scriptFile);
    QFETCH(bool, closed);
    EditorFixture f;
    QTemporaryDir dir;
    VX_Map_2d* w = f.NewMap(64);
    // The QPointer turns null once the window is deleted, so it tells whether the close went
    // through.
    QPointer<VX_Map_2d> alive(w);
    VX_Map& map = *w->Map();
    map.AddBlock(10, 10, 0);
    map.AddBlock(20, 20, 0);
    map.AddStartPoint(10, 10);
    map.AddStartPoint(20, 20);
    f.prompt.Base().Script({Prompt::Answer(answer)});
    if (scriptFile) f.prompt.ScriptFile(dir.filePath(QStringLiteral("closing.map")));
    w->parentWidget()->close();
    // Deletion is deferred, so posted DeferredDelete events are flushed before checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(alive.isNull(), closed);
    const auto& call = f.prompt.Base().Calls().first();
    QCOMPARE(call.text, QStringLiteral("Save changes to: (untitled)?"));
    QCOMPARE(call.title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(call.icon, Prompt::Icon::Question);
    // Only the row with a scripted file writes closing.map.
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("closing.map"))), scriptFile);
}

// The scripted dialog handler records what the picture dialog was opened with and then cancels it.
// Its return value stands for the dialog's exec() result.
void VX_Map_2dTest::picturePrepared() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    QSize shown;
    QString path;
    int scale = -1;
    f.prompt.ScriptDialog([&](QDialog& d) {
        auto& pic = dynamic_cast<frmPicSave&>(d);
        shown = pic.ScaledPicture().size();
        path = pic.FilePath();
        scale = pic.SelectedScale();
        pic.PressCancel();
        return d.result();
    });
    // The shortcut of the map's menu, which the frame shows while the map
    // window is active.
    f.frame->show();
    f.Activate(w);
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    // Ctrl+P reaches the map menu's Save Picture command through the active frame.
    QTest::keyClick(w->View(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(f.prompt.DialogNames(), QStringList{QStringLiteral("frmPicSave")});
    QCOMPARE(path, QStringLiteral("(untitlbmp"));
    // The dialog opens at half scale, and its preview is half the size of the view's full surface
    // image.
    QCOMPARE(scale, int(frmPicSave::kHalfScale));
    QCOMPARE(shown, w->View()->Surface().Image().size() / 2);
}

// The dialog is answered with a path and quarter scale, then OK. The written BMP must match, pixel
// for pixel, the map's full picture scaled by the factor 4 that MapPicture::Scaled receives here.
void VX_Map_2dTest::pictureWrittenAsTheMapDraws() {
    EditorFixture f;
    QTemporaryDir dir;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(4, 4, 5);
    w->Map()->AddBlock(8, 8, 12);
    w->Map()->AddStartPoint(9, 10);
    const QString path = dir.filePath(QStringLiteral("town.bmp"));
    f.prompt.ScriptDialog([&](QDialog& d) {
        auto& pic = dynamic_cast<frmPicSave&>(d);
        pic.SetFilePath(path);
        pic.SelectScale(frmPicSave::kQuarterScale);
        pic.PressOk();
        return d.result();
    });
    w->SaveMapPicture();
    // The same bitmap the command-line tool renders from the map.
    const QImage expected = MapPicture::Scaled(MapPicture::Full(*w->Map()), 4);
    QImage written(path, "BMP");
    QCOMPARE(written.size(), expected.size());
    // Both images are converted to RGB32 so that the comparison depends only on pixels, not on the
    // format the BMP reader returns.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
}

// A 200-cell map needs a view of 810 x 810 pixels, more than a 400 x 300 window holds, so both
// scroll bars appear. Scrolling moves the view to negative offsets equal to the bar values.
void VX_Map_2dTest::scrollBarsFollowPicture() {
    EditorFixture f;
    f.frame->resize(900, 700);
    f.frame->show();
    VX_Map_2d* w = f.NewMap(200);
    w->parentWidget()->resize(400, 300);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    MapCanvas* area = w->Area();
    // QTRY_VERIFY waits, because the bars appear only after the layout settles.
    QTRY_VERIFY(area->VerticalBar()->isVisible());
    QVERIFY(area->HorizontalBar()->isVisible());
    area->VerticalBar()->setValue(25);
    QCOMPARE(w->View()->y(), -25);
    area->HorizontalBar()->setValue(7);
    QCOMPARE(w->View()->x(), -7);
    // Shrinking the map until it fits snaps the picture back.
    f.prompt.ScriptInput(QStringLiteral("32"));
    f.prompt.Base().Script({Prompt::Answer::Yes});
    // At 32 cells the view is 32 * 4 + 10 = 138 pixels and fits, so the bars hide and the view
    // returns to (0, 0).
    w->ChangeMapSize();
    QTRY_VERIFY(!area->VerticalBar()->isVisible());
    QCOMPARE(w->View()->pos(), QPoint(0, 0));
}

// Columns: cells already holding 1 x 1 blocks, and the cell where a dropped 1 x 1 block should
// land. The drop cell (10, 10) is tried first. Then its eight neighbours are tried row by row from
// the top-left: (9, 9), (10, 9), (11, 9), (9, 10), (11, 10), (9, 11), (10, 11), and last (11, 11).
void VX_Map_2dTest::placementSearchOrder_data() {
    QTest::addColumn<QList<QPoint>>("blocked");
    QTest::addColumn<QPoint>("placed");
    // A 1 x 1 block; blocked cells hold 1 x 1 blocks around (10, 10).
    QTest::newRow("start cell") << QList<QPoint>{} << QPoint(10, 10);
    QTest::newRow("top-left next") << QList<QPoint>{{10, 10}} << QPoint(9, 9);
    QTest::newRow("then top") << QList<QPoint>{{10, 10}, {9, 9}} << QPoint(10, 9);
    QTest::newRow("last bottom-right")
        << QList<QPoint>{{10, 10}, {9, 9}, {10, 9}, {11, 9}, {9, 10}, {11, 10}, {9, 11}, {10, 11}}
        << QPoint(11, 11);
}

// Fills the listed cells, drops one type 0 block at (10, 10), and expects the listed cell to be
// occupied and exactly one block to have been added.
void VX_Map_2dTest::placementSearchOrder() {
    QFETCH(QList<QPoint>, blocked);
    QFETCH(QPoint, placed);
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(32);
    for (const QPoint& p : blocked) w->Map()->AddBlock(p.x(), p.y(), 0);
    // A 1 x 1 drag: its top-left corner is the drop point itself.
    QVERIFY(w->DropAt(Drag(QStringLiteral("Add"), 0, 0, 0, 0, QSize(4, 4)), CellPoint(10, 10)));
    const Block* b = w->Map()->GetBlock(placed.x(), placed.y());
    QVERIFY(b != nullptr);
    QCOMPARE(w->Map()->BlockList().Count(), blocked.size() + 1);
}

// A 16 x 16 picture is 4 x 4 cells, so centring it on cell (10, 10) puts its corner at 10 - 2 = 8
// on both axes.
void VX_Map_2dTest::dropAddCentresOnPointer() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    // A 16 x 16 picture dropped with its centre at cell (10, 10): its top-left
    // corner lies over cell (8, 8).
    QVERIFY(w->DropAt(Drag(QStringLiteral("Add"), 5), CellPoint(10, 10)));
    QCOMPARE(w->Map()->GetBlock(8, 8)->X, int16_t(8));
    QCOMPARE(w->Map()->GetBlock(8, 8)->Y, int16_t(8));
    // Nowhere to go among the nine candidates: a beep.
    VX_Map_2d* full = f.NewMap(32);
    // The second map is filled with type 34, so neither the drop spot nor any neighbour is free.
    // DropAt returns false and beeps once.
    full->Map()->FloodFill(34);
    QVERIFY(!full->DropAt(Drag(QStringLiteral("Add"), 5), CellPoint(10, 10)));
    QCOMPARE(f.prompt.Base().Beeps(), 1);
}

// A drop carrying this window's own drag id acts on this map. A move centred on (22, 22) puts the
// block's corner at (20, 20) and empties (0, 0). A copy centred on (42, 42) lands at (40, 40) and
// keeps the source block.
void VX_Map_2dTest::dropMoveAndCopy() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(0, 0, 5);
    const quint64 self = w->DragId();
    QVERIFY(w->DropAt(Drag(QStringLiteral("Move"), 5, 0, 0, self), CellPoint(22, 22)));
    QCOMPARE(w->Map()->BlockList().Count(), 1);
    QVERIFY(w->Map()->GetBlock(0, 0) == nullptr);
    QCOMPARE(w->Map()->GetBlock(20, 20)->X, int16_t(20));
    QVERIFY(w->DropAt(Drag(QStringLiteral("Copy"), 5, 20, 20, self), CellPoint(42, 42)));
    QCOMPARE(w->Map()->BlockList().Count(), 2);
    QVERIFY(w->Map()->GetBlock(20, 20) != nullptr);
    QVERIFY(w->Map()->GetBlock(40, 40) != nullptr);
}

// On a full map, moving the block at (0, 0) finds no free place near (18, 18). The drop returns
// false and beeps, and the block stays at (0, 0) with the count unchanged.
void VX_Map_2dTest::failedMoveIsUndoneWithBeep() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(32);
    w->Map()->FloodFill(34);
    const int count = w->Map()->BlockList().Count();
    const Block first = *w->Map()->GetBlock(0, 0);
    QVERIFY(!w->DropAt(Drag(QStringLiteral("Move"), first.Block_Type, 0, 0, w->DragId()),
                       CellPoint(18, 18)));
    QCOMPARE(f.prompt.Base().Beeps(), 1);
    QCOMPARE(w->Map()->BlockList().Count(), count);
    QVERIFY(w->Map()->GetBlock(0, 0) != nullptr);
}

// The launcher is told to report the press as a plain click. Pressing at (44, 44) puts the outline
// exactly on the block: its 16-pixel picture starts at pixel 4 + 8 * 4 = 36, and its centre is at
// 36 + 8 = 44. Nothing moves, and the undo text stays the same.
void VX_Map_2dTest::clickOnBlockCentreChangesNothing() {
    EditorFixture f;
    f.frame->show();
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(8, 8, 5);
    const QString undo = w->Map()->UndoText();
    f.Activate(w);
    f.launcher.SetOutcome(DragLauncher::Outcome::Clicked);
    // A press and release at the block's centre: the outline's corner is the
    // block's own corner.
    w->PointerAt(CellPoint(10, 10));
    w->PressAt(Qt::LeftButton, {}, CellPoint(10, 10) - QPoint(2, 2), QPoint());
    QCOMPARE(f.launcher.Drags().size(), 1);
    QCOMPARE(w->Map()->UndoText(), undo);
    QCOMPARE(w->Map()->GetBlock(8, 8)->X, int16_t(8));
    // Off centre: the block is placed again centred on the pointer.
    w->PointerAt(CellPoint(9, 9));
    w->PressAt(Qt::LeftButton, {}, CellPoint(9, 9), QPoint());
    QCOMPARE(w->Map()->GetBlock(7, 7)->X, int16_t(7));
    QCOMPARE(w->Map()->BlockList().Count(), 1);
}

// Pixel (2, 2) lies in the margin. Centring a 16-pixel outline there puts its corner 6 pixels
// outside the map, yet the block still lands at (0, 0).
void VX_Map_2dTest::dropOffMapStartsAtMinusOne() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    // The outline's corner lies left of and above the map.
    QVERIFY(w->DropAt(Drag(QStringLiteral("Add"), 5), QPoint(2, 2)));
    QVERIFY(w->Map()->GetBlock(0, 0) != nullptr);
    QCOMPARE(w->Map()->GetBlock(0, 0)->X, int16_t(0));
}

// A left press on an empty cell starts an Add drag of the palette block, type 12. A press on a
// block starts a Move that carries the block's corner and this window's drag id. Control makes it
// a Copy, while Control with Shift still gives a Move. The first drag's picture is 16 x 16.
void VX_Map_2dTest::pressStartsDrags() {
    EditorFixture f;
    f.frame->Palette()->SelectPaletteBlock(12);
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(8, 8, 5);
    f.Activate(w);
    QTest::mouseMove(w->View(), CellPoint(30, 30));
    w->PointerAt(CellPoint(30, 30));
    QTest::mousePress(w->View(), Qt::LeftButton, {}, CellPoint(30, 30));
    w->PointerAt(CellPoint(9, 9));
    QTest::mousePress(w->View(), Qt::LeftButton, {}, CellPoint(9, 9));
    QTest::mousePress(w->View(), Qt::LeftButton, Qt::ControlModifier, CellPoint(9, 9));
    QTest::mousePress(w->View(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                      CellPoint(9, 9));
    const auto& drags = f.launcher.Drags();
    QCOMPARE(drags.size(), 4);
    QCOMPARE(drags.at(0).mode, QStringLiteral("Add"));
    QCOMPARE(drags.at(0).block.Block_Type, int16_t(12));
    QCOMPARE(drags.at(1).mode, QStringLiteral("Move"));
    QCOMPARE(drags.at(1).block.X, int16_t(8));
    QCOMPARE(drags.at(1).sourceWindow, w->DragId());
    QCOMPARE(drags.at(2).mode, QStringLiteral("Copy"));
    QCOMPARE(drags.at(3).mode, QStringLiteral("Move"));
    QCOMPARE(f.launcher.PictureSizes().at(0), QSize(16, 16));
}

// The window is taken off the workspace, and the frame is told that form 99 is active. Because
// this window is not the active form, its left press starts no drag.
void VX_Map_2dTest::pressIgnoredWhenNotActiveForm() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    // Another window's number, with no workspace activation to correct it.
    w->setParent(nullptr);
    f.frame->SetActiveForm(99);
    w->PointerAt(CellPoint(5, 5));
    w->PressAt(Qt::LeftButton, {}, CellPoint(5, 5), QPoint());
    QCOMPARE(f.launcher.Drags().size(), 0);
    // With its parent gone, nothing else owns the window, so the test deletes it.
    delete w;
}

// A right press on the view opens the popup and starts no drag. QTRY_VERIFY waits until the popup
// becomes visible.
void VX_Map_2dTest::rightPressShowsPopup() {
    EditorFixture f;
    f.frame->show();
    VX_Map_2d* w = f.NewMap(64);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    w->PointerAt(CellPoint(5, 5));
    QTest::mousePress(w->View(), Qt::RightButton, {}, CellPoint(5, 5));
    QTRY_VERIFY(w->Popup()->isVisible());
    QCOMPARE(f.launcher.Drags().size(), 0);
    w->Popup()->hide();
}

// The newest window, b, is the active form, yet a palette drop on a still acts on a. A 32 x 32
// picture is 8 x 8 cells, so its centre at 10 puts its corner at 10 - 4 = 6, and b is left empty.
void VX_Map_2dTest::paletteDropOnInactiveWindow() {
    EditorFixture f;
    VX_Map_2d* a = f.NewMap(64);
    VX_Map_2d* b = f.NewMap(64);
    QCOMPARE(f.frame->nActiveForm(), b->FormNumber());
    QVERIFY(a->DropAt(Drag(QStringLiteral("Add"), 37, 0, 0, 0, QSize(32, 32)), CellPoint(10, 10)));
    QCOMPARE(a->Map()->GetBlock(6, 6)->X, int16_t(6));
    QCOMPARE(b->Map()->BlockList().Count(), 0);
}

// A Move whose drag id names another window acts as a copy: b gains a type 5 block with its corner
// at (20, 20). b's own block at (0, 0) stays, and a still holds its block.
void VX_Map_2dTest::crossWindowMoveCopies() {
    EditorFixture f;
    VX_Map_2d* a = f.NewMap(64);
    VX_Map_2d* b = f.NewMap(64);
    a->Map()->AddBlock(0, 0, 5);
    b->Map()->AddBlock(0, 0, 34);
    QVERIFY(b->DropAt(Drag(QStringLiteral("Move"), 5, 0, 0, a->DragId()), CellPoint(22, 22)));
    // The receiving map keeps its own block at the dragged block's corner and
    // gains a copy; the source map is untouched.
    QVERIFY(b->Map()->GetBlock(0, 0) != nullptr);
    QCOMPARE(b->Map()->GetBlock(20, 20)->Block_Type, int16_t(5));
    QCOMPARE(a->Map()->BlockList().Count(), 1);
}

// The drag is turned into mime data and sent through the view's drag enter and drop handlers. The
// view accepts it and places the block with its corner at (8, 8). Plain text data is refused on
// enter, and its drop adds nothing.
void VX_Map_2dTest::dropEventThroughView() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    QMimeData* mime = Drag(QStringLiteral("Add"), 5).ToMime();
    QDragEnterEvent enter(CellPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w->View(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(CellPoint(10, 10)), Qt::CopyAction, mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w->View(), &drop);
    QVERIFY(w->Map()->GetBlock(8, 8) != nullptr);
    // Data of any other kind is not ours.
    QMimeData other;
    other.setText(QStringLiteral("Add"));
    QDragEnterEvent foreignEnter(CellPoint(30, 30), Qt::CopyAction, &other, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w->View(), &foreignEnter);
    QVERIFY(!foreignEnter.isAccepted());
    QDropEvent foreign(QPointF(CellPoint(30, 30)), Qt::CopyAction, &other, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w->View(), &foreign);
    QCOMPARE(w->Map()->BlockList().Count(), 1);
    // The test created this mime object itself, so it frees it at the end.
    delete mime;
}

// QTEST_MAIN supplies main(), which runs every test slot of this class. The .moc include is needed
// because a Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(VX_Map_2dTest)
#include "tst_vx_map_2d.moc"
