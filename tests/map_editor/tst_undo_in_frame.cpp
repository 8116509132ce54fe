// Undo and redo of a scenario window, and the History panel, in the real
// frame with real key events through the application to the focused widget:
// a player deleted by its button comes back with Ctrl+Z and goes again with
// Ctrl+Y and Ctrl+Shift+Z, the file saved after the undo is the one read,
// every text box keeps Ctrl+Z for its typing and makes one step of a visit,
// the window undone to its saved step closes without a question and loses
// its recovery copy, and View > History shows and moves the active window's
// steps, map journal included.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUndoView>
#include <QtTest>
#include <functional>
#include <memory>

#include "EditorFixture.h"
#include "GameSettingsPage.h"
#include "HistoryPanel.h"
#include "MapHistoryView.h"
#include "MapMenus.h"
#include "PlayerSettingsPage.h"
#include "PlotInfoPage.h"
#include "RecoveryKeeper.h"
#include "ScenarioFieldCommand.h"
#include "ScenarioWindows.h"
#include "UnitPlacementPage.h"
#include "VX_Scenario.h"
#include "frmScenarios.h"

namespace {

// A 32 x 32 map with four start points on the diagonal.
QByteArray MapText() {
    QByteArray text =
        "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n   0   0  12\r\n"
        "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n";
    for (int i = 0; i < 4; ++i)
        text += QByteArray::number(4 + 3 * i) + " " + QByteArray::number(4 + 3 * i) + "\r\n";
    return text + "  -1  -1\r\n\r\n' test\r\n";
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

QStringList Titles(const QList<QMenu*>& menus) {
    QStringList titles;
    for (const QMenu* menu : menus) titles << menu->title();
    return titles;
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

// A shown, active frame with real scenario windows and a map folder holding
// Four.map, and a scenario file on it as the program writes it: players 1
// to 3, player 2 owning the unit on cell 5,5.
struct Frame {
    EditorFixture f;
    QTemporaryDir maps;
    QTemporaryDir files;
    QTemporaryDir recovery;
    QString path;
    QByteArray original;

    Frame() {
        f.frame->SetScenarioWindows(std::make_unique<ScenarioWindows>(*f.frame));
        f.frame->AppSettings().RememberMapFolder(maps.filePath(QStringLiteral("any.map")));
        f.frame->Recovery().SetRoot(recovery.path());
        WriteBytes(maps.filePath(QStringLiteral("Four.map")), MapText());
        SilentPrompt silent;
        VX_Scenario doc(TestCatalogue::Standard(), silent);
        doc.ReadText(
            "FUNDS 150000\r\nMAP Four.map\r\nPLAYER 1 0 1 User\r\nPLAYER 2 3 1 Rocco\r\n"
            "PLAYER 3 2 1 Vito\r\nUNIT 0 2 5 5 1 0 Sal\r\nUNIT 1 1 9 9 0 0\r\n"
            "SCENARIONAME {Four Corners}\r\n",
            maps.path());
        original = doc.FileText();
        path = files.filePath(QStringLiteral("Four.sce"));
        WriteBytes(path, original);
        f.frame->resize(1100, 800);
        f.frame->show();
        f.frame->activateWindow();
    }
    bool Active() { return QTest::qWaitForWindowActive(f.frame.get()); }
    frmScenarios* Open() {
        f.frame->OpenFiles({path});
        return dynamic_cast<frmScenarios*>(f.frame->ActiveChild());
    }
};

}  // namespace

class UndoInFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Recovery copies of these windows stay out of the user's folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void deletedPlayerComesBackWithCtrlZ();
    void textBoxKeepsCtrlZForItsTyping();
    void everyBoxTypedInIsOneStepPerVisit_data();
    void everyBoxTypedInIsOneStepPerVisit();
    void undoneToTheSavedStepClosesWithoutAQuestion();
    void menusWhileEachWindowIsActive();
    void historyShowsAndMovesTheScenarioSteps();
    void historyShowsAndMovesTheMapJournal();
};

void UndoInFrameTest::deletedPlayerComesBackWithCtrlZ() {
    Frame frame;
    QVERIFY(frame.Active());
    frmScenarios* w = frame.Open();
    QVERIFY(w != nullptr);
    VX_Scenario& s = w->Scenario();
    PlayerSettingsPage* page = w->PlayersPage();
    w->tbsScenario()->setCurrentIndex(2);
    page->lstPlayers()->setCurrentRow(1);
    QTest::mouseClick(page->cmdDelete(), Qt::LeftButton);
    QCOMPARE(Entries(page->lstPlayers()), (QStringList{"1   User", "3   Vito"}));
    QCOMPARE(s.Units.Item(5, 5)->Owner, int16_t(0));
    QVERIFY(!s.Saved());
    QCOMPARE(w->UndoAction()->text(), QStringLiteral("&Undo Delete Player 2"));
    QVERIFY(w->UndoAction()->isEnabled());
    QVERIFY(!w->RedoAction()->isEnabled());

    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Entries(page->lstPlayers()), (QStringList{"1   User", "2   Rocco", "3   Vito"}));
    QCOMPARE(s.Units.Item(5, 5)->Owner, int16_t(2));
    // The unit page names the owner again.
    UnitPlacementPage* units = w->UnitPage();
    const double cell = s.Map()->CellTwips();
    units->ShowCellInfo(60 + 5 * cell + 1, 60 + 5 * cell + 1);
    QCOMPARE(units->lblOwner()->text(), QStringLiteral("Owner: Rocco"));
    QVERIFY(s.Saved());
    QCOMPARE(w->RedoAction()->text(), QStringLiteral("&Redo Delete Player 2"));
    QVERIFY(!w->UndoAction()->isEnabled());

