// The unit placement page: drawing of both views, the read-outs, the mouse in
// both views and the unit dialog it opens, and the scroll bars.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "MapCanvas.h"
#include "MapView.h"
#include "PictureWidget.h"
#include "ReadOutLabel.h"
#include "ScenarioFixture.h"
#include "ScriptedEditorPrompt.h"
#include "TestCatalogue.h"
#include "UnitPlacementPage.h"
#include "VX_Scenario.h"
#include "frmUnit.h"

namespace {

// Cell (x, y) of the main view starts at pixel 4 + 4 x (60 twips + 60 a cell).
QPoint CellPixel(int x, int y) {
    // For example, cell (10, 12) starts at pixel (44, 52). Each cell is 4 pixels square.
    return QPoint(4 + 4 * x, 4 + 4 * y);
}

// QColor built from a QRgb ignores alpha, so these comparisons depend on red, green and blue only.
QColor PixelAt(const QImage& image, QPoint p) {
    return QColor(image.pixel(p));
}

// A scenario on the 32 x 32 test map (start points 1..4 at (1,2), (5,1),
// (9,9), (20,20)) with players 1 and 2, and its page.
struct PageFixture {
    // Holds the written map file and goes away with the fixture.
    QTemporaryDir dir;
    ScriptedEditorPrompt prompt;
    // Members are built in declaration order, so prompt exists before doc uses it and doc exists
    // before page is made in the constructor.
    VX_Scenario doc{TestCatalogue::Standard(), prompt};
    std::unique_ptr<UnitPlacementPage> page;

    // The constructor writes and reads the test map and adds the two players. It then marks the
    // document saved, so a later test sees an unsaved document only because of what the page did.
    // Last it builds the page and draws it around point 0, 0.
    PageFixture() {
        const QString path = dir.filePath(QStringLiteral("test.map"));
        ScenarioFixture::WriteFile(path, ScenarioFixture::MapText());
        doc.Map()->ReadFile(path);
        AddPlayer(1, QStringLiteral("User"));
        AddPlayer(2, QStringLiteral("Rocco"));
        doc.SetSaved(true);
        page = std::make_unique<UnitPlacementPage>(doc, prompt, nullptr);
        page->MapSelected();
        page->DrawUnitMaps(0, 0);
    }

    void AddPlayer(int pid, const QString& name) {
        auto player = std::make_shared<cPlayer>();
        player->InitPlayer(pid);
        player->PlayerName = name;
        doc.Players.Add(player);
    }

    // Adds straight to doc.Units without the page. The views show the unit only after the next
    // DrawUnitMaps. The pointer is returned so a test can change the unit afterwards.
    cUnits::Ptr AddUnit(int x, int y, int owner, bool salary, bool stationary, int type = 0) {
        auto unit = std::make_shared<cUnit>();
        unit->X = int16_t(x);
        unit->Y = int16_t(y);
        unit->Owner = int16_t(owner);
        unit->Salary = salary;
        unit->Stationary = stationary;
        unit->UnitType = int16_t(type);
        unit->UnitName = QStringLiteral("Sal");
        doc.Units.Add(unit);
        return unit;
    }

    const QImage& Sub() const { return page->picSubMap()->Surface().Image(); }

    // The sub-map pixel of a unit box's top-left corner, for the current area.
    QPoint BoxCorner(int x, int y) const {
        // The cell's twips are 60 + 60 × index (a 60-twip margin before column 0), minus the
        // area's corner, times the zoom, then 15 twips a pixel. For example, with area left 0 and
        // zoom 3, column 6 gives (360 + 60) × 3 / 15 = 84.
        const double z = page->SubMapZoom();
        const double sx = (60.0 * x + 60 - page->SubMapLeft()) * z;
        const double sy = (60.0 * y + 60 - page->SubMapTop()) * z;
        return QPoint(int(std::floor(sx / 15)), int(std::floor(sy / 15)));
    }

