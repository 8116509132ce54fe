#include "MapMenus.h"

#include <QAction>
#include <QMenu>

#include "CommandActions.h"
#include "MapSymmetry.h"

MapMenus::MapMenus(CommandActions& a) : QObject(&a), mActions(a) {
    SavePicture = a.Make(QStringLiteral("map.savePicture"));
    CompareWith = a.Make(QStringLiteral("map.compareWith"));
    Undo = a.Make(QStringLiteral("map.undo"));
    Redo = a.Make(QStringLiteral("map.redo"));

    View = a.BuildMenu(QStringLiteral("&View"));
    ZoomIn = a.Action(QStringLiteral("map.zoomIn"));
    ZoomOut = a.Action(QStringLiteral("map.zoomOut"));
    ActualSize = a.Action(QStringLiteral("map.actualSize"));
    ShowGrid = a.Action(QStringLiteral("map.showGrid"));
    ShowProblems = a.Action(QStringLiteral("map.showProblems"));

    Region = a.BuildMenu(QStringLiteral("&Region"));
    SelectRegion = a.Action(QStringLiteral("region.select"));
    Cut = a.Action(QStringLiteral("region.cut"));
    Copy = a.Action(QStringLiteral("region.copy"));
    Paste = a.Action(QStringLiteral("region.paste"));
    DeleteRegion = a.Action(QStringLiteral("region.delete"));
    MirrorLeftRight = a.Action(QStringLiteral("region.mirrorLeftRight"));
    MirrorTopBottom = a.Action(QStringLiteral("region.mirrorTopBottom"));
    Turn90 = a.Action(QStringLiteral("region.turn90"));
    Turn180 = a.Action(QStringLiteral("region.turn180"));
    Turn270 = a.Action(QStringLiteral("region.turn270"));
    Fill = a.Action(QStringLiteral("region.fill"));

    Symmetry = a.BuildMenu(QStringLiteral("S&ymmetry"));
    MirrorMapLeftRight = a.Action(QStringLiteral("map.mirrorLeftRight"));
    MirrorMapTopBottom = a.Action(QStringLiteral("map.mirrorTopBottom"));
    TurnMap90 = a.Action(QStringLiteral("map.turn90"));
    TurnMap180 = a.Action(QStringLiteral("map.turn180"));
    TurnMap270 = a.Action(QStringLiteral("map.turn270"));
    for (size_t i = 0; i < MapSymmetry::All().size(); ++i) {
        QAction* item = a.Action(QStringLiteral("map.symmetrize%1").arg(i));
        item->setData(int(i));
        Symmetrize << item;
    }
    ShowFairness = a.Action(QStringLiteral("map.showFairness"));
}
