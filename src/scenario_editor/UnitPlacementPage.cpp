#include "UnitPlacementPage.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "AppInfo.h"
#include "MapCanvas.h"
#include "MapView.h"
#include "PictureWidget.h"
#include "ReadOutLabel.h"
#include "Scenarios.h"
#include "ScreenTwips.h"
#include "UnitCommand.h"
#include "frmUnit.h"

namespace {

// Places and sizes of the page, in twips.
constexpr int kPageWidth = 7410;
constexpr int kPageHeight = 5040;
constexpr int kSubMapLeft = 5100;
constexpr int kSubMapTop = 1860;
constexpr int kSubMapSide = 2175;
constexpr int kLabelWidth = 2175;
constexpr int kLabelHeight = 225;

const MapCanvas::FrameBars kFrameBars{4935, 4615, 4620, 255, QRect(4600, 4600, 375, 375)};

const QColor kSourceFrame(192, 0, 0);
const QColor kUnitCell(255, 0, 0);
// Rings round the units the scenario check found at fault.
const QColor kProblemRing(0, 200, 255);
const QColor kSubMapBack(192, 192, 192);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kMagenta(255, 0, 255);
const QColor kWhite(255, 255, 255);

constexpr float kDefaultZoom = 3;

// The sub-map's font: small and of fixed pitch, drawn without smoothing so a
// number reads crisply on the magnified blocks.
QFont SubMapFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// A unit's colour in the sub-map: blue for income, red for stationary.
QColor UnitBoxColour(const cUnit& unit) {
    if (unit.Salary && unit.Stationary) return kMagenta;
    if (unit.Salary) return kBlue;
    if (unit.Stationary) return kRed;
    return kBlack;
}

// The same flags in the read-out, where both together show white.
QColor UnitTypeColour(const cUnit& unit) {
    if (unit.Salary && unit.Stationary) return kWhite;
    return UnitBoxColour(unit);
}

// A number as printed by default: a blank in place of the plus sign.
QString PrintedNumber(int value) {
    return value >= 0 ? QStringLiteral(" %1").arg(value) : QString::number(value);
}

// Nearest whole number, an exact half to the even neighbour.
long RoundEven(double value) {
    return std::lrint(value);
}

QLabel* ReadOut(QWidget* parent, const char* name, int x, int y) {
    auto* label = new ReadOutLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ScreenTwips::Rect(x, y, kLabelWidth, kLabelHeight));
    return label;
}

}  // namespace

UnitPlacementPage::UnitPlacementPage(VX_Scenario& scenario, EditorPrompt& prompt,
                                     QWidget* dialogOwner, QWidget* parent)
    : QWidget(parent),
      mScenario(scenario),
      mPrompt(prompt),
      mDialogOwner(dialogOwner),
      mMap2(ScreenTwips::PerPixelX(), ScreenTwips::PerPixelY()) {
    BuildControls();
    ConnectMouse();
    mFrame->SetMap(mScenario.Map());
    connect(&mScenario, &VX_Scenario::PartsChanged, this, &UnitPlacementPage::DocumentChanged);
}

UnitPlacementPage::~UnitPlacementPage() {
    PictureSurface::GiveBack(mCleanMain);
}

