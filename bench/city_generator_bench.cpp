// The city generator on the largest map it makes: 200 x 200 cells with 16
// players, as a plan and as a map document, and the thumbnail of that map.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "BlockInfo.h"
#include "CityGenerator.h"
#include "VX_Map.h"

namespace {

// Loaded once, on first call, and shared by every benchmark; BM_PlanCity calls it before its timed
// loop, while BM_GenerateCity calls it inside, so only that benchmark's first iteration pays for
// the load.
const BlockInfo& Catalogue() {
    static const BlockInfo info = BlockInfo::Load(QStringLiteral(RIDUDO_DATA_DIR));
    return info;
}

void BM_PlanCity(benchmark::State& state) {
    const CityGenerator generator(Catalogue());
    // Increments each iteration, so every timed plan is of a different city rather than a repeat
    // of one.
    uint64_t seed = 1;
    for (auto _ : state) {
        CityPlan plan;
        QString refusal;
        const int side = int(state.range(0));
        benchmark::DoNotOptimize(generator.Plan(
            {side, side, int(state.range(1)), seed++, CitySymmetry::Auto}, plan, refusal));
    }
}
// The two arguments are the map side in cells and the player count, read back through
// state.range(0) and state.range(1).
BENCHMARK(BM_PlanCity)
    ->Args({200, 16})
    ->Args({200, 8})
    ->Args({128, 4})
    ->Unit(benchmark::kMillisecond);

void BM_GenerateCity(benchmark::State& state) {
    SilentPrompt prompt;
    uint64_t seed = 1;
    for (auto _ : state) {
        QString refusal;
        auto map = GenerateCity(QSize(200, 200), 16, seed++, CitySymmetry::Auto, Catalogue(),
                                prompt, refusal);
        benchmark::DoNotOptimize(map.get());
    }
}
BENCHMARK(BM_GenerateCity)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before the application is built, so Qt starts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
