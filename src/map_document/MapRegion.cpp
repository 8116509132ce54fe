#include "MapRegion.h"

#include <QStringList>
#include <algorithm>

#include "BlockTwins.h"
#include "NumberText.h"

namespace {

const QLatin1String kCrLf("\r\n");

// A number as the map file writes it, right-aligned in four characters, but
// always with a blank before it: a number of four digits or more would
// otherwise run into the one before it and not read back.
QString Field(int value) {
    const QString digits = QString::number(value);
    return digits.size() < 4 ? digits.rightJustified(4, QLatin1Char(' '))
                             : QLatin1Char(' ') + digits;
}

bool StartsWithKeyword(QStringView line, QLatin1String keyword) {
    return line.startsWith(keyword, Qt::CaseInsensitive);
}

// The leading number of a piece of a line, as the map reader reads it.
int16_t Number(QStringView text) {
    // Only Latin-1 characters can be part of a number; a short piece is
    // converted on the stack, so a long text costs no allocation a number.
    constexpr qsizetype kShort = 64;
    if (text.size() > kShort) return NumberText::LeadingInt16(text);
    char latin[kShort];
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        latin[i] = ch < 256 ? static_cast<char>(ch) : '?';
    }
    return NumberText::LeadingInt16(QByteArrayView(latin, text.size()));
}

// The numbers of a data line as the map reader splits them: the text before
// the first blank, then (for three numbers) before the next blank, then all
// the rest. False when the line does not have that many parts.
bool SplitNumbers(QStringView line, int count, int16_t* values) {
    QStringView rest = line.trimmed();
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        if (blank <= 0) return false;
        values[i] = Number(rest.left(blank));
        rest = rest.mid(blank + 1).trimmed();
    }
    values[count - 1] = Number(rest);
    return true;
}

// The next line of a text from `at` on, without its end (CR LF, LF or CR);
// `at` moves past it. False at the end of the text.
bool NextLine(QStringView text, qsizetype& at, QStringView& line) {
    if (at > text.size()) return false;
    qsizetype end = at;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
    line = text.mid(at, end - at);
    const bool crLf = end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n';
    at = end + (crLf ? 2 : 1);
    return true;
}

}  // namespace

MapRegion MapRegion::Take(const MapContents& map, const QRect& box, Positions* positions) {
    MapRegion region(box.width(), box.height());
    if (box.isEmpty()) return region;
    const BlockInfo& catalogue = map.Catalogue();
    // Which cells of the box a region block covers: start points go with the
    // block they stand on. Only cells of the map (at most its largest valid
    // size) can hold start points that count, however large the box.
    const QRect cells =
        box.intersected(QRect(0, 0, std::min<int>(map.X_Size(), MapContents::kMaxSide),
                              std::min<int>(map.Y_Size(), MapContents::kMaxSide)));
    std::vector<char> covered(
        static_cast<size_t>(std::max(cells.width(), 0)) * std::max(cells.height(), 0), 0);
    int position = 0;
    map.BlockList().ForEach([&](const Block& b) {
        ++position;
        const QRect f(b.X, b.Y, catalogue.X_Size(b.Block_Type), catalogue.Y_Size(b.Block_Type));
        if (f.width() < 1 || f.height() < 1 || !box.contains(f)) return;
        region.AddBlock(b.X - box.x(), b.Y - box.y(), b.Block_Type);
        if (positions != nullptr) positions->blocks.push_back(position);
        const QRect part = f.intersected(cells);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                covered[static_cast<size_t>(y - cells.y()) * cells.width() + (x - cells.x())] = 1;
            }
        }
    });
    position = 0;
    map.StartPointList().ForEach([&](const Start_Point& s) {
        ++position;
        if (!cells.contains(s.X, s.Y)) return;
        if (covered[static_cast<size_t>(s.Y - cells.y()) * cells.width() + (s.X - cells.x())]) {
            region.AddStartPoint(s.X - box.x(), s.Y - box.y());
            if (positions != nullptr) positions->startPoints.push_back(position);
        }
    });
    return region;
}

void MapRegion::AddBlock(int x, int y, int type) {
    Block b;
    b.X = static_cast<int16_t>(x);
    b.Y = static_cast<int16_t>(y);
    b.Block_Type = static_cast<int16_t>(type);
    mBlocks.push_back(b);
}

