// Whole-map operations: the map check, the flood fill and removing a type.
#include <vector>

#include "AppInfo.h"
#include "MapChangeScope.h"
#include "VX_Map.h"

namespace {

constexpr int kCap = 16;  // counted messages after which the scans stop
const QString kCrLf = QStringLiteral("\r\n");

bool SizeInRange(int x, int y) {
    return x >= 0 && y >= 0 && x <= VX_Map::kMaxSide && y <= VX_Map::kMaxSide;
}

QString At(int x, int y) {
    return QString::number(x) + QLatin1Char(',') + QString::number(y);
}

}  // namespace

QString VX_Map::CheckMap() const {
    BusyGuard busy(*mPrompt);
    QString messages;
    auto add = [&](const QString& text) { messages += kCrLf + text; };
    const int xs = mX_Size;
    const int ys = mY_Size;
    const bool gridded = SizeInRange(xs, ys);
    int counted = 0;
    if (!gridded) {
        // A size only a damaged file can give; the grid scans would be meaningless.
        add(QStringLiteral("Invalid map size (%1x%2)").arg(xs).arg(ys));
    } else {
        // Each cell holds the 1-based position of the first block covering it.
        std::vector<int32_t> grid(static_cast<size_t>(xs) * ys, 0);
        std::vector<std::pair<int, int>> corners;
        corners.reserve(static_cast<size_t>(mBlocks.Count()));
        bool stopped = false;
        mBlocks.ForEach([&](const Block& b) {
            if (stopped || counted > kCap) {
                stopped = true;
                return;
            }
            corners.emplace_back(b.X, b.Y);
            const int i = static_cast<int>(corners.size());
            const int w = mCatalogue.X_Size(b.Block_Type);
            const int h = mCatalogue.Y_Size(b.Block_Type);
            // A top-left cell left of or above the map is as wrong as a far
            // edge past it (only a file can bring either in).
            if (b.X < 0 || b.Y < 0 || b.X + w > xs || b.Y + h > ys) {
                add(QStringLiteral("Invalid block @") + At(b.X, b.Y));
            }
            bool reported = false;
            for (int x = std::max<int>(b.X, 0); x < std::min(b.X + w, xs); ++x) {
                for (int y = std::max<int>(b.Y, 0); y < std::min(b.Y + h, ys); ++y) {
                    int32_t& cell = grid[static_cast<size_t>(y) * xs + x];
                    if (cell == 0) {
                        cell = i;
                    } else if (cell != i && !reported) {
                        reported = true;
                        const auto& other = corners[static_cast<size_t>(cell - 1)];
                        add(QStringLiteral("Block @") + At(b.X, b.Y) +
                            QStringLiteral(" overlaps block @") + At(other.first, other.second));
                        ++counted;
                    }
                }
            }
        });
        if (counted <= kCap) {
            mStartPoints.ForEach([&](const Start_Point& s) {
                if (!CheckStartPoint(s.X, s.Y)) {
                    add(QStringLiteral("Invalid start point @") + At(s.X, s.Y));
                }
            });
        }
        const int n = mStartPoints.Count();
        if (n < 2 || n > 16) add(QStringLiteral("Invalid number of start points (%1)").arg(n));
        for (int y = 0; y < ys && counted <= kCap; ++y) {
            for (int x = 0; x < xs && counted <= kCap; ++x) {
                if (grid[static_cast<size_t>(y) * xs + x] == 0) {
                    add(QStringLiteral("Hole in map @") + At(x, y));
                    ++counted;
                }
            }
        }
        return messages.isEmpty() ? QStringLiteral("No errors found.")
                                  : QStringLiteral("Errors found:") + messages;
    }
    const int n = mStartPoints.Count();
    if (n < 2 || n > 16) add(QStringLiteral("Invalid number of start points (%1)").arg(n));
    return QStringLiteral("Errors found:") + messages;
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
