#include "frmScenarios.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QUndoView>
#include <QVBoxLayout>

#include "AppInfo.h"
#include "ChangedFileQuestion.h"
#include "ComboCodeList.h"
#include "CommandActions.h"
#include "CoordinatePicker.h"
#include "EditorPrompt.h"
#include "GameSettingsPage.h"
#include "ListWidgetCodeList.h"
#include "MapChangeCommand.h"
#include "PageLayout.h"
#include "PlayerSettingsPage.h"
#include "PlotInfoPage.h"
#include "SaveFlow.h"
#include "ScenarioCheck.h"
#include "ScenarioProblemPanel.h"
#include "Scenarios.h"
#include "Settings.h"
#include "UnitPlacementPage.h"
#include "VictoryConditionsPage.h"
#include "WindowServices.h"
#include "WorkspaceRoom.h"

using PageLayout::PxX;
using PageLayout::PxY;

namespace {

// Client area of the window (the tab strip fills it) and its pages, in twips.
constexpr int kClientWidth = 7665;
constexpr int kClientHeight = 5475;
constexpr int kPageWidth = 7410;
constexpr int kPageHeight = 5040;
constexpr int kPageTop = 360;
constexpr int kPageLeft = 210;
constexpr int kFirstPageLeft = 120;
// Height of the problems list below the pages, in pixels, once a check ran.
constexpr int kProblemPanelHeight = 120;
// The least of the pages a window too large for the workspace still shows
// beside or above its scroll bars, in pixels.
constexpr int kLeastPagesWidth = 200;
constexpr int kLeastPagesHeight = 80;

// Tabs with less room around their captions than the platform gives.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

frmScenarios::frmScenarios(WindowServices& services, std::unique_ptr<CoordinatePicker> picker,
                           QWidget* parent)
    : ChildWindow(parent),
      mServices(services),
      mPicker(std::move(picker)),
      mScenario(std::make_unique<VX_Scenario>(services.NewCatalogue(), services.UserPrompt())) {
    setObjectName(QStringLiteral("frmScenarios"));
    setFixedSize(PxX(kClientWidth), PxY(kClientHeight));
    BuildPages();
    BuildKeys();
    BuildEditMenu();
    // Whoever keeps copies of unsaved work hears of every change the
    // document announces, and of the saves that end it.
    connect(mScenario.get(), &VX_Scenario::Edited, this, [this] { ReportWorkState(); });
    connect(mScenario.get(), &VX_Scenario::SavedChanged, this, [this] { ReportWorkState(); });
    // Whenever one of its controls gets the focus, this is the active form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && (now == this || isAncestorOf(now)))
            mServices.SetActiveForm(mnFormNumber);
    });
    BuildCheckCommand();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mScroll, 1);
    column->addWidget(mProblemPanel);
}

