#include "VX_Main.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "AppInfo.h"
#include "BlockPalette.h"
#include "ChildWindow.h"
#include "EditorPrompt.h"
#include "HistoryPanel.h"
#include "NumberText.h"
#include "RecoveryKeeper.h"
#include "ScenarioWindowFactory.h"
#include "ScreenTwips.h"
#include "VX_Map_2d.h"
#include "WindowPlacement.h"
#include "frmAbout.h"

namespace {

// The frame's designed place and size, in twips.
constexpr int kLeft = 60;
constexpr int kTop = 690;
constexpr int kWidth = 9390;
constexpr int kHeight = 3315;
// The History panel's first width, in pixels.
constexpr int kHistoryWidth = 190;

}  // namespace

VX_Main::VX_Main(EditorPrompt& prompt, DragLauncher& launcher, CatalogueSource catalogues,
                 QWidget* parent)
    : QMainWindow(parent),
      mPrompt(prompt),
      mLauncher(launcher),
      mCatalogues(std::move(catalogues)),
      mFiles(*this, *this, prompt, mSettings) {
    setObjectName(QStringLiteral("VX_Main"));
    setWindowTitle(Caption());
    const int tx = ScreenTwips::PerPixelX();
    const int ty = ScreenTwips::PerPixelY();
    setGeometry(kLeft / tx, kTop / ty, kWidth / tx, kHeight / ty);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    mPalette = new BlockPalette(mCatalogues(), launcher, central);
    mMdi = new QMdiArea(central);
    mMdi->setObjectName(QStringLiteral("mdiArea"));
    mMdi->setBackground(palette().brush(QPalette::Dark));
    row->addWidget(mPalette);
    row->addWidget(mMdi, 1);
    setCentralWidget(central);
    connect(mMdi, &QMdiArea::subWindowActivated, this, &VX_Main::ChildActivated);
    // A palette drag's outline takes the zoom of the map window used last.
    mPalette->SetDropZoom([this] {
        const QList<QMdiSubWindow*> used = mMdi->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = used.crbegin(); it != used.crend(); ++it) {
            const ChildWindow* child = AsChildWindow((*it)->widget());
            if (child != nullptr && child->PictureZoom() > 0) return child->PictureZoom();
        }
        return 1;
    });
    // The History panel waits, hidden, beside the workspace; shown the first
    // time, it takes no more room than its steps' names need.
    mHistory = new HistoryPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, mHistory);
    mHistory->hide();
    connect(mHistory, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (!shown || mHistorySized) return;
        mHistorySized = true;
        resizeDocks({mHistory}, {kHistoryWidth}, Qt::Horizontal);
    });
    BuildMenus();
    connect(qApp, &QApplication::focusChanged, this, &VX_Main::FocusMoved);
    mRecovery = std::make_unique<RecoveryKeeper>(prompt);
}

