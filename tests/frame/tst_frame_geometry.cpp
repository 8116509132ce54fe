// The frame's and the map window's arithmetic: palette hits and scrolling,
// the map window's scroll bars, captions and remembered folders.
#include <QtTest>

#include "MapStatusText.h"
#include "PaletteGeometry.h"
#include "ScrollLayout.h"
#include "Settings.h"
#include "WindowPlacement.h"

// Data-driven Qt test: QtTest runs each slot once per row that the matching _data slot adds, and
// the slot reads that row's values with QFETCH.
class FrameGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void paletteHit_data();
    void paletteHit();
    void paletteSize();
    void paletteScroll_data();
    void paletteScroll();
    void mapScroll_data();
    void mapScroll();
    void caption_data();
    void caption();
    void folderOf_data();
    void folderOf();
    void firstStart_data();
    void firstStart();
    void childInside_data();
    void childInside();
};

void FrameGeometryTest::paletteHit_data() {
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("type");
    // Expected layout: two columns of cells on a 56-pixel pitch from (7, 7), each hit 51 pixels
    // wide from its column's left; type n is in column n % 2, row n / 2; a miss gives -1.
    QTest::newRow("first cell corner") << 7 << 7 << 37 << 0;
    QTest::newRow("left margin") << 6 << 10 << 37 << -1;
    QTest::newRow("top margin") << 10 << 6 << 37 << -1;
    QTest::newRow("rx 50 still column 0") << 57 << 10 << 37 << 0;
    QTest::newRow("rx 51 gap") << 58 << 10 << 37 << -1;
    QTest::newRow("second column") << 63 << 10 << 37 << 1;
    // py 7 + 112 + 3 lies in row 2 and px 70 in column 1, so the type is 2 * 2 + 1 = 5.
    QTest::newRow("third row second cell") << 70 << 7 + 2 * 56 + 3 << 37 << 5;
    QTest::newRow("right of second column") << 7 + 2 * 56 << 10 << 37 << -1;
    // Types run from 0 up to count itself, so count 37 fills 38 cells with type 37 at row 18,
    // column 1; with count 36 that cell is empty.
    QTest::newRow("last type") << 63 << 7 + 18 * 56 << 37 << 37;
    QTest::newRow("after last type") << 7 << 7 + 19 * 56 << 37 << -1;
    QTest::newRow("odd count ends in column 0") << 63 << 7 + 18 * 56 << 36 << -1;
}

void FrameGeometryTest::paletteHit() {
    QFETCH(int, px);
    QFETCH(int, py);
    QFETCH(int, count);
    QFETCH(int, type);
    QCOMPARE(PaletteGeometry::TypeAt(px, py, count), type);
}

void FrameGeometryTest::paletteSize() {
    // 38 cells make 19 rows of 56 pixels, 1064, and the expected height is 15 more, 1079;
    // Origin(5) is row 2, column 1, at (7 + 56, 7 + 112).
    QCOMPARE(PaletteGeometry::SurfaceHeight(37), 1079);
    QCOMPARE(PaletteGeometry::Origin(5), QPoint(63, 119));
    QCOMPARE(PaletteGeometry::Origin(0), QPoint(7, 7));
}

void FrameGeometryTest::paletteScroll_data() {
    QTest::addColumn<double>("surface");
    QTest::addColumn<double>("panel");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("largeChange");
    // Twips at 15 a pixel; one palette row is 840 twips.
    QTest::newRow("fits") << 16185.0 << 20000.0 << false << 0 << 20;
    QTest::newRow("59 twips over") << 16185.0 << 16126.0 << false << 0 << 20;
    QTest::newRow("60 twips over") << 16185.0 << 16125.0 << true << 0 << 20;
    QTest::newRow("one row over") << 16185.0 << 15345.0 << true << 1 << 20;
    // 420 twips is exactly half a row, and the expected maximum 0 shows the half rounding to even,
    // not up.
    QTest::newRow("half a row rounds to even") << 2100.0 << 1680.0 << true << 0 << 20;
    // A 1500-twip panel lowers the large change from the 20 passed in to 6; with no panel the bar
    // stays hidden and 20 is kept.
    QTest::newRow("small panel sets large change") << 16185.0 << 1500.0 << true << 17 << 6;
    QTest::newRow("no panel") << 16185.0 << 0.0 << false << 0 << 20;
}

void FrameGeometryTest::paletteScroll() {
    QFETCH(double, surface);
    QFETCH(double, panel);
    QFETCH(bool, visible);
    QFETCH(int, maximum);
    QFETCH(int, largeChange);
    const auto s = PaletteGeometry::ScrollFor(surface, panel, 15, 20);
    QCOMPARE(s.visible, visible);
    if (visible) QCOMPARE(s.maximum, maximum);
    QCOMPARE(s.largeChange, largeChange);
}

void FrameGeometryTest::mapScroll_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("vMax");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("hMax");
    // Bars 17 pixels thick. Sizes in pixels.
    QTest::newRow("fits") << QSize(300, 300) << QSize(600, 600) << false << 0 << false << 0;
    QTest::newRow("3 pixels over")
        << QSize(300, 603) << QSize(600, 600) << false << 0 << false << 0;
    QTest::newRow("4 pixels over") << QSize(300, 604) << QSize(600, 600) << true << 4 << false << 0;
    QTest::newRow("both") << QSize(900, 800) << QSize(600, 600) << true << 217 << true << 317;
    // 590 fits the width alone, but the vertical bar needed for 700 leaves 583, so a horizontal
    // bar appears with maximum 7.
    QTest::newRow("vertical bar pushes horizontal")
        << QSize(590, 700) << QSize(600, 600) << true << 117 << true << 7;
}

