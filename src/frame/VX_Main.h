#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "BlockInfo.h"
#include "CommandRegistry.h"
#include "FileCommands.h"
#include "MapWindowServices.h"
#include "RecentFiles.h"
#include "RegionClipboard.h"
#include "Settings.h"
#include "WindowOpener.h"

class BlockPalette;
class ChildWindow;
class CommandActions;
class DragLauncher;
class EditorPrompt;
class HistoryPanel;
class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class ScenarioWindowFactory;
class MapWindowFactory;
class VX_Map;
class RecoveryKeeper;
struct RecoveryCopy;

// The editor's frame: the block palette down the left, the one menu bar, the
// workspace with the map and scenario windows, and the window numbering.
// It owns the registry of every command; the active window adds its own
// menus to the bar and its own items to the File and Help menus.
// It makes map windows and has the scenario factory make scenario windows;
// once made, it knows every window only as a ChildWindow.
class VX_Main : public QMainWindow, public MapWindowServices, private WindowOpener {
    Q_OBJECT

public:
    // Makes a fresh catalogue: the palette's, and one for every map document.
    using CatalogueSource = std::function<BlockInfo()>;

    VX_Main(EditorPrompt& prompt, DragLauncher& launcher, CatalogueSource catalogues,
            QWidget* parent = nullptr);
    ~VX_Main() override;

    static QString Caption() { return QStringLiteral("Corvasso Map Editor"); }
    static QString HelpFailedMessage() {
        return QStringLiteral("Error: Unable to launch help file.");
    }
    static QString HelpTitle() { return QStringLiteral("VX Editor Help"); }
    static QString HelpPath();

    // Window numbering: how many numbered windows were made in this run, and
    // the number of the window last activated.
    int nFormCount() const { return mFormCount; }
    int nActiveForm() const override { return mActiveForm; }
    void SetActiveForm(int number) override { mActiveForm = number; }
    // Counts up and returns the new window number.
    int NextFormNumber() { return ++mFormCount; }

    // The services child windows get.
    EditorPrompt& UserPrompt() const override { return mPrompt; }
    CommandRegistry& Commands() override { return mRegistry; }
    // The frame's own actions: File, Window and Help.
    CommandActions& FrameActions() const { return *mActions; }
    DragLauncher& Launcher() const override { return mLauncher; }
    FileCommands& Files() override { return mFiles; }
    ::Settings& AppSettings() override { return mSettings; }
    BlockInfo NewCatalogue() const override { return mCatalogues(); }
    QWidget* DialogOwner() override { return this; }
    RegionClipboard* Regions() override { return &mRegionClipboard; }
    BlockPalette* Palette() const { return mPalette; }
    int16_t SelectedBlockType() const override;
    QMdiArea* Workspace() const { return mMdi; }
    // The map and scenario commands make their windows with these
    // factories; without one they make none.
    void SetMapWindows(std::unique_ptr<MapWindowFactory> factory);
    void SetScenarioWindows(std::unique_ptr<ScenarioWindowFactory> factory);

    // Puts a new, numbered map window with an empty square map into the
    // workspace.
    ChildWindow* CreateMapWindow(int side);
    // Reads a map file into a new window, which then goes into the
    // workspace, numbered; null (and no window) when the file is not a map.
    // Opened maps go to the front of File > Recent files.
    ChildWindow* OpenMapWindow(const QString& path);
    void NewScenarioWindow();
    // Opened scenarios go to the front of File > Recent files.
    void LoadScenarioWindow(const QString& path);
    // The files named on the command line: maps (.map) and scenarios (.sce),
    // each in its own window; a file that is not there or has another
    // extension is named in a message and skipped.
    void OpenFiles(const QStringList& paths);
    static QString FileNotFoundMessage(const QString& path) {
        return QStringLiteral("File not found: ") + path;
    }
    static QString UnknownFileMessage(const QString& path) {
        return QStringLiteral("RU_Ridudo opens maps (.map) and scenarios (.sce) only: ") + path;
    }
    static QString RecentFileGoneMessage(const QString& path) {
        return FileNotFoundMessage(path) +
               QStringLiteral("\nIt has been taken off the list of recent files.");
    }
    // Adds a child window and shows it.
    QMdiSubWindow* AddChild(ChildWindow& child);
    // Crash recovery: the keeper of this run's copies, the offer of what a
    // crashed run left (returns the number restored), and the opening of one
    // copy as a changed window under its own name (null when it failed).
    RecoveryKeeper& Recovery() const { return *mRecovery; }
    int OfferRecovery();
    ChildWindow* RestoreChild(const RecoveryCopy& copy);
    // The active child window; null when none.
    ChildWindow* ActiveChild() const;

    // Frame menus. Save and Save As are enabled while the active window
    // answers them.
    QAction* SaveAction() const { return mSave; }
    // Save as of the frame's menus (no key); a map window's has Ctrl+A.
    QAction* SaveAsAction() const { return mSaveAs; }
    QAction* ToolBarAction() const { return mViewToolBar; }
    // Help > How to use RU_Ridudo (F1), also in every dialog.
    QAction* HelpAction() const { return mHelp; }
    QMenu* FileMenu() const { return mFileMenu; }
    QMenu* WindowMenu() const { return mWindowMenu; }
    QMenu* HelpMenu() const { return mHelpMenu; }
    // View > History, shown while a window of the frame's menus (a scenario
    // window) is active; map windows carry the same item in their View menu.
    QMenu* ViewMenu() const { return mViewMenu; }
    HistoryPanel* History() const { return mHistory; }
    QAction* HistoryAction() override;
    // The menus the menu bar shows at the moment.
    QList<QMenu*> ShownMenus() const;
    // Save and Save As of the active child window.
    void SaveActiveChild();
    void SaveActiveChildAs();

