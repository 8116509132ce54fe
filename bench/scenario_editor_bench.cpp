// The unit placement page on the 200 x 200 sample map with thousands of units
// scattered over it: a click in the sub-map that adds a unit through the unit
// dialog, a click in the main view that moves the magnified area, and the
// read-out while the pointer crosses the sub-map. Plain drawing of the map is
// the floor the redraws are measured against. Opening a scenario window on
// such a scenario is measured against reading the file and drawing its map
// once. Every kind of undo step on such a scenario, done, undone and redone in
// an open window, against the edit itself; and the memory 1,000 steps hold.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "AppInfo.h"
#include "BlockInfo.h"
#include "CommandRegistry.h"
#include "ConditionCommand.h"
#include "CoordinatePicker.h"
#include "GameSettingsPage.h"
#include "MapCanvas.h"
#include "MapChangeCommand.h"
#include "MapView.h"
#include "PictureWidget.h"
#include "PlayerCommand.h"
#include "ProgramCommands.h"
#include "ScenarioFieldCommand.h"
#include "ScriptedEditorPrompt.h"
#include "Settings.h"
#include "UnitCommand.h"
#include "UnitPlacementPage.h"
#include "VX_Scenario.h"
#include "WindowServices.h"
#include "frmScenarios.h"
#include "frmUnit.h"

namespace {

const QString kData = QStringLiteral(RIDUDO_SAMPLE_DATA);

// The sample catalogue, read once: every document gets a copy of it.
const BlockInfo& Catalogue() {
    static const BlockInfo catalogue = BlockInfo::Load(kData + QStringLiteral("/DATA"));
    return catalogue;
}

// Units on pseudo-random free cells, with every mix of the two flags.
void ScatterUnits(VX_Scenario& doc, int nUnits) {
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
        ScatterUnits(doc, nUnits);
        page = std::make_unique<UnitPlacementPage>(doc, prompt, nullptr);
        page->show();
        page->MapSelected();
        page->DrawUnitMaps(0, 0);
        QCoreApplication::processEvents();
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

// ---- Opening a scenario window ----------------------------------------------

constexpr int kOpenUnits = 5000;
constexpr int kOpenPlayers = 4;
const QString kOpenMap = QStringLiteral("BigCity200.map");
const QString kOtherMap = QStringLiteral("Crossroads.map");

// A folder with a copy of the sample map and a scenario on it with a few
// players and thousands of units, written once for every run.
struct OpenScenarioFiles {
    QTemporaryDir folder;
    QString scenario;

    OpenScenarioFiles() {
        QFile::copy(kData + QStringLiteral("/Maps/") + kOpenMap, folder.filePath(kOpenMap));
        // A second map to change to.
        QFile::copy(kData + QStringLiteral("/Maps/") + kOtherMap, folder.filePath(kOtherMap));
        ScriptedEditorPrompt prompt;
        VX_Scenario doc(Catalogue(), prompt);
        doc.Map()->ReadFile(folder.filePath(kOpenMap));
        doc.MapName = kOpenMap;
        doc.ScenarioName = QStringLiteral("Big City");
        // The new document's own player 1 stays, the others join it.
        const int players = std::min(kOpenPlayers, doc.Map()->NumStartPoints());
        for (int pid = 1; pid <= players; ++pid) {
            if (doc.Players.Item(pid) != nullptr) continue;
            auto player = std::make_shared<cPlayer>();
            player->InitPlayer(pid);
            player->PlayerName = QStringLiteral("Player %1").arg(pid);
            doc.Players.Add(player);
        }
        ScatterUnits(doc, kOpenUnits);
        scenario = folder.filePath(QStringLiteral("BigCity.sce"));
        doc.SaveScenario(scenario);
    }
    QString Folder() const { return folder.path(); }
};

const OpenScenarioFiles& OpenFiles() {
    static const OpenScenarioFiles files;
    return files;
}

// A picker the opening never asks.
class NoPicker : public CoordinatePicker {
public:
    bool SelectPoint(VX_Map*, int32_t&, int32_t&, int32_t&) override { return false; }
    bool SelectRectangle(VX_Map*, int32_t&, int32_t&, int32_t&, int32_t&) override { return false; }
};

// What the window gets from the program: scripted prompts, the sample
// catalogue, and settings in a scratch folder whose "Map Path" is the folder
// the scenario and its map were written to.
class BenchServices : public WindowServices {
public:
    explicit BenchServices(const QString& mapFolder) {
        static QTemporaryDir scratch;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
        QSettings(AppInfo::kTitle).clear();
        settings.RememberMapFolder(mapFolder + QLatin1Char('/') + kOpenMap);
    }

    EditorPrompt& UserPrompt() const override { return prompt; }
    CommandRegistry& Commands() override { return registry; }
    ::Settings& AppSettings() override { return settings; }
    BlockInfo NewCatalogue() const override { return Catalogue(); }
    QWidget* DialogOwner() override { return &owner; }
    int nActiveForm() const override { return active; }
    void SetActiveForm(int number) override { active = number; }

    mutable ScriptedEditorPrompt prompt;
    CommandRegistry registry{ProgramCommands()};
    ::Settings settings;
    QWidget owner;
    int active = 0;
};

// Notes when a widget has been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Shows the window and lets the event loop run until its visible page has
// had its first paint; false when that never came.
bool ShowUntilPainted(frmScenarios& window) {
    QWidget* page = window.Page(window.tbsScenario()->currentIndex());
    PaintWatch watch;
    page->installEventFilter(&watch);
    window.show();
    QElapsedTimer guard;
    guard.start();
    while (!watch.painted && guard.elapsed() < 5000) QCoreApplication::processEvents();
    page->removeEventFilter(&watch);
    return watch.painted;
}

// The scenario file opened in a new window, from the call that reads it to
// the first paint of the page the window shows. Making the empty window and
// closing it are left out of the timing.
void BM_OpenScenarioWindow(benchmark::State& state) {
    const OpenScenarioFiles& files = OpenFiles();
    BenchServices services(files.Folder());
    int units = 0;
    double loadMs = 0;
    double paintMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<frmScenarios>(services, std::make_unique<NoPicker>());
        state.ResumeTiming();
        QElapsedTimer split;
        split.start();
        const bool read = window->LoadScenario(files.scenario);
        const qint64 loaded = split.nsecsElapsed();
        const bool painted = read && ShowUntilPainted(*window);
        const qint64 shown = split.nsecsElapsed();
        state.PauseTiming();
        loadMs += double(loaded) / 1e6;
        paintMs += double(shown - loaded) / 1e6;
        units = window->Scenario().Units.Count();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!read || !painted) {
            state.SkipWithError(read ? "the page was never painted" : "the scenario was not read");
            break;
        }
    }
    if (services.prompt.Unexpected() != 0) state.SkipWithError("unexpected prompt");
    state.counters["units"] = double(units);
    // Where the time goes: LoadScenario itself, then showing and painting.
    state.counters["load_ms"] = benchmark::Counter(loadMs, benchmark::Counter::kAvgIterations);
    state.counters["show_paint_ms"] =
        benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenScenarioWindow)->Unit(benchmark::kMillisecond);

