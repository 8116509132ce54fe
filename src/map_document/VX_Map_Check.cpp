// Whole-map operations: the map check, the flood fill and removing a type.
#include <vector>

#include "AppInfo.h"
#include "MapCheckPass.h"
#include "VX_Map.h"

namespace {

bool SizeInRange(int x, int y) {
    return x >= 0 && y >= 0 && x <= VX_Map::kMaxSide && y <= VX_Map::kMaxSide;
}

// Collects the report's lines, each after CR LF.
MapCheckPass::LineSink LineAppender(QString& lines) {
    return [&lines](const QString& line) {
        lines.append(QLatin1String("\r\n"));
        lines.append(line);
    };
}

}  // namespace

VX_Map::CheckResult VX_Map::RunCheck() const {
    CheckResult result;
    QString lines;
    MapCheckPass(*this, LineAppender(lines), [&](MapProblem&& p) {
        result.problems.append(std::move(p));
    }).Run();
    result.report = MapCheckPass::Report(lines);
    return result;
}

QList<MapProblem> VX_Map::Problems() const {
    QList<MapProblem> problems;
    MapCheckPass(*this, nullptr, [&](MapProblem&& p) { problems.append(std::move(p)); }).Run();
    return problems;
}

void VX_Map::ForEachProblem(const std::function<void(const MapProblem&)>& sink) const {
    MapCheckPass(*this, nullptr, [&sink](MapProblem&& p) { sink(p); }).Run();
}

QString VX_Map::CheckMap() const {
    BusyGuard busy(*mPrompt);
    QString lines;
    MapCheckPass(*this, LineAppender(lines), nullptr).Run();
    return MapCheckPass::Report(lines);
}

bool VX_Map::FloodFill(int nBlockType) {
    BusyGuard busy(*mPrompt);
    MapChangeScope scope(*this);
    const int xs = mX_Size;
    const int ys = mY_Size;
    const int w = mCatalogue.X_Size(nBlockType);
    const int h = mCatalogue.Y_Size(nBlockType);
    // A type without a footprint would never move along a row.
    if (w <= 0 || h <= 0 || !SizeInRange(xs, ys)) return false;
    std::vector<uint8_t> grid(static_cast<size_t>(xs) * ys, 0);
    auto mark = [&](int bx, int by, int bw, int bh) {
        for (int x = std::max(bx, 0); x < std::min(bx + bw, xs); ++x) {
            for (int y = std::max(by, 0); y < std::min(by + bh, ys); ++y) {
                grid[static_cast<size_t>(y) * xs + x] = 1;
            }
        }
    };
    mBlocks.ForEach([&](const Block& b) {
        mark(b.X, b.Y, mCatalogue.X_Size(b.Block_Type), mCatalogue.Y_Size(b.Block_Type));
    });
    bool placed = false;
    for (int y = 0; y < ys; ++y) {
        int x = 0;
        while (x < xs) {
            if (grid[static_cast<size_t>(y) * xs + x] == 0) {
                AddBlock(static_cast<int16_t>(x), static_cast<int16_t>(y),
                         static_cast<int16_t>(nBlockType));
                mark(x, y, w, h);
                placed = true;
                x += w;
            } else {
                x += 1;
            }
        }
    }
    return placed;
}

void VX_Map::ZapBlocks(int nBlockType) {
    mPrompt->Beep();
    const QString question =
        QStringLiteral("Are you sure you want to delete ALL blocks of Type: %1?").arg(nBlockType);
    if (!mPrompt->YesNo(question, AppInfo::kTitle, Prompt::Icon::Warning)) return;
    BusyGuard busy(*mPrompt);
    MapChangeScope scope(*this);
    // In list order, each block by its own position: another block with the
    // same top-left cell (which files and redo can bring in) must not be
    // taken in its place.
    int position = 1;
    while (position <= mBlocks.Count()) {
        if (mBlocks.Item(position).Block_Type == nBlockType) {
            DeleteBlockAt(position);
        } else {
            ++position;
        }
    }
}
