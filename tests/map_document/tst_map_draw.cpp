// Drawing a map: surface size, frame, block pictures, start point marks and
// their labels, checked pixel by pixel at 15 twips per pixel.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "MapFixture.h"
#include "MapPicture.h"
#include "PictureSurface.h"

namespace {

const QRgb kBackground = qRgb(255, 255, 224);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 64, 64);
const QRgb kGrey = qRgb(192, 192, 192);

QRgb At(const PictureSurface& pic, int x, int y) {
    return pic.Image().pixel(x, y) | 0xFF000000u;
}

// The bounding box of the pixels that differ between two pictures.
QRect Difference(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A catalogue with a grey 1x1 type 30, the test colour of the label rule.
BlockInfo GreyCatalogue() {
    BlockInfo info = TestCatalogue::Standard();
    info.AddEntry(30, 0, 1, 1, QString(), TestCatalogue::Picture(1, 1, kGrey));
    return info;
}

// The label's box for start point 1 at (0, 0), with grey cells at the given cells.
QRect LabelBox(const std::vector<std::pair<int, int>>& greyCells) {
    MapFixture f(GreyCatalogue(), 32);
    for (const auto& c : greyCells) f.map.AddBlock(int16_t(c.first), int16_t(c.second), 30);
    f.map.AddStartPoint(8, 8);
    PictureSurface with;
    PictureSurface without;
    f.map.Draw2d(with, true);
    f.map.Draw2d(without, false);
    return Difference(with.Image(), without.Image());
}

}  // namespace

class TestMapDraw : public QObject {
    Q_OBJECT

private slots:
    void surfaceSize_data();
    void surfaceSize();
    void frameLines();
    void emptyMapFrame();
    void blockPictureAtItsCell();
    void laterBlocksPaintOver();
    void secondFrameOverBlocks();
    void startPointSquare();
    void labelsOnlyWithNumbers();
    void labelMovedByTestColour_data();
    void labelMovedByTestColour();
    void foregroundAfterDrawing();
    void numberedFromCleanCopy_data();
    void numberedFromCleanCopy();
    void numberedSampleMaps();
    void largePicturesReused_data();
    void largePicturesReused();
    void oversizedMapDrawsAtMost200Cells();
    void surfaceRectangles();
    void invertCircle();
    void mapPictureScalesAndSaves();
};

void TestMapDraw::surfaceSize_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("pixels");
    QTest::newRow("new map") << 0 << 10;       // 151 twips
    QTest::newRow("32 cells") << 32 << 138;    // 2071 twips
    QTest::newRow("64 cells") << 64 << 266;    // 3991 twips
    QTest::newRow("200 cells") << 200 << 810;  // 12151 twips
}

void TestMapDraw::surfaceSize() {
    QFETCH(int, side);
    QFETCH(int, pixels);
    MapFixture f(side);
    PictureSurface pic;
    f.map.Draw2d(pic, true);
    QCOMPARE(pic.Image().size(), QSize(pixels, pixels));
    QCOMPARE(pic.BackColor().rgb(), kBackground);
}

void TestMapDraw::frameLines() {
    MapFixture f(32);
    PictureSurface pic;
    f.map.Draw2d(pic, true);
    // First frame from (45, 45) to (1981, 1981) twips: pixels 3 to 132; the
    // second to (1996, 1996): pixel 133, a shadow on the right and bottom.
    for (int i = 3; i <= 133; ++i) {
        QCOMPARE(At(pic, i, 3), kBlack);
        QCOMPARE(At(pic, 3, i), kBlack);
        QCOMPARE(At(pic, i, 133), kBlack);
        QCOMPARE(At(pic, 133, i), kBlack);
    }
    for (int i = 4; i <= 132; ++i) {
        QCOMPARE(At(pic, i, 132), kBlack);
        QCOMPARE(At(pic, 132, i), kBlack);
    }
    QCOMPARE(At(pic, 2, 2), kBackground);
    QCOMPARE(At(pic, 4, 4), kBackground);
    QCOMPARE(At(pic, 131, 131), kBackground);
    QCOMPARE(At(pic, 134, 134), kBackground);
    QCOMPARE(At(pic, 137, 137), kBackground);
    // Cell (31, 31) starts at (1920, 1920) twips: pixel 128.
    QCOMPARE(pic.ToPixelX(60 + 31 * f.map.CellTwips()), 128);
}

