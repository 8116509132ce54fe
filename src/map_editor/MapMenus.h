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

    QList<QMenu*> Menus() const { return {File, View, Window, Help}; }

    QMenu* File;
    QAction* LoadMap;
    QAction* LoadScenario;
    QAction* CreateMap;
    QAction* CreateScenario;
    QAction* Save;
    QAction* SaveAs;
    QAction* SavePicture;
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

    QMenu* Window;
    QAction* ViewToolBar;

    QMenu* Help;
    QAction* HowToUse;
    QAction* About;

private:
    void BuildViewMenu(QWidget* owner);
};
