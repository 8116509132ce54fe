// The map window's view extras: zoom through menu, keys and mouse with the
// editing still acting on the cell under the pointer, the grid and the
// outline of the key cell over the zoomed picture, and the problems of a map
// check marked over the map and listed beside it. At 1x nothing of it shows.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "BlockPalette.h"
#include "EditorFixture.h"
#include "FairnessPage.h"
#include "MapCanvas.h"
#include "MapMenus.h"
#include "MapView.h"
#include "MapViewExtras.h"
#include "PictureWidget.h"
#include "ProblemMarks.h"
#include "ProblemPanel.h"
#include "RegionCommands.h"
#include "SymmetryCommands.h"
#include "VX_Map.h"
#include "frmPicSave.h"

namespace {

// Pixel of the centre of a cell on the unzoomed picture.
QPoint CellPoint(int x, int y) {
    return QPoint(4 + 4 * x + 2, 4 + 4 * y + 2);
}

BlockDrag AddDrag(int type, QSize size) {
    BlockDrag drag;
    drag.mode = BlockDrag::Add();
    drag.block.Block_Type = static_cast<int16_t>(type);
    drag.pictureSize = size;
    return drag;
}

QImage Shown(VX_Map_2d* w, const QRect& part) {
    return w->View()->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
}

// The picture as the map draws it, enlarged the way the view shows it.
QImage Expected(VX_Map_2d* w, const QRect& part) {
    const QImage& picture = w->View()->Surface().Image();
    const int zoom = w->Area()->Zoom();
    QImage out(part.size(), QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            out.setPixel(x, y, picture.pixel((part.x() + x) / zoom, (part.y() + y) / zoom));
    return out;
}

// A 32 x 32 map filled with 4 x 4 blocks but for the one at (8, 8): 16 holes.
VX_Map_2d* MapWithHoles(EditorFixture& f) {
    VX_Map_2d* w = f.NewMap(32);
    w->Map()->FloodFill(34);
    w->Map()->DeleteBlock(8, 8);
    return w;
}

int IndexOfHole(const QList<MapProblem>& problems, QPoint cell) {
    for (int i = 0; i < problems.size(); ++i)
        if (problems[i].kind == MapProblem::Kind::Hole &&
            problems[i].cells == QRect(cell, QSize(1, 1)))
            return i;
    return -1;
}

}  // namespace

class MapViewExtrasTest : public QObject {
    Q_OBJECT

private slots:
    void dropLandsUnderPointer_data();
    void dropLandsUnderPointer();
    void hoverReportsCell_data();
    void hoverReportsCell();
    void addedBoxesStayInSight_data();
    void addedBoxesStayInSight();
    void dragPictureFollowsZoom();
    void paletteDragOutlineAtZoom();
    void wheelScrolls_data();
    void wheelScrolls();
    void zoomLevelShown();
    void gridTipBelowThreeX();
    void clickOnBlockCentreAtZoom();
    void zoomKeys();
    void exportStaysAtOneX();
    void nothingShowsAtOneX();
    void gridFromThreeX();
    void keyCellOutline();
    void problemMarks_data();
    void problemMarks();
    void marksFollowEditsAndHide();
    void listJumpsToProblem();
    void listCentresProblem();
    void countTitle_data();
    void countTitle();
};

void MapViewExtrasTest::dropLandsUnderPointer_data() {
    QTest::addColumn<int>("zoom");
    for (int zoom : {1, 2, 4, 8}) QTest::newRow(QByteArray::number(zoom) + "x") << zoom;
}

void MapViewExtrasTest::dropLandsUnderPointer() {
    QFETCH(int, zoom);
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Area()->SetZoom(zoom, QPoint(0, 0));
    // A 16 x 16 picture (4 x 4 cells) dropped with the pointer over cell
    // (10, 10): its outline's corner lies over (8, 8).
    QMimeData* mime = AddDrag(5, QSize(16, 16)).ToMime();
    const QPointF at(CellPoint(10, 10) * zoom);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w->View(), &enter);
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w->View(), &drop);
    QVERIFY(w->Map()->GetBlock(8, 8) != nullptr);
    QCOMPARE(w->Map()->GetBlock(8, 8)->X, int16_t(8));
    QCOMPARE(w->Map()->GetBlock(8, 8)->Y, int16_t(8));
    delete mime;
}

