/*
 * Builds the application icon as one ordered list of shapes on a 256-unit square and renders that
 * same list two ways: through QPainter into raster images scaled to the requested side, and as SVG
 * elements written out as text. Shapes() rebuilds the list on each call. It starts with the
 * background and ends with the start marker. Both renderers walk the list in order, so later
 * shapes cover earlier ones. WriteTheme drives both renderers to lay the results out as a hicolor
 * icon theme folder tree.
 */
#include "IconPainter.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

// Side of the drawing square in icon units. Png scales by side / kUnits, so at 48 pixels one unit
// is 0.1875 pixels and the 16-unit road margin becomes 3 pixels.
constexpr int kUnits = 256;

// One filled shape of the icon: a (rounded) rectangle or a circle, in icon
// units, with an optional outline.
struct Shape {
    // A default-constructed stroke colour is invalid, and both renderers read that as no outline.
    // For a rectangle, radius rounds the corners; for a circle, it is the circle's radius.
    enum Kind { Rect, Circle } kind;
    QRectF box;  // a circle's bounding square
    qreal radius = 0;
    QColor fill;
    QColor stroke = QColor();
    qreal strokeWidth = 0;
};

Shape Box(qreal x, qreal y, qreal w, qreal h, const QColor& fill, qreal radius = 0) {
    return {Shape::Rect, QRectF(x, y, w, h), radius, fill};
}

Shape Disc(qreal cx, qreal cy, qreal r, const QColor& fill, const QColor& stroke = QColor(),
           qreal strokeWidth = 0) {
    return {Shape::Circle, QRectF(cx - r, cy - r, 2 * r, 2 * r), r, fill, stroke, strokeWidth};
}

void AddRoads(std::vector<Shape>& s) {
    const QColor road(92, 92, 102);
    const QColor line(236, 210, 100);
    // The two roads cross in the square's middle, 110 + 36 / 2 = 128. The dashes sit at 126..130
    // on each road's centre line, at 28, 68, 168 and 208 along it. All of these lie outside
    // 110..146, so no dash is drawn inside the junction.
    s.push_back(Box(16, 110, 224, 36, road));
    s.push_back(Box(110, 16, 36, 224, road));
    for (int at : {28, 68, 168, 208}) {
        s.push_back(Box(at, 126, 20, 4, line));
        s.push_back(Box(126, at, 4, 20, line));
    }
}

void AddBlocks(std::vector<Shape>& s) {
    // Slum: two small houses with dark roofs.
    s.push_back(Box(28, 30, 32, 30, QColor(204, 182, 136), 3));
    // Each roof has the same box as its wall but is only 10 units high, so when drawn afterwards
    // it covers the wall's top strip.
    s.push_back(Box(28, 30, 32, 10, QColor(146, 62, 46), 3));
    s.push_back(Box(66, 62, 32, 34, QColor(204, 182, 136), 3));
    s.push_back(Box(66, 62, 32, 10, QColor(146, 62, 46), 3));
    // Middle: a row of flats with windows.
    s.push_back(Box(158, 28, 72, 66, QColor(226, 214, 190), 4));
    // Twelve windows, spaced 16 units across and 18 down, stay inside the 158..230 by 28..94
    // building: the last column ends at 166 + 48 + 9 = 223.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            s.push_back(Box(166 + 16 * col, 38 + 18 * row, 9, 10, QColor(84, 120, 170)));
    // Centre: an office tower, seen from above.
    s.push_back(Box(28, 158, 70, 72, QColor(130, 156, 196), 6));
    s.push_back(Box(42, 172, 42, 44, QColor(168, 192, 226), 4));
    // A park with a tree.
    s.push_back(Box(158, 158, 72, 72, QColor(96, 164, 84), 6));
    s.push_back(Disc(182, 184, 14, QColor(46, 110, 52)));
}

