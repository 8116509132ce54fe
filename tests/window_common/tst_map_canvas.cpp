// The map canvas: the cells it reports under the pointer, the scroll bars of a
// fixed frame (the scenario views) for maps of several sizes, and zoom: the
// enlarged picture, positions reported in picture pixels at every zoom, the
// cell under the pointer kept by Ctrl+wheel, and 1x back as it was.
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "AppInfo.h"
#include "MapCanvas.h"
#include "MapView.h"
#include "ScreenTwips.h"
#include "ScriptedPrompt.h"
#include "TestCatalogue.h"
#include "VX_Map.h"

namespace {

// The unit placement page's frame, in twips.
const MapCanvas::FrameBars kPageFrame{4935, 4615, 4620, 255, QRect(4600, 4600, 375, 375)};

}  // namespace

class MapCanvasTest : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function, so each one starts from the same screen reading
    // whatever an earlier test did.
    void init() {
        // 96 dots per inch: the figures of the tests are 15 twips a pixel.
        ScreenTwips::ReadScreen(96, 96);
    }
    void cellUnderPointer_data();
    void cellUnderPointer();
    void frameBars_data();
    void frameBars();
    void dropsOnlyOfTheAskedType();
    void zoomedPositions_data();
    void zoomedPositions();
    void zoomedPaintIsNearestNeighbour();
    void wheelZoomKeepsCellUnderPointer();
    void wheelZoomOnlyWhereAsked();
    void zoomStepsAndActualSize();
    void ensureVisible();
};

namespace {

// A map window's canvas, shown, with a 200 x 200 map drawn into it.
struct BigCanvas {
    // Members are built in declaration order, so the prompt exists when the map takes it. They are
    // destroyed in reverse order, so the canvas goes before the map it was given.
    ScriptedPrompt prompt;
    VX_Map map{TestCatalogue::Standard(), prompt};
    MapCanvas canvas;

    BigCanvas() {
        // At 200 cells a side the drawn picture is 810 pixels square, as
        // zoomedPaintIsNearestNeighbour checks, which is far larger than the 400 x 300 canvas.
        map.ChangeSize(200, 200);
        map.AddBlock(10, 10, 5);
        map.AddBlock(100, 50, 12);
        canvas.SetMap(&map);
        canvas.resize(400, 300);
        canvas.show();
        // The same draw, refresh and relayout order that frameBars uses. The scroll bar values
        // that later tests read are taken after Relayout.
        map.Draw2d(canvas.View()->Surface(), true);
        canvas.View()->Refresh();
        canvas.Relayout();
    }

    // The picture pixel under a point of the canvas.
    QPoint PictureAt(QPoint canvasPos) const {
        // Subtracting the view's position turns a canvas point into a point on the scrolled view
        // before ToPicture maps it.
        return canvas.View()->ToPicture(canvasPos - canvas.View()->pos());
    }

    void Wheel(QPoint canvasPos, int delta, Qt::KeyboardModifiers modifiers) {
        // The wheel position is given relative to the view, because the event is sent to the view
        // itself.
        const QPointF at(canvasPos - canvas.View()->pos());
        // The angle delta is (0, delta), and 120 is one wheel notch. The pixel delta is left
        // empty.
        QWheelEvent wheel(at, canvas.View()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas.View(), &wheel);
    }
};

}  // namespace

void MapCanvasTest::cellUnderPointer_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("cell");
    // Cell (x, y) starts at 60 + 60 x twips: pixel 4 + 4 x. Less than a
    // cell before the map still counts as 0; a cell further is outside.
    QTest::newRow("margin") << QPoint(1, 1) << QPoint(0, 0);
    // A negative x is outside the map whatever y is, so the cell is reported as (-1, -1).
    QTest::newRow("outside") << QPoint(-1, 200) << QPoint(-1, -1);
    // Pixel 132 comes just after cell 31's last pixel, 131. It maps to 32, one past the last
    // index, rather than to outside.
    QTest::newRow("strip after the last") << QPoint(4 + 4 * 32, 4) << QPoint(32, 0);
    QTest::newRow("first cell") << QPoint(4, 4) << QPoint(0, 0);
    // (14 - 4) / 4 = 2 and (17 - 4) / 4 = 3 in integer division, so the cell is (2, 3).
    QTest::newRow("inside cell 2,3") << QPoint(14, 17) << QPoint(2, 3);
    QTest::newRow("last cell") << QPoint(4 + 4 * 31 + 3, 4) << QPoint(31, 0);
}

