#pragma once

#include <QWidget>

#include "PictureSurface.h"

// A picture area that keeps its image: the code draws into the surface, the
// widget shows it at its own size, or enlarged by a whole zoom factor, and
// reports mouse presses at positions on the picture (unzoomed pixels).
class PictureWidget : public QWidget {
    Q_OBJECT

public:
    explicit PictureWidget(QWidget* parent = nullptr);

    PictureSurface& Surface() { return mSurface; }
    const PictureSurface& Surface() const { return mSurface; }
    // Takes the surface's size (times the zoom) and repaints; call after
    // drawing into it.
    void Refresh();

    // Each picture pixel shows as zoom x zoom screen pixels, without
    // smoothing; the surface itself stays unzoomed.
    int Zoom() const { return mZoom; }
    void SetZoom(int zoom);
    // A position on the widget as a pixel of the picture, and back.
    QPoint ToPicture(QPoint widgetPos) const;
    QRect FromPicture(const QRect& pictureRect) const;

signals:
    void MousePressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos,
                      QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PictureSurface mSurface;
    int mZoom = 1;
};