    // A sub-map pixel over the middle of a cell, for the current area.
    QPoint SubMapCentre(int x, int y) const { return BoxCorner(x, y) + QPoint(6, 6); }

    // The scripted prompt runs this handler on the next dialog instead of showing it, and its
    // return value is the dialog's result. The cast assumes that dialog is a frmUnit. act and code
    // are captured by value because the handler runs after this function returns.
    void ScriptUnitDialog(std::function<void(frmUnit&)> act, int code = QDialog::Accepted) {
        prompt.ScriptDialog([act, code](QDialog& dialog) {
            act(static_cast<frmUnit&>(dialog));
            return code;
        });
    }
};

}  // namespace

class TestUnitPlacementPage : public QObject {
    Q_OBJECT

private slots:
    void longReadOutsAreShortened();
    void controlsSitAtTheirPlaces_data();
    void controlsSitAtTheirPlaces();
    void mainViewClickPlacesSourceArea_data();
    void mainViewClickPlacesSourceArea();
    void otherButtonsDoNothing();
    void unitColoursInBothViews_data();
    void unitColoursInBothViews();
    void mainViewMarks();
    void subMapMagnifiesTheMap();
    void ownerNumberBesideTheBox();
    void readOut_data();
    void readOut();
    void subMapPointerFindsTheCell();
    void addUnitThroughDialog();
    void cancelKeepsSaved_data();
    void cancelKeepsSaved();
    void editUnitThroughDialog();
    void deleteUnitClearsItsCell();
    void clickOutsideMapOpensNothing_data();
    void clickOutsideMapOpensNothing();
    void redrawsMatchAFreshPage();
    void mapChangedInPlaceIsDrawnAgain();
    void scrollBars_data();
    void scrollBars();
};

// Places are given in twips. The test divides by 15 to get pixels, for example picSubMap at (5100,
// 1860) is pixel (340, 124), 145 pixels square.
void TestUnitPlacementPage::controlsSitAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("picFrame") << "picFrame" << QRect(0, 0, 4935, 4935);
    QTest::newRow("picSubMap") << "picSubMap" << QRect(5100, 1860, 2175, 2175);
    QTest::newRow("lblPos") << "lblPos" << QRect(5100, 1620, 2175, 225);
    QTest::newRow("lblType") << "lblType" << QRect(5100, 4080, 2175, 225);
    QTest::newRow("lblOwner") << "lblOwner" << QRect(5100, 4400, 2175, 225);
    QTest::newRow("lblName") << "lblName" << QRect(5100, 4720, 2175, 225);
}

void TestUnitPlacementPage::controlsSitAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    PageFixture f;
    auto* widget = f.page->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    // mapTo gives the place relative to the page even for a widget set inside another frame.
    const QRect pixels(widget->mapTo(f.page.get(), QPoint(0, 0)), widget->size());
    QCOMPARE(pixels,
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QVERIFY(!f.page->picSubMap()->accessibleName().isEmpty());
    QVERIFY(!f.page->picFrame()->View()->accessibleName().isEmpty());
    QCOMPARE(f.page->picFrame()->View()->objectName(), QStringLiteral("picMap"));
}

// The source area is 725 twips square, centred on the click and kept at or above 0. For example,
// pixel (60, 10) is (900, 150) twips, giving left 900 − 362.5 = 537.5 and top 0. Pixel (135, 130)
// gives 2025 − 362.5 = 1662.5 and 1950 − 362.5 = 1587.5.
void TestUnitPlacementPage::mainViewClickPlacesSourceArea_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::newRow("top-left corner") << QPoint(0, 0) << 0.0f << 0.0f;
    QTest::newRow("near the top edge") << QPoint(60, 10) << 537.5f << 0.0f;
    QTest::newRow("near bottom-right") << QPoint(135, 130) << 1662.5f << 1587.5f;
}

