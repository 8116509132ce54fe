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
#include "CommandActions.h"
#include "EditorPrompt.h"
#include "HistoryPanel.h"
#include "MapWindowFactory.h"
#include "NumberText.h"
#include "ProgramCommands.h"
#include "RecoveryKeeper.h"
#include "ScenarioWindowFactory.h"
#include "ScreenTwips.h"
#include "VX_Map.h"
#include "WindowPlacement.h"
#include "frmAbout.h"
#include "frmFindCommand.h"
#include "frmKeyboardShortcuts.h"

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
      mRegistry(ProgramCommands()),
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

void VX_Main::SetMapWindows(std::unique_ptr<MapWindowFactory> factory) {
    if (factory) mMapWindows = std::move(factory);
}

void VX_Main::BuildMenus() {
    // The user's keys are in force from the first action made, and every
    // change is kept at once.
    mRegistry.TakeChangedKeysText(mSettings.CommandKeys());
    connect(&mRegistry, &CommandRegistry::KeysChanged, this,
            [this] { mSettings.SetCommandKeys(mRegistry.ChangedKeysText()); });
    mActions = new CommandActions(mRegistry, this);
    const auto make = [this](const char* id, std::function<void()> handler) {
        return mActions->Make(QLatin1String(id), std::move(handler));
    };
    make("file.loadMap", [this] { mFiles.OpenMap(); });
    make("file.loadScenario", [this] { mFiles.OpenScenario(); });
    make("file.newMap", [this] { mFiles.NewMap(); });
    make("file.generateCity", [this] { mFiles.GenerateCity(); });
    make("file.newScenario", [this] { mFiles.NewScenario(); });
    mSave = make("file.save", [this] { SaveActiveChild(); });
    // The map window's Save as has a key of its own; both save the same way.
    mSaveAs = make("file.saveAs", [this] { SaveActiveChildAs(); });
    make("map.saveAs", [this] { SaveActiveChildAs(); });
    make("file.exit", [this] { close(); });
    mViewToolBar = make("window.toolBar", [this] { ToggleToolBar(); });
    mViewToolBar->setChecked(true);
    mHelp = make("help.howTo", [this] { ShowHelp(); });
    make("settings.keyboard", [this] { ShowKeyboardShortcuts(); });
    make("help.findCommand", [this] { FindCommand(); });
    make("help.about", [this] { ShowAbout(); });
    make("map.about", [this] { ShowAbout(); });
    for (const char* id : {"file.save", "file.saveAs", "map.saveAs"}) {
        const ChildWindow::Command command = QByteArray(id).endsWith("saveAs")
                                                 ? ChildWindow::Command::SaveAs
                                                 : ChildWindow::Command::Save;
        mActions->EnableWhen(QLatin1String(id), [this, command] {
            const ChildWindow* child = ActiveChild();
            return child != nullptr && child->EnabledCommands().testFlag(command);
        });
    }

    mFileMenu = mActions->BuildMenu(QStringLiteral("&File"));
    mRecentMenu = mActions->Submenu(QStringLiteral("file.recent"));
    connect(mRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentFilesMenu(mRecentMenu); });

    mWindowMenu = new QMenu(QStringLiteral("&Window"), this);
    BuildDistrictMenu();
    BuildWindowCommands();
    // Filled now too, so Ctrl+F4 answers before the menu was ever opened.
    FillWindowMenu();
    connect(mWindowMenu, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });

    mViewMenu = new QMenu(tr("&View"), this);
    mViewMenu->addAction(HistoryAction());

    mSettingsMenu = mActions->BuildMenu(QStringLiteral("Se&ttings"));
    mHelpMenu = mActions->BuildMenu(QStringLiteral("&Help"));
    ShowMenus(nullptr);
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
    mCascade =
        mActions->Make(QStringLiteral("window.cascade"), [this] { mMdi->cascadeSubWindows(); });
    mTile = mActions->Make(QStringLiteral("window.tile"), [this] { mMdi->tileSubWindows(); });
    mCloseChild = mActions->Make(QStringLiteral("window.close"), [this] {
        // The window asks its own closing question.
        if (QMdiSubWindow* sub = mMdi->currentSubWindow()) sub->close();
    });
    mCloseAll = mActions->Make(QStringLiteral("window.closeAll"), [this] { CloseAllChildren(); });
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
    mClosing = closing;
    mActions->Refresh();
    mClosing = nullptr;
}

bool VX_Main::CloseAllChildren() {
    if (!AskChildrenToClose()) return false;
    mMdi->closeAllSubWindows();
    return mMdi->subWindowList().isEmpty();
}

void VX_Main::ShowMenus(const ChildWindow* child, bool history) {
    LendItems(child);
    // A window's Edit menu after File; View (History) for a window with a
    // history and no View menu of its own.
    QList<QMenu*> menus{mFileMenu};
    if (child != nullptr) menus += child->MenusAfterFile();
    if (history && (child == nullptr || child->WindowMenus().isEmpty())) menus << mViewMenu;
    if (child != nullptr) menus += child->WindowMenus();
    menus << mWindowMenu;
    if (child != nullptr) menus += child->ExtraMenus();
    menus << mSettingsMenu << mHelpMenu;
    QMenuBar* bar = menuBar();
    // Only the menus in the bar answer their shortcuts, so a map window's
    // Ctrl+P never reaches the frame while another window is active.
    bar->clear();
    for (QMenu* menu : menus) bar->addMenu(menu);
}

