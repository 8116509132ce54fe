// Scenario windows in the real frame: files with any line ends loaded and
// saved through the File menu, files that are not scenarios, maps
// found in another letter case or beside the scenario, a missing map mended,
// the unit read-out after a map change, braces in plot texts, the dialogs'
// place, and the questions at Exit.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <cmath>
#include <memory>

#include "EditorFixture.h"
#include "GameSettingsPage.h"
#include "MapCanvas.h"
#include "MapView.h"
#include "PictureWidget.h"
#include "PlayerSettingsPage.h"
#include "PlotInfoPage.h"
#include "ScenarioProblemPanel.h"
#include "ScenarioWindows.h"
#include "UnitPlacementPage.h"
#include "VX_Scenario.h"
#include "VictoryConditionsPage.h"
#include "frmScenarios.h"

namespace {

// A 32 x 32 map with the given number of start points on the diagonal.
QByteArray MapText(int startPoints) {
    QByteArray text =
        "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n   0   0  12\r\n"
        "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n";
    for (int i = 0; i < startPoints; ++i)
        text += QByteArray::number(4 + 3 * i) + " " + QByteArray::number(4 + 3 * i) + "\r\n";
    return text + "  -1  -1\r\n\r\n' test\r\n";
}

QString Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(bytes);
    return path;
}

// A scenario on the named map with players 1 to 3 and a unit on cell 5,5.
QByteArray ScenarioText(const QByteArray& mapName) {
    return "VOD_VER10\r\n\r\nFUNDS 200000\r\nMAP " + mapName +
           "\r\nRANDOM 0\r\n\r\nPLAYER 1 0 1 User\r\nPLAYER 2 3 1 Rocco\r\n"
           "PLAYER 3 2 1 Vito\r\n\r\nUNIT 0 2 5 5 1 0 Sal\r\n\r\n"
           "SCENARIONAME {Four Corners}\r\n\r\n";
}

QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// The frame with real scenario windows, "Map Path" pointing at a folder of
// its own that holds Four.map (4 start points) and Two.map (2).
struct Frame {
    EditorFixture f;
    QTemporaryDir maps;
    QTemporaryDir files;

    Frame() {
        f.frame->SetScenarioWindows(std::make_unique<ScenarioWindows>(*f.frame));
        f.frame->AppSettings().RememberMapFolder(maps.filePath(QStringLiteral("any.map")));
        Write(maps.filePath(QStringLiteral("Four.map")), MapText(4));
        Write(maps.filePath(QStringLiteral("NewEqualFour.map")), MapText(4));
        Write(maps.filePath(QStringLiteral("Two.map")), MapText(2));
    }
    ScriptedPrompt& Base() { return f.prompt.Base(); }
    QString Scenario(const QString& name, const QByteArray& text) {
        return Write(files.filePath(name), text);
    }
    // Opens the file as the command line does; the new scenario window.
    frmScenarios* Open(const QString& path) {
        const int before = int(f.frame->Workspace()->subWindowList().size());
        f.frame->OpenFiles({path});
        if (f.frame->Workspace()->subWindowList().size() == before) return nullptr;
        return dynamic_cast<frmScenarios*>(f.frame->ActiveChild());
    }
    static int MapEntry(frmScenarios& w, const QString& name) {
        return w.SettingsPage()->cboMap()->findText(name);
    }
};

}  // namespace

class ScenarioWindowsInFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Recovery copies of these windows stay out of the user's folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void lineEndsLoadAndSave_data();
    void lineEndsLoadAndSave();
    void notAScenarioOpensNoWindow_data();
    void notAScenarioOpensNoWindow();
    void mapLookup_data();
    void mapLookup();
    void missingMapMendedListsThePlayers();
    void readOutForgetsUnitsAMapChangeRemoved();
    void faultyUnitRingedInBothViews();
    void problemsListStaysInTheWorkspace_data();
    void problemsListStaysInTheWorkspace();
    void plotTextRefusesBraces();
    void dialogsOpenOnTheirWindow_data();
    void dialogsOpenOnTheirWindow();
    void exitQuestionsBringTheirWindowToTheFront();
};

// ---- Line ends ------------------------------------------------------------------

// A scenario with two units and a story of two lines, its lines ended by CR LF.
QByteArray EndsScenario() {
    return ScenarioText("Four.map") +
           "UNIT 3 1 9 9 0 1 Vinnie\r\n\r\nSTORYTEXT {Two gangs\r\nand a harbor.}\r\n\r\n";
}

