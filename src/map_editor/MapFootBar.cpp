/*
 * Shows a strip of boxes exactly while any box is shown: each added box is filtered, and each show
 * or hide of a box makes the strip count again.
 */
#include "MapFootBar.h"

#include <QEvent>
#include <QHBoxLayout>

MapFootBar::MapFootBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picFootBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    // Starts hidden; the first box shown brings it up.
    hide();
}

void MapFootBar::AddBox(QWidget* box, int stretch, Qt::Alignment alignment) {
    static_cast<QHBoxLayout*>(layout())->addWidget(box, stretch, alignment);
    mBoxes << box;
    box->installEventFilter(this);
    FollowBoxes();
}

bool MapFootBar::eventFilter(QObject* watched, QEvent* event) {
    // A box shown or hidden while the strip is hidden tells only itself.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        FollowBoxes();
    return QWidget::eventFilter(watched, event);
}

void MapFootBar::FollowBoxes() {
    bool any = false;
    // isHidden, not isVisible: a box still counts as shown while the hidden strip hides it with
    // itself.
    for (const QWidget* box : mBoxes) any = any || !box->isHidden();
    if (any == isHidden()) setVisible(any);
}