void TestUnitPlacementPage::mainViewClickPlacesSourceArea() {
    QFETCH(QPoint, pixel);
    QFETCH(float, left);
    QFETCH(float, top);
    PageFixture f;
    // Centres the area on another point first, so only the press can move it to the expected
    // place.
    f.page->DrawUnitMaps(900, 900);
    f.page->MainViewPress(Qt::LeftButton, pixel);
    QCOMPARE(f.page->SubMapLeft(), left);
    QCOMPARE(f.page->SubMapTop(), top);
    // The frame of the source area in dark red at its top-left corner.
    const QPoint corner(int(left) / 15, int(top) / 15);
    QCOMPARE(PixelAt(f.page->MainPicture(), corner), QColor(192, 0, 0));
    // Near the bottom-right the area reaches past the map (60 + 32 x 60 twips).
    if (left > 1000) QVERIFY(left + 2175 / 3 > 60 + 32 * 60);
    // Keeping the area: -1, -1.
    f.page->DrawUnitMaps(-1, -1);
    QCOMPARE(f.page->SubMapLeft(), left);
    QCOMPARE(f.page->SubMapTop(), top);
}

// A right press changes nothing in either view. The area stays at 0 and no dialog opens.
void TestUnitPlacementPage::otherButtonsDoNothing() {
    PageFixture f;
    f.page->MainViewPress(Qt::RightButton, QPoint(100, 100));
    QCOMPARE(f.page->SubMapLeft(), 0.0f);
    f.page->SubMapPress(Qt::RightButton, f.SubMapCentre(3, 3));
    QVERIFY(f.prompt.DialogNames().isEmpty());
}

// Each row pairs the salary and stationary flags with the box colour in the sub-map and the colour
// of the type read-out. Only both flags together give white text instead of the box colour.
void TestUnitPlacementPage::unitColoursInBothViews_data() {
    QTest::addColumn<bool>("salary");
    QTest::addColumn<bool>("stationary");
    QTest::addColumn<QColor>("box");
    QTest::addColumn<QColor>("text");
    QTest::newRow("income and stationary")
        << true << true << QColor(255, 0, 255) << QColor(255, 255, 255);
    QTest::newRow("income only") << true << false << QColor(0, 0, 255) << QColor(0, 0, 255);
    QTest::newRow("stationary only") << false << true << QColor(255, 0, 0) << QColor(255, 0, 0);
    QTest::newRow("neither") << false << false << QColor(0, 0, 0) << QColor(0, 0, 0);
}

void TestUnitPlacementPage::unitColoursInBothViews() {
    QFETCH(bool, salary);
    QFETCH(bool, stationary);
    QFETCH(QColor, box);
    QFETCH(QColor, text);
    PageFixture f;
    f.AddUnit(6, 5, 1, salary, stationary);
    // Redraws with the new unit, keeping the area the fixture drew.
    f.page->DrawUnitMaps(-1, -1);
    const QPoint corner = f.BoxCorner(6, 5);
    // Right and bottom edges of the box: the owner number is printed at its left.
    QCOMPARE(PixelAt(f.Sub(), corner + QPoint(12, 6)), box);
    QCOMPARE(PixelAt(f.Sub(), corner + QPoint(6, 12)), box);
    QCOMPARE(PixelAt(f.Sub(), corner + QPoint(12, 12)), box);
    // ShowCellInfo takes twips. 60 + 6 × 60 + 30 = 450 is the middle of column 6, and 390 is the
    // middle of row 5.
    f.page->ShowCellInfo(60 + 6 * 60 + 30, 60 + 5 * 60 + 30);
    QCOMPARE(f.page->lblType()->palette().color(QPalette::WindowText), text);
}

