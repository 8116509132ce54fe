#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>

#include "BlockInfo.h"
#include "FileCommands.h"
#include "MapWindowServices.h"
#include "Settings.h"

class BlockPalette;
class ChildWindow;
class DragLauncher;
class EditorPrompt;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class ScenarioWindowFactory;
class VX_Map_2d;

// The editor's frame: the block palette down the left, the frame menus, the
// workspace with the map and scenario windows, and the window numbering.
// The active map window's menus replace the frame's while it is active.
class VX_Main : public QMainWindow, public MapWindowServices {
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
    VX_Map_2d* OpenMapWindow(const QString& path);
    void NewScenarioWindow();
    void LoadScenarioWindow(const QString& path);
    // Adds a child window and shows it.
    QMdiSubWindow* AddChild(ChildWindow& child);
    // The active child window; null when none.
    ChildWindow* ActiveChild() const;

    // Frame menus.
    QAction* SaveAction() const { return mSave; }
    QAction* SaveAsAction() const { return mSaveAs; }
    QAction* ToolBarAction() const { return mViewToolBar; }
    QMenu* FileMenu() const { return mFileMenu; }
    // The menus the menu bar shows at the moment.
    QList<QMenu*> ShownMenus() const;
    // The File menu opening: Save and Save As only with an active child.
    void UpdateFileMenu();
    // Save and Save As of the active child window.
    void SaveActiveChild();
    void SaveActiveChildAs();

    bool ToolBarVisible() const override;
    bool ToggleToolBar() override;
    void ShowAbout() override;
    void ShowHelp();
    void FillWindowMenu(QMenu* menu, QAction* viewToolBar) override;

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
    void ShowMenus(const QList<QMenu*>& menus);
    void ChildActivated(QMdiSubWindow* window);

    EditorPrompt& mPrompt;
    DragLauncher& mLauncher;
    CatalogueSource mCatalogues;
    ::Settings mSettings;
    FileCommands mFiles;
    std::unique_ptr<ScenarioWindowFactory> mScenarioWindows;
    BlockPalette* mPalette = nullptr;
    QMdiArea* mMdi = nullptr;
    QMenu* mFileMenu = nullptr;
    QMenu* mWindowMenu = nullptr;
    QMenu* mHelpMenu = nullptr;
    QAction* mSave = nullptr;
    QAction* mSaveAs = nullptr;
    QAction* mViewToolBar = nullptr;
    int mFormCount = 0;
    int mActiveForm = 0;
};