frmScenarios::~frmScenarios() {
    disconnect(qApp, nullptr, this, nullptr);
    // The undo stack announces its emptying as the document goes.
    mScenario->UndoStack().disconnect(this);
    // The workspace outlives the window's parts.
    if (mWorkspace) mWorkspace->removeEventFilter(this);
    // The pages work on the document: they go before it does.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

void frmScenarios::BuildPages() {
    // The tab strip and the pages lie on a sheet of the window's designed
    // size, which scrolls only where the workspace cannot hold the window.
    mSheet = new QWidget;
    mSheet->setObjectName(QStringLiteral("fraSheet"));
    mSheet->setFixedSize(PxX(kClientWidth), PxY(kClientHeight));
    mSheet->installEventFilter(this);
    mScroll = new QScrollArea(this);
    mScroll->setObjectName(QStringLiteral("scrPages"));
    mScroll->setFrameShape(QFrame::NoFrame);
    // Lays the area out again now, without the frame it was made with, so
    // the pages stand in place before the window is first shown.
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(mScroll, &relayout);
    mScroll->setFocusPolicy(Qt::NoFocus);
    mScroll->setWidget(mSheet);
    // The tab strip across the top and the pages below it, one at a time: a
    // page out of sight is hidden, so neither Tab nor a click can reach its
    // controls.
    mTabs = new QTabBar(mSheet);
    mTabs->setObjectName(QStringLiteral("tbsScenario"));
    mTabs->setDrawBase(false);
    // A click on a tab takes the focus, as the tab strip's does.
    mTabs->setFocusPolicy(Qt::StrongFocus);
    // All five captions stay in sight on the fixed-width strip.
    QFont tabFont = mTabs->font();
    tabFont.setPointSizeF(qMin(tabFont.pointSizeF(), 8.25));
    mTabs->setFont(tabFont);
    auto* compact = new CompactTabStyle;
    compact->setParent(mTabs);
    mTabs->setStyle(compact);
    mTabs->setUsesScrollButtons(false);
    mTabs->setElideMode(Qt::ElideNone);
    for (const char* caption : {"Plot Information", "Game Settings", "Player Settings",
                                "Unit Placement", "Victory Conditions"})
        mTabs->addTab(QString::fromLatin1(caption));
    mTabs->setGeometry(0, 0, PxX(kClientWidth), mTabs->sizeHint().height());

    EditorPrompt& prompt = mServices.UserPrompt();
    QWidget* owner = mServices.DialogOwner();
    mStack = new QStackedWidget(mSheet);
    mStack->setObjectName(QStringLiteral("stkPages"));
    mPlot = new PlotInfoPage(*mScenario, prompt, mStack);
    mSettings = new GameSettingsPage(*mScenario, mStack);
    mPlayers = new PlayerSettingsPage(*mScenario, prompt, owner, mStack);
    mUnits = new UnitPlacementPage(*mScenario, prompt, owner, mStack);
    mVictory = new VictoryConditionsPage(*mScenario, *mPicker, prompt, owner, mStack);
    mPages = {mPlot, mSettings, mPlayers, mUnits, mVictory};
    const char* names[] = {"fraPlot", "fraSettings", "fraPlayers", "fraUnits", "fraVictory"};
    for (int i = 0; i < kPageCount; ++i) {
        mPages[i]->setObjectName(QString::fromLatin1(names[i]));
        mStack->addWidget(mPages[i]);
        mPages[i]->resize(PxX(kPageWidth), PxY(kPageHeight));
    }
    // The first page stands a little further left until the first tab click.
    mStack->setGeometry(PxX(kFirstPageLeft), PxY(kPageTop), PxX(kPageWidth), PxY(kPageHeight));
    setTabOrder(mTabs, mStack);

    connect(mTabs, &QTabBar::currentChanged, this, &frmScenarios::TabClicked);
    connect(mSettings->cboMap(), &QComboBox::currentIndexChanged, this, &frmScenarios::ChangeMap);
    connect(mPlayers, &PlayerSettingsPage::PlayerDeleted, this, &frmScenarios::NoteDeletedPlayer);
    connect(&mScenario->UndoStack(), &QUndoStack::indexChanged, this,
            &frmScenarios::DropStaleDeleteNote);
    connect(mScenario.get(), &VX_Scenario::PartsChanged, this, &frmScenarios::DocumentChanged);
}

// ---- Undo and redo ----------------------------------------------------------

void frmScenarios::BuildEditMenu() {
    // The keys answer while this window's Edit menu stands in the frame's
    // menu bar, that is while the window is active; a text box with the
    // focus keeps them for its own typing.
    mEditMenu = mActions->BuildMenu(QStringLiteral("&Edit"));
    mUndo = mActions->Make(QStringLiteral("scenario.undo"), [this] { Undo(); });
    mRedo = mActions->Make(QStringLiteral("scenario.redo"), [this] { Redo(); });
    const QUndoStack* stack = &mScenario->UndoStack();
    connect(stack, &QUndoStack::canUndoChanged, this, &frmScenarios::ShowUndoTexts);
    connect(stack, &QUndoStack::canRedoChanged, this, &frmScenarios::ShowUndoTexts);
    connect(stack, &QUndoStack::undoTextChanged, this, &frmScenarios::ShowUndoTexts);
    connect(stack, &QUndoStack::redoTextChanged, this, &frmScenarios::ShowUndoTexts);
    ShowUndoTexts();
}

void frmScenarios::ShowUndoTexts() {
    const QUndoStack& stack = mScenario->UndoStack();
    const auto caption = [](const QString& command, const QString& step) {
        return step.isEmpty() ? command : command + QLatin1Char(' ') + step;
    };
    mUndo->setText(caption(tr("&Undo"), stack.undoText()));
    mUndo->setEnabled(stack.canUndo());
    mRedo->setText(caption(tr("&Redo"), stack.redoText()));
    mRedo->setEnabled(stack.canRedo());
}

void frmScenarios::Undo() {
    // What is still being typed is a step of its own, undone first.
    CommitPendingEdits();
    mScenario->UndoStack().undo();
}

void frmScenarios::Redo() {
    CommitPendingEdits();
    mScenario->UndoStack().redo();
}

QWidget* frmScenarios::CreateHistoryView(QWidget* parent) {
    auto* view = new QUndoView(&mScenario->UndoStack(), parent);
    view->setObjectName(QStringLiteral("lstHistory"));
    view->setAccessibleName(tr("History"));
    view->setEmptyLabel(tr("<as opened>"));
    // The step the file holds.
    view->setCleanIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    return view;
}

void frmScenarios::DocumentChanged(VX_Scenario::Parts parts) {
    if (!parts.testFlag(VX_Scenario::Part::Map)) return;
    const int index = MapEntry(mScenario->MapName);
    {
        const QSignalBlocker block(mSettings->cboMap());
        mSettings->cboMap()->setCurrentIndex(index);
    }
    ShowMap(index);
}

void frmScenarios::BuildCheckCommand() {
    mScenarioMenu = mActions->BuildMenu(QStringLiteral("&Scenario"));
    mCheck = mActions->Action(QStringLiteral("scenario.check"));
    // The key belongs to this window alone: with several scenario windows
    // open, it checks the one that has the focus.
    mCheck->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(mCheck);
    connect(mCheck, &QAction::triggered, this, &frmScenarios::CheckScenario);
    mProblemPanel = new ScenarioProblemPanel(this);
    mProblemPanel->setFixedHeight(kProblemPanelHeight);
    mProblemPanel->hide();
    connect(mProblemPanel, &ScenarioProblemPanel::ProblemChosen, this, &frmScenarios::ShowProblem);
}

QWidget* frmScenarios::Page(int index) const {
    return index >= 0 && index < kPageCount ? mPages[index] : nullptr;
}

QSize frmScenarios::sizeHint() const {
    return FittedSize();
}

QSize frmScenarios::ContentSize() const {
    const int panel =
        mProblemPanel != nullptr && !mProblemPanel->isHidden() ? kProblemPanelHeight : 0;
    return QSize(PxX(kClientWidth), PxY(kClientHeight) + panel);
}

QSize frmScenarios::FittedSize() const {
    const QSize content = ContentSize();
    const QSize room = WorkspaceRoom::For(*this);
    if (!room.isValid()) return content;
    const int panel = content.height() - PxY(kClientHeight);
    return QSize(qMin(content.width(), qMax(room.width(), kLeastPagesWidth)),
                 qMin(content.height(), qMax(room.height(), panel + kLeastPagesHeight)));
}

void frmScenarios::FitToWorkspace() {
    const QSize size = FittedSize();
    setFixedSize(size);
    WorkspaceRoom::Resize(*this, size);
}

void frmScenarios::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // Shown in a workspace too small for it: the pages scroll instead of
    // standing out past the workspace's edge.
    if (size() != FittedSize()) FitToWorkspace();
}

