#pragma once

#include <QObject>

#include "CellTransform.h"
#include "MapEditResult.h"
#include "MapSymmetry.h"

class FairnessPage;
class MapMenus;
class MapWindowServices;
class ProblemPanel;
class QWidget;
class VX_Map;

// The map window's Symmetry menu: the commands on the whole map (Mirror Map,
// Turn Map, Symmetrize, which asks first with the number of start points the
// result will have) and the fairness page beside the problems list.
class SymmetryCommands : public QObject {
    Q_OBJECT

public:
    SymmetryCommands(QWidget& window, MapMenus& menus, ProblemPanel& panel,
                     MapWindowServices& services);

    void SetMap(VX_Map* map);
    FairnessPage* Fairness() const { return mFairness; }

    void TransformMap(CellTransform transform);
    void Symmetrize(MapSymmetry symmetry);
    void ShowFairness(bool on);

    // The question Symmetrize asks before it changes the map.
    static QString SymmetrizeQuestion(const MapSymmetry& symmetry, int before, int after);

signals:
    // How a command ended; the window shows it (a refusal with its reason).
    void Finished(const MapEditResult& result);

private:
    void Connect();

    MapMenus& mMenus;
    ProblemPanel& mPanel;
    MapWindowServices& mServices;
    VX_Map* mMap = nullptr;
    FairnessPage* mFairness;
    int mFairnessPage = -1;
};
