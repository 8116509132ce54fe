/*
 * Draws the differences between two map versions as marks over the map's picture, and builds a
 * standalone picture of them with a legend. Paint walks the change list and hands each change to
 * PaintChange, which sends it to the block, start-point or size painter by its kind. Every mark
 * takes its colour through LookOf and Colour, the same path the legend's swatches use, so marks
 * and legend agree. Picture draws the scaled full map, paints the marks at the matching scale,
 * then lays the legend out into rows with LegendRows and draws them in that row order.
 */
#include "ChangeMarks.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

#include "MapPicture.h"
#include "MarkPens.h"
#include "ProblemMarks.h"
#include "VX_Map.h"

namespace {

using Kind = MapChange::Kind;
using Look = ChangeMarks::Look;

// Pen widths for an ordinary mark and for the highlighted change, handed to MarkPens::Pen.
constexpr double kPen = 2.0;
constexpr double kStrongPen = 3.0;
// Alpha values (0 to 255) of the fill tint over a block's cells; the highlighted change gets the
// denser one.
constexpr int kTint = 70;
constexpr int kStrongTint = 140;
// How far a start point's ring and the size frame stand out from their cells.
constexpr double kRingMargin = 3.0;

// The legend under the picture: text size, swatch size and spacing in pixels.
constexpr int kLegendFont = 11;
constexpr int kSwatch = 10;
constexpr int kLegendGap = 12;
constexpr int kLegendMargin = 4;
// Also the colour the whole picture is filled with before the drawing goes on it, so any width
// beyond the drawing shows this background.
const QColor kLegendBack(255, 255, 255);
const QColor kLegendText(0, 0, 0);

// The style argument lets a moved mark draw its old place dashed.
QPen MarkPen(const QColor& colour, bool strong, Qt::PenStyle style = Qt::SolidLine) {
    return MarkPens::Pen(colour, strong ? kStrongPen : kPen, style);
}

// The colour comes by value, so only this copy's alpha is changed.
QColor Tint(QColor colour, bool strong) {
    colour.setAlpha(strong ? kStrongTint : kTint);
    return colour;
}

using MarkPens::Outline;

// The ellipse fits the area grown by kRingMargin on every side and has no fill, so the start
// point's cells stay visible inside the ring.
void Ring(QPainter& painter, const QRectF& area, const QPen& pen) {
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(area.adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin));
}

// Removed blocks get only an outline and no tint. For a moved block the old place (c.from) is
// outlined dashed with the ordinary pen even when highlighted, and a line joins the two centres.
// The new place's outline comes last, so it lies over the tint and the line.
void PaintBlock(QPainter& painter, const VX_Map& map, const MapChange& c, double scale,
                bool strong) {
    const QColor colour = ChangeMarks::Colour(c.kind);
    const QRectF area = ProblemMarks::CellArea(map, c.cells, scale);
    if (c.kind != Kind::BlockRemoved) painter.fillRect(area, Tint(colour, strong));
    if (c.kind == Kind::BlockMoved) {
        const QRectF was = ProblemMarks::CellArea(map, c.from, scale);
        Outline(painter, was, MarkPen(colour, false, Qt::DashLine));
        painter.setPen(MarkPen(colour, strong));
        painter.drawLine(was.center(), area.center());
    }
    Outline(painter, area, MarkPen(colour, strong));
}

// Same pattern as PaintBlock, with rings instead of outlines and no tint for any kind.
void PaintStartPoint(QPainter& painter, const VX_Map& map, const MapChange& c, double scale,
                     bool strong) {
    const QColor colour = ChangeMarks::Colour(c.kind);
    const QRectF area = ProblemMarks::CellArea(map, c.cells, scale);
    if (c.kind == Kind::StartPointMoved) {
        const QRectF was = ProblemMarks::CellArea(map, c.from, scale);
        Ring(painter, was, MarkPen(colour, false, Qt::DashLine));
        painter.setPen(MarkPen(colour, strong));
        painter.drawLine(was.center(), area.center());
    }
    Ring(painter, area, MarkPen(colour, strong));
}

