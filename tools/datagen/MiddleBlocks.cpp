// The middle-class district: lawns, gardens and trees, cream and sand roofs.
// Its colour family is green with pale roofs.
#include "BlockCanvas.h"
#include "BlockDesigns.h"

namespace {

// The district's ground colour, passed to Make through kDistrict. The other colours are shared
// among the block painters below.
const QColor kLawn(132, 184, 96);
const QColor kDarkLawn(112, 166, 80);
const QColor kCream(238, 226, 186);
const QColor kSand(226, 196, 140);
const QColor kWhite(248, 246, 236);
const QColor kPath(214, 206, 184);
const QColor kDrive(164, 164, 156);
const QColor kWater(80, 150, 210);
const QColor kHedge(84, 140, 64);
const QColor kPool(110, 200, 230);
const QColor kLot(150, 150, 146);

// Pictures use 4 units per cell, so a 4 x 4 block is 16 units square and a 12 x 12 one is 48
// (PondPark centres on 24,24). Offsets here are from the area's top-left corner: an 8 x 6 roof, a
// garage to its right, and its drive running down to y + 13.
void OneHouse(BlockCanvas& c, int x, int y, const QColor& roof) {
    c.PitchedRoof(QRect(x + 1, y + 2, 8, 6), roof);
    c.Roof(QRect(x + 9, y + 2, 4, 5), kWhite);  // garage
    c.Fill(QRect(x + 9, y + 7, 4, 6), kDrive);
    c.Tree(x + 1, y + 10, true);
    c.Tree(x + 5, y + 11);
}

void House(BlockCanvas& c) {
    OneHouse(c, 1, 1, kCream);
}

void PocketPark(BlockCanvas& c) {
    c.Fill(c.Inner(), kDarkLawn);
    c.Disc(8, 8, 3.6, kPath);
    c.Disc(8, 8, 2.0, QColor(222, 110, 140));  // a flower bed
    c.Tree(2, 2, true);
    c.Tree(11, 2, true);
    c.Tree(2, 11, true);
    c.Tree(11, 11, true);
}

// The 32 x 16 picture holds two houses 16 units apart, one cream and one sand, split by a hedge at
// x = 16. Type 14 reuses this painter for its upright form.
void TwoHouses(BlockCanvas& c) {  // 8 x 4, drawn lying
    OneHouse(c, 1, 1, kCream);
    OneHouse(c, 17, 1, kSand);
    c.Fill(QRect(16, 2, 1, 12), kHedge);
}

void CulDeSac(BlockCanvas& c) {  // 8 x 8, headquarters on the turning circle's island
    // The stub runs from the circle down to the picture's bottom edge at 31. The lawn disc is
    // drawn over the larger path disc, leaving a ring of path 9.5 - 5.2 = 4.3 units wide.
    c.Fill(QRect(14, 24, 4, 7), kPath);
    c.Disc(16, 16, 9.5, kPath);
    c.Disc(16, 16, 5.2, kDarkLawn);
    c.PitchedRoof(QRect(2, 2, 9, 7), kCream);
    c.PitchedRoof(QRect(21, 2, 9, 7), kSand);
    c.PitchedRoof(QRect(2, 22, 9, 7), kSand);
    c.PitchedRoof(QRect(21, 22, 9, 7), kCream);
    c.Roof(QRect(13, 2, 6, 4), kWhite);
    c.Tree(3, 12, true);
    c.Tree(27, 12, true);
    c.Tree(8, 27);
    c.Tree(23, 28);
}

void School(BlockCanvas& c) {  // 8 x 8
    // Two roofs make the L: a full-width wing along the top and a wing down the left side.
    c.Roof(QRect(2, 2, 28, 7), kSand);
    c.Roof(QRect(2, 9, 8, 13), kSand);
    c.Fill(QRect(13, 12, 16, 17), QColor(150, 202, 110));  // playing field
    // The field's white outline is inset one unit, and the line at y = 20 splits it into halves.
    c.Frame(QRect(14, 13, 14, 15), kWhite);
    c.Fill(QRect(14, 20, 14, 1), kWhite);
    c.Fill(QRect(2, 24, 9, 6), kLot);
    c.Car(3, 26, false, QColor(240, 200, 40));  // a school bus
    c.Car(5, 26, false, QColor(240, 200, 40));
    c.Tree(11, 2 + 8);
}

void StripMall(BlockCanvas& c) {  // 12 x 4, drawn lying
    c.Roof(QRect(2, 2, 44, 6), kWhite);
    const QColor awnings[] = {QColor(210, 70, 60), QColor(60, 100, 200), QColor(230, 190, 50),
                              QColor(70, 160, 90)};
    // The roof is 44 units wide, room for eleven shops of 4 units each. i % 4 cycles through the
    // four awning colours, so shop 4 repeats the first colour.
    for (int i = 0; i < 11; ++i) c.Fill(QRect(3 + i * 4, 8, 3, 1), awnings[i % 4]);
    c.Fill(QRect(2, 10, 44, 4), kLot);
    // Parking marks at x = 4, 8 ... 44 along the lot's top edge, eleven in all.
    for (int x = 4; x < 45; x += 4) c.Dot(x, 10, kWhite);
    c.Car(5, 11, true, QColor(200, 60, 40));
    c.Car(13, 11, true, QColor(60, 80, 160));
    c.Car(25, 11, true, QColor(230, 230, 220));
    c.Car(37, 11, true, QColor(40, 40, 40));
}

void ShoppingPlaza(BlockCanvas& c) {  // 8 x 12, headquarters in the entrance court
    // The 48-unit-tall picture stacks the store roof (2..18), the entrance court (18..30) and the
    // car park (31..45).
    c.Roof(QRect(2, 2, 28, 16), kWhite);
    for (int x : {6, 12, 20, 26}) c.Fill(QRect(x, 6, 2, 2), QColor(180, 180, 176));
    c.Fill(QRect(2, 18, 28, 12), kPath);
    c.Roof(QRect(11, 19, 10, 10), kSand);
    c.Tree(3, 21, true);
    c.Tree(26, 21, true);
    c.Fill(QRect(2, 31, 28, 14), kLot);
    // Three rows of nine marks each, at x = 3, 6 ... 27.
    for (int y : {33, 38, 43})
        for (int x = 3; x < 29; x += 3) c.Dot(x, y, kWhite);
    c.Car(4, 34, true, QColor(200, 60, 40));
    c.Car(10, 39, true, QColor(60, 80, 160));
    c.Car(19, 34, true, QColor(230, 230, 220));
    c.Car(25, 39, true, QColor(90, 60, 30));
}

void GardenFlats(BlockCanvas& c) {  // 12 x 8, headquarters in the garden
    c.PitchedRoof(QRect(2, 2, 16, 8), kCream);
    c.PitchedRoof(QRect(30, 2, 16, 8), kCream);
    c.PitchedRoof(QRect(2, 22, 16, 8), kSand);
    c.PitchedRoof(QRect(30, 22, 16, 8), kSand);
    c.Fill(QRect(2, 15, 44, 2), kPath);
    // The white central roof straddles the path, between the four houses.
    c.Roof(QRect(20, 11, 8, 10), kWhite);
    c.Tree(21, 3, true);
    c.Tree(25, 6);
    c.Tree(5, 12);
    c.Tree(40, 18, true);
    c.Tree(22, 26, true);
}

void PondPark(BlockCanvas& c) {  // 12 x 12
    c.Fill(c.Inner(), kDarkLawn);
    // Lawn drawn over a slightly larger path disc leaves a path ring 1.2 units wide. The two
    // overlapping water discs make an irregular pond, and the white dot at 25,25 lies inside the
    // larger one.
    c.Disc(24, 24, 15, kPath);
    c.Disc(24, 24, 13.8, kDarkLawn);
    c.Disc(26, 27, 8, kWater);
    c.Disc(20, 22, 5, kWater);
    c.Dot(25, 25, kWhite);  // a duck
    const int trees[][2] = {{3, 3},  {8, 5},   {4, 10},  {40, 4}, {36, 3},  {42, 10}, {3, 38},
                            {8, 42}, {40, 40}, {35, 43}, {15, 8}, {32, 10}, {12, 36}, {42, 28}};
    for (const auto& t : trees) c.Tree(t[0], t[1], true);
}

void Estate(BlockCanvas& c) {  // 12 x 12, headquarters on the mansion
    // The hedge frame runs from 2 to 46 around the 48-unit picture. The drive enters at its bottom
    // centre, from 22 to 26.
    c.Frame(QRect(2, 2, 44, 44), kHedge);
    c.Fill(QRect(22, 30, 4, 16), kPath);  // drive
    c.Roof(QRect(12, 10, 24, 20), kWhite);
    c.Roof(QRect(6, 12, 6, 14), kCream);
    c.Roof(QRect(36, 12, 6, 14), kCream);
    c.Fill(QRect(30, 34, 10, 6), kPath);
    // The pool sits one unit inside a paved surround.
    c.Fill(QRect(31, 35, 8, 4), kPool);
    const int trees[][2] = {{5, 4},  {14, 4},  {30, 4},  {40, 5},
                            {5, 32}, {10, 40}, {40, 42}, {14, 34}};
    for (const auto& t : trees) c.Tree(t[0], t[1], true);
}

// 'M' is the same character as CityPlanner::kMiddle.
const BlockDesigns::District kDistrict{'M', kLawn};

}  // namespace

