/*
 * Hosts a MapView as a child that is moved, not clipped, under two scroll bars: each bar's
 * valueChanged moves the picture to minus its value, so bar values count pixels of the zoomed
 * picture. One of two layout rules places the bars. The fixed-frame rule takes FrameBars figures
 * in twips and adds a grey corner box. The window rule asks ScrollLayout and puts light-yellow
 * strips behind each bar. The picture's pointer, button and drop signals are passed on, the
 * pointer also as a map cell through the VX_Map. Wheel events reach Wheel directly and through an
 * event filter on the picture; Ctrl steps the zoom about the pointer, otherwise a shown bar
 * scrolls.
 */
#include "MapCanvas.h"

#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "AppInfo.h"
#include "MapView.h"
#include "ScreenTwips.h"
#include "ScrollLayout.h"
#include "VX_Map.h"

namespace {

// Fills the canvas itself and the strips along the window rule's bars.
const QColor kBackground(255, 255, 224);
const QColor kCornerGrey(192, 192, 192);

// A solid child box in one colour; it starts hidden and is shown only when a relayout places it.
QWidget* Box(QWidget* parent, const char* name, const QColor& color) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, color);
    box->setPalette(pal);
    box->hide();
    return box;
}

// The twips figures are truncated toward zero before ScreenTwips::Rect turns them into a widget
// rectangle.
QRect ToPixels(double x, double y, double w, double h) {
    return ScreenTwips::Rect(int(x), int(y), int(w), int(h));
}

}  // namespace

// Window rule: mFrameRule stays false and the two strips exist, but there is no corner box, so
// Corner() returns null.
MapCanvas::MapCanvas(QWidget* parent)
    : QWidget(parent),
      mView(new MapView(this)),
      mVBar(new QScrollBar(Qt::Vertical, this)),
      mHBar(new QScrollBar(Qt::Horizontal, this)) {
    mRight = Box(this, "picMapRight", kBackground);
    mBottom = Box(this, "picMapBottom", kBackground);
    Build();
}

// Frame rule: only the corner box is made, so mRight and mBottom stay null; RelayoutWindow, the
// only user of the strips, is never reached in this mode.
MapCanvas::MapCanvas(const FrameBars& bars, QWidget* parent)
    : QWidget(parent),
      mFrameRule(true),
      mBars(bars),
      mView(new MapView(this)),
      mVBar(new QScrollBar(Qt::Vertical, this)),
      mHBar(new QScrollBar(Qt::Horizontal, this)) {
    mCorner = Box(this, "picMapCorner", kCornerGrey);
    Build();
}

