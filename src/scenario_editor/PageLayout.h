#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include "ScreenTwips.h"

// Placing the scenario window's controls where they were designed, in twips,
// converted with the screen factors.
namespace PageLayout {

using ScreenTwips::PxX;
using ScreenTwips::PxY;

inline void Place(QWidget* widget, int x, int y, int w, int h) {
    widget->setGeometry(ScreenTwips::Rect(x, y, w, h));
}

// A plain caption label.
inline QLabel* Caption(QWidget* parent, const QString& text, int x, int y, int w, int h,
                       Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    Place(label, x, y, w, h);
    return label;
}

}  // namespace PageLayout