    bool ToolBarVisible() const;
    bool ToggleToolBar();
    void ShowAbout();
    void ShowHelp();
    // Help > Find Command: a box that finds any enabled command by words of
    // its caption and runs it.
    void FindCommand();
    // Settings > Keyboard Shortcuts: the page that changes the keys.
    void ShowKeyboardShortcuts();
    // The commands Find Command offers now: the enabled ones of the frame
    // and of the active window that apply to it.
    QList<QAction*> RunnableCommands() const;
    // The Window menu lists the open windows, then View Tool Bar, Palette
    // district and the window commands.
    void FillWindowMenu();
    // Whether a command of the context is shown while a window of the other
    // is active (FrameMenus: none).
    static bool AppliesIn(CommandContext command, CommandContext window);

    // File > Recent files, newest first, as stored in the settings.
    RecentFiles RecentFileList() const;
    void NoteRecentFile(const QString& path) override;
    // The frame's submenu; every map window's File menu has one of its own.
    QMenu* RecentFilesMenu() const { return mRecentMenu; }
    // Rebuilds a Recent files submenu: one item per file ("&1 path"), greyed
    // out when the file is not there, then "&Clear list"; "(empty)" greyed
    // out when there are none.
    void FillRecentFilesMenu(QMenu* menu);
    // Opens one entry as File > Load would: a scenario (.sce) in a scenario
    // window, anything else as a map. A file gone since the menu opened is
    // named in a message and taken off the list.
    void OpenRecentFile(const QString& path);

    // Window > Cascade, Tile, Close (Ctrl+F4) and Close All.
    QAction* CascadeAction() const { return mCascade; }
    QAction* TileAction() const { return mTile; }
    QAction* CloseAction() const { return mCloseChild; }
    QAction* CloseAllAction() const { return mCloseAll; }
    // Asks every window as Exit does and closes them all; false (and every
    // window still open) when one was cancelled.
    bool CloseAllChildren();
    // Window > Palette district: "All districts", "Slum", "Middle class",
    // "Center", each with its class number (0 for all) as data.
    QMenu* DistrictMenu() const { return mDistrictMenu; }

    // "left,top,width,height" in twips, as stored at shut-down.
    QString PositionText() const;
    // Moves the frame to a stored position; false (and nothing moved) when the
    // text does not hold a usable position.
    bool RestorePosition(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Asks every child window whether it may close; false at the first Cancel.
    bool AskChildrenToClose();
    void BuildMenus();
    void BuildWindowCommands();
    void BuildDistrictMenu();
    // Listens to a new child window and fills the lists in its menus.
    void ConnectChild(ChildWindow& child);
    // Enables the commands that need a child window: Save and Save As with
    // an active one, the window commands with any. Run whenever the active
    // window changes or a window goes (`closing`, still listed then), so a
    // key finds its command in the right state before any menu was opened.
    void UpdateCommands(const QMdiSubWindow* closing = nullptr);
    // Reads a map file into a new window, as OpenMapWindow does, without
    // putting the file on the recent list.
    ChildWindow* ReadMapWindow(const QString& path);
    // WindowOpener: the windows of the file commands.
    void OpenMap(const QString& path) override { OpenMapWindow(path); }
    void CreateMap(int side) override;
    void CreateGeneratedMap(std::unique_ptr<VX_Map> map) override;
    void OpenScenario(const QString& path) override { LoadScenarioWindow(path); }
    void CreateScenario() override { NewScenarioWindow(); }
    // The bar: File, the window's menus, Window, its other menus, Help.
    void ShowMenus(const ChildWindow* child, bool history = false);
    // The File and Help items shown for the window's context, the window's
    // own actions standing in for the frame's of the same command.
    void LendItems(const ChildWindow* child);
    void ChildActivated(QMdiSubWindow* window);
    // The focus moved, maybe into a dialog: F1 goes with it.
    void FocusMoved(QWidget* old, QWidget* now);

    EditorPrompt& mPrompt;
    DragLauncher& mLauncher;
    CommandRegistry mRegistry;
    CommandActions* mActions = nullptr;
    // The window's actions standing in the frame's menus now.
    QList<QPair<QPointer<QMenu>, QPointer<QAction>>> mLent;
    // The window going away while the commands are recomputed.
    const QMdiSubWindow* mClosing = nullptr;
    RegionClipboard mRegionClipboard;
    CatalogueSource mCatalogues;
    ::Settings mSettings;
    FileCommands mFiles;
    std::unique_ptr<MapWindowFactory> mMapWindows;
    std::unique_ptr<ScenarioWindowFactory> mScenarioWindows;
    BlockPalette* mPalette = nullptr;
    QMdiArea* mMdi = nullptr;
    QMenu* mFileMenu = nullptr;
    QMenu* mWindowMenu = nullptr;
    QMenu* mSettingsMenu = nullptr;
    QMenu* mHelpMenu = nullptr;
    QMenu* mViewMenu = nullptr;
    HistoryPanel* mHistory = nullptr;
    bool mHistorySized = false;
    QAction* mSave = nullptr;
    QAction* mSaveAs = nullptr;
    QAction* mViewToolBar = nullptr;
    QAction* mHelp = nullptr;
    QMenu* mRecentMenu = nullptr;
    QMenu* mDistrictMenu = nullptr;
    QActionGroup* mDistricts = nullptr;
    QAction* mCascade = nullptr;
    QAction* mTile = nullptr;
    QAction* mCloseChild = nullptr;
    QAction* mCloseAll = nullptr;
    int mFormCount = 0;
    int mActiveForm = 0;
    std::unique_ptr<RecoveryKeeper> mRecovery;
};
