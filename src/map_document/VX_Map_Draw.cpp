// Drawing the map onto a picture surface, in twips.
#include <algorithm>

#include "PictureSurface.h"
#include "VX_Map.h"

namespace {

const QColor kBackground(255, 255, 224);
const QColor kFrame(0, 0, 0);
const QColor kBlockFore(64, 128, 64);
const QColor kStartPoint(255, 64, 64);
const QColor kShadow(255, 255, 255);
const QColor kLabel(0, 0, 0);
const QColor kTestColour(192, 192, 192);

}  // namespace

void VX_Map::Draw2d(PictureSurface& pic, bool ShowStartNums) const {
    const double c = CellTwips();
    // A size only a damaged file can give is drawn as far as a real map reaches.
    const int xs = std::clamp<int>(mX_Size, 0, kMaxSide);
    const int ys = std::clamp<int>(mY_Size, 0, kMaxSide);
    const double w = xs * c + 1;
    const double h = ys * c + 1;
    pic.SetBackColor(kBackground);
    pic.SetSizeTwips(w + 150, h + 150);
    pic.Clear();
    pic.DrawBox(45, 45, 45 + w + 15, 45 + h + 15, kFrame);
    pic.SetForeColor(kBlockFore);
    // DrawBlock for each block, in whole twips: a cell is a whole number of
    // twips, and keeping floating point out of this loop keeps it fast.
    const int cell = static_cast<int>(c);
    mBlocks.ForEach([&](const Block& b) {
        pic.DrawPictureAt(mCatalogue.Picture(b.Block_Type), pic.ToPixelX(60 + b.X * cell),
                          pic.ToPixelY(60 + b.Y * cell));
    });
    pic.DrawBox(45, 45, 45 + w + 30, 45 + h + 30, kFrame);
    int n = 0;
    mStartPoints.ForEach([&](const Start_Point& s) {
        if (ShowStartNums) ++n;
        DrawStartPoint(pic, s.X, s.Y, n);
    });
}

void VX_Map::Draw2dNumbered(PictureSurface& pic, const PictureSurface& clean) const {
    bool reuse = pic.TwipsPerPixelX() == clean.TwipsPerPixelX() &&
                 pic.TwipsPerPixelY() == clean.TwipsPerPixelY() && !clean.Image().isNull();
    // A start point's label looks at two points 120 twips below and right
    // of it before it is drawn: a later start point's box there is painted in
    // the clean picture but not yet in Draw2d's. Boxes are taken a pixel
    // larger all round, to be safe.
    const double c = CellTwips();
    std::vector<QPoint> tests;
    mStartPoints.ForEach([&](const Start_Point& s) {
        const double px = 60 + s.X * c;
        const double py = 60 + s.Y * c;
        const QRect box(QPoint(pic.ToPixelX(px) - 1, pic.ToPixelY(py) - 1),
                        QPoint(pic.ToPixelX(px + c) + 1, pic.ToPixelY(py + c) + 1));
        for (const QPoint& t : tests) {
            if (box.contains(t)) reuse = false;
        }
        tests.emplace_back(pic.ToPixelX(px), pic.ToPixelY(py + 120));
        tests.emplace_back(pic.ToPixelX(px + 120), pic.ToPixelY(py));
    });
    if (!reuse) {
        Draw2d(pic, true);
        return;
    }
    pic.SetBackColor(kBackground);
    pic.CopyImage(clean.Image());
    pic.SetForeColor(kBlockFore);
    int n = 0;
    mStartPoints.ForEach([&](const Start_Point& s) { DrawStartPoint(pic, s.X, s.Y, ++n); });
}

void VX_Map::DrawBlock(PictureSurface& ctl, double X, double Y, int Block_Type) const {
    ctl.DrawPicture(mCatalogue.Picture(Block_Type), X, Y);
}

void VX_Map::DrawStartPoint(PictureSurface& ctl, int X, int Y, int StartNumber) const {
    const double c = CellTwips();
    const double px = 60 + X * c;
    const double py = 60 + Y * c;
    ctl.FillBox(px, py, px + c - 15, py + c - 15, kStartPoint);
    if (StartNumber < 1) return;
    double lx = px;
    double ly = py;
    // Both tests read the picture before the label is drawn.
    const bool below = ctl.Point(px, py + 120) == kTestColour;
    const bool right = ctl.Point(px + 120, py) == kTestColour;
    if (below) ly += 120;
    if (right) lx += 105;
    const QString label = QStringLiteral(" %1 ").arg(StartNumber);
    ctl.SetForeColor(kShadow);
    ctl.SetCurrent(lx - 45, ly - 30);
    ctl.Print(label);
    ctl.SetForeColor(kLabel);
    ctl.SetCurrent(lx - 60, ly - 45);
    ctl.Print(label);
}