VX_Main::~VX_Main() {
    // Child windows going away during destruction must not reach the menus,
    // nor the focus moving on.
    disconnect(mMdi, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    // Closed windows waiting for their deferred delete are no longer in the
    // workspace's list but are still its children: they go now, too.
    for (QMdiSubWindow* sub : mMdi->findChildren<QMdiSubWindow*>()) {
        disconnect(sub, nullptr, this, nullptr);
        if (QWidget* window = sub->widget()) disconnect(window, nullptr, this, nullptr);
    }
}

QString VX_Main::HelpPath() {
    return AppInfo::ProgramFolder() + QStringLiteral("/Help/VXE_Help.html");
}

int16_t VX_Main::SelectedBlockType() const {
    return mPalette->SelectedBlockType();
}

void VX_Main::SetScenarioWindows(std::unique_ptr<ScenarioWindowFactory> factory) {
    if (factory) mScenarioWindows = std::move(factory);
}

void VX_Main::BuildMenus() {
    mFileMenu = new QMenu(QStringLiteral("&File"), this);
    QMenu* load = mFileMenu->addMenu(QStringLiteral("&Load"));
    connect(load->addAction(QStringLiteral("&Map")), &QAction::triggered, this,
            [this] { mFiles.OpenMap(); });
    connect(load->addAction(QStringLiteral("&Scenario")), &QAction::triggered, this,
            [this] { mFiles.OpenScenario(); });
    QMenu* create = mFileMenu->addMenu(QStringLiteral("&Create"));
    connect(create->addAction(QStringLiteral("&Map")), &QAction::triggered, this,
            [this] { mFiles.NewMap(); });
    connect(create->addAction(QStringLiteral("&Generate City\u2026")), &QAction::triggered, this,
            [this] { mFiles.GenerateCity(); });
    connect(create->addAction(QStringLiteral("&Scenario")), &QAction::triggered, this,
            [this] { mFiles.NewScenario(); });
    mFileMenu->addSeparator();
    mSave = mFileMenu->addAction(QStringLiteral("&Save"));
    mSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mSave->setEnabled(false);
    connect(mSave, &QAction::triggered, this, &VX_Main::SaveActiveChild);
    mSaveAs = mFileMenu->addAction(QStringLiteral("Save &as"));
    mSaveAs->setEnabled(false);
    connect(mSaveAs, &QAction::triggered, this, &VX_Main::SaveActiveChildAs);
    mFileMenu->addSeparator();
    mRecentMenu = mFileMenu->addMenu(QStringLiteral("Recent &files"));
    connect(mRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentFilesMenu(mRecentMenu); });
    mFileMenu->addSeparator();
    connect(mFileMenu->addAction(QStringLiteral("E&xit")), &QAction::triggered, this,
            &QWidget::close);

    mWindowMenu = new QMenu(QStringLiteral("&Window"), this);
    mViewToolBar = new QAction(QStringLiteral("View &Tool Bar"), this);
    mViewToolBar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mViewToolBar->setCheckable(true);
    mViewToolBar->setChecked(true);
    connect(mViewToolBar, &QAction::triggered, this, [this] { ToggleToolBar(); });
    BuildDistrictMenu();
    BuildWindowCommands();
    // Filled now too, so Ctrl+F4 answers before the menu was ever opened.
    FillWindowMenu(mWindowMenu, mViewToolBar);
    connect(mWindowMenu, &QMenu::aboutToShow, this,
            [this] { FillWindowMenu(mWindowMenu, mViewToolBar); });

    mHelpMenu = new QMenu(QStringLiteral("&Help"), this);
    mHelp = mHelpMenu->addAction(QStringLiteral("&How to use RU_Ridudo"));
    mHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(mHelp, &QAction::triggered, this, &VX_Main::ShowHelp);
    QAction* about = mHelpMenu->addAction(QStringLiteral("&About RU_Ridudo"));
    about->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(about, &QAction::triggered, this, &VX_Main::ShowAbout);

    mViewMenu = new QMenu(tr("&View"), this);
    mViewMenu->addAction(HistoryAction());

    ShowMenus({mFileMenu, mWindowMenu, mHelpMenu});
}

QAction* VX_Main::HistoryAction() {
    return mHistory->ToggleAction();
}

void VX_Main::BuildDistrictMenu() {
    mDistrictMenu = new QMenu(QStringLiteral("Palette &district"), this);
    mDistricts = new QActionGroup(this);
    const QList<QPair<QString, int>> districts = {{QStringLiteral("&All districts"), 0},
                                                  {QStringLiteral("&Slum"), 1},
                                                  {QStringLiteral("&Middle class"), 2},
                                                  {QStringLiteral("&Center"), 3}};
    for (const auto& [text, district] : districts) {
        QAction* item = mDistrictMenu->addAction(text);
        item->setCheckable(true);
        item->setChecked(district == 0);
        item->setData(district);
        mDistricts->addAction(item);
    }
    connect(mDistricts, &QActionGroup::triggered, this,
            [this](QAction* item) { mPalette->SetDistrict(item->data().toInt()); });
}