void ScenarioWindowsInFrameTest::lineEndsLoadAndSave_data() {
    QTest::addColumn<QByteArray>("text");
    const QByteArray crLf = EndsScenario();
    QTest::newRow("CR LF") << crLf;
    QTest::newRow("LF") << QByteArray(crLf).replace("\r\n", "\n");
    QTest::newRow("CR") << QByteArray(crLf).replace("\r\n", "\r");
    QTest::newRow("LF-ended UNIT lines among CR LF")
        << QByteArray(crLf).replace("Sal\r\n", "Sal\n").replace("Vinnie\r\n", "Vinnie\n");
    QTest::newRow("no end after the last line")
        << QByteArray(crLf).replace("PLAYER 3 2 1 Vito\r\n", "") + "PLAYER 3 2 1 Vito";
    QTest::newRow("byte-order mark")
        << "\xEF\xBB\xBFSCENARIONAME {Four Corners}\r\n" +
               QByteArray(crLf).replace("SCENARIONAME {Four Corners}\r\n", "");
}

// File > Load > Scenario shows the whole scenario whatever ends its lines,
// and File > Save writes it back with CR LF, nothing lost.
void ScenarioWindowsInFrameTest::lineEndsLoadAndSave() {
    QFETCH(QByteArray, text);
    Frame frame;
    const QString path = frame.Scenario(QStringLiteral("Ends.sce"), text);
    frame.f.prompt.ScriptFile(path);
    QMenu* load = frame.f.frame->FileMenu()->actions().at(0)->menu();
    QVERIFY(load != nullptr);
    QCOMPARE(load->actions().at(1)->text(), QStringLiteral("&Scenario"));
    load->actions().at(1)->trigger();
    auto* w = dynamic_cast<frmScenarios*>(frame.f.frame->ActiveChild());
    QVERIFY(w != nullptr);
    QCOMPARE(frame.Base().Texts(), QStringList());
    QCOMPARE(Entries(w->PlayersPage()->lstPlayers()),
             (QStringList{"1   User", "2   Rocco", "3   Vito"}));
    QCOMPARE(w->Scenario().Units.Count(), 2);
    QCOMPARE(w->Scenario().ScenarioName, QStringLiteral("Four Corners"));
    QCOMPARE(w->Scenario().MapText(0), QStringLiteral("Two gangs\r\nand a harbor."));
    // Saved as the writer writes the same scenario read from CR LF lines.
    SilentPrompt quiet;
    VX_Scenario expected(TestCatalogue::Standard(), quiet);
    expected.ReadText(EndsScenario(), frame.maps.path());
    w->Scenario().SetSaved(false);
    QVERIFY(frame.f.frame->SaveAction()->isEnabled());
    frame.f.frame->SaveAction()->trigger();
    QVERIFY(w->Scenario().Saved());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), expected.FileText());
    QCOMPARE(frame.Base().Texts(), QStringList());
    QCOMPARE(frame.f.prompt.Unexpected(), 0);
}

// ---- Files that are not scenarios ---------------------------------------------

void ScenarioWindowsInFrameTest::notAScenarioOpensNoWindow_data() {
    QTest::addColumn<QByteArray>("text");
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i) binary[i] = char((i * 37 + 11) % 256);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary") << binary;
    QTest::newRow("a map") << MapText(4);
    QTest::newRow("text without keywords") << QByteArray("Dear diary,\r\ntoday I\r\n");
}

// Refused with a message that says it is not a scenario; no window opens,
// so nothing can later be saved over the file.
void ScenarioWindowsInFrameTest::notAScenarioOpensNoWindow() {
    QFETCH(QByteArray, text);
    Frame frame;
    const QString path = frame.Scenario(QStringLiteral("odd.sce"), text);
    QCOMPARE(frame.Open(path), nullptr);
    QVERIFY(frame.f.frame->Workspace()->subWindowList().isEmpty());
    QCOMPARE(frame.Base().Texts(), QStringList{frmScenarios::NotAScenarioMessage(path)});
    QVERIFY(frame.Base().Texts().at(0).contains(QStringLiteral("not a scenario")));
    QCOMPARE(frame.Base().Calls().at(0).icon, Prompt::Icon::Warning);
    QCOMPARE(frame.Base().Beeps(), 1);
}

// ---- Finding the scenario's map ------------------------------------------------

