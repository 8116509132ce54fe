#pragma once

#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QWidget>

class MapView;
class QMimeData;
class QScrollBar;
class VX_Map;

// A map picture in a scroll area: the picture is moved (not clipped) by two
// scroll bars counting pixels, and the canvas reports the pointer and the
// mouse buttons over it, with the map cell they are on, and the drops it was
// asked to take. The map window, the unit placement page and the coordinate
// dialog are built from it.
class MapCanvas : public QWidget {
    Q_OBJECT

public:
    // A fixed frame (the scenario views): both bars and the grey box between
    // them show or hide together, at fixed places; all figures in twips.
    struct FrameBars {
        int frameSize = 0;     // the frame's side
        int barAt = 0;         // the bars' inner edge, from the frame's top or left
        int barLength = 0;     // each bar's length
        int barThickness = 0;  // each bar's thickness
        QRect corner;          // the grey box between the bars
    };

    // Scrolls as the map window does: a bar along each edge, shown when the
    // picture overflows by 60 twips or more, with light-yellow strips.
    explicit MapCanvas(QWidget* parent = nullptr);
    // Scrolls as a fixed frame of the given bars.
    MapCanvas(const FrameBars& bars, QWidget* parent);

    MapView* View() const { return mView; }
    QScrollBar* VerticalBar() const { return mVBar; }
    QScrollBar* HorizontalBar() const { return mHBar; }
    // The grey box between the bars of a fixed frame; null otherwise.
    QWidget* Corner() const { return mCorner; }

    // The map whose cells the canvas reports; null: every cell is (-1, -1).
    void SetMap(const VX_Map* map) { mMap = map; }
    const VX_Map* Map() const { return mMap; }
    // A position on the picture in pixels, in twips.
    static QPointF ToTwips(QPoint pos);
    // The cell at a position on the picture: the map's column and row, -1
    // where that lies outside the map.
    QPoint CellAt(QPoint pos) const;

    // Places the bars for the picture's current size; call after drawing.
    void Relayout();
    // Picture and bars back at the top-left corner.
    void ScrollToOrigin();

    // Zoom of the picture (the map window only; the scenario views keep 1).
    // The steps run 1, 2, 3, 4, 6, 8; the bars count zoomed pixels.
    static const QList<int>& ZoomSteps();
    int Zoom() const;
    // Ctrl+wheel over the canvas steps the zoom toward the pointer. The
    // wheel alone scrolls up and down, with Shift (or a sideways wheel)
    // left and right, wherever a bar is shown.
    void SetWheelZoom(bool on) { mWheelZoom = on; }
    // A new zoom that keeps the picture point under `anchor` (a position on
    // the canvas) where it is, as far as the bars allow.
    void SetZoom(int zoom, QPoint anchor);
    // The same about the middle of the visible part.
    void SetZoom(int zoom);
    void ZoomIn();
    void ZoomOut();
    // The step after (direction > 0) or before a zoom, kept within the steps.
    static int NextZoom(int zoom, int direction);
    // The part of the canvas the picture shows in: the canvas less the bars.
    QRect Viewport() const;
    // Scrolls the least that brings a rectangle of the (zoomed) picture into
    // view; one larger than the view shows its top-left corner.
    void EnsureVisible(const QRect& viewRect);
    // Scrolls a rectangle of the (zoomed) picture to the middle of the view,
    // as far as the bars reach.
    void CenterOn(const QRect& viewRect);
    // How far one notch of the wheel scrolls, in picture pixels on screen.
    static int WheelStep();

signals:
    void PointerMoved(QPoint pos);
    void CellHovered(QPoint cell, QPoint pos);
    void Pressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint pos,
                 QPoint globalPos);
    void Released(Qt::MouseButton button, QPoint pos);
    void Dropped(const QMimeData* data, QPoint pos);
    void ZoomChanged(int zoom);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void RelayoutWindow();
    void RelayoutFrame();
    void ScrollTo(QPoint offset);
    // Ctrl+wheel: steps the zoom about the anchor; false when not ours.
    bool WheelZoom(QWheelEvent& event, QPoint anchor);
    // The wheel without Ctrl: scrolls along a shown bar; false when there
    // is none in that direction.
    bool WheelScroll(QWheelEvent& event);
    bool Wheel(QWheelEvent& event, QPoint anchor);

    bool mFrameRule = false;
    FrameBars mBars;
    const VX_Map* mMap = nullptr;
    MapView* mView;
    QScrollBar* mVBar;
    QScrollBar* mHBar;
    QWidget* mRight = nullptr;
    QWidget* mBottom = nullptr;
    QWidget* mCorner = nullptr;
    bool mWheelZoom = false;
    int mWheelRest = 0;
};
