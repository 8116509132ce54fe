// The map canvas: the cells it reports under the pointer, and the scroll bars
// of a fixed frame (the scenario views) for maps of several sizes.
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "AppInfo.h"
#include "MapCanvas.h"
#include "MapView.h"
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
    void init() {
        AppInfo::Twips::PerPixelX = 15;
        AppInfo::Twips::PerPixelY = 15;
    }
    void cellUnderPointer_data();
    void cellUnderPointer();
    void frameBars_data();
    void frameBars();
    void dropsOnlyOfTheAskedType();
};

void MapCanvasTest::cellUnderPointer_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("cell");
    // Cell (x, y) starts at 60 + 60 x twips: pixel 4 + 4 x. Less than a
    // cell before the map still counts as 0; a cell further is outside.
    QTest::newRow("margin") << QPoint(1, 1) << QPoint(0, 0);
    QTest::newRow("outside") << QPoint(-1, 200) << QPoint(-1, -1);
    QTest::newRow("strip after the last") << QPoint(4 + 4 * 32, 4) << QPoint(32, 0);
    QTest::newRow("first cell") << QPoint(4, 4) << QPoint(0, 0);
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
    canvas.setGeometry(0, 0, 329, 329);
    page.show();
    map.Draw2d(canvas.View()->Surface(), true);
    canvas.View()->Refresh();
    canvas.Relayout();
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
    canvas.View()->AcceptDropsOf(QStringLiteral("application/x-ridudo-test"));
    QSignalSpy dropped(&canvas, &MapCanvas::Dropped);
    for (const char* type : {"text/plain", "application/x-ridudo-test"}) {
        QMimeData data;
        data.setData(QString::fromLatin1(type), QByteArray("x"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(canvas.View(), &enter);
        QDropEvent drop(QPointF(5, 6), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(canvas.View(), &drop);
    }
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.first().at(1).toPoint(), QPoint(5, 6));
}

QTEST_MAIN(MapCanvasTest)
#include "tst_map_canvas.moc"
