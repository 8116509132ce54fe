// Recovery copies of the heaviest map: 200 x 200 cells, each covered by its
// own one-cell block (40,000 blocks). What the window thread spends on one
// copy (making the file text and handing it to the writing thread) must stay
// under 5 ms; beside it, the same copy written on the window thread itself.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "ChildWindow.h"
#include "RecoveryKeeper.h"
#include "RecoveryWriter.h"
#include "ScriptedEditorPrompt.h"
#include "TestCatalogue.h"
#include "VX_Map.h"

namespace {

constexpr int kSide = 200;

// A window with the full map; every copy differs from the one before, so
// the keeper writes each time.
class MapWindow : public ChildWindow {
public:
    explicit MapWindow(Prompt& prompt) : map(TestCatalogue::Standard(), prompt) {
        map.SetFileName(QStringLiteral("/maps/full.map"));
        MapChangeScope scope(map);
        map.ChangeSize(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) map.AddBlock(int16_t(x), int16_t(y), 0);
        }
    }
    QWidget* Widget() override { return this; }
    int FormNumber() const override { return 1; }
    QList<QMenu*> WindowMenus() const override { return {}; }
    void Save() override {}
    void SaveAs() override {}
    bool QueryClose() override { return true; }
    bool HasUnsavedWork() const override { return true; }
    QByteArray RecoveryText() const override { return map.FileText(); }
    QString RecoveryKind() const override { return QStringLiteral("map"); }
    QString DocumentPath() const override { return map.FileName(); }
    QString DocumentName() const override { return QString::number(++mTurn); }

    VX_Map map;

private:
    mutable int mTurn = 0;
};

struct Setup {
    QTemporaryDir root;
    ScriptedEditorPrompt prompt;
    MapWindow window{prompt};
};

// The file text alone.
void BM_RecoveryFileText(benchmark::State& state) {
    Setup s;
    for (auto _ : state) benchmark::DoNotOptimize(s.window.RecoveryText());
    state.counters["bytes"] = double(s.window.RecoveryText().size());
}
BENCHMARK(BM_RecoveryFileText)->Unit(benchmark::kMillisecond);

// The keeper's turn on the window thread: text, sidecar, hand-over. The
// writing thread finishes outside the timing.
void BM_RecoveryTickWindowThread(benchmark::State& state) {
    Setup s;
    RecoveryKeeper keeper(s.prompt);
    keeper.SetRoot(s.root.path());
    keeper.SetBusyCheck([] { return false; });
    keeper.Register(s.window);
    for (auto _ : state) {
        keeper.Tick();
        state.PauseTiming();
        keeper.Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecoveryTickWindowThread)->Unit(benchmark::kMillisecond);

// The whole copy on one thread: text and the atomic write of the file.
void BM_RecoveryWriteOnOneThread(benchmark::State& state) {
    Setup s;
    const QString folder = s.root.filePath(QStringLiteral("run"));
    for (auto _ : state) {
        const RecoveryWriter::Failure failure =
            RecoveryWriter::WriteFile(folder, QStringLiteral("doc1.map"), s.window.RecoveryText());
        benchmark::DoNotOptimize(failure);
    }
}
BENCHMARK(BM_RecoveryWriteOnOneThread)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
