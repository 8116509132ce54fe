// Benchmarks of the map document on the two heaviest maps it meets: 2,500
// blocks of 4 x 4 cells and 40,000 blocks of one cell, both on 200 x 200 cells
// with 16 start points. Two floors run beside them: reading a file's bytes and
// splitting them into lines, and copying every block picture into an image of
// the drawing's size with one memcpy a row. bench/run_ratios.sh compares them.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "FairnessReport.h"
#include "PictureSurface.h"
#include "TestCatalogue.h"
#include "VX_Map.h"

namespace {

// Answers every question with Yes (or OK) and counts the messages.
class YesPrompt : public Prompt {
public:
    int messages = 0;
    void Message(const QString&, const QString&, Icon) override { ++messages; }
    bool OkCancel(const QString&, const QString&, Icon) override { return true; }
    bool YesNo(const QString&, const QString&, Icon) override { return true; }
    Answer YesNoCancel(const QString&, const QString&, Icon) override { return Answer::Yes; }
    void Beep() override {}
    void SetBusy(bool) override {}
};

constexpr int kSide = 200;
constexpr int kStartPoints = 16;

// One of the two maps: its block type (4 x 4 with a start point allowed at
// column 1, row 2; or 1 x 1 with one at its own cell) and its saved file.
struct MapCase {
    const char* name;
    int type;
    int step;  // block side in cells
    int startColumn;
    int startRow;
    QString path;
};

struct Fixture {
    QTemporaryDir dir;
    BlockInfo catalogue = TestCatalogue::Standard();
    YesPrompt prompt;
    std::vector<MapCase> cases;
};

Fixture* gFixture = nullptr;

std::unique_ptr<VX_Map> NewMap() {
    return std::make_unique<VX_Map>(gFixture->catalogue, gFixture->prompt);
}

std::unique_ptr<VX_Map> LoadMap(const MapCase& c) {
    auto map = NewMap();
    map->ReadFile(c.path);
    return map;
}

// Tiles the whole map with the case's type, puts 16 start points on permitted
// cells spread over the map, and saves it.
void BuildMapFile(MapCase& c) {
    auto map = NewMap();
    map->ChangeSize(kSide, kSide);
    for (int y = 0; y < kSide; y += c.step) {
        for (int x = 0; x < kSide; x += c.step) {
            map->AddBlock(int16_t(x), int16_t(y), int16_t(c.type));
        }
    }
    const int blocksPerSide = kSide / c.step;
    for (int i = 0; i < kStartPoints; ++i) {
        const int bx = (i % 4) * (blocksPerSide / 4) + 1;
        const int by = (i / 4) * (blocksPerSide / 4) + 1;
        map->AddStartPoint(int16_t(bx * c.step + c.startColumn), int16_t(by * c.step + c.startRow));
    }
    c.path = gFixture->dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".map"));
    if (!map->SaveFile(c.path)) qFatal("cannot write the benchmark map %s", c.name);
}

void SetCounters(benchmark::State& state, const VX_Map& map) {
    state.counters["blocks"] = map.BlockList().Count();
}

// ---- Floors ------------------------------------------------------------------

void Floor_ReadLines(benchmark::State& state, const MapCase& c) {
    for (auto _ : state) {
        QFile file(c.path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the map");
            break;
        }
        const QByteArray bytes = file.readAll();
        const char* p = bytes.constData();
        const char* end = p + bytes.size();
        int lines = 0;
        while (p < end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const char* stop = nl ? nl : end;
            QByteArrayView line(p, stop - p);
            if (!line.isEmpty() && line.back() == '\r') line.chop(1);
            benchmark::DoNotOptimize(line.data());
            ++lines;
            p = nl ? nl + 1 : end;
        }
        benchmark::DoNotOptimize(lines);
    }
}

void Floor_PictureCopy(benchmark::State& state, const MapCase& c) {
    auto map = LoadMap(c);
    PictureSurface sized;
    map->Draw2d(sized, true);
    QImage target(sized.Image().size(), QImage::Format_RGB32);
    target.fill(Qt::white);
    const BlockInfo& catalogue = map->Catalogue();
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (auto _ : state) {
        map->BlockList().ForEach([&](const Block& b) {
            const QImage& picture = catalogue.Picture(b.Block_Type);
            const int px = 4 + b.X * 4;
            const int py = 4 + b.Y * 4;
            const int w = std::min(picture.width(), target.width() - px);
            const int h = std::min(picture.height(), target.height() - py);
            const uchar* from = picture.constBits();
            uchar* to = bits + py * stride + px * 4;
            for (int row = 0; row < h; ++row) {
                std::memcpy(to, from, size_t(w) * 4);
                from += picture.bytesPerLine();
                to += stride;
            }
        });
        benchmark::ClobberMemory();
    }
    SetCounters(state, *map);
}

