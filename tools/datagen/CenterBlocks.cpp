// The center district: paved plazas, glass towers and stone public buildings.
// Its colour family is blue, slate and lavender.
#include "BlockCanvas.h"
#include "BlockDesigns.h"

namespace {

// The ground of every design made through kDistrict, showing wherever the art leaves it uncovered.
const QColor kPavement(166, 170, 196);
const QColor kGlass(52, 72, 132);
const QColor kGlassWindows(110, 140, 200);
const QColor kTeal(40, 110, 130);
const QColor kTealWindows(100, 180, 190);
const QColor kSlate(76, 80, 104);
const QColor kStone(150, 160, 196);
const QColor kPlaza(216, 204, 172);
const QColor kWater(80, 150, 210);
const QColor kAtrium(130, 196, 226);
const QColor kCopper(90, 160, 140);

void Planter(BlockCanvas& c, int x, int y) {
    c.Tree(x, y);
}

void Office(BlockCanvas& c) {
    // On the 16-pixel canvas the tower spans 2 to 13, leaving one pavement pixel on each side
    // between it and the road ring.
    c.Tower(QRect(2, 2, 12, 12), kGlass, kGlassWindows);
}

void Fountain(BlockCanvas& c) {
    c.Fill(c.Inner(), kPlaza);
    // Both discs are centred on the corner between pixels 7 and 8, so the stone shows as a ring
    // about 1.3 pixels wide round the water.
    c.Disc(8, 8, 4.6, kStone);
    c.Disc(8, 8, 3.3, kWater);
    c.Dot(7, 7, QColor(230, 240, 250));
    Planter(c, 1, 1);
    Planter(c, 13, 1);
    Planter(c, 1, 13);
    Planter(c, 13, 13);
}

void SlimTower(BlockCanvas& c) {  // 8 x 4, drawn lying
    // The canvas is 32 by 16 for both type 27, which is 8 by 4, and type 26, which is 4 by 8,
    // drawn lying and transposed afterwards.
    c.Tower(QRect(2, 2, 28, 12), kTeal, kTealWindows);
    c.Roof(QRect(12, 5, 8, 6), kSlate);
}

void BigTower(BlockCanvas& c) {  // 8 x 8, headquarters on the roof
    c.Tower(QRect(2, 2, 28, 28), kGlass, kGlassWindows);
    // The centre sites of an 8 by 8 block cover pixels 12 to 19 both ways, so this roof, 10 to 21,
    // shows a slate border round the site pads.
    c.Roof(QRect(10, 10, 12, 12), kSlate);
}

void Hotel(BlockCanvas& c) {  // 8 x 8, headquarters on the middle wing
    c.Fill(c.Inner(), kPlaza);
    c.Tower(QRect(2, 2, 8, 28), kStone, Shade::Lighter(kStone, 40));
    c.Tower(QRect(22, 2, 8, 28), kStone, Shade::Lighter(kStone, 40));
    // The middle wing spans x 10 to 21 and y 11 to 20, holding the site pixels 12 to 19 both ways;
    // the pool lies below it.
    c.Roof(QRect(10, 11, 12, 10), kSlate);
    c.Fill(QRect(12, 23, 8, 5), kWater);
    c.Fill(QRect(13, 24, 6, 3), QColor(110, 200, 230));
    c.Fill(QRect(13, 3, 6, 2), QColor(180, 40, 60));  // the awning over the entrance
}

void Bank(BlockCanvas& c) {  // 8 x 12, headquarters on the vault roof
    // On the 32 by 48 canvas the sites are cells (3, 5) to (4, 6), pixels x 12 to 19 and y 20 to
    // 27, inside the vault roof at x 9 to 22, y 17 to 30.
    c.Roof(QRect(3, 3, 26, 31), kStone);
    c.Roof(QRect(9, 17, 14, 14), kSlate);
    for (int x = 4; x < 28; x += 3) c.Fill(QRect(x, 35, 2, 4), Shade::Lighter(kStone, 45));
    c.Fill(QRect(3, 39, 26, 1), Shade::Darker(kStone, 25));
    c.Fill(QRect(2, 40, 28, 6), kPlaza);  // steps
    for (int y = 41; y < 46; y += 2) c.Fill(QRect(3, y, 26, 1), Shade::Darker(kPlaza, 10));
}

void CityHall(BlockCanvas& c) {  // 12 x 8, headquarters under the dome
    c.Fill(QRect(2, 25, 44, 5), kPlaza);
    c.Roof(QRect(3, 3, 42, 21), kStone);
    c.Roof(QRect(3, 3, 10, 21), Shade::Darker(kStone, 10));
    c.Roof(QRect(35, 3, 10, 21), Shade::Darker(kStone, 10));
    // The sites of a 12 by 8 block are pixels x 20 to 27, y 12 to 19; every site pixel centre lies
    // within 5 pixels of the dome centre (24, 16), inside the copper disc of radius 6.2.
    c.Disc(24, 16, 7.5, Shade::Darker(kCopper, 25));
    c.Disc(24, 16, 6.2, kCopper);
    c.Dot(24, 27, QColor(200, 40, 40));  // the flag
    c.Tree(5, 26);
    c.Tree(41, 26);
}

void Skyscrapers(BlockCanvas& c) {  // 12 x 12, headquarters on the atrium
    c.Tower(QRect(3, 3, 16, 16), kGlass, kGlassWindows);
    c.Tower(QRect(29, 3, 16, 16), kTeal, kTealWindows);
    c.Tower(QRect(3, 29, 16, 16), kTeal, kTealWindows);
    c.Tower(QRect(29, 29, 16, 16), kGlass, kGlassWindows);
    // The atrium overlaps each tower by two pixels and is drawn after them, so it covers their
    // inner corners; it holds the site pixels 20 to 27 both ways.
    c.Roof(QRect(17, 17, 14, 14), kAtrium);
    for (int i = 19; i < 30; i += 3) c.Fill(QRect(i, 18, 1, 12), Shade::Darker(kAtrium, 15));
}

void CentralSquare(BlockCanvas& c) {  // 12 x 12
    c.Fill(c.Inner(), kPlaza);
    // Grid lines fall at 4, 10, 16, 22, 28, 34 and 40 each way, running from 1 to 46 inside the
    // ring.
    for (int i = 4; i < 45; i += 6) {
        c.Fill(QRect(i, 1, 1, 46), Shade::Darker(kPlaza, 8));
        c.Fill(QRect(1, i, 46, 1), Shade::Darker(kPlaza, 8));
    }
    c.Disc(24, 24, 9, kStone);
    c.Disc(24, 24, 7.5, kWater);
    c.Disc(24, 24, 2.2, kStone);
    // Trees stand at 5, 12, 19, 26, 33 and 40 along each side; those at 43 end at pixel 44, short
    // of the ring at 47.
    for (int i = 5; i < 44; i += 7) {
        c.Tree(i, 3);
        c.Tree(i, 43);
        c.Tree(3, i);
        c.Tree(43, i);
    }
    c.Fill(QRect(10, 10, 3, 3), kSlate);  // monuments
    c.Fill(QRect(35, 35, 3, 3), kSlate);
}

void Boulevard(BlockCanvas& c) {  // 12 x 4, drawn lying
    const QColor fronts[] = {kStone, kGlass, kSlate, kTeal};
    for (int i = 0; i < 4; ++i) c.Roof(QRect(2 + i * 11, 2, 11, 8), fronts[i]);
    c.Fill(QRect(1, 10, 46, 5), kPlaza);
    for (int i = 0; i < 11; ++i)
        c.Fill(QRect(3 + i * 4, 10, 3, 1), i % 2 ? QColor(180, 40, 60) : QColor(230, 190, 50));
    for (int x = 4; x < 46; x += 6) c.Tree(x, 12);
}

const BlockDesigns::District kDistrict{'C', kPavement};

}  // namespace