// The floor of the opening: the scenario file read with its map, and the map
// drawn once.
void BM_OpenFloorReadAndDraw2d(benchmark::State& state) {
    const OpenScenarioFiles& files = OpenFiles();
    ScriptedEditorPrompt prompt;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<VX_Scenario>(Catalogue(), prompt);
        PictureSurface surface;
        state.ResumeTiming();
        doc->ReadFile(files.scenario, files.Folder());
        doc->Map()->Draw2d(surface, true);
        benchmark::DoNotOptimize(surface.Image().constBits());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFloorReadAndDraw2d)->Unit(benchmark::kMillisecond);

// Parts of the opening, on a window opened once: the map read alone, drawn
// alone, the preview alone, and the unit maps drawn again.
struct OpenedWindow {
    BenchServices services{OpenFiles().Folder()};
    frmScenarios window{services, std::make_unique<NoPicker>()};
    OpenedWindow() { window.LoadScenario(OpenFiles().scenario); }
};

void BM_PartOpenMapRead(benchmark::State& state) {
    OpenedWindow opened;
    VX_Map* map = opened.window.Scenario().Map();
    const QString path = OpenFiles().Folder() + QLatin1Char('/') + kOpenMap;
    for (auto _ : state) map->ReadFile(path);
}
BENCHMARK(BM_PartOpenMapRead)->Unit(benchmark::kMillisecond);