void TestMapDraw::emptyMapFrame() {
    MapFixture f(0);
    PictureSurface pic;
    f.map.Draw2d(pic, true);
    QCOMPARE(pic.Image().size(), QSize(10, 10));
    for (int i = 3; i <= 5; ++i) {
        QCOMPARE(At(pic, i, 3), kBlack);
        QCOMPARE(At(pic, 3, i), kBlack);
        QCOMPARE(At(pic, i, 5), kBlack);
        QCOMPARE(At(pic, 5, i), kBlack);
    }
    QCOMPARE(At(pic, 4, 4), kBlack);
    QCOMPARE(At(pic, 2, 2), kBackground);
    QCOMPARE(At(pic, 6, 6), kBackground);
}

void TestMapDraw::blockPictureAtItsCell() {
    MapFixture f(32);
    f.map.AddBlock(2, 3, 12);  // 16 x 16 pixels of 200, 50, 50 from pixel (12, 16)
    PictureSurface pic;
    f.map.Draw2d(pic, true);
    const QRgb colour = qRgb(200, 50, 50);
    QCOMPARE(At(pic, 12, 16), colour);
    QCOMPARE(At(pic, 27, 31), colour);
    QCOMPARE(At(pic, 20, 20), colour);
    QCOMPARE(At(pic, 11, 16), kBackground);
    QCOMPARE(At(pic, 12, 15), kBackground);
    QCOMPARE(At(pic, 28, 31), kBackground);
    QCOMPARE(At(pic, 27, 32), kBackground);
}

void TestMapDraw::laterBlocksPaintOver() {
    MapFixture f(32);
    f.map.AddBlock(0, 0, 37);  // 8x8 cells, 200, 200, 50
    f.map.AddBlock(2, 2, 5);   // 4x4 cells, 50, 50, 200, drawn later
    PictureSurface pic;
    f.map.Draw2d(pic, true);
    QCOMPARE(At(pic, 4, 4), qRgb(200, 200, 50));
    QCOMPARE(At(pic, 12, 12), qRgb(50, 50, 200));
    QCOMPARE(At(pic, 27, 27), qRgb(50, 50, 200));
    QCOMPARE(At(pic, 28, 28), qRgb(200, 200, 50));
    // A type without picture paints nothing.
    MapFixture g(32);
    g.map.AddBlock(0, 0, 1);
    g.map.AddBlock(4, 4, 99);
    PictureSurface empty;
    g.map.Draw2d(empty, true);
    QCOMPARE(At(empty, 4, 4), kBackground);
    QCOMPARE(At(empty, 20, 20), kBackground);
}

void TestMapDraw::secondFrameOverBlocks() {
    MapFixture f(32);
    f.map.AddBlock(28, 28, 37);  // reaches past the map and the surface
    PictureSurface pic;
    f.map.Draw2d(pic, true);
    const QRgb colour = qRgb(200, 200, 50);
    QCOMPARE(At(pic, 132, 120), colour);  // the first frame is painted over
    QCOMPARE(At(pic, 133, 120), kBlack);  // the second is drawn after the blocks
    QCOMPARE(At(pic, 120, 133), kBlack);
    QCOMPARE(At(pic, 137, 137), colour);  // clipped at the surface's edge
}

void TestMapDraw::startPointSquare() {
    MapFixture f(32);
    f.map.AddStartPoint(0, 0);
    f.map.AddStartPoint(5, 6);
    PictureSurface pic;
    f.map.Draw2d(pic, false);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            QCOMPARE(At(pic, 4 + x, 4 + y), kRed);
            QCOMPARE(At(pic, 24 + x, 28 + y), kRed);
        }
    }
    QCOMPARE(At(pic, 7, 4), kBackground);
    QCOMPARE(At(pic, 4, 7), kBackground);
    QCOMPARE(At(pic, 7, 7), kBackground);
    QCOMPARE(At(pic, 27, 28), kBackground);
    QCOMPARE(At(pic, 24, 31), kBackground);
    QCOMPARE(At(pic, 23, 28), kBackground);
}

