#include "MapCheckPass.h"

#include <algorithm>
#include <charconv>

namespace {

// A report line of Latin-1 pieces and numbers, built in a stack buffer so
// that each line costs one allocation: a map of holes has 40,000 of them.
class Line {
public:
    Line& operator<<(const char* text) {
        while (*text != '\0' && mEnd < sizeof mBuffer) mBuffer[mEnd++] = *text++;
        return *this;
    }
    Line& operator<<(int number) {
        auto result = std::to_chars(mBuffer + mEnd, mBuffer + sizeof mBuffer, number);
        mEnd = static_cast<size_t>(result.ptr - mBuffer);
        return *this;
    }
    QString Text() const { return QString::fromLatin1(mBuffer, static_cast<qsizetype>(mEnd)); }

private:
    char mBuffer[96];
    size_t mEnd = 0;
};

// A block's cells; a footprint of no cells (a type without catalogue entry)
// still names the block's own cell.
QRect Footprint(const Block& b, int w, int h) {
    return QRect(b.X, b.Y, std::max(w, 1), std::max(h, 1));
}

}  // namespace

MapCheckPass::MapCheckPass(const MapContents& map, LineSink reportLine, Sink problem)
    : mMap(map),
      mReportLine(std::move(reportLine)),
      mSink(std::move(problem)),
      mXs(map.X_Size()),
      mYs(map.Y_Size()) {}

QString MapCheckPass::Report(const QString& lines) {
    return lines.isEmpty() ? NoErrors() : Heading() + lines;
}

void MapCheckPass::Run() {
    const bool gridded =
        mXs >= 0 && mYs >= 0 && mXs <= MapContents::kMaxSide && mYs <= MapContents::kMaxSide;
    if (!gridded) {
        // A size only a damaged file can give; the grid scans would be meaningless.
        CheckSize();
        CheckCount();
        return;
    }
    mGrid.assign(static_cast<size_t>(mXs) * mYs, 0);
    CheckBlocks();
    CheckStartPoints();
    CheckCount();
    CheckHoles();
}

void MapCheckPass::Found(MapProblem::Kind kind, const QRect& cells, QString text, bool reported) {
    if (reported) mReportLine(text);
    if (mSink) mSink(MapProblem{kind, cells, std::move(text)});
}

void MapCheckPass::CheckSize() {
    Found(MapProblem::Kind::InvalidSize, QRect(),
          QStringLiteral("Invalid map size (%1x%2)").arg(mXs).arg(mYs),
          static_cast<bool>(mReportLine));
}

void MapCheckPass::CheckBlocks() {
    mBlocks.reserve(static_cast<size_t>(mMap.BlockList().Count()));
    // The report's scan stops at the first block that finds the cap passed;
    // the problems go on to the end of the list.
    bool reporting = Reporting();
    mMap.BlockList().ForEach([&](const Block& b) {
        reporting = reporting && Reporting();
        if (!reporting && !mSink) return;
        mBlocks.push_back(&b);
        CheckBlock(b, static_cast<int>(mBlocks.size()), reporting);
    });
}

void MapCheckPass::CheckBlock(const Block& b, int position, bool reporting) {
    const int w = mMap.Catalogue().X_Size(b.Block_Type);
    const int h = mMap.Catalogue().Y_Size(b.Block_Type);
    // A top-left cell left of or above the map is as wrong as a far edge past
    // it (only a file can bring either in).
    if (b.X < 0 || b.Y < 0 || b.X + w > mXs || b.Y + h > mYs) {
        if (Wanted(reporting)) {
            Found(MapProblem::Kind::InvalidBlock, Footprint(b, w, h),
                  (Line() << "Invalid block @" << b.X << "," << b.Y).Text(), reporting);
        }
    }
    // A map of columns without rows (or rows without columns) has no cells
    // to cover, and its grid has no storage to point into.
    if (mGrid.empty()) return;
    // Columns in the outer loop: the first overlapping cell in this order
    // names the block overlapped.
    bool overlapped = false;
    for (int x = std::max<int>(b.X, 0); x < std::min(b.X + w, mXs); ++x) {
        int32_t* column = mGrid.data() + x;
        for (int y = std::max<int>(b.Y, 0); y < std::min(b.Y + h, mYs); ++y) {
            int32_t& cell = column[static_cast<size_t>(y) * mXs];
            if (cell == 0) {
                cell = position;
            } else if (cell != position && !overlapped) {
                overlapped = true;
                const Block& other = *mBlocks[static_cast<size_t>(cell - 1)];
                if (Wanted(reporting)) {
                    Found(MapProblem::Kind::Overlap, Footprint(b, w, h),
                          (Line() << "Block @" << b.X << "," << b.Y << " overlaps block @"
                                  << other.X << "," << other.Y)
                              .Text(),
                          reporting);
                }
                if (reporting) ++mCounted;
            }
        }
    }
}

