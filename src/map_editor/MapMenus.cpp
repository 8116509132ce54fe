#include "MapMenus.h"

#include <QMenu>

MapMenus::MapMenus(QWidget* owner) : QObject(owner) {
    File = new QMenu(QStringLiteral("&File"), owner);
    QMenu* load = File->addMenu(QStringLiteral("&Load"));
    LoadMap = load->addAction(QStringLiteral("&Map"));
    LoadScenario = load->addAction(QStringLiteral("&Scenario"));
    QMenu* create = File->addMenu(QStringLiteral("&Create"));
    CreateMap = create->addAction(QStringLiteral("&Map"));
    CreateScenario = create->addAction(QStringLiteral("&Scenario"));
    File->addSeparator();
    Save = File->addAction(QStringLiteral("&Save"));
    Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs = File->addAction(QStringLiteral("Save &as"));
    SaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    SavePicture = File->addAction(QStringLiteral("Save map &Picture"));
    SavePicture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    File->addSeparator();
    Undo = File->addAction(QStringLiteral("Undo "));
    Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo = File->addAction(QStringLiteral("Redo"));
    File->addSeparator();
    Exit = File->addAction(QStringLiteral("E&xit"));

    Window = new QMenu(QStringLiteral("&Window"), owner);
    ViewToolBar = new QAction(QStringLiteral("View &Tool Bar"), owner);
    ViewToolBar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    ViewToolBar->setCheckable(true);
    Window->addAction(ViewToolBar);

    Help = new QMenu(QStringLiteral("&Help"), owner);
    About = Help->addAction(QStringLiteral("&About RU_Ridudo"));
}