void BM_PartOpenMapSelected(benchmark::State& state) {
    OpenedWindow opened;
    for (auto _ : state) opened.window.UnitPage()->MapSelected();
}
BENCHMARK(BM_PartOpenMapSelected)->Unit(benchmark::kMillisecond);

void BM_PartOpenPreview(benchmark::State& state) {
    OpenedWindow opened;
    const QImage picture = opened.window.UnitPage()->MainPicture();
    for (auto _ : state) opened.window.SettingsPage()->DrawPreview(picture);
}
BENCHMARK(BM_PartOpenPreview)->Unit(benchmark::kMillisecond);

void BM_PartOpenUnitMaps(benchmark::State& state) {
    OpenedWindow opened;
    int round = 0;
    for (auto _ : state) opened.window.UnitPage()->DrawUnitMaps((round++ % 2) * 3000, 0);
}
BENCHMARK(BM_PartOpenUnitMaps)->Unit(benchmark::kMillisecond);

// ---- Undo and redo ------------------------------------------------------------

// One kind of step on the opened scenario, made as the window makes it.
struct StepKind {
    const char* name;
    std::function<std::unique_ptr<ScenarioCommand>(VX_Scenario&)> make;
};

cPlayer MovedPlayer(const VX_Scenario& doc) {
    cPlayer player = *doc.Players.Item(3);
    player.PID = 1;
    player.PlayerName = QStringLiteral("Moved");
    return player;
}

// A cell without a unit near the middle of the map.
QPoint FreeCell(const VX_Scenario& doc) {
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x)
            if (doc.Units.Item(x, y) == nullptr) return QPoint(x, y);
    return QPoint();
}

// The first unit of the file, which a deletion takes from the front of the list.
cUnits::Ptr FirstUnit(const VX_Scenario& doc) {
    return *doc.Units.begin();
}

const std::vector<StepKind>& StepKinds() {
    static const std::vector<StepKind> kinds = {
        {"add_unit",
         [](VX_Scenario& doc) {
             auto unit = std::make_shared<cUnit>();
             const QPoint cell = FreeCell(doc);
             unit->X = int16_t(cell.x());
             unit->Y = int16_t(cell.y());
             unit->Owner = 1;
             return UnitCommand::Add(doc, unit);
         }},
        {"edit_unit",
         [](VX_Scenario& doc) {
             cUnit edited = *FirstUnit(doc);
             edited.UnitName = QStringLiteral("Edited");
             edited.Salary = !edited.Salary;
             return UnitCommand::Edit(doc, FirstUnit(doc), edited);
         }},
        {"delete_unit",
         [](VX_Scenario& doc) {
             return UnitCommand::Delete(doc, FirstUnit(doc)->X, FirstUnit(doc)->Y);
         }},
        {"delete_player", [](VX_Scenario& doc) { return PlayerCommand::Delete(doc, 2); }},
        {"edit_player_exchange",
         [](VX_Scenario& doc) {
             return PlayerCommand::Edit(doc, doc.Players.Item(3), MovedPlayer(doc));
         }},
        {"add_condition",
         [](VX_Scenario& doc) {
             return ConditionCommand::Add(doc, std::make_shared<cCondition>());
         }},
        {"plot_text",
         [](VX_Scenario& doc) {
             return ScenarioFieldCommand::PlotText(doc, 0, QStringLiteral("A new story."));
         }},
        {"funds", [](VX_Scenario& doc) { return ScenarioFieldCommand::StartFunds(doc, 1); }},
        {"random_start",
         [](VX_Scenario& doc) { return ScenarioFieldCommand::RandomStart(doc, true); }},
        {"map_change",
         [](VX_Scenario& doc) {
             VX_Scenario::MapState next;
             next.name = kOtherMap;
             next.map = doc.ReadMap(OpenFiles().Folder() + QLatin1Char('/') + kOtherMap, next.load);
             return std::make_unique<MapChangeCommand>(doc, std::move(next), true);
         }},
    };
    return kinds;
}

// Nanoseconds a call takes.
qint64 Timed(const std::function<void()>& call) {
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.nsecsElapsed();
}