void MapCheckPass::CheckStartPoints() {
    const bool reporting = Reporting();
    if (!Wanted(reporting)) return;
    FindBlocksOutside();
    mMap.StartPointList().ForEach([&](const Start_Point& s) {
        if (!StartPointAllowed(s.X, s.Y)) {
            Found(MapProblem::Kind::InvalidStartPoint, QRect(s.X, s.Y, 1, 1),
                  (Line() << "Invalid start point @" << s.X << "," << s.Y).Text(), reporting);
        }
    });
}

// Blocks outside the map are found in one pass over the list for all start
// points there together: a lookup for each start point would scan the blocks
// that lie outside once per start point.
void MapCheckPass::FindBlocksOutside() {
    mMap.StartPointList().ForEach([&](const Start_Point& s) {
        if (Outside(s.X, s.Y)) mOutside.emplace(CellKey(s.X, s.Y), nullptr);
    });
    size_t left = mOutside.size();
    mMap.BlockList().ForEach([&](const Block& b) {
        if (left == 0) return;
        const int w = mMap.Catalogue().X_Size(b.Block_Type);
        const int h = mMap.Catalogue().Y_Size(b.Block_Type);
        if (w <= 0 || h <= 0) return;
        auto claim = [&](const Block*& first) {
            if (first) return;
            first = &b;
            --left;
        };
        // Whichever is fewer: the block's cells, or the start points.
        if (int64_t(w) * h <= int64_t(mOutside.size())) {
            for (int x = b.X; x < b.X + w; ++x) {
                for (int y = b.Y; y < b.Y + h; ++y) {
                    if (!Outside(x, y)) continue;
                    auto found = mOutside.find(CellKey(x, y));
                    if (found != mOutside.end()) claim(found->second);
                }
            }
            return;
        }
        for (auto& [key, first] : mOutside) {
            const int x = int16_t(key >> 16);
            const int y = int16_t(key & 0xFFFF);
            if (b.X <= x && x < b.X + w && b.Y <= y && y < b.Y + h) claim(first);
        }
    });
}

bool MapCheckPass::StartPointAllowed(int x, int y) const {
    // Inside the map the grid names the first block covering the cell, as the
    // map's own lookup would (every block has been marked whenever start
    // points are checked); outside it the pass over the blocks has.
    const Block* covering = nullptr;
    if (Outside(x, y)) {
        covering = mOutside.at(CellKey(x, y));
    } else if (const int32_t position = mGrid[static_cast<size_t>(y) * mXs + x]; position > 0) {
        covering = mBlocks[static_cast<size_t>(position - 1)];
    }
    if (!covering) return false;
    const Block& b = *covering;
    for (const auto& offset : mMap.Catalogue().StartOffsets(b.Block_Type)) {
        if (offset.column == x - b.X && offset.row == y - b.Y) return true;
    }
    return false;
}

void MapCheckPass::CheckCount() {
    // Made even when the cap has been passed.
    const int n = mMap.NumStartPoints();
    if (n >= 2 && n <= 16) return;
    Found(MapProblem::Kind::StartPointCount, QRect(),
          QStringLiteral("Invalid number of start points (%1)").arg(n),
          static_cast<bool>(mReportLine));
}

void MapCheckPass::CheckHoles() {
    for (int y = 0; y < mYs; ++y) {
        const int32_t* row = mGrid.data() + static_cast<size_t>(y) * mXs;
        for (int x = 0; x < mXs; ++x) {
            if (row[x] != 0) continue;
            const bool reporting = Reporting();
            if (!Wanted(reporting)) return;
            Found(MapProblem::Kind::Hole, QRect(x, y, 1, 1),
                  (Line() << "Hole in map @" << x << "," << y).Text(), reporting);
            if (reporting) ++mCounted;
        }
    }
}
