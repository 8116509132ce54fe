/*
 * Draws the player panel pictures with QPainter: a strip of seven cartoon faces and a small
 * headquarters building. Each face is fixed data in a Face record. PaintFace turns a record into a
 * picture by painting the backdrop, shoulders, head, eyes, facial marks, mouth and hat in that
 * order, so later parts cover earlier ones. FaceStrip places the seven records side by side at a
 * fixed step. It translates and clips the painter for each face, so every helper draws in the same
 * 84 x 95 local coordinates.
 */
#include "PortraitPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// How one player type looks; the painter draws every face from these traits.
struct Face {
    QColor backdrop;
    QColor skin;
    QColor hair;
    enum Hat { NoHat, Fedora, Cap, Bandana } hat = NoHat;
    // Mood picks the eye shape, brow tilt and mouth, and also recolours the fedora and the cap.
    enum Mood { Smug, Eager, Nervous, Plain, Hard, Glum, Furious } mood = Plain;
    bool glasses = false;
    bool stubble = false;
    bool scar = false;
    bool moustache = false;
    QColor collar;
    // An invalid tie colour means an open collar: Shoulders then draws neither the shirt front nor
    // the tie.
    QColor tie;
};

// Entries follow the aggregate order backdrop, skin, hair, hat, mood, glasses, stubble, scar,
// moustache, collar, tie. Entry t is drawn as face t of the strip.
const Face kFaces[7] = {
    // Human: the boss in a fedora, suit and red tie.
    {QColor(226, 190, 96), QColor(232, 190, 150), QColor(60, 40, 30), Face::Fedora, Face::Smug,
     false, false, false, false, QColor(40, 40, 50), QColor(190, 30, 40)},
    // Computer Recruit: young and eager, in a flat cap.
    {QColor(150, 200, 130), QColor(240, 200, 160), QColor(150, 90, 40), Face::Cap, Face::Eager,
     false, false, false, false, QColor(110, 90, 70), QColor()},
    // Computer Rookie: wide-eyed and sweating.
    {QColor(150, 190, 230), QColor(236, 196, 156), QColor(220, 180, 90), Face::NoHat, Face::Nervous,
     false, false, false, false, QColor(70, 90, 140), QColor(60, 120, 200)},
    // Computer Amateur: glasses, a plain smile.
    {QColor(214, 196, 160), QColor(220, 176, 136), QColor(90, 60, 40), Face::NoHat, Face::Plain,
     true, false, false, false, QColor(120, 120, 110), QColor(90, 130, 80)},
    // Computer Veteran: grey hair, moustache, a scar.
    {QColor(130, 140, 160), QColor(206, 160, 124), QColor(170, 170, 170), Face::Fedora, Face::Hard,
     false, false, true, true, QColor(30, 30, 34), QColor(120, 120, 130)},
    // Computer Broke: stubble, a shabby cap, down on his luck.
    {QColor(160, 136, 110), QColor(214, 170, 130), QColor(80, 70, 60), Face::Cap, Face::Glum, false,
     true, false, false, QColor(120, 100, 80), QColor()},
    // Computer Berserker: red-faced and shouting, in a bandana.
    {QColor(210, 80, 70), QColor(230, 150, 120), QColor(30, 20, 20), Face::Bandana, Face::Furious,
     false, true, false, false, QColor(50, 50, 50), QColor()},
};

void Shoulders(QPainter& p, const Face& f) {
    p.setPen(Qt::NoPen);
    p.setBrush(f.collar);
    // The collar ellipse reaches down to y = 124, past the 95-pixel face; the clip set in
    // FaceStrip cuts it off at the bottom edge.
    p.drawEllipse(QRectF(6, 74, 72, 50));
    p.setBrush(f.skin);
    p.drawRect(QRectF(35, 62, 14, 16));  // neck
    if (f.tie.isValid()) {
        p.setBrush(QColor(245, 245, 240));
        // A white shirt triangle under the tie, both starting at the collar line.
        QPolygonF shirt({QPointF(32, 76), QPointF(52, 76), QPointF(42, 95)});
        p.drawPolygon(shirt);
        p.setBrush(f.tie);
        QPolygonF tie({QPointF(40, 78), QPointF(44, 78), QPointF(46, 95), QPointF(38, 95)});
        p.drawPolygon(tie);
    }
}

