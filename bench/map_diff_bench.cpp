// Benchmarks of MapDiff on the largest maps: 200 x 200 cells tiled by 40,000
// blocks of one cell, of four types. The floor beside them reads both files
// into maps, as ridudo-cli diff must before it compares; the diff of two
// such maps is to take at most twice that (bench/run_diff_ratios.sh).
//
// The newer map is the older one with its lines the other way round (equal),
// with one block in a hundred changed (moved, removed, added or retyped), with
// every block retyped, or with every block moved one cell to the right.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "MapDiff.h"
#include "TestCatalogue.h"
#include "VX_Map.h"

namespace {

constexpr int kSide = 200;
constexpr int kTypes = 4;

// Four types of one cell each, none with start points but type 0.
BlockInfo Catalogue() {
    BlockInfo info = TestCatalogue::Standard();
    for (int type = 1; type < kTypes; ++type)
        info.AddEntry(int16_t(type), 1, 1, 1, QString(),
                      TestCatalogue::Picture(1, 1, qRgb(40 * type, 80, 120)));
    return info;
}

struct Block3 {
    int x;
    int y;
    int type;
};

QByteArray FileText(std::vector<Block3> blocks, bool backwards) {
    if (backwards) std::reverse(blocks.begin(), blocks.end());
    QByteArray text = "VER03\r\n\r\nXDIM 200\r\nYDIM 200\r\n\r\nBLOCKS\r\n";
    for (const Block3& b : blocks)
        text += QString::asprintf("%4d%4d%4d\r\n", b.x, b.y, b.type).toLatin1();
    text += "  -1  -1  -1\r\n\r\nSTARTPOINTS\r\n   0   0\r\n 199 199\r\n  -1  -1\r\n\r\n";
    return text;
}

std::vector<Block3> Tiled() {
    std::vector<Block3> blocks;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) blocks.push_back({x, y, (x * 7 + y * 3) % kTypes});
    return blocks;
}

enum Case { kEqual, kFew, kRetyped, kShifted, kCases };
const char* const kNames[kCases] = {"equal", "one_in_100", "all_retyped", "all_moved"};

std::vector<Block3> Changed(Case c) {
    std::vector<Block3> blocks = Tiled();
    for (size_t i = 0; i < blocks.size(); ++i) {
        Block3& b = blocks[i];
        if (c == kRetyped) b.type = (b.type + 1) % kTypes;
        if (c == kShifted) b.x += 1;
        if (c != kFew || i % 100 != 0) continue;
        switch (i / 100 % 4) {
            case 0:
                b.x = (b.x + 37) % kSide;  // onto another cell: moved or changed
                break;
            case 1:
                b.type = (b.type + 2) % kTypes;
                break;
            case 2:
                b.type = -1;  // removed below
                break;
            default:
                blocks.push_back({b.x, b.y, (b.type + 1) % kTypes});  // a second block
                break;
        }
    }
    std::erase_if(blocks, [](const Block3& b) { return b.type < 0; });
    return blocks;
}

struct Fixture {
    QTemporaryDir dir;
    BlockInfo catalogue = Catalogue();
    SilentPrompt prompt;
    QString older;
    QString newer[kCases];
};

Fixture* gFixture = nullptr;

void Write(const QString& path, const QByteArray& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) std::abort();
}

std::unique_ptr<VX_Map> Read(const QString& path) {
    auto map = std::make_unique<VX_Map>(gFixture->catalogue, gFixture->prompt);
    if (map->ReadFile(path) != VX_Map::ReadResult::Read) std::abort();
    return map;
}

// The floor: both files read, as the command line reads them.
void BM_ReadBoth(benchmark::State& state) {
    const QString& newer = gFixture->newer[state.range(0)];
    for (auto _ : state) {
        auto a = Read(gFixture->older);
        auto b = Read(newer);
        benchmark::DoNotOptimize(a->BlockList().Count() + b->BlockList().Count());
    }
    state.SetLabel(kNames[state.range(0)]);
}

// The diff of two maps already read: every change found, in its order.
void BM_Diff(benchmark::State& state) {
    const auto a = Read(gFixture->older);
    const auto b = Read(gFixture->newer[state.range(0)]);
    qsizetype changes = 0;
    for (auto _ : state) {
        const QList<MapChange> list = MapDiff::Compare(*a, *b);
        changes = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["changes"] = double(changes);
    state.SetLabel(kNames[state.range(0)]);
}

// The same with the lines ridudo-cli diff prints.
void BM_DiffLines(benchmark::State& state) {
    const auto a = Read(gFixture->older);
    const auto b = Read(gFixture->newer[state.range(0)]);
    for (auto _ : state) {
        qsizetype bytes = 0;
        MapDiff::WriteLines(MapDiff::Compare(*a, *b),
                            [&bytes](const QByteArray& piece) { bytes += piece.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetLabel(kNames[state.range(0)]);
}

BENCHMARK(BM_ReadBoth)->DenseRange(0, kCases - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Diff)->DenseRange(0, kCases - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffLines)->DenseRange(0, kCases - 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Fixture fixture;
    gFixture = &fixture;
    fixture.older = fixture.dir.filePath("older.map");
    Write(fixture.older, FileText(Tiled(), false));
    for (int c = 0; c < kCases; ++c) {
        fixture.newer[c] = fixture.dir.filePath(QStringLiteral("newer-%1.map").arg(c));
        Write(fixture.newer[c], FileText(Changed(Case(c)), c == kEqual));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
