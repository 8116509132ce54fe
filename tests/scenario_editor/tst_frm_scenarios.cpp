/*
 * Drives the scenario editor window through Qt Test. Each slot gets a fresh TestServices from
 * init, opens an frmScenarios window (new, or loaded from a fixture) and works its pages' widgets
 * or calls their commit and command methods. It then compares the scenario document, the widgets
 * and what the scripted prompt recorded. ScriptedPrompt answers questions from a queue set by
 * Script, runs dialogs through the callback set by ScriptDialog and returns the path set by
 * ScriptFile, so every answer must be scripted before the action that asks for it. The document's
 * Saved() flag is read throughout to tell whether an action counted as a change.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "GameSettingsPage.h"
#include "MapCanvas.h"
#include "MapView.h"
#include "OverwriteQuestion.h"
#include "PictureWidget.h"
#include "PlayerSettingsPage.h"
#include "PlotInfoPage.h"
#include "ScenarioProblemPanel.h"
#include "ScenarioWindows.h"
#include "TestServices.h"
#include "UnitPlacementPage.h"
#include "VX_Scenario.h"
#include "VictoryConditionsPage.h"
#include "frmPlayer.h"
#include "frmScenarios.h"
#include "frmVictoryEdit.h"

using Answer = Prompt::Answer;
using Kind = ScriptedPrompt::Kind;

namespace {

// Appends the name to the scenario_editor folder under the RIDUDO_FIXTURES macro path, so
// "Harbor.sce" gives RIDUDO_FIXTURES + "/scenario_editor/Harbor.sce".
QString Fixture(const QString& name) {
    return QStringLiteral(RIDUDO_FIXTURES "/scenario_editor/") + name;
}

// Collects every row's shown text from top to bottom, so a whole list can be compared in one
// QCOMPARE.
QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// Reads the number each row stores under Qt::UserRole. For the player list this is the player
// number and for the condition list the 1-based condition number, as the cases below compare them.
// It shows what a row stands for rather than what it displays.
QList<int> Codes(const QListWidget* list) {
    QList<int> codes;
    for (int i = 0; i < list->count(); ++i) codes << list->item(i)->data(Qt::UserRole).toInt();
    return codes;
}

// Player numbers in the document's iteration order, used to see which players survive a map change
// or a delete.
QList<int> Pids(const VX_Scenario& s) {
    QList<int> pids;
    for (const auto& p : s.Players) pids << p->PID;
    return pids;
}

// InitPlayer runs before the name is set, so the given name replaces whatever name the init gives;
// MakePlayer(2, "P2") yields player 2 named P2.
std::shared_ptr<cPlayer> MakePlayer(int pid, const QString& name) {
    auto player = std::make_shared<cPlayer>();
    player->InitPlayer(pid);
    player->PlayerName = name;
    return player;
}

// Coordinates and owner are narrowed to int16_t to match cUnit's fields. The cases keep them
// small, such as (40, 3) for a cell past the map's edge.
std::shared_ptr<cUnit> MakeUnit(int x, int y, int owner) {
    auto unit = std::make_shared<cUnit>();
    unit->X = int16_t(x);
    unit->Y = int16_t(y);
    unit->Owner = int16_t(owner);
    return unit;
}

}  // namespace

// QTEST_MAIN runs each private slot as a test case and calls init before and cleanup after every
// one, so no document, window or scripted answer carries from one case to the next.
class TstFrmScenarios : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup. Windows take it by reference, so each window must be
    // gone before cleanup; the slot-local unique_ptr windows are destroyed when their slot
    // returns.
    std::unique_ptr<TestServices> mServices;

    // The question recorder underneath the prompt service: Calls, Texts and Beeps show what the
    // window asked or reported, and Script queues the answers it gives, in order.
    ScriptedPrompt& Base() { return mServices->prompt.Base(); }

    // Each window gets a RefusingPicker and form number 7; the activation case reads that 7 back
    // from mServices->active.
    std::unique_ptr<frmScenarios> NewWindow() {
        auto window =
            std::make_unique<frmScenarios>(*mServices, std::make_unique<RefusingPicker>());
        window->SetFormNumber(7);
        return window;
    }
    // A window holding a fresh untitled document; most cases start here.
    std::unique_ptr<frmScenarios> NewScenario() {
        auto window = NewWindow();
        window->CreateNewScenario();
        return window;
    }
    // Players 2.. added to the new scenario's document, with the list rebuilt.
    void AddPlayers(frmScenarios& w, std::initializer_list<int> pids) {
        // Players go straight into the document and skip the Add dialog, so FillPlayerList has to
        // run afterwards or the list would still show the old set.
        for (int pid : pids)
            w.Scenario().Players.Add(MakePlayer(pid, QStringLiteral("P%1").arg(pid)));
        w.PlayersPage()->FillPlayerList();
    }
    // Matches on the UserRole code rather than the row, because the list is ordered by number and
    // may leave players out. When no row matches, the current row stays as it was.
    void Select(QListWidget* list, int code) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == code) list->setCurrentRow(i);
        }
    }
    // Row of a map file in the map combo box, or -1 when the folder lacks it; with the three
    // standard maps, "TwoStarts.map" is row 2.
    static int MapEntry(frmScenarios& w, const QString& name) {
        return w.SettingsPage()->cboMap()->findText(name);
    }
    // Scripts the next dialog the window runs. The callback casts it to frmPlayer, lets edit
    // change fields, then presses Cancel or OK and returns the matching result, so the window sees
    // the same outcome as from a modal run.
    void ScriptPlayerDialog(std::function<void(frmPlayer&)> edit, bool ok = true) {
        mServices->prompt.ScriptDialog([edit, ok](QDialog& dialog) {
            auto& player = static_cast<frmPlayer&>(dialog);
            edit(player);
            if (!ok) {
                player.PressCancel();
                return int(QDialog::Rejected);
            }
            player.PressOk();
            return int(QDialog::Accepted);
        });
    }

private slots:
    // StandardMaps fills the map folder before any window exists, because a window lists the
    // folder's maps when it opens. Cases that need a map missing delete it before creating their
    // window.
    void init() {
        mServices = std::make_unique<TestServices>();
        mServices->StandardMaps();
    }
    // Destroying the services also drops any answers left in the prompt's queue, so an unused
    // answer cannot reach the next case.
    void cleanup() { mServices.reset(); }

    // ---- Opening ------------------------------------------------------------

    void newScenarioOpens() {
        // A new document opens as "Untitled", shows funds 200000 as "$200,000" and the story text
        // placeholder, and takes the first listed map with its four start points. Only player 1 is
        // listed, and that row is selected.
        auto w = NewScenario();
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvasso Scenario: Untitled"));
        QCOMPARE(w->SettingsPage()->txtFunds()->text(), QStringLiteral("$200,000"));
        QCOMPARE(w->PlotPage()->cboPlotItem()->currentText(), QStringLiteral("Story Text"));
        QCOMPARE(w->PlotPage()->txtPlotInfo()->toPlainText(),
                 QStringLiteral("<insert story text here>"));
        QCOMPARE(w->PlotPage()->txtScenarioName()->text(), QStringLiteral("<untitled>"));
        QCOMPARE(w->SettingsPage()->cboMap()->currentText(), QStringLiteral("NewEqualFour.map"));
        QCOMPARE(w->MapIndex(), 0);
        QCOMPARE(w->Scenario().Map()->NumStartPoints(), 4);
        QCOMPARE(Entries(w->PlayersPage()->lstPlayers()), QStringList{QStringLiteral("1   User")});
        QCOMPARE(w->PlayersPage()->lstPlayers()->currentRow(), 0);
        QCOMPARE(w->PlayersPage()->lblTitle()->text(), QStringLiteral("Human"));
        // lblInfo(7) is the last of the eight bribe-info labels that showPlayerInfo fills from
        // index 0 to 7; the new user player shows 0 there.
        QCOMPARE(w->PlayersPage()->lblInfo(7)->text(), QStringLiteral("0"));
        QCOMPARE(w->VictoryPage()->lstVCond()->count(), 0);
        // With no cell picked, the unit labels show only their prefixes.
        QCOMPARE(w->UnitPage()->lblPos()->text(), QStringLiteral("Pos: "));
        QCOMPARE(w->UnitPage()->lblType()->text(), QStringLiteral("Type: "));
        QCOMPARE(w->UnitPage()->lblOwner()->text(), QStringLiteral("Owner: "));
        QCOMPARE(w->UnitPage()->lblName()->text(), QStringLiteral("Name: "));
        QCOMPARE(w->UnitPage()->lblType()->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
        // Creating the document is not a change: Saved holds, QueryClose answers true without
        // asking, and Unexpected counts no unscripted prompt.
        QVERIFY(w->Scenario().Saved());
        QVERIFY(w->FilePath().isEmpty());
        QVERIFY(w->QueryClose());
        QVERIFY(Base().Calls().isEmpty());
        QCOMPARE(mServices->prompt.Unexpected(), 0);
    }

    // Sizes here are twip figures divided by 15 with integer division: 7665/15 = 511 pixels wide
    // and 5475/15 = 365 pixels high.
    void controlsAndCaptions() {
        auto w = NewScenario();
        const QStringList tabs = {"Plot Information", "Game Settings", "Player Settings",
                                  "Unit Placement", "Victory Conditions"};
        for (int i = 0; i < tabs.size(); ++i) QCOMPARE(w->tbsScenario()->tabText(i), tabs.at(i));
        QCOMPARE(w->size(), QSize(7665 / 15, 5475 / 15));
        // Each name is looked up as an objectName anywhere under the window; on failure the
        // message names the missing widget.
        for (const char* name :
             {"txtScenarioName", "cboPlotItem",    "txtPlotInfo",  "txtFunds",      "cboMap",
              "lblCaution1",     "lblCautionText", "picMap3",      "chkRandom",     "lstPlayers",
              "cmdAddPlayer",    "cmdEdit",        "cmdDelete",    "picFace",       "fraPlayerInfo",
              "imgHQ",           "lblTitle",       "lblAlly",      "lblInfo0",      "lblInfo7",
              "lstVCond",        "cmdAddVCond",    "cmdEditVCond", "cmdDeleteVCond"})
            QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, name);
        QCOMPARE(w->PlayersPage()->chkRandom()->text(), QStringLiteral("Random Starting Points "));
        QCOMPARE(w->PlayersPage()->fraPlayerInfo()->title(),
                 QStringLiteral(" Selected Player Info: "));
        QCOMPARE(w->SettingsPage()->lblCautionText()->text(), GameSettingsPage::CautionText());
        // Each of the three picture widgets must carry a non-empty accessible name.
        QVERIFY(!w->SettingsPage()->picMap3()->accessibleName().isEmpty());
        QVERIFY(!w->PlayersPage()->picFace()->accessibleName().isEmpty());
        QVERIFY(!w->PlayersPage()->imgHQ()->accessibleName().isEmpty());
        // 3795/15 = 253 pixels square, the size the preview case below draws into; the face
        // picture is 1290/15 = 86 by 1455/15 = 97.
        QCOMPARE(w->SettingsPage()->picMap3()->size(), QSize(3795 / 15, 3795 / 15));
        QCOMPARE(w->PlayersPage()->picFace()->size(), QSize(1290 / 15, 1455 / 15));
        QStringList items;
        for (int i = 0; i < w->PlotPage()->cboPlotItem()->count(); ++i)
            items << w->PlotPage()->cboPlotItem()->itemText(i);
        QCOMPARE(items, (QStringList{"Story Text", "Objective Text", "Success Text", "Failure Text",
                                     "Tip Text", "Comments"}));
        // The three standard maps, in name order, put TwoStarts.map last at index 2.
        QCOMPARE(w->SettingsPage()->cboMap()->count(), 3);
        QCOMPARE(w->SettingsPage()->cboMap()->itemText(2), QStringLiteral("TwoStarts.map"));
    }

    // Loading sets the title from the file name, remembers the full path, formats the funds with
    // thousands separators and selects the file's map, players and conditions.
    void loadScenarioShowsTheFile() {
        auto w = NewWindow();
        QVERIFY(w->LoadScenario(Fixture("Harbor.sce")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvasso Scenario: Harbor"));
        QCOMPARE(w->FilePath(), Fixture("Harbor.sce"));
        QCOMPARE(w->SettingsPage()->txtFunds()->text(), QStringLiteral("$1,234,567"));
        QVERIFY(w->PlayersPage()->chkRandom()->isChecked());
        QCOMPARE(w->SettingsPage()->cboMap()->currentText(), QStringLiteral("TwoStarts.map"));
        QCOMPARE(Entries(w->PlayersPage()->lstPlayers()), (QStringList{"1   User", "2   Rocco"}));
        QCOMPARE(w->VictoryPage()->lstVCond()->count(), 2);
        QCOMPARE(Codes(w->VictoryPage()->lstVCond()), (QList<int>{1, 2}));
        // The row text must equal the condition's own VictoryText, so the list copies that text
        // rather than building its own.
        QCOMPARE(w->VictoryPage()->lstVCond()->item(0)->text(),
                 w->Scenario().Conditions.Item(1)->VictoryText());
        QCOMPARE(w->PlotPage()->txtScenarioName()->text(), QStringLiteral("Harbor Town"));
        QCOMPARE(w->PlotPage()->txtPlotInfo()->toPlainText(),
                 QStringLiteral("Two gangs\nfight over the harbor."));
        QVERIFY(w->Scenario().Saved());
        // Leaving the plot text unchanged keeps its CR LF line break and Saved.
        w->PlotPage()->CommitPlotText();
        QVERIFY(w->Scenario().Saved());
        // The box shows "\n" while the document keeps "\r\n"; an unchanged commit leaves the
        // stored CR LF text and Saved as they were.
        QCOMPARE(w->Scenario().MapText(0), QStringLiteral("Two gangs\r\nfight over the harbor."));
    }

    // A failed load shows one message with the error code and description, then the path on its
    // own line, then the line number and keyword at fault. It beeps once and leaves the window
    // untitled.
    void loadFailureShowsTheErrorAndOpensNothing() {
        auto w = NewWindow();
        const QString path = Fixture("DuplicatePlayer.sce");
        QVERIFY(!w->LoadScenario(path));
        QCOMPARE(Base().Texts(),
                 QStringList{QStringLiteral("Error -2147221495: Duplicate player entry in scenario "
                                            "file.\n") +
                             path + QStringLiteral("\nAt line 7 (PLAYER)")});
        QCOMPARE(Base().Beeps(), 1);
        QVERIFY(w->windowTitle().isEmpty());
    }

    void missingFileIsALoadFailure() {
        auto w = NewWindow();
        // A file that does not exist fails with a single message that starts "Error 53: ".
        QVERIFY(!w->LoadScenario(mServices->SavePath("nothing.sce")));
        QCOMPARE(Base().Calls().size(), 1);
        QVERIFY(Base().Calls().first().text.startsWith(QStringLiteral("Error 53: ")));
        // No line of the file is at fault, so none is named.
        QVERIFY(!Base().Calls().first().text.contains(QStringLiteral("At line")));
    }

    // Caption drops the last four characters of the file name and prefixes "Corvasso Scenario: ".
    // "a.sce" gives "a", while ".sce" and the three-character "a.s" both give an empty name.
    void captionOfShortFileNames_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("untitled") << "Untitled.sce"
                                  << "Corvasso Scenario: Untitled";
        QTest::newRow("four") << ".sce"
                              << "Corvasso Scenario: ";
        QTest::newRow("three") << "a.s"
                               << "Corvasso Scenario: ";
        QTest::newRow("five") << "a.sce"
                              << "Corvasso Scenario: a";
    }
    void captionOfShortFileNames() {
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QCOMPARE(frmScenarios::Caption(file), caption);
    }

    // ---- Plot information ---------------------------------------------------

    void plotTextFollowsTheItemShownBefore() {
        // Switching the plot item first stores the box's text under the item shown before, with
        // line breaks turned into CR LF. It then shows the new item's text or its placeholder;
        // item 4, "Tip Text", shows "<insert tip text here>".
        auto w = NewScenario();
        PlotInfoPage* page = w->PlotPage();
        page->txtPlotInfo()->setPlainText(QStringLiteral("Line one\nLine two"));
        page->cboPlotItem()->setCurrentIndex(4);
        // Stored under item 0 with CR LF, and marked as a change.
        QCOMPARE(w->Scenario().MapText(0), QStringLiteral("Line one\r\nLine two"));
        QCOMPARE(page->txtPlotInfo()->toPlainText(), QStringLiteral("<insert tip text here>"));
        QVERIFY(!w->Scenario().Saved());
        page->cboPlotItem()->setCurrentIndex(0);
        // Going back turns the stored CR LF into LF again for the box.
        QCOMPARE(page->txtPlotInfo()->toPlainText(), QStringLiteral("Line one\nLine two"));
    }

    void unchangedTextsKeepSaved() {
        // Commits whose text matches the document leave Saved. The name comparison is
        // case-sensitive, so "<Untitled>" against "<untitled>" counts as a change.
        auto w = NewScenario();
        w->PlotPage()->CommitScenarioName();
        w->PlotPage()->CommitPlotText();
        w->SettingsPage()->CommitFunds();
        QVERIFY(w->Scenario().Saved());
        w->PlotPage()->txtScenarioName()->setText(QStringLiteral("<Untitled>"));
        w->PlotPage()->CommitScenarioName();
        QCOMPARE(w->Scenario().ScenarioName, QStringLiteral("<Untitled>"));
        QVERIFY(!w->Scenario().Saved());
    }

    void focusLossStores() {
        auto w = NewScenario();
        // Focus-loss commits need the window shown and active, since focus changes only reach an
        // active window.
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QLineEdit* name = w->PlotPage()->txtScenarioName();
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("X"));
        // Typing alone does not store the name; moving focus to another widget does.
        QCOMPARE(w->Scenario().ScenarioName, QStringLiteral("<untitled>"));
        w->PlotPage()->txtPlotInfo()->setFocus();
        QCOMPARE(w->Scenario().ScenarioName, name->text());
        QVERIFY(!w->Scenario().Saved());
        QTest::keyClicks(w->PlotPage()->txtPlotInfo(), QStringLiteral("Y"));
        name->setFocus();
        // Leaving the plot box for the name box stores the typed Y into item 0's text.
        QVERIFY(w->Scenario().MapText(0).contains(QLatin1Char('Y')));

        // The settings tab is selected so the funds box and map combo are visible and can take
        // focus.
        w->tbsScenario()->setCurrentIndex(1);
        QLineEdit* funds = w->SettingsPage()->txtFunds();
        funds->setFocus();
        funds->setText(QStringLiteral("1500"));
        w->SettingsPage()->cboMap()->setFocus();
        // Leaving the funds box parses "1500", stores 1500 and rewrites the box as "$1,500".
        QCOMPARE(w->Scenario().StartFunds(), 1500);
        QCOMPARE(funds->text(), QStringLiteral("$1,500"));
    }

    // ---- Game settings ------------------------------------------------------

    void fundsReading_data() {
        // Each row gives the typed text, the stored funds, the box text after the commit and Saved
        // afterwards. Text that does not parse, or falls outside int, keeps 200000 and Saved.
        // Parsed values round half to even, so 1234567.5 gives 1234568 and 2.5 gives 2.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("funds");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saved");
        QTest::newRow("half up to even") << "1234567.5" << 1234568 << "$1,234,568" << false;
        QTest::newRow("half down to even") << "2.5" << 2 << "$2" << false;
        // Zero is stored, but the box shows a bare "$" with no digit.
        QTest::newRow("zero") << "0" << 0 << "$" << false;
        QTest::newRow("not a number") << "abc" << 200000 << "$200,000" << true;
        QTest::newRow("money format") << "$1,000" << 1000 << "$1,000" << false;
        // Blanks around the text are ignored. A minus before or after the dollar sign gives a
        // negative amount, shown as "-$5".
        QTest::newRow("blanks and sign") << "  -$5 " << -5 << "-$5" << false;
        QTest::newRow("sign after dollar") << "$-7" << -7 << "-$7" << false;
        QTest::newRow("plus") << "+12" << 12 << "$12" << false;
        // Typing back the text already shown counts as no change.
        QTest::newRow("unchanged") << "$200,000" << 200000 << "$200,000" << true;
        // 3000000000 is past 2147483647, the largest int, so it is rejected like text that is not
        // a number; the largest value itself is accepted.
        QTest::newRow("too large") << "3000000000" << 200000 << "$200,000" << true;
        QTest::newRow("largest") << "2147483647" << 2147483647 << "$2,147,483,647" << false;
        QTest::newRow("empty") << "" << 200000 << "$200,000" << true;
        QTest::newRow("dollar alone") << "$" << 200000 << "$200,000" << true;
    }
    void fundsReading() {
        QFETCH(QString, typed);
        QFETCH(int, funds);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        auto w = NewScenario();
        w->SettingsPage()->txtFunds()->setText(typed);
        // The text is set without moving focus, so CommitFunds is called directly, as leaving the
        // box would.
        w->SettingsPage()->CommitFunds();
        QCOMPARE(w->Scenario().StartFunds(), funds);
        QCOMPARE(w->SettingsPage()->txtFunds()->text(), shown);
        QCOMPARE(w->Scenario().Saved(), saved);
    }

    void randomSwitch() {
        auto w = NewScenario();
        QCheckBox* random = w->PlayersPage()->chkRandom();
        // Each click flips RandomStart and marks a change; SetSaved(true) between the clicks shows
        // the second click marks it again.
        random->click();
        QVERIFY(w->Scenario().RandomStart);
        QVERIFY(!w->Scenario().Saved());
        w->Scenario().SetSaved(true);
        random->click();
        QVERIFY(!w->Scenario().RandomStart);
        QVERIFY(!w->Scenario().Saved());
    }

    void previewIsStretchedLessThirtyTwips() {
        auto w = NewScenario();
        // A 40 x 40 solid red image.
        QImage map(40, 40, QImage::Format_RGB32);
        map.fill(qRgb(255, 0, 0));
        // DrawPreview stretches the image over the 253-pixel picture less 30 twips, which is 2
        // pixels at 15 twips per pixel. Red covers rows and columns 0 to 250, and 251 and 252 keep
        // the gray background (192, 192, 192).
        w->SettingsPage()->DrawPreview(map);
        const QImage& preview = w->SettingsPage()->picMap3()->Surface().Image();
        QCOMPARE(preview.size(), QSize(253, 253));
        QCOMPARE(QColor(preview.pixel(0, 0)), QColor(255, 0, 0));
        QCOMPARE(QColor(preview.pixel(250, 250)), QColor(255, 0, 0));
        QCOMPARE(QColor(preview.pixel(251, 100)), QColor(192, 192, 192));
        QCOMPARE(QColor(preview.pixel(100, 252)), QColor(192, 192, 192));
    }

    void previewStaysEmptyWithoutAMap() {
        // The first map is deleted before the window opens, so there is nothing to draw and the
        // preview keeps its gray background.
        QFile::remove(mServices->MapFolder() + QStringLiteral("/NewEqualFour.map"));
        auto w = NewScenario();
        const QImage& preview = w->SettingsPage()->picMap3()->Surface().Image();
        QCOMPARE(QColor(preview.pixel(10, 10)), QColor(192, 192, 192));
    }

    // ---- Map change ---------------------------------------------------------

    void mapChangeQuestion_data() {
        // Rows give the players, units and conditions present before switching to NoStarts.map,
        // and whether the warning comes. It comes with three players or with any unit or
        // condition, but not with one or two players alone.
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("conditions");
        QTest::addColumn<bool>("asked");
        QTest::newRow("one player") << 1 << 0 << 0 << false;
        QTest::newRow("two players") << 2 << 0 << 0 << false;
        QTest::newRow("three players") << 3 << 0 << 0 << true;
        QTest::newRow("one unit") << 1 << 1 << 0 << true;
        QTest::newRow("one condition") << 1 << 0 << 1 << true;
    }
    void mapChangeQuestion() {
        QFETCH(int, players);
        QFETCH(int, units);
        QFETCH(int, conditions);
        QFETCH(bool, asked);
        auto w = NewScenario();
        VX_Scenario& s = w->Scenario();
        // Player 1 is already there, so adding 2 to players gives players players in all.
        for (int pid = 2; pid <= players; ++pid)
            s.Players.Add(MakePlayer(pid, QStringLiteral("P")));
        for (int i = 0; i < units; ++i) s.Units.Add(MakeUnit(5, 5, 1));
        for (int i = 0; i < conditions; ++i) s.Conditions.Add(std::make_shared<cCondition>());
        // One No is queued; when no question comes, it is never used.
        Base().Script({Answer::No});
        QComboBox* maps = w->SettingsPage()->cboMap();
        // Changing the combo index alone starts the map change.
        maps->setCurrentIndex(MapEntry(*w, "NoStarts.map"));
        if (asked) {
            QCOMPARE(Base().Calls().size(), 1);
            const ScriptedPrompt::Call call = Base().Calls().first();
            QCOMPARE(call.kind, Kind::YesNo);
            QCOMPARE(call.text, frmScenarios::MapChangeWarning());
            QCOMPARE(call.icon, Prompt::Icon::Warning);
            QCOMPARE(call.title, QStringLiteral("RU_Ridudo"));
            // No: the list goes back and nothing changes.
            QCOMPARE(maps->currentIndex(), 0);
            QCOMPARE(w->MapIndex(), 0);
            QCOMPARE(s.MapName, QStringLiteral("NewEqualFour.map"));
            QCOMPARE(s.Map()->NumStartPoints(), 4);
            QCOMPARE(s.Players.Count(), players);
            QCOMPARE(s.Units.Count(), units);
            QVERIFY(s.Saved());
        } else {
            // With nothing to warn about, the map switches at once and counts as a change.
            QVERIFY(Base().Calls().isEmpty());
            QCOMPARE(w->MapIndex(), MapEntry(*w, "NoStarts.map"));
            QCOMPARE(s.MapName, QStringLiteral("NoStarts.map"));
            QVERIFY(!s.Saved());
        }
    }

    void mapChangeWarningText() {
        // The warning is compared whole, including the two spaces after each full stop.
        QCOMPARE(frmScenarios::MapChangeWarning(),
                 QStringLiteral("Warning: Changing this selection will result in the loss of all "
                                "units and any player set to an invalid start point on the map.  "
                                "It may also result in some invalid victory conditions.  Are you "
                                "sure you want to do this?"));
    }

    void mapChangeRemovesUnitsAndPlayersPastTheStartPoints() {
        auto w = NewScenario();
        // Four start points and players 1 to 4. Switching to TwoStarts.map with a Yes keeps only
        // players 1 and 2 and removes every unit, yet keeps the condition and leaves player 2's
        // ally at 4 although player 4 is gone.
        AddPlayers(*w, {2, 3, 4});
        VX_Scenario& s = w->Scenario();
        s.Units.Add(MakeUnit(5, 5, 1));
        s.Units.Add(MakeUnit(6, 6, 3));
        s.Conditions.Add(std::make_shared<cCondition>());
        s.Players.Item(2)->Ally = 4;
        Base().Script({Answer::Yes});
        w->SettingsPage()->cboMap()->setCurrentIndex(MapEntry(*w, "TwoStarts.map"));
        QCOMPARE(Base().Calls().size(), 1);
        QCOMPARE(Pids(s), (QList<int>{1, 2}));
        QCOMPARE(s.Units.Count(), 0);
        QCOMPARE(s.Conditions.Count(), 1);
        QCOMPARE(s.Players.Item(2)->Ally, 4);
        QCOMPARE(Entries(w->PlayersPage()->lstPlayers()), (QStringList{"1   User", "2   P2"}));
        // The rebuilt list has no current row.
        QCOMPARE(w->PlayersPage()->lstPlayers()->currentRow(), -1);
        QCOMPARE(s.MapName, QStringLiteral("TwoStarts.map"));
        QCOMPARE(s.Map()->NumStartPoints(), 2);
        QCOMPARE(w->MapIndex(), 2);
        QVERIFY(!s.Saved());
    }

    void firstPickAfterAMissingMapTakesItQuietly() {
        // With NewEqualFour.map deleted, the new document still names it, but the combo selects
        // nothing and MapIndex is -1.
        QFile::remove(mServices->MapFolder() + QStringLiteral("/NewEqualFour.map"));
        auto w = NewScenario();
        QCOMPARE(w->SettingsPage()->cboMap()->currentIndex(), -1);
        QCOMPARE(w->MapIndex(), -1);
        QCOMPARE(w->Scenario().MapName, QStringLiteral("NewEqualFour.map"));
        // Nothing is listed beyond the start points of the (empty) map held.
        QCOMPARE(w->PlayersPage()->lstPlayers()->count(), 0);
        VX_Scenario& s = w->Scenario();
        // A player past the start points and a unit are added while no map is held. The first pick
        // then asks nothing and removes nothing, though TwoStarts.map has only two start points.
        s.Players.Add(MakePlayer(2, "P2"));
        s.Players.Add(MakePlayer(3, "P3"));
        s.Units.Add(MakeUnit(1, 1, 3));
        w->SettingsPage()->cboMap()->setCurrentIndex(MapEntry(*w, "TwoStarts.map"));
        QVERIFY(Base().Calls().isEmpty());
        QCOMPARE(s.Players.Count(), 3);
        QCOMPARE(s.Units.Count(), 1);
        QCOMPARE(w->MapIndex(), MapEntry(*w, "TwoStarts.map"));
    }

    void mapListIsFoldersMapFilesByName() {
        // WriteMap adds Alpha.MAP, and notes.txt has another extension. The combo lists files
        // ending in .map whatever their case, skips the rest, and sorts by name, so "Alpha.MAP"
        // comes first.
        mServices->WriteMap(QStringLiteral("Alpha.MAP"), 1);
        QFile other(mServices->MapFolder() + QStringLiteral("/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        auto w = NewScenario();
        QStringList names;
        for (int i = 0; i < w->SettingsPage()->cboMap()->count(); ++i)
            names << w->SettingsPage()->cboMap()->itemText(i);
        QCOMPARE(names,
                 (QStringList{"Alpha.MAP", "NewEqualFour.map", "NoStarts.map", "TwoStarts.map"}));
        // MapFolder reports the folder the list was read from.
        QCOMPARE(w->MapFolder(), mServices->MapFolder());
    }

    // ---- Players ------------------------------------------------------------

    void playerEntryText_data() {
        // EntryText left-aligns the number in four characters and appends the name, so 10 gives
        // "10  Boss". A longer number is cut to four characters, so 12345 with "X" gives "1234X".
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "User"
                             << "1   User";
        QTest::newRow("ten") << 10 << "Boss"
                             << "10  Boss";
        QTest::newRow("twelve") << 12 << "Boss"
                                << "12  Boss";
        QTest::newRow("long number") << 12345 << "X"
                                     << "1234X";
        QTest::newRow("empty name") << 3 << ""
                                    << "3   ";
    }
    void playerEntryText() {
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(PlayerSettingsPage::EntryText(number, name), text);
    }

    void playerListStopsAtTheStartPoints() {
        auto w = NewScenario();
        // Added as 3, 5, 4 on a four-start map, the list shows 1, 3, 4 in number order and leaves
        // out player 5, which is past the start points.
        AddPlayers(*w, {3, 5, 4});
        QCOMPARE(Entries(w->PlayersPage()->lstPlayers()),
                 (QStringList{"1   User", "3   P3", "4   P4"}));
        QCOMPARE(Codes(w->PlayersPage()->lstPlayers()), (QList<int>{1, 3, 4}));
    }

    void showPlayerInfo() {
        auto w = NewScenario();
        AddPlayers(*w, {2});
        cPlayer& p2 = *w->Scenario().Players.Item(2);
        p2.Ally = 1;
        p2.HQ = false;
        p2.PlayerType = 4;
        // Label i shows i*100-1, so label 0 shows -1 and label 7 shows 699.
        for (int i = 0; i < 8; ++i) p2.SetBribeInfo(i, i * 100 - 1);
        PlayerSettingsPage* page = w->PlayersPage();
        page->ShowPlayerInfo(2);
        QCOMPARE(page->lblTitle()->text(), p2.Title());
        // Ally 1 is shown by the ally's name; ally 9 names no player, so the label empties.
        QCOMPARE(page->lblAlly()->text(), QStringLiteral("Allied with: User"));
        // HQ false hides imgHQ, while player 1 shows it.
        QVERIFY(page->imgHQ()->isHidden());
        QCOMPARE(page->lblInfo(0)->text(), QStringLiteral("-1"));
        QCOMPARE(page->lblInfo(7)->text(), QStringLiteral("699"));
        p2.Ally = 9;
        page->ShowPlayerInfo(2);
        QCOMPARE(page->lblAlly()->text(), QString());
        page->ShowPlayerInfo(1);
        QVERIFY(!page->imgHQ()->isHidden());
        // No player with that number: the panel stays as it was.
        page->ShowPlayerInfo(6);
        QCOMPARE(page->lblTitle()->text(), QStringLiteral("Human"));
    }

    void missingFacePictureShowsNothing() {
        // With no face picture available, every sampled pixel, up to (83, 94) near the far corner
        // of the 86 x 97 picture, keeps the surface's back color.
        auto w = NewScenario();
        const QImage& face = w->PlayersPage()->picFace()->Surface().Image();
        const QColor back = w->PlayersPage()->picFace()->Surface().BackColor();
        w->PlayersPage()->ShowPlayerInfo(1);
        for (const QPoint p : {QPoint(0, 0), QPoint(40, 40), QPoint(83, 94)})
            QCOMPARE(QColor(face.pixel(p)), back);
    }

    // The Add dialog proposes the lowest free number up to the map's start points: {1, 2, 4} gives
    // 3 and {1} gives 2. A full map gives 0, which means the warning is shown instead.
    // NoStarts.map still takes player 1 when there are no players, but not a second player.
    void addPlayer_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<int>("proposed");
        QTest::newRow("gap") << "NewEqualFour.map" << QList<int>{1, 2, 4} << 3;
        QTest::newRow("next") << "NewEqualFour.map" << QList<int>{1} << 2;
        QTest::newRow("full") << "NewEqualFour.map" << QList<int>{1, 2, 3, 4} << 0;
        QTest::newRow("no start points, no players") << "NoStarts.map" << QList<int>{} << 1;
        QTest::newRow("no start points, player 1") << "NoStarts.map" << QList<int>{1} << 0;
    }
    void addPlayer() {
        QFETCH(QString, map);
        QFETCH(QList<int>, existing);
        QFETCH(int, proposed);
        auto w = NewScenario();
        // The map is picked while only player 1 exists, so the switch asks nothing; the players
        // are replaced afterwards.
        w->SettingsPage()->cboMap()->setCurrentIndex(MapEntry(*w, map));
        VX_Scenario& s = w->Scenario();
        s.Players.Clear();
        for (int pid : existing) s.Players.Add(MakePlayer(pid, QStringLiteral("P%1").arg(pid)));
        w->PlayersPage()->FillPlayerList();
        // Saved is set again so that only the add's own effect on it is measured.
        s.SetSaved(true);
        QString shownName;
        // Records the name the dialog opens with, then renames the player.
        ScriptPlayerDialog([&](frmPlayer& dialog) {
            shownName = dialog.txtUserName()->text();
            dialog.txtUserName()->setText(QStringLiteral("Newcomer"));
        });
        w->PlayersPage()->cmdAddPlayer()->click();
        if (proposed == 0) {
            // With 0 proposed there is one warning with MaximumMessage, one beep and no dialog,
            // and the document is unchanged.
            QCOMPARE(Base().Texts(), QStringList{PlayerSettingsPage::MaximumMessage()});
            QCOMPARE(Base().Calls().first().icon, Prompt::Icon::Warning);
            QCOMPARE(Base().Beeps(), 1);
            QVERIFY(mServices->prompt.DialogNames().isEmpty());
            QCOMPARE(s.Players.Count(), existing.size());
            QVERIFY(s.Saved());
            return;
        }
        QCOMPARE(mServices->prompt.DialogNames(), QStringList{"frmPlayer"});
        // The dialog opens with "<Player N>" for the proposed number N.
        QCOMPARE(shownName, QStringLiteral("<Player %1>").arg(proposed));
        QCOMPARE(s.Players.Count(), existing.size() + 1);
        QCOMPARE(s.Players.Item(proposed)->PlayerName, QStringLiteral("Newcomer"));
        QVERIFY(!s.Saved());
        // After the add, no player row is current.
        QCOMPARE(w->PlayersPage()->lstPlayers()->currentRow(), -1);
    }

    void addPlayerCancelledAddsNothing() {
        auto w = NewScenario();
        // Cancel on the dialog adds nothing, keeps Saved and leaves one row.
        ScriptPlayerDialog([](frmPlayer&) {}, false);
        w->PlayersPage()->AddPlayer();
        QCOMPARE(w->Scenario().Players.Count(), 1);
        QVERIFY(w->Scenario().Saved());
        QCOMPARE(w->PlayersPage()->lstPlayers()->count(), 1);
    }

    void editPlayer() {
        auto w = NewScenario();
        AddPlayers(*w, {2});
        w->Scenario().SetSaved(true);
        PlayerSettingsPage* page = w->PlayersPage();
        // After the edit, the entry shows the new name, player 2 stays selected and the info panel
        // shows type index 0's title, "Human".
        Select(page->lstPlayers(), 2);
        ScriptPlayerDialog([](frmPlayer& dialog) {
            dialog.txtUserName()->setText(QStringLiteral("Rocco"));
            dialog.cboType()->setCurrentIndex(0);
        });
        page->cmdEdit()->click();
        QCOMPARE(Entries(page->lstPlayers()), (QStringList{"1   User", "2   Rocco"}));
        QCOMPARE(page->lstPlayers()->currentItem()->data(Qt::UserRole).toInt(), 2);
        QCOMPARE(page->lblTitle()->text(), QStringLiteral("Human"));
        QVERIFY(!w->Scenario().Saved());
    }

    void editPlayerMovedKeepsTheOldNumberSelected() {
        auto w = NewScenario();
        // Position index 1 is start position 2. Moving player 3 to the free position 2 renumbers
        // it, so no row has code 3 and the selection clears.
        AddPlayers(*w, {3});
        PlayerSettingsPage* page = w->PlayersPage();
        Select(page->lstPlayers(), 3);
        // Player 3 takes position 2: the entry of number 3 is gone.
        ScriptPlayerDialog([](frmPlayer& dialog) { dialog.cboStart()->setCurrentIndex(1); });
        page->EditPlayer();
        QCOMPARE(Codes(page->lstPlayers()), (QList<int>{1, 2}));
        QCOMPARE(page->lstPlayers()->currentRow(), -1);
        // Player 1 takes position 2 while player 2 holds it: they exchange.
        Select(page->lstPlayers(), 1);
        ScriptPlayerDialog([](frmPlayer& dialog) { dialog.cboStart()->setCurrentIndex(1); });
        page->EditPlayer();
        // After the exchange, number 1 belongs to the former player 3, named P3. The selection
        // stays on number 1 rather than following the user player.
        QCOMPARE(Entries(page->lstPlayers()), (QStringList{"1   P3", "2   User"}));
        QCOMPARE(page->lstPlayers()->currentItem()->text(), QStringLiteral("1   P3"));
    }

    void editPlayerWithoutSelectionOrCancelled() {
        auto w = NewScenario();
        PlayerSettingsPage* page = w->PlayersPage();
        // With no row current, EditPlayer opens no dialog. A cancelled dialog then leaves the name
        // and Saved alone, although the field was changed inside it.
        page->lstPlayers()->setCurrentRow(-1);
        page->EditPlayer();
        QVERIFY(mServices->prompt.DialogNames().isEmpty());
        page->lstPlayers()->setCurrentRow(0);
        ScriptPlayerDialog([](frmPlayer& dialog) { dialog.txtUserName()->setText("Gone"); }, false);
        page->EditPlayer();
        QCOMPARE(mServices->prompt.DialogNames().size(), 1);
        QCOMPARE(w->Scenario().Players.Item(1)->PlayerName, QStringLiteral("User"));
        QVERIFY(w->Scenario().Saved());
    }

    void deletePlayer() {
        auto w = NewScenario();
        AddPlayers(*w, {2});
        VX_Scenario& s = w->Scenario();
        // Units at (1, 1) and (3, 3) belong to player 2; the one at (2, 2) belongs to player 1.
        s.Units.Add(MakeUnit(1, 1, 2));
        s.Units.Add(MakeUnit(2, 2, 1));
        s.Units.Add(MakeUnit(3, 3, 2));
        auto condition = std::make_shared<cCondition>();
        condition->PID = 2;
        s.Conditions.Add(condition);
        s.SetSaved(true);
        PlayerSettingsPage* page = w->PlayersPage();
        Select(page->lstPlayers(), 2);
        QCOMPARE(page->lblTitle()->text(), s.Players.Item(2)->Title());
        // Taken before the delete to show that the panel is not refreshed afterwards.
        const QString shownTitle = page->lblTitle()->text();
        page->cmdDelete()->click();
        QCOMPARE(Pids(s), QList<int>{1});
        QCOMPARE(Entries(page->lstPlayers()), QStringList{"1   User"});
        QCOMPARE(page->lstPlayers()->currentRow(), -1);
        // The deleted player's units pass to owner 0, other units keep their owner, the condition
        // keeps naming player 2 and no question is asked.
        QCOMPARE(s.Units.Item(1, 1)->Owner, int16_t(0));
        QCOMPARE(s.Units.Item(2, 2)->Owner, int16_t(1));
        QCOMPARE(s.Units.Item(3, 3)->Owner, int16_t(0));
        QCOMPARE(s.Conditions.Item(1)->PID, 2);
        QCOMPARE(page->lblTitle()->text(), shownTitle);
        QVERIFY(Base().Calls().isEmpty());
        QVERIFY(!s.Saved());
        // Nothing selected: nothing happens.
        s.SetSaved(true);
        page->DeletePlayer();
        QCOMPARE(s.Players.Count(), 1);
        QVERIFY(s.Saved());
    }

    // ---- Victory conditions -------------------------------------------------

    void conditions() {
        auto w = NewScenario();
        VictoryConditionsPage* page = w->VictoryPage();
        VX_Scenario& s = w->Scenario();
        mServices->prompt.ScriptDialog([](QDialog& dialog) {
            auto& edit = static_cast<frmVictoryEdit&>(dialog);
            // Type index 2 is stored as VictoryType 3; index 0 later gives 1, so the stored type
            // is the index plus one.
            edit.cboType()->setCurrentIndex(2);
            edit.PressOk();
            return int(QDialog::Accepted);
        });
        page->cmdAddVCond()->click();
        QCOMPARE(s.Conditions.Count(), 1);
        QCOMPARE(s.Conditions.Item(1)->VictoryType, 3);
        QCOMPARE(Entries(page->lstVCond()), QStringList{s.Conditions.Item(1)->VictoryText()});
        QCOMPARE(Codes(page->lstVCond()), QList<int>{1});
        QVERIFY(!s.Saved());

        s.SetSaved(true);
        // A rejected dialog adds nothing and keeps Saved.
        mServices->prompt.ScriptDialog([](QDialog&) { return int(QDialog::Rejected); });
        page->AddCondition();
        QCOMPARE(s.Conditions.Count(), 1);
        QCOMPARE(page->lstVCond()->count(), 1);
        QVERIFY(s.Saved());

        // Edit and delete need a selection.
        page->EditCondition();
        page->DeleteCondition();
        // Only the two add dialogs ran, so neither call without a current row opened one.
        QCOMPARE(mServices->prompt.DialogNames().size(), 2);
        QCOMPARE(s.Conditions.Count(), 1);
        QVERIFY(s.Saved());

        page->lstVCond()->setCurrentRow(0);
        mServices->prompt.ScriptDialog([](QDialog& dialog) {
            auto& edit = static_cast<frmVictoryEdit&>(dialog);
            edit.cboType()->setCurrentIndex(0);
            // Income typed as 5000 appears in the row text as "$5,000".
            edit.txtIncome()->setText(QStringLiteral("5000"));
            edit.PressOk();
            return int(QDialog::Accepted);
        });
        page->cmdEditVCond()->click();
        QCOMPARE(s.Conditions.Item(1)->VictoryType, 1);
        QCOMPARE(page->lstVCond()->item(0)->text(), s.Conditions.Item(1)->VictoryText());
        QVERIFY(page->lstVCond()->item(0)->text().contains(QStringLiteral("$5,000")));
        QVERIFY(!s.Saved());

        s.SetSaved(true);
        // The delete asks no confirmation, and the list row goes with the condition.
        page->cmdDeleteVCond()->click();
        QCOMPARE(s.Conditions.Count(), 0);
        QCOMPARE(page->lstVCond()->count(), 0);
        QVERIFY(!s.Saved());
        QVERIFY(Base().Calls().isEmpty());
    }

    void editConditionCancelledKeepsTheEntry() {
        auto w = NewScenario();
        auto condition = std::make_shared<cCondition>();
        w->Scenario().Conditions.Add(condition);
        // Load rebuilds the list from the document after the direct add.
        w->VictoryPage()->Load();
        w->Scenario().SetSaved(true);
        const QString before = w->VictoryPage()->lstVCond()->item(0)->text();
        w->VictoryPage()->lstVCond()->setCurrentRow(0);
        mServices->prompt.ScriptDialog([](QDialog& dialog) {
            static_cast<frmVictoryEdit&>(dialog).cboType()->setCurrentIndex(5);
            return int(QDialog::Rejected);
        });
        // A rejected dialog keeps the row text and Saved, although the type was changed inside it.
        w->VictoryPage()->EditCondition();
        QCOMPARE(w->VictoryPage()->lstVCond()->item(0)->text(), before);
        QVERIFY(w->Scenario().Saved());
    }

    // ---- Tabs and keys ------------------------------------------------------

    // Where a page stands in the window, and whether it can be seen there.
    static QRect PageRect(const frmScenarios& w, int index) {
        // Maps the page's top-left corner into window coordinates and pairs it with the page's
        // size.
        const QWidget* page = w.Page(index);
        return QRect(page->mapTo(&w, QPoint(0, 0)), page->size());
    }

    void tabsPlaceThePages() {
        auto w = NewScenario();
        // Before any switch, page 0 sits at x = 120/15 = 8; after a switch, pages sit at x =
        // 210/15 = 14. They are always 360/15 = 24 from the top and 7410/15 = 494 by 5040/15 = 336
        // in size.
        QCOMPARE(PageRect(*w, 0), QRect(120 / 15, 360 / 15, 7410 / 15, 5040 / 15));
        for (int i = 1; i < frmScenarios::kPageCount; ++i)
            QVERIFY(!w->Page(i)->isVisibleTo(w.get()));
        w->tbsScenario()->setCurrentIndex(3);
        // Only the current page is both visible and enabled; every other page is hidden and
        // disabled.
        for (int i = 0; i < frmScenarios::kPageCount; ++i) {
            QCOMPARE(w->Page(i)->isVisibleTo(w.get()), i == 3);
            QCOMPARE(w->Page(i)->isEnabled(), i == 3);
        }
        QCOMPARE(PageRect(*w, 3), QRect(210 / 15, 360 / 15, 7410 / 15, 5040 / 15));
        w->tbsScenario()->setCurrentIndex(0);
        QCOMPARE(PageRect(*w, 0), QRect(210 / 15, 360 / 15, 7410 / 15, 5040 / 15));
        QVERIFY(!w->Page(3)->isVisibleTo(w.get()));
        // The strip runs along the top.
        QCOMPARE(w->tbsScenario()->pos(), QPoint(0, 0));
    }

    // Shows a window on its own and gives it the keyboard.
    static void ShowActive(frmScenarios& w) {
        // A failed QVERIFY inside this void helper returns from the helper only, and the calling
        // slot goes on.
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    void ctrlTabSelectsTheNextTab_data() {
        // Rows give the starting tab, whether focus first moves into a box on that page, and the
        // expected tab; tab 4 wraps to 0 either way.
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("inBox");
        QTest::addColumn<int>("to");
        QTest::newRow("plot, in a box") << 0 << true << 1;
        QTest::newRow("settings, on the strip") << 1 << false << 2;
        QTest::newRow("players, in a box") << 2 << true << 3;
        QTest::newRow("units, on the strip") << 3 << false << 4;
        QTest::newRow("victory wraps, in a box") << 4 << true << 0;
        QTest::newRow("victory wraps, on the strip") << 4 << false << 0;
    }
    void ctrlTabSelectsTheNextTab() {
        QFETCH(int, from);
        QFETCH(bool, inBox);
        QFETCH(int, to);
        auto w = NewScenario();
        ShowActive(*w);
        // As a click on the tab leaves it: the strip has the focus.
        QTest::mouseClick(w->tbsScenario(), Qt::LeftButton, {},
                          w->tbsScenario()->tabRect(from).center());
        QCOMPARE(w->tbsScenario()->currentIndex(), from);
        QCOMPARE(QApplication::focusWidget(), w->tbsScenario());
        if (inBox) {
            // The box is the page's first list widget, or else its first line edit, or else its
            // first combo box.
            QWidget* box = w->Page(from)->findChild<QListWidget*>();
            if (box == nullptr) box = w->Page(from)->findChild<QLineEdit*>();
            if (box == nullptr) box = w->Page(from)->findChild<QComboBox*>();
            QVERIFY(box != nullptr);
            box->setFocus();
            QCOMPARE(QApplication::focusWidget(), box);
        }
        // Sent to whichever widget has focus, so the key must work from a page's box as well as
        // from the strip.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w->tbsScenario()->currentIndex(), to);
        QVERIFY(w->Page(to)->isVisibleTo(w.get()));
        QVERIFY(w->Page(to)->isEnabled());
        // The page that was left is disabled again.
        QVERIFY(!w->Page(from)->isEnabled());
        // Ctrl+Shift+Tab is not the window's.
        w->tbsScenario()->setFocus();
        QTest::keyClick(w->tbsScenario(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->tbsScenario()->currentIndex(), to);
    }

    // Tab walks the strip and the page in sight only, never the pages out
    // of sight: before any tab was clicked and after a click on each.
    void tabKeyStaysOnThePageInSight_data() {
        QTest::addColumn<int>("clicked");
        // -1 means no tab was clicked; the other rows click tab i first.
        QTest::newRow("freshly opened") << -1;
        for (int i = 0; i < frmScenarios::kPageCount; ++i)
            QTest::newRow(qPrintable(QStringLiteral("page %1 clicked").arg(i))) << i;
    }
    void tabKeyStaysOnThePageInSight() {
        QFETCH(int, clicked);
        auto w = NewWindow();
        // Loaded from Harbor.sce so the pages have players and conditions to tab through.
        QVERIFY(w->LoadScenario(Fixture("Harbor.sce")));
        ShowActive(*w);
        const int players = w->Scenario().Players.Count();
        QVERIFY(players > 0);
        if (clicked >= 0)
            QTest::mouseClick(w->tbsScenario(), Qt::LeftButton, {},
                              w->tbsScenario()->tabRect(clicked).center());
        // With nothing clicked, page 0 is shown and focus starts in its name box; otherwise focus
        // starts on the strip.
        const int shown = qMax(0, clicked);
        if (shown == 0) {
            w->PlotPage()->txtScenarioName()->setFocus();
        } else {
            w->tbsScenario()->setFocus();
        }
        // Forty presses, each of which must leave focus on the strip or inside the shown page; a
        // failure names the widget reached.
        for (int press = 0; press < 40; ++press) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QVERIFY2(focus == w->tbsScenario() || w->Page(shown)->isAncestorOf(focus),
                     qPrintable(QStringLiteral("Tab %1 reached %2 (%3)")
                                    .arg(press)
                                    .arg(focus->objectName(), focus->metaObject()->className())));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Tabbing changed neither the players nor the current tab.
        QCOMPARE(w->Scenario().Players.Count(), players);
        QCOMPARE(w->tbsScenario()->currentIndex(), shown);
    }

    // ---- Activation ---------------------------------------------------------

    void focusAndActivationSetTheActiveForm() {
        QMdiArea area;
        auto first = NewScenario();
        auto second = NewWindow();
        // The second window is renumbered 9 before its document is created.
        second->SetFormNumber(9);
        second->CreateNewScenario();
        QMdiSubWindow* sub1 = area.addSubWindow(first.get());
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        // As the frame adds a window to a workspace already shown.
        QMdiSubWindow* sub2 = area.addSubWindow(second.get());
        sub2->show();
        QVERIFY(sub2->isVisible());
        QCOMPARE(second->size(), QSize(7665 / 15, 5475 / 15));
        QVERIFY(sub1->isVisible());
        // The sub window frame keeps a close button but has no minimize or maximize button.
        QVERIFY(!sub1->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!sub1->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(sub1->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        area.setActiveSubWindow(sub1);
        // Activating a sub window writes its form number to mServices->active.
        QCOMPARE(mServices->active, 7);
        area.setActiveSubWindow(sub2);
        QCOMPARE(mServices->active, 9);
        mServices->active = 0;
        first->PlotPage()->txtScenarioName()->setFocus();
        // After active is reset to 0, focusing a widget inside the first window sets it back to 7.
        QCOMPARE(mServices->active, 7);
        // The sub windows go before the windows they hold.
        sub1->setWidget(nullptr);
        sub2->setWidget(nullptr);
    }

    // ---- Saving -------------------------------------------------------------

    void saveAsWritesAndRenames() {
        auto w = NewScenario();
        // The name is typed but not committed; the save commits it first.
        w->PlotPage()->txtScenarioName()->setText(QStringLiteral("Docks"));
        const QString path = mServices->SavePath(QStringLiteral("Docks.sce"));
        // The next file dialog returns this path.
        mServices->prompt.ScriptFile(path);
        const QString startFolder = mServices->settings.ScenarioPath();
        QVERIFY(w->SaveScenarioAs());
        const FileDialogRequest ask = mServices->prompt.FileAsks().first();
        QCOMPARE(ask.mode, FileDialogRequest::Mode::Save);
        // The filter lists description|pattern pairs, the preset name is the document's FileName
        // "Untitled.sce", and the dialog starts in the remembered scenario folder.
        QCOMPARE(ask.filter, QStringLiteral("Scenario files (*.sce)|*.sce|All Files (*.*)|*.*"));
        QCOMPARE(ask.defaultExtension, QStringLiteral("sce"));
        QCOMPARE(ask.presetName, QStringLiteral("Untitled.sce"));
        QCOMPARE(ask.startFolder, startFolder);
        QVERIFY(QFile::exists(path));
        QCOMPARE(w->Scenario().FileName, QStringLiteral("Docks.sce"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvasso Scenario: Docks"));
        QCOMPARE(w->FilePath(), path);
        // After the save, the remembered folder becomes the saved file's folder.
        QCOMPARE(mServices->settings.ScenarioPath(), mServices->SaveFolder());
        QVERIFY(w->Scenario().Saved());
        // The pending name went into the file.
        QCOMPARE(w->Scenario().ScenarioName, QStringLiteral("Docks"));
        QVERIFY(Base().Calls().isEmpty());
    }

    void saveAsCancelledChangesNothing() {
        auto w = NewScenario();
        // No file is scripted, which the window treats as a cancelled dialog.
        w->Scenario().SetSaved(false);
        QVERIFY(!w->SaveScenarioAs());
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvasso Scenario: Untitled"));
        QVERIFY(w->FilePath().isEmpty());
        QVERIFY(!w->Scenario().Saved());
    }

    void saveAsFailure_data() {
        // Three ways to fail: a folder that does not exist, a directory with the target's name,
        // and no players; only the last has a fixed message.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("noPlayers");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "missing/Out.sce" << false << "";
        QTest::newRow("a folder in the way") << "Folder.sce" << false << "";
        QTest::newRow("no players") << "Out.sce" << true
                                    << "Error saving file: -2147221498 = There are no players "
                                       "specified.";
    }
    void saveAsFailure() {
        QFETCH(QString, target);
        QFETCH(bool, noPlayers);
        QFETCH(QString, message);
        // Folder.sce is made as a directory for the second row. The remembered folder becomes
        // "/elsewhere" to show that a failed save leaves it.
        QVERIFY(QDir(mServices->SaveFolder()).mkdir(QStringLiteral("Folder.sce")));
        mServices->settings.RememberScenarioFolder(QStringLiteral("/elsewhere/x.sce"));
        auto w = NewScenario();
        if (noPlayers) {
            w->PlayersPage()->lstPlayers()->setCurrentRow(0);
            // Deleting the only player leaves the document without players.
            w->PlayersPage()->DeletePlayer();
        }
        w->Scenario().SetSaved(false);
        const QString path = mServices->SavePath(target);
        mServices->prompt.ScriptFile(path);
        // The directory already exists at that path, so the overwrite question comes first and is
        // answered Yes.
        if (QFileInfo::exists(path)) Base().Script({Answer::Yes});
        QVERIFY(!w->SaveScenarioAs());
        const QStringList texts = Base().Texts();
        QVERIFY(!texts.isEmpty());
        // The error is the last message, after any others, with at least one beep.
        QVERIFY(texts.last().startsWith(QStringLiteral("Error saving file: ")));
        if (!message.isEmpty()) QCOMPARE(texts.last(), message);
        QVERIFY(Base().Beeps() >= 1);
        // A failed save leaves FileName, title, FilePath, the remembered folder and the unsaved
        // state as they were.
        QCOMPARE(w->Scenario().FileName, QStringLiteral("Untitled.sce"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvasso Scenario: Untitled"));
        QVERIFY(w->FilePath().isEmpty());
        QCOMPARE(mServices->settings.ScenarioPath(), QStringLiteral("/elsewhere"));
        QVERIFY(!w->Scenario().Saved());
    }

    void saveWritesToTheLoadedFile() {
        const QString path = mServices->SavePath(QStringLiteral("Harbor.sce"));
        QVERIFY(QFile::copy(Fixture("Harbor.sce"), path));
        // The remembered folder points at the map folder to show that Save ignores it.
        mServices->settings.RememberScenarioFolder(mServices->MapFolder() +
                                                   QStringLiteral("/x.sce"));
        auto w = NewWindow();
        QVERIFY(w->LoadScenario(path));
        // The pending "777" is committed by Save.
        w->SettingsPage()->txtFunds()->setText(QStringLiteral("777"));
        w->Save();
        // Save writes to the loaded path and opens no file dialog.
        QVERIFY(mServices->prompt.FileAsks().isEmpty());
        QVERIFY(w->Scenario().Saved());
        QVERIFY(!QFile::exists(mServices->MapFolder() + QStringLiteral("/Harbor.sce")));
        // Reading the file into a separate VX_Scenario confirms the new funds were written.
        VX_Scenario check(TestCatalogue::Standard(), Base());
        check.ReadFile(path, mServices->MapFolder());
        QCOMPARE(check.StartFunds(), 777);
        // The previous copy is kept beside it as Harbor.bak.
        QVERIFY(QFile::exists(mServices->SavePath(QStringLiteral("Harbor.bak"))));
    }

    void saveFailureIsShownAndKeepsTheWork() {
        const QString path = mServices->SavePath(QStringLiteral("Harbor.sce"));
        QVERIFY(QFile::copy(Fixture("Harbor.sce"), path));
        auto w = NewWindow();
        QVERIFY(w->LoadScenario(path));
        // The file's place is taken by a folder: the write fails.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(mServices->SaveFolder()).mkdir(QStringLiteral("Harbor.sce")));
        // The name is changed so there is work for the failed write to keep.
        w->PlotPage()->txtScenarioName()->setText(QStringLiteral("Changed"));
        w->Save();
        QCOMPARE(Base().Calls().size(), 1);
        // One error message, and the document stays unsaved at its old path with the new name.
        QVERIFY(Base().Texts().first().startsWith(QStringLiteral("Error saving file: ")));
        QVERIFY(!w->Scenario().Saved());
        QCOMPARE(w->FilePath(), path);
        QCOMPARE(w->Scenario().ScenarioName, QStringLiteral("Changed"));
    }

    void saveAsOverwrite_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("replace") << true;
        QTest::newRow("keep") << false;
    }
    void saveAsOverwrite() {
        QFETCH(bool, answer);
        // "old" is three bytes, so a size above 3 shows the file was rewritten.
        const QString other = mServices->SavePath(QStringLiteral("Other.sce"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        auto w = NewScenario();
        mServices->prompt.ScriptFile(other);
        Base().Script({answer ? Answer::Yes : Answer::No});
        // SaveScenarioAs returns the answer to the question, which defaults to No. FilePath is set
        // only when the file was written.
        QCOMPARE(w->SaveScenarioAs(), answer);
        QCOMPARE(Base().Calls().size(), 1);
        const ScriptedPrompt::Call call = Base().Calls().first();
        QCOMPARE(call.kind, Kind::YesNoDefaultNo);
        QCOMPARE(call.text, OverwriteQuestion::Text(other));
        QCOMPARE(QFileInfo(other).size() > 3, answer);
        QCOMPARE(w->FilePath(), answer ? other : QString());
        // Its own file again: no question.
        if (!answer) return;
        // Saving again to the window's own file asks nothing, so the call count stays 1.
        mServices->prompt.ScriptFile(other);
        QVERIFY(w->SaveScenarioAs());
        QCOMPARE(Base().Calls().size(), 1);
    }

    // ---- Closing ------------------------------------------------------------

    void closeQuestion_data() {
        // Rows give the answer, the file the dialog returns (empty for a cancelled dialog),
        // whether the window closes and whether the file is written.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes, saved") << int(Answer::Yes) << "Closed.sce" << true << true;
        QTest::newRow("yes, dialog cancelled") << int(Answer::Yes) << "" << false << false;
        // Yes with a folder that does not exist: the write fails and the window stays open.
        QTest::newRow("yes, write failed")
            << int(Answer::Yes) << "missing/Closed.sce" << false << false;
        QTest::newRow("no") << int(Answer::No) << "" << true << false;
        QTest::newRow("cancel") << int(Answer::Cancel) << "" << false << false;
    }
    void closeQuestion() {
        QFETCH(int, answer);
        QFETCH(QString, file);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        auto w = NewScenario();
        // A name typed but not yet stored counts as a change.
        w->PlotPage()->txtScenarioName()->setText(QStringLiteral("Night Shift"));
        Base().Script({Answer(answer)});
        const QString path = file.isEmpty() ? QString() : mServices->SavePath(file);
        if (answer == int(Answer::Yes)) mServices->prompt.ScriptFile(path);
        w->show();
        // close() raises the question through the close event and returns whether the close went
        // ahead.
        QCOMPARE(w->close(), closes);
        const ScriptedPrompt::Call call = Base().Calls().first();
        QCOMPARE(call.kind, Kind::YesNoCancel);
        // The question names the pending text from the box, not the stored name.
        QCOMPARE(call.text, QStringLiteral("Save changes to scenario: Night Shift?"));
        QCOMPARE(call.icon, Prompt::Icon::Question);
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(!path.isEmpty() && QFile::exists(path), written);
        // Saved holds only after a successful write.
        QCOMPARE(w->Scenario().Saved(), written);
    }

    void closeAnsweredByTheFrameAsksNothing() {
        auto w = NewScenario();
        w->Scenario().SetSaved(false);
        w->show();
        // The frame has already asked, so close asks nothing even with unsaved work.
        w->MarkCloseAnswered();
        QVERIFY(w->close());
        QVERIFY(Base().Calls().isEmpty());
    }

    // ---- The factory --------------------------------------------------------

    void factoryMakesNumberedWindows() {
        ScenarioWindows factory(*mServices);
        // Factory windows carry the given form number and offer no window menus.
        std::unique_ptr<ChildWindow> made(factory.CreateNewScenario(4));
        QVERIFY(made != nullptr);
        QCOMPARE(made->FormNumber(), 4);
        QCOMPARE(made->Widget()->windowTitle(), QStringLiteral("Corvasso Scenario: Untitled"));
        QVERIFY(made->WindowMenus().isEmpty());
        std::unique_ptr<ChildWindow> loaded(factory.LoadScenario(5, Fixture("Harbor.sce")));
        QVERIFY(loaded != nullptr);
        QCOMPARE(loaded->FormNumber(), 5);
        QCOMPARE(loaded->Widget()->windowTitle(), QStringLiteral("Corvasso Scenario: Harbor"));
        // A failed load gives nullptr after its one error message.
        QVERIFY(factory.LoadScenario(6, Fixture("DuplicatePlayer.sce")) == nullptr);
        QCOMPARE(Base().Calls().size(), 1);
    }

    void closingPendingFundsCommitsFirst() {
        auto w = NewScenario();
        // Text equal to the stored funds: QueryClose finds no change and asks nothing.
        w->SettingsPage()->txtFunds()->setText(QStringLiteral("$200,000"));
        QVERIFY(w->QueryClose());
        w->SettingsPage()->txtFunds()->setText(QStringLiteral("5"));
        Base().Script({Answer::Cancel});
        // Cancel refuses the close, yet the pending "5" was committed before the question.
        QVERIFY(!w->QueryClose());
        QCOMPARE(w->Scenario().StartFunds(), 5);
    }
    // ---- Scenario check -----------------------------------------------------

    // The check's kinds as the list shows them, in the list's order.
    static QStringList Kinds(const frmScenarios& w) {
        // Kind names in the order CheckedProblems holds them.
        QStringList kinds;
        for (const ScenarioProblem& p : w.CheckedProblems())
            kinds << ScenarioProblem::KindName(p.kind);
        return kinds;
    }

    void checkShowsReportAndList() {
        auto w = NewScenario();
        QVERIFY(w->ProblemPanel()->isHidden());
        const QSize before = w->size();
        const QRect stripBefore = w->tbsScenario()->geometry();
        const QRect pageBefore = w->Page(w->tbsScenario()->currentIndex())->geometry();
        // Column 40 is past column 31, the last of the 32-column map; owner 3 is not a player.
        w->Scenario().Units.Add(MakeUnit(40, 3, 0));  // off the 32 x 32 map
        w->Scenario().Units.Add(MakeUnit(5, 6, 3));   // of no player
        // The check shows one message titled CheckTitle, fills the problem list and shows the
        // panel.
        w->CheckScenario();
        // The test maps are not tiled, so the map's own check speaks too.
        QCOMPARE(Kinds(*w), (QStringList{"map-errors", "unit-cell", "unit-owner"}));
        const QStringList texts = Base().Texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.first().startsWith(QStringLiteral("Errors found:\r\nThe map")));
        QCOMPARE(Base().Calls().first().title, frmScenarios::CheckTitle());
        QListWidget* list = w->ProblemPanel()->lstScenarioProblems();
        QCOMPARE(list->count(), 3);
        QCOMPARE(w->ProblemPanel()->lblCheckStatus()->text(), QStringLiteral("3 problems:"));
        QVERIFY(!w->ProblemPanel()->isHidden());
        // The panel adds 120 pixels of height without moving the strip or the page.
        QCOMPARE(w->size().height(), before.height() + 120);
        QVERIFY(!list->accessibleName().isEmpty());
        // The pages keep their size and place.
        QCOMPARE(w->tbsScenario()->geometry(), stripBefore);
        QCOMPARE(w->Page(w->tbsScenario()->currentIndex())->geometry(), pageBefore);
        // Both units are ringed on the unit page, the one off the map at the
        // edge cell nearest to it (column 31, row 3): a ring pixel two pixels
        // left of the cell's box.
        QCOMPARE(w->UnitPage()->ProblemCells().size(), size_t(2));
        const QImage& main = w->UnitPage()->picFrame()->View()->Surface().Image();
        // Cells are 4 pixels wide with a 4-pixel margin. Column 31, row 3 gives x = 4 + 124 - 3 =
        // 125 and y = 4 + 12 + 1 = 17, where the ring color (0, 200, 255) is expected.
        QCOMPARE(QColor(main.pixel(4 + 31 * 4 - 3, 4 + 3 * 4 + 1)), QColor(0, 200, 255));
        QCOMPARE(QColor(main.pixel(4 + 5 * 4 - 3, 4 + 6 * 4 + 1)), QColor(0, 200, 255));
        // The check changed nothing.
        QVERIFY(w->Scenario().Saved());
        QCOMPARE(w->Scenario().Units.Count(), 2);
    }

    void listStaysUntilNextCheck() {
        auto w = NewScenario();
        w->Scenario().Units.Add(MakeUnit(40, 3, 0));
        w->CheckScenario();
        // Two problems, map-errors and unit-cell. Removing the unit leaves the list as it was
        // until the next check.
        QCOMPARE(w->ProblemPanel()->lstScenarioProblems()->count(), 2);
        w->Scenario().Units.Remove(40, 3);
        QCOMPARE(w->ProblemPanel()->lstScenarioProblems()->count(), 2);
        w->CheckScenario();
        QCOMPARE(Kinds(*w), QStringList{"map-errors"});
        // Checking again also clears the rings on the unit page.
        QVERIFY(w->UnitPage()->ProblemCells().empty());
    }

    void clickSelectsPageAndElement() {
        auto w = NewScenario();
        AddPlayers(*w, {2});
        // Ally 4 names no player, the second condition names player 6, and the unit's owner 8 is
        // no player; the check lists these after map-errors.
        w->Scenario().Players.Item(2)->Ally = 4;
        auto condition = std::make_shared<cCondition>();
        condition->PID = 1;
        w->Scenario().Conditions.Add(condition);
        auto bad = std::make_shared<cCondition>();
        bad->VictoryType = 2;
        bad->PID = 6;
        bad->SetParms(0, 1);
        bad->SetParms(1, 3);
        w->Scenario().Conditions.Add(bad);
        w->VictoryPage()->Load();
        w->Scenario().Units.Add(MakeUnit(20, 25, 8));
        w->show();
        w->CheckScenario();
        QCOMPARE(Kinds(*w), (QStringList{"map-errors", "ally", "unit-owner", "condition-player"}));
        QListWidget* list = w->ProblemPanel()->lstScenarioProblems();
        // Clicks the center of a row inside the list's viewport, as a user would.
        const auto click = [list](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
        };
        click(1);
        // Each row opens its own tab and selects the problem's element: the ally problem opens tab
        // 2 with player 2 current, the condition problem opens tab 4 at row 1, the unit problem
        // opens tab 3 at cell (20, 25), and map-errors opens tab 1.
        QCOMPARE(w->tbsScenario()->currentIndex(), 2);
        QCOMPARE(list->count(), 4);
        QCOMPARE(w->PlayersPage()->lstPlayers()->currentItem()->text(), QStringLiteral("2   P2"));
        click(3);
        QCOMPARE(w->tbsScenario()->currentIndex(), 4);
        QCOMPARE(w->VictoryPage()->lstVCond()->currentRow(), 1);
        click(2);
        QCOMPARE(w->tbsScenario()->currentIndex(), 3);
        QCOMPARE(w->UnitPage()->CurX(), 20);
        QCOMPARE(w->UnitPage()->CurY(), 25);
        QCOMPARE(w->UnitPage()->lblPos()->text(), QStringLiteral("Pos: 20,25"));
        click(0);
        QCOMPARE(w->tbsScenario()->currentIndex(), 1);
    }

    void deletedPlayerStillNamedSaysSoAtOnce() {
        auto w = NewScenario();
        AddPlayers(*w, {2, 3});
        w->Scenario().Players.Item(3)->Ally = 2;
        auto condition = std::make_shared<cCondition>();
        condition->PID = 2;
        w->Scenario().Conditions.Add(condition);
        Select(w->PlayersPage()->lstPlayers(), 2);
        w->PlayersPage()->cmdDelete()->click();
        // Deleting a player still named elsewhere shows the panel with a note naming each
        // reference. The alliance and the condition keep the old number.
        QVERIFY(!w->ProblemPanel()->isHidden());
        QCOMPARE(w->ProblemPanel()->lblCheckStatus()->text(),
                 QStringLiteral("Player 2 was deleted, but player 3's alliance, condition 1 still "
                                "name it. Check Scenario (F7) lists what to mend."));
        // The delete itself asks nothing, as before.
        QVERIFY(Base().Calls().isEmpty());
        QCOMPARE(w->Scenario().Players.Item(3)->Ally, 2);
        Select(w->PlayersPage()->lstPlayers(), 3);
        w->PlayersPage()->cmdDelete()->click();
        // When no other reference remains, the note says so.
        QCOMPARE(w->ProblemPanel()->lblCheckStatus()->text(),
                 QStringLiteral("Player 3 was deleted; nothing else names it."));
    }

    // Undone, the delete takes its note along; a redo does not bring back a
    // note the designer has already read.
    void deletedPlayerNoteGoesWithItsUndo() {
        auto w = NewScenario();
        AddPlayers(*w, {2, 3});
        w->Scenario().Players.Item(3)->Ally = 2;
        Select(w->PlayersPage()->lstPlayers(), 2);
        w->PlayersPage()->cmdDelete()->click();
        QVERIFY(w->ProblemPanel()->lblCheckStatus()->text().startsWith(
            QStringLiteral("Player 2 was deleted")));
        // Undo brings back the player and clears the note. Redo deletes the player again but
        // leaves the note empty.
        w->UndoAction()->trigger();
        QCOMPARE(w->Scenario().Players.Count(), 3);
        QVERIFY(w->ProblemPanel()->lblCheckStatus()->text().isEmpty());
        w->RedoAction()->trigger();
        QVERIFY(w->ProblemPanel()->lblCheckStatus()->text().isEmpty());
    }

    void checkCommandOnTheWindow() {
        auto w = NewScenario();
        QAction* check = w->CheckAction();
        // F7 works anywhere in the window and its children, is among the window's actions, and is
        // the only entry of its single extra menu.
        QCOMPARE(check->shortcut(), QKeySequence(Qt::Key_F7));
        QCOMPARE(check->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QVERIFY(w->actions().contains(check));
        QCOMPARE(w->ExtraMenus().size(), 1);
        QCOMPARE(w->ExtraMenus().first()->actions(), QList<QAction*>{check});
    }
    // A character the file's code page cannot hold is not saved as "?"
    // unannounced: the save asks once, naming it.
    void saveWarnsOnceOfLostCharacters() {
        auto w = NewScenario();
        // Typed into the name box; the save stores what the box holds.
        w->PlotPage()->txtScenarioName()->setText(QString::fromUtf8("Città € 中 中"));
        const QString path = mServices->SavePath(QStringLiteral("lost.sce"));
        mServices->prompt.ScriptFile(path);
        // Cancel on that question stops the save before anything is written.
        Base().Script({Answer::Cancel});
        QVERIFY(!w->SaveScenarioAs());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(Base().Texts(),
                 QStringList{frmScenarios::UnencodableQuestion(QString::fromUtf8("中"))});
        QVERIFY(Base().Texts().first().contains(QString::fromUtf8(": 中\n")));
        mServices->prompt.ScriptFile(path);
        Base().Script({Answer::Yes});
        // After a Yes, the file is written with "?" in place of each character that cannot be
        // held.
        QVERIFY(w->SaveScenarioAs());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("SCENARIONAME {Citt\xe0 \x80 ? ?}\r\n"));
        // Saved again with the same characters: no second question.
        QVERIFY(w->SaveScenario());
        QCOMPARE(Base().Texts().size(), 2);
        QCOMPARE(mServices->prompt.Unexpected(), 0);
    }
};

// QTEST_MAIN supplies main and the application object; the moc include gives the class defined in
// this .cpp its meta-object.
QTEST_MAIN(TstFrmScenarios)
#include "tst_frm_scenarios.moc"
