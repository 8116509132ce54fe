/*
 * Wires the Symmetry menu of a map window to whole-map commands on the attached VX_Map and to the
 * fairness page. Each command does nothing until SetMap gives it a map. The map work runs inside a
 * BusyGuard on the window's prompt, and the outcome leaves through the Finished signal. The
 * fairness page is added to the problems panel once, at construction, and its page index is kept
 * for showing and hiding it.
 */
#include "SymmetryCommands.h"

#include <QAction>

#include "AppInfo.h"
#include "CountedText.h"
#include "EditorPrompt.h"
#include "FairnessPage.h"
#include "MapMenus.h"
#include "MapWindowServices.h"
#include "ProblemPanel.h"
#include "VX_Map.h"

// The window becomes the QObject parent and the panel the fairness page's parent, so both are
// deleted with their owners.
SymmetryCommands::SymmetryCommands(QWidget& window, MapMenus& menus, ProblemPanel& panel,
                                   MapWindowServices& services)
    : QObject(&window),
      mMenus(menus),
      mPanel(panel),
      mServices(services),
      mFairness(new FairnessPage(&panel)) {
    mFairnessPage = mPanel.AddPage(mFairness, QStringLiteral("Fairness"), FairnessPage::kWidth);
    Connect();
}

void SymmetryCommands::Connect() {
    MapMenus& m = mMenus;
    const auto whole = [this](QAction* item, CellTransform::Kind kind) {
        connect(item, &QAction::triggered, this, [this, kind] { TransformMap(kind); });
    };
    whole(m.MirrorMapLeftRight, CellTransform::Kind::MirrorLeftRight);
    whole(m.MirrorMapTopBottom, CellTransform::Kind::MirrorTopBottom);
    whole(m.TurnMap90, CellTransform::Kind::Turn90);
    whole(m.TurnMap180, CellTransform::Kind::Turn180);
    whole(m.TurnMap270, CellTransform::Kind::Turn270);
    const std::vector<MapSymmetry> all = MapSymmetry::All();
    for (QAction* item : m.Symmetrize) {
        // Each Symmetrize item's data is an index into MapSymmetry::All(); at() throws on an index
        // outside it. The symmetry is copied into the lambda.
        const MapSymmetry symmetry = all.at(size_t(item->data().toInt()));
        connect(item, &QAction::triggered, this, [this, symmetry] { Symmetrize(symmetry); });
    }
    connect(m.ShowFairness, &QAction::toggled, this, &SymmetryCommands::ShowFairness);
}

void SymmetryCommands::SetMap(VX_Map* map) {
    mMap = map;
    mFairness->SetMap(map);
}

// The busy scope closes before Finished is emitted, so the outcome is shown after the busy state
// ends.
void SymmetryCommands::TransformMap(CellTransform transform) {
    if (!mMap) return;
    MapEditResult result;
    {
        BusyGuard busy(mServices.UserPrompt());
        result = mMap->TransformMap(transform);
    }
    emit Finished(result);
}

// The first arg fills %1 with the description and %2 with the counted start points after; the
// second fills %3 with the count before.
QString SymmetryCommands::SymmetrizeQuestion(const MapSymmetry& symmetry, int before, int after) {
    return QStringLiteral(
               "Symmetrize (%1): the rest of the map is replaced by copies of the part you "
               "built. The map will have %2 (it has %3 now). Go on?")
        .arg(symmetry.Description(), CountedText(after, "start point", "start points"))
        .arg(before);
}

// Planning is done first and costs nothing to the map: an impossible plan is reported as a
// refusal, and a No answer ends the command with no Finished at all.
void SymmetryCommands::Symmetrize(MapSymmetry symmetry) {
    if (!mMap) return;
    Prompt& prompt = mServices.UserPrompt();
    SymmetryPlan plan;
    {
        BusyGuard busy(prompt);
        plan = mMap->PlanSymmetrize(symmetry);
    }
    if (!plan.possible) {
        emit Finished(MapEditResult::Refused(plan.reason));
        return;
    }
    if (!prompt.YesNo(SymmetrizeQuestion(symmetry, plan.startPointsBefore, plan.startPointsAfter),
                      AppInfo::kTitle, Prompt::Icon::Question))
        return;
    MapEditResult result;
    {
        BusyGuard busy(prompt);
        result = mMap->Symmetrize(symmetry);
    }
    emit Finished(result);
}

// When called with a state the menu item lacks, setting the check emits toggled, which calls this
// again with matching state; returning here keeps the page from being shown twice.
void SymmetryCommands::ShowFairness(bool on) {
    if (mMenus.ShowFairness->isChecked() != on) {
        mMenus.ShowFairness->setChecked(on);
        return;
    }
    mPanel.ShowPage(mFairnessPage, on);
    if (on) mFairness->Refresh();
}
