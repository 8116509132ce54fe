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
    // Filled by the frame each time it opens.
    RecentFilesMenu = File->addMenu(QStringLiteral("Recent &files"));
    File->addSeparator();
    Exit = File->addAction(QStringLiteral("E&xit"));

    BuildViewMenu(owner);

    Window = new QMenu(QStringLiteral("&Window"), owner);
    ViewToolBar = new QAction(QStringLiteral("View &Tool Bar"), owner);
    ViewToolBar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    ViewToolBar->setCheckable(true);
    Window->addAction(ViewToolBar);

    Help = new QMenu(QStringLiteral("&Help"), owner);
    HowToUse = Help->addAction(QStringLiteral("&How to use RU_Ridudo"));
    HowToUse->setShortcut(QKeySequence(Qt::Key_F1));
    About = Help->addAction(QStringLiteral("&About RU_Ridudo"));
}

void MapMenus::BuildViewMenu(QWidget* owner) {
    View = new QMenu(QStringLiteral("&View"), owner);
    ZoomIn = View->addAction(QStringLiteral("Zoom &In"));
    ZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOut = View->addAction(QStringLiteral("Zoom &Out"));
    ZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ActualSize = View->addAction(QStringLiteral("&Actual Size"));
    ActualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    View->addSeparator();
    ShowGrid = View->addAction(QStringLiteral("Show &Grid"));
    ShowGrid->setCheckable(true);
    ShowProblems = View->addAction(QStringLiteral("Show &Problems"));
    ShowProblems->setCheckable(true);
}