void TestUnitPlacementPage::mainViewMarks() {
    PageFixture f;
    f.AddUnit(10, 12, 1, false, false);
    f.page->DrawUnitMaps(-1, -1);
    const QImage& main = f.page->MainPicture();
    // The whole 4 × 4 block of cell (10, 12), from pixel (44, 52), must be red.
    const QPoint cell = CellPixel(10, 12);
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
            QCOMPARE(PixelAt(main, cell + QPoint(dx, dy)), QColor(255, 0, 0));
    // The source area's frame: 725 twips square from (0, 0), both corners drawn.
    QCOMPARE(PixelAt(main, QPoint(0, 0)), QColor(192, 0, 0));
    // 725 twips / 15 is 48 in integer pixels. So (48, 20) lies on the frame's right line, (20, 48)
    // lies on its bottom line, and column 49 is past the frame.
    QCOMPARE(PixelAt(main, QPoint(48, 20)), QColor(192, 0, 0));
    QCOMPARE(PixelAt(main, QPoint(20, 48)), QColor(192, 0, 0));
    QVERIFY(PixelAt(main, QPoint(49, 20)) != QColor(192, 0, 0));
    // The main view carries start numbers, the hidden copy does not.
    const QRect around(CellPixel(1, 2) - QPoint(6, 6), QSize(16, 16));
    // Only the main view prints start numbers, so the two images differ around start 1. The hidden
    // copy shows just the start mark's colour at the cell.
    QVERIFY(main.copy(around) != f.page->picMap2().Image().copy(around));
    QCOMPARE(PixelAt(f.page->picMap2().Image(), CellPixel(1, 2)), QColor(255, 64, 64));
}

void TestUnitPlacementPage::subMapMagnifiesTheMap() {
    PageFixture f;
    // The area is centred on (1000, 1000) twips. The loop reads SubMapLeft and SubMapTop back
    // rather than assuming them.
    f.page->DrawUnitMaps(1000, 1000);
    const QImage& copy = f.page->picMap2().Image();
    const QImage& sub = f.Sub();
    // Every sub-map pixel is the copy's pixel under its centre.
    const double left = f.page->SubMapLeft();
    const double top = f.page->SubMapTop();
    for (int y = 0; y < sub.height(); y += 7) {
        for (int x = 0; x < sub.width(); x += 5) {
            // Each sub-map pixel covers 5 twips, and its centre is mapped to the copy at 15 twips
            // a pixel. For example, with left 1000, x = 0 gives (1000 + 2.5) / 15 = 66.8, so copy
            // column 66. Sampling every 5th column and 7th row keeps the loop short.
            const int px = int(std::floor((left + (x + 0.5) * 5) / 15));
            const int py = int(std::floor((top + (y + 0.5) * 5) / 15));
            QCOMPARE(QColor(sub.pixel(x, y)), QColor(copy.pixel(px, py)));
        }
    }
    // Start point 4 at (20, 20) lies in the area: its red mark, without a number.
    QCOMPARE(PixelAt(sub, f.SubMapCentre(20, 20)), QColor(255, 64, 64));
}

void TestUnitPlacementPage::ownerNumberBesideTheBox() {
    PageFixture f;
    // Owner 2 with salary only draws a blue box, and the owner number is blue as well.
    f.AddUnit(6, 5, 2, true, false);
    f.page->DrawUnitMaps(-1, -1);
    // " 2" from 5 pixels left of the box: the digit stands inside it in blue.
    const QPoint corner = f.BoxCorner(6, 5);
    int inside = 0;
    int leftOfBox = 0;
    // Scans the box's inner rows from 6 pixels left of its corner to just before its right line.
    // The corner column itself is counted in neither total.
    for (int y = corner.y() + 1; y < corner.y() + 12; ++y) {
        for (int x = corner.x() - 6; x < corner.x() + 12; ++x) {
            if (QColor(f.Sub().pixel(x, y)) != QColor(0, 0, 255)) continue;
            if (x > corner.x()) ++inside;
            if (x < corner.x()) ++leftOfBox;
        }
    }
    QVERIFY(inside > 3);
    QCOMPARE(leftOfBox, 0);
}

