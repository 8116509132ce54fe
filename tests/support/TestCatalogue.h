#pragma once

#include <QImage>

#include "BlockInfo.h"

// Small catalogues built in code, so document tests do not depend on the
// shipped data. Pictures are 4 pixels a cell, filled with one colour each.
namespace TestCatalogue {

inline QImage Picture(int w, int h, QRgb colour) {
    QImage image(qMax(1, w * 4), qMax(1, h * 4), QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Types: 0 = 1x1 (start point at 0,0); 5 = 4x4 (none); 12 = 4x4 (start point
// at column 1, row 2); 20 = 4x8 (start points 0,0 and 3,7); 34 = 4x4 fill
// type (none); 37 = 8x8 (start point 2,2).
inline BlockInfo Standard() {
    BlockInfo info;
    info.AddEntry(0, 1, 1, 1, QStringLiteral("0000"), Picture(1, 1, qRgb(10, 10, 10)));
    info.AddEntry(5, 2, 4, 4, QString(), Picture(4, 4, qRgb(50, 50, 200)));
    info.AddEntry(12, 1, 4, 4, QStringLiteral("0102"), Picture(4, 4, qRgb(200, 50, 50)));
    info.AddEntry(20, 3, 4, 8, QStringLiteral("00000307"), Picture(4, 8, qRgb(50, 200, 50)));
    info.AddEntry(34, 0, 4, 4, QString(), Picture(4, 4, qRgb(120, 120, 120)));
    info.AddEntry(37, 3, 8, 8, QStringLiteral("0202"), Picture(8, 8, qRgb(200, 200, 50)));
    return info;
}

}  // namespace TestCatalogue
