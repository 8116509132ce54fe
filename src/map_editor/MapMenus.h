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

    QList<QMenu*> Menus() const { return {File, Window, Help}; }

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
    QAction* Exit;

    QMenu* Window;
    QAction* ViewToolBar;

    QMenu* Help;
    QAction* About;
};