// ---- Map operations --------------------------------------------------------------

void ReadFile(benchmark::State& state, const MapCase& c) {
    std::unique_ptr<VX_Map> map;
    for (auto _ : state) {
        state.PauseTiming();
        map = NewMap();
        state.ResumeTiming();
        map->ReadFile(c.path);
    }
    SetCounters(state, *map);
}

void SaveFile(benchmark::State& state, const MapCase& c) {
    auto map = LoadMap(c);
    const QString target =
        gFixture->dir.filePath(QString::fromLatin1(c.name) + QStringLiteral("_saved.map"));
    const int before = gFixture->prompt.messages;
    for (auto _ : state) map->SaveFile(target);
    if (gFixture->prompt.messages != before) state.SkipWithError("the save failed");
    SetCounters(state, *map);
}

void CheckMap(benchmark::State& state, const MapCase& c) {
    auto map = LoadMap(c);
    if (map->CheckMap() != QStringLiteral("No errors found.")) {
        state.SkipWithError("the benchmark map is not clean");
    }
    for (auto _ : state) benchmark::DoNotOptimize(map->CheckMap());
    SetCounters(state, *map);
}

// The check's report and its uncapped list of problems from one pass.
void RunCheck(benchmark::State& state, const MapCase& c) {
    auto map = LoadMap(c);
    if (!map->RunCheck().problems.isEmpty()) state.SkipWithError("the benchmark map is not clean");
    for (auto _ : state) benchmark::DoNotOptimize(map->RunCheck());
    SetCounters(state, *map);
}

// The worst list: an empty 200 x 200 map, every cell a hole (40,000 problems).
void RunCheck_AllHoles(benchmark::State& state) {
    auto map = NewMap();
    map->ChangeSize(kSide, kSide);
    qsizetype problems = 0;
    for (auto _ : state) {
        VX_Map::CheckResult result = map->RunCheck();
        problems = result.problems.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["problems"] = double(problems);
}

// A map whose blocks all lie outside it (past its right edge), with as many
// start points outside it, one on each block: the check must not look up the
// blocks outside once for every start point. state.range(0) is the number of
// blocks; run_ratios.sh compares 20,000 with 5,000.
void RunCheck_Outside(benchmark::State& state) {
    auto map = NewMap();
    map->ChangeSize(kSide, kSide);
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        const int x = 300 + i % 1000 * 4;
        const int y = i / 1000 * 4;
        map->AddBlock(int16_t(x), int16_t(y), 12);
        map->AddStartPoint(int16_t(x + 1), int16_t(y + 2));
    }
    for (auto _ : state) benchmark::DoNotOptimize(map->RunCheck());
    SetCounters(state, *map);
}

// Blocks piled on the same cells: each overlaps the first.
void RunCheck_Overlaps(benchmark::State& state) {
    auto map = NewMap();
    map->ChangeSize(kSide, kSide);
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        map->AddBlock(int16_t(i % 50 * 4), int16_t(i / 50 % 50 * 4), 12);
    for (auto _ : state) benchmark::DoNotOptimize(map->RunCheck());
    SetCounters(state, *map);
}

void FloodFill(benchmark::State& state, const MapCase& c) {
    std::unique_ptr<VX_Map> map;
    for (auto _ : state) {
        state.PauseTiming();
        map = NewMap();
        map->ChangeSize(kSide, kSide);
        state.ResumeTiming();
        map->FloodFill(c.type);
    }
    SetCounters(state, *map);
}

void GetBlock(benchmark::State& state, const MapCase& c) {
    auto map = LoadMap(c);
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) benchmark::DoNotOptimize(map->GetBlock(x, y));
        }
    }
    SetCounters(state, *map);
}

void Draw2d(benchmark::State& state, const MapCase& c) {
    auto map = LoadMap(c);
    PictureSurface surface;
    map->Draw2d(surface, true);
    for (auto _ : state) {
        map->Draw2d(surface, true);
        benchmark::ClobberMemory();
    }
    SetCounters(state, *map);
}

void ZapBlocks(benchmark::State& state, const MapCase& c) {
    std::unique_ptr<VX_Map> map;
    for (auto _ : state) {
        state.PauseTiming();
        map = LoadMap(c);
        state.ResumeTiming();
        map->ZapBlocks(c.type);
    }
    if (map && map->BlockList().Count() != 0) state.SkipWithError("blocks were left");
}

void ChangeSize(benchmark::State& state, const MapCase& c) {
    std::unique_ptr<VX_Map> map;
    for (auto _ : state) {
        state.PauseTiming();
        map = LoadMap(c);
        state.ResumeTiming();
        if (map->ChangeSize(32, 32) != VX_Map::ResizeResult::Resized) {
            state.SkipWithError("the size did not change");
            break;
        }
    }
    if (map) SetCounters(state, *map);
}