void AddStartPoint(std::vector<Shape>& s) {
    // Added last, so it lies over the park quadrant: a red disc with a white 6-unit outline, then
    // a white dot drawn on top at its centre.
    s.push_back(Disc(206, 206, 24, QColor(214, 52, 42), QColor(255, 255, 255), 6));
    s.push_back(Disc(206, 206, 8, QColor(255, 255, 255)));
}

std::vector<Shape> Shapes() {
    std::vector<Shape> s;
    // Two rounded squares, the inner one lighter, leave an 8-unit dark green border.
    s.push_back(Box(8, 8, 240, 240, QColor(58, 94, 64), 40));
    s.push_back(Box(16, 16, 224, 224, QColor(74, 120, 78), 34));
    AddRoads(s);
    AddBlocks(s);
    AddStartPoint(s);
    return s;
}

QString Num(qreal v) {
    // Writes up to six significant digits, so a coordinate such as 110 is written without a
    // trailing decimal part.
    return QString::number(v, 'g', 6);
}

QByteArray SvgShape(const Shape& shape) {
    QString out;
    if (shape.kind == Shape::Circle) {
        out = QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\"")
                  .arg(Num(shape.box.center().x()), Num(shape.box.center().y()), Num(shape.radius));
    } else {
        out = QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                  .arg(Num(shape.box.x()), Num(shape.box.y()), Num(shape.box.width()),
                       Num(shape.box.height()));
        // Only rounded rectangles get rx. SVG takes ry from rx when ry is absent, which matches
        // drawRoundedRect's equal radii.
        if (shape.radius > 0) out += QStringLiteral(" rx=\"%1\"").arg(Num(shape.radius));
    }
    // QColor::name gives the #rrggbb form, without alpha.
    out += QStringLiteral(" fill=\"%1\"").arg(shape.fill.name());
    if (shape.stroke.isValid())
        out += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                   .arg(shape.stroke.name(), Num(shape.strokeWidth));
    return (out + QStringLiteral("/>\n")).toUtf8();
}

void PaintShape(QPainter& p, const Shape& shape) {
    p.setBrush(shape.fill);
    p.setPen(shape.stroke.isValid() ? QPen(shape.stroke, shape.strokeWidth) : QPen(Qt::NoPen));
    if (shape.kind == Shape::Circle)
        p.drawEllipse(shape.box);
    else if (shape.radius > 0)
        p.drawRoundedRect(shape.box, shape.radius, shape.radius);
    else
        p.drawRect(shape.box);
}

}  // namespace

std::vector<int> IconPainter::PngSizes() {
    return {48, 64, 128, 256};
}

QImage IconPainter::Png(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The painter works in icon units; this scale maps 256 units onto side pixels for any
    // requested size.
    p.scale(qreal(side) / kUnits, qreal(side) / kUnits);
    for (const Shape& shape : Shapes()) PaintShape(p, shape);
    // Painting must end before the image is converted and returned. The premultiplied format is
    // used only while drawing.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray IconPainter::Svg() {
    QByteArray svg = QStringLiteral(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                         "height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
                         .arg(kUnits)
                         .toUtf8();
    for (const Shape& shape : Shapes()) svg += SvgShape(shape);
    return svg + "</svg>\n";
}

bool IconPainter::WriteTheme(const QString& folder, const QString& name) {
    for (int side : PngSizes()) {
        // Both %2 markers take the side, giving for example <folder>/hicolor/48x48/apps.
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(side);
        // Stops at the first size whose folder or PNG cannot be written; sizes already written
        // stay on disk.
        if (!QDir().mkpath(dir) || !Png(side).save(dir + '/' + name + ".png", "PNG")) return false;
    }
    const QString dir = folder + QStringLiteral("/hicolor/scalable/apps");
    QFile file(dir + '/' + name + ".svg");
    const QByteArray svg = Svg();
    // The && order creates the folder before the file is opened. A short write counts as failure.
    return QDir().mkpath(dir) && file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size();
}