// ---- Opening ----------------------------------------------------------------

void frmScenarios::CreateNewScenario() {
    Open();
}

bool frmScenarios::LoadScenario(const QString& path) {
    try {
        // A scenario kept with its map (as one opened from the file manager
        // often is) finds it beside itself when "Map Path" lacks it.
        mScenario->ReadFile(path, mServices.AppSettings().MapPath(),
                            VX_Scenario::MapSearch::AlsoBesideFile);
    } catch (const ScenarioError& error) {
        EditorPrompt& prompt = mServices.UserPrompt();
        prompt.Beep();
        const bool notScenario = error.Number() == ScenarioError::kNotAScenario;
        prompt.Message(notScenario ? NotAScenarioMessage(path) : ReadErrorText(error, path),
                       AppInfo::kTitle,
                       notScenario ? Prompt::Icon::Warning : Prompt::Icon::Critical);
        return false;
    }
    mFilePath = path;
    mMapAlreadyRead = mScenario->MapLoadResult() == VX_Scenario::MapLoad::Read;
    mMapFileRead = mScenario->MapFilePath();
    Open();
    return true;
}

void frmScenarios::Open() {
    mPlot->Load();
    QPalette black = mUnits->lblType()->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    mUnits->lblType()->setPalette(black);
    mUnits->lblType()->setText(QStringLiteral("Type: "));
    mUnits->lblPos()->setText(QStringLiteral("Pos: "));
    mUnits->lblOwner()->setText(QStringLiteral("Owner: "));
    mUnits->lblName()->setText(QStringLiteral("Name: "));
    mMapFolder = mServices.AppSettings().MapPath();
    // A map found beside the scenario rather than in "Map Path": the list
    // shows that folder, so the map stands selected in it.
    if (!mMapFileRead.isEmpty()) mMapFolder = QFileInfo(mMapFileRead).absolutePath();
    mScenario->SetMapFolder(mMapFolder);
    mSettings->ListMaps(mMapFolder);
    mPlayers->Load();
    mSettings->Load();
    mMapIndex = -1;
    ComboCodeList maps(*mSettings->cboMap());
    mOpening = true;
    // The file read, under its name on disk; else the name as the scenario
    // gives it, in any letter case.
    const QString onDisk = QFileInfo(mMapFileRead).fileName();
    const int exact = onDisk.isEmpty() ? -1
                                       : mSettings->cboMap()->findText(
                                             onDisk, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0)
        mSettings->cboMap()->setCurrentIndex(exact);
    else
        Scenarios::SelectByText(maps, mScenario->MapName);
    mOpening = false;
    mMapAlreadyRead = false;
    mMapFileRead.clear();
    mPlayers->FillPlayerList();
    if (mPlayers->lstPlayers()->count() > 0) mPlayers->lstPlayers()->setCurrentRow(0);
    mVictory->Load();
    mUnits->DrawUnitMaps(0, 0);
    setWindowTitle(Caption(mScenario->FileName));
    mScenario->SetSaved(true);
}