// at(x, y) is the middle of cell (x, y) in twips. Start points show no name line at all, not even
// "Name: ". A start point owned by no player, as start 3 is with two players, shows an empty
// owner. A point outside the map empties every label.
void TestUnitPlacementPage::readOut_data() {
    QTest::addColumn<QPointF>("twips");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QStringList>("texts");
    const auto at = [](int x, int y) { return QPointF(60 + x * 60 + 30, 60 + y * 60 + 30); };
    QTest::newRow("unit") << at(10, 12) << false
                          << QStringList{"Pos: 10,12", "Type: Pistol man", "Owner: User",
                                         "Name: Sal"};
    QTest::newRow("neutral unit") << at(11, 12) << false
                                  << QStringList{"Pos: 11,12", "Type: Thug",
                                                 "Owner: ", "Name: Sal"};
    QTest::newRow("start point 2")
        << at(5, 1) << false << QStringList{"Pos: 5,1", "Type: HeadQuarters", "Owner: Rocco", ""};
    QTest::newRow("start point 2 random")
        << at(5, 1) << true
        << QStringList{"Pos: 5,1", "Type: HeadQuarters", "Owner: {Random start}", ""};
    QTest::newRow("start point without player")
        << at(9, 9) << false << QStringList{"Pos: 9,9", "Type: HeadQuarters", "Owner: ", ""};
    QTest::newRow("empty cell") << at(3, 3) << false
                                << QStringList{"Pos: 3,3", "Type: ", "Owner: ", "Name: "};
    QTest::newRow("corner cell") << QPointF(60, 60) << false
                                 << QStringList{"Pos: 0,0", "Type: ", "Owner: ", "Name: "};
    QTest::newRow("outside the map")
        << QPointF(5000, 40) << false << QStringList{"Pos: ", "Type: ", "Owner: ", "Name: "};
}