namespace BlockDesigns {

std::vector<BlockDesign> Middle() {
    // Type numbers run from 12 to 23 without gaps. The lying and upright pairs (15/14 and 19/18)
    // share a painter with width and height swapped, and only the upright one passes a second true
    // flag. The blocks that pass a first true flag are the ones whose painters mention a
    // headquarters.
    return {
        Make(kDistrict, 12, 4, 4, "House", "a family house with garage and trees", House),
        Make(kDistrict, 13, 4, 4, "Pocket park", "trees round a flower bed", PocketPark),
        Make(kDistrict, 14, 4, 8, "Two houses", "two houses with gardens, upright", TwoHouses,
             false, true),
        Make(kDistrict, 15, 8, 4, "Two houses", "two houses with gardens", TwoHouses),
        Make(kDistrict, 16, 8, 8, "Cul-de-sac", "four houses round a turning circle", CulDeSac,
             true),
        Make(kDistrict, 17, 8, 8, "School", "L-shaped school, playing field, bus", School),
        Make(kDistrict, 18, 4, 12, "Strip mall", "shops with awnings and parking, upright",
             StripMall, false, true),
        Make(kDistrict, 19, 12, 4, "Strip mall", "shops with awnings and parking", StripMall),
        Make(kDistrict, 20, 8, 12, "Shopping plaza", "big store, entrance court, car park",
             ShoppingPlaza, true),
        Make(kDistrict, 21, 12, 8, "Garden flats", "four apartment houses round a garden",
             GardenFlats, true),
        Make(kDistrict, 22, 12, 12, "Park", "park with a pond, paths and trees", PondPark),
        Make(kDistrict, 23, 12, 12, "Estate", "mansion with wings, pool and hedge", Estate, true),
    };
}

}  // namespace BlockDesigns