void ScenarioWindowsInFrameTest::mapLookup_data() {
    QTest::addColumn<QByteArray>("mapLine");
    QTest::addColumn<QString>("beside");  // a map file written beside the scenario
    QTest::addColumn<QString>("listed");  // the map list's selection, "" for none
    QTest::addColumn<bool>("besideListed");
    QTest::newRow("exact name") << QByteArray("Four.map") << ""
                                << "Four.map" << false;
    QTest::newRow("other letter case") << QByteArray("fOUR.MAP") << ""
                                       << "Four.map" << false;
    QTest::newRow("beside the scenario") << QByteArray("Corner.map") << "Corner.map"
                                         << "Corner.map" << true;
    QTest::newRow("beside, other case") << QByteArray("corner.map") << "Corner.map"
                                        << "Corner.map" << true;
    QTest::newRow("missing") << QByteArray("Nowhere.map") << ""
                             << "" << false;
}

// A map name in another letter case finds its file silently (the game's own
// file system ignores case); a scenario finds its map beside itself when
// "Map Path" lacks it; a map that is nowhere is named with the folders
// searched.
void ScenarioWindowsInFrameTest::mapLookup() {
    QFETCH(QByteArray, mapLine);
    QFETCH(QString, beside);
    QFETCH(QString, listed);
    QFETCH(bool, besideListed);
    Frame frame;
    if (!beside.isEmpty()) Write(frame.files.filePath(beside), MapText(4));
    const QString path = frame.Scenario(QStringLiteral("Corners.sce"), ScenarioText(mapLine));
    frmScenarios* w = frame.Open(path);
    QVERIFY(w != nullptr);
    const bool missing = listed.isEmpty();
    if (missing) {
        const QString text = frame.Base().Texts().value(0);
        QCOMPARE(frame.Base().Texts(),
                 QStringList{VX_Scenario::MissingMapMessage(
                     QString::fromLatin1(mapLine), {frame.maps.path(), frame.files.path()})});
        QVERIFY(text.startsWith(VX_Map::UnreadableMessage()));
        QVERIFY(text.contains(QString::fromLatin1(mapLine)));
        QVERIFY(text.contains(QDir::toNativeSeparators(frame.maps.path())));
        QVERIFY(text.contains(QDir::toNativeSeparators(frame.files.path())));
        QCOMPARE(w->SettingsPage()->cboMap()->currentIndex(), -1);
        return;
    }
    QCOMPARE(frame.Base().Texts(), QStringList());
    QCOMPARE(w->SettingsPage()->cboMap()->currentText(), listed);
    QCOMPARE(w->Scenario().Map()->NumStartPoints(), 4);
    QCOMPARE(QDir(w->MapFolder()), QDir(besideListed ? frame.files.path() : frame.maps.path()));
    QCOMPARE(w->PlayersPage()->lstPlayers()->count(), 3);
    QCOMPARE(w->Scenario().Units.Count(), 1);
    QVERIFY(w->Scenario().Saved());
    QCOMPARE(frame.f.prompt.Unexpected(), 0);
}

// The scenario's map is missing; the first map picked then shows the
// players again, and Add Player no longer claims the map is full.
void ScenarioWindowsInFrameTest::missingMapMendedListsThePlayers() {
    Frame frame;
    frmScenarios* w =
        frame.Open(frame.Scenario(QStringLiteral("Lost.sce"), ScenarioText("Lost.map")));
    QVERIFY(w != nullptr);
    frame.Base().Reset();
    QListWidget* players = w->PlayersPage()->lstPlayers();
    QCOMPARE(players->count(), 0);
    w->SettingsPage()->cboMap()->setCurrentIndex(Frame::MapEntry(*w, QStringLiteral("Four.map")));
    QCOMPARE(Entries(players), (QStringList{"1   User", "2   Rocco", "3   Vito"}));
    // The first pick after a missing map asks nothing and keeps everything.
    QVERIFY(frame.Base().Calls().isEmpty());
    QCOMPARE(w->Scenario().Units.Count(), 1);
}

// ---- The unit page's read-out ---------------------------------------------------