QString frmScenarios::Caption(const QString& fileName) {
    return QStringLiteral("Corvasso Scenario: ") +
           fileName.left(qMax<qsizetype>(0, fileName.size() - 4));
}

// ---- Tabs and keys ----------------------------------------------------------

void frmScenarios::TabClicked(int index) {
    if (index < 0 || index >= kPageCount) return;
    for (int i = 0; i < kPageCount; ++i) mPages[i]->setEnabled(i == index);
    mStack->setCurrentIndex(index);
    mStack->move(PxX(kPageLeft), PxY(kPageTop));
}

bool frmScenarios::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mSheet && event->type() == QEvent::Paint) {
        PaintTabFrame();
        return true;
    }
    // The workspace grew or shrank: a window that scrolls takes the room.
    if (watched == mWorkspace && event->type() == QEvent::Resize && isVisible() &&
        size() != FittedSize())
        FitToWorkspace();
    return ChildWindow::eventFilter(watched, event);
}

void frmScenarios::PaintTabFrame() {
    // The panel under the tab strip, as the style draws a tab widget's.
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(mSheet);
    frame.shape = mTabs->shape();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.tabBarSize = mTabs->sizeHint();
    frame.tabBarRect = mTabs->geometry();
    frame.selectedTabRect = mTabs->tabRect(mTabs->currentIndex()).translated(mTabs->pos());
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    const int top = mTabs->geometry().bottom() + 1 - overlap;
    frame.rect = QRect(0, top, mSheet->width(), mSheet->height() - top);
    QStylePainter painter(mSheet);
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void frmScenarios::NextTab() {
    mTabs->setCurrentIndex((mTabs->currentIndex() + 1) % mTabs->count());
}

void frmScenarios::BuildKeys() {
    // Ctrl+S is the frame's File > Save, which saves the active window; the
    // window's own key is Ctrl+Tab. Shortcuts act before the focused control
    // and the workspace (whose Ctrl+Tab steps through the windows) see the key.
    mActions = new CommandActions(mServices.Commands(), this);
    mNextTabKey = mActions->Make(QStringLiteral("scenario.nextTab"), [this] { NextTab(); });
}

bool frmScenarios::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) WatchSubWindow();
    return QWidget::event(event);
}

void frmScenarios::WatchSubWindow() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub == nullptr || sub == mSubWindow) return;
    mSubWindow = sub;
    if (mWorkspace) mWorkspace->removeEventFilter(this);
    mWorkspace = sub->mdiArea() != nullptr ? sub->mdiArea()->viewport() : nullptr;
    if (mWorkspace) mWorkspace->installEventFilter(this);
    // The key also answers while the workspace window itself has the focus,
    // as after a click on its title bar.
    sub->addAction(mNextTabKey);
    // A fixed-size window: no minimise or maximise box.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive)) mServices.SetActiveForm(mnFormNumber);
            });
}

