/*
 * Measures how even a map is for its players, using whole numbers only. The constructor takes a
 * symmetry or picks one with CountMatched, then MeasureStartPoints fills one Row per start point
 * and a Spread of largest minus smallest for each column. The per-point radius queries use
 * DistrictGrid and SiteRows. Each is built once from the block list, so each query costs work per
 * row of the circle, not per cell. The report is complete once the constructor returns.
 * ForEachLine formats it as a fixed-width table, and Text joins those lines.
 */
#include "FairnessReport.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "BlockTwins.h"
#include "NearestNeighbours.h"
#include "VX_Map.h"

namespace {

// Tenths of the square root of a whole number: the square root of an integer
// is exact to the last bit, so equal squares always give equal tenths.
int TenthsOfRoot(long long square, int scale) {
    // Scale 10 gives tenths of the root itself: 25 gives 50, shown as 5.0. Scale 5 is used for
    // distances measured in half cells: 100 half cells squared has root 10, which is 5 cells, so
    // 50 tenths.
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(square)) * scale));
}

// Packs the low 16 bits of each value into one 48-bit key. For example x 3, y 5 and type 7 give
// 0x000300050007.
quint64 Key(int x, int y, int type) {
    return (quint64(uint16_t(x)) << 32) | (quint64(uint16_t(y)) << 16) | uint16_t(type);
}

// A radius that reaches every cell a map file can name from every other.
constexpr int kFarther = 1 << 18;