void MapCanvasTest::cellUnderPointer() {
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, cell);
    ScriptedPrompt prompt;
    VX_Map map(TestCatalogue::Standard(), prompt);
    map.ChangeSize(32, 32);
    MapCanvas canvas;
    // Before SetMap, every pixel reports (-1, -1).
    QCOMPARE(canvas.CellAt(pixel), QPoint(-1, -1));  // no map yet
    canvas.SetMap(&map);
    QCOMPARE(canvas.CellAt(pixel), cell);
    QSignalSpy hovered(&canvas, &MapCanvas::CellHovered);
    canvas.resize(300, 300);
    canvas.View()->resize(300, 300);
    canvas.show();
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), canvas.View()->mapToGlobal(QPointF(pixel)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas.View(), &move);
    // Exactly one CellHovered comes for one move, even for a point outside the map, and it carries
    // the same cell that CellAt gives.
    QCOMPARE(hovered.size(), 1);
    QCOMPARE(hovered.first().at(0).toPoint(), cell);
}

void MapCanvasTest::frameBars_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("bars");
    QTest::addColumn<int>("maximum");
    // A 64-cell map is 266 pixels (3990 twips): it fits the 4935-twip frame.
    QTest::newRow("64 fits") << 64 << false << 0;
    // 200 cells: 810 pixels; 12150 - 4935 + 255 + 60 = 7530 twips = 502 pixels.
    QTest::newRow("200 scrolls") << 200 << true << 502;
    // 76 cells: 314 pixels; 4710 - 4935 + 315 = 90 twips, just past the frame.
    QTest::newRow("76 just scrolls") << 76 << true << 6;
}

void MapCanvasTest::frameBars() {
    QFETCH(int, side);
    QFETCH(bool, bars);
    QFETCH(int, maximum);
    ScriptedPrompt prompt;
    VX_Map map(TestCatalogue::Standard(), prompt);
    map.ChangeSize(side, side);
    QWidget page;
    MapCanvas canvas(kPageFrame, &page);
    // 329 pixels is the 4935-twip frame at 15 twips a pixel. In the same way, 4620 twips gives the
    // 308-pixel bar length and 255 twips the 17-pixel bar width.
    canvas.setGeometry(0, 0, 329, 329);
    page.show();
    map.Draw2d(canvas.View()->Surface(), true);
    canvas.View()->Refresh();
    canvas.Relayout();
    // The two bars and the corner are shown or hidden together.
    QCOMPARE(canvas.VerticalBar()->isVisible(), bars);
    QCOMPARE(canvas.HorizontalBar()->isVisible(), bars);
    QCOMPARE(canvas.Corner()->isVisible(), bars);
    if (!bars) return;
    QCOMPARE(canvas.VerticalBar()->maximum(), maximum);
    QCOMPARE(canvas.HorizontalBar()->maximum(), maximum);
    QCOMPARE(canvas.VerticalBar()->geometry(), QRect(307, 0, 17, 308));
    QCOMPARE(canvas.HorizontalBar()->geometry(), QRect(0, 307, 308, 17));
    // Scroll values are pixels: the picture moves by exactly that much.
    canvas.HorizontalBar()->setValue(maximum);
    canvas.VerticalBar()->setValue(1);
    QCOMPARE(canvas.View()->pos(), QPoint(-maximum, -1));
}

void MapCanvasTest::dropsOnlyOfTheAskedType() {
    MapCanvas canvas;
    canvas.View()->resize(100, 100);
    // Only data of this MIME type is taken. The text/plain pass in the loop must add no Dropped
    // signal.
    canvas.View()->AcceptDropsOf(QStringLiteral("application/x-ridudo-test"));
    QSignalSpy dropped(&canvas, &MapCanvas::Dropped);
    for (const char* type : {"text/plain", "application/x-ridudo-test"}) {
        QMimeData data;
        data.setData(QString::fromLatin1(type), QByteArray("x"));
        // The enter event comes before the drop, as in a real drag. The refused type is stopped at
        // enter, so its drop emits nothing.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(canvas.View(), &enter);
        QDropEvent drop(QPointF(5, 6), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(canvas.View(), &drop);
    }
    QCOMPARE(dropped.size(), 1);
    // The drop is at (5, 6), not at the enter's (5, 5), so this shows that the drop's own position
    // is the one reported.
    QCOMPARE(dropped.first().at(1).toPoint(), QPoint(5, 6));
}

void MapCanvasTest::zoomedPositions_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("offset");  // screen pixels into the cell
    for (int zoom : {1, 2, 3, 4, 8}) {
        const QByteArray z = QByteArray::number(zoom);
        QTest::newRow(z + "x first pixel") << zoom << QPoint(2, 3) << QPoint(0, 0);
        // One cell is 4 picture pixels, which is 4 x zoom screen pixels. So an offset of 4 x zoom
        // - 1 is still in the same cell.
        QTest::newRow(z + "x last pixel")
            << zoom << QPoint(2, 3) << QPoint(4 * zoom - 1, 4 * zoom - 1);
        // An offset of (zoom, 2 x zoom) screen pixels is (1, 2) picture pixels into cell 31, the
        // last column.
        QTest::newRow(z + "x cell 31,0") << zoom << QPoint(31, 0) << QPoint(zoom, 2 * zoom);
    }
}

