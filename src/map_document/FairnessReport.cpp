#include "FairnessReport.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "BlockTwins.h"
#include "VX_Map.h"

namespace {

// Tenths of the square root of a whole number: the square root of an integer
// is exact to the last bit, so equal squares always give equal tenths.
int TenthsOfRoot(long long square, int scale) {
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(square)) * scale));
}

quint64 Key(int x, int y, int type) {
    return (quint64(uint16_t(x)) << 32) | (quint64(uint16_t(y)) << 16) | uint16_t(type);
}

}  // namespace

FairnessReport::FairnessReport(const VX_Map& map, int radius, std::optional<MapSymmetry> symmetry)
    : mRadius(std::max(radius, 0)) {
    mBlocks = map.BlockList().Count();
    if (symmetry) {
        mSymmetry = *symmetry;
        mMatched = CountMatched(map, mSymmetry);
    } else {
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

int FairnessReport::CountMatched(const VX_Map& map, MapSymmetry symmetry) {
    const int W = map.X_Size();
    const int H = map.Y_Size();
    if (symmetry.NeedsSquare() && W != H) return 0;
    const BlockInfo& catalogue = map.Catalogue();
    QSet<quint64> present;
    present.reserve(map.BlockList().Count());
    map.BlockList().ForEach([&](const Block& b) { present.insert(Key(b.X, b.Y, b.Block_Type)); });
    const BlockTwins& twins = map.Twins();
    const std::vector<CellTransform> copies = symmetry.Copies();
    int matched = 0;
    map.BlockList().ForEach([&](const Block& b) {
        const QRect f(b.X, b.Y, catalogue.X_Size(b.Block_Type), catalogue.Y_Size(b.Block_Type));
        if (f.width() < 1 || f.height() < 1) return;
        for (const CellTransform& copy : copies) {
            const int twin = twins.Twin(b.Block_Type, copy);
            const QRect image = copy.Apply(f, W, H);
            if (twin < 0 || !present.contains(Key(image.x(), image.y(), twin))) return;
        }
        ++matched;
    });
    return matched;
}

void FairnessReport::MeasureStartPoints(const VX_Map& map) {
    const int W = map.X_Size();
    const int H = map.Y_Size();
    const BlockInfo& catalogue = map.Catalogue();
    std::vector<Start_Point> starts;
    map.StartPointList().ForEach([&](const Start_Point& s) { starts.push_back(s); });
    // Headquarters sites by their doubled centres.
    std::vector<std::pair<int, int>> sites;
    map.BlockList().ForEach([&](const Block& b) {
        if (catalogue.StartOffsets(b.Block_Type).empty()) return;
        sites.emplace_back(2 * b.X + catalogue.X_Size(b.Block_Type),
                           2 * b.Y + catalogue.Y_Size(b.Block_Type));
    });
    const long long r2 = static_cast<long long>(mRadius) * mRadius;
    for (size_t i = 0; i < starts.size(); ++i) {
        const Start_Point& s = starts[i];
        Row row;
        row.number = static_cast<int>(i) + 1;
        row.x = s.X;
        row.y = s.Y;
        // Cell centres and the map's centre in half cells.
        const long long du = 2LL * s.X + 1 - W;
        const long long dv = 2LL * s.Y + 1 - H;
        row.centreTenths = TenthsOfRoot(du * du + dv * dv, 5);
        for (size_t j = 0; j < starts.size(); ++j) {
            if (j == i) continue;
            const long long dx = starts[j].X - s.X;
            const long long dy = starts[j].Y - s.Y;
            const int d = TenthsOfRoot(dx * dx + dy * dy, 10);
            if (row.nearestTenths < 0 || d < row.nearestTenths) row.nearestTenths = d;
        }
        for (int y = std::max(0, s.Y - mRadius); y <= std::min(H - 1, s.Y + mRadius); ++y) {
            for (int x = std::max(0, s.X - mRadius); x <= std::min(W - 1, s.X + mRadius); ++x) {
                const long long dx = x - s.X;
                const long long dy = y - s.Y;
                if (dx * dx + dy * dy > r2) continue;
                const Block* b = map.GetBlock(x, y);
                const int cls = b == nullptr ? 0 : catalogue.Class(b->Block_Type);
                if (cls >= 1 && cls <= kDistricts)
                    ++row.districtCells[static_cast<size_t>(cls - 1)];
            }
        }
        for (const auto& [cu, cv] : sites) {
            const long long du2 = cu - (2LL * s.X + 1);
            const long long dv2 = cv - (2LL * s.Y + 1);
            if (du2 * du2 + dv2 * dv2 <= 4 * r2) ++row.sites;
        }
        mRows.push_back(row);
    }
    if (mRows.empty()) return;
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
    if (mBlocks == 0) return 0;
    return static_cast<int>(static_cast<long long>(mMatched) * 1000 / mBlocks);
}

QString FairnessReport::Tenths(int tenths) {
    if (tenths < 0) return QStringLiteral("-");
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString FairnessReport::DistrictLetter(int index) {
    return QStringLiteral("SMC").mid(index, 1);
}

QString FairnessReport::Text() const {
    QString text;
    text += QStringLiteral("Symmetry %1 (%2): %3 of %4 blocks have their counterpart (%5%)\n")
                .arg(mSymmetry.Name(), mSymmetry.Description())
                .arg(mMatched)
                .arg(mBlocks)
                .arg(Tenths(MatchedPerMille()));
    text += QStringLiteral("Within %1 cells of each start point:\n").arg(mRadius);
    auto line = [](const QStringList& cells) {
        static const int widths[] = {4, 5, 5, 8, 8, 7, 7, 7, 6};
        QString out;
        for (int i = 0; i < cells.size(); ++i) out += cells[i].rightJustified(widths[i]);
        return out.trimmed().isEmpty() ? out : out + QLatin1Char('\n');
    };
    text += line({QStringLiteral("#"), QStringLiteral("X"), QStringLiteral("Y"),
                  QStringLiteral("centre"), QStringLiteral("nearest"), QStringLiteral("S"),
                  QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("sites")});
    for (const Row& r : mRows) {
        text += line({QString::number(r.number), QString::number(r.x), QString::number(r.y),
                      Tenths(r.centreTenths), Tenths(r.nearestTenths),
                      QString::number(r.districtCells[0]), QString::number(r.districtCells[1]),
                      QString::number(r.districtCells[2]), QString::number(r.sites)});
    }
    // The spreads under the columns they sum up, labelled across # X Y.
    QString spreads =
        line({QString(), QString(), QString(), Tenths(mSpread.centreTenths),
              Tenths(mSpread.nearestTenths), QString::number(mSpread.districtCells[0]),
              QString::number(mSpread.districtCells[1]), QString::number(mSpread.districtCells[2]),
              QString::number(mSpread.sites)});
    text += spreads.replace(0, 6, QStringLiteral("spread"));
    return text;
}