// A map change removes the units; the read-out of the cell under the
// pointer no longer names the unit that was there.
void ScenarioWindowsInFrameTest::readOutForgetsUnitsAMapChangeRemoved() {
    Frame frame;
    frmScenarios* w =
        frame.Open(frame.Scenario(QStringLiteral("Units.sce"), ScenarioText("Four.map")));
    QVERIFY(w != nullptr);
    w->tbsScenario()->setCurrentIndex(3);
    UnitPlacementPage* page = w->UnitPage();
    // The pointer over cell 5,5 (4 pixels a cell, 4 pixels of margin).
    page->MainViewPointer(QPoint(4 + 4 * 5 + 1, 4 + 4 * 5 + 1));
    QCOMPARE(page->lblPos()->text(), QStringLiteral("Pos: 5,5"));
    QCOMPARE(page->lblName()->text(), QStringLiteral("Name: Sal"));
    QCOMPARE(page->lblOwner()->text(), QStringLiteral("Owner: Rocco"));
    // Three players and a unit: the change asks first.
    frame.Base().Script({Prompt::Answer::Yes});
    w->SettingsPage()->cboMap()->setCurrentIndex(Frame::MapEntry(*w, QStringLiteral("Two.map")));
    QCOMPARE(w->Scenario().Units.Count(), 0);
    QCOMPARE(page->lblPos()->text(), QStringLiteral("Pos: 5,5"));
    QCOMPARE(page->lblType()->text(), QStringLiteral("Type: "));
    QCOMPARE(page->lblOwner()->text(), QStringLiteral("Owner: "));
    QCOMPARE(page->lblName()->text(), QStringLiteral("Name: "));
    QCOMPARE(frame.f.prompt.Unexpected(), 0);
}

// A unit of no player, chosen in the list of Check Scenario, is ringed in
// the main view and in the magnified view, which shows its surroundings.
void ScenarioWindowsInFrameTest::faultyUnitRingedInBothViews() {
    Frame frame;
    frame.f.frame->resize(1100, 800);
    frame.f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.f.frame.get()));
    frmScenarios* w = frame.Open(frame.Scenario(
        QStringLiteral("Ghost.sce"), ScenarioText("Four.map") + "UNIT 0 7 20 22 0 0 Ghost\r\n"));
    QVERIFY(w != nullptr);
    // Scenario > Check Scenario, as the frame's menu bar offers it.
    QAction* check = nullptr;
    for (QMenu* menu : frame.f.frame->ShownMenus())
        if (menu->title() == QLatin1String("&Scenario")) check = menu->actions().value(0);
    QVERIFY(check != nullptr);
    check->trigger();
    int row = -1;
    for (int i = 0; i < w->CheckedProblems().size(); ++i)
        if (w->CheckedProblems().at(i).kind == ScenarioProblem::Kind::UnitOwner) row = i;
    QVERIFY(row >= 0);
    QListWidget* list = w->ProblemPanel()->lstScenarioProblems();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    QCOMPARE(w->tbsScenario()->currentIndex(), 3);
    UnitPlacementPage* page = w->UnitPage();
    const QColor ring(0, 200, 255);
    // Main view: 4 pixels a cell after 4 pixels of margin; the ring's left
    // side two and three pixels left of the cell.
    const QImage& main = page->picFrame()->View()->Surface().Image();
    QCOMPARE(QColor(main.pixel(4 + 20 * 4 - 3, 4 + 22 * 4 + 1)), ring);
    // Magnified view: the unit's box of 3 x 4 pixels a side at the cell's
    // place in the magnified part; its ring the same distance out.
    const QImage& sub = page->picSubMap()->Surface().Image();
    const double z = page->SubMapZoom();
    const int left = int(std::floor((60.0 * 20 + 60 - page->SubMapLeft()) * z / 15));
    const int top = int(std::floor((60.0 * 22 + 60 - page->SubMapTop()) * z / 15));
    const int middle = top + int(z * 2);
    QVERIFY(QRect(QPoint(0, 0), sub.size()).contains(left - 3, middle));
    for (int x : {left - 3, left - 2, left + int(z * 4) + 2, left + int(z * 4) + 3})
        QCOMPARE(QColor(sub.pixel(x, middle)), ring);
    QVERIFY(QColor(sub.pixel(left - 1, middle)) != ring);
    QCOMPARE(frame.f.prompt.Unexpected(), 0);
}

void ScenarioWindowsInFrameTest::problemsListStaysInTheWorkspace_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("afterMap");
    // Whether the workspace has room for the whole window: it then has its
    // designed size, and the list's height more after the check.
    QTest::addColumn<bool>("whole");
    // The frame as a first start makes it on a 1440 x 900 screen: four
    // fifths of it, at twice the scale its designed width.
    QTest::newRow("1440 x 900, alone") << QSize(1152, 720) << false << true;
    QTest::newRow("1440 x 900, after a map window") << QSize(1152, 720) << true << true;
    QTest::newRow("twice the scale, alone") << QSize(626, 360) << false << false;
    QTest::newRow("twice the scale, after a map window") << QSize(626, 360) << true << false;
}