// The largest whole number whose square is at most n (n >= 0).
long long WholeRoot(long long n) {
    // The root of a double may be one off for large n, so the two loops step r until r*r <= n <
    // (r+1)*(r+1). For example, 24 gives 4.
    long long r = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

// The district of every cell (of the first block in list order covering it,
// as GetBlock answers), with running counts along each row, so that the cells
// of a district within a circle take one subtraction a row. Cells past the
// largest side a map may have are not counted.
class DistrictGrid {
public:
    // Sides are clamped to 0..kMaxSide, so a negative size gives an empty grid and every query
    // counts nothing.
    explicit DistrictGrid(const VX_Map& map)
        : mWidth(std::clamp<int>(map.X_Size(), 0, VX_Map::kMaxSide)),
          mHeight(std::clamp<int>(map.Y_Size(), 0, VX_Map::kMaxSide)) {
        const BlockInfo& catalogue = map.Catalogue();
        // -1 marks a cell that no block covers yet.
        std::vector<int8_t> cls(static_cast<size_t>(mWidth) * mHeight, -1);
        const QRect cells(0, 0, mWidth, mHeight);
        map.BlockList().ForEach([&](const Block& b) {
            const QRect part =
                QRect(b.X, b.Y, catalogue.X_Size(b.Block_Type), catalogue.Y_Size(b.Block_Type))
                    .intersected(cells);
            const int8_t c =
                static_cast<int8_t>(std::clamp<int>(catalogue.Class(b.Block_Type), 0, 100));
            for (int y = part.top(); y <= part.bottom(); ++y) {
                for (int x = part.left(); x <= part.right(); ++x) {
                    int8_t& cell = cls[static_cast<size_t>(y) * mWidth + x];
                    // Only an unset cell takes the class, so the first block in list order wins
                    // where blocks overlap.
                    if (cell < 0) cell = c;
                }
            }
        });
        // Each row has a leading 0, so row[x + 1] counts the district's cells in columns 0..x.
        const size_t stride = static_cast<size_t>(mWidth) + 1;
        // The layout is district-major, then row. A row's running counts start at (d * mHeight +
        // y) * stride.
        mRunning.assign(FairnessReport::kDistricts * stride * mHeight, 0);
        for (int d = 0; d < FairnessReport::kDistricts; ++d) {
            for (int y = 0; y < mHeight; ++y) {
                int* row = &mRunning[(static_cast<size_t>(d) * mHeight + y) * stride];
                for (int x = 0; x < mWidth; ++x) {
                    // For example, classes 1, 2, 1 give running counts 0, 1, 1, 2 for district 1.
                    // Columns 1..2 then hold row[3] - row[1] = 1 such cell.
                    row[x + 1] = row[x] + (cls[static_cast<size_t>(y) * mWidth + x] == d + 1);
                }
            }
        }
    }

    // The cells of each district within the radius of a cell.
    std::array<int, FairnessReport::kDistricts> Within(int cx, int cy, int radius) const {
        std::array<int, FairnessReport::kDistricts> counts{};
        // Capping the radius keeps r2 and the row bounds well inside long long.
        radius = std::min(radius, kFarther);
        const size_t stride = static_cast<size_t>(mWidth) + 1;
        const long long r2 = static_cast<long long>(radius) * radius;
        for (long long y = std::max<long long>(0, cy - radius);
             y <= std::min<long long>(mHeight - 1, static_cast<long long>(cy) + radius); ++y) {
            // The row lies within radius of cy, so the argument is never negative. For example,
            // radius 2 and a row one away give 4 - 1 = 3, so reach 1 and columns cx-1..cx+1.
            const long long reach = WholeRoot(r2 - (y - cy) * (y - cy));
            const long long from = std::max<long long>(0, cx - reach);
            const long long to = std::min<long long>(mWidth - 1, cx + reach);
            // The span misses the grid when the start point lies far enough left or right of it.
            if (from > to) continue;
            for (int d = 0; d < FairnessReport::kDistricts; ++d) {
                const int* row = &mRunning[(static_cast<size_t>(d) * mHeight + size_t(y)) * stride];
                counts[static_cast<size_t>(d)] += row[to + 1] - row[from];
            }
        }
        return counts;
    }

private:
    int mWidth;
    int mHeight;
    std::vector<int> mRunning;
};

// The headquarters sites by their doubled centres, grouped by row (the
// doubled row) and sorted along it, so that the sites within a circle take
// two binary searches a row.
class SiteRows {
public:
    // A site's centre is kept doubled so it is exact in half cells. For example, a 2x2 block at
    // (3,4) gives row 10 and column 8.
    explicit SiteRows(const VX_Map& map) {
        const BlockInfo& catalogue = map.Catalogue();
        std::vector<std::pair<int, int>> sites;  // doubled row, doubled column
        map.BlockList().ForEach([&](const Block& b) {
            // Only blocks whose type has start offsets count as sites.
            if (catalogue.StartOffsets(b.Block_Type).empty()) return;
            sites.emplace_back(2 * b.Y + catalogue.Y_Size(b.Block_Type),
                               2 * b.X + catalogue.X_Size(b.Block_Type));
        });
        if (sites.empty()) return;
        // Sorting by row, then column, leaves each row's columns ascending for the binary
        // searches.
        std::sort(sites.begin(), sites.end());
        mFirstRow = sites.front().first;
        const int rows = sites.back().first - mFirstRow + 1;
        // Rows are counted from mFirstRow. mRowStart[i]..mRowStart[i+1] bounds row i's columns in
        // mColumns, and a row with no site has equal bounds.
        mRowStart.assign(static_cast<size_t>(rows) + 1, 0);
        for (const auto& site : sites) ++mRowStart[static_cast<size_t>(site.first - mFirstRow) + 1];
        // Prefix sums turn the counts per row into those bounds.
        for (size_t i = 1; i < mRowStart.size(); ++i) mRowStart[i] += mRowStart[i - 1];
        for (const auto& site : sites) mColumns.push_back(site.second);
    }

    // The sites whose centre lies within the radius of a cell's centre.
    int Within(int cx, int cy, int radius) const {
        // A map with no site leaves every vector empty, so the loop below must not run.
        if (mColumns.empty()) return 0;
        radius = std::min(radius, kFarther);
        // A cell's centre is at x + 0.5, which is 2x + 1 in half cells, matching the doubled site
        // centres.
        const long long u = 2LL * cx + 1;
        const long long v = 2LL * cy + 1;
        const long long r = 2LL * radius;  // in half cells
        const long long rows = static_cast<long long>(mRowStart.size()) - 1;
        int count = 0;
        // The circle's doubled rows are clipped to the stored rows.
        for (long long row = std::max<long long>(0, v - r - mFirstRow);
             row <= std::min<long long>(rows - 1, v + r - mFirstRow); ++row) {
            const long long dv = row + mFirstRow - v;
            // For example, radius 1 gives r 2. A site row level with the cell gives reach 2, so
            // columns u-2..u+2 count.
            const long long reach = WholeRoot(r * r - dv * dv);
            const auto begin = mColumns.begin() + mRowStart[static_cast<size_t>(row)];
            const auto end = mColumns.begin() + mRowStart[static_cast<size_t>(row) + 1];
            // Counts the columns in [u - reach, u + reach], ends included.
            count += static_cast<int>(std::upper_bound(begin, end, u + reach) -
                                      std::lower_bound(begin, end, u - reach));
        }
        return count;
    }

private:
    int mFirstRow = 0;
    std::vector<int> mRowStart;
    std::vector<long long> mColumns;
};

}  // namespace