void Head(QPainter& p, const Face& f) {
    p.setPen(QPen(QColor(90, 60, 40), 1));
    p.setBrush(f.skin);
    // The head ellipse is centred at 42,43 with radii 20 and 25. The ears, drawn after it, overlap
    // its sides.
    p.drawEllipse(QRectF(22, 18, 40, 50));
    p.drawEllipse(QRectF(18, 38, 7, 11));  // ears
    p.drawEllipse(QRectF(59, 38, 7, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(f.hair);
    QPainterPath hair;
    // The hair is a filled crescent: an outer curve over the crown from 22,40 to 62,40, then a
    // lower inner curve back to the start.
    hair.moveTo(22, 40);
    hair.cubicTo(20, 14, 64, 14, 62, 40);
    hair.cubicTo(58, 28, 28, 28, 22, 40);
    p.drawPath(hair);
    if (f.stubble) {
        // Stubble: dark specks over the jaw.
        p.setBrush(f.hair.darker(110));
        // Specks sit on rows 52, 55 ... 64, with odd rows shifted by 2 so they stagger. They are
        // kept inside an ellipse centred at 42,43 with radii 18 and 25, just within the head.
        // Example: at 27,52, dx = -0.83 and dy = 0.36 give 0.82 < 0.95, so the speck is drawn; at
        // 27,64, dy = 0.84 gives 1.40, so it is skipped.
        for (int y = 52; y < 66; y += 3)
            for (int x = 27 + (y % 2) * 2; x < 58; x += 4) {
                const double dx = (x - 42) / 18.0, dy = (y - 43) / 25.0;
                if (dx * dx + dy * dy < 0.95) p.drawEllipse(QRectF(x, y, 1.4, 1.4));
            }
    }
}

void Hat(QPainter& p, const Face& f) {
    p.setPen(Qt::NoPen);
    if (f.hat == Face::Fedora) {
        // A fedora worn with the Hard mood gets brown felt; any other fedora gets dark grey felt.
        const QColor felt = f.mood == Face::Hard ? QColor(70, 60, 50) : QColor(50, 50, 60);
        p.setBrush(felt);
        p.drawEllipse(QRectF(12, 24, 60, 12));
        p.drawRoundedRect(QRectF(24, 6, 36, 24), 8, 8);
        p.setBrush(QColor(20, 20, 20));
        p.drawRect(QRectF(24, 22, 36, 5));
    } else if (f.hat == Face::Cap) {
        p.setBrush(f.mood == Face::Glum ? QColor(100, 90, 70) : QColor(80, 110, 150));
        // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock, so 0 to
        // 180 * 16 is the ellipse's upper half, the cap's crown.
        p.drawChord(QRectF(21, 14, 42, 30), 0, 180 * 16);
        p.drawEllipse(QRectF(40, 24, 28, 8));  // peak
        if (f.mood == Face::Glum) {
            p.setBrush(QColor(150, 120, 80));
            p.drawRect(QRectF(30, 18, 7, 6));  // a patch
        }
    } else if (f.hat == Face::Bandana) {
        p.setBrush(QColor(160, 20, 30));
        p.drawChord(QRectF(21, 16, 42, 30), 0, 180 * 16);
        p.drawRect(QRectF(21, 28, 42, 4));
        p.drawEllipse(QRectF(60, 26, 10, 6));  // the knot
    }
}

void Eyes(QPainter& p, const Face& f) {
    // Nervous eyes are widened to 9. Hard and Glum eyes are squeezed to a slit 3.5 high. Pupils
    // keep one size for every mood.
    const double size = f.mood == Face::Nervous ? 9 : 7;
    const double y = 40;
    p.setPen(Qt::NoPen);
    for (double x : {33.0, 51.0}) {
        p.setBrush(Qt::white);
        if (f.mood == Face::Hard || f.mood == Face::Glum) {
            p.drawEllipse(QRectF(x - size / 2, y - 1.5, size, 3.5));
        } else {
            p.drawEllipse(QRectF(x - size / 2, y - size / 2, size, size));
        }
        p.setBrush(QColor(40, 30, 20));
        p.drawEllipse(QRectF(x - 1.8, y - 1.5, 3.6, 3.6));
    }
    QPen brow(f.hair.darker(130), 2.2);
    brow.setCapStyle(Qt::RoundCap);
    p.setPen(brow);
    // A positive tilt lowers the brows' inner ends (at x 38 and 46) by 5 and raises the outer ends
    // by 5, giving an angry frown. Nervous's -3 does the opposite, a worried look.
    const double tilt = f.mood == Face::Furious ? 5 : f.mood == Face::Nervous ? -3 : 0;
    p.drawLine(QPointF(28, 33 - tilt), QPointF(38, 33 + tilt));
    p.drawLine(QPointF(46, 33 + tilt), QPointF(56, 33 - tilt));
    if (f.glasses) {
        p.setPen(QPen(QColor(30, 30, 30), 1.6));
        p.setBrush(Qt::NoBrush);
        // The lenses are centred on the eyes at 33 and 51 and joined by a bridge from 39 to 45.
        p.drawEllipse(QRectF(27, 35, 12, 10));
        p.drawEllipse(QRectF(45, 35, 12, 10));
        p.drawLine(QPointF(39, 39), QPointF(45, 39));
    }
}

void Mouth(QPainter& p, const Face& f) {
    QPen pen(QColor(110, 40, 40), 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (f.mood) {
        case Face::Smug:
            // An arc starting at 200° and spanning 110° covers only the lower left of the ellipse,
            // a lopsided smirk. Plain's 200° over 140° is centred on the bottom, a smile. Glum's
            // 20° over 140° is the upper arc, a frown.
            p.drawArc(QRectF(34, 48, 18, 10), 200 * 16, 110 * 16);
            break;
        case Face::Eager:
            p.setBrush(Qt::white);
            // The lower half chord is filled white: an open grin.
            p.drawChord(QRectF(33, 50, 18, 10), 180 * 16, 180 * 16);
            break;
        case Face::Nervous:
            p.drawLine(QPointF(36, 57), QPointF(40, 55));
            p.drawLine(QPointF(40, 55), QPointF(44, 57));
            p.drawLine(QPointF(44, 57), QPointF(48, 55));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 190, 240));
            p.drawEllipse(QRectF(58, 26, 4, 6));  // a drop of sweat
            break;
        case Face::Plain:
            p.drawArc(QRectF(35, 50, 14, 7), 200 * 16, 140 * 16);
            break;
        case Face::Hard:
            p.drawLine(QPointF(36, 57), QPointF(48, 57));
            // A thicker brown line continuing from the mouth forms the cigar, with a glowing dot
            // at its end.
            p.setPen(QPen(QColor(120, 80, 50), 3));
            p.drawLine(QPointF(48, 57), QPointF(58, 60));  // a cigar
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 90, 30));
            p.drawEllipse(QRectF(57, 58.5, 3, 3));
            break;
        case Face::Glum:
            p.drawArc(QRectF(35, 55, 14, 8), 20 * 16, 140 * 16);
            break;
        case Face::Furious:
            p.setBrush(QColor(80, 20, 20));
            p.drawEllipse(QRectF(34, 50, 16, 12));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(37, 51, 10, 2.5));
            break;
    }
}