namespace BlockDesigns {

// Types 26 and 35 are the upright twins of 27 and 36, sharing their paint function with lying set.
// Only types 28 to 32 get headquarters sites; type 34, the empty lot, comes from EmptyLot.
std::vector<BlockDesign> Center() {
    return {
        Make(kDistrict, 24, 4, 4, "Office", "a small glass office building", Office),
        Make(kDistrict, 25, 4, 4, "Fountain plaza", "paved plaza with a fountain", Fountain),
        Make(kDistrict, 26, 4, 8, "Slim tower", "teal glass tower, upright", SlimTower, false,
             true),
        Make(kDistrict, 27, 8, 4, "Slim tower", "teal glass tower", SlimTower),
        Make(kDistrict, 28, 8, 8, "Office tower", "big glass tower with roof plant", BigTower,
             true),
        Make(kDistrict, 29, 8, 8, "Hotel", "H-shaped hotel with pool", Hotel, true),
        Make(kDistrict, 30, 8, 12, "Bank", "stone bank with columns and steps", Bank, true),
        Make(kDistrict, 31, 12, 8, "City hall", "city hall with copper dome and flag", CityHall,
             true),
        Make(kDistrict, 32, 12, 12, "Skyscrapers", "four towers round a glass atrium", Skyscrapers,
             true),
        Make(kDistrict, 33, 12, 12, "Central square", "great square with fountain and trees",
             CentralSquare),
        Make(kDistrict, 35, 4, 12, "Boulevard", "shops with awnings on a tree-lined walk, upright",
             Boulevard, false, true),
        Make(kDistrict, 36, 12, 4, "Boulevard", "shops with awnings on a tree-lined walk",
             Boulevard),
    };
}

}  // namespace BlockDesigns