void VX_Main::LendItems(const ChildWindow* child) {
    for (const auto& [menu, item] : mLent)
        if (!menu.isNull() && !item.isNull()) menu->removeAction(item);
    mLent.clear();
    const CommandContext context = child != nullptr ? child->Context() : CommandContext::FrameMenus;
    const CommandActions* own = child != nullptr ? child->OwnCommands() : nullptr;
    for (QMenu* menu : {mFileMenu, mHelpMenu}) {
        for (QAction* item : menu->actions()) {
            QString id = item->objectName();
            const bool line = id.startsWith(CommandActions::LinePrefix());
            if (line) id.remove(0, CommandActions::LinePrefix().size());
            const CommandInfo* command = mRegistry.Find(id);
            if (command == nullptr) continue;
            bool shown = AppliesIn(command->context, context);
            // The window's own action of the command stands in for the frame's.
            QAction* lent = !line && own != nullptr ? own->Action(id) : nullptr;
            if (lent != nullptr && shown) {
                menu->insertAction(item, lent);
                mLent << qMakePair(QPointer<QMenu>(menu), QPointer<QAction>(lent));
                shown = false;
            }
            item->setVisible(shown);
        }
    }
}

bool VX_Main::AppliesIn(CommandContext command, CommandContext window) {
    switch (command) {
        case CommandContext::Program:
            return true;
        case CommandContext::FrameMenus:
            return window != CommandContext::MapWindow;
        case CommandContext::MapWindow:
        case CommandContext::Selection:
            return window == CommandContext::MapWindow;
        case CommandContext::ScenarioWindow:
            return window == CommandContext::ScenarioWindow;
    }
    return false;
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
    ShowMenus(child, mHistory->ShowFor(child));
}

ChildWindow* VX_Main::ActiveChild() const {
    QMdiSubWindow* sub = mMdi->currentSubWindow();
    return sub != nullptr && sub != mClosing ? AsChildWindow(sub->widget()) : nullptr;
}

void VX_Main::SaveActiveChild() {
    if (ChildWindow* child = ActiveChild()) child->Save();
}

void VX_Main::SaveActiveChildAs() {
    if (ChildWindow* child = ActiveChild()) child->SaveAs();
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

ChildWindow* VX_Main::CreateMapWindow(int side) {
    if (!mMapWindows) return nullptr;
    ChildWindow* window = mMapWindows->CreateNewMap(NextFormNumber(), side);
    if (window != nullptr) AddChild(*window);
    return window;
}

void VX_Main::CreateMap(int side) {
    CreateMapWindow(side);
}

void VX_Main::CreateGeneratedMap(std::unique_ptr<VX_Map> map) {
    if (!mMapWindows) return;
    ChildWindow* window = mMapWindows->CreateGeneratedMap(NextFormNumber(), std::move(map));
    if (window != nullptr) AddChild(*window);
}

ChildWindow* VX_Main::OpenMapWindow(const QString& path) {
    ChildWindow* window = ReadMapWindow(path);
    if (window != nullptr) NoteRecentFile(path);
    return window;
}

ChildWindow* VX_Main::ReadMapWindow(const QString& path) {
    if (!mMapWindows) return nullptr;
    ChildWindow* window = mMapWindows->LoadMap(path, [this] { return NextFormNumber(); });
    if (window != nullptr) AddChild(*window);
    return window;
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
    connect(&child, &ChildWindow::CaptionChanged, this, [this] { FillWindowMenu(); });
    FillWindowMenu();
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

QList<QAction*> VX_Main::RunnableCommands() const {
    const ChildWindow* child = ActiveChild();
    const CommandContext context = child != nullptr ? child->Context() : CommandContext::FrameMenus;
    CommandActions* own = child != nullptr ? child->OwnCommands() : nullptr;
    QList<QAction*> runnable;
    const auto take = [&](CommandActions& actions) {
        for (QAction* action : actions.Actions()) {
            const CommandInfo* command = mRegistry.Find(action->objectName());
            if (command == nullptr || command->id == QLatin1String("help.findCommand")) continue;
            if (!action->isEnabled() || !AppliesIn(command->context, context)) continue;
            // The window's own action of a command stands for the frame's.
            if (&actions == mActions && own != nullptr && own->Action(command->id) != nullptr)
                continue;
            runnable << action;
        }
    };
    take(*mActions);
    if (own != nullptr) take(*own);
    return runnable;
}

void VX_Main::ShowKeyboardShortcuts() {
    frmKeyboardShortcuts page(mRegistry, mPrompt, this);
    mPrompt.ShowModal(page);
}

void VX_Main::FindCommand() {
    frmFindCommand box(RunnableCommands(), this);
    mPrompt.ShowModal(box);
    // Run once the box is gone, on the window that was active.
    if (QAction* chosen = box.Chosen()) chosen->trigger();
}

void VX_Main::ShowHelp() {
    if (mPrompt.OpenDocument(HelpPath())) return;
    mPrompt.Beep();
    mPrompt.Message(HelpFailedMessage(), HelpTitle(), Prompt::Icon::Warning);
}

void VX_Main::FillWindowMenu() {
    QMenu* menu = mWindowMenu;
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
    menu->addAction(mViewToolBar);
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
