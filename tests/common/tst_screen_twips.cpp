// The screen's twips per pixel and the one rule by which window figures
// designed in twips become pixels.
#include <QtTest>

#include "ScreenTwips.h"

class ScreenTwipsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ScreenTwips::ReadScreen(96, 96); }
    void readScreen_data();
    void readScreen();
    void pixels_data();
    void pixels();
    void rect();
};

void ScreenTwipsTest::readScreen_data() {
    QTest::addColumn<double>("dpiX");
    QTest::addColumn<double>("dpiY");
    QTest::addColumn<int>("perPixelX");
    QTest::addColumn<int>("perPixelY");
    QTest::newRow("96 dpi") << 96.0 << 96.0 << 15 << 15;
    QTest::newRow("120 dpi") << 120.0 << 120.0 << 12 << 12;
    QTest::newRow("144 and 72 dpi") << 144.0 << 72.0 << 10 << 20;
    // 1440 / 100 = 14.4 and 1440 / 92 = 15.65: rounded.
    QTest::newRow("rounded") << 100.0 << 92.0 << 14 << 16;
    QTest::newRow("never below 1") << 5000.0 << 5000.0 << 1 << 1;
    QTest::newRow("no screen keeps the factors") << 0.0 << -1.0 << 15 << 15;
}

void ScreenTwipsTest::readScreen() {
    QFETCH(double, dpiX);
    QFETCH(double, dpiY);
    QFETCH(int, perPixelX);
    QFETCH(int, perPixelY);
    QCOMPARE(ScreenTwips::PerPixelX(), ScreenTwips::kDefaultPerPixel);
    ScreenTwips::ReadScreen(dpiX, dpiY);
    QCOMPARE(ScreenTwips::PerPixelX(), perPixelX);
    QCOMPARE(ScreenTwips::PerPixelY(), perPixelY);
}

// The scenario window's pages and the dialogs once rounded to the nearest
// pixel and the map frames dropped the remainder; the figures the windows
// are measured by (the unit page's scroll bars at 4615 twips on pixel 307,
// the hidden condition panels at -2000 twips on -133) need the remainder
// dropped, towards 0.
void ScreenTwipsTest::pixels_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("0") << 96.0 << 0 << 0;
    QTest::newRow("one pixel") << 96.0 << 15 << 1;
    QTest::newRow("7 (both ways 0)") << 96.0 << 7 << 0;
    QTest::newRow("8 (nearest: 1)") << 96.0 << 8 << 0;
    QTest::newRow("14 (nearest: 1)") << 96.0 << 14 << 0;
    QTest::newRow("23 (nearest: 2)") << 96.0 << 23 << 1;
    QTest::newRow("scroll bar edge 4615 (nearest: 308)") << 96.0 << 4615 << 307;
    QTest::newRow("corner box 4600 (nearest: 307)") << 96.0 << 4600 << 306;
    QTest::newRow("page 7410") << 96.0 << 7410 << 494;
    QTest::newRow("box 695 (both ways 46)") << 96.0 << 695 << 46;
    QTest::newRow("-8 (nearest: -1)") << 96.0 << -8 << 0;
    QTest::newRow("hidden panel -2000") << 96.0 << -2000 << -133;
    QTest::newRow("-2005 (nearest: -134)") << 96.0 << -2005 << -133;
    // 120 dpi: 12 twips a pixel, where a half can occur.
    QTest::newRow("half at 120 dpi (nearest: 1)") << 120.0 << 6 << 0;
    QTest::newRow("4615 at 120 dpi (nearest: 385)") << 120.0 << 4615 << 384;
}

void ScreenTwipsTest::pixels() {
    QFETCH(double, dpi);
    QFETCH(int, twips);
    QFETCH(int, pixels);
    ScreenTwips::ReadScreen(dpi, dpi);
    QCOMPARE(ScreenTwips::PxX(twips), pixels);
    QCOMPARE(ScreenTwips::PxY(twips), pixels);
}

void ScreenTwipsTest::rect() {
    QCOMPARE(ScreenTwips::Rect(4615, 0, 255, 4620), QRect(307, 0, 17, 308));
    ScreenTwips::ReadScreen(144, 72);
    QCOMPARE(ScreenTwips::Rect(100, 100, 205, 205), QRect(10, 5, 20, 10));
}

QTEST_GUILESS_MAIN(ScreenTwipsTest)
#include "tst_screen_twips.moc"