void VX_Main::BuildWindowCommands() {
    // One set of items, shown in the Window menu of whichever menu bar is up;
    // only that menu bar answers the shortcut.
    mCascade = new QAction(QStringLiteral("&Cascade"), this);
    connect(mCascade, &QAction::triggered, mMdi, &QMdiArea::cascadeSubWindows);
    mTile = new QAction(QStringLiteral("T&ile"), this);
    connect(mTile, &QAction::triggered, mMdi, &QMdiArea::tileSubWindows);
    mCloseChild = new QAction(QStringLiteral("Cl&ose"), this);
    mCloseChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(mCloseChild, &QAction::triggered, this, [this] {
        // The window asks its own closing question.
        if (QMdiSubWindow* sub = mMdi->currentSubWindow()) sub->close();
    });
    mCloseAll = new QAction(QStringLiteral("Close &All"), this);
    connect(mCloseAll, &QAction::triggered, this, [this] { CloseAllChildren(); });
    UpdateCommands();
}

void VX_Main::FocusMoved(QWidget* /*old*/, QWidget* now) {
    // A modal dialog shuts the frame's keys off; F1 opens the help page from
    // every dialog all the same.
    QWidget* window = now != nullptr ? now->window() : nullptr;
    if (qobject_cast<QDialog*>(window) == nullptr || window->actions().contains(mHelp)) return;
    window->addAction(mHelp);
}

void VX_Main::UpdateCommands(const QMdiSubWindow* closing) {
    // A window being destroyed may still be listed by the workspace.
    QList<QMdiSubWindow*> windows = mMdi->subWindowList();
    windows.removeAll(const_cast<QMdiSubWindow*>(closing));
    const bool any = !windows.isEmpty();
    for (QAction* item : {mCascade, mTile, mCloseChild, mCloseAll}) item->setEnabled(any);
    QMdiSubWindow* current = mMdi->currentSubWindow();
    const ChildWindow* child =
        current != nullptr && current != closing ? AsChildWindow(current->widget()) : nullptr;
    const ChildWindow::Commands commands =
        child != nullptr ? child->EnabledCommands() : ChildWindow::Commands();
    mSave->setEnabled(commands.testFlag(ChildWindow::Command::Save));
    mSaveAs->setEnabled(commands.testFlag(ChildWindow::Command::SaveAs));
}

bool VX_Main::IsOwnWindowMenu(const QMenu* menu) const {
    if (menu == mWindowMenu) return true;
    for (QMdiSubWindow* sub : mMdi->subWindowList()) {
        const ChildWindow* child = AsChildWindow(sub->widget());
        if (child != nullptr && child->WindowListMenu() == menu) return true;
    }
    return false;
}

bool VX_Main::CloseAllChildren() {
    if (!AskChildrenToClose()) return false;
    mMdi->closeAllSubWindows();
    return mMdi->subWindowList().isEmpty();
}

void VX_Main::ShowMenus(const QList<QMenu*>& menus) {
    QMenuBar* bar = menuBar();
    // Only the menus in the bar answer their shortcuts, so a map window's
    // Ctrl+S never reaches the frame's and the other way round.
    bar->clear();
    for (QMenu* menu : menus) bar->addMenu(menu);
}

QList<QMenu*> VX_Main::ShownMenus() const {
    QList<QMenu*> menus;
    for (QAction* action : menuBar()->actions()) {
        if (action->menu() != nullptr) menus << action->menu();
    }
    return menus;
}

void VX_Main::ChildActivated(QMdiSubWindow* window) {
    ChildWindow* child = window != nullptr ? AsChildWindow(window->widget()) : nullptr;
    if (child != nullptr) mActiveForm = child->FormNumber();
    UpdateCommands();
    const bool history = mHistory->ShowFor(child);
    const QList<QMenu*> menus = child != nullptr ? child->WindowMenus() : QList<QMenu*>();
    if (!menus.isEmpty()) {
        ShowMenus(menus);
        return;
    }
    // With no window, the frame's menus alone; with a scenario window, its
    // Edit menu after File, then View (History) for a window with a
    // history, and its Scenario menu before Help.
    QList<QMenu*> own{mFileMenu};
    if (child != nullptr) own << child->MenusAfterFile();
    if (history) own << mViewMenu;
    own << mWindowMenu;
    if (child != nullptr) own << child->ExtraMenus();
    ShowMenus(own << mHelpMenu);
}