void FrameGeometryTest::mapScroll() {
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    QFETCH(bool, vertical);
    QFETCH(int, vMax);
    QFETCH(bool, horizontal);
    QFETCH(int, hMax);
    const int t = 15;
    // Sizes go in as twips, pixels times 15, with 17-pixel bars, while the expected maxima are in
    // pixels.
    const auto layout =
        ScrollLayout::For(picture.width() * t, picture.height() * t, area.width() * t,
                          area.height() * t, 17 * t, 17 * t, t, t);
    QCOMPARE(layout.vertical.visible, vertical);
    QCOMPARE(layout.horizontal.visible, horizontal);
    if (vertical) QCOMPARE(layout.vertical.maximum, vMax);
    if (horizontal) QCOMPARE(layout.horizontal.maximum, hMax);
    if (vertical && horizontal)
        QCOMPARE(layout.vertical.lengthTwips, double((area.height() - 17) * t));
}

void FrameGeometryTest::caption_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("caption");
    // A fixed prefix goes before the name without its folder; .map is dropped in any letter case,
    // other extensions stay, and a trailing separator is kept with the part before it.
    QTest::newRow("untitled") << "(untitled)"
                              << "Corvasso Map: (untitled)";
    QTest::newRow("upper case extension") << "/maps/Town.MAP"
                                          << "Corvasso Map: Town";
    QTest::newRow("other extension kept") << "/maps/Town.txt"
                                          << "Corvasso Map: Town.txt";
    QTest::newRow("trailing separator not a split") << "/maps/"
                                                    << "Corvasso Map: maps/";
    QTest::newRow("no folder") << "a.map"
                               << "Corvasso Map: a";
}

void FrameGeometryTest::caption() {
    QFETCH(QString, fileName);
    QFETCH(QString, caption);
    QCOMPARE(MapStatusText::Caption(fileName), caption);
}

void FrameGeometryTest::folderOf_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    // The folder is the text before the last separator; one only at index 0 is not found, so
    // "/town.map" yields an empty folder, as a bare name does.
    QTest::newRow("nested") << "/home/maps/town.map"
                            << "/home/maps";
    QTest::newRow("first character never examined") << "/town.map"
                                                    << "";
    QTest::newRow("no separator") << "town.map"
                                  << "";
}

void FrameGeometryTest::folderOf() {
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(Settings::FolderOf(path), folder);
}

void FrameGeometryTest::firstStart_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("frame");
    // The designed place and size at 15 twips a pixel: 4, 46, 626 x 221.
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << QRect(4, 46, 1024, 819);
    QTest::newRow("panel at the top") << QRect(0, 30, 1920, 1050) << QRect(4, 46, 1536, 840);
    // 80% of 640 is 512, below the designed 626, so the width stays 626 while the height becomes
    // 384; a smaller screen is filled exactly; an empty one returns the design.
    QTest::newRow("small screen keeps the designed width")
        << QRect(0, 0, 640, 480) << QRect(4, 46, 626, 384);
    QTest::newRow("smaller than designed") << QRect(0, 0, 600, 200) << QRect(0, 0, 600, 200);
    QTest::newRow("second screen") << QRect(1280, 0, 1280, 1024) << QRect(1280, 46, 1024, 819);
    QTest::newRow("no screen") << QRect() << QRect(4, 46, 626, 221);
}

void FrameGeometryTest::firstStart() {
    QFETCH(QRect, available);
    QFETCH(QRect, frame);
    QCOMPARE(WindowPlacement::FirstStart(QRect(4, 46, 626, 221), available), frame);
}

void FrameGeometryTest::childInside_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QRect>("placed");
    // The child is expected to be moved, not resized, into the room from (0, 0): x -85 becomes 0,
    // 450 + 100 past 486 becomes 386, y 120 + 100 past 150 becomes 50.
    QTest::newRow("inside stays") << QRect(10, 10, 100, 100) << QSize(486, 150)
                                  << QRect(10, 10, 100, 100);
    QTest::newRow("beyond the left edge")
        << QRect(-85, 0, 486, 150) << QSize(486, 150) << QRect(0, 0, 486, 150);
    QTest::newRow("beyond the right edge")
        << QRect(450, 20, 100, 100) << QSize(486, 150) << QRect(386, 20, 100, 100);
    QTest::newRow("beyond the bottom")
        << QRect(30, 120, 100, 100) << QSize(486, 150) << QRect(30, 50, 100, 100);
    // A window larger than the room becomes the whole room; an empty room size leaves the window
    // where it is.
    QTest::newRow("larger than the room")
        << QRect(300, 100, 560, 509) << QSize(486, 150) << QRect(0, 0, 486, 150);
    QTest::newRow("no room yet") << QRect(-85, 0, 560, 509) << QSize() << QRect(-85, 0, 560, 509);
}

void FrameGeometryTest::childInside() {
    QFETCH(QRect, window);
    QFETCH(QSize, room);
    QFETCH(QRect, placed);
    QCOMPARE(WindowPlacement::Inside(window, room), placed);
}

QTEST_GUILESS_MAIN(FrameGeometryTest)
#include "tst_frame_geometry.moc"