void MapRegion::AddStartPoint(int x, int y) {
    Start_Point s;
    s.X = static_cast<int16_t>(x);
    s.Y = static_cast<int16_t>(y);
    mStartPoints.push_back(s);
}

std::optional<MapRegion> MapRegion::Transformed(CellTransform transform, const BlockInfo& catalogue,
                                                const BlockTwins& twins, QString* reason) const {
    const QSize box = transform.BoxAfter(mWidth, mHeight);
    MapRegion out(box.width(), box.height());
    out.mBlocks.reserve(mBlocks.size());
    for (const Block& b : mBlocks) {
        const int twin = twins.Twin(b.Block_Type, transform);
        if (twin < 0) {
            if (reason) *reason = twins.NoTwinReason(b.Block_Type, transform);
            return std::nullopt;
        }
        // The twin has the transformed size, so the transformed footprint's
        // corner is its top-left cell.
        const QRect footprint(b.X, b.Y, catalogue.X_Size(b.Block_Type),
                              catalogue.Y_Size(b.Block_Type));
        const QRect moved = transform.Apply(footprint, mWidth, mHeight);
        out.AddBlock(moved.x(), moved.y(), twin);
    }
    for (const Start_Point& s : mStartPoints) {
        const QRect moved = transform.Apply(QRect(s.X, s.Y, 1, 1), mWidth, mHeight);
        out.AddStartPoint(moved.x(), moved.y());
    }
    return out;
}

QString MapRegion::ToText() const {
    QString text;
    text += QLatin1String("' RU_Ridudo map region") + kCrLf;
    text += QStringLiteral("XDIM %1").arg(mWidth) + kCrLf;
    text += QStringLiteral("YDIM %1").arg(mHeight) + kCrLf + kCrLf;
    text += QLatin1String("BLOCKS") + kCrLf;
    for (const Block& b : mBlocks) {
        text += Field(b.X) + Field(b.Y) + Field(b.Block_Type) + kCrLf;
    }
    text += QLatin1String("  -1  -1  -1") + kCrLf + kCrLf;
    text += QLatin1String("STARTPOINTS") + kCrLf;
    for (const Start_Point& s : mStartPoints) text += Field(s.X) + Field(s.Y) + kCrLf;
    text += QLatin1String("  -1  -1") + kCrLf;
    return text;
}

std::optional<MapRegion> MapRegion::FromText(const QString& text) {
    // One pass over the text, a line at a time, without copying it: the
    // clipboard may hold anything, of any length.
    MapRegion region;
    enum class Section { Head, Blocks, BeforeStarts, Starts, Done } section = Section::Head;
    bool sawBlocks = false;
    qsizetype at = 0;
    QStringView raw;
    while (section != Section::Done && NextLine(text, at, raw)) {
        const QStringView line = raw.trimmed();
        int16_t v[3] = {0, 0, 0};
        switch (section) {
            case Section::Head:
                if (StartsWithKeyword(line, QLatin1String("XDIM "))) {
                    region.mWidth = Number(line.mid(5));
                } else if (StartsWithKeyword(line, QLatin1String("YDIM "))) {
                    region.mHeight = Number(line.mid(5));
                } else if (StartsWithKeyword(line, QLatin1String("BLOCKS"))) {
                    section = Section::Blocks;
                    sawBlocks = true;
                }
                break;
            case Section::Blocks:
                if (!SplitNumbers(line, 3, v)) break;
                if (v[0] < 0 || v[1] < 0 || v[2] < 0) {
                    section = Section::BeforeStarts;
                } else {
                    region.AddBlock(v[0], v[1], v[2]);
                }
                break;
            case Section::BeforeStarts:
                if (StartsWithKeyword(line, QLatin1String("STARTPOINTS")))
                    section = Section::Starts;
                break;
            case Section::Starts:
                if (!SplitNumbers(line, 2, v)) break;
                if (v[0] < 0 || v[1] < 0) {
                    section = Section::Done;
                } else {
                    region.AddStartPoint(v[0], v[1]);
                }
                break;
            case Section::Done:
                break;
        }
    }
    if (!sawBlocks || region.mWidth < 1 || region.mHeight < 1) return std::nullopt;
    return region;
}