void UnitPlacementPage::BuildControls() {
    const QRect page = ScreenTwips::Rect(0, 0, kPageWidth, kPageHeight);
    setMinimumSize(page.size());
    resize(page.size());

    mFrame = new MapCanvas(kFrameBars, this);
    mFrame->setObjectName(QStringLiteral("picFrame"));
    mFrame->setAccessibleName(QStringLiteral("Unit placement map"));
    mFrame->setGeometry(ScreenTwips::Rect(0, 0, kFrameBars.frameSize, kFrameBars.frameSize));
    mFrame->View()->setObjectName(QStringLiteral("picMap"));
    mFrame->View()->setAccessibleName(QStringLiteral("Map with units"));
    mFrame->View()->Surface().SetFont(PictureSurface::DefaultFont());
    // The frame reaches a few pixels past the scroll bars; two strips of the
    // window's colour keep the scrolled map from peeking out beyond them.
    for (QWidget** edge : {&mRightEdge, &mBottomEdge}) {
        *edge = new QWidget(mFrame);
        (*edge)->setAutoFillBackground(true);
        (*edge)->hide();
    }

    // The border sits just outside the drawing area, so the sub-map's picture
    // keeps the full size that its drawing is computed for.
    const QRect sub = ScreenTwips::Rect(kSubMapLeft, kSubMapTop, kSubMapSide, kSubMapSide);
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("picSubMapBorder"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setLineWidth(1);
    border->setGeometry(sub.adjusted(-1, -1, 1, 1));
    mSubMap = new PictureWidget(border);
    mSubMap->setObjectName(QStringLiteral("picSubMap"));
    mSubMap->setAccessibleName(QStringLiteral("Magnified map"));
    mSubMap->setGeometry(1, 1, sub.width(), sub.height());
    mSubMap->setMouseTracking(true);
    mSubMap->installEventFilter(this);
    PictureSurface& surface = mSubMap->Surface();
    surface.SetBackColor(kSubMapBack);
    surface.SetFont(SubMapFont());
    surface.SetSizeTwips(kSubMapSide, kSubMapSide);
    surface.Clear();
    mSubMap->Refresh();

    mPos = ReadOut(this, "lblPos", kSubMapLeft, 1620);
    mType = ReadOut(this, "lblType", kSubMapLeft, 4080);
    mOwner = ReadOut(this, "lblOwner", kSubMapLeft, 4400);
    mName = ReadOut(this, "lblName", kSubMapLeft, 4720);
}

void UnitPlacementPage::ConnectMouse() {
    connect(mFrame, &MapCanvas::PointerMoved, this, &UnitPlacementPage::MainViewPointer);
    connect(mFrame, &MapCanvas::Pressed, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos, QPoint) {
                MainViewPress(buttons, pos);
            });
    connect(mSubMap, &PictureWidget::MousePressed, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos, QPoint) {
                SubMapPress(buttons, pos);
            });
}

bool UnitPlacementPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mSubMap && event->type() == QEvent::MouseMove)
        SubMapPointer(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QWidget::eventFilter(watched, event);
}

double UnitPlacementPage::SubMapWidth() const {
    return mSubMap->Surface().WidthTwips();
}
double UnitPlacementPage::SubMapHeight() const {
    return mSubMap->Surface().HeightTwips();
}

const QImage& UnitPlacementPage::MainPicture() const {
    return mFrame->View()->Surface().Image();
}

void UnitPlacementPage::MapSelected() {
    VX_Map* map = mScenario.Map();
    mFrame->SetMap(map);
    if (map == nullptr) return;
    map->Draw2d(mMap2, false);
    // The numbered view is the clean copy with its start points drawn again.
    map->Draw2dNumbered(mFrame->View()->Surface(), mMap2);
    KeepCleanPicture(map);
    mFrame->View()->Refresh();
    mFrame->Relayout();
    CoverFrameEdges();
}

void UnitPlacementPage::CoverFrameEdges() {
    const QRect v = mFrame->VerticalBar()->geometry();
    const QRect h = mFrame->HorizontalBar()->geometry();
    const bool bars = !mFrame->VerticalBar()->isHidden();
    mRightEdge->setGeometry(v.right() + 1, 0, mFrame->width() - v.right() - 1, mFrame->height());
    mBottomEdge->setGeometry(0, h.bottom() + 1, mFrame->width(), mFrame->height() - h.bottom() - 1);
    for (QWidget* edge : {mRightEdge, mBottomEdge}) {
        edge->setVisible(bars);
        edge->raise();
    }
    if (mFrame->Corner() != nullptr) mFrame->Corner()->raise();
}

void UnitPlacementPage::KeepCleanPicture(VX_Map* map) {
    // A copy of its own now, rather than when the first mark is drawn: it
    // can then take the pictures a closed window left.
    PictureSurface::CopyImage(mCleanMain, mFrame->View()->Surface().Image());
    mUnitMarks.clear();
    mFrameMarks.clear();
    if (mCleanMap != map) {
        disconnect(mCleanWatch);
        mCleanMap = map;
        // A map read or edited in place draws differently from now on.
        mCleanWatch = connect(map, &VX_Map::MapChanged, this,
                              [this] { PictureSurface::GiveBack(mCleanMain); });
    }
}

