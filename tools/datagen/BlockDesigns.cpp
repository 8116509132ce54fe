/*
 * Gathers the block designs of all districts and turns each into its picture and its data-file
 * fields. Paint draws on a canvas sized for the design as drawn, lying or upright, marks the
 * headquarters sites, adds the road ring last and transposes lying drawings back. OffsetsText and
 * PictureFileName supply fields of the type lines that CatalogueWriter writes.
 */
#include "BlockDesigns.h"

#include <algorithm>

#include "BlockCanvas.h"

namespace BlockDesigns {

namespace {

const QColor kLotGround(198, 188, 146);

void PaintEmptyLot(BlockCanvas& c) {
    // Bare ground with weeds and a few stones: nothing built yet.
    const QColor weed(150, 160, 96);
    const QColor stone(150, 140, 120);
    // Pixel positions on the 16-pixel canvas of a 4 by 4 block, all inside the road ring.
    const int weeds[][2] = {{3, 3},  {4, 3},   {10, 2},  {12, 6}, {6, 8}, {7, 9},
                            {2, 12}, {11, 11}, {12, 12}, {8, 13}, {5, 5}, {13, 3}};
    for (const auto& w : weeds) c.Dot(w[0], w[1], weed);
    c.Dot(9, 6, stone);
    c.Dot(4, 10, stone);
    c.Dot(13, 9, stone);
}

}  // namespace

BlockDesign EmptyLot() {
    BlockDesign d;
    d.type = 34;
    d.name = QStringLiteral("Empty lot");
    d.depicts = QStringLiteral("bare ground with weeds; the fill type");
    d.ground = kLotGround;
    d.paint = PaintEmptyLot;
    return d;
}

std::vector<BlockDesign> All() {
    std::vector<BlockDesign> all = Slum();
    for (auto& d : Middle()) all.push_back(d);
    for (auto& d : Center()) all.push_back(d);
    all.push_back(EmptyLot());
    // std::sort is not stable: designs sharing a type number come out in unspecified order.
    std::sort(all.begin(), all.end(),
              [](const BlockDesign& a, const BlockDesign& b) { return a.type < b.type; });
    return all;
}

QImage Paint(const BlockDesign& design) {
    const int w = design.drawnLying ? design.height : design.width;
    const int h = design.drawnLying ? design.width : design.height;
    BlockCanvas canvas(w, h, design.ground);
    if (design.paint != nullptr) design.paint(canvas);
    for (const QPoint& site : design.sites) {
        // Sites are given upright; a lying drawing has them transposed.
        if (design.drawnLying) {
            canvas.HeadquartersSite(site.y(), site.x());
        } else {
            canvas.HeadquartersSite(site.x(), site.y());
        }
    }
    // The ring goes on after the sites, so a site in an edge cell loses its outer pixels to the
    // road.
    canvas.Roads();
    return canvas.Image(design.drawnLying);
}

QString OffsetsText(const BlockDesign& design) {
    QString text;
    for (const QPoint& site : design.sites) {
        // Each coordinate is zero-padded to two digits: sites (3, 3) and (4, 3) give "03030403"; a
        // design without sites gives an empty string.
        text += QStringLiteral("%1%2")
                    .arg(site.x(), 2, 10, QLatin1Char('0'))
                    .arg(site.y(), 2, 10, QLatin1Char('0'));
    }
    return text;
}

QString PictureFileName(int type) {
    // Type 5 gives "BLOCK05.BMP".
    return QStringLiteral("BLOCK%1.BMP").arg(type, 2, 10, QLatin1Char('0'));
}

BlockDesign Make(const District& district, int type, int w, int h, const char* name,
                 const char* depicts, void (*paint)(BlockCanvas&), bool hq, bool lying) {
    BlockDesign d;
    d.type = type;
    d.classLetter = district.classLetter;
    d.width = w;
    d.height = h;
    d.name = QString::fromLatin1(name);
    d.depicts = QString::fromLatin1(depicts);
    d.ground = district.ground;
    d.paint = paint;
    d.drawnLying = lying;
    if (hq) d.sites = CentreSites(w, h);
    return d;
}

std::vector<QPoint> CentreSites(int width, int height) {
    // An 8 by 8 block gets (3, 3), (4, 3), (3, 4) and (4, 4); mirroring column 3 across 8 columns
    // gives 8 - 1 - 3 = 4, again a site column.
    const int cx = width / 2 - 1;
    const int cy = height / 2 - 1;
    return {QPoint(cx, cy), QPoint(cx + 1, cy), QPoint(cx, cy + 1), QPoint(cx + 1, cy + 1)};
}

}  // namespace BlockDesigns