void MapViewExtrasTest::hoverReportsCell_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("screen");
    QTest::addColumn<QString>("pos");
    // Cell (9, 10) spans picture pixels 40..43, 44..47.
    QTest::newRow("3x first pixel") << 3 << QPoint(120, 132) << "Pos: 9,10";
    QTest::newRow("3x last pixel") << 3 << QPoint(131, 143) << "Pos: 9,10";
    QTest::newRow("3x next cell") << 3 << QPoint(132, 143) << "Pos: 10,10";
    QTest::newRow("1x") << 1 << QPoint(43, 47) << "Pos: 9,10";
    QTest::newRow("3x off the map") << 3 << QPoint(3 * (4 + 4 * 64 + 6), 30) << "Pos: ";
}

void MapViewExtrasTest::hoverReportsCell() {
    QFETCH(int, zoom);
    QFETCH(QPoint, screen);
    QFETCH(QString, pos);
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(8, 8, 5);
    w->show();
    w->Area()->SetZoom(zoom, QPoint(0, 0));
    QMouseEvent move(QEvent::MouseMove, QPointF(screen), w->View()->mapToGlobal(QPointF(screen)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->View(), &move);
    QCOMPARE(w->PosBox()->text(), pos);
    if (pos == QLatin1String("Pos: 9,10"))
        QCOMPARE(w->TypeBox()->text(), QStringLiteral("Type: 5   Class: M"));
}

void MapViewExtrasTest::addedBoxesStayInSight_data() {
    QTest::addColumn<QSize>("frame");
    // The frame as a first start makes it: four fifths of the screen.
    QTest::newRow("1440 x 900 screen") << QSize(1152, 720);
    QTest::newRow("1440 x 900 screen at twice the scale") << QSize(626, 360);
}

// In a map window of the size the frame gives it, the zoom box, the
// selection box with a long refusal in full, and the fairness page all show
// inside the window and the workspace without covering the map, the map
// keeps room beside the fairness page, and the four status boxes keep their
// places.
void MapViewExtrasTest::addedBoxesStayInSight() {
    QFETCH(QSize, frame);
    EditorFixture f;
    f.frame->resize(frame);
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    VX_Map_2d* w = f.NewMap(64);
    f.Activate(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* workspace = f.frame->Workspace()->viewport();
    const QList<QLineEdit*> boxes = {w->FileNameBox(), w->SizeBox(), w->PosBox(), w->TypeBox()};
    QList<QRect> places;
    for (QLineEdit* box : boxes) places << box->geometry();
    const auto inSight = [&](QWidget* box) {
        if (!box->isVisible()) return false;
        const QRect inWindow(box->mapTo(w, QPoint(0, 0)), box->size());
        const QRect inWorkspace(box->mapTo(workspace, QPoint(0, 0)), box->size());
        return w->rect().contains(inWindow) && workspace->rect().contains(inWorkspace) &&
               !inWindow.intersects(w->Area()->geometry());
    };
    w->Area()->SetZoom(3);
    QTRY_VERIFY(inSight(w->Extras()->ZoomBox()));
    w->Menus()->SelectRegion->trigger();
    QWidget* said = w->Regions()->StatusBox();
    QTRY_VERIFY(inSight(said));
    // A block across the middle, off its centre: Symmetrize refuses, and the
    // box says why in full, on as many lines as it takes.
    w->Map()->AddBlock(29, 0, 5);
    w->Menus()->Symmetrize.at(0)->trigger();
    const QString refusal = f.prompt.Base().Texts().value(0);
    QVERIFY(refusal.startsWith(QStringLiteral("Cannot symmetrize")));
    QCOMPARE(said->property("text").toString(), refusal);
    QVERIFY(said->property("wordWrap").toBool());
    QTRY_VERIFY(inSight(said) && said->contentsRect().height() >=
                                     said->heightForWidth(said->width()) -
                                         (said->height() - said->contentsRect().height()));
    // The fairness page beside the map takes its room from the workspace
    // while there is some, and never leaves the map a narrow strip.
    const int width = w->width();
    const int room = workspace->width() - (sub->width() - w->width());
    w->Menus()->ShowFairness->trigger();
    FairnessPage* fairness = w->Symmetry()->Fairness();
    QTRY_VERIFY(fairness->isVisible());
    QTRY_COMPARE(w->width(), qMin(room, width + FairnessPage::kWidth));
    QTRY_VERIFY(w->Area()->width() >= 256);
    QVERIFY(QRect(QPoint(0, 0), workspace->size()).contains(sub->geometry()));
    QTRY_VERIFY(w->rect().contains(QRect(fairness->mapTo(w, QPoint(0, 0)), fairness->size())));
    w->Menus()->ShowFairness->trigger();
    QTRY_COMPARE(w->width(), width);
    for (int i = 0; i < boxes.size(); ++i) QCOMPARE(boxes.at(i)->geometry(), places.at(i));
}

void MapViewExtrasTest::dragPictureFollowsZoom() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(8, 8, 5);
    f.Activate(w);
    w->Area()->SetZoom(4, QPoint(0, 0));
    w->PointerAt(CellPoint(9, 9));
    w->PressAt(Qt::LeftButton, {}, CellPoint(9, 9), QPoint());
    // The outline the user sees covers the cells at 4x; the drop still
    // works with the picture's own size.
    QCOMPARE(f.launcher.PictureSizes().at(0), QSize(64, 64));
    QCOMPARE(f.launcher.Drags().at(0).pictureSize, QSize(16, 16));
}

void MapViewExtrasTest::paletteDragOutlineAtZoom() {
    EditorFixture f;
    f.frame->show();
    VX_Map_2d* zoomed = f.NewMap(64);
    VX_Map_2d* plain = f.NewMap(64);
    zoomed->Area()->SetZoom(3, QPoint(0, 0));
    f.Activate(zoomed);
    // A left press on type 5's picture (origin 63, 119; 16 x 16 pixels).
    PictureWidget* palette = f.frame->Palette()->Surface();
    QTest::mousePress(palette, Qt::LeftButton, {}, QPoint(65, 121));
    QCOMPARE(f.launcher.Drags().size(), 1);
    QCOMPARE(f.launcher.Drags().at(0).block.Block_Type, int16_t(5));
    // The outline has the size the block takes on the zoomed map; the drop
    // works with the picture's own size.
    QCOMPARE(f.launcher.PictureSizes().at(0), QSize(48, 48));
    QCOMPARE(f.launcher.Drags().at(0).pictureSize, QSize(16, 16));
    // Another map window in use at 1x: the outline follows it.
    f.Activate(plain);
    QTest::mousePress(palette, Qt::LeftButton, {}, QPoint(65, 121));
    QCOMPARE(f.launcher.PictureSizes().at(1), QSize(16, 16));
}

void MapViewExtrasTest::wheelScrolls_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("down");   // sign of the vertical scroll
    QTest::addColumn<int>("right");  // sign of the horizontal scroll
    QTest::addColumn<int>("zoom");
    const Qt::KeyboardModifiers none;
    QTest::newRow("wheel down") << none << QPoint(0, -120) << 1 << 0 << 2;
    QTest::newRow("wheel up") << none << QPoint(0, 120) << -1 << 0 << 2;
    QTest::newRow("shift wheel down")
        << Qt::KeyboardModifiers(Qt::ShiftModifier) << QPoint(0, -120) << 0 << 1 << 2;
    QTest::newRow("sideways wheel") << none << QPoint(120, 0) << 0 << -1 << 2;
    QTest::newRow("ctrl wheel zooms")
        << Qt::KeyboardModifiers(Qt::ControlModifier) << QPoint(0, 120) << 0 << 0 << 3;
}