// Check Scenario (F7, as a person presses it) shows the problems list below
// the pages: the window stays wholly inside the workspace, the list in
// sight with room for its lines, and a line too long for the list wraps
// instead of scrolling sideways.
void ScenarioWindowsInFrameTest::problemsListStaysInTheWorkspace() {
    QFETCH(QSize, frame);
    QFETCH(bool, afterMap);
    QFETCH(bool, whole);
    Frame files;
    VX_Main& main = *files.f.frame;
    main.resize(frame);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    if (afterMap) files.f.NewMap(64);
    frmScenarios* w = files.Open(files.Scenario(
        QStringLiteral("Ghost.sce"), ScenarioText("Four.map") +
                                         "UNIT 0 7 20 22 0 0 Ghost of the harbour, who haunts the "
                                         "docks by night and the speakeasies by day\r\n"));
    QVERIFY(w != nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* workspace = main.Workspace()->viewport();
    const QRect room(QPoint(0, 0), workspace->size());
    QVERIFY(room.contains(sub->geometry()));
    const QSize designed(7665 / 15, 5475 / 15);
    if (whole) QCOMPARE(w->size(), designed);
    w->tbsScenario()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(files.Base().Calls().size(), 1);
    QCOMPARE(files.Base().Calls().first().title, frmScenarios::CheckTitle());
    QListWidget* list = w->ProblemPanel()->lstScenarioProblems();
    QTRY_VERIFY(list->isVisible());
    QTRY_VERIFY2(room.contains(sub->geometry()),
                 qPrintable(QStringLiteral("window %1,%2 %3 x %4 in a workspace of %5 x %6")
                                .arg(sub->x())
                                .arg(sub->y())
                                .arg(sub->width())
                                .arg(sub->height())
                                .arg(room.width())
                                .arg(room.height())));
    if (whole) QCOMPARE(w->size(), designed + QSize(0, 120));
    const QRect shown(list->viewport()->mapTo(workspace, QPoint(0, 0)), list->viewport()->size());
    QVERIFY(room.contains(shown));
    QVERIFY(shown.height() >= 3 * list->fontMetrics().height());
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    for (int row = 0; row < list->count(); ++row) {
        const QRect line = list->visualItemRect(list->item(row));
        QVERIFY(line.width() <= list->viewport()->width());
        QCOMPARE(list->item(row)->toolTip(), list->item(row)->text());
    }
    int longest = 0;
    for (int row = 1; row < list->count(); ++row)
        if (list->item(row)->text().size() > list->item(longest)->text().size()) longest = row;
    QVERIFY(list->fontMetrics().horizontalAdvance(list->item(longest)->text()) >
            list->viewport()->width());
    QVERIFY(list->visualItemRect(list->item(longest)).height() >= 2 * list->fontMetrics().height());
    QCOMPARE(files.f.prompt.Unexpected(), 0);
}

// ---- Plot texts -----------------------------------------------------------------

// "}" ends a plot text in the file: typed, it is refused at once; pasted, it
// is taken out; either way with a beep and a note. The text then reads back
// from the saved file whole.
void ScenarioWindowsInFrameTest::plotTextRefusesBraces() {
    Frame frame;
    frame.f.frame->NewScenarioWindow();
    auto* w = dynamic_cast<frmScenarios*>(frame.f.frame->ActiveChild());
    QVERIFY(w != nullptr);
    frame.f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.f.frame.get()));
    QPlainTextEdit* box = w->PlotPage()->txtPlotInfo();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("Fight {them} all"));
    QCOMPARE(box->toPlainText(), QStringLiteral("Fight {them all"));
    QCOMPARE(frame.Base().Beeps(), 1);
    QTRY_COMPARE(QToolTip::text(), PlotInfoPage::BraceRefusedText());
    QApplication::clipboard()->setText(QStringLiteral("} and {more}"));
    box->moveCursor(QTextCursor::End);
    box->paste();
    QCOMPARE(box->toPlainText(), QStringLiteral("Fight {them all and {more"));
    QCOMPARE(frame.Base().Beeps(), 2);

    const QString path = frame.files.filePath(QStringLiteral("plot.sce"));
    frame.f.prompt.ScriptFile(path);
    QVERIFY(w->SaveScenarioAs());
    VX_Scenario again(TestCatalogue::Standard(), frame.Base());
    again.ReadFile(path, frame.maps.path());
    QCOMPARE(again.MapText(0), QStringLiteral("Fight {them all and {more"));
    QCOMPARE(again.MapText(4), w->Scenario().MapText(4));
}

