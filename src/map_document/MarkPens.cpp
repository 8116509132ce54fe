/*
 * Pens that stay one device width at any scale, and outlines inset by half the pen so the stroke
 * stays inside the area.
 */
#include "MarkPens.h"

#include <QPainter>

namespace MarkPens {

QPen Pen(const QColor& colour, double width, Qt::PenStyle style) {
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void Outline(QPainter& painter, const QRectF& area, const QPen& pen) {
    const double inset = pen.widthF() / 2;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(inset, inset, -inset, -inset));
}

}  // namespace MarkPens
