#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "ChildWindow.h"
#include "SaveFlow.h"
#include "ScenarioProblem.h"
#include "VX_Scenario.h"

class CoordinatePicker;
class CommandActions;
class QAction;
class GameSettingsPage;
class PlayerSettingsPage;
class PlotInfoPage;
class QMdiSubWindow;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class ScenarioProblemPanel;
class ScenarioError;
class UnitPlacementPage;
class VictoryConditionsPage;
class WindowServices;

// The child window in which one scenario is edited, on five tab pages:
// "Plot Information", "Game Settings", "Player Settings", "Unit Placement"
// and "Victory Conditions". The window owns its scenario document for its
// whole life; every edit goes into the document as one step of its undo
// stack, and the window counts as changed while the stack stands away from
// the step last saved. It brings the frame an Edit menu (Undo and Redo of
// that stack), a Scenario menu and a history view; the frame's File menu
// calls Save and SaveAs.
class frmScenarios : public ChildWindow {
    Q_OBJECT

public:
    static constexpr int kPageCount = 5;

    // The picker is what the victory condition dialog picks points and
    // rectangles with.
    frmScenarios(WindowServices& services, std::unique_ptr<CoordinatePicker> picker,
                 QWidget* parent = nullptr);
    ~frmScenarios() override;

    // ChildWindow.
    QWidget* Widget() override { return this; }
    int FormNumber() const override { return mnFormNumber; }
    QList<QMenu*> WindowMenus() const override { return {}; }
    // The "Edit" menu with Undo and Redo, after the frame's File menu.
    QList<QMenu*> MenusAfterFile() const override { return {mEditMenu}; }
    // The "Scenario" menu with Check Scenario, beside the frame's own.
    QList<QMenu*> ExtraMenus() const override { return {mScenarioMenu}; }
    CommandActions* OwnCommands() const override { return mActions; }
    CommandContext Context() const override { return CommandContext::ScenarioWindow; }
    // The steps of the undo stack, the present one marked; a click goes
    // back or forward to a step.
    QWidget* CreateHistoryView(QWidget* parent) override;
    void Save() override { SaveScenario(); }
    void SaveAs() override { SaveScenarioAs(); }
    bool QueryClose() override;
    void SetFormNumber(int number) { mnFormNumber = number; }
    // ChildWindow, crash recovery: the scenario's file text while unsaved.
    bool HasUnsavedWork() const override;
    QByteArray RecoveryText() const override;
    QString RecoveryKind() const override { return QStringLiteral("scenario"); }
    QString DocumentPath() const override { return mFilePath; }
    QString DocumentName() const override;
    FileStamp DocumentStamp() const override;
    void AdoptRecoveredDocument(const QString& path, const QString& name,
                                const FileStamp& stamp) override;

    // Shows a new scenario with the document's defaults.
    void CreateNewScenario();
    // Reads the scenario file (and its map from the "Map Path" folder) and
    // shows it. A file that cannot be read is reported in a message box and
    // the result is false: the window is then not to be shown.
    bool LoadScenario(const QString& path);

    // Writes the scenario to the file it was read from or last saved to; a
    // scenario never saved goes through SaveScenarioAs. True when written.
    // Asks first when another program changed or deleted the file since the
    // scenario was read or saved (so does Save As onto the same file).
    bool SaveScenario();
    // Asks for a file name and writes the scenario there; true when written.
    // A failed write keeps the window's file name and caption.
    bool SaveScenarioAs();

    // Shows page index (0-based) and hides the others, as a click on its
    // tab does.
    void TabClicked(int index);
    // Ctrl+Tab: the next tab, after the last the first.
    void NextTab();
    // The map list's selection moved to index: reads the map, and on a
    // change after the first selection removes what no longer fits.
    void ChangeMap(int index);
    // Stores what the name, plot text and funds boxes hold, as leaving them
    // would.
    void CommitPendingEdits();
    // The window's own key: Ctrl+Tab selects the next tab.
    QAction* NextTabKey() const { return mNextTabKey; }

    // Edit > Undo (Ctrl+Z) and Edit > Redo (Ctrl+Y, Ctrl+Shift+Z), named
    // after the step they act on and enabled while there is one. An edit
    // still pending in a text box is stored first, as leaving the box would.
    QMenu* EditMenu() const { return mEditMenu; }
    QAction* UndoAction() const { return mUndo; }
    QAction* RedoAction() const { return mRedo; }
    void Undo();
    void Redo();

    // Check Scenario: the report in a message box as the map check gives
    // it, and the problems in the list below the pages until the next check.
    void CheckScenario();
    // Brings the page of problem index of the list forward and selects its
    // element: the player, the condition, or the unit's cell.
    void ShowProblem(int index);
    QAction* CheckAction() const { return mCheck; }
    ScenarioProblemPanel* ProblemPanel() const { return mProblemPanel; }
    const QList<ScenarioProblem>& CheckedProblems() const { return mProblems; }
    static QString CheckTitle();