namespace {

// The part of a rectangle inside an image of the given size; empty outside.
QRect Clipped(int left, int top, int right, int bottom, const QSize& size) {
    return QRect(QPoint(std::max(left, 0), std::max(top, 0)),
                 QPoint(std::min(right, size.width() - 1), std::min(bottom, size.height() - 1)));
}

bool Touches(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

// Plain row stepping: the rectangles are many and a few pixels each.
void FillPixels(QImage& image, const QRect& r, QRgb colour) {
    if (r.isEmpty()) return;
    const qsizetype stride = image.bytesPerLine();
    uchar* row = image.bits() + size_t(r.top()) * stride;
    for (int y = r.top(); y <= r.bottom(); ++y, row += stride) {
        QRgb* line = reinterpret_cast<QRgb*>(row) + r.left();
        for (int x = 0; x < r.width(); ++x) line[x] = colour;
    }
}

void CopyPixels(QImage& to, const QImage& from, const QRect& r) {
    if (r.isEmpty()) return;
    const qsizetype stride = to.bytesPerLine();
    const size_t offset = size_t(r.top()) * stride + size_t(r.left()) * sizeof(QRgb);
    uchar* out = to.bits() + offset;
    const uchar* in = from.constBits() + offset;
    for (int y = r.top(); y <= r.bottom(); ++y, out += stride, in += stride) {
        const QRgb* source = reinterpret_cast<const QRgb*>(in);
        QRgb* target = reinterpret_cast<QRgb*>(out);
        for (int x = 0; x < r.width(); ++x) target[x] = source[x];
    }
}

// The four sides of a ring two pixels wide round a box of pixels (corners
// included), one pixel clear of it, in an image of the given size.
void AddRing(std::vector<QRect>& rings, int left, int top, int right, int bottom,
             const QSize& size) {
    const int l = left - 3;
    const int t = top - 3;
    const int r = right + 3;
    const int b = bottom + 3;
    for (const QRect& side : {Clipped(l, t, r, t + 1, size), Clipped(l, b - 1, r, b, size),
                              Clipped(l, t, l + 1, b, size), Clipped(r - 1, t, r, b, size)})
        rings.push_back(side);
}

}  // namespace

bool UnitPlacementPage::HasCleanPicture(const VX_Map* map) const {
    return map != nullptr && mCleanMap == map && !mCleanMain.isNull() &&
           mCleanMain.size() == mFrame->View()->Surface().Image().size();
}

// The outline of the sub-map's source area as four lines of pixels, both
// corners included.
std::vector<QRect> UnitPlacementPage::SourceFrameRects(double w, double h) const {
    const PictureSurface& main = mFrame->View()->Surface();
    const QSize size = main.Image().size();
    const double z = mSubMapZoom;
    const double x2 = mSubMapLeft + w / z;
    const double y2 = mSubMapTop + h / z;
    const int l = main.ToPixelX(std::min<double>(mSubMapLeft, x2));
    const int r = main.ToPixelX(std::max<double>(mSubMapLeft, x2));
    const int t = main.ToPixelY(std::min<double>(mSubMapTop, y2));
    const int b = main.ToPixelY(std::max<double>(mSubMapTop, y2));
    return {Clipped(l, t, r, t, size), Clipped(l, b, r, b, size), Clipped(l, t, l, b, size),
            Clipped(r, t, r, b, size)};
}

// The units' cells in pixels, in the units' order: a filled box in whole
// twips stops one pixel short of its far corner.
std::vector<QRect> UnitPlacementPage::UnitCellRects(int cell) const {
    const PictureSurface& main = mFrame->View()->Surface();
    const QSize size = main.Image().size();
    std::vector<QRect> cells;
    cells.reserve(size_t(mScenario.Units.Count()));
    for (const auto& unit : mScenario.Units) {
        const int ux = cell * unit->X + 60;
        const int uy = cell * unit->Y + 60;
        cells.push_back(Clipped(main.ToPixelX(ux), main.ToPixelY(uy), main.ToPixelX(ux + cell) - 1,
                                main.ToPixelY(uy + cell) - 1, size));
    }
    return cells;
}

// A cell of the map nearest to the given one, for marks of units off the map.
QPoint UnitPlacementPage::OnMap(QPoint cell) const {
    const VX_Map* map = mScenario.Map();
    const int xs = map != nullptr ? std::max<int>(map->X_Size(), 1) : 1;
    const int ys = map != nullptr ? std::max<int>(map->Y_Size(), 1) : 1;
    return QPoint(std::clamp(cell.x(), 0, xs - 1), std::clamp(cell.y(), 0, ys - 1));
}

// A ring round each problem cell in the main view.
std::vector<QRect> UnitPlacementPage::ProblemRingRects(int cell) const {
    const PictureSurface& main = mFrame->View()->Surface();
    const QSize size = main.Image().size();
    std::vector<QRect> rings;
    for (const QPoint& p : mProblemCells) {
        const QPoint c = OnMap(p);
        const int ux = cell * c.x() + 60;
        const int uy = cell * c.y() + 60;
        AddRing(rings, main.ToPixelX(ux), main.ToPixelY(uy), main.ToPixelX(ux + cell) - 1,
                main.ToPixelY(uy + cell) - 1, size);
    }
    return rings;
}

// The same rings in the sub-map, round the units' boxes there.
void UnitPlacementPage::DrawSubMapRings(PictureSurface& sub, double cell) const {
    const double z = mSubMapZoom;
    const double s = z * cell;
    QImage& image = sub.Image();
    std::vector<QRect> rings;
    for (const QPoint& p : mProblemCells) {
        const QPoint c = OnMap(p);
        const double sx = (cell * c.x() + 60 - mSubMapLeft) * z;
        const double sy = (cell * c.y() + 60 - mSubMapTop) * z;
        AddRing(rings, sub.ToPixelX(sx), sub.ToPixelY(sy), sub.ToPixelX(sx + s),
                sub.ToPixelY(sy + s), image.size());
    }
    for (const QRect& r : rings) FillPixels(image, r, kProblemRing.rgb());
}

void UnitPlacementPage::SetProblemCells(std::vector<QPoint> cells) {
    mProblemCells = std::move(cells);
}

void UnitPlacementPage::ShowCell(QPoint cell) {
    const VX_Map* map = mScenario.Map();
    if (map == nullptr) return;
    const QPoint c = OnMap(cell);
    const double size = map->CellTwips();
    const double x = 60 + (c.x() + 0.5) * size;
    const double y = 60 + (c.y() + 0.5) * size;
    DrawUnitMaps(x, y);
    const PictureSurface& main = mFrame->View()->Surface();
    const QRect pixels(QPoint(main.ToPixelX(x), main.ToPixelY(y)), QSize(1, 1));
    mFrame->EnsureVisible(pixels.adjusted(-40, -40, 40, 40));
    ShowCellInfo(x, y);
}

// The map, the source area's frame in dark red over it and the units' cells
// in red over both. With a clean picture of the map at hand only the pixels
// that change are touched: when the units' cells are those drawn last time,
// just the old and the new frame and the cells on them; otherwise every old
// mark is put back and every mark drawn again.
bool UnitPlacementPage::DrawMainView(const VX_Map* map, double w, double h, double cell) {
    PictureSurface& main = mFrame->View()->Surface();
    const bool redrawn = !HasCleanPicture(map);
    if (redrawn && map != nullptr) {
        map->Draw2d(main, true);
        KeepCleanPicture(mScenario.Map());
    }
    QImage& image = main.Image();
    std::vector<QRect> frame = SourceFrameRects(w, h);
    std::vector<QRect> cells = UnitCellRects(static_cast<int>(cell));
    const QRgb red = kUnitCell.rgb();
    std::vector<QRect> rings = ProblemRingRects(static_cast<int>(cell));
    const bool noRings = rings.empty() && mProblemMarks.empty();
    if (!redrawn && cells == mUnitMarks && noRings) {
        for (const QRect& r : mFrameMarks) CopyPixels(image, mCleanMain, r);
        for (const QRect& r : frame) FillPixels(image, r, kSourceFrame.rgb());
        std::vector<QRect> touched = mFrameMarks;
        touched.insert(touched.end(), frame.begin(), frame.end());
        for (const QRect& c : cells) {
            for (const QRect& f : touched) {
                if (f.isEmpty() || !Touches(c, f)) continue;
                FillPixels(image, c, red);
                break;
            }
        }
    } else {
        if (!redrawn) {
            for (const QRect& r : mUnitMarks) CopyPixels(image, mCleanMain, r);
            for (const QRect& r : mFrameMarks) CopyPixels(image, mCleanMain, r);
            for (const QRect& r : mProblemMarks) CopyPixels(image, mCleanMain, r);
        }
        for (const QRect& r : frame) FillPixels(image, r, kSourceFrame.rgb());
        for (const QRect& c : cells) FillPixels(image, c, red);
        for (const QRect& r : rings) FillPixels(image, r, kProblemRing.rgb());
    }
    mProblemMarks = std::move(rings);
    mFrameMarks = std::move(frame);
    mUnitMarks = std::move(cells);
    return redrawn;
}

void UnitPlacementPage::DrawUnitMaps(double x, double y) {
    if (mSubMapZoom == 0) mSubMapZoom = kDefaultZoom;
    const VX_Map* map = mScenario.Map();
    const double cell = map != nullptr ? map->CellTwips() : 4.0 * ScreenTwips::PerPixelX();
    const double w = SubMapWidth();
    const double h = SubMapHeight();
    const double z = mSubMapZoom;
    if (!(x == -1 && y == -1)) {
        mSubMapLeft = std::max(0.0f, float(x - w / z / 2));
        mSubMapTop = std::max(0.0f, float(y - h / z / 2));
    }
    PictureSurface& sub = mSubMap->Surface();
    sub.Clear();
    CopyToSubMap(sub);
    const bool redrawn = DrawMainView(map, w, h, cell);
    for (const auto& unit : mScenario.Units) DrawSubMapUnit(sub, *unit, cell, w, h);
    DrawSubMapRings(sub, cell);
    mSubMap->Refresh();
    mFrame->View()->Refresh();
    if (redrawn) {
        mFrame->Relayout();
        CoverFrameEdges();
    }
    // The units, their owners or the map may have changed under the cell
    // last read out: the read-out describes the cell as it is now.
    if (mCellShown) ShowCell();
}

// The part of the hidden copy from (SubMapLeft, SubMapTop) of size W/z by
// H/z, stretched over the whole sub-map: each sub-map pixel takes the copy's
// pixel under its centre, so every cell becomes a block of z by z pixels that
// lines up with the unit boxes. Parts past the copy's edge stay cleared.
void UnitPlacementPage::CopyToSubMap(PictureSurface& sub) const {
    const QImage& from = mMap2.Image();
    QImage& to = sub.Image();
    const double z = mSubMapZoom;
    const auto source = [z](double start, int d, int subTpp, int fromTpp, int limit) {
        const double twips = start + (d + 0.5) * subTpp / z;
        const int p = static_cast<int>(std::floor(twips / fromTpp + 1e-9));
        return p >= 0 && p < limit ? p : -1;
    };
    std::vector<int> columns(to.width());
    for (int d = 0; d < to.width(); ++d)
        columns[d] =
            source(mSubMapLeft, d, sub.TwipsPerPixelX(), mMap2.TwipsPerPixelX(), from.width());
    for (int row = 0; row < to.height(); ++row) {
        const int fromRow =
            source(mSubMapTop, row, sub.TwipsPerPixelY(), mMap2.TwipsPerPixelY(), from.height());
        if (fromRow < 0) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(fromRow));
        QRgb* out = reinterpret_cast<QRgb*>(to.scanLine(row));
        for (int d = 0; d < to.width(); ++d) {
            if (columns[d] >= 0) out[d] = in[columns[d]];
        }
    }
}