ChildWindow* VX_Main::ActiveChild() const {
    QMdiSubWindow* sub = mMdi->currentSubWindow();
    return sub != nullptr ? AsChildWindow(sub->widget()) : nullptr;
}

void VX_Main::SaveActiveChild() {
    if (ChildWindow* child = ActiveChild()) child->Save();
}

void VX_Main::SaveActiveChildAs() {
    if (ChildWindow* child = ActiveChild()) child->SaveAs();
}

QList<VX_Map_2d*> VX_Main::MapWindows() const {
    QList<VX_Map_2d*> windows;
    for (QMdiSubWindow* sub : mMdi->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* map = qobject_cast<VX_Map_2d*>(sub->widget())) windows << map;
    }
    return windows;
}

QMdiSubWindow* VX_Main::AddChild(ChildWindow& child) {
    QWidget* widget = child.Widget();
    QMdiSubWindow* sub = mMdi->addSubWindow(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The window commands follow the number of windows also when the last
    // one closes and no other is activated.
    connect(sub, &QObject::destroyed, this,
            [this, sub] { UpdateCommands(static_cast<QMdiSubWindow*>(sub)); });
    // The workspace gives each window's own system menu a Close on Ctrl+F4
    // and Ctrl+W; the frame's Window > Close is the one command on its key,
    // and the program's keys are those its menus show.
    if (QMenu* system = sub->systemMenu()) {
        for (QAction* item : system->actions()) item->setShortcuts({});
    }
    sub->show();
    ConnectChild(child);
    mRecovery->Register(child);
    // The window's own wish, but never larger than the workspace; the frame
    // and title bar are known once the window is shown.
    const QSize extra = sub->size() - widget->size();
    const QSize wanted = widget->sizeHint().expandedTo(QSize(200, 120)) + extra;
    const QSize room = mMdi->viewport()->size();
    // The workspace placed the window for its first size; the whole of it,
    // title bar and all, goes inside the workspace.
    sub->setGeometry(WindowPlacement::Inside(QRect(sub->pos(), wanted), room));
    mMdi->setActiveSubWindow(sub);
    return sub;
}

VX_Map_2d* VX_Main::CreateMapWindow() {
    auto* window = new VX_Map_2d(*this);
    window->SetFormNumber(NextFormNumber());
    AddChild(*window);
    return window;
}

void VX_Main::CreateMap(int side) {
    CreateMapWindow()->CreateNewMap(side);
}

void VX_Main::CreateGeneratedMap(std::unique_ptr<VX_Map> map) {
    CreateMapWindow()->CreateGeneratedMap(std::move(map));
}

VX_Map_2d* VX_Main::OpenMapWindow(const QString& path) {
    VX_Map_2d* window = ReadMapWindow(path);
    if (window != nullptr) NoteRecentFile(path);
    return window;
}

VX_Map_2d* VX_Main::ReadMapWindow(const QString& path) {
    // Read first and show after, so no empty window stands behind the
    // reader's messages.
    auto window = std::make_unique<VX_Map_2d>(*this);
    if (window->ReadMapFromFile(path) == VX_Map::ReadResult::NotAMap) return nullptr;
    window->SetFormNumber(NextFormNumber());
    AddChild(*window);
    return window.release();
}

void VX_Main::NewScenarioWindow() {
    if (!mScenarioWindows) return;
    const int number = NextFormNumber();
    if (ChildWindow* window = mScenarioWindows->CreateNewScenario(number)) AddChild(*window);
}

void VX_Main::LoadScenarioWindow(const QString& path) {
    if (!mScenarioWindows) return;
    const int number = NextFormNumber();
    ChildWindow* window = mScenarioWindows->LoadScenario(number, path);
    if (window == nullptr) return;
    AddChild(*window);
    NoteRecentFile(path);
}

void VX_Main::OpenFiles(const QStringList& names) {
    for (const QString& name : names) {
        // A name relative to the folder the program was started in: the
        // windows show, remember and save under the full name.
        const QString path = name.isEmpty() ? name : QFileInfo(name).absoluteFilePath();
        if (!QFileInfo(path).isFile()) {
            mPrompt.Message(FileNotFoundMessage(path), AppInfo::kTitle, Prompt::Icon::Warning);
        } else if (RecentFiles::IsScenario(path)) {
            LoadScenarioWindow(path);
        } else if (path.endsWith(QLatin1String(".map"), Qt::CaseInsensitive)) {
            OpenMapWindow(path);
        } else {
            mPrompt.Message(UnknownFileMessage(path), AppInfo::kTitle, Prompt::Icon::Warning);
        }
    }
}

RecentFiles VX_Main::RecentFileList() const {
    return RecentFiles(mSettings.RecentFiles());
}

void VX_Main::NoteRecentFile(const QString& path) {
    // Read, changed and written at once, so two running editors keep one list.
    RecentFiles list = RecentFileList();
    list.Add(path);
    mSettings.SetRecentFiles(list.Paths());
}

void VX_Main::FillRecentFilesMenu(QMenu* menu) {
    menu->clear();
    const QStringList paths = RecentFileList().Paths();
    if (paths.isEmpty()) {
        menu->addAction(QStringLiteral("(empty)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QAction* item = menu->addAction(RecentFiles::MenuText(i, path));
        // A file that is gone stays listed, greyed out, until the list is
        // cleared or newer files push it off.
        item->setEnabled(QFileInfo(path).isFile());
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("&Clear list")), &QAction::triggered, this,
            [this] { mSettings.SetRecentFiles({}); });
}

void VX_Main::OpenRecentFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        RecentFiles list = RecentFileList();
        list.Remove(path);
        mSettings.SetRecentFiles(list.Paths());
        mPrompt.Message(RecentFileGoneMessage(path), AppInfo::kTitle, Prompt::Icon::Warning);
        return;
    }
    // As File > Load: the dialogs of the next commands start in its folder.
    if (RecentFiles::IsScenario(path)) {
        mSettings.RememberScenarioFolder(path);
        LoadScenarioWindow(path);
    } else {
        OpenMapWindow(path);
        mSettings.RememberMapFolder(path);
    }
}

