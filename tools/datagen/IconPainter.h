#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

// The editor's application icon: a corner of a city map, four blocks parted
// by a crossroads, with a start point marker. One list of shapes on a 256-unit
// square gives both the SVG and the PNG sizes, so they always agree.
class IconPainter {
public:
    // The sizes of the hicolor theme folders the icon is drawn for.
    static std::vector<int> PngSizes();
    // The icon as a square picture of side pixels.
    static QImage Png(int side);
    // The icon as a standalone SVG document.
    static QByteArray Svg();
    // Writes <folder>/hicolor/NxN/apps/<name>.png for every size and
    // <folder>/hicolor/scalable/apps/<name>.svg; false on a write failure.
    static bool WriteTheme(const QString& folder, const QString& name);
};
