// Benchmarks of the commands on many blocks at once, on a 200 x 200 city built
// from the shipped catalogue: pasting and turning a 100 x 100 region and
// Symmetrize of the whole map, each with the redraw that follows it, and the
// fairness report. The floor is one Draw2d of the same map in the same run;
// bench/run_region_ratios.sh compares them.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QRandomGenerator>
#include <memory>

#include "FairnessReport.h"
#include "PictureSurface.h"
#include "VX_Map.h"

namespace {

constexpr int kSide = 200;
constexpr int kHalf = kSide / 2;

BlockInfo* gCatalogue = nullptr;
SilentPrompt gPrompt;

// Fills a quarter with blocks of the shipped types, larger ones first where
// they fit, every block wholly inside the quarter, so that regions of it move
// without touching their neighbours; the gaps take empty lots.
void BuildQuarter(VX_Map& map, int qx, int qy, QRandomGenerator& random) {
    static const int kTypes[] = {4,  5,  8, 9, 10, 16, 17, 20, 21, 22, 23, 28, 29, 30, 31, 32,
                                 33, 37, 0, 1, 2,  3,  12, 13, 14, 15, 24, 25, 26, 27, 6,  7};
    const QRect quarter(qx, qy, kHalf, kHalf);
    for (int y = qy; y < qy + kHalf; y += 4) {
        for (int x = qx; x < qx + kHalf; x += 4) {
            if (map.GetBlock(x, y) != nullptr) continue;
            const int type = kTypes[random.bounded(int(std::size(kTypes)))];
            const QRect f(x, y, map.Catalogue().X_Size(type), map.Catalogue().Y_Size(type));
            const bool fits = quarter.contains(f) && map.CheckBlock(x, y, type) &&
                              map.CheckBlock(x + f.width() - 1, y + f.height() - 1, 34);
            map.AddBlock(int16_t(x), int16_t(y), int16_t(fits ? type : 34));
        }
    }
}

// The left half a city with eight headquarters; the right half another city.
std::unique_ptr<VX_Map> City() {
    auto map = std::make_unique<VX_Map>(*gCatalogue, gPrompt);
    map->ChangeSize(kSide, kSide);
    QRandomGenerator random(2026);
    for (int q = 0; q < 4; ++q) BuildQuarter(*map, (q % 2) * kHalf, (q / 2) * kHalf, random);
    int placed = 0;
    map->BlockList().ForEach([&](const Block& b) {
        const auto& offsets = map->Catalogue().StartOffsets(b.Block_Type);
        if (placed >= 8 || offsets.empty() || b.X >= kHalf - 12 || (b.X + b.Y) % 3 != 0) return;
        map->AddStartPoint(int16_t(b.X + offsets[0].column), int16_t(b.Y + offsets[0].row));
        ++placed;
    });
    map->SetChanged(false);
    return map;
}

void Floor_Draw2d(benchmark::State& state) {
    auto map = City();
    PictureSurface surface;
    map->Draw2d(surface, true);
    for (auto _ : state) {
        map->Draw2d(surface, true);
        benchmark::ClobberMemory();
    }
    state.counters["blocks"] = map->BlockList().Count();
}

void PasteRegion100(benchmark::State& state) {
    auto map = City();
    const MapRegion region = MapRegion::Take(*map, QRect(0, 0, kHalf, kHalf));
    map->DeleteRegion(QRect(kHalf, kHalf, kHalf, kHalf));
    PictureSurface surface;
    map->Draw2d(surface, true);
    for (auto _ : state) {
        if (!map->PasteRegion(region, kHalf, kHalf).done()) state.SkipWithError("not pasted");
        map->Draw2d(surface, true);
        benchmark::ClobberMemory();
        state.PauseTiming();
        map->Undo();
        state.ResumeTiming();
    }
    state.counters["blocks"] = double(region.Blocks().size());
}

void TurnRegion100(benchmark::State& state) {
    auto map = City();
    PictureSurface surface;
    map->Draw2d(surface, true);
    for (auto _ : state) {
        const MapEditResult r =
            map->TransformRegion(QRect(0, 0, kHalf, kHalf), CellTransform::Kind::Turn90);
        if (!r.done()) state.SkipWithError(qPrintable(r.reason));
        map->Draw2d(surface, true);
        benchmark::ClobberMemory();
        state.PauseTiming();
        map->Undo();
        state.ResumeTiming();
    }
}

void Symmetrize(benchmark::State& state) {
    auto map = City();
    PictureSurface surface;
    map->Draw2d(surface, true);
    for (auto _ : state) {
        const MapEditResult r = map->Symmetrize(MapSymmetry::Kind::X);
        if (!r.done()) state.SkipWithError(qPrintable(r.reason));
        map->Draw2d(surface, true);
        benchmark::ClobberMemory();
        state.PauseTiming();
        map->Undo();
        state.ResumeTiming();
    }
}

void Fairness(benchmark::State& state) {
    auto map = City();
    for (auto _ : state) {
        FairnessReport report(*map);
        benchmark::DoNotOptimize(report.Spreads());
    }
    state.counters["startPoints"] = map->NumStartPoints();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BlockInfo catalogue =
        BlockInfo::Load(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/DATA"));
    gCatalogue = &catalogue;
    benchmark::RegisterBenchmark("Floor_Draw2d", Floor_Draw2d)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PasteRegion100", PasteRegion100)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TurnRegion100", TurnRegion100)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Symmetrize", Symmetrize)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Fairness", Fairness)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