// A step done, undone and redone in a window opened on the 5,000-unit
// scenario and showing its Unit Placement page, each with the page's views
// repainted. The figure is the slower of undo and redo; the counters give the
// edit itself (the step pushed, with the same repaint), undo and redo, and how
// much longer than the edit the slower of them took (the bound is one frame,
// 16 ms). The step is undone again outside the timing, so every round starts
// from the same scenario.
void BM_UndoRedoStep(benchmark::State& state) {
    const StepKind& kind = StepKinds().at(size_t(state.range(0)));
    state.SetLabel(kind.name);
    OpenedWindow opened;
    frmScenarios& window = opened.window;
    window.tbsScenario()->setCurrentIndex(3);
    if (!ShowUntilPainted(window)) {
        state.SkipWithError("the window was never painted");
        return;
    }
    VX_Scenario& doc = window.Scenario();
    const auto repaint = [&window] {
        window.UnitPage()->picFrame()->View()->repaint();
        window.UnitPage()->picSubMap()->repaint();
    };
    double edit = 0;
    double undo = 0;
    double redo = 0;
    for (auto _ : state) {
        const qint64 e = Timed([&] {
            ScenarioCommand::Push(kind.make(doc));
            repaint();
        });
        const qint64 u = Timed([&] {
            doc.UndoStack().undo();
            repaint();
        });
        const qint64 r = Timed([&] {
            doc.UndoStack().redo();
            repaint();
        });
        doc.UndoStack().undo();
        state.SetIterationTime(double(std::max(u, r)) / 1e9);
        edit += double(e) / 1e6;
        undo += double(u) / 1e6;
        redo += double(r) / 1e6;
    }
    if (doc.UndoStack().count() == 0) state.SkipWithError("the step changed nothing");
    const double rounds = double(state.iterations());
    state.counters["edit_ms"] = edit / rounds;
    state.counters["undo_ms"] = undo / rounds;
    state.counters["redo_ms"] = redo / rounds;
    state.counters["over_edit_ms"] = (std::max(undo, redo) - edit) / rounds;
}
BENCHMARK(BM_UndoRedoStep)
    ->DenseRange(0, 9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Bytes in use on the heap (small blocks and mapped ones).
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The memory 1,000 steps hold on the 5,000-unit scenario, against the
// document's own: the heap the scenario took when it was read (its map
// included) and the heap in use after 1,000 steps less before them, each in
// bytes, and the ratio (the bound is 10). Range 0 is a designer's mix, every
// kind but the map change in turn on the units, players, conditions and
// texts, half of the steps undone and redone again; range 1 is 1,000 map
// changes back and forth, each step holding what the change took away.
void BM_MemoryOf1000Steps(benchmark::State& state) {
    const bool maps = state.range(0) == 1;
    state.SetLabel(maps ? "map changes" : "mixed edits");
    ScriptedEditorPrompt prompt;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t empty = HeapInUse();
        VX_Scenario doc(Catalogue(), prompt);
        doc.ReadFile(OpenFiles().scenario, OpenFiles().Folder());
        const size_t read = HeapInUse();
        const std::vector<StepKind>& kinds = StepKinds();
        for (int i = 0; i < 1000; ++i) {
            if (maps) {
                VX_Scenario::MapState next;
                next.name = i % 2 == 0 ? kOtherMap : kOpenMap;
                next.map =
                    doc.ReadMap(OpenFiles().Folder() + QLatin1Char('/') + next.name, next.load);
                ScenarioCommand::Push(
                    std::make_unique<MapChangeCommand>(doc, std::move(next), true));
                continue;
            }
            // Every kind but the map change, with text that differs each time.
            const size_t k = size_t(i) % (kinds.size() - 1);
            if (k == 6) {
                ScenarioCommand::Push(
                    ScenarioFieldCommand::PlotText(doc, i % 6, QString::number(i)));
            } else if (k == 7) {
                ScenarioCommand::Push(ScenarioFieldCommand::StartFunds(doc, i));
            } else {
                ScenarioCommand::Push(kinds[k].make(doc));
            }
            if (i % 2 == 1) {
                doc.UndoStack().undo();
                doc.UndoStack().redo();
            }
        }
        const size_t stepped = HeapInUse();
        const double document = double(read - empty);
        const double steps = double(stepped - read);
        state.counters["document_bytes"] = document;
        state.counters["steps_bytes"] = steps;
        state.counters["steps_per_document"] = steps / document;
        state.counters["steps"] = double(doc.UndoStack().count());
    }
}
BENCHMARK(BM_MemoryOf1000Steps)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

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