    // Saved: the file read, byte for byte.
    Press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadBytes(frame.path), frame.original);

    Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Entries(page->lstPlayers()), (QStringList{"1   User", "3   Vito"}));
    QCOMPARE(s.Units.Item(5, 5)->Owner, int16_t(0));
    units->ShowCellInfo(60 + 5 * cell + 1, 60 + 5 * cell + 1);
    QCOMPARE(units->lblOwner()->text(), QStringLiteral("Owner: "));
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Entries(page->lstPlayers()), (QStringList{"1   User", "3   Vito"}));
    QVERIFY(!s.Saved());
    QCOMPARE(frame.f.prompt.Unexpected(), 0);
}

void UndoInFrameTest::textBoxKeepsCtrlZForItsTyping() {
    Frame frame;
    QVERIFY(frame.Active());
    frmScenarios* w = frame.Open();
    QVERIFY(w != nullptr);
    // A step to undo in the window, which Ctrl+Z in the box must not reach.
    VX_Scenario& s = w->Scenario();
    QVERIFY(ScenarioCommand::Push(ScenarioFieldCommand::StartFunds(s, 1)));
    QLineEdit* name = w->PlotPage()->txtScenarioName();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral(" East"));
    QCOMPARE(name->text(), QStringLiteral("Four Corners East"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("Four Corners"));
    QCOMPARE(s.UndoStack().index(), 1);
    QCOMPARE(s.StartFunds(), 1);
    // Typed again and left: one step for the visit, undone by the key.
    QTest::keyClicks(name, QStringLiteral(" West"));
    w->tbsScenario()->setFocus();
    QCOMPARE(s.ScenarioName, QStringLiteral("Four Corners West"));
    QCOMPARE(s.UndoStack().count(), 2);
    QCOMPARE(w->UndoAction()->text(), QStringLiteral("&Undo Change Scenario Name"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.ScenarioName, QStringLiteral("Four Corners"));
    QCOMPARE(name->text(), QStringLiteral("Four Corners"));
    QCOMPARE(s.StartFunds(), 1);
    // Typed, and undone from the menu while still in the box: the typing
    // is a step of its own, and that step is what goes.
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral(" North"));
    w->UndoAction()->trigger();
    QCOMPARE(name->text(), QStringLiteral("Four Corners"));
    QCOMPARE(s.UndoStack().index(), 1);
    QCOMPARE(w->RedoAction()->text(), QStringLiteral("&Redo Change Scenario Name"));
}

// A text box of the window: its page, the box, and what it holds as text.
using BoxOf = std::function<QWidget*(frmScenarios&)>;
Q_DECLARE_METATYPE(BoxOf)

namespace {

QString BoxText(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
    return {};
}

}  // namespace

