// The coordinate selection dialog: opening on a point or a rectangle, the
// inverted marks on the map picture, the mouse and the slider, the scroll
// bars, and what OK and the other endings hand back.
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>
#include <functional>

#include "MapCanvas.h"
#include "MapView.h"
#include "PictureSurface.h"
#include "PointSelectPicker.h"
#include "ScriptedEditorPrompt.h"
#include "ScriptedPrompt.h"
#include "TestCatalogue.h"
#include "VX_Map.h"
#include "frmPointSelect.h"

namespace {

using Args = QList<int32_t>;

// A square map over the small test catalogue; side 0 leaves it 0 x 0.
struct MapFixture {
    // The prompt field is declared before the map, so it is constructed first and the map receives
    // a reference to a live object. Swapping the two declarations would hand the map a prompt not
    // yet built.
    explicit MapFixture(int side) : map(TestCatalogue::Standard(), prompt) {
        // Any side of 0 or below skips the resize, so negative sides act like 0.
        if (side > 0) map.ChangeSize(side, side);
    }
    ScriptedPrompt prompt;
    VX_Map map;
};

// A pixel inside cell c of the drawing (cells start 4 pixels in, 4 pixels wide).
int CellPixel(int c) {
    // Cell c spans pixels 4 + 4c to 7 + 4c, and the +1 lands on its second pixel, clear of the
    // boundary with the cell before: cell 0 gives 5 and cell 10 gives 45.
    return 4 + 4 * c + 1;
}
// Column maps to x and row to y, so AtCell(30, 30) is pixel (125, 125).
QPoint AtCell(int column, int row) {
    return QPoint(CellPixel(column), CellPixel(row));
}
// Converts a pixel position to the dialog's units at 15 per pixel, the scale Point() and the
// surface's drawing calls are compared in. AtCell(30, 30) becomes (1875, 1875).
QPointF Twips(QPoint pos) {
    return QPointF(pos.x() * 15.0, pos.y() * 15.0);
}

// The picture the dialog should show: the map with the given inverted marks.
QImage MapWith(const VX_Map& map, const std::function<void(PictureSurface&)>& marks = {}) {
    // A fresh surface, so the expected picture carries nothing from earlier draws.
    PictureSurface surface;
    map.Draw2d(surface, true);
    // Marks are applied after the map is drawn, so they invert the map's pixels. With no marks the
    // result is the plain map to compare against.
    if (marks) marks(surface);
    return surface.Image();
}

// Marker radius 105 is 7 pixels, and the range circle sits 60 (4 pixels) beyond the range radius.
// Range 8, with radius 480, gives 540, which is 36 pixels: the range * 4 + 4 used in pointMarks.
void PointMarks(PictureSurface& s, QPointF at, double rangeRadius) {
    s.InvertCircle(at.x(), at.y(), 105);
    // With no range only the marker is drawn, so a range 0 point shows a single circle.
    if (rangeRadius > 0) s.InvertCircle(at.x(), at.y(), rangeRadius + 60);
}

// The target rectangle, drawn with a pen two pixels wide: the outline
// through the corners' pixels and the one just outside it.
void TargetBox(PictureSurface& s, QPointF from, QPointF to) {
    // Sorting the corners lets a drag in any direction produce the same box as one drawn from its
    // top-left to its bottom-right corner.
    const double l = std::min(from.x(), to.x());
    const double r = std::max(from.x(), to.x());
    const double t = std::min(from.y(), to.y());
    const double b = std::max(from.y(), to.y());
    s.InvertBox(l, t, r, b);
    // The second outline lies one pixel (15 units) outside the first, which gives the two-pixel
    // pen.
    s.InvertBox(l - 15, t - 15, r + 15, b + 15);
}

// Returns a reference to the image the dialog is showing, which later redraws change. Callers that
// want a snapshot copy it first.
const QImage& Shown(frmPointSelect& dialog) {
    return dialog.picMap()->Surface().Image();
}

// A map with something on it, so inverted pixels differ from plain background.
void Furnish(VX_Map& map) {
    map.AddBlock(8, 8, 37);
    map.AddBlock(4, 4, 12);
    map.AddStartPoint(5, 6);
}

}  // namespace