// A negative radius is treated as 0.
FairnessReport::FairnessReport(const VX_Map& map, int radius, std::optional<MapSymmetry> symmetry)
    : mRadius(std::max(radius, 0)) {
    mBlocks = map.BlockList().Count();
    if (symmetry) {
        mSymmetry = *symmetry;
        mMatched = CountMatched(map, mSymmetry);
    } else {
        // Starting below any count means the first symmetry is taken even when none matches. The
        // strict comparison keeps the earliest of tied symmetries.
        mMatched = -1;
        for (MapSymmetry s : MapSymmetry::All()) {
            const int matched = CountMatched(map, s);
            if (matched > mMatched) {
                mMatched = matched;
                mSymmetry = s;
            }
        }
    }
    MeasureStartPoints(map);
}

// Counts the blocks for which every copy of the symmetry maps the block onto a block of its twin
// type. That block must stand exactly at the image's corner.
int FairnessReport::CountMatched(const VX_Map& map, MapSymmetry symmetry) {
    const int W = map.X_Size();
    const int H = map.Y_Size();
    // A symmetry that needs a square matches nothing on a map that is not square.
    if (symmetry.NeedsSquare() && W != H) return 0;
    const BlockInfo& catalogue = map.Catalogue();
    QSet<quint64> present;
    present.reserve(map.BlockList().Count());
    // Holds every block's corner and type, so each counterpart is found by one lookup.
    map.BlockList().ForEach([&](const Block& b) { present.insert(Key(b.X, b.Y, b.Block_Type)); });
    const BlockTwins& twins = map.Twins();
    const std::vector<CellTransform> copies = symmetry.Copies();
    int matched = 0;
    map.BlockList().ForEach([&](const Block& b) {
        const QRect f(b.X, b.Y, catalogue.X_Size(b.Block_Type), catalogue.Y_Size(b.Block_Type));
        // A block whose type has no size is never matched, though mBlocks still counts it.
        if (f.width() < 1 || f.height() < 1) return;
        for (const CellTransform& copy : copies) {
            const int twin = twins.Twin(b.Block_Type, copy);
            const QRect image = copy.Apply(f, W, H);
            // One missing twin or counterpart ends the check of this block unmatched.
            if (twin < 0 || !present.contains(Key(image.x(), image.y(), twin))) return;
        }
        ++matched;
    });
    return matched;
}

void FairnessReport::MeasureStartPoints(const VX_Map& map) {
    const int W = map.X_Size();
    const int H = map.Y_Size();
    std::vector<NearestNeighbours::Cell> cells;
    cells.reserve(static_cast<size_t>(map.NumStartPoints()));
    map.StartPointList().ForEach([&](const Start_Point& s) { cells.push_back({s.X, s.Y}); });
    // Each figure from a structure built once, so that the work grows with
    // the number of start points, not with its square.
    const NearestNeighbours nearest(cells);
    const DistrictGrid districts(map);
    const SiteRows sites(map);
    mRows.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const NearestNeighbours::Cell& s = cells[i];
        Row row;
        row.number = static_cast<int>(i) + 1;
        row.x = s.x;
        row.y = s.y;
        // Cell centres and the map's centre in half cells.
        const long long du = 2LL * s.x + 1 - W;
        const long long dv = 2LL * s.y + 1 - H;
        // Scale 5 because the root is in half cells. du -5 and dv 0 give 25, shown as 2.5.
        row.centreTenths = TenthsOfRoot(du * du + dv * dv, 5);
        const long long d2 = nearest.SquaredDistance(i);
        // A negative value means no other start point, so the row keeps -1.
        if (d2 >= 0) row.nearestTenths = TenthsOfRoot(d2, 10);
        row.districtCells = districts.Within(s.x, s.y, mRadius);
        row.sites = sites.Within(s.x, s.y, mRadius);
        mRows.push_back(row);
    }
    // With no start point, every spread stays 0.
    if (mRows.empty()) return;
    // Takes a field accessor, so one loop serves each column.
    auto spread = [&](auto field) {
        int lo = field(mRows.front());
        int hi = lo;
        for (const Row& r : mRows) {
            lo = std::min(lo, field(r));
            hi = std::max(hi, field(r));
        }
        return hi - lo;
    };
    mSpread.centreTenths = spread([](const Row& r) { return r.centreTenths; });
    mSpread.nearestTenths = spread([](const Row& r) { return r.nearestTenths; });
    for (size_t d = 0; d < kDistricts; ++d) {
        mSpread.districtCells[d] = spread([d](const Row& r) { return r.districtCells[d]; });
    }
    mSpread.sites = spread([](const Row& r) { return r.sites; });
}