void UndoInFrameTest::everyBoxTypedInIsOneStepPerVisit_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<BoxOf>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("caption");
    QTest::newRow("story text") << 0 << BoxOf([](frmScenarios& w) -> QWidget* {
        return w.PlotPage()->txtPlotInfo();
    }) << " More."
                                << " More."
                                << "Edit Story Text";
    QTest::newRow("starting funds")
        << 1 << BoxOf([](frmScenarios& w) -> QWidget* { return w.SettingsPage()->txtFunds(); })
        << "5"
        << "$1,500,005"
        << "Change Starting Funds";
}

void UndoInFrameTest::everyBoxTypedInIsOneStepPerVisit() {
    QFETCH(int, page);
    QFETCH(BoxOf, box);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(QString, caption);
    Frame frame;
    QVERIFY(frame.Active());
    frmScenarios* w = frame.Open();
    QVERIFY(w != nullptr);
    VX_Scenario& s = w->Scenario();
    const QByteArray read = s.FileText();
    // A step of the window's own, which Ctrl+Z in the box must not reach.
    QVERIFY(ScenarioCommand::Push(ScenarioFieldCommand::RandomStart(s, true)));
    const QByteArray before = s.FileText();
    w->tbsScenario()->setCurrentIndex(page);
    QWidget* target = box(*w);
    const QString shown = BoxText(target);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(target, typed);
    QVERIFY(BoxText(target) != shown);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(BoxText(target), shown);
    QCOMPARE(s.UndoStack().index(), 1);
    // Typed again and left: one step for the whole visit.
    QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(target, typed);
    w->tbsScenario()->setFocus();
    QCOMPARE(BoxText(target), left);
    QCOMPARE(s.UndoStack().count(), 2);
    QCOMPARE(w->UndoAction()->text(), QStringLiteral("&Undo ") + caption);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(BoxText(target), shown);
    QCOMPARE(s.FileText(), before);
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.FileText(), read);
    QVERIFY(s.Saved());
    Press(Qt::Key_Y, Qt::ControlModifier);
    Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(BoxText(target), left);
}

void UndoInFrameTest::undoneToTheSavedStepClosesWithoutAQuestion() {
    Frame frame;
    QVERIFY(frame.Active());
    frmScenarios* w = frame.Open();
    QVERIFY(w != nullptr);
    RecoveryKeeper& keeper = frame.f.frame->Recovery();
    w->tbsScenario()->setCurrentIndex(2);
    w->PlayersPage()->lstPlayers()->setCurrentRow(0);
    QTest::mouseClick(w->PlayersPage()->cmdDelete(), Qt::LeftButton);
    keeper.WriteNow(*w);
    keeper.Flush();
    const QString copy = keeper.CopyPath(*w);
    QVERIFY(QFile::exists(copy));
    Press(Qt::Key_Z, Qt::ControlModifier);
    keeper.Flush();
    // Nothing is left unsaved: no copy, and no question at the close.
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!w->HasUnsavedWork());
    QPointer<QMdiSubWindow> sub = frame.f.frame->Workspace()->activeSubWindow();
    frame.f.frame->CloseAction()->trigger();
    QTRY_VERIFY(sub.isNull());
    QVERIFY(frame.f.prompt.Base().Calls().isEmpty());
}

void UndoInFrameTest::menusWhileEachWindowIsActive() {
    Frame frame;
    VX_Main& main = *frame.f.frame;
    QCOMPARE(Titles(main.ShownMenus()), (QStringList{"&File", "&Window", "Se&ttings", "&Help"}));
    frmScenarios* w = frame.Open();
    QVERIFY(w != nullptr);
    QCOMPARE(Titles(main.ShownMenus()), (QStringList{"&File", "&Edit", "&View", "&Window",
                                                     "&Scenario", "Se&ttings", "&Help"}));
    QCOMPARE(w->EditMenu()->actions(), (QList<QAction*>{w->UndoAction(), w->RedoAction()}));
    QCOMPARE(w->UndoAction()->text(), QStringLiteral("&Undo"));
    QCOMPARE(w->RedoAction()->text(), QStringLiteral("&Redo"));
    QCOMPARE(main.ViewMenu()->actions(), QList<QAction*>{main.HistoryAction()});
    QCOMPARE(main.HistoryAction()->text(), QStringLiteral("&History"));
    VX_Map_2d* map = frame.f.NewMap(32);
    QVERIFY(map->Menus()->View->actions().contains(main.HistoryAction()));
    QVERIFY(!Titles(main.ShownMenus()).contains(QStringLiteral("&Edit")));
}

