// The slum district: dirt yards, brick and tar-paper roofs, rust and scrap.
// Its colour family is brown, rust and ochre.
#include "BlockCanvas.h"
#include "BlockDesigns.h"

namespace {

// The district's colours; the pictures draw with them unchanged, so a shade change here shows up
// in every block below that uses it.
const QColor kDirt(150, 118, 82);
const QColor kDarkDirt(128, 100, 70);
const QColor kBrick(142, 74, 54);
const QColor kTar(92, 80, 72);
const QColor kRust(170, 98, 58);
const QColor kTin(178, 154, 116);
const QColor kConcrete(128, 116, 104);
const QColor kTrash(104, 96, 80);
const QColor kScrub(118, 124, 64);
const QColor kAsphalt(88, 84, 80);
const QColor kRail(66, 58, 54);
const QColor kTie(112, 86, 62);

// Puts one pixel per listed point; the colour defaults to kTrash, so callers pass a colour only
// for debris of another kind.
void Litter(BlockCanvas& c, std::initializer_list<QPoint> dots, const QColor& colour = kTrash) {
    for (const QPoint& p : dots) c.Dot(p.x(), p.y(), colour);
}

// Chimneys are litter in one fixed near-black brown, so roofs drawn before them keep their colour
// around each dot.
void Chimneys(BlockCanvas& c, std::initializer_list<QPoint> dots) {
    Litter(c, dots, QColor(54, 44, 40));
}

// A 4 x 4 block is a 16 x 16 picture (four pixels per cell), so the four roofs keep to pixels 2 to
// 13 and leave the one-pixel road ring and a dirt margin free.
void Shacks(BlockCanvas& c) {
    c.Roof(QRect(2, 2, 5, 4), kTin);
    c.Roof(QRect(9, 2, 5, 6), kRust);
    c.Roof(QRect(2, 8, 5, 6), kTar);
    c.Roof(QRect(9, 10, 5, 4), kTin);
    Litter(c, {{7, 7}, {8, 12}, {4, 7}, {13, 8}});
}

// The order matters: the dirt fill goes first, then the fence and wrecks on top; filling last
// would cover them.
void JunkYard(BlockCanvas& c) {
    c.Fill(c.Inner(), kDarkDirt);
    c.Frame(QRect(2, 2, 12, 12), QColor(86, 72, 58));  // a fence
    c.Fill(QRect(4, 4, 3, 2), kRust);                  // car wrecks
    c.Fill(QRect(9, 4, 2, 3), QColor(84, 92, 108));
    c.Fill(QRect(4, 9, 2, 3), QColor(120, 60, 50));
    Litter(c, {{8, 9}, {9, 10}, {10, 9}, {11, 11}, {9, 11}, {7, 11}, {12, 7}}, kConcrete);
    Litter(c, {{8, 7}, {10, 12}, {5, 7}});
}

// The picture is 32 x 16; the same function also draws the upright 4 x 8 entry in Slum(), which
// passes false and true to Make.
void TenementRow(BlockCanvas& c) {  // 8 x 4, drawn lying
    c.Roof(QRect(2, 2, 13, 8), kBrick);
    c.Roof(QRect(16, 2, 14, 8), kTar);
    Chimneys(c, {{5, 4}, {11, 4}, {20, 4}, {26, 5}});
    c.Fill(QRect(2, 11, 28, 3), kDarkDirt);  // back yards
    Litter(c, {{4, 12}, {9, 12}, {14, 11}, {22, 12}, {27, 13}});
    c.Fill(QRect(15, 10, 1, 4), QColor(86, 72, 58));  // a fence between yards
}

// Brick rows fill pixel rows 2 to 9 and 22 to 29; the tar wings close the gap in rows 10 to 21,
// leaving the warehouse square at 11 to 20 in the middle.
void Courtyard(BlockCanvas& c) {  // 8 x 8, headquarters in the courtyard
    c.Roof(QRect(2, 2, 28, 8), kBrick);
    c.Roof(QRect(2, 22, 28, 8), kBrick);
    c.Roof(QRect(2, 10, 8, 12), kTar);
    c.Roof(QRect(22, 10, 8, 12), kTar);
    Chimneys(c, {{6, 5}, {14, 5}, {24, 5}, {8, 25}, {20, 26}});
    c.Roof(QRect(11, 11, 10, 10), kRust);  // the gang's old warehouse
}

void PawnStreet(BlockCanvas& c) {  // 8 x 8
    const QColor shops[] = {kBrick, kRust, kTin, kTar};
    // Shops stand at x 2, 9, 16 and 23, six pixels wide, so a one-pixel gap is left at x 8, 15 and
    // 22 and the last ends at 28.
    for (int i = 0; i < 4; ++i) c.Roof(QRect(2 + i * 7, 2, 6, 8), shops[i]);
    c.Fill(QRect(2, 12, 14, 18), kAsphalt);  // parking lot
    c.Car(4, 14, false, QColor(200, 60, 40));
    c.Car(10, 17, false, QColor(70, 90, 160));
    c.Car(5, 24, false, QColor(220, 200, 90));
    c.Roof(QRect(18, 13, 12, 16), kBrick);              // the bar
    c.Fill(QRect(20, 15, 3, 1), QColor(230, 60, 170));  // neon sign
    Litter(c, {{17, 11}, {19, 11}, {28, 11}});
}

// The picture is 48 x 16: nine five-pixel roofs from x 2 end at 46, one short of the road ring at
// 47.
void RowHouses(BlockCanvas& c) {  // 12 x 4, drawn lying
    const QColor roofs[] = {kBrick, kTar, kRust, kTin};
    for (int i = 0; i < 9; ++i) {
        c.Roof(QRect(2 + i * 5, 2, 5, 8), roofs[i % 4]);
        c.Dot(3 + i * 5, 11, kTrash);
    }
    c.Fill(QRect(2, 11, 44, 3), kDarkDirt);
    // Fences stand on the first column of houses 1 to 8 (x 7, 12, ..., 42), one between each pair
    // of neighbours' yards.
    for (int i = 1; i < 9; ++i) c.Fill(QRect(2 + i * 5, 11, 1, 3), QColor(86, 72, 58));
}

void Sweatshop(BlockCanvas& c) {  // 8 x 12, headquarters in the yard
    c.Roof(QRect(2, 2, 28, 16), kRust);
    // Darker stripes at y 4, 7, 10, 13 and 16 give the sawtooth look across the 28-pixel roof.
    for (int y = 4; y < 17; y += 3) c.Fill(QRect(3, y, 26, 1), Shade::Darker(kRust, 35));
    c.Fill(QRect(2, 19, 28, 11), kDarkDirt);  // loading yard
    c.Roof(QRect(11, 19, 10, 10), kConcrete);
    c.Roof(QRect(2, 31, 13, 14), kTar);
    c.Roof(QRect(17, 31, 13, 8), kBrick);
    c.Fill(QRect(17, 41, 12, 4), kAsphalt);
    c.Car(19, 42, false, QColor(210, 210, 200));
    c.Car(24, 42, false, QColor(90, 110, 70));
    Litter(c, {{4, 22}, {6, 27}, {25, 22}, {27, 26}});
}

// The picture is 48 x 32; the sheds stand in the band between the two tracks.
void RailYard(BlockCanvas& c) {  // 12 x 8, headquarters between the sheds
    // Each track takes three rows: rails at y - 1 and y + 1, with ties every other pixel from x 1
    // to 45 under them. For y 28 that is rows 27 to 29, clear of the ring at 31.
    for (int y : {3, 28}) {
        for (int x = 1; x < 47; x += 2) c.Fill(QRect(x, y - 1, 1, 3), kTie);
        c.Fill(QRect(1, y - 1, 46, 1), kRail);
        c.Fill(QRect(1, y + 1, 46, 1), kRail);
    }
    c.Roof(QRect(2, 7, 16, 18), kTin);
    c.Roof(QRect(30, 7, 16, 18), kRust);
    for (int x = 4; x < 17; x += 3) c.Fill(QRect(x, 8, 1, 16), Shade::Darker(kTin, 15));
    c.Roof(QRect(20, 11, 8, 10), kConcrete);
    Litter(c, {{19, 8}, {28, 9}, {19, 23}, {28, 23}});
}

// Six towers frame a 22-pixel yard from 13 to 34, with the hall centred at 19 to 28 in the 48 x 48
// picture.
void Projects(BlockCanvas& c) {  // 12 x 12, headquarters in the middle
    const QColor slab(124, 110, 96);
    const QColor window(96, 84, 72);
    c.Tower(QRect(3, 3, 16, 8), slab, window);
    c.Tower(QRect(29, 3, 16, 8), slab, window);
    c.Tower(QRect(3, 37, 16, 8), slab, window);
    c.Tower(QRect(29, 37, 16, 8), slab, window);
    c.Tower(QRect(3, 13, 7, 22), slab, window);
    c.Tower(QRect(38, 13, 7, 22), slab, window);
    c.Fill(QRect(13, 13, 22, 22), kDarkDirt);
    c.Roof(QRect(19, 19, 10, 10), kBrick);  // community hall
    c.Fill(QRect(13, 30, 5, 4), kAsphalt);  // basketball court
    c.Dot(15, 31, QColor(220, 120, 40));
    Litter(c, {{14, 15}, {32, 16}, {33, 31}, {12, 24}}, kScrub);
}

void VacantLot(BlockCanvas& c) {  // 8 x 8
    c.Fill(QRect(3, 3, 14, 12), kDarkDirt);
    c.Frame(QRect(4, 4, 12, 10), QColor(60, 50, 45));  // burnt-out walls
    Litter(c, {{7, 7}, {8, 9}, {11, 8}, {12, 11}}, QColor(60, 50, 45));
    c.Roof(QRect(21, 4, 7, 6), kTin);
    // Adding y % 3 staggers the rows: y 19 shifts by 1, y 23 by 2 and y 27 by 0, so the farthest
    // dot is 27 + 2 = 29, inside the 32-pixel picture's ring.
    for (int x : {5, 9, 14, 20, 24, 27})
        for (int y : {19, 23, 27}) c.Dot(x + (y % 3), y, kScrub);
    c.Fill(QRect(22, 20, 3, 3), QColor(50, 46, 44));  // a tyre pile
    c.Dot(23, 21, kDirt);
    Litter(c, {{18, 14}, {10, 18}, {26, 15}});
}

void Factory(BlockCanvas& c) {  // 12 x 12, headquarters on the factory floor
    // The dirt covers pixels 2 to 45, everything inside the road ring and its one-pixel margin;
    // later shapes are drawn over it.
    c.Fill(QRect(2, 2, 44, 44), kDarkDirt);
    c.Roof(QRect(14, 14, 20, 20), kConcrete);
    c.Roof(QRect(3, 3, 24, 9), kRust);
    for (int x = 5; x < 26; x += 3) c.Fill(QRect(x, 4, 1, 7), Shade::Darker(kRust, 35));
    // The darker outer disc of radius 3.6 goes first and the tin disc of 2.4 over it, leaving a
    // dark rim; swapping the calls would hide the top.
    for (double cx : {35.0, 42.0}) {  // storage tanks
        c.Disc(cx, 8, 3.6, Shade::Darker(kTin, 25));
        c.Disc(cx, 8, 2.4, kTin);
    }
    for (double cy : {37.0, 42.0}) {  // smokestacks
        c.Disc(8, cy, 2.2, QColor(60, 52, 48));
        // The dark dot sits one pixel up and left of each stack's centre.
        c.Dot(7, int(cy) - 1, QColor(30, 26, 24));
    }
    c.Roof(QRect(36, 16, 9, 28), kBrick);
    c.Fill(QRect(16, 37, 18, 8), kAsphalt);
    c.Car(18, 39, false, QColor(200, 180, 60));
    c.Car(23, 41, false, QColor(120, 40, 40));
    Litter(c, {{5, 18}, {9, 24}, {4, 30}, {12, 16}, {30, 36}});
}

// 'S' is the first of the "SMC" letters that the catalogue check in main.cpp maps to classes 1 to
// 3.
const BlockDesigns::District kDistrict{'S', kDirt};

}  // namespace