void MapViewExtrasTest::wheelScrolls() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, angle);
    QFETCH(int, down);
    QFETCH(int, right);
    QFETCH(int, zoom);
    EditorFixture f;
    f.frame->resize(900, 700);
    f.frame->show();
    VX_Map_2d* w = f.NewMap(200);
    w->parentWidget()->resize(500, 400);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    w->Area()->SetZoom(2, QPoint(0, 0));
    QScrollBar* v = w->Area()->VerticalBar();
    QScrollBar* h = w->Area()->HorizontalBar();
    v->setValue(200);
    h->setValue(200);
    // Through the application to the picture under the pointer, as a wheel
    // turned over the map arrives.
    const QPointF at(100, 100);
    QWheelEvent wheel(at, w->View()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->View(), &wheel);
    QCOMPARE(w->Area()->Zoom(), zoom);
    if (zoom != 2) return;
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    QCOMPARE(sign(v->value() - 200), down);
    QCOMPARE(sign(h->value() - 200), right);
    // The picture moves with the bars.
    QCOMPARE(w->View()->pos(), QPoint(-h->value(), -v->value()));
}

void MapViewExtrasTest::zoomLevelShown() {
    EditorFixture f;
    // The status boxes keep their places all the same.
    f.frame->show();
    VX_Map_2d* w = f.NewMap(64);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    QLineEdit* zoomBox = w->findChild<QLineEdit*>(QStringLiteral("txtZoom"));
    QVERIFY(zoomBox != nullptr);
    QCOMPARE(zoomBox->accessibleName(), QStringLiteral("Zoom level"));
    // At 1x the strip is as always: four boxes.
    QVERIFY(!zoomBox->isVisible());
    const QList<QLineEdit*> boxes = {w->FileNameBox(), w->SizeBox(), w->PosBox(), w->TypeBox()};
    QList<QRect> places;
    for (QLineEdit* box : boxes) places << box->geometry();
    w->Area()->SetZoom(3);
    QVERIFY(zoomBox->isVisible());
    QCOMPARE(zoomBox->text(), QStringLiteral("Zoom: 3x"));
    // After the window's layout has placed it: below the map, inside the
    // window.
    QTRY_VERIFY(zoomBox->mapTo(w, QPoint(0, 0)).y() >= w->Area()->geometry().bottom());
    QVERIFY(w->rect().contains(QRect(zoomBox->mapTo(w, QPoint(0, 0)), zoomBox->size())));
    for (int i = 0; i < boxes.size(); ++i) QCOMPARE(boxes.at(i)->geometry(), places.at(i));
    w->Area()->SetZoom(8);
    QCOMPARE(zoomBox->text(), QStringLiteral("Zoom: 8x"));
    // Also at the foot of the View menu, for windows too narrow for the box.
    QCOMPARE(w->Menus()->View->actions().last(), w->Extras()->ZoomItem());
    QCOMPARE(w->Extras()->ZoomItem()->text(), QStringLiteral("Zoom: 8x"));
    QVERIFY(!w->Extras()->ZoomItem()->isEnabled());
    w->Menus()->ActualSize->trigger();
    QVERIFY(!zoomBox->isVisible());
}

