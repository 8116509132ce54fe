/*
 * Renders pictures for inspecting the data. A whole map is drawn through its own 2D drawing onto a
 * picture surface. A contact sheet shows every block design, painted by BlockDesigns::Paint,
 * enlarged and labelled on a grid of eight columns.
 */
#include "PreviewWriter.h"

#include <QPainter>

#include "BlockDesigns.h"
#include "PictureSurface.h"
#include "VX_Map.h"

QImage PreviewWriter::MapPicture(const VX_Map& map) {
    PictureSurface surface(15, 15);
    map.Draw2d(surface, true);
    return surface.Image();
}

QImage PreviewWriter::Enlarged(const QImage& image, int scale) {
    // Fast transformation copies pixels without smoothing, so at scale 3 a 48-pixel block becomes
    // 144 pixels of sharp squares.
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage PreviewWriter::ContactSheet(const std::vector<BlockDesign>& designs, int scale) {
    // Each cell fits the largest, 12-cell block at 4 pixels a cell after enlarging, plus 24 pixels
    // for the label and margins; scale 2 gives 120.
    const int cell = 12 * 4 * scale + 24;
    const int columns = 8;
    // Rounds up, so 30 designs fill 4 rows.
    const int rows = int(designs.size() + columns - 1) / columns;
    QImage sheet(columns * cell, rows * cell, QImage::Format_RGB32);
    sheet.fill(QColor(255, 255, 224));
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    for (size_t i = 0; i < designs.size(); ++i) {
        const BlockDesign& d = designs[i];
        const int x = int(i % columns) * cell + 4;
        const int y = int(i / columns) * cell + 4;
        const QString label =
            QStringLiteral("%1%2 %3x%4 %5")
                .arg(d.type)
                .arg(d.classLetter ? QString(QLatin1Char(d.classLetter)) : QString())
                .arg(d.width)
                .arg(d.height)
                .arg(d.name);
        p.setPen(Qt::black);
        p.drawText(x, y + 14, label);
        p.drawImage(x, y + 20, Enlarged(BlockDesigns::Paint(d), scale));
    }
    return sheet;
}