// QtTest runs each private slot as a test function. A slot ending in _data fills the rows its
// partner fetches with QFETCH, and the partner runs once per row.
class TestFrmPointSelect : public QObject {
    Q_OBJECT

private slots:
    void layout() {
        frmPointSelect dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Coordinates"));
        QCOMPARE(dialog.size(), QSize(570, 382));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.picFrame()->objectName(), QStringLiteral("picFrame"));
        // Inside a sunken border two pixels wide, 8,8 369 x 369 on the outside.
        QCOMPARE(dialog.picFrame()->geometry(), QRect(10, 10, 365, 365));
        // The border sits 2 pixels outside the frame on every side: 10 - 2 = 8 and 365 + 4 = 369.
        QCOMPARE(dialog.findChild<QFrame*>(QStringLiteral("picFrameBorder"))->geometry(),
                 QRect(8, 8, 369, 369));
        QCOMPARE(dialog.picMap()->objectName(), QStringLiteral("picMap"));
        QCOMPARE(dialog.picMap()->parentWidget(), dialog.picFrame());
        QCOMPARE(dialog.lblPos()->pos(), QPoint(392, 12));
        QCOMPARE(dialog.lblSelect()->pos(), QPoint(392, 40));
        QCOMPARE(dialog.sldRange()->geometry(), QRect(392, 72, 145, 41));
        QCOMPARE(dialog.lblRange()->pos(), QPoint(392, 120));
        QCOMPARE(dialog.lblRange()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(dialog.cmdOk()->pos(), QPoint(392, 352));
        QCOMPARE(dialog.cmdCancel()->pos(), QPoint(488, 352));
        QCOMPARE(dialog.cmdOk()->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.cmdCancel()->text(), QStringLiteral("Cancel"));
        // Each child is looked up by object name, and a failure reports the name that was not
        // found.
        for (const char* name : {"picFrame", "picMap", "vscMap", "hscMap", "picMapCorner", "lblPos",
                                 "lblSelect", "sldRange", "lblRange", "cmdOk", "cmdCancel"}) {
            QVERIFY2(dialog.findChild<QWidget*>(QLatin1String(name)) != nullptr, name);
        }
    }