// The fairness report of a map with state.range(0) start points spread over
// the cells a file's fields can name, on a map tiled with headquarters
// sites: each figure of each start point must come without looking at every
// other start point or site. run_ratios.sh compares 80,000 with 20,000.
void Fairness_StartPoints(benchmark::State& state) {
    auto map = NewMap();
    map->ChangeSize(kSide, kSide);
    map->FloodFill(12);
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        map->AddStartPoint(int16_t(i * 7 % 1099 - 99), int16_t(i * 13 / 1099 % 1099 - 99));
    for (auto _ : state) {
        FairnessReport report(*map);
        benchmark::DoNotOptimize(report.Spreads());
    }
    state.counters["startPoints"] = map->NumStartPoints();
}

// Mirror Map and its undo on state.range(0) blocks piled on one cell.
// run_ratios.sh compares 80,000 with 20,000.
void TransformMap_Pile(benchmark::State& state) {
    auto map = NewMap();
    map->ChangeSize(kSide, kSide);
    for (int i = 0; i < int(state.range(0)); ++i) map->AddBlock(8, 8, 5);
    for (auto _ : state) {
        if (!map->TransformMap(CellTransform::Kind::MirrorLeftRight).done()) {
            state.SkipWithError("not mirrored");
            break;
        }
        map->Undo();
    }
    SetCounters(state, *map);
}

// Clipboard text of state.range(0) start point lines of "1 1" read as a
// region and pasted (refused: they stand on no block of the region).
// run_ratios.sh compares 2,000,000 with 500,000.
void PasteText_Lines(benchmark::State& state) {
    QString text = QStringLiteral("XDIM 8\r\nYDIM 8\r\nBLOCKS\r\n  -1  -1  -1\r\nSTARTPOINTS\r\n");
    text.reserve(text.size() + 5 * state.range(0));
    for (int i = 0; i < int(state.range(0)); ++i) text += QStringLiteral("1 1\r\n");
    auto map = NewMap();
    map->ChangeSize(kSide, kSide);
    for (auto _ : state) {
        const auto region = MapRegion::FromText(text);
        if (!region || !map->PasteRegion(*region, 0, 0).refused()) {
            state.SkipWithError("the text was not read, or pasted");
            break;
        }
    }
}

using Body = void (*)(benchmark::State&, const MapCase&);

void RegisterAll() {
    const std::pair<const char*, Body> bodies[] = {
        {"Floor_ReadLines", Floor_ReadLines},
        {"Floor_PictureCopy", Floor_PictureCopy},
        {"ReadFile", ReadFile},
        {"SaveFile", SaveFile},
        {"CheckMap", CheckMap},
        {"RunCheck", RunCheck},
        {"FloodFill", FloodFill},
        {"GetBlock", GetBlock},
        {"Draw2d", Draw2d},
        {"ZapBlocks", ZapBlocks},
        {"ChangeSize", ChangeSize},
    };
    for (const auto& [name, body] : bodies) {
        for (const MapCase& c : gFixture->cases) {
            const std::string full = std::string(name) + "/" + c.name;
            benchmark::RegisterBenchmark(full.c_str(), body, c)->UseRealTime();
        }
    }
    benchmark::RegisterBenchmark("RunCheck/empty_all_holes", RunCheck_AllHoles)->UseRealTime();
    for (int count : {5000, 10000, 20000}) {
        benchmark::RegisterBenchmark("RunCheck_Outside", RunCheck_Outside)
            ->Arg(count)
            ->UseRealTime();
        benchmark::RegisterBenchmark("RunCheck_Overlaps", RunCheck_Overlaps)
            ->Arg(count * 10)
            ->UseRealTime();
    }
    for (int count : {20000, 80000}) {
        benchmark::RegisterBenchmark("Fairness_StartPoints", Fairness_StartPoints)
            ->Arg(count)
            ->UseRealTime();
        benchmark::RegisterBenchmark("TransformMap_Pile", TransformMap_Pile)
            ->Arg(count)
            ->UseRealTime();
    }
    for (int lines : {500000, 2000000}) {
        benchmark::RegisterBenchmark("PasteText_Lines", PasteText_Lines)->Arg(lines)->UseRealTime();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fixture fixture;
    gFixture = &fixture;
    fixture.cases.push_back({"blocks4x4_2500", 12, 4, 1, 2, QString()});
    fixture.cases.push_back({"cells1x1_40000", 0, 1, 0, 0, QString()});
    for (MapCase& c : fixture.cases) BuildMapFile(c);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFixture = nullptr;
    return 0;
}
