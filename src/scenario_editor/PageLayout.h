#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include "AppInfo.h"

// Placing the scenario window's controls where they were designed, in twips,
// converted with the screen factors.
namespace PageLayout {

inline int PxX(int twips) {
    return twips / AppInfo::Twips::PerPixelX;
}
inline int PxY(int twips) {
    return twips / AppInfo::Twips::PerPixelY;
}

inline void Place(QWidget* widget, int x, int y, int w, int h) {
    widget->setGeometry(PxX(x), PxY(y), PxX(w), PxY(h));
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
