#pragma once

#include <QList>
#include <QObject>

class CommandActions;
class QAction;
class QMenu;

// The menus and items a map window brings along, made from the command
// registry: the View, Region and Symmetry menus, which the frame shows
// between its File and Window menus while the window is active, and the
// window's own items of the frame's File menu.
class MapMenus : public QObject {
    Q_OBJECT

public:
    explicit MapMenus(CommandActions& actions);

    QList<QMenu*> Menus() const { return {View, Region, Symmetry}; }
    // The window's actions, made from the registry.
    CommandActions& Actions() const { return mActions; }

    // The window's items in the frame's File menu.
    QAction* SavePicture;
    // Marks what changed against another map or the saved file.
    QAction* CompareWith;
    QAction* Undo;
    QAction* Redo;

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

private:
    CommandActions& mActions;
};