void TestMapDraw::labelsOnlyWithNumbers() {
    MapFixture f(32);
    f.map.AddStartPoint(8, 8);
    PictureSurface bare;
    f.map.Draw2d(bare, false);
    // Without numbers only the square differs from an empty map.
    MapFixture empty(32);
    PictureSurface nothing;
    empty.map.Draw2d(nothing, false);
    QCOMPARE(Difference(bare.Image(), nothing.Image()), QRect(36, 36, 3, 3));
    // With numbers a label appears, its black copy 4 pixels left of and 3
    // above the cell's corner, its white shadow one pixel right and down.
    PictureSurface numbered;
    f.map.Draw2d(numbered, true);
    const QRect label = Difference(numbered.Image(), bare.Image());
    QVERIFY(!label.isEmpty());
    QVERIFY2(label.left() >= 32 && label.top() >= 33,
             qPrintable(QStringLiteral("%1,%2").arg(label.left()).arg(label.top())));
    bool black = false;
    bool white = false;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            black = black || At(numbered, x, y) == kBlack;
            white = white || At(numbered, x, y) == qRgb(255, 255, 255);
        }
    }
    QVERIFY(black);
    QVERIFY(white);
}

void TestMapDraw::labelMovedByTestColour_data() {
    QTest::addColumn<int>("greyBelow");
    QTest::addColumn<int>("greyRight");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("right");
    QTest::newRow("no test colour") << 0 << 0 << 0 << 0;
    QTest::newRow("two cells below") << 1 << 0 << 8 << 0;
    QTest::newRow("two cells right") << 0 << 1 << 0 << 7;
    QTest::newRow("both") << 1 << 1 << 8 << 7;
}

void TestMapDraw::labelMovedByTestColour() {
    QFETCH(int, greyBelow);
    QFETCH(int, greyRight);
    QFETCH(int, down);
    QFETCH(int, right);
    // The start point stands at cell (8, 8); the rule reads (px, py + 120) and
    // (px + 120, py): cells (8, 10) and (10, 8). Grey elsewhere changes nothing.
    std::vector<std::pair<int, int>> grey{{20, 20}};
    if (greyBelow) grey.emplace_back(8, 10);
    if (greyRight) grey.emplace_back(10, 8);
    const QRect plain = LabelBox({{20, 20}});
    const QRect moved = LabelBox(grey);
    QVERIFY(!plain.isEmpty());
    QCOMPARE(moved.top() - plain.top(), down);
    QCOMPARE(moved.left() - plain.left(), right);
}

// Draw2dNumbered over the clean picture gives Draw2d's numbered picture
// pixel for pixel, also where a start point's label rule would read a later
// start point's cell (it then draws the map in full).
void TestMapDraw::numberedFromCleanCopy_data() {
    QTest::addColumn<QList<QPoint>>("points");
    QTest::newRow("apart") << QList<QPoint>{{8, 8}, {20, 20}};
    QTest::newRow("later two below") << QList<QPoint>{{8, 8}, {8, 10}};
    QTest::newRow("later two right") << QList<QPoint>{{8, 8}, {10, 8}};
    QTest::newRow("earlier two below") << QList<QPoint>{{8, 10}, {8, 8}};
    QTest::newRow("neighbours") << QList<QPoint>{{8, 8}, {9, 8}, {8, 9}, {9, 9}};
    QTest::newRow("none") << QList<QPoint>{};
}

void TestMapDraw::numberedFromCleanCopy() {
    QFETCH(QList<QPoint>, points);
    MapFixture f(GreyCatalogue(), 32);
    // Grey under every cell the label rule reads, so a misplaced label shows.
    for (int y = 6; y < 14; ++y) {
        for (int x = 6; x < 14; ++x) f.map.AddBlock(int16_t(x), int16_t(y), 30);
    }
    for (const QPoint& p : points) f.map.AddStartPoint(p.x(), p.y());
    PictureSurface expected;
    PictureSurface clean;
    PictureSurface numbered;
    f.map.Draw2d(expected, true);
    f.map.Draw2d(clean, false);
    f.map.Draw2dNumbered(numbered, clean);
    QCOMPARE(Difference(numbered.Image(), expected.Image()), QRect());
    QCOMPARE(numbered.Image().size(), expected.Image().size());
    QCOMPARE(numbered.ForeColor(), expected.ForeColor());
    // The clean picture is left as it was.
    PictureSurface again;
    f.map.Draw2d(again, false);
    QCOMPARE(Difference(clean.Image(), again.Image()), QRect());
}