// Setup shared by both constructors; the bars start hidden with a step of 1 and a page of 20
// pixels until a relayout shows them.
void MapCanvas::Build() {
    setObjectName(QStringLiteral("picMapFrame"));
    setAccessibleName(QStringLiteral("Map area"));
    mVBar->setObjectName(QStringLiteral("vscMap"));
    mHBar->setObjectName(QStringLiteral("hscMap"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    for (QScrollBar* bar : {mVBar, mHBar}) {
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->hide();
    }
    // A bar value v puts the picture's pixel v (zoomed) at the canvas edge, hence the negative
    // move; the other coordinate is kept.
    connect(mVBar, &QScrollBar::valueChanged, this, [this](int v) { mView->move(mView->x(), -v); });
    connect(mHBar, &QScrollBar::valueChanged, this, [this](int v) { mView->move(-v, mView->y()); });
    // pos is already an unzoomed picture pixel, as MapView reports it, so the cell lookup does not
    // depend on the zoom.
    connect(mView, &MapView::PointerMoved, this, [this](QPoint pos) {
        emit PointerMoved(pos);
        emit CellHovered(CellAt(pos), pos);
    });
    connect(mView, &MapView::MousePressed, this, &MapCanvas::Pressed);
    connect(mView, &MapView::MouseReleased, this, &MapCanvas::Released);
    connect(mView, &MapView::Dropped, this, &MapCanvas::Dropped);
    mView->installEventFilter(this);
}

// Scales each pixel coordinate by the screen's twips per pixel; with 15 twips per pixel, (10, 4)
// becomes (150, 60).
QPointF MapCanvas::ToTwips(QPoint pos) {
    return QPointF(double(pos.x()) * ScreenTwips::PerPixelX(),
                   double(pos.y()) * ScreenTwips::PerPixelY());
}

// Without a map there is no cell; otherwise the twips position goes through the map's own column
// and row conversions.
QPoint MapCanvas::CellAt(QPoint pos) const {
    if (mMap == nullptr) return QPoint(-1, -1);
    const QPointF twips = ToTwips(pos);
    return QPoint(mMap->ConvertX(twips.x()), mMap->ConvertY(twips.y()));
}

void MapCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

// Chooses the layout rule fixed at construction.
void MapCanvas::Relayout() {
    if (mFrameRule)
        RelayoutFrame();
    else
        RelayoutWindow();
}

// setValue emits valueChanged only when the value changes, so the explicit move also covers bars
// that were already at 0.
void MapCanvas::ScrollToOrigin() {
    mVBar->setValue(0);
    mHBar->setValue(0);
    mView->move(0, 0);
}

// Must stay in ascending order: SetZoom clamps to its first and last entries, and NextZoom
// searches it with binary search.
const QList<int>& MapCanvas::ZoomSteps() {
    static const QList<int> steps{1, 2, 3, 4, 6, 8};
    return steps;
}

int MapCanvas::Zoom() const {
    return mView->Zoom();
}

// isVisibleTo(this) counts a bar that is shown within the canvas even while the canvas itself is
// hidden; a canvas smaller than its bars gives an empty rectangle, not a negative one.
QRect MapCanvas::Viewport() const {
    const int w = width() - (mVBar->isVisibleTo(this) ? mVBar->width() : 0);
    const int h = height() - (mHBar->isVisibleTo(this) ? mHBar->height() : 0);
    return QRect(0, 0, qMax(0, w), qMax(0, h));
}

void MapCanvas::SetZoom(int zoom) {
    SetZoom(zoom, Viewport().center());
}

// The anchor is turned into a picture point before the zoom changes and back into a scroll offset
// after. For example, anchor (100, 50), picture at (-40, 0) and zoom 2 give picture point (70,
// 25). At zoom 4 that becomes (280, 100), and scrolling to (180, 50) leaves it under the anchor
// again. The clamp keeps values between the steps, such as 5, as they are.
void MapCanvas::SetZoom(int zoom, QPoint anchor) {
    zoom = std::clamp(zoom, ZoomSteps().first(), ZoomSteps().last());
    const int old = mView->Zoom();
    if (zoom == old) return;
    // The picture point under the anchor, in unzoomed pixels (fractional,
    // so repeated steps do not drift).
    const QPointF picture = QPointF(anchor - mView->pos()) / old;
    // The relayout must come before the scroll, because the new bar maxima decide how far ScrollTo
    // may go.
    mView->SetZoom(zoom);
    Relayout();
    ScrollTo((picture * zoom - QPointF(anchor)).toPoint());
    emit ZoomChanged(zoom);
}

// Up takes the first step above the zoom, down the last step below it. A zoom of 5 goes up to 6
// and down to 4. From 8 up, or from 1 down, the zoom stays where it is.
int MapCanvas::NextZoom(int zoom, int direction) {
    const QList<int>& steps = ZoomSteps();
    if (direction > 0) {
        const auto next = std::upper_bound(steps.begin(), steps.end(), zoom);
        return next != steps.end() ? *next : steps.last();
    }
    const auto at = std::lower_bound(steps.begin(), steps.end(), zoom);
    return at != steps.begin() ? *(at - 1) : steps.first();
}

void MapCanvas::ZoomIn() {
    SetZoom(NextZoom(Zoom(), +1));
}

void MapCanvas::ZoomOut() {
    SetZoom(NextZoom(Zoom(), -1));
}

// A hidden bar forces 0 on its axis, and setValue clamps to the bar's range. The move uses the
// values read back, not the requested offset. It is made explicitly because an unchanged value
// emits no signal.
void MapCanvas::ScrollTo(QPoint offset) {
    const auto along = [](QScrollBar* bar, int value) {
        bar->setValue(bar->isVisibleTo(bar->parentWidget()) ? value : 0);
        return bar->value();
    };
    const int x = along(mHBar, offset.x());
    const int y = along(mVBar, offset.y());
    mView->move(-x, -y);
}

// Per axis, a rectangle that starts before the view or is as long as it gets its start shown. One
// that runs past the far edge is scrolled just far enough: with a 200-pixel view at scroll 0, x
// 250 and width 40 scroll to 90. Otherwise the scroll stays.
void MapCanvas::EnsureVisible(const QRect& viewRect) {
    const QRect port = Viewport();
    const auto axis = [](int start, int length, int scroll, int portLength) {
        if (length >= portLength || start < scroll) return start;
        if (start + length > scroll + portLength) return start + length - portLength;
        return scroll;
    };
    const int x = axis(viewRect.x(), viewRect.width(), mHBar->value(), port.width());
    const int y = axis(viewRect.y(), viewRect.height(), mVBar->value(), port.height());
    ScrollTo(QPoint(x, y));
}

// The offset may be negative or too large; ScrollTo clamps it through the bars.
void MapCanvas::CenterOn(const QRect& viewRect) {
    const QRect port = Viewport();
    ScrollTo(viewRect.center() - QPoint(port.width() / 2, port.height() / 2));
}

int MapCanvas::WheelStep() {
    // As far as a text view scrolls: three lines of 20 pixels a notch.
    return QApplication::wheelScrollLines() * 20;
}

// When Wheel does not use the event, the base class handles it, so it can go on to the parent.
void MapCanvas::wheelEvent(QWheelEvent* event) {
    if (!Wheel(*event, event->position().toPoint())) QWidget::wheelEvent(event);
}

bool MapCanvas::eventFilter(QObject* watched, QEvent* event) {
    // The picture sees the wheel first; its position is turned into ours.
    if (watched == mView && event->type() == QEvent::Wheel) {
        auto& wheel = static_cast<QWheelEvent&>(*event);
        // Wheel positions on the picture are in its own coordinates; adding the picture's position
        // gives canvas coordinates for the zoom anchor.
        if (Wheel(wheel, wheel.position().toPoint() + mView->pos())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool MapCanvas::Wheel(QWheelEvent& event, QPoint anchor) {
    if (event.modifiers() & Qt::ControlModifier) return WheelZoom(event, anchor);
    return WheelScroll(event);
}

// Returns false without accepting the event when no bar is shown in the wheel's direction, so the
// event goes on to the parent.
bool MapCanvas::WheelScroll(QWheelEvent& event) {
    QPoint delta = event.angleDelta();
    if (event.inverted()) delta = -delta;
    // Shift turns the wheel sideways, as in every other program.
    if ((event.modifiers() & Qt::ShiftModifier) && delta.x() == 0) delta = QPoint(delta.y(), 0);
    const bool sideways = qAbs(delta.x()) > qAbs(delta.y());
    QScrollBar* bar = sideways ? mHBar : mVBar;
    if (!bar->isVisibleTo(this)) return false;
    event.accept();
    const int notches = sideways ? delta.x() : delta.y();
    // Fine-grained wheels send parts of a notch; they scroll their part.
    bar->setValue(bar->value() - notches * WheelStep() / 120);
    return true;
}

// mWheelRest carries leftover wheel movement between events, and only whole notches step the zoom.
// Three events of 40 give one step in on the third. A fast 240 gives two steps in one event.
bool MapCanvas::WheelZoom(QWheelEvent& event, QPoint anchor) {
    if (!mWheelZoom || !(event.modifiers() & Qt::ControlModifier)) return false;
    event.accept();
    // Fine-grained wheels send small steps: a zoom step per full notch.
    mWheelRest += event.angleDelta().y();
    while (mWheelRest >= 120 || mWheelRest <= -120) {
        const int direction = mWheelRest > 0 ? 1 : -1;
        mWheelRest -= direction * 120;
        SetZoom(NextZoom(Zoom(), direction), anchor);
    }
    return true;
}

// One figure, taken from the picture's height, sets the maxima of both bars. A negative figure
// hides both bars and the corner and returns to the origin. Otherwise each maximum is that figure
// divided by the twips per pixel of its axis.
void MapCanvas::RelayoutFrame() {
    const int tx = ScreenTwips::PerPixelX();
    const int ty = ScreenTwips::PerPixelY();
    // How far the picture reaches past the frame, less the room under the
    // bar; the maps are square, so one figure serves both bars.
    const double hidden =
        std::nearbyint(double(mView->height()) * ty - mBars.frameSize + mBars.barThickness + 60);
    if (hidden < 0) {
        for (QWidget* w : {static_cast<QWidget*>(mVBar), static_cast<QWidget*>(mHBar), mCorner})
            w->hide();
        ScrollToOrigin();
        return;
    }
    const int m = int(hidden);
    mVBar->setMaximum(m / ty);
    mHBar->setMaximum(m / tx);
    mVBar->setGeometry(ToPixels(mBars.barAt, 0, mBars.barThickness, mBars.barLength));
    mHBar->setGeometry(ToPixels(0, mBars.barAt, mBars.barLength, mBars.barThickness));
    mCorner->setGeometry(
        ToPixels(mBars.corner.x(), mBars.corner.y(), mBars.corner.width(), mBars.corner.height()));
    // Raising puts the corner and bars above the picture, which is a sibling and may extend under
    // them.
    for (QWidget* w : {mCorner, static_cast<QWidget*>(mVBar), static_cast<QWidget*>(mHBar)}) {
        w->show();
        w->raise();
    }
    // setMaximum may have clamped a bar's value without the picture following, so the picture is
    // moved to the current values.
    mView->move(-mHBar->value(), -mVBar->value());
}

// Sizes go to ScrollLayout in twips, and its maxima, page steps and bar lengths come back for each
// axis. A page step of 0 or less leaves the bar's earlier page step (20 from Build).
void MapCanvas::RelayoutWindow() {
    const int tx = ScreenTwips::PerPixelX();
    const int ty = ScreenTwips::PerPixelY();
    const int barW = mVBar->sizeHint().width();
    const int barH = mHBar->sizeHint().height();
    const int fw = width();
    const int fh = height();
    // Too narrow to hold even a scroll bar: leave everything as it is.
    if (fw <= barW) return;
    const ScrollLayout layout = ScrollLayout::For(
        double(mView->width()) * tx, double(mView->height()) * ty, double(fw) * tx, double(fh) * ty,
        double(barW) * tx, double(barH) * ty, tx, ty);
    // A hidden axis hides its bar and strip and resets the value. A shown one covers the whole
    // edge with the strip and puts the bar, with the length from the layout, on top of it.
    const auto place = [](QScrollBar* bar, QWidget* strip, const ScrollLayout::Axis& axis,
                          QRect barRect, QRect stripRect) {
        if (!axis.visible) {
            bar->hide();
            strip->hide();
            bar->setValue(0);
            return false;
        }
        bar->setMaximum(axis.maximum);
        if (axis.largeChange > 0) bar->setPageStep(axis.largeChange);
        strip->setGeometry(stripRect);
        bar->setGeometry(barRect);
        strip->show();
        bar->show();
        strip->raise();
        bar->raise();
        return true;
    };
    // Bar lengths come back in twips and are truncated to whole pixels.
    const int vLen = int(layout.vertical.lengthTwips) / ty;
    const int hLen = int(layout.horizontal.lengthTwips) / tx;
    // Where an axis has no bar, the picture's coordinate on that axis goes back to 0.
    if (!place(mVBar, mRight, layout.vertical, QRect(fw - barW, 0, barW, vLen),
               QRect(fw - barW, 0, barW, fh)))
        mView->move(mView->x(), 0);
    if (!place(mHBar, mBottom, layout.horizontal, QRect(0, fh - barH, hLen, barH),
               QRect(0, fh - barH, fw, barH)))
        mView->move(0, mView->y());
    // Keep the picture where the bars say, also after the picture shrank.
    mView->move(-mHBar->value(), -mVBar->value());
}
