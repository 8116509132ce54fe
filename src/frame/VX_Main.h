#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>

#include "BlockInfo.h"
#include "FileCommands.h"
#include "MapWindowServices.h"
#include "RecentFiles.h"
#include "RegionClipboard.h"
#include "Settings.h"
#include "WindowOpener.h"

class BlockPalette;
class ChildWindow;
class DragLauncher;
class EditorPrompt;
class HistoryPanel;
class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class ScenarioWindowFactory;
class VX_Map_2d;
class RecoveryKeeper;
struct RecoveryCopy;

// The editor's frame: the block palette down the left, the frame menus, the
// workspace with the map and scenario windows, and the window numbering.
// The active map window's menus replace the frame's while it is active.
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
    DragLauncher& Launcher() const override { return mLauncher; }
    FileCommands& Files() override { return mFiles; }
    ::Settings& AppSettings() override { return mSettings; }
    BlockInfo NewCatalogue() const override { return mCatalogues(); }
    QWidget* DialogOwner() override { return this; }
    void CloseProgram() override { close(); }
    RegionClipboard* Regions() override { return &mRegionClipboard; }
    BlockPalette* Palette() const { return mPalette; }
    int16_t SelectedBlockType() const override;
    QMdiArea* Workspace() const { return mMdi; }
    QList<VX_Map_2d*> MapWindows() const;
    // The scenario commands make their windows with this factory; without
    // one they make none.
    void SetScenarioWindows(std::unique_ptr<ScenarioWindowFactory> factory);

    // Puts a new, numbered map window into the workspace.
    VX_Map_2d* CreateMapWindow();
    // Reads a map file into a new window, which then goes into the
    // workspace, numbered; null (and no window) when the file is not a map.
    // Opened maps go to the front of File > Recent files.
    VX_Map_2d* OpenMapWindow(const QString& path);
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

    bool ToolBarVisible() const override;
    bool ToggleToolBar() override;
    void ShowAbout() override;
    void ShowHelp() override;
    // The frame's Window menu and every child window's window list menu list
    // the open windows, then View Tool Bar, Palette district and the window
    // commands; any other menu gets the windows and its View Tool Bar item
    // only.
    void FillWindowMenu(QMenu* menu, QAction* viewToolBar);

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
    // Refills every window list, so each shows the windows and captions of
    // now and its Ctrl+F4 answers before the menu was ever opened.
    void RefreshWindowLists();
    bool IsOwnWindowMenu(const QMenu* menu) const;
    // Enables the commands that need a child window: Save and Save As with
    // an active one, the window commands with any. Run whenever the active
    // window changes or a window goes (`closing`, still listed then), so a
    // key finds its command in the right state before any menu was opened.
    void UpdateCommands(const QMdiSubWindow* closing = nullptr);
    // Reads a map file into a new window, as OpenMapWindow does, without
    // putting the file on the recent list.
    VX_Map_2d* ReadMapWindow(const QString& path);
    // WindowOpener: the windows of the file commands.
    void OpenMap(const QString& path) override { OpenMapWindow(path); }
    void CreateMap(int side) override;
    void CreateGeneratedMap(std::unique_ptr<VX_Map> map) override;
    void OpenScenario(const QString& path) override { LoadScenarioWindow(path); }
    void CreateScenario() override { NewScenarioWindow(); }
    void ShowMenus(const QList<QMenu*>& menus);
    void ChildActivated(QMdiSubWindow* window);
    // The focus moved, maybe into a dialog: F1 goes with it.
    void FocusMoved(QWidget* old, QWidget* now);

    EditorPrompt& mPrompt;
    DragLauncher& mLauncher;
    RegionClipboard mRegionClipboard;
    CatalogueSource mCatalogues;
    ::Settings mSettings;
    FileCommands mFiles;
    std::unique_ptr<ScenarioWindowFactory> mScenarioWindows;
    BlockPalette* mPalette = nullptr;
    QMdiArea* mMdi = nullptr;
    QMenu* mFileMenu = nullptr;
    QMenu* mWindowMenu = nullptr;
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
