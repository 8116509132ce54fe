#pragma once

#include <QWidget>

#include "PictureSurface.h"

// A picture area that keeps its image: the code draws into the surface, the
// widget shows it at its own size and reports mouse presses.
class PictureWidget : public QWidget {
    Q_OBJECT

public:
    explicit PictureWidget(QWidget* parent = nullptr);

    PictureSurface& Surface() { return mSurface; }
    const PictureSurface& Surface() const { return mSurface; }
    // Takes the surface's size and repaints; call after drawing into it.
    void Refresh();

signals:
    void MousePressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos,
                      QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PictureSurface mSurface;
};
