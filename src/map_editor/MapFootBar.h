#pragma once

#include <QList>
#include <QWidget>

// A strip across the foot of the map window, below the map, for the boxes
// the window shows only now and then (the selection's, the zoom's). It
// shows while any of its boxes is shown and is hidden otherwise, so the map
// has the whole window as long as none is; a box never covers the map.
class MapFootBar : public QWidget {
    Q_OBJECT

public:
    explicit MapFootBar(QWidget* parent = nullptr);

    // Puts a box into the strip, after those added before; stretch and
    // alignment as for a box layout.
    void AddBox(QWidget* box, int stretch = 0, Qt::Alignment alignment = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowBoxes();

    QList<QWidget*> mBoxes;
};