void UnitPlacementPage::DrawSubMapUnit(PictureSurface& sub, const cUnit& unit, double cell,
                                       double w, double h) const {
    const double z = mSubMapZoom;
    const double sx = (cell * unit.X + 60 - mSubMapLeft) * z;
    const double sy = (cell * unit.Y + 60 - mSubMapTop) * z;
    const double s = z * cell;
    if (sx > w || sy > h || sx < -s || sy < -s) return;
    const QColor colour = UnitBoxColour(unit);
    sub.SetForeColor(colour);
    sub.DrawBox(sx, sy, sx + s, sy + s, colour);
    sub.SetCurrent(sx - 75, sy + 15);
    sub.Print(PrintedNumber(unit.Owner));
}

void UnitPlacementPage::ShowCellInfo(double x, double y) {
    const VX_Map* map = mScenario.Map();
    mCurX = map != nullptr ? map->ConvertX(x) : -1;
    mCurY = map != nullptr ? map->ConvertY(y) : -1;
    mCellShown = true;
    ShowCell();
}

void UnitPlacementPage::ShowCell() {
    const VX_Map* map = mScenario.Map();
    if (mCurX < 0 || mCurY < 0)
        mPos->setText(QStringLiteral("Pos: "));
    else
        mPos->setText(QStringLiteral("Pos: %1,%2").arg(mCurX).arg(mCurY));
    QColor colour = kBlack;
    QString type;
    QString owner;
    QString name;
    if (const cUnits::Ptr unit = mScenario.Units.Item(mCurX, mCurY)) {
        type = QStringLiteral("Type: ") + Scenarios::UnitTypeName(unit->UnitType, false);
        owner = QStringLiteral("Owner: ") + PlayerNameOf(unit->Owner);
        name = QStringLiteral("Name: ") + unit->UnitName;
        colour = UnitTypeColour(*unit);
    } else {
        const int n = map != nullptr ? map->IsStartPoint(mCurX, mCurY) : 0;
        if (n <= 0) {
            type = QStringLiteral("Type: ");
            owner = QStringLiteral("Owner: ");
            name = QStringLiteral("Name: ");
        } else {
            type = QStringLiteral("Type: HeadQuarters");
            owner = mScenario.RandomStart ? QStringLiteral("Owner: {Random start}")
                                          : QStringLiteral("Owner: ") + PlayerNameOf(n);
        }
    }
    QPalette palette = mType->palette();
    palette.setColor(QPalette::WindowText, colour);
    mType->setPalette(palette);
    mType->setText(type);
    mOwner->setText(owner);
    mName->setText(name);
}