void VX_Main::ConnectChild(ChildWindow& child) {
    connect(&child, &ChildWindow::CommandsChanged, this, [this] { UpdateCommands(); });
    connect(&child, &ChildWindow::CaptionChanged, this, &VX_Main::RefreshWindowLists);
    if (QMenu* recent = child.RecentFilesMenu())
        connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentFilesMenu(recent); });
    if (QMenu* list = child.WindowListMenu()) {
        QAction* toolBar = child.ToolBarItem() != nullptr ? child.ToolBarItem() : mViewToolBar;
        connect(list, &QMenu::aboutToShow, this,
                [this, list, toolBar] { FillWindowMenu(list, toolBar); });
    }
    RefreshWindowLists();
}

void VX_Main::RefreshWindowLists() {
    FillWindowMenu(mWindowMenu, mViewToolBar);
    for (QMdiSubWindow* sub : mMdi->subWindowList()) {
        const ChildWindow* child = AsChildWindow(sub->widget());
        QMenu* list = child != nullptr ? child->WindowListMenu() : nullptr;
        if (list == nullptr) continue;
        FillWindowMenu(list, child->ToolBarItem() != nullptr ? child->ToolBarItem() : mViewToolBar);
    }
}

int VX_Main::OfferRecovery() {
    return mRecovery->OfferLeftCopies(
        [this](const RecoveryCopy& copy) { return RestoreChild(copy); }, this);
}