int FairnessReport::MatchedPerMille() const {
    // With no blocks the share is 0, which avoids division by zero.
    if (mBlocks == 0) return 0;
    // For example, 37 of 40 blocks give 925, shown as 92.5.
    return static_cast<int>(static_cast<long long>(mMatched) * 1000 / mBlocks);
}

QString FairnessReport::Tenths(int tenths) {
    // A negative value, such as a missing nearest distance, shows as "-".
    if (tenths < 0) return QStringLiteral("-");
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString FairnessReport::DistrictLetter(int index) {
    // Index 0, 1 and 2 give S, M and C.
    return QStringLiteral("SMC").mid(index, 1);
}

QString FairnessReport::Text() const {
    QString text;
    // Collects the lines that ForEachLine passes, each already ending in a line end.
    ForEachLine([&](const QString& line) { text += line; });
    return text;
}

void FairnessReport::ForEachLine(const std::function<void(const QString&)>& sink) const {
    sink(QStringLiteral("Symmetry %1 (%2): %3 of %4 blocks have their counterpart (%5%)\n")
             .arg(mSymmetry.Name(), mSymmetry.Description())
             .arg(mMatched)
             .arg(mBlocks)
             .arg(Tenths(MatchedPerMille())));
    sink(QStringLiteral("Within %1 cells of each start point:\n").arg(mRadius));
    auto line = [](const QStringList& cells) {
        // Column widths in table order: #, X, Y, centre, nearest, S, M, C, sites.
        static const int widths[] = {4, 5, 5, 8, 8, 7, 7, 7, 6};
        QString out;
        // rightJustified pads short text and leaves longer text whole, so a wide value shifts the
        // rest of its line.
        for (int i = 0; i < cells.size(); ++i) out += cells[i].rightJustified(widths[i]);
        // A line made only of blanks gets no line end.
        return out.trimmed().isEmpty() ? out : out + QLatin1Char('\n');
    };
    sink(line({QStringLiteral("#"), QStringLiteral("X"), QStringLiteral("Y"),
               QStringLiteral("centre"), QStringLiteral("nearest"), QStringLiteral("S"),
               QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("sites")}));
    for (const Row& r : mRows) {
        sink(line({QString::number(r.number), QString::number(r.x), QString::number(r.y),
                   Tenths(r.centreTenths), Tenths(r.nearestTenths),
                   QString::number(r.districtCells[0]), QString::number(r.districtCells[1]),
                   QString::number(r.districtCells[2]), QString::number(r.sites)}));
    }
    // The spreads under the columns they sum up, labelled across # X Y.
    QString spreads =
        line({QString(), QString(), QString(), Tenths(mSpread.centreTenths),
              Tenths(mSpread.nearestTenths), QString::number(mSpread.districtCells[0]),
              QString::number(mSpread.districtCells[1]), QString::number(mSpread.districtCells[2]),
              QString::number(mSpread.sites)});
    // The three empty columns span 14 blanks. The first 6 become "spread", so the line keeps its
    // width.
    sink(spreads.replace(0, 6, QStringLiteral("spread")));
}