// ---- Dialogs --------------------------------------------------------------------

void ScenarioWindowsInFrameTest::dialogsOpenOnTheirWindow_data() {
    QTest::addColumn<QString>("dialog");
    QTest::newRow("player") << "frmPlayer";
    QTest::newRow("unit") << "frmUnit";
    QTest::newRow("condition") << "frmVictoryEdit";
}

// The player, unit and condition dialogs open centred on the scenario
// window that opened them, not on the frame.
void ScenarioWindowsInFrameTest::dialogsOpenOnTheirWindow() {
    QFETCH(QString, dialog);
    Frame frame;
    frame.f.frame->setGeometry(0, 0, 780, 580);
    if (frame.f.frame->ToolBarVisible()) frame.f.frame->ToggleToolBar();
    frame.f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.f.frame.get()));
    frame.f.frame->NewScenarioWindow();
    auto* w = dynamic_cast<frmScenarios*>(frame.f.frame->ActiveChild());
    QVERIFY(w != nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub != nullptr);
    sub->move(0, 0);
    const QRect window(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    const QPoint frameCentre = frame.f.frame->geometry().center();
    // Far enough from the frame's centre for the difference to show.
    QVERIFY((window.center() - frameCentre).manhattanLength() > 60);
    QPoint centre;
    QString shown;
    frame.f.prompt.ScriptDialog([&](QDialog& d) {
        shown = QString::fromLatin1(d.metaObject()->className());
        centre = QRect(d.pos(), d.size()).center();
        return int(QDialog::Rejected);
    });
    if (dialog == QLatin1String("frmPlayer")) {
        w->tbsScenario()->setCurrentIndex(2);
        w->PlayersPage()->cmdAddPlayer()->click();
    } else if (dialog == QLatin1String("frmUnit")) {
        w->tbsScenario()->setCurrentIndex(3);
        w->UnitPage()->SubMapPress(Qt::LeftButton, QPoint(30, 30));
    } else {
        w->tbsScenario()->setCurrentIndex(4);
        w->VictoryPage()->cmdAddVCond()->click();
    }
    QCOMPARE(shown, dialog);
    QVERIFY2((centre - window.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("dialog centred at %1,%2, window at %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(window.center().x())
                            .arg(window.center().y())));
    QCOMPARE(frame.f.prompt.Unexpected(), 0);
}

// ---- Exit -----------------------------------------------------------------------

// Two changed scenarios of the same name ask the same words at Exit: each
// question comes with its own window in front.
void ScenarioWindowsInFrameTest::exitQuestionsBringTheirWindowToTheFront() {
    Frame frame;
    frame.f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.f.frame.get()));
    QList<frmScenarios*> windows;
    for (int i = 0; i < 2; ++i) {
        frmScenarios* w = frame.Open(
            frame.Scenario(QStringLiteral("four%1.sce").arg(i), ScenarioText("Four.map")));
        QVERIFY(w != nullptr);
        w->Scenario().SetStartFunds(1000 + i);
        windows << w;
    }
    // An unchanged map window stands in front at Exit.
    frame.f.NewMap(32)->Map()->SetChanged(false);
    QList<QWidget*> inFront;
    frame.Base().SetOnAsk([&](const ScriptedPrompt::Call&) {
        QMdiSubWindow* active = frame.f.frame->Workspace()->activeSubWindow();
        inFront << (active != nullptr ? active->widget() : nullptr);
    });
    frame.Base().Script({Prompt::Answer::No, Prompt::Answer::No});
    QVERIFY(frame.f.frame->close());
    const QString question = frmScenarios::SaveChangesQuestion(QStringLiteral("Four Corners"));
    QCOMPARE(frame.Base().Texts(), (QStringList{question, question}));
    QCOMPARE(inFront, (QList<QWidget*>{windows.at(0), windows.at(1)}));
    frame.Base().SetOnAsk(nullptr);
}

QTEST_MAIN(ScenarioWindowsInFrameTest)
#include "tst_scenario_windows_in_frame.moc"