void MapViewExtrasTest::gridTipBelowThreeX() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    QAction* grid = w->Menus()->ShowGrid;
    // The menu shows the tips of its items.
    QVERIFY(w->Menus()->View->toolTipsVisible());
    QCOMPARE(grid->text(), QStringLiteral("Show &Grid"));
    for (int zoom : {1, 2}) {
        w->Area()->SetZoom(zoom);
        QVERIFY2(grid->toolTip().contains(QStringLiteral("from 3x")), qPrintable(grid->toolTip()));
        QCOMPARE(grid->statusTip(), grid->toolTip());
    }
    w->Area()->SetZoom(3);
    QVERIFY(!grid->toolTip().contains(QStringLiteral("from 3x")));
}

void MapViewExtrasTest::clickOnBlockCentreAtZoom() {
    EditorFixture f;
    f.frame->show();
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(8, 8, 5);
    f.Activate(w);
    w->Area()->SetZoom(4, QPoint(0, 0));
    f.launcher.SetOutcome(DragLauncher::Outcome::Clicked);
    const QString undo = w->Map()->UndoText();
    // A click with the pointer at the block's centre, picture pixel (44, 44).
    QTest::mouseMove(w->View(), QPoint(44, 44) * 4);
    w->PointerAt(QPoint(44, 44));
    QTest::mousePress(w->View(), Qt::LeftButton, {}, QPoint(44, 44) * 4);
    QCOMPARE(f.launcher.Drags().size(), 1);
    QCOMPARE(w->Map()->UndoText(), undo);
    // One cell up and left: the block follows the pointer by one cell.
    w->PointerAt(QPoint(40, 40));
    QTest::mousePress(w->View(), Qt::LeftButton, {}, QPoint(40, 40) * 4 + QPoint(3, 3));
    QVERIFY(w->Map()->GetBlock(7, 7) != nullptr);
    QCOMPARE(w->Map()->GetBlock(7, 7)->X, int16_t(7));
    QCOMPARE(w->Map()->BlockList().Count(), 1);
}