void Marks(QPainter& p, const Face& f) {
    if (f.moustache) {
        p.setPen(Qt::NoPen);
        p.setBrush(f.hair);
        // The upper half of a 20 x 8 ellipse at y 50..58, so its flat edge lies at 54, just above
        // the mouth line at 57 that Mouth draws afterwards.
        p.drawChord(QRectF(32, 50, 20, 8), 0, 180 * 16);
    }
    if (f.scar) {
        p.setPen(QPen(QColor(150, 70, 60), 1.5));
        // A diagonal cut with two short stitches across it.
        p.drawLine(QPointF(52, 44), QPointF(57, 54));
        p.drawLine(QPointF(53, 48), QPointF(56, 47));
        p.drawLine(QPointF(54, 51), QPointF(57, 50));
    }
    p.setPen(QPen(f.skin.darker(125), 1.5));
    p.drawLine(QPointF(42, 42), QPointF(40, 49));  // nose
    p.drawLine(QPointF(40, 49), QPointF(44, 49));
    if (f.mood == Face::Furious) {
        p.setPen(Qt::NoPen);
        // Alpha 90 lets the skin show through the red cheeks.
        p.setBrush(QColor(220, 60, 50, 90));
        p.drawEllipse(QRectF(24, 44, 10, 7));
        p.drawEllipse(QRectF(50, 44, 10, 7));
    }
}