// ---- Map change -------------------------------------------------------------

QString frmScenarios::MapChangeWarning() {
    return QStringLiteral(
               "Warning: Changing this selection will result in the loss of all units and any ") +
           QStringLiteral("player set to an invalid start point on the map.  It may also ") +
           QStringLiteral(
               "result in some invalid victory conditions.  Are you sure you want to do this?");
}

void frmScenarios::ChangeMap(int index) {
    if (index == mMapIndex || index < 0) return;
    VX_Scenario& s = *mScenario;
    QComboBox* list = mSettings->cboMap();
    if (mMapIndex != -1 &&
        (s.Players.Count() > 2 || s.Conditions.Count() > 0 || s.Units.Count() > 0)) {
        if (!mServices.UserPrompt().YesNo(MapChangeWarning(), AppInfo::kTitle,
                                          Prompt::Icon::Warning)) {
            list->setCurrentIndex(mMapIndex);
            return;
        }
    }
    const QString path = mMapFolder + QLatin1Char('/') + list->itemText(index);
    if (mOpening) {
        // Part of opening, not an edit. Opening a scenario file has just
        // read its map from this folder: the same file is not read again.
        s.MapName = list->itemText(index);
        if (s.Map() == nullptr)
            s.SetMap(std::make_unique<VX_Map>(mServices.NewCatalogue(), mServices.UserPrompt()));
        if (!(mMapAlreadyRead && QFileInfo(mMapFileRead).fileName() == s.MapName))
            s.NoteMapRead(s.Map()->ReadFile(path));
        ShowMap(index);
        return;
    }
    VX_Scenario::MapState next;
    next.name = list->itemText(index);
    next.map = s.ReadMap(path, next.load);
    if (next.load == VX_Scenario::MapLoad::Read || next.load == VX_Scenario::MapLoad::Truncated)
        next.filePath = path;
    // After the first map, what does not fit the new one goes with the
    // change; the list and the views follow as the step announces itself.
    ScenarioCommand::Push(std::make_unique<MapChangeCommand>(s, std::move(next), mMapIndex >= 0));
}

int frmScenarios::MapEntry(const QString& name) const {
    const QComboBox* list = mSettings->cboMap();
    const int exact = list->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : list->findText(name, Qt::MatchFixedString);
}

void frmScenarios::ShowMap(int index) {
    mMapIndex = index;
    // The list shows the players up to the new map's start points: also on
    // the first map taken after the scenario's own was missing, when the
    // list had been built on a map without any. Opening builds it itself.
    if (!mOpening) mPlayers->FillPlayerList();
    mUnits->MapSelected();
    mSettings->DrawPreview(mUnits->MainPicture());
    // While opening, the unit maps are drawn once the whole scenario is shown.
    if (!mOpening) mUnits->DrawUnitMaps(-1, -1);
}

// ---- Scenario check ---------------------------------------------------------

QString frmScenarios::CheckTitle() {
    return AppInfo::kTitle + QStringLiteral(" Scenario Validation");
}

void frmScenarios::CheckScenario() {
    mProblems = ScenarioCheck(*mScenario).Run();
    mServices.UserPrompt().Message(ScenarioCheck::Report(mProblems), CheckTitle(),
                                   Prompt::Icon::Information);
    mProblemPanel->SetProblems(mProblems);
    ShowProblemPanel();
    MarkUnitProblems();
}

void frmScenarios::ShowProblemPanel() {
    if (!mProblemPanel->isHidden()) return;
    // The window grows by the list and moves up where it would stand out
    // below the workspace; the pages keep their size and place, and scroll
    // where the workspace is too small for all.
    mProblemPanel->show();
    FitToWorkspace();
}

// Units off the map or of an owner who does not exist are ringed on the unit
// placement page while the list shows them.
void frmScenarios::MarkUnitProblems() {
    std::vector<QPoint> cells;
    for (const ScenarioProblem& p : mProblems) {
        if (p.kind == ScenarioProblem::Kind::UnitCell || p.kind == ScenarioProblem::Kind::UnitOwner)
            cells.push_back(p.cell);
    }
    mUnits->SetProblemCells(std::move(cells));
    mUnits->DrawUnitMaps(-1, -1);
}