ChildWindow* VX_Main::RestoreChild(const RecoveryCopy& copy) {
    ChildWindow* child = nullptr;
    if (copy.kind == RecoveryCopy::MapKind()) {
        // A recovery copy is no file of the user's: not for the recent list.
        child = ReadMapWindow(copy.copyPath);
    } else if (copy.kind == RecoveryCopy::ScenarioKind() && mScenarioWindows) {
        child = mScenarioWindows->LoadScenario(NextFormNumber(), copy.copyPath);
        if (child != nullptr) AddChild(*child);
    }
    if (child != nullptr) child->AdoptRecoveredDocument(copy.originalPath, copy.name, copy.stamp);
    return child;
}

bool VX_Main::ToolBarVisible() const {
    return !mPalette->isHidden();
}

bool VX_Main::ToggleToolBar() {
    const bool show = mPalette->isHidden();
    mPalette->setVisible(show);
    mViewToolBar->setChecked(show);
    return show;
}

void VX_Main::ShowAbout() {
    frmAbout about(mPrompt, SystemInfoTool(), this);
    mPrompt.ShowModal(about);
}

void VX_Main::ShowHelp() {
    if (mPrompt.OpenDocument(HelpPath())) return;
    mPrompt.Beep();
    mPrompt.Message(HelpFailedMessage(), HelpTitle(), Prompt::Icon::Warning);
}

void VX_Main::FillWindowMenu(QMenu* menu, QAction* viewToolBar) {
    menu->clear();
    const QList<QMdiSubWindow*> windows = mMdi->subWindowList(QMdiArea::CreationOrder);
    int n = 0;
    for (QMdiSubWindow* sub : windows) {
        ++n;
        QString text = sub->windowTitle();
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(text)
                                                 : QStringLiteral("%1 %2").arg(n).arg(text));
        action->setCheckable(true);
        action->setChecked(sub == mMdi->currentSubWindow());
        connect(action, &QAction::triggered, this, [this, sub] { mMdi->setActiveSubWindow(sub); });
    }
    if (!windows.isEmpty()) menu->addSeparator();
    menu->addAction(viewToolBar);
    if (!IsOwnWindowMenu(menu)) return;
    menu->addMenu(mDistrictMenu);
    menu->addSeparator();
    menu->addActions({mCascade, mTile, mCloseChild, mCloseAll});
}

QString VX_Main::PositionText() const {
    const int tx = ScreenTwips::PerPixelX();
    const int ty = ScreenTwips::PerPixelY();
    const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
    return QStringLiteral("%1,%2,%3,%4")
        .arg(x() * tx)
        .arg(y() * ty)
        .arg(r.width() * tx)
        .arg(r.height() * ty);
}

bool VX_Main::RestorePosition(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = NumberText::ToInt32(NumberText::LeadingValue(parts.at(i)));
    if (values[2] <= 0 || values[3] <= 0) return false;
    const int tx = ScreenTwips::PerPixelX();
    const int ty = ScreenTwips::PerPixelY();
    move(values[0] / tx, values[1] / ty);
    resize(values[2] / tx, values[3] / ty);
    return true;
}

bool VX_Main::AskChildrenToClose() {
    // Every window is asked before any closes, so a Cancel anywhere leaves
    // every window open and no later window is asked.
    const QList<QMdiSubWindow*> windows = mMdi->subWindowList(QMdiArea::CreationOrder);
    QList<ChildWindow*> children;
    for (QMdiSubWindow* sub : windows) {
        ChildWindow* child = AsChildWindow(sub->widget());
        if (child == nullptr) continue;
        // The window a question is about stands in front while it is asked:
        // two windows can ask the same words (scenarios of the same name).
        if (child->HasUnsavedWork()) mMdi->setActiveSubWindow(sub);
        if (!child->QueryClose()) return false;
        children << child;
    }
    for (ChildWindow* child : children) child->MarkCloseAnswered();
    return true;
}

void VX_Main::closeEvent(QCloseEvent* event) {
    if (!AskChildrenToClose()) {
        event->ignore();
        return;
    }
    mMdi->closeAllSubWindows();
    if (!mMdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    mSettings.SetWindowPosition(PositionText());
    mRecovery->EndRun();
    event->accept();
}