QString UnitPlacementPage::PlayerNameOf(int pid) const {
    const cPlayers::Ptr player = mScenario.Players.Item(pid);
    return player != nullptr ? player->PlayerName : QString();
}

void UnitPlacementPage::MainViewPointer(QPoint pos) {
    const QPointF twips = MapCanvas::ToTwips(pos);
    ShowCellInfo(twips.x(), twips.y());
}

void UnitPlacementPage::MainViewPress(Qt::MouseButtons buttons, QPoint pos) {
    if (!(buttons & Qt::LeftButton)) return;
    const QPointF twips = MapCanvas::ToTwips(pos);
    DrawUnitMaps(twips.x(), twips.y());
}

// A sub-map point to the main view: whole-number division by the zoom, as
// the magnification maps each main-view twip onto z sub-map twips.
QPointF UnitPlacementPage::SubMapToMain(QPoint pos) const {
    const double x = double(pos.x()) * ScreenTwips::PerPixelX();
    const double y = double(pos.y()) * ScreenTwips::PerPixelY();
    const long z = std::max(1L, RoundEven(mSubMapZoom));
    return QPointF(mSubMapLeft + double(RoundEven(x) / z), mSubMapTop + double(RoundEven(y) / z));
}

void UnitPlacementPage::SubMapPointer(QPoint pos) {
    const QPointF point = SubMapToMain(pos);
    ShowCellInfo(point.x(), point.y());
}