void TestMapDraw::numberedSampleMaps() {
    const QString data = QStringLiteral(RIDUDO_FIXTURES "/../../data");
    const BlockInfo catalogue = BlockInfo::Load(data + QStringLiteral("/DATA"));
    for (const QString& name : QDir(data + QStringLiteral("/Maps")).entryList({"*.map"})) {
        SilentPrompt silent;
        VX_Map map(catalogue, silent);
        QCOMPARE(map.ReadFile(data + QStringLiteral("/Maps/") + name), VX_Map::ReadResult::Read);
        PictureSurface expected;
        PictureSurface clean;
        PictureSurface numbered;
        map.Draw2d(expected, true);
        map.Draw2d(clean, false);
        map.Draw2dNumbered(numbered, clean);
        QVERIFY2(numbered.Image() == expected.Image(), qPrintable(name));
    }
}

// A large picture a closed surface leaves is taken by the next one of its
// size: the next drawing shows none of the old pixels, whether drawn afresh
// or copied from a clean picture, and the clean picture keeps its own.
void TestMapDraw::largePicturesReused_data() {
    QTest::addColumn<bool>("numbered");
    QTest::newRow("drawn afresh") << false;
    QTest::newRow("numbered from a clean copy") << true;
}

void TestMapDraw::largePicturesReused() {
    QFETCH(bool, numbered);
    // 160 cells draw at more than 640 pixels a side, well over a megabyte.
    MapFixture full(GreyCatalogue(), 160);
    for (int i = 0; i < 160; ++i) full.map.AddBlock(int16_t(i), int16_t(i), 30);
    full.map.AddStartPoint(20, 30);
    MapFixture other(GreyCatalogue(), 160);
    other.map.AddStartPoint(100, 50);
    PictureSurface expected;
    other.map.Draw2d(expected, true);
    PictureSurface clean;
    other.map.Draw2d(clean, false);

    const uchar* oldPixels = nullptr;
    {
        PictureSurface first;
        full.map.Draw2d(first, true);
        oldPixels = first.Image().constBits();
    }
    PictureSurface second;
    if (numbered)
        other.map.Draw2dNumbered(second, clean);
    else
        other.map.Draw2d(second, true);
    QCOMPARE(second.Image().constBits(), oldPixels);
    QCOMPARE(Difference(second.Image(), expected.Image()), QRect());
    PictureSurface cleanAgain;
    other.map.Draw2d(cleanAgain, false);
    QCOMPARE(Difference(clean.Image(), cleanAgain.Image()), QRect());
}

void TestMapDraw::foregroundAfterDrawing() {
    MapFixture f(32);
    PictureSurface pic;
    f.map.Draw2d(pic, true);
    QCOMPARE(pic.ForeColor().rgb(), qRgb(64, 128, 64));
    f.map.AddStartPoint(1, 1);
    f.map.Draw2d(pic, false);
    QCOMPARE(pic.ForeColor().rgb(), qRgb(64, 128, 64));
    f.map.Draw2d(pic, true);
    QCOMPARE(pic.ForeColor().rgb(), kBlack);
}

void TestMapDraw::oversizedMapDrawsAtMost200Cells() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.map"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "VER03\r\nXDIM 30000\r\nYDIM 300\r\nBLOCKS\r\n  -1  -1  -1\r\nSTARTPOINTS\r\n  -1  -1\r\n");
    file.close();
    MapFixture f(0);
    QCOMPARE(f.map.ReadFile(path), VX_Map::ReadResult::Read);
    PictureSurface pic;
    f.map.Draw2d(pic, true);
    QCOMPARE(pic.Image().size(), QSize(810, 810));
}