namespace BlockDesigns {

// Type numbers must not clash with other districts: main.cpp wants types 0 to 37 across all
// designs, and sizes that are multiples of 4 from 4 to 12. Each picture passed in must be the
// width and height given here times four. The trailing true falls on exactly the drawings noted as
// holding headquarters.
std::vector<BlockDesign> Slum() {
    return {
        Make(kDistrict, 0, 4, 4, "Shacks", "four tin and tar-paper shacks on dirt", Shacks),
        Make(kDistrict, 1, 4, 4, "Junk yard", "fenced scrap yard with car wrecks", JunkYard),
        Make(kDistrict, 2, 4, 8, "Tenement row", "two tenements with back yards, upright",
             TenementRow, false, true),
        Make(kDistrict, 3, 8, 4, "Tenement row", "two tenements with back yards", TenementRow),
        Make(kDistrict, 4, 8, 8, "Tenement courtyard", "tenements around a courtyard warehouse",
             Courtyard, true),
        Make(kDistrict, 5, 8, 8, "Pawn street", "pawn shops, a bar with neon sign, parking lot",
             PawnStreet),
        Make(kDistrict, 6, 4, 12, "Row houses", "nine narrow row houses, upright", RowHouses, false,
             true),
        Make(kDistrict, 7, 12, 4, "Row houses", "nine narrow row houses with yards", RowHouses),
        Make(kDistrict, 8, 8, 12, "Sweatshop", "sawtooth-roof factory and loading yard", Sweatshop,
             true),
        Make(kDistrict, 9, 12, 8, "Rail yard", "two sheds between railway tracks", RailYard, true),
        Make(kDistrict, 10, 12, 12, "Housing projects", "concrete slabs around a community hall",
             Projects, true),
        Make(kDistrict, 11, 8, 8, "Vacant slum lot", "burnt-out ruin, scrub and a tyre pile",
             VacantLot),
        Make(kDistrict, 37, 12, 12, "Old factory", "factory with storage tanks and smokestacks",
             Factory, true),
    };
}

}  // namespace BlockDesigns