void UndoInFrameTest::historyShowsAndMovesTheScenarioSteps() {
    Frame frame;
    VX_Main& main = *frame.f.frame;
    frmScenarios* w = frame.Open();
    QVERIFY(w != nullptr);
    VX_Scenario& s = w->Scenario();
    QVERIFY(main.History()->isHidden());
    main.HistoryAction()->trigger();
    QVERIFY(main.History()->isVisible());
    QVERIFY(main.HistoryAction()->isChecked());
    w->tbsScenario()->setCurrentIndex(2);
    w->PlayersPage()->lstPlayers()->setCurrentRow(2);
    w->PlayersPage()->DeletePlayer();
    w->PlayersPage()->lstPlayers()->setCurrentRow(0);
    w->PlayersPage()->DeletePlayer();
    auto* view = qobject_cast<QUndoView*>(main.History()->CurrentView());
    QVERIFY(view != nullptr);
    QAbstractItemModel* model = view->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Delete Player 3"));
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("Delete Player 1"));
    QCOMPARE(view->currentIndex().row(), 2);
    // A click on the first row goes back to the file as read.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(model->index(0, 0)).center());
    QCOMPARE(s.UndoStack().index(), 0);
    QCOMPARE(s.FileText(), frame.original);
    QVERIFY(s.Saved());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(model->index(2, 0)).center());
    QCOMPARE(s.Players.Count(), 1);
    // Another window, another history; back again, the same view.
    VX_Map_2d* map = frame.f.NewMap(32);
    QVERIFY(qobject_cast<MapHistoryView*>(main.History()->CurrentView()) != nullptr);
    main.Workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QCOMPARE(main.History()->CurrentView(), view);
    // A closed window takes its view along.
    QPointer<QUndoView> gone = view;
    s.SetSaved(true);
    main.CloseAction()->trigger();
    QTRY_VERIFY(gone.isNull());
    frame.f.Activate(map);
    QVERIFY(qobject_cast<MapHistoryView*>(main.History()->CurrentView()) != nullptr);
}

void UndoInFrameTest::historyShowsAndMovesTheMapJournal() {
    Frame frame;
    VX_Main& main = *frame.f.frame;
    VX_Map_2d* w = frame.f.NewMap(32);
    VX_Map& map = *w->Map();
    map.AddBlock(0, 0, 12);
    map.AddBlock(4, 0, 12);
    map.AddStartPoint(1, 2);
    const QString journal = map.UndoJournal();
    main.HistoryAction()->trigger();
    auto* view = qobject_cast<MapHistoryView*>(main.History()->CurrentView());
    QVERIFY(view != nullptr);
    // The three edits, the newest marked.
    QCOMPARE(view->count(), 4);
    QCOMPARE(view->item(0)->text(), MapHistoryView::StartText());
    QCOMPARE(view->item(1)->text(), QStringLiteral("Block Add @0,0"));
    QCOMPARE(view->item(3)->text(), QStringLiteral("Start Point @1,2"));
    QCOMPARE(view->currentRow(), 3);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->item(1)).center());
    QCOMPARE(map.UndoText(), QStringLiteral("Block Add @0,0"));
    QCOMPARE(map.RedoText(), QStringLiteral("Block Add @4,0"));
    QCOMPARE(map.BlockList().Count(), 1);
    QCOMPARE(view->count(), 4);
    QCOMPARE(view->currentRow(), 1);
    QCOMPARE(view->item(2)->text(), QStringLiteral("Block Add @4,0"));
    QCOMPARE(w->Menus()->Undo->text(), QStringLiteral("Undo Block Add @0,0"));
    // Forward again to the newest: the journal as it was.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->item(3)).center());
    QCOMPARE(map.UndoJournal(), journal);
    QVERIFY(map.RedoJournal().isEmpty());
    // The first entry goes back as far as the journal reaches.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->item(0)).center());
    QVERIFY(map.UndoJournal().isEmpty());
    QCOMPARE(map.BlockList().Count(), 0);
    QVERIFY(!map.Changed());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->item(3)).center());
    QCOMPARE(map.UndoJournal(), journal);
    // A new edit shows at once.
    map.AddBlock(8, 0, 12);
    QCOMPARE(view->count(), 5);
    QCOMPARE(view->currentRow(), 4);
}

QTEST_MAIN(UndoInFrameTest)
#include "tst_undo_in_frame.moc"