void TestMapDraw::surfaceRectangles() {
    PictureSurface pic;
    pic.SetBackColor(QColor(kBackground));
    pic.SetSizeTwips(300, 300);
    QCOMPARE(pic.Image().size(), QSize(20, 20));
    pic.Clear();
    pic.FillBox(30, 30, 75, 60, QColor(kRed));  // pixels 2..4 by 2..3
    QCOMPARE(At(pic, 2, 2), kRed);
    QCOMPARE(At(pic, 4, 3), kRed);
    QCOMPARE(At(pic, 5, 3), kBackground);
    QCOMPARE(At(pic, 4, 4), kBackground);
    pic.DrawBox(150, 150, 225, 225, QColor(kBlack));  // pixels 10..15, both corners included
    QCOMPARE(At(pic, 10, 10), kBlack);
    QCOMPARE(At(pic, 15, 15), kBlack);
    QCOMPARE(At(pic, 12, 12), kBackground);
    const QImage before = pic.Image().copy();
    pic.InvertBox(0, 0, 285, 285);
    QCOMPARE(At(pic, 0, 0), qRgb(0, 0, 31));
    QCOMPARE(At(pic, 19, 5), qRgb(0, 0, 31));
    QCOMPARE(At(pic, 10, 10), kBlack);  // inside the outline: untouched
    QVERIFY(pic.Image() != before);
    pic.InvertBox(0, 0, 285, 285);
    QCOMPARE(pic.Image(), before);
    // Outside the picture: black, and drawing there is clipped.
    QCOMPARE(pic.Point(-15, 0).rgb(), kBlack);
    QCOMPARE(pic.Point(300, 0).rgb(), kBlack);
    pic.FillBox(-300, -300, 600, 600, QColor(kRed));
    pic.DrawBox(-300, -300, 600, 600, QColor(kBlack));
    pic.DrawPicture(TestCatalogue::Picture(8, 8, kGrey), -60, 270);
    QCOMPARE(At(pic, 0, 19), kGrey);
}

void TestMapDraw::invertCircle() {
    PictureSurface pic;
    pic.SetBackColor(QColor(kBackground));
    pic.SetSizeTwips(600, 600);
    pic.Clear();
    pic.FillBox(300, 0, 315, 600, QColor(kRed));  // column 20 red
    const QImage before = pic.Image().copy();
    const QRgb inverted = qRgb(0, 0, 31);
    // Centre pixel (20, 20), radius 7 pixels, a ring two pixels wide.
    pic.InvertCircle(300, 300, 105);
    QCOMPARE(At(pic, 27, 20), inverted);
    QCOMPARE(At(pic, 26, 20), inverted);
    QCOMPARE(At(pic, 28, 20), kBackground);
    QCOMPARE(At(pic, 25, 20), kBackground);
    QCOMPARE(At(pic, 13, 20), inverted);
    QCOMPARE(At(pic, 20, 13), qRgb(0, 191, 191));  // the red column, inverted
    QCOMPARE(At(pic, 20, 27), qRgb(0, 191, 191));
    QCOMPARE(At(pic, 20, 20), kRed);      // the centre is untouched
    QCOMPARE(At(pic, 25, 25), inverted);  // on the diagonal, 7.07 pixels out
    QCOMPARE(Difference(before, pic.Image()), QRect(13, 13, 15, 15));
    pic.InvertCircle(300, 300, 105);
    QCOMPARE(pic.Image(), before);
    // Partly and wholly outside the picture, and far too large: clipped.
    pic.InvertCircle(0, 0, 105);
    QCOMPARE(At(pic, 7, 0), inverted);
    pic.InvertCircle(0, 0, 105);
    pic.InvertCircle(-3000, 9000, 105);
    pic.InvertCircle(1e12, -1e12, 1e13);
    QCOMPARE(pic.Image(), before);
}

void TestMapDraw::mapPictureScalesAndSaves() {
    MapFixture f(32);
    f.map.AddBlock(0, 0, 12);
    f.map.AddStartPoint(1, 2);
    const QImage full = MapPicture::Full(f.map);
    QCOMPARE(full.size(), QSize(138, 138));
    QCOMPARE(MapPicture::Scaled(full, 1).size(), QSize(138, 138));
    QCOMPARE(MapPicture::Scaled(full, 2).size(), QSize(69, 69));
    QCOMPARE(MapPicture::Scaled(full, 4).size(), QSize(34, 34));
    QVERIFY(MapPicture::Scaled(full, 3).isNull());
    QTemporaryDir dir;
    QString error;
    for (const char* name : {"m.bmp", "m.png"}) {
        const QString path = dir.filePath(QLatin1String(name));
        QVERIFY2(MapPicture::Save(full, path, error), qPrintable(error));
        const QImage back(path);
        QCOMPARE(back.size(), full.size());
        QCOMPARE(back.pixel(20, 20) | 0xFF000000u, full.pixel(20, 20) | 0xFF000000u);
    }
    QFile bmp(dir.filePath(QStringLiteral("m.bmp")));
    QVERIFY(bmp.open(QIODevice::ReadOnly));
    QCOMPARE(bmp.read(2), QByteArray("BM"));
    QVERIFY(!MapPicture::Save(full, dir.filePath(QStringLiteral("missing/m.bmp")), error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestMapDraw)
#include "tst_map_draw.moc"