void TestUnitPlacementPage::readOut() {
    QFETCH(QPointF, twips);
    QFETCH(bool, random);
    QFETCH(QStringList, texts);
    PageFixture f;
    // A type-1 unit of player 1 stands at (10, 12) and a type-0 unit with owner 0 stands at (11,
    // 12). The owner-0 unit's owner read-out is empty.
    f.AddUnit(10, 12, 1, false, false, 1);
    f.AddUnit(11, 12, 0, false, false, 0);
    f.doc.RandomStart = random;
    f.page->ShowCellInfo(twips.x(), twips.y());
    QCOMPARE(QStringList({f.page->lblPos()->text(), f.page->lblType()->text(),
                          f.page->lblOwner()->text(), f.page->lblName()->text()}),
             texts);
    // Outside the map the current cell is cleared to a negative column.
    if (texts.at(0) == QStringLiteral("Pos: ")) QVERIFY(f.page->CurX() < 0);
    if (!texts.at(1).contains("Pistol"))
        QCOMPARE(f.page->lblType()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

void TestUnitPlacementPage::longReadOutsAreShortened() {
    PageFixture f;
    cUnits::Ptr unit = f.AddUnit(10, 12, 1, false, false, 1);
    unit->UnitName = QStringLiteral("Joey Knuckles the Third of the Lower East Side Docks");
    // 60 × 10 + 70 = 670 twips lies inside column 10, which spans 660 to 720, and the same holds
    // for row 12.
    f.page->ShowCellInfo(60 * 10 + 70, 60 * 12 + 70);
    auto* name = static_cast<ReadOutLabel*>(f.page->lblName());
    // The label keeps the whole text; only what it shows is cut.
    QCOMPARE(name->text(), QStringLiteral("Name: ") + unit->UnitName);
    // Only the shown text is cut, ending with U+2026. Setting a short name afterwards shows it
    // whole again.
    QVERIFY(name->ShownText().size() < name->text().size());
    QVERIFY(name->ShownText().endsWith(QChar(0x2026)));
    unit->UnitName = QStringLiteral("Sal");
    f.page->ShowCellInfo(60 * 10 + 70, 60 * 12 + 70);
    QCOMPARE(name->ShownText(), QStringLiteral("Name: Sal"));
}

void TestUnitPlacementPage::subMapPointerFindsTheCell() {
    PageFixture f;
    // The area is centred on (900, 600) twips, so the cell under the sub-map pointer depends on
    // SubMapLeft and SubMapTop.
    f.page->DrawUnitMaps(900, 600);
    f.page->SubMapPointer(f.SubMapCentre(14, 7));
    QCOMPARE(QPoint(f.page->CurX(), f.page->CurY()), QPoint(14, 7));
    // Pixel 0: SubMapLeft + 0 \ 3.
    f.page->SubMapPointer(QPoint(0, 0));
    // Pixel 0 lies at SubMapLeft twips, so its column is that value converted by the map.
    QCOMPARE(f.page->CurX(), f.doc.Map()->ConvertX(f.page->SubMapLeft()));
    // The main view's pointer does the same.
    f.page->MainViewPointer(CellPixel(4, 9) + QPoint(1, 1));
    // One pixel inside cell (4, 9) of the main view selects that cell and updates the position
    // read-out as well.
    QCOMPARE(QPoint(f.page->CurX(), f.page->CurY()), QPoint(4, 9));
    QCOMPARE(f.page->lblPos()->text(), QStringLiteral("Pos: 4,9"));
}

void TestUnitPlacementPage::addUnitThroughDialog() {
    PageFixture f;
    QSignalSpy changed(f.page.get(), &UnitPlacementPage::UnitsChanged);
    // Pressing OK on the dialog opened for an empty cell adds a unit there.
    f.ScriptUnitDialog([](frmUnit& dialog) { dialog.PressOk(); });
    f.page->SubMapPress(Qt::LeftButton, f.SubMapCentre(3, 4));
    QCOMPARE(f.prompt.DialogNames(), QStringList{"frmUnit"});
    QCOMPARE(f.doc.Units.Count(), 1);
    const cUnits::Ptr unit = f.doc.Units.Item(3, 4);
    QVERIFY(unit != nullptr);
    // The new unit belongs to player 1.
    QCOMPARE(int(unit->Owner), 1);
    QVERIFY(!f.doc.Saved());
    QCOMPARE(changed.count(), 1);
    // The new unit has neither flag, so it is red in the main view and its box is black in the
    // sub-map.
    QCOMPARE(PixelAt(f.page->MainPicture(), CellPixel(3, 4)), QColor(255, 0, 0));
    QCOMPARE(PixelAt(f.Sub(), f.BoxCorner(3, 4) + QPoint(12, 12)), QColor(0, 0, 0));
}

void TestUnitPlacementPage::cancelKeepsSaved_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("new unit") << false;
    QTest::newRow("existing unit") << true;
}

void TestUnitPlacementPage::cancelKeepsSaved() {
    QFETCH(bool, existing);
    PageFixture f;
    if (existing) f.AddUnit(3, 4, 2, false, false);
    const int units = f.doc.Units.Count();
    QSignalSpy changed(f.page.get(), &UnitPlacementPage::UnitsChanged);
    // The dialog edits the name and is then cancelled with a Rejected result. The edit must not
    // reach the document.
    f.ScriptUnitDialog(
        [](frmUnit& dialog) {
            dialog.txtName()->setText(QStringLiteral("Changed"));
            dialog.PressCancel();
        },
        QDialog::Rejected);
    f.page->SubMapPress(Qt::LeftButton, f.SubMapCentre(3, 4));
    QCOMPARE(f.prompt.DialogNames().size(), 1);
    QCOMPARE(f.doc.Units.Count(), units);
    if (existing) QCOMPARE(f.doc.Units.Item(3, 4)->UnitName, QStringLiteral("Sal"));
    // Cancelling leaves the document saved and emits no UnitsChanged.
    QVERIFY(f.doc.Saved());
    QCOMPARE(changed.count(), 0);
}

void TestUnitPlacementPage::editUnitThroughDialog() {
    PageFixture f;
    f.AddUnit(6, 5, 1, false, false);
    f.page->DrawUnitMaps(-1, -1);
    f.ScriptUnitDialog([](frmUnit& dialog) {
        dialog.chkIncome()->setChecked(true);
        dialog.txtName()->setText(QStringLiteral("Vito"));
        dialog.PressOk();
    });
    f.page->SubMapPress(Qt::LeftButton, f.SubMapCentre(6, 5));
    QCOMPARE(f.doc.Units.Count(), 1);
    QCOMPARE(f.doc.Units.Item(6, 5)->UnitName, QStringLiteral("Vito"));
    QVERIFY(!f.doc.Saved());
    // Setting income on a non-stationary unit turns its box blue, as in the salary-only row.
    QCOMPARE(PixelAt(f.Sub(), f.BoxCorner(6, 5) + QPoint(12, 12)), QColor(0, 0, 255));
}

void TestUnitPlacementPage::deleteUnitClearsItsCell() {
    PageFixture f;
    f.AddUnit(6, 5, 1, false, false);
    f.page->DrawUnitMaps(-1, -1);
    QCOMPARE(PixelAt(f.page->MainPicture(), CellPixel(6, 5)), QColor(255, 0, 0));
    QSignalSpy changed(f.page.get(), &UnitPlacementPage::UnitsChanged);
    f.ScriptUnitDialog([](frmUnit& dialog) { dialog.PressDelete(); });
    f.page->SubMapPress(Qt::LeftButton, f.SubMapCentre(6, 5));
    QCOMPARE(f.doc.Units.Count(), 0);
    QVERIFY(!f.doc.Saved());
    QCOMPARE(changed.count(), 1);
    // After deletion the cell's block is no longer red, so the page redrew it.
    QVERIFY(PixelAt(f.page->MainPicture(), CellPixel(6, 5)) != QColor(255, 0, 0));
}

// Each row gives the point the area is centred on and a sub-map pixel that lies outside the map's
// cells.
void TestUnitPlacementPage::clickOutsideMapOpensNothing_data() {
    QTest::addColumn<QPointF>("source");
    QTest::addColumn<QPoint>("pixel");
    // The margin left of column 0 (shown from area 0, 0), and the strip past
    // the last column and the empty area beyond (area at the bottom-right).
    QTest::newRow("margin") << QPointF(0, 0) << QPoint(2, 2);
    QTest::newRow("past last column") << QPointF(2025, 1000) << QPoint(66, 60);
    QTest::newRow("beyond the map") << QPointF(2025, 2025) << QPoint(140, 140);
}

void TestUnitPlacementPage::clickOutsideMapOpensNothing() {
    QFETCH(QPointF, source);
    QFETCH(QPoint, pixel);
    PageFixture f;
    f.page->DrawUnitMaps(source.x(), source.y());
    // The pointer is moved before the press, in the same order as a real mouse.
    f.page->SubMapPointer(pixel);
    f.page->SubMapPress(Qt::LeftButton, pixel);
    QVERIFY(f.prompt.DialogNames().isEmpty());
    QVERIFY(f.doc.Saved());
}

// After moves, additions and removals the views are what a page drawing the
// same scene from scratch shows.
void TestUnitPlacementPage::redrawsMatchAFreshPage() {
    PageFixture f;
    f.AddUnit(3, 3, 1, true, true);
    f.AddUnit(8, 8, 2, false, true);
    f.page->DrawUnitMaps(-1, -1);
    // Two presses move the area twice. The units added and removed directly in the document show
    // only after the redraw that follows.
    f.page->MainViewPress(Qt::LeftButton, QPoint(30, 30));
    f.page->MainViewPress(Qt::LeftButton, QPoint(60, 45));
    f.AddUnit(12, 10, 0, true, false);
    f.doc.Units.Remove(3, 3);
    // A unit on row 20 lies under the frame's top line after the next click.
    f.AddUnit(5, 20, 1, false, false);
    f.page->DrawUnitMaps(-1, -1);
    f.page->MainViewPress(Qt::LeftButton, QPoint(20, 110));
    // The press centres the area on (300, 1650) twips, so its top is 1287.5, which is pixel 85.
    // That is CellPixel(5, 20).y() + 1, and the unit's red must still show there over the frame.
    QCOMPARE(PixelAt(f.page->MainPicture(), CellPixel(5, 20) + QPoint(1, 1)), QColor(255, 0, 0));
    // A new page on the same document, drawn once around the same point (20 × 15, 110 × 15), must
    // match both views pixel for pixel.
    UnitPlacementPage fresh(f.doc, f.prompt, nullptr);
    fresh.MapSelected();
    fresh.DrawUnitMaps(20 * 15, 110 * 15);
    QCOMPARE(f.page->MainPicture(), fresh.MainPicture());
    QCOMPARE(f.Sub(), fresh.picSubMap()->Surface().Image());
}

void TestUnitPlacementPage::mapChangedInPlaceIsDrawnAgain() {
    PageFixture f;
    const QImage before = f.page->MainPicture();
    // The map gains a start point in place, without MapSelected. The redraw alone must pick up the
    // change and match a new page.
    f.doc.Map()->AddStartPoint(2, 12);
    f.page->DrawUnitMaps(-1, -1);
    QVERIFY(f.page->MainPicture() != before);
    UnitPlacementPage fresh(f.doc, f.prompt, nullptr);
    fresh.MapSelected();
    fresh.DrawUnitMaps(0, 0);
    QCOMPARE(f.page->MainPicture(), fresh.MainPicture());
}

// Rows give the map's side in cells, whether the scroll bars and corner show, and the bars'
// maximum in pixels.
void TestUnitPlacementPage::scrollBars_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("maximum");
    // 64 cells: 64 x 60 + 151 = 3991 twips, less than the frame: hidden.
    QTest::newRow("64 x 64") << 64 << false << 0;
    // 200 cells: 810 pixels, 12150 - 4935 + 255 + 60 = 7530 twips, 502 pixels.
    QTest::newRow("200 x 200") << 200 << true << 502;
}

