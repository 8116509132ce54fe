#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>

class QPainter;

// What the marks over a map's picture (problems, changes) are drawn with.
namespace MarkPens {

// A pen whose width counts in device pixels whatever the painter's scale,
// with sharp corners.
QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine);

// An outline drawn just inside the area, so that it covers the area's own
// border pixels whatever the pen width.
void Outline(QPainter& painter, const QRectF& area, const QPen& pen);

}  // namespace MarkPens