void PaintFace(QPainter& p, const Face& f) {
    p.fillRect(QRectF(0, 0, PortraitPainter::kFaceWidth, PortraitPainter::kFaceHeight), f.backdrop);
    p.setPen(QPen(f.backdrop.darker(140), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the 1-pixel border exactly on the outermost row and column of
    // pixels, instead of spreading it across two pixels under antialiasing.
    p.drawRect(QRectF(0.5, 0.5, PortraitPainter::kFaceWidth - 1, PortraitPainter::kFaceHeight - 1));
    Shoulders(p, f);
    Head(p, f);
    Eyes(p, f);
    Marks(p, f);
    Mouth(p, f);
    // The hat is painted last so it covers the top edge of the hair.
    Hat(p, f);
}

}  // namespace

QImage PortraitPainter::FaceStrip() {
    // The strip is 596 x 97, but seven faces at step 85 end at 6 * 85 + 84 = 594 across and 95
    // down. The grey fill therefore shows as a 1-pixel gap between faces, 2 pixels at the right
    // and 2 rows at the bottom.
    QImage strip(kStripWidth, kStripHeight, QImage::Format_RGB32);
    strip.fill(QColor(128, 128, 128));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int t = 0; t < 7; ++t) {
        // save and restore undo each face's translation and clip, so face t is placed at t * 85
        // from the strip origin rather than from the previous face.
        p.save();
        p.translate(t * kFaceStep, 0);
        // The clip is in translated coordinates. It keeps shapes that overrun, such as the
        // shoulders, inside this face's slice.
        p.setClipRect(QRect(0, 0, kFaceWidth, kFaceHeight));
        PaintFace(p, kFaces[t]);
        p.restore();
    }
    return strip;
}

QImage PortraitPainter::Headquarters() {
    // A stout stone building with columns, a flag and a guarded door.
    QImage image(kHeadquartersSide, kHeadquartersSide, QImage::Format_RGB32);
    image.fill(QColor(176, 208, 236));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 90));
    p.drawRect(QRectF(0, 56, 64, 8));  // ground
    p.setBrush(QColor(150, 152, 170));
    p.drawRect(QRectF(6, 24, 52, 32));  // body
    p.setBrush(QColor(120, 122, 140));
    p.drawPolygon(QPolygonF({QPointF(3, 25), QPointF(32, 10), QPointF(61, 25)}));  // pediment
    p.setBrush(QColor(220, 220, 228));
    // Columns stand at x = 10, 19 ... 55, six in all. The door, painted later, covers the one at
    // 28.
    for (int x = 10; x < 56; x += 9) p.drawRect(QRectF(x, 27, 4, 25));  // columns
    p.setBrush(QColor(110, 112, 128));
    p.drawRect(QRectF(4, 52, 56, 4));  // steps
    p.setBrush(QColor(80, 50, 30));
    p.drawRect(QRectF(28, 38, 8, 14));  // door
    p.setBrush(QColor(230, 190, 40));
    p.drawEllipse(QRectF(29, 17, 6, 6));  // emblem
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.drawLine(QPointF(32, 10), QPointF(32, 1));  // flagpole
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 40));
    p.drawPolygon(QPolygonF({QPointF(32.5, 1), QPointF(44, 3.5), QPointF(32.5, 6)}));
    p.setBrush(QColor(20, 20, 24));
    p.drawRect(QRectF(20, 45, 3, 7));  // guards at the door
    p.drawRect(QRectF(41, 45, 3, 7));
    return image;
}
