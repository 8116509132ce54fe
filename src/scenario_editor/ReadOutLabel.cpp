/*
 * Paints the label's text itself, cut with a trailing ellipsis to the contents width, and shows
 * the whole text as a tool tip only when it was cut.
 */
#include "ReadOutLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Texts lighter than this get the dark backing.
constexpr int kLightText = 200;
const QColor kBacking(96, 96, 96);
constexpr int kBackingPad = 2;

}  // namespace

ReadOutLabel::ReadOutLabel(QWidget* parent) : QLabel(parent) {}

QString ReadOutLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ReadOutLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Only a cut text needs the tool tip.
        auto* help = static_cast<QHelpEvent*>(event);
        if (ShownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Handled in both cases, so QLabel's own tool tip never appears.
        return true;
    }
    return QLabel::event(event);
}

void ReadOutLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = ShownText();
    const QColor colour = palette().color(foregroundRole());
    // Lightness above 200 out of 255 draws a grey strip, as wide as the shown text plus two pixels
    // on each side, and moves the text right by that pad.
    if (colour.lightness() > kLightText && !shown.isEmpty()) {
        const int width = fontMetrics().horizontalAdvance(shown) + 2 * kBackingPad;
        // Intersected with the widget's rectangle, so the strip stops at its edge.
        painter.fillRect(QRect(area.left(), area.top(), width, area.height()) & rect(), kBacking);
        painter.setPen(colour);
        painter.drawText(area.adjusted(kBackingPad, 0, 0, 0), alignment(), shown);
        return;
    }
    painter.setPen(colour);
    painter.drawText(area, alignment(), shown);
}