void MapCanvasTest::zoomedPositions() {
    QFETCH(int, zoom);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, offset);
    ScriptedPrompt prompt;
    VX_Map map(TestCatalogue::Standard(), prompt);
    map.ChangeSize(32, 32);
    MapCanvas canvas;
    canvas.SetMap(&map);
    canvas.resize(300, 300);
    canvas.show();
    map.Draw2d(canvas.View()->Surface(), true);
    canvas.View()->Refresh();
    canvas.SetZoom(zoom, QPoint(0, 0));
    // The view grows with the zoom while the surface keeps its 1x size.
    QCOMPARE(canvas.View()->size(), canvas.View()->Surface().Image().size() * zoom);
    // For example, at zoom 3, cell (2, 3) and offset (11, 11): screen = (12 x 3 + 11, 16 x 3 + 11)
    // = (47, 59) and picture = (12 + 3, 16 + 3) = (15, 19).
    const QPoint picture(4 + 4 * cell.x() + offset.x() / zoom,
                         4 + 4 * cell.y() + offset.y() / zoom);
    const QPoint screen = QPoint(4 + 4 * cell.x(), 4 + 4 * cell.y()) * zoom + offset;
    QSignalSpy hovered(&canvas, &MapCanvas::CellHovered);
    QSignalSpy moved(&canvas, &MapCanvas::PointerMoved);
    QSignalSpy pressed(&canvas, &MapCanvas::Pressed);
    QMouseEvent move(QEvent::MouseMove, QPointF(screen),
                     canvas.View()->mapToGlobal(QPointF(screen)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(canvas.View(), &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(screen),
                      canvas.View()->mapToGlobal(QPointF(screen)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(canvas.View(), &press);
    QCOMPARE(hovered.size(), 1);
    QCOMPARE(hovered.first().at(0).toPoint(), cell);
    // PointerMoved's first argument and Pressed's third argument are picture pixels, not screen
    // pixels.
    QCOMPARE(moved.first().at(0).toPoint(), picture);
    QCOMPARE(pressed.first().at(2).toPoint(), picture);
}

void MapCanvasTest::zoomedPaintIsNearestNeighbour() {
    BigCanvas b;
    const QImage& picture = b.canvas.View()->Surface().Image();
    // At 1x the view shows the surface pixel for pixel.
    const QRect part(30, 30, 60, 50);
    QCOMPARE(b.canvas.View()->grab(part).toImage().convertToFormat(QImage::Format_RGB32),
             picture.copy(part).convertToFormat(QImage::Format_RGB32));
    b.canvas.SetZoom(3, QPoint(0, 0));
    QCOMPARE(picture.size(), QSize(810, 810));  // the surface stays at 1x
    // Each screen pixel (x, y) must show picture pixel (x / 3, y / 3), with no blending across the
    // edges of the 3 x 3 blocks.
    const QRect zoomed(91, 92, 70, 50);         // not on a pixel boundary
    const QImage shown =
        b.canvas.View()->grab(zoomed).toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < zoomed.height(); ++y)
        for (int x = 0; x < zoomed.width(); ++x)
            QCOMPARE(shown.pixel(x, y),
                     picture.pixel((zoomed.x() + x) / 3, (zoomed.y() + y) / 3) | 0xff000000u);
}

void MapCanvasTest::wheelZoomKeepsCellUnderPointer() {
    BigCanvas b;
    b.canvas.SetWheelZoom(true);
    // Scrolling first puts the pointer away from the picture's origin, so keeping the pixel under
    // it is tested at an offset.
    b.canvas.HorizontalBar()->setValue(40);
    b.canvas.VerticalBar()->setValue(70);
    const QPoint pointer(150, 120);
    const QPoint before = b.PictureAt(pointer);
    const QPoint cell = b.canvas.CellAt(before);
    // Each notch takes the next step: 2, 3, 4, 6, 8. After every step the picture pixel under the
    // pointer is unchanged.
    for (int zoom : {2, 3, 4, 6, 8}) {
        b.Wheel(pointer, 120, Qt::ControlModifier);
        QCOMPARE(b.canvas.Zoom(), zoom);
        QCOMPARE(b.canvas.CellAt(b.PictureAt(pointer)), cell);
        QCOMPARE(b.PictureAt(pointer), before);
    }
    b.Wheel(pointer, 120, Qt::ControlModifier);  // no step past 8
    QCOMPARE(b.canvas.Zoom(), 8);
    // Half notches add up to one step.
    b.Wheel(pointer, -60, Qt::ControlModifier);
    QCOMPARE(b.canvas.Zoom(), 8);
    b.Wheel(pointer, -60, Qt::ControlModifier);
    QCOMPARE(b.canvas.Zoom(), 6);
    QCOMPARE(b.PictureAt(pointer), before);
    // The bars count zoomed pixels.
    QCOMPARE(b.canvas.View()->x(), -b.canvas.HorizontalBar()->value());
    // At 6x the 810-pixel picture is 4860 pixels wide, so a maximum above 4050 is only possible if
    // the bars count zoomed pixels.
    QVERIFY(b.canvas.HorizontalBar()->maximum() > 810 * 5);
}

void MapCanvasTest::wheelZoomOnlyWhereAsked() {
    BigCanvas b;
    // The scenario views never ask: Ctrl+wheel leaves them at 1x.
    b.Wheel(QPoint(100, 100), 120, Qt::ControlModifier);
    QCOMPARE(b.canvas.Zoom(), 1);
    b.canvas.SetWheelZoom(true);
    b.Wheel(QPoint(100, 100), 120, Qt::NoModifier);
    QCOMPARE(b.canvas.Zoom(), 1);
    b.Wheel(QPoint(100, 100), 120, Qt::ControlModifier);
    QCOMPARE(b.canvas.Zoom(), 2);
}

void MapCanvasTest::zoomStepsAndActualSize() {
    BigCanvas b;
    // These are taken at 1x so they can be compared after going back from 8x.
    const QSize size = b.canvas.View()->size();
    const int hMax = b.canvas.HorizontalBar()->maximum();
    const int vMax = b.canvas.VerticalBar()->maximum();
    const int page = b.canvas.VerticalBar()->pageStep();
    QCOMPARE(b.canvas.Zoom(), 1);
    QList<int> seen;
    for (int i = 0; i < 7; ++i) {
        b.canvas.ZoomIn();
        seen << b.canvas.Zoom();
    }
    // ZoomIn stops at 8: further calls leave it there.
    QCOMPARE(seen, (QList<int>{2, 3, 4, 6, 8, 8, 8}));
    QCOMPARE(b.canvas.View()->size(), size * 8);
    b.canvas.ZoomOut();
    QCOMPARE(b.canvas.Zoom(), 6);
    b.canvas.SetZoom(1);
    QCOMPARE(b.canvas.View()->size(), size);
    // Back at 1x, the bar maxima and the page step are what they were before any zoom.
    QCOMPARE(b.canvas.HorizontalBar()->maximum(), hMax);
    QCOMPARE(b.canvas.VerticalBar()->maximum(), vMax);
    QCOMPARE(b.canvas.VerticalBar()->pageStep(), page);
    QCOMPARE(b.canvas.View()->pos(),
             QPoint(-b.canvas.HorizontalBar()->value(), -b.canvas.VerticalBar()->value()));
    // ZoomOut at 1x stays at 1.
    b.canvas.ZoomOut();
    QCOMPARE(b.canvas.Zoom(), 1);
}

void MapCanvasTest::ensureVisible() {
    BigCanvas b;
    // At 4x the picture is 3240 pixels across, so the target at (2000, 1500) starts outside the
    // viewport.
    b.canvas.SetZoom(4, QPoint(0, 0));
    const QRect port = b.canvas.Viewport();
    // Far right and down: scrolled just enough to show it.
    const QRect target(2000, 1500, 16, 16);
    b.canvas.EnsureVisible(target);
    QVERIFY(port.contains(target.translated(b.canvas.View()->pos())));
    // The bar scrolls only far enough to put the target's right edge at the viewport's right edge:
    // 2015 + 1 - port width.
    QCOMPARE(b.canvas.HorizontalBar()->value(), target.right() + 1 - port.width());
    // Already in view: nothing moves.
    const QPoint at = b.canvas.View()->pos();
    // Moved 20 pixels up and left, the 16-pixel rect still lies inside the viewport as it is now
    // scrolled.
    b.canvas.EnsureVisible(target.translated(-20, -20));
    QCOMPARE(b.canvas.View()->pos(), at);
    // Back up and left.
    b.canvas.EnsureVisible(QRect(8, 8, 16, 16));
    // A rect above and left of the view scrolls so that its top-left corner lands at the
    // viewport's origin.
    QCOMPARE(b.canvas.View()->pos(), QPoint(-8, -8));
}

QTEST_MAIN(MapCanvasTest)
#include "tst_map_canvas.moc"