void UnitPlacementPage::SubMapPress(Qt::MouseButtons buttons, QPoint pos) {
    if (!(buttons & Qt::LeftButton)) return;
    // The cell under the pointer, also when no move was reported before.
    SubMapPointer(pos);
    const VX_Map* map = mScenario.Map();
    if (map == nullptr) return;
    // The margin left of and above the map reads as column or row 0, being
    // less than a cell away; a click there is still outside the map.
    const QPointF point = SubMapToMain(pos);
    if (std::nearbyint(point.x() - 60) < 0 || std::nearbyint(point.y() - 60) < 0) return;
    if (mCurX < 0 || mCurX >= map->X_Size() || mCurY < 0 || mCurY >= map->Y_Size()) return;
    EditUnitAt(mCurX, mCurY);
}

void UnitPlacementPage::EditUnitAt(int x, int y) {
    // The views are redrawn as the step announces itself.
    cUnits::Ptr unit = mScenario.Units.Item(x, y);
    bool changed = false;
    if (unit == nullptr) {
        auto fresh = std::make_shared<cUnit>();
        fresh->Owner = -1;
        fresh->X = int16_t(x);
        fresh->Y = int16_t(y);
        if (!frmUnit::Edit(*fresh, mScenario.Players, mPrompt, mDialogOwner, this)) return;
        if (fresh->Owner != -1) changed = ScenarioCommand::Push(UnitCommand::Add(mScenario, fresh));
    } else {
        // The dialog works on a copy; the unit changes as one undo step.
        cUnit edited = *unit;
        if (!frmUnit::Edit(edited, mScenario.Players, mPrompt, mDialogOwner, this)) return;
        changed = edited.Owner == -1
                      ? ScenarioCommand::Push(UnitCommand::Delete(mScenario, x, y))
                      : ScenarioCommand::Push(UnitCommand::Edit(mScenario, unit, edited));
    }
    if (changed) emit UnitsChanged();
}

void UnitPlacementPage::DocumentChanged(VX_Scenario::Parts parts) {
    if (parts.testFlag(VX_Scenario::Part::Units)) {
        DrawUnitMaps(-1, -1);
    } else if (parts.testFlag(VX_Scenario::Part::Players) && mCellShown) {
        // The owner's name in the read-out.
        ShowCell();
    }
}