// The frame spans the whole map, with each side clamped to 0..kMaxSide before the rectangle is
// built, then grown by kRingMargin.
void PaintSize(QPainter& painter, const VX_Map& map, double scale, bool strong) {
    const QRect whole(0, 0, std::clamp<int>(map.X_Size(), 0, VX_Map::kMaxSide),
                      std::clamp<int>(map.Y_Size(), 0, VX_Map::kMaxSide));
    const QRectF area = ProblemMarks::CellArea(map, whole, scale)
                            .adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin);
    Outline(painter, area, MarkPen(ChangeMarks::Colour(Kind::Size), strong));
}

// The legend's entries: a colour and its words with the count.
struct LegendEntry {
    QColor colour;
    QString text;
};

// Counts are indexed by the Look's value, one slot for each of the four looks; Version changes are
// left out of every count. All four looks get an entry in the order added, removed, moved,
// changed, even with a zero count, such as "moved 0".
std::vector<LegendEntry> LegendEntries(const QList<MapChange>& changes) {
    std::array<int, 4> counts{};
    for (const MapChange& c : changes)
        if (c.kind != Kind::Version) ++counts[size_t(ChangeMarks::LookOf(c.kind))];
    std::vector<LegendEntry> entries;
    for (const Look look : {Look::Added, Look::Removed, Look::Moved, Look::Changed})
        entries.push_back(
            {ChangeMarks::Colour(look),
             QStringLiteral("%1 %2").arg(ChangeMarks::Name(look)).arg(counts[size_t(look)])});
    return entries;
}

// Places the entries in rows no wider than width; the rows' entries by index.
std::vector<std::vector<int>> LegendRows(const std::vector<LegendEntry>& entries,
                                         const QFontMetrics& metrics, int width) {
    // Starts with one empty row. A new row begins only when the current row already holds an
    // entry, so an entry wider than the row still lands in a row rather than leaving an empty one.
    // Each entry measures as swatch, 4 pixels and text. Example with width 100 and entries 40
    // wide: the first starts at x 4 and moves x to 56; the second gives 56 + 40 = 96, not above
    // 100 - 4, so it fits and x becomes 108; the third gives 148 and opens a second row.
    std::vector<std::vector<int>> rows(1);
    int x = kLegendMargin;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int w = kSwatch + 4 + metrics.horizontalAdvance(entries[i].text);
        if (!rows.back().empty() && x + w > width - kLegendMargin) {
            rows.emplace_back();
            x = kLegendMargin;
        }
        rows.back().push_back(int(i));
        x += w + kLegendGap;
    }
    return rows;
}

// A pixel size, so the text matches the other legend measures, which are all in pixels.
QFont LegendFont() {
    QFont font;
    font.setPixelSize(kLegendFont);
    return font;
}

}  // namespace

// Every other kind, Size and Version among them, maps to Changed.
ChangeMarks::Look ChangeMarks::LookOf(MapChange::Kind kind) {
    switch (kind) {
        case Kind::BlockAdded:
        case Kind::StartPointAdded:
            return Look::Added;
        case Kind::BlockRemoved:
        case Kind::StartPointRemoved:
            return Look::Removed;
        case Kind::BlockMoved:
        case Kind::StartPointMoved:
            return Look::Moved;
        default:
            return Look::Changed;
    }
}

QColor ChangeMarks::Colour(Look look) {
    switch (look) {
        case Look::Added:
            return QColor(0, 170, 0);
        case Look::Removed:
            return QColor(230, 0, 0);
        case Look::Moved:
            return QColor(0, 90, 255);
        case Look::Changed:
            return QColor(255, 140, 0);
    }
    // Reached only for a value outside the enumeration.
    return QColor(0, 0, 0);
}