void frmScenarios::ShowProblem(int index) {
    if (index < 0 || index >= mProblems.size()) return;
    const ScenarioProblem& p = mProblems.at(index);
    using Element = ScenarioProblem::Element;
    switch (p.element) {
        case Element::Player: {
            mTabs->setCurrentIndex(2);
            ListWidgetCodeList list(*mPlayers->lstPlayers());
            // A player whose number has no start point is not listed.
            if (!Scenarios::SelectByCode(list, p.number)) mPlayers->lstPlayers()->setCurrentRow(-1);
            break;
        }
        case Element::Condition: {
            mTabs->setCurrentIndex(4);
            ListWidgetCodeList list(*mVictory->lstVCond());
            Scenarios::SelectByCode(list, p.number);
            break;
        }
        case Element::Unit:
            mTabs->setCurrentIndex(3);
            mUnits->ShowCell(p.cell);
            break;
        case Element::Map:
            mTabs->setCurrentIndex(1);
            break;
        case Element::Scenario:
            mTabs->setCurrentIndex(2);
            break;
    }
}

// The delete itself asks nothing and leaves alliances and conditions as they
// are; the list's status says at once what still names the player.
void frmScenarios::NoteDeletedPlayer(int32_t number) {
    QStringList naming;
    for (const auto& player : mScenario->Players) {
        if (player->Ally == number)
            naming << QStringLiteral("player %1's alliance").arg(player->PID);
    }
    int position = 0;
    for (const auto& condition : mScenario->Conditions) {
        ++position;
        if (condition->PID == number) naming << QStringLiteral("condition %1").arg(position);
    }
    if (naming.isEmpty()) {
        if (!mProblemPanel->isHidden()) {
            mProblemPanel->SetStatus(
                QStringLiteral("Player %1 was deleted; nothing else names it.").arg(number));
            mDeleteNoteStep = mScenario->UndoStack().index();
        }
        return;
    }
    mProblemPanel->SetStatus(
        QStringLiteral("Player %1 was deleted, but %2 still %3 it. "
                       "Check Scenario (F7) lists what to mend.")
            .arg(number)
            .arg(naming.join(QStringLiteral(", ")),
                 naming.size() == 1 ? QStringLiteral("names") : QStringLiteral("name")));
    mDeleteNoteStep = mScenario->UndoStack().index();
    ShowProblemPanel();
}

void frmScenarios::DropStaleDeleteNote(int stackIndex) {
    // Undone, or gone past by another step: the player may be back.
    if (mDeleteNoteStep < 0 || stackIndex == mDeleteNoteStep) return;
    mDeleteNoteStep = -1;
    mProblemPanel->SetStatus(QString());
}

// ---- Saving -----------------------------------------------------------------

QString frmScenarios::SaveErrorText(const ScenarioError& error) {
    return QStringLiteral("Error saving file: %1 = %2")
        .arg(error.Number())
        .arg(error.Description());
}

QString frmScenarios::NotAScenarioMessage(const QString& path) {
    return QStringLiteral("Unable to open the scenario! This file is not a scenario: ") + path +
           QStringLiteral(
               "\nA scenario file holds lines such as VOD_VER10, FUNDS, MAP and PLAYER; "
               "this one holds none.");
}

QString frmScenarios::ReadErrorText(const ScenarioError& error, const QString& path) {
    QString text =
        QStringLiteral("Error %1: %2\n%3").arg(error.Number()).arg(error.Description(), path);
    // Where in the file the reading stopped, so the line can be found and mended.
    if (!error.Where().isEmpty()) text += QStringLiteral("\nAt ") + error.Where();
    return text;
}

QString frmScenarios::UnencodableQuestion(const QString& characters) {
    QStringList each;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const qsizetype n = characters.at(i).isHighSurrogate() ? 2 : 1;
        each << characters.mid(i, n);
        i += n - 1;
    }
    return QStringLiteral(
               "The game's scenario files cannot hold these characters: %1\n\n"
               "They will be saved as \"?\". Save anyway?")
        .arg(each.join(QLatin1Char(' ')));
}

