// The unit placement page on the 200 x 200 sample map with thousands of units
// scattered over it: a click in the sub-map that adds a unit through the unit
// dialog, a click in the main view that moves the magnified area, and the
// read-out while the pointer crosses the sub-map. Plain drawing of the map is
// the floor the redraws are measured against.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "BlockInfo.h"
#include "MapCanvas.h"
#include "MapView.h"
#include "PictureWidget.h"
#include "ScriptedEditorPrompt.h"
#include "UnitPlacementPage.h"
#include "VX_Scenario.h"
#include "frmUnit.h"

namespace {

const QString kData = QStringLiteral(RIDUDO_SAMPLE_DATA);

// The sample catalogue, read once: every document gets a copy of it.
const BlockInfo& Catalogue() {
    static const BlockInfo catalogue = BlockInfo::Load(kData + QStringLiteral("/DATA"));
    return catalogue;
}

// A scenario on the sample map with a player for every start point and
// nUnits units on distinct cells, and its page shown offscreen.
struct Scene {
    ScriptedEditorPrompt prompt;
    VX_Scenario doc{Catalogue(), prompt};
    std::unique_ptr<UnitPlacementPage> page;

    explicit Scene(int nUnits) {
        doc.Map()->ReadFile(kData + QStringLiteral("/Maps/BigCity200.map"));
        for (int pid = 1; pid <= doc.Map()->NumStartPoints(); ++pid) {
            auto player = std::make_shared<cPlayer>();
            player->InitPlayer(pid);
            player->PlayerName = QStringLiteral("Player %1").arg(pid);
            doc.Players.Add(player);
        }
        Scatter(nUnits);
        page = std::make_unique<UnitPlacementPage>(doc, prompt, nullptr);
        page->show();
        page->MapSelected();
        page->DrawUnitMaps(0, 0);
        QCoreApplication::processEvents();
    }

    // Units on pseudo-random free cells, with every mix of the two flags.
    void Scatter(int nUnits) {
        const int side = doc.Map()->X_Size();
        uint32_t seed = 12345;
        while (doc.Units.Count() < nUnits) {
            seed = seed * 1664525u + 1013904223u;
            const int cell = int((seed >> 8) % uint32_t(side * side));
            const int x = cell % side;
            const int y = cell / side;
            if (doc.Units.Item(x, y) != nullptr) continue;
            auto unit = std::make_shared<cUnit>();
            unit->X = int16_t(x);
            unit->Y = int16_t(y);
            unit->Owner = int16_t(doc.Units.Count() % 17);
            unit->Salary = (seed >> 3) & 1;
            unit->Stationary = (seed >> 4) & 1;
            doc.Units.Add(unit, side, side);
        }
    }

    void Repaint() {
        page->picFrame()->View()->repaint();
        page->picSubMap()->repaint();
    }
};

// A sub-map click on an empty cell, the dialog confirmed with player 1, the
// unit added and both views redrawn and painted. The unit is taken away again
// outside the timing, so every round adds to the same scene.
void BM_SubMapClickAddsUnit(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    scene.page->DrawUnitMaps(3000, 3000);
    // An empty cell inside the magnified area.
    QPoint target;
    for (int py = 6; py < 140 && target.isNull(); py += 12) {
        for (int px = 6; px < 140; px += 12) {
            scene.page->SubMapPointer(QPoint(px, py));
            if (scene.doc.Units.Item(scene.page->CurX(), scene.page->CurY()) == nullptr) {
                target = QPoint(px, py);
                break;
            }
        }
    }
    for (auto _ : state) {
        scene.prompt.ScriptDialog([](QDialog& dialog) {
            static_cast<frmUnit&>(dialog).PressOk();
            return int(QDialog::Accepted);
        });
        scene.page->SubMapPress(Qt::LeftButton, target);
        scene.Repaint();
        state.PauseTiming();
        scene.doc.Units.Remove(scene.page->CurX(), scene.page->CurY());
        state.ResumeTiming();
    }
    state.counters["units"] = double(scene.doc.Units.Count());
}
BENCHMARK(BM_SubMapClickAddsUnit)->Arg(5000)->Unit(benchmark::kMillisecond);

// A main-view click that moves the magnified area, with both views redrawn
// and painted.
void BM_MainViewClickMovesArea(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        const QPoint pos(40 + (round * 37) % 260, 40 + (round * 53) % 260);
        ++round;
        scene.page->MainViewPress(Qt::LeftButton, pos);
        scene.Repaint();
    }
}
BENCHMARK(BM_MainViewClickMovesArea)->Arg(5000)->Unit(benchmark::kMillisecond);

// The pointer crossing the sub-map: a read-out for every position.
void BM_SubMapHoverReadOut(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    scene.page->DrawUnitMaps(3000, 3000);
    int round = 0;
    for (auto _ : state) {
        const QPoint pos((round * 7) % 145, (round * 11) % 145);
        ++round;
        scene.page->SubMapPointer(pos);
    }
}
BENCHMARK(BM_SubMapHoverReadOut)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Parts of the figures above: the redraw of both pictures alone, painting
// both views alone, and the unit dialog alone (made, filled, confirmed).
void BM_PartRedrawOnly(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) scene.page->DrawUnitMaps(-1, -1);
}
BENCHMARK(BM_PartRedrawOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PartPaintOnly(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) scene.Repaint();
}
BENCHMARK(BM_PartPaintOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PartUnitDialogOnly(benchmark::State& state) {
    Scene scene(0);
    for (auto _ : state) {
        cUnit unit;
        unit.Owner = -1;
        scene.prompt.ScriptDialog([](QDialog& dialog) {
            static_cast<frmUnit&>(dialog).PressOk();
            return int(QDialog::Accepted);
        });
        benchmark::DoNotOptimize(frmUnit::Edit(unit, scene.doc.Players, scene.prompt, nullptr));
    }
}
BENCHMARK(BM_PartUnitDialogOnly)->Unit(benchmark::kMillisecond);

// The floor: the map drawn once into a picture of its own.
void BM_Draw2dFloor(benchmark::State& state) {
    Scene scene(0);
    PictureSurface surface;
    for (auto _ : state) {
        scene.doc.Map()->Draw2d(surface, true);
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(BM_Draw2dFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