void MapViewExtrasTest::zoomKeys() {
    EditorFixture f;
    f.frame->show();
    VX_Map_2d* w = f.NewMap(64);
    f.Activate(w);
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    QVERIFY(f.frame->ShownMenus().contains(w->Menus()->View));
    QCOMPARE(w->Menus()->View->title(), QStringLiteral("&View"));
    const QSize size = w->View()->size();
    QTest::keyClick(w->View(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w->Area()->Zoom(), 2);
    QTest::keyClick(w->View(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(w->Area()->Zoom(), 3);
    QCOMPARE(w->View()->size(), size * 3);
    QTest::keyClick(w->View(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w->Area()->Zoom(), 2);
    w->Menus()->ZoomIn->trigger();
    w->Menus()->ZoomIn->trigger();
    QCOMPARE(w->Area()->Zoom(), 4);
    QTest::keyClick(w->View(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(w->Area()->Zoom(), 1);
    QCOMPARE(w->View()->size(), size);
    // The editing keys still act on the hovered cell.
    f.frame->Palette()->SelectPaletteBlock(5);
    w->Area()->SetZoom(3);
    w->PointerAt(CellPoint(20, 20));
    QTest::keyClick(w->View(), Qt::Key_Insert);
    QVERIFY(w->Map()->GetBlock(20, 20) != nullptr);
    QCOMPARE(w->Map()->GetBlock(20, 20)->X, int16_t(18));
}

void MapViewExtrasTest::exportStaysAtOneX() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(64);
    w->Map()->AddBlock(4, 4, 5);
    const QImage before = w->View()->Surface().Image();
    w->Area()->SetZoom(4);
    w->Menus()->ShowGrid->setChecked(true);
    w->CheckMap();
    QSize shown;
    f.prompt.ScriptDialog([&](QDialog& d) {
        auto& pic = dynamic_cast<frmPicSave&>(d);
        shown = pic.ScaledPicture().size();
        pic.PressCancel();
        return d.result();
    });
    w->SaveMapPicture();
    QCOMPARE(w->View()->Surface().Image(), before);
    QCOMPARE(shown, before.size() / 2);
}

void MapViewExtrasTest::nothingShowsAtOneX() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(32);
    w->Map()->AddBlock(4, 4, 5);
    w->show();
    // The grid asked for and a hovered cell: still the plain picture at 1x.
    w->Menus()->ShowGrid->setChecked(true);
    w->PointerAt(CellPoint(5, 5));
    const QRect all(QPoint(0, 0), w->View()->Surface().Image().size());
    QCOMPARE(Shown(w, all), Expected(w, all));
    QVERIFY(w->ProblemList()->isHidden());
    QVERIFY(!w->Menus()->ShowProblems->isChecked());
}

void MapViewExtrasTest::gridFromThreeX() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(32);
    w->show();
    w->PointerAt(QPoint(-50, -50));  // no key cell outline
    w->Menus()->ShowGrid->setChecked(true);
    // At 2x the cells are too small for lines.
    w->Area()->SetZoom(2, QPoint(0, 0));
    QRect part(0, 0, 100, 100);
    QCOMPARE(Shown(w, part), Expected(w, part));
    w->Area()->SetZoom(3, QPoint(0, 0));
    part = QRect(0, 0, 120, 120);
    const QImage shown = Shown(w, part);
    const QImage plain = Expected(w, part);
    // Cell (x, y) starts at picture pixel 4 + 4 x: view pixel 12 + 12 x. The
    // lines lie on the first pixel of every cell but the first.
    QVERIFY(shown.pixel(24, 30) != plain.pixel(24, 30));  // between cells 0 and 1
    QVERIFY(shown.pixel(30, 36) != plain.pixel(30, 36));
    QCOMPARE(shown.pixel(12, 30), plain.pixel(12, 30));  // the map's left edge
    QCOMPARE(shown.pixel(25, 31), plain.pixel(25, 31));  // inside a cell
    QCOMPARE(shown.pixel(5, 5), plain.pixel(5, 5));      // the margin
    w->Menus()->ShowGrid->setChecked(false);
    QCOMPARE(Shown(w, part), plain);
}

void MapViewExtrasTest::keyCellOutline() {
    EditorFixture f;
    VX_Map_2d* w = f.NewMap(32);
    w->show();
    w->Area()->SetZoom(2, QPoint(0, 0));
    w->PointerAt(CellPoint(5, 6));
    // Cell (5, 6) at 2x: view pixels (48, 56) to (55, 63).
    const QImage shown = Shown(w, QRect(0, 0, 80, 80));
    QCOMPARE(shown.pixel(48, 56), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(55, 63), qRgb(0, 0, 0));
    QCOMPARE(shown.pixel(49, 57), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(51, 59), Expected(w, QRect(0, 0, 80, 80)).pixel(51, 59));
    // Off the map: no outline.
    w->PointerAt(QPoint(-50, -50));
    QCOMPARE(Shown(w, QRect(0, 0, 80, 80)), Expected(w, QRect(0, 0, 80, 80)));
}

void MapViewExtrasTest::problemMarks_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("1x") << 1;
    QTest::newRow("3x") << 3;
}

void MapViewExtrasTest::problemMarks() {
    QFETCH(int, zoom);
    EditorFixture f;
    VX_Map_2d* w = MapWithHoles(f);
    w->show();
    w->Area()->SetZoom(zoom, QPoint(0, 0));
    w->PointerAt(QPoint(-50, -50));
    const QImage surface = w->View()->Surface().Image();
    const QString report = w->Map()->CheckMap();
    w->CheckMap();
    // The report box is as before.
    QCOMPARE(f.prompt.Base().Calls().size(), 1);
    QCOMPARE(f.prompt.Base().Calls().first().text, report);
    QVERIFY(w->Menus()->ShowProblems->isChecked());
    QVERIFY(!w->ProblemList()->isHidden());
    // The hole (9, 9): picture pixels 40..43; a tinted square over it.
    const QRect part(0, 0, 80 * zoom, 80 * zoom);
    const QImage shown = Shown(w, part);
    const QImage plain = Expected(w, part);
    const QPoint inside = QPoint(41, 41) * zoom;
    QVERIFY(shown.pixel(inside) != plain.pixel(inside));
    QVERIFY(qRed(shown.pixel(inside)) > qGreen(shown.pixel(inside)));
    // A cell with a block: unmarked.
    const QPoint covered = QPoint(4 + 4 * 2 + 1, 4 + 4 * 2 + 1) * zoom;
    QCOMPARE(shown.pixel(covered), plain.pixel(covered));
    // Never in the map's own picture.
    QCOMPARE(w->View()->Surface().Image(), surface);
}

void MapViewExtrasTest::marksFollowEditsAndHide() {
    EditorFixture f;
    VX_Map_2d* w = MapWithHoles(f);
    w->show();
    w->CheckMap();
    const int before = w->ProblemList()->List()->count();
    QCOMPARE(before, int(w->Map()->Problems().size()));
    // Filling the holes takes their problems away at once.
    w->Map()->AddBlock(8, 8, 34);
    QCOMPARE(w->ProblemList()->List()->count(), int(w->Map()->Problems().size()));
    QCOMPARE(w->ProblemList()->List()->count(), before - 16);
    QCOMPARE(w->ProblemList()->TitleLabel()->text(),
             ProblemPanel::Title(int(w->Map()->Problems().size())));
    // Hidden: the plain picture and no list.
    w->Map()->DeleteBlock(8, 8);
    w->Menus()->ShowProblems->setChecked(false);
    QVERIFY(w->ProblemList()->isHidden());
    const QRect part(0, 0, 80, 80);
    QCOMPARE(Shown(w, part), Expected(w, part));
    // On again without a check: marks and list as the map is now.
    w->Menus()->ShowProblems->setChecked(true);
    QCOMPARE(w->ProblemList()->List()->count(), before);
}

void MapViewExtrasTest::listJumpsToProblem() {
    EditorFixture f;
    f.frame->resize(900, 700);
    f.frame->show();
    VX_Map_2d* w = f.NewMap(200);
    w->Map()->FloodFill(34);
    w->Map()->DeleteBlock(184, 188);
    w->parentWidget()->resize(500, 400);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    w->Area()->SetZoom(4, QPoint(0, 0));
    w->CheckMap();
    const QList<MapProblem> problems = w->Map()->Problems();
    const int index = IndexOfHole(problems, QPoint(186, 190));
    QVERIFY(index >= 0);
    const QRect target = w->Extras()->Overlay().ViewRect(problems[index].cells);
    QVERIFY(!w->Area()->Viewport().contains(target.translated(w->View()->pos())));
    QListWidget* list = w->ProblemList()->List();
    QCOMPARE(list->item(index)->text(), problems[index].text);
    emit list->itemActivated(list->item(index));
    QVERIFY(w->Area()->Viewport().contains(target.translated(w->View()->pos())));
    QCOMPARE(w->Extras()->Overlay().Highlighted(), index);
    // The highlighted hole is drawn stronger than its neighbour.
    const QRect beside = w->Extras()->Overlay().ViewRect(QRect(185, 190, 1, 1));
    const QImage shown = w->View()->grab(target.united(beside)).toImage();
    const QPoint origin = target.united(beside).topLeft();
    QVERIFY(shown.pixel(target.center() - origin) != shown.pixel(beside.center() - origin));
}

void MapViewExtrasTest::listCentresProblem() {
    EditorFixture f;
    f.frame->resize(900, 700);
    f.frame->show();
    VX_Map_2d* w = f.NewMap(200);
    w->Map()->FloodFill(34);
    w->Map()->DeleteBlock(100, 100);
    w->parentWidget()->resize(500, 400);
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    w->Area()->SetZoom(4, QPoint(0, 0));
    w->CheckMap();
    const QList<MapProblem> problems = w->Map()->Problems();
    const int index = IndexOfHole(problems, QPoint(102, 102));
    QVERIFY(index >= 0);
    QListWidget* list = w->ProblemList()->List();
    emit list->itemActivated(list->item(index));
    // The problem stands in the middle of the map's view, not at its edge.
    const QRect target = w->Extras()->Overlay().ViewRect(problems[index].cells);
    const QPoint shownAt = target.translated(w->View()->pos()).center();
    const QPoint middle = w->Area()->Viewport().center();
    QVERIFY2((shownAt - middle).manhattanLength() <= 2,
             qPrintable(QStringLiteral("at %1,%2; middle %3,%4")
                            .arg(shownAt.x())
                            .arg(shownAt.y())
                            .arg(middle.x())
                            .arg(middle.y())));
}

void MapViewExtrasTest::countTitle_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("title");
    QTest::newRow("none") << 0 << "No problems";
    QTest::newRow("one") << 1 << "1 problem";
    QTest::newRow("three") << 3 << "3 problems";
}

void MapViewExtrasTest::countTitle() {
    QFETCH(int, count);
    QFETCH(QString, title);
    QCOMPARE(ProblemPanel::Title(count), title);
    ProblemPanel panel;
    QList<MapProblem> problems;
    for (int i = 0; i < count; ++i)
        problems << MapProblem{MapProblem::Kind::Hole, QRect(i, 0, 1, 1),
                               QStringLiteral("Hole in map @%1,0").arg(i)};
    panel.SetProblems(problems);
    QCOMPARE(panel.TitleLabel()->text(), title);
    QCOMPARE(panel.List()->count(), count);
}

QTEST_MAIN(MapViewExtrasTest)
#include "tst_map_view_extras.moc"