void TestUnitPlacementPage::scrollBars() {
    QFETCH(int, side);
    QFETCH(bool, shown);
    QFETCH(int, maximum);
    PageFixture f;
    f.doc.Map()->ChangeSize(side, side);
    // MapSelected is called again after ChangeSize, so the page lays out its frame for the new
    // size.
    f.page->MapSelected();
    f.page->DrawUnitMaps(-1, -1);
    MapCanvas* frame = f.page->picFrame();
    QCOMPARE(!frame->HorizontalBar()->isHidden(), shown);
    QCOMPARE(!frame->VerticalBar()->isHidden(), shown);
    QCOMPARE(!frame->Corner()->isHidden(), shown);
    if (!shown) return;
    QCOMPARE(frame->HorizontalBar()->maximum(), maximum);
    QCOMPARE(frame->VerticalBar()->maximum(), maximum);
    QCOMPARE(frame->HorizontalBar()->pageStep(), 20);
    // Scroll values are in pixels and move the inner view by their negative, here to (−100, −40).
    frame->HorizontalBar()->setValue(100);
    frame->VerticalBar()->setValue(40);
    QCOMPARE(frame->View()->pos(), QPoint(-100, -40));
}

QTEST_MAIN(TestUnitPlacementPage)
#include "tst_unit_placement_page.moc"
