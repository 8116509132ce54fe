#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The menus a map window brings along; the frame shows them in place of its
// own while the window is active.
class MapMenus : public QObject {
    Q_OBJECT

public:
    explicit MapMenus(QWidget* owner);

    QList<QMenu*> Menus() const { return {File, View, Region, Symmetry, Window, Help}; }

    QMenu* File;
    QAction* LoadMap;
    QAction* LoadScenario;
    QAction* CreateMap;
    QAction* GenerateCity;
    QAction* CreateScenario;
    QAction* Save;
    QAction* SaveAs;
    QAction* SavePicture;
    // Marks what changed against another map or the saved file.
    QAction* CompareWith;
    QAction* Undo;
    QAction* Redo;
    // The last files opened or saved; the frame fills it as it opens.
    QMenu* RecentFilesMenu;
    QAction* Exit;

    // Zoom, grid and problem marks of the map picture.
    QMenu* View;
    QAction* ZoomIn;
    QAction* ZoomOut;
    QAction* ActualSize;
    QAction* ShowGrid;
    QAction* ShowProblems;

    // Selection mode and the commands on a selected region.
    QMenu* Region;
    QAction* SelectRegion;
    QAction* Cut;
    QAction* Copy;
    QAction* Paste;
    QAction* DeleteRegion;
    QAction* MirrorLeftRight;
    QAction* MirrorTopBottom;
    QAction* Turn90;
    QAction* Turn180;
    QAction* Turn270;
    QAction* Fill;

    // The whole map: mirror, turn, symmetrize, and the fairness report.
    QMenu* Symmetry;
    QAction* MirrorMapLeftRight;
    QAction* MirrorMapTopBottom;
    QAction* TurnMap90;
    QAction* TurnMap180;
    QAction* TurnMap270;
    // One item per symmetry, in the order of MapSymmetry::All().
    QList<QAction*> Symmetrize;
    QAction* ShowFairness;

    QMenu* Window;
    QAction* ViewToolBar;

    QMenu* Help;
    QAction* HowToUse;
    QAction* About;

private:
    void BuildViewMenu(QWidget* owner);
    void BuildRegionMenu(QWidget* owner);
    void BuildSymmetryMenu(QWidget* owner);
};