QString ChangeMarks::Name(Look look) {
    switch (look) {
        case Look::Added:
            return QStringLiteral("added");
        case Look::Removed:
            return QStringLiteral("removed");
        case Look::Moved:
            return QStringLiteral("moved");
        case Look::Changed:
            return QStringLiteral("changed");
    }
    return QString();
}

// The painter's state is saved and restored around each change, so pens, brushes and the render
// hint do not carry over to the next change. A change that is neither a block, a start point nor
// Size, such as Version, draws nothing.
void ChangeMarks::PaintChange(QPainter& painter, const VX_Map& map, const MapChange& change,
                              double scale, bool highlighted) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (change.IsBlock()) {
        PaintBlock(painter, map, change, scale, highlighted);
    } else if (change.IsStartPoint()) {
        PaintStartPoint(painter, map, change, scale, highlighted);
    } else if (change.kind == Kind::Size) {
        PaintSize(painter, map, scale, highlighted);
    }
    painter.restore();
}

// The highlighted index is skipped in both passes and drawn once at the end with the strong look.
// A highlighted value outside the list, such as -1, leaves every change in the ordinary look.
void ChangeMarks::Paint(QPainter& painter, const VX_Map& map, const QList<MapChange>& changes,
                        double scale, int highlighted) {
    // Removed blocks first: a block added in the same place draws over them.
    for (const bool removed : {true, false}) {
        for (qsizetype i = 0; i < changes.size(); ++i) {
            if (i != highlighted && (changes[i].kind == Kind::BlockRemoved) == removed)
                PaintChange(painter, map, changes[i], scale, false);
        }
    }
    if (highlighted >= 0 && highlighted < changes.size())
        PaintChange(painter, map, changes[highlighted], scale, true);
}

QImage ChangeMarks::Picture(const VX_Map& map, const QList<MapChange>& changes, int divisor) {
    const QImage drawing = MapPicture::Scaled(MapPicture::Full(map), divisor);
    // A null drawing gives a null picture, with no legend.
    if (drawing.isNull()) return QImage();
    const QFont font = LegendFont();
    const QFontMetrics metrics(font);
    const std::vector<LegendEntry> entries =
        changes.isEmpty() ? std::vector<LegendEntry>{{QColor(), QStringLiteral("No differences")}}
                          : LegendEntries(changes);
    int widest = 0;
    for (const LegendEntry& e : entries)
        widest = std::max(widest, kSwatch + 4 + metrics.horizontalAdvance(e.text));
    // At least as wide as the widest single entry plus both margins, so a lone entry in a row is
    // never cut.
    const int width = std::max(drawing.width(), widest + 2 * kLegendMargin);
    const std::vector<std::vector<int>> rows = LegendRows(entries, metrics, width);
    const int rowHeight = std::max(kSwatch, metrics.height()) + 2;
    QImage picture(width, drawing.height() + int(rows.size()) * rowHeight + 2 * kLegendMargin,
                   QImage::Format_RGB32);
    picture.fill(kLegendBack);
    QPainter painter(&picture);
    painter.drawImage(0, 0, drawing);
    // Scale 1/divisor puts the marks over the drawing that was shrunk by the same divisor.
    Paint(painter, map, changes, 1.0 / divisor);
    painter.setFont(font);
    int y = drawing.height() + kLegendMargin;
    for (const std::vector<int>& row : rows) {
        int x = kLegendMargin;
        for (int i : row) {
            const LegendEntry& e = entries[size_t(i)];
            // Without a valid colour there is no swatch, and the text starts at the row's margin.
            if (e.colour.isValid()) {
                painter.fillRect(x, y + (rowHeight - kSwatch) / 2, kSwatch, kSwatch, e.colour);
                x += kSwatch + 4;
            }
            painter.setPen(kLegendText);
            painter.drawText(QRect(x, y, width - x, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             e.text);
            x += metrics.horizontalAdvance(e.text) + kLegendGap;
        }
        y += rowHeight;
    }
    return picture;
}