// Typed text may hold characters the game's code page has no byte for; the
// writer would put "?" for them. The user is told which, once for them.
bool frmScenarios::MayLoseCharacters() {
    const QString lost = mScenario->Unencodable();
    if (lost.isEmpty()) return true;
    bool known = true;
    for (QChar c : lost) known = known && mAcceptedLoss.contains(c);
    if (known) return true;
    if (!mServices.UserPrompt().OkCancel(UnencodableQuestion(lost), AppInfo::kTitle,
                                         Prompt::Icon::Warning))
        return false;
    mAcceptedLoss += lost;
    return true;
}

bool frmScenarios::WriteTo(const QString& path) {
    if (!MayLoseCharacters()) return false;
    try {
        mScenario->SaveScenario(path);
    } catch (const ScenarioError& error) {
        EditorPrompt& prompt = mServices.UserPrompt();
        prompt.Beep();
        prompt.Message(SaveErrorText(error), AppInfo::kTitle, Prompt::Icon::Critical);
        return false;
    }
    ChangedFileQuestion::NoteWritten(mScenario->SavedStamp());
    mServices.NoteRecentFile(path);
    return true;
}

SaveFlow::Document frmScenarios::SaveDocument() {
    SaveFlow::Document document;
    document.path = mFilePath;
    document.stamp = mScenario->SavedStamp();
    document.request.startFolder = mServices.AppSettings().ScenarioPath();
    document.request.filter = ScenarioFilter();
    document.request.presetName = mScenario->FileName;
    document.request.defaultExtension = QStringLiteral("sce");
    document.write = [this](const QString& path) { return WriteTo(path); };
    return document;
}

bool frmScenarios::SaveScenario() {
    CommitPendingEdits();
    if (mFilePath.isEmpty()) return SaveScenarioAs();
    return !SaveFlow::Save(mServices.UserPrompt(), SaveDocument()).isEmpty();
}

bool frmScenarios::SaveScenarioAs() {
    CommitPendingEdits();
    const QString path = SaveFlow::SaveAs(mServices.UserPrompt(), SaveDocument());
    if (path.isEmpty()) return false;
    // The window takes the new name only once the file is written, so a
    // failed write leaves Save pointing where it pointed before.
    mFilePath = path;
    mScenario->FileName = QFileInfo(path).fileName();
    setWindowTitle(Caption(mScenario->FileName));
    mServices.AppSettings().RememberScenarioFolder(path);
    return true;
}

// ---- Recovery copies --------------------------------------------------------

bool frmScenarios::HasUnsavedWork() const {
    return !mScenario->Saved();
}

QByteArray frmScenarios::RecoveryText() const {
    return mScenario->FileText();
}

QString frmScenarios::DocumentName() const {
    return mScenario->FileName;
}

FileStamp frmScenarios::DocumentStamp() const {
    return mScenario->SavedStamp();
}

void frmScenarios::AdoptRecoveredDocument(const QString& path, const QString& name,
                                          const FileStamp& stamp) {
    // Read from the recovery copy, saved to the file it came from; that file
    // is compared with what the document knew of it before the crash.
    mFilePath = path;
    mScenario->SetSavedStamp(stamp);
    if (!name.isEmpty()) mScenario->FileName = name;
    setWindowTitle(Caption(mScenario->FileName));
    mScenario->SetSaved(false);
}

// ---- Closing ----------------------------------------------------------------

void frmScenarios::CommitPendingEdits() {
    mPlot->CommitScenarioName();
    mPlot->CommitPlotText();
    mSettings->CommitFunds();
}

QString frmScenarios::SaveChangesQuestion(const QString& scenarioName) {
    return QStringLiteral("Save changes to scenario: ") + scenarioName + QStringLiteral("?");
}

bool frmScenarios::QueryClose() {
    CommitPendingEdits();
    if (mScenario->Saved()) return true;
    const Prompt::Answer answer = mServices.UserPrompt().YesNoCancel(
        SaveChangesQuestion(mScenario->ScenarioName), AppInfo::kTitle, Prompt::Icon::Question);
    if (answer == Prompt::Answer::No) return true;
    if (answer == Prompt::Answer::Cancel) return false;
    // The work is only given up once it is safely written.
    return SaveScenarioAs();
}

void frmScenarios::closeEvent(QCloseEvent* event) {
    // The frame may have asked already, before it closed any window.
    if (TakeCloseAnswer() || QueryClose())
        event->accept();
    else
        event->ignore();
}