    // The rows show how the slider's upper end is picked. It is 30 for 64- and 68-wide maps and 50
    // at 100 and 128. A starting range above the usual upper end (40 on a 64 map) raises it to
    // that range, and a 0-wide map gives exactly the range. A range of 0 or below hides the
    // slider.
    void pointOpens_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("slider");
        QTest::addColumn<int>("upper");
        QTest::newRow("no range") << 64 << 0 << false << 0;
        QTest::newRow("negative range") << 64 << -3 << false << 0;
        QTest::newRow("64 wide") << 64 << 8 << true << 30;
        QTest::newRow("68 wide") << 68 << 8 << true << 30;
        QTest::newRow("100 wide") << 100 << 8 << true << 50;
        QTest::newRow("128 wide: the cap") << 128 << 8 << true << 50;
        QTest::newRow("beyond the end widens it") << 64 << 40 << true << 40;
        QTest::newRow("0 wide") << 0 << 8 << true << 8;
    }
    void pointOpens() {
        QFETCH(int, side);
        QFETCH(int, range);
        QFETCH(bool, slider);
        QFETCH(int, upper);
        MapFixture f(side);
        frmPointSelect dialog;
        dialog.PreparePoint(&f.map, 10, 12, range);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Target Point"));
        QCOMPARE(dialog.SelectionState(), frmPointSelect::kPointShown);
        QCOMPARE(dialog.lblSelect()->text(), QStringLiteral("Selected: 10:12"));
        QCOMPARE(dialog.lblPos()->text(), QStringLiteral("Pos: "));
        // The opening point is the centre of the given cell. Cell 10 starts at pixel 44, and its
        // centre pixel 46 is 690 units, that is 4 * 10 * 15 + 90.
        QCOMPARE(dialog.Point(), QPointF(4 * 10 * 15 + 90, 4 * 12 * 15 + 90));
        QCOMPARE(dialog.sldRange()->isHidden(), !slider);
        QCOMPARE(dialog.lblRange()->isHidden(), !slider);
        // The radius is 4 pixels per range step, in units: range 8 gives 480. With the slider
        // hidden it is 0.
        QCOMPARE(dialog.RangeRadius(), slider ? 4.0 * range * 15 : 0.0);
        if (!slider) return;
        QCOMPARE(dialog.sldRange()->minimum(), 1);
        QCOMPARE(dialog.sldRange()->maximum(), upper);
        QCOMPARE(dialog.sldRange()->value(), range);
        QCOMPARE(dialog.lblRange()->text(), QStringLiteral("Range: %1").arg(range));
    }

    void pointMarks_data() {
        QTest::addColumn<int>("range");
        QTest::newRow("marker only") << 0;
        QTest::newRow("marker and range") << 8;
    }
    // The marks are inverted pixels: the marker's ring 7 pixels out, the
    // range ring range * 4 + 4 pixels out; taking them away gives the map back.
    void pointMarks() {
        QFETCH(int, range);
        MapFixture f(64);
        Furnish(f.map);
        frmPointSelect dialog;
        dialog.PreparePoint(&f.map, 10, 10, range);
        const QImage plain = MapWith(f.map);
        const QImage& shown = Shown(dialog);
        // Cell 10 spans pixels 44 to 47, so its centre is 46.
        const int c = 4 * 10 + 6;  // the centre pixel of cell 10
        // A pixel 7 pixels right of the centre lies on the marker circle. XOR with 0x00FFFFFF
        // flips red, green and blue and leaves alpha, which is what inverting means here.
        QCOMPARE(shown.pixel(c + 7, c), plain.pixel(c + 7, c) ^ 0x00FFFFFFu);
        QCOMPARE(shown.pixel(c, c - 7), plain.pixel(c, c - 7) ^ 0x00FFFFFFu);
        // The centre itself is on no ring, so it keeps the map's colour.
        QCOMPARE(shown.pixel(c, c), plain.pixel(c, c));
        const int reach = range * 4 + 4;
        // For range 8 the reach is 36 pixels. That pixel is inverted only when a range ring is
        // drawn, so it matches the plain map exactly when range is 0.
        QCOMPARE(shown.pixel(c - reach, c) == plain.pixel(c - reach, c), range == 0);
        // range * 60 equals RangeRadius(), so the whole picture must equal the map with exactly
        // these rings and nothing else.
        QCOMPARE(shown, MapWith(f.map, [&](PictureSurface& s) {
                     PointMarks(s, dialog.Point(), range * 60.0);
                 }));
        // A press takes the marks away until the release.
        dialog.PressAt(Qt::LeftButton, AtCell(30, 30));
        QCOMPARE(Shown(dialog), plain);
        dialog.ReleaseAt(AtCell(30, 30));
        // After the release the marker sits at the release pixel itself converted by Twips, (1875,
        // 1875). It is not at the centre of cell 30, whose centre pixel would be 126.
        QCOMPARE(Shown(dialog), MapWith(f.map, [&](PictureSurface& s) {
                     PointMarks(s, Twips(AtCell(30, 30)), range * 60.0);
                 }));
    }

    void pickPoint_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The press position plays no part; each row's selection comes from the release.
        QTest::newRow("a cell") << AtCell(1, 1) << AtCell(20, 33) << "Selected: 20:33" << 20 << 33;
        QTest::newRow("cell 0,0") << AtCell(5, 5) << AtCell(0, 0) << "Selected: 0:0" << 0 << 0;
        // Pixel 300 is past the map and the one-cell strip after it, so x reads as -1 while the
        // row still resolves to 7.
        QTest::newRow("right of the map")
            << AtCell(5, 5) << QPoint(300, CellPixel(7)) << "Selected: -1:7" << -1 << 7;
        QTest::newRow("above the map")
            << AtCell(5, 5) << QPoint(CellPixel(3), 0) << "Selected: 3:-1" << 3 << -1;
        // Column 64 does not exist on a 64-wide map, yet it is accepted both in the label and in
        // what ReadPoint hands back.
        QTest::newRow("the strip after the last column")
            << AtCell(5, 5) << AtCell(64, 2) << "Selected: 64:2" << 64 << 2;
    }
    // The release position is the point; OK hands back its cells, -1 outside the map.
    void pickPoint() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QString, selected);
        QFETCH(int, x);
        QFETCH(int, y);
        MapFixture f(64);
        frmPointSelect dialog;
        dialog.PreparePoint(&f.map, 10, 10, 8);
        // The pointer is moved before each press and release, as a real mouse reports a move
        // before a button event at a new place.
        dialog.PointerAt(press);
        // The right button selects just as the left does.
        dialog.PressAt(Qt::RightButton, press);
        dialog.PointerAt(release);
        dialog.ReleaseAt(release);
        QCOMPARE(dialog.lblSelect()->text(), selected);
        QCOMPARE(dialog.SelectionState(), frmPointSelect::kPointShown);
        // The 99s stay only where ReadPoint writes nothing, so a field left unwritten shows up as
        // 99.
        int32_t X = 99, Y = 99, Range = 99;
        dialog.ReadPoint(X, Y, Range);
        // The range stays 8 because the slider was never moved.
        QCOMPARE(Args({X, Y, Range}), Args({x, y, 8}));
    }

    // Extra buttons pressed and released during a click leave one marker,
    // at the last release.
    void extraButtonsLeaveOneMarker() {
        MapFixture f(64);
        Furnish(f.map);
        frmPointSelect dialog;
        dialog.PreparePoint(&f.map, 10, 10, 3);
        dialog.PressAt(Qt::LeftButton, AtCell(20, 20));
        // A second press arrives while the left button is still down, now with two buttons held.
        dialog.PressAt(Qt::LeftButton | Qt::RightButton, AtCell(21, 20));
        dialog.ReleaseAt(AtCell(22, 20));
        // Whole-picture equality below proves only one marker remains, drawn at this last release,
        // with no trace of the earlier release.
        dialog.ReleaseAt(AtCell(23, 20));
        QCOMPARE(Shown(dialog), MapWith(f.map, [](PictureSurface& s) {
                     PointMarks(s, Twips(AtCell(23, 20)), 3 * 60.0);
                 }));
        // A press with no button held does not move the point.
        dialog.PressAt(Qt::NoButton, AtCell(40, 40));
        QCOMPARE(dialog.Point(), Twips(AtCell(23, 20)));
    }

    void pointerPosition_data() {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QString>("text");
        QTest::newRow("cell 0,0") << AtCell(0, 0) << "Pos: 0,0";
        // Pixel 4 is the first pixel of the drawing and still column 0.
        QTest::newRow("first pixel of cell 0,0") << QPoint(4, 4) << "Pos: 0,0";
        QTest::newRow("a cell") << QPoint(CellPixel(12), CellPixel(40)) << "Pos: 12,40";
        // Two pixels left of the map still reads as column 0, and y 10 falls in row 1 (cell 1
        // spans 8 to 11). Pixel 0 on either axis reads as nothing.
        QTest::newRow("half a cell left of the map") << QPoint(2, 10) << "Pos: 0,1";
        QTest::newRow("the picture's corner") << QPoint(0, 0) << "Pos: ";
        QTest::newRow("left of the map") << QPoint(0, 20) << "Pos: ";
        QTest::newRow("above the map") << QPoint(20, 0) << "Pos: ";
        // AtCell(64, 64) is pixel 261, in the strip one cell past a 64-wide map, and is still
        // reported. AtCell(65, 3), at 265, is not.
        QTest::newRow("the strip after the map") << AtCell(64, 64) << "Pos: 64,64";
        QTest::newRow("past the strip") << AtCell(65, 3) << "Pos: ";
    }
    void pointerPosition() {
        QFETCH(QPoint, pos);
        QFETCH(QString, text);
        MapFixture f(64);
        frmPointSelect dialog;
        // Range 0 keeps the slider out of the way; only the position label matters here.
        dialog.PreparePoint(&f.map, 1, 1, 0);
        dialog.PointerAt(pos);
        QCOMPARE(dialog.lblPos()->text(), text);
        // The picture reports the pointer by itself as well.
        dialog.PointerAt(AtCell(7, 7));
        // Emitting the picture's own signal exercises the dialog's connection to it, not just the
        // direct call.
        emit dialog.picMap()->PointerMoved(pos);
        QCOMPARE(dialog.lblPos()->text(), text);
    }

    // On a 64-wide map the slider runs from 1 to 30, so 0 clamps to 1 and 99 clamps to 30.
    void slider_data() {
        QTest::addColumn<int>("moveTo");
        QTest::addColumn<int>("value");
        QTest::newRow("up") << 12 << 12;
        QTest::newRow("down") << 3 << 3;
        QTest::newRow("to 0: stops at 1") << 0 << 1;
        QTest::newRow("past the end") << 99 << 30;
        QTest::newRow("the same value") << 8 << 8;
    }
    // The range ring follows the slider; OK hands back the slider's value.
    void slider() {
        QFETCH(int, moveTo);
        QFETCH(int, value);
        MapFixture f(64);
        Furnish(f.map);
        frmPointSelect dialog;
        dialog.PreparePoint(&f.map, 10, 10, 8);
        // The slider's clamped value, not moveTo, is what the label, the radius and ReadPoint all
        // report.
        dialog.SetRange(moveTo);
        QCOMPARE(dialog.sldRange()->value(), value);
        QCOMPARE(dialog.lblRange()->text(), QStringLiteral("Range: %1").arg(value));
        // Value 12 gives 4 * 12 * 15 = 720 units.
        QCOMPARE(dialog.RangeRadius(), 4.0 * value * 15);
        QCOMPARE(Shown(dialog), MapWith(f.map, [&](PictureSurface& s) {
                     PointMarks(s, dialog.Point(), value * 60.0);
                 }));
        int32_t X = 0, Y = 0, Range = 0;
        dialog.ReadPoint(X, Y, Range);
        QCOMPARE(Args({X, Y, Range}), Args({10, 10, value}));
        // Dragging the slider itself does the same.
        dialog.sldRange()->setValue(5);
        QCOMPARE(dialog.lblRange()->text(), QStringLiteral("Range: 5"));
        QCOMPARE(Shown(dialog), MapWith(f.map, [&](PictureSurface& s) {
                     PointMarks(s, dialog.Point(), 5 * 60.0);
                 }));
    }

    // Opened with range 0, the slider is hidden, and SetRange must neither grow a ring nor report
    // a range.
    void sliderWithoutRangeDoesNothing() {
        MapFixture f(64);
        frmPointSelect dialog;
        dialog.PreparePoint(&f.map, 10, 10, 0);
        // copy() detaches the snapshot from the image the dialog may redraw.
        const QImage before = Shown(dialog).copy();
        dialog.SetRange(6);
        QCOMPARE(dialog.RangeRadius(), 0.0);
        QCOMPARE(Shown(dialog), before);
        // ReadPoint would not produce -7 here, so finding it afterwards shows the range was left
        // unwritten.
        int32_t X = 0, Y = 0, Range = -7;
        dialog.ReadPoint(X, Y, Range);
        QCOMPARE(Range, -7);
    }

    void rectangleOpens_data() {
        QTest::addColumn<Args>("given");
        QTest::addColumn<Args>("handedBack");
        // The label keeps the corners as given, but ReadRectangle hands them back with the smaller
        // x and y first.
        QTest::newRow("in order") << Args{5, 6, 20, 30} << Args{5, 6, 20, 30};
        QTest::newRow("reversed") << Args{20, 30, 5, 6} << Args{5, 6, 20, 30};
        QTest::newRow("x reversed") << Args{20, 6, 5, 30} << Args{5, 6, 20, 30};
        QTest::newRow("one cell") << Args{7, 7, 7, 7} << Args{7, 7, 7, 7};
        // x -3 and x 70 fall outside a 64-wide map and come back as -1. y 64 is the strip after
        // the last row and is kept.
        QTest::newRow("outside the map") << Args{-3, 2, 70, 64} << Args{-1, 2, -1, 64};
        // Coordinates at the edge of int32 put the drawing far outside the picture; their x values
        // come back as -1.
        QTest::newRow("far outside") << Args{-2147483647, 0, 2147483647, 10} << Args{-1, 0, -1, 10};
    }
    // The rectangle is an inverted outline between the corners' top-left
    // pixels; OK untouched hands the corners back in order.
    void rectangleOpens() {
        QFETCH(Args, given);
        QFETCH(Args, handedBack);
        MapFixture f(64);
        Furnish(f.map);
        frmPointSelect dialog;
        dialog.PrepareRectangle(&f.map, given[0], given[1], given[2], given[3]);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Target Rectangle"));
        QCOMPARE(dialog.SelectionState(), frmPointSelect::kRectangleShown);
        QCOMPARE(dialog.lblSelect()->text(), QStringLiteral("Selected: %1:%2 - %3:%4")
                                                 .arg(given[0])
                                                 .arg(given[1])
                                                 .arg(given[2])
                                                 .arg(given[3]));
        QVERIFY(dialog.sldRange()->isHidden());
        QVERIFY(dialog.lblRange()->isHidden());
        // given * 60 in int arithmetic would overflow for the far rows, so the exact expected
        // picture is built only for small coordinates.
        if (qAbs(given[0]) < 1000) {
            QCOMPARE(Shown(dialog), MapWith(f.map, [&](PictureSurface& s) {
                         // A corner's top-left pixel is 4 + 4c, which is (4 + 4c) * 15 = 60c + 60
                         // units; corner 5,6 is pixel (24, 28).
                         TargetBox(s, QPointF(given[0] * 60 + 60, given[1] * 60 + 60),
                                   QPointF(given[2] * 60 + 60, given[3] * 60 + 60));
                     }));
        } else {
            // Only the top and bottom lines cross the picture, each two
            // pixels wide.
            const QImage plain = MapWith(f.map);
            // With corners at rows 0 and 10, the lines run through pixels 4 and 44 plus the rows
            // just outside them, 3 and 45. x 100 lies between the far-off side lines.
            for (int y : {3, 4, 44, 45})
                QCOMPARE(Shown(dialog).pixel(100, y), plain.pixel(100, y) ^ 0x00FFFFFFu);
            // Rows 2 and 46 are beyond the pen, rows 5 and 43 are just inside it, and row 24 is in
            // the middle of the box.
            for (int y : {2, 5, 24, 43, 46})
                QCOMPARE(Shown(dialog).pixel(100, y), plain.pixel(100, y));
        }
        int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        dialog.ReadRectangle(X1, Y1, X2, Y2);
        QCOMPARE(Args({X1, Y1, X2, Y2}), handedBack);
    }

    // Dragged from the lower right to the upper left: the rubber band
    // follows the pointer, and OK hands back the corners in order.
    void rubberBand() {
        MapFixture f(64);
        Furnish(f.map);
        frmPointSelect dialog;
        dialog.PrepareRectangle(&f.map, 2, 2, 6, 6);
        const QPoint first = AtCell(40, 30);
        dialog.PointerAt(first);
        // The press starts a drag and clears the old rectangle, so the picture is the plain map.
        dialog.PressAt(Qt::LeftButton, first);
        QCOMPARE(dialog.SelectionState(), frmPointSelect::kDragging);
        QCOMPARE(Shown(dialog), MapWith(f.map));
        // Each move must show only the band from the pressed corner to the current pointer, with
        // none of the earlier bands, which whole-picture equality checks.
        for (const QPoint& at : {AtCell(30, 25), AtCell(20, 12), AtCell(10, 5)}) {
            dialog.PointerAt(at);
            QCOMPARE(Shown(dialog), MapWith(f.map, [&](PictureSurface& s) {
                         TargetBox(s, Twips(first), Twips(at));
                     }));
        }
        // Pressing another button while dragging changes nothing.
        dialog.PressAt(Qt::RightButton, AtCell(10, 5));
        QCOMPARE(dialog.SelectionState(), frmPointSelect::kDragging);
        const QPoint last = AtCell(9, 4);
        // The release happens one cell away from the last move, and the release position wins: the
        // label, the position text and the box all use 9,4.
        dialog.ReleaseAt(last);
        QCOMPARE(dialog.SelectionState(), frmPointSelect::kRectangleShown);
        // The label keeps drag order, with the pressed corner first.
        QCOMPARE(dialog.lblSelect()->text(), QStringLiteral("Selected: 40:30 - 9:4"));
        QCOMPARE(dialog.lblPos()->text(), QStringLiteral("Pos: 9,4"));
        QCOMPARE(Shown(dialog), MapWith(f.map, [&](PictureSurface& s) {
                     TargetBox(s, Twips(first), Twips(last));
                 }));
        // Moving on after the release leaves the rectangle alone.
        dialog.PointerAt(AtCell(50, 50));
        QCOMPARE(Shown(dialog), MapWith(f.map, [&](PictureSurface& s) {
                     TargetBox(s, Twips(first), Twips(last));
                 }));
        int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        dialog.ReadRectangle(X1, Y1, X2, Y2);
        // ReadRectangle sorts the corners: 9 and 40 for x, 4 and 30 for y.
        QCOMPARE(Args({X1, Y1, X2, Y2}), Args({9, 4, 40, 30}));
    }

    // The rectangle's pen is two pixels wide, as the pen of the point's
    // circles: the line of a corner's pixel and the one outside it, on all
    // four sides; taking it away gives the map back.
    void rectanglePenIsTwoPixelsWide() {
        MapFixture f(64);
        Furnish(f.map);
        frmPointSelect dialog;
        dialog.PrepareRectangle(&f.map, 5, 6, 20, 30);
        const QImage plain = MapWith(f.map);
        const QImage& shown = Shown(dialog);
        // Corners at pixels (24, 28) and (84, 124); a point on each side.
        const auto inverted = [&](int x, int y) {
            // Inverted means exactly the map's pixel with red, green and blue flipped.
            return shown.pixel(x, y) == (plain.pixel(x, y) ^ 0x00FFFFFFu);
        };
        // The top line is at 28 with 27 outside it, the bottom at 124 and 125, the left at 24 and
        // 23, and the right at 84 and 85.
        for (const QPoint& p : {QPoint(50, 28), QPoint(50, 27), QPoint(50, 124), QPoint(50, 125),
                                QPoint(24, 70), QPoint(23, 70), QPoint(84, 70), QPoint(85, 70)})
            QVERIFY2(inverted(p.x(), p.y()),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        // One pixel inside and two outside each of the top and left lines stay as drawn, so the
        // pen is no wider than two pixels.
        for (const QPoint& p : {QPoint(50, 29), QPoint(50, 26), QPoint(25, 70), QPoint(22, 70)})
            QCOMPARE(shown.pixel(p), plain.pixel(p));
        // Pressing in rectangle mode removes the whole outline, so every pixel inverted above
        // returns to the map's colour.
        dialog.PressAt(Qt::LeftButton, AtCell(40, 40));
        QCOMPARE(Shown(dialog), plain);
    }

    void redrawKeepsMarks_data() {
        QTest::addColumn<bool>("rectangle");
        QTest::newRow("point") << false;
        QTest::newRow("rectangle") << true;
    }
    void redrawKeepsMarks() {
        QFETCH(bool, rectangle);
        MapFixture f(64);
        Furnish(f.map);
        frmPointSelect dialog;
        if (rectangle)
            dialog.PrepareRectangle(&f.map, 3, 4, 30, 40);
        else
            dialog.PreparePoint(&f.map, 12, 14, 5);
        const QImage before = Shown(dialog).copy();
        // Without this check, a dialog that drew no marks would pass the comparison after the
        // redraw.
        QVERIFY(before != MapWith(f.map));
        // After redrawing, the picture must still carry the same marks, whether point or
        // rectangle.
        dialog.RedrawMap();
        QCOMPARE(Shown(dialog), before);
    }

    void scrollBars_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("bars");
        QTest::addColumn<int>("maximum");
        QTest::newRow("64: fits") << 64 << false << 0;
        QTest::newRow("84: fits") << 84 << false << 0;
        // The maxima match a picture 4 * side + 10 pixels high. For 88 that is 362 pixels, or 5430
        // units; 5430 - 5535 + 255 + 60 = 210 units, which is 14 pixels. At 84 the picture is 346
        // pixels, 5190 units, giving -30, so no bars.
        QTest::newRow("88: overflows") << 88 << true << 14;
        QTest::newRow("128") << 128 << true << 174;
        QTest::newRow("200") << 200 << true << 462;
    }
    // hidden = picture height - 5535 + 255 + 60 twips; below 0 no bars.
    void scrollBars() {
        QFETCH(int, side);
        QFETCH(bool, bars);
        QFETCH(int, maximum);
        MapFixture f(side);
        frmPointSelect dialog;
        dialog.PreparePoint(&f.map, 0, 0, 0);
        MapCanvas* frame = dialog.picFrame();
        QCOMPARE(frame->VerticalBar()->isHidden(), !bars);
        QCOMPARE(frame->HorizontalBar()->isHidden(), !bars);
        QCOMPARE(frame->Corner()->isHidden(), !bars);
        if (!bars) return;
        QCOMPARE(frame->VerticalBar()->maximum(), maximum);
        QCOMPARE(frame->HorizontalBar()->maximum(), maximum);
        // A page step moves the view 20 pixels.
        QCOMPARE(frame->VerticalBar()->pageStep(), 20);
        // The bars are 17 pixels thick, leaving 348 of the 365-pixel frame for the picture each
        // way.
        QCOMPARE(frame->VerticalBar()->geometry(), QRect(348, 0, 17, 348));
        QCOMPARE(frame->HorizontalBar()->geometry(), QRect(0, 348, 348, 17));
        QCOMPARE(frame->Corner()->geometry(), QRect(348, 348, 25, 25));
        frame->HorizontalBar()->setValue(5);
        frame->VerticalBar()->setValue(maximum);
        // Scrolling moves the picture by minus the bar values: 5 left and the whole maximum up.
        QCOMPARE(dialog.picMap()->pos(), QPoint(-5, -maximum));
    }

    // On a map larger than the frame, the view opens with the given point or
    // rectangle in sight; near the corner it stays at the corner.
    void opensWithTheSelectionInSight_data() {
        QTest::addColumn<bool>("rectangle");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("point far in") << false << 150 << 170;
        QTest::newRow("point at the corner") << false << 0 << 0;
        QTest::newRow("rectangle far in") << true << 120 << 130;
    }
    void opensWithTheSelectionInSight() {
        QFETCH(bool, rectangle);
        QFETCH(int, x);
        QFETCH(int, y);
        MapFixture f(200);
        frmPointSelect dialog;
        if (rectangle)
            dialog.PrepareRectangle(&f.map, x, y, x + 4, y + 4);
        else
            dialog.PreparePoint(&f.map, x, y, 8);
        // The picture's position is minus the scroll offset, so negating it gives the top-left
        // visible pixel.
        const QPoint shown = -dialog.picMap()->pos();
        // Cell 150,170 is pixel (605, 685), beyond the 348 pixels visible unscrolled, so the view
        // must already have moved to show it.
        const QPoint at = AtCell(x, y);
        // The frame shows 348 pixels each way left of and above the bars.
        QVERIFY2(at.x() >= shown.x() && at.x() < shown.x() + 348,
                 qPrintable(QString::number(shown.x())));
        QVERIFY2(at.y() >= shown.y() && at.y() < shown.y() + 348,
                 qPrintable(QString::number(shown.y())));
        QCOMPARE(dialog.picFrame()->HorizontalBar()->value(), shown.x());
        QCOMPARE(dialog.picFrame()->VerticalBar()->value(), shown.y());
        // At cell 0,0 the view does not scroll at all.
        if (x == 0) QCOMPARE(shown, QPoint(0, 0));
    }

    void endings_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("rectangle");
        QTest::addColumn<bool>("confirmed");
        for (bool rectangle : {false, true}) {
            // The prefix keeps row names unique between the point runs and the rectangle runs.
            const char* form = rectangle ? "rectangle: " : "point: ";
            for (const char* how :
                 {"ok", "ok button", "cancel", "cancel button", "escape", "close"})
                QTest::newRow(qPrintable(QString::fromLatin1(form) + QLatin1String(how)))
                    << QString::fromLatin1(how) << rectangle << QByteArray(how).startsWith("ok");
        }
    }
    // The user moves things about, then ends the dialog; only OK changes the arguments.
    void endings() {
        QFETCH(QString, how);
        QFETCH(bool, rectangle);
        QFETCH(bool, confirmed);
        MapFixture f(64);
        ScriptedEditorPrompt prompt;
        QString ended;
        // The prompt hands the dialog to this script instead of a user. The result returned here
        // is what SelectPoint or SelectRectangle sees.
        prompt.ScriptDialog([&](QDialog& shown) {
            auto& dialog = static_cast<frmPointSelect&>(shown);
            dialog.show();
            // In rectangle mode the slider is hidden, so this value only reaches the result for a
            // point.
            dialog.SetRange(3);
            dialog.PointerAt(AtCell(30, 20));
            // The drag from 30,20 to 25,22 sets the point to 25:22, or the rectangle to corners
            // 30,20 and 25,22, which OK sorts to 25,20,30,22.
            dialog.PressAt(Qt::LeftButton, AtCell(30, 20));
            dialog.PointerAt(AtCell(25, 22));
            dialog.ReleaseAt(AtCell(25, 22));
            if (how == QLatin1String("ok")) dialog.PressOk();
            if (how == QLatin1String("ok button")) dialog.cmdOk()->click();
            if (how == QLatin1String("cancel")) dialog.PressCancel();
            if (how == QLatin1String("cancel button")) dialog.cmdCancel()->click();
            if (how == QLatin1String("escape")) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&dialog, &press);
            }
            if (how == QLatin1String("close")) dialog.close();
            // The text is read inside the script, where the dialog is at hand.
            ended = dialog.ResultText();
            return dialog.result();
        });
        Args args;
        bool result = false;
        if (rectangle) {
            // Distinct starting values make any unwanted write visible.
            int32_t X1 = 1, Y1 = 2, X2 = 3, Y2 = 4;
            result = frmPointSelect::SelectRectangle(&f.map, X1, Y1, X2, Y2, prompt, nullptr);
            args = {X1, Y1, X2, Y2};
        } else {
            int32_t X = 5, Y = 6, Range = 8;
            result = frmPointSelect::SelectPoint(&f.map, X, Y, Range, prompt, nullptr);
            args = {X, Y, Range};
        }
        QCOMPARE(result, confirmed);
        QCOMPARE(ended, confirmed ? QStringLiteral("Ok") : QStringLiteral("Cancel"));
        // Exactly one dialog was shown, under the name frmPointSelect.
        QCOMPARE(prompt.DialogNames(), QStringList{QStringLiteral("frmPointSelect")});
        if (!confirmed)
            QCOMPARE(args, rectangle ? Args({1, 2, 3, 4}) : Args({5, 6, 8}));
        else
            QCOMPARE(args, rectangle ? Args({25, 20, 30, 22}) : Args({25, 22, 3}));
    }

    // Opened with range 0, OK leaves the caller's range alone; with range 8
    // and nothing touched, OK hands back the same point and range.
    void okUntouched_data() {
        QTest::addColumn<Args>("given");
        QTest::addColumn<Args>("handedBack");
        QTest::newRow("range 8") << Args{12, 34, 8} << Args{12, 34, 8};
        // Range 0 hides the slider, and the caller's 0 comes back.
        QTest::newRow("range 0") << Args{12, 34, 0} << Args{12, 34, 0};
        // A range above the 64-wide map's usual upper end of 30 widens the slider, so 45 survives
        // OK.
        QTest::newRow("range 45, past the end") << Args{3, 4, 45} << Args{3, 4, 45};
        // x 70 is outside the map and y -2 is above it, so both are handed back as -1.
        QTest::newRow("point outside the map") << Args{70, -2, 8} << Args{-1, -1, 8};
    }
    void okUntouched() {
        QFETCH(Args, given);
        QFETCH(Args, handedBack);
        MapFixture f(64);
        ScriptedEditorPrompt prompt;
        prompt.ScriptDialog([](QDialog& shown) {
            static_cast<frmPointSelect&>(shown).PressOk();
            return shown.result();
        });
        int32_t X = given[0], Y = given[1], Range = given[2];
        QVERIFY(frmPointSelect::SelectPoint(&f.map, X, Y, Range, prompt, nullptr));
        QCOMPARE(Args({X, Y, Range}), handedBack);
    }

    void noMapShowsNothing() {
        ScriptedEditorPrompt prompt;
        int32_t X = 1, Y = 2, Range = 3, X2 = 4;
        // With no map, neither call shows a dialog or writes any argument, and both report false.
        QVERIFY(!frmPointSelect::SelectPoint(nullptr, X, Y, Range, prompt, nullptr));
        QVERIFY(!frmPointSelect::SelectRectangle(nullptr, X, Y, Range, X2, prompt, nullptr));
        QCOMPARE(Args({X, Y, Range, X2}), Args({1, 2, 3, 4}));
        QVERIFY(prompt.DialogNames().isEmpty());
    }

    void picker_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    // The condition dialog's picker opens a fresh dialog for every call.
    void picker() {
        QFETCH(bool, ok);
        MapFixture f(64);
        ScriptedEditorPrompt prompt;
        QList<QString> titles;
        // The factory builds one script per dialog. ok and titles are captured by reference and
        // outlive both calls.
        const auto script = [&](int slider, QPoint from, QPoint to) {
            // slider, from and to are the factory's parameters, gone once it returns, so the
            // script must copy them.
            return [&, slider, from, to](QDialog& shown) {
                auto& dialog = static_cast<frmPointSelect&>(shown);
                titles << dialog.windowTitle();
                if (slider > 0) dialog.SetRange(slider);
                dialog.PressAt(Qt::LeftButton, from);
                dialog.PointerAt(to);
                dialog.ReleaseAt(to);
                if (ok)
                    dialog.PressOk();
                else
                    dialog.PressCancel();
                return dialog.result();
            };
        };
        // Scripts run in the order queued. The first answers the point call (range 11, a click on
        // 7,9); the second answers the rectangle call (a drag from 30,31 to 10,12, slider
        // untouched).
        prompt.ScriptDialog(script(11, AtCell(7, 9), AtCell(7, 9)));
        prompt.ScriptDialog(script(0, AtCell(30, 31), AtCell(10, 12)));
        PointSelectPicker picker(prompt, nullptr);
        // Both calls go through a CoordinatePicker reference, so the picker is used as the
        // condition dialog would hold it.
        CoordinatePicker& asked = picker;
        int32_t X = 1, Y = 2, Range = 8;
        QCOMPARE(asked.SelectPoint(&f.map, X, Y, Range), ok);
        QCOMPARE(Args({X, Y, Range}), ok ? Args({7, 9, 11}) : Args({1, 2, 8}));
        int32_t X1 = 1, Y1 = 2, X2 = 3, Y2 = 4;
        QCOMPARE(asked.SelectRectangle(&f.map, X1, Y1, X2, Y2), ok);
        // The rectangle's corners come back sorted: 10,12 then 30,31.
        QCOMPARE(Args({X1, Y1, X2, Y2}), ok ? Args({10, 12, 30, 31}) : Args({1, 2, 3, 4}));
        // One title per call shows that each call opened its own dialog in the matching mode.
        QCOMPARE(titles, QList<QString>({QStringLiteral("Select Target Point"),
                                         QStringLiteral("Select Target Rectangle")}));
        QCOMPARE(prompt.Unexpected(), 0);
    }
};

// QTEST_MAIN supplies main(), creating the application object the widgets need and running every
// slot.
QTEST_MAIN(TestFrmPointSelect)
#include "tst_frm_point_select.moc"