    VX_Scenario& Scenario() const { return *mScenario; }
    int MapIndex() const { return mMapIndex; }
    QString MapFolder() const { return mMapFolder; }
    // The file the scenario was read from or last saved to; empty when never.
    QString FilePath() const { return mFilePath; }

    QTabBar* tbsScenario() const { return mTabs; }
    // The tab strip and pages, in an area that scrolls where the workspace
    // is too small for the whole window; at its full size no bar shows.
    QScrollArea* PagesArea() const { return mScroll; }
    QWidget* Page(int index) const;
    PlotInfoPage* PlotPage() const { return mPlot; }
    GameSettingsPage* SettingsPage() const { return mSettings; }
    PlayerSettingsPage* PlayersPage() const { return mPlayers; }
    UnitPlacementPage* UnitPage() const { return mUnits; }
    VictoryConditionsPage* VictoryPage() const { return mVictory; }

    static QString Caption(const QString& fileName);
    static QString MapChangeWarning();
    static QString SaveChangesQuestion(const QString& scenarioName);
    static QString SaveErrorText(const ScenarioError& error);
    static QString ReadErrorText(const ScenarioError& error, const QString& path);
    // A file that holds no scenario line at all (empty, binary, a map).
    static QString NotAScenarioMessage(const QString& path);
    // The question before a save that would put "?" for characters the
    // file's code page cannot hold.
    static QString UnencodableQuestion(const QString& characters);
    static QString ScenarioFilter() {
        return QStringLiteral("Scenario files (*.sce)|*.sce|All Files (*.*)|*.*");
    }

    // The window's whole size, as far as the workspace has room for it.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildPages();
    void BuildKeys();
    void BuildEditMenu();
    void ShowUndoTexts();
    void Open();
    // The list's entry for a map name: the same name first, else the same in
    // any letter case; -1 for none.
    int MapEntry(const QString& name) const;
    // The views after the map in force changed to the list's entry index.
    void ShowMap(int index);
    // An undo step changed the map: the list and the views follow.
    void DocumentChanged(VX_Scenario::Parts parts);
    bool WriteTo(const QString& path);
    // The scenario as the save flow sees it: its file, stamp, dialog and
    // writer.
    SaveFlow::Document SaveDocument();
    bool MayLoseCharacters();
    void WatchSubWindow();
    void BuildCheckCommand();
    void ShowProblemPanel();
    // The pages and, once a check ran, the problems list below them.
    QSize ContentSize() const;
    // The content size, within the room the workspace leaves the window.
    QSize FittedSize() const;
    // Takes the fitted size and stands wholly inside the workspace.
    void FitToWorkspace();
    void PaintTabFrame();
    void MarkUnitProblems();
    void NoteDeletedPlayer(int32_t number);
    // The note on a deleted player holds only while its step stands.
    void DropStaleDeleteNote(int stackIndex);

    WindowServices& mServices;
    std::unique_ptr<CoordinatePicker> mPicker;
    std::unique_ptr<VX_Scenario> mScenario;
    int mnFormNumber = 0;
    QString mMapFolder;
    int mMapIndex = -1;
    // The undo stack's index just after the delete the status line tells
    // of; -1 while it tells of none.
    int mDeleteNoteStep = -1;
    // Open is selecting the scenario's map; the map file was read with the
    // scenario file just before.
    bool mOpening = false;
    bool mMapAlreadyRead = false;
    // The map file reading the scenario read, while opening.
    QString mMapFileRead;
    QString mFilePath;
    QScrollArea* mScroll = nullptr;
    QWidget* mSheet = nullptr;
    QPointer<QWidget> mWorkspace;
    QTabBar* mTabs = nullptr;
    QStackedWidget* mStack = nullptr;
    std::array<QWidget*, kPageCount> mPages{};
    PlotInfoPage* mPlot = nullptr;
    GameSettingsPage* mSettings = nullptr;
    PlayerSettingsPage* mPlayers = nullptr;
    UnitPlacementPage* mUnits = nullptr;
    VictoryConditionsPage* mVictory = nullptr;
    QPointer<QMdiSubWindow> mSubWindow;
    QAction* mNextTabKey = nullptr;
    QAction* mCheck = nullptr;
    QMenu* mScenarioMenu = nullptr;
    CommandActions* mActions = nullptr;
    QMenu* mEditMenu = nullptr;
    QAction* mUndo = nullptr;
    QAction* mRedo = nullptr;
    ScenarioProblemPanel* mProblemPanel = nullptr;
    QList<ScenarioProblem> mProblems;
    // The characters the user agreed to lose at a save: asked once for them.
    QString mAcceptedLoss;
};
