/*
 * Shows a map picture in a scrolling canvas and lets the user mark either a point with a range
 * circle or a rectangle. Marks are drawn by inverting pixels. mPointShown, mBoxShown and the
 * remembered mark positions record what stands on the picture, so a redraw can put it back and a
 * hide can undo it exactly. Mouse events move the dialog through mState: a point stays in
 * kPointShown, and a rectangle goes from kRectangleShown to kDragging on press and back on
 * release. Positions are kept in twips and turned into cells through the map only when labels are
 * written or results are read. SelectPoint and SelectRectangle run the whole cycle: prepare, show
 * modally, read back on OK.
 */
#include "frmPointSelect.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "AppInfo.h"
#include "DialogLayout.h"
#include "EditorPrompt.h"
#include "MapCanvas.h"
#include "MapView.h"
#include "PictureSurface.h"
#include "Scenarios.h"
#include "ScreenTwips.h"
#include "VX_Map.h"

namespace {

// Geometry in twips.
constexpr int kFormWidth = 8550;
constexpr int kFormHeight = 5730;
constexpr int kFrameAt = 120;
const MapCanvas::FrameBars kFrameBars{5535, 5220, 5220, 255, QRect(5220, 5220, 375, 375)};
constexpr int kSideLeft = 5880;
constexpr int kSideWidth = 2550;
constexpr int kLabelHeight = 255;
constexpr int kPosTop = 180;
constexpr int kSelectTop = 600;
// Room for two lines: a rectangle's cells may need them.
constexpr int kSelectHeight = 450;
constexpr int kSliderTop = 1080;
constexpr int kSliderWidth = 2175;
constexpr int kSliderHeight = 615;
constexpr int kRangeTop = 1800;
constexpr int kButtonTop = 5280;
constexpr int kOkLeft = 5880;
constexpr int kCancelLeft = 7320;
constexpr int kButtonWidth = 1110;
constexpr int kButtonHeight = 375;

// The marks, in twips: the point's circle, and how far the range circle
// reaches past the range itself.
constexpr double kMarkerRadius = 105;
constexpr double kRangeMargin = 60;
// Offsets of a cell's centre and of its top-left corner in the drawing.
constexpr double kCellCentre = 90;
constexpr double kCellCorner = 60;
// The slider's lower end: a range given on entry never turns into 0.
constexpr int kRangeMinimum = 1;
// The slider's usual upper end never passes this, but a larger range given on entry still widens
// it.
constexpr int kRangeCap = 50;

using DialogLayout::PxX;
using DialogLayout::PxY;
using DialogLayout::Twips;

QLabel* MakeLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A position of a cell in the drawing: the cell's centre or top-left corner.
QPointF CellPosition(int32_t X, int32_t Y, double offset) {
    // Each cell spans four pixels, converted to twips. For example, at 15 twips per pixel, cell
    // (2,3) with the centre offset lies at (4*2*15+90, 4*3*15+90) = (210, 270).
    return QPointF(4.0 * X * ScreenTwips::PerPixelX() + offset,
                   4.0 * Y * ScreenTwips::PerPixelY() + offset);
}

}  // namespace

frmPointSelect::frmPointSelect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPointSelect"));
    setWindowTitle(QStringLiteral("Select Coordinates"));
    setFixedSize(PxX(kFormWidth), PxY(kFormHeight));
    BuildControls();

    // The canvas reports pointer positions in pixels; the press handler ignores the modifiers and
    // the second point it is given.
    connect(mPicFrame, &MapCanvas::PointerMoved, this, &frmPointSelect::PointerAt);
    connect(mPicFrame, &MapCanvas::Pressed, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint pos, QPoint) {
                PressAt(buttons, pos);
            });
    connect(mPicFrame, &MapCanvas::Released, this,
            [this](Qt::MouseButton, QPoint pos) { ReleaseAt(pos); });
    // ShowRangeControls blocks this signal while it sets the slider up, so only user moves and
    // SetRange reach RangeMoved.
    connect(mSldRange, &QSlider::valueChanged, this, &frmPointSelect::RangeMoved);
    connect(mCmdOk, &QPushButton::clicked, this, &frmPointSelect::PressOk);
    connect(mCmdCancel, &QPushButton::clicked, this, &frmPointSelect::PressCancel);
}

void frmPointSelect::BuildControls() {
    // The frame's sunken border takes two pixels a side, as a framed picture
    // area's does; the bars then fill the room inside it exactly, and the
    // picture starts inside the border.
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("picFrameBorder"));
    border->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    border->setGeometry(Twips(kFrameAt, kFrameAt, kFrameBars.frameSize, kFrameBars.frameSize));
    mPicFrame = new MapCanvas(kFrameBars, this);
    mPicFrame->setObjectName(QStringLiteral("picFrame"));
    mPicFrame->setAccessibleName(QStringLiteral("Map"));
    mPicFrame->setGeometry(border->geometry().marginsRemoved(border->contentsMargins()));

    mLblPos = MakeLabel("lblPos", this);
    mLblPos->setGeometry(Twips(kSideLeft, kPosTop, kSideWidth, kLabelHeight));
    mLblSelect = MakeLabel("lblSelect", this);
    mLblSelect->setWordWrap(true);
    mLblSelect->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mLblSelect->setGeometry(Twips(kSideLeft, kSelectTop, kSideWidth, kSelectHeight));

    mSldRange = new QSlider(Qt::Horizontal, this);
    mSldRange->setObjectName(QStringLiteral("sldRange"));
    mSldRange->setAccessibleName(QStringLiteral("Range"));
    mSldRange->setTickPosition(QSlider::TicksBelow);
    mSldRange->setGeometry(Twips(kSideLeft, kSliderTop, kSliderWidth, kSliderHeight));
    mSldRange->hide();
    mLblRange = MakeLabel("lblRange", this);
    mLblRange->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mLblRange->setGeometry(Twips(kSideLeft, kRangeTop, kSliderWidth, kLabelHeight));
    mLblRange->hide();

    mCmdOk = new QPushButton(QStringLiteral("OK"), this);
    mCmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Neither button becomes the default when it has the focus, so Return presses neither.
    mCmdOk->setAutoDefault(false);
    mCmdOk->setGeometry(Twips(kOkLeft, kButtonTop, kButtonWidth, kButtonHeight));
    mCmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    mCmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    mCmdCancel->setAutoDefault(false);
    mCmdCancel->setGeometry(Twips(kCancelLeft, kButtonTop, kButtonWidth, kButtonHeight));
}

MapView* frmPointSelect::picMap() const {
    return mPicFrame->View();
}

// ---- Preparing ----------------------------------------------------------

void frmPointSelect::PreparePicture(VX_Map* map) {
    mDocument = map;
    // The flags are cleared before RedrawMap, so marks from an earlier map are not inverted again
    // onto the fresh drawing.
    mPointShown = false;
    mBoxShown = false;
    RedrawMap();
    mPicFrame->SetMap(mDocument);
    mPicFrame->Relayout();
    mLblPos->setText(QStringLiteral("Pos: "));
    mLblSelect->setText(QString());
}

void frmPointSelect::RedrawMap() {
    PictureSurface& surface = picMap()->Surface();
    if (mDocument != nullptr) {
        mDocument->Draw2d(surface, true);
    } else {
        // With no map there is nothing to draw, and the picture is cleared to a plain light
        // background.
        surface.SetBackColor(QColor(255, 255, 224));
        surface.Clear();
    }
    // The drawing wiped the marks: put back those that were showing.
    if (mPointShown) InvertPointMarks();
    if (mBoxShown) InvertBox(mBoxFrom, mBoxTo);
    RefreshPicture();
}

void frmPointSelect::PreparePoint(VX_Map* mMap, int32_t X, int32_t Y, int32_t Range) {
    PreparePicture(mMap);
    mPoint = CellPosition(X, Y, kCellCentre);
    // The range is converted to twips at four pixels per cell. A range of 0 or less gives 0, so
    // mHasRange stays false and the slider stays hidden. For example, range 3 at 15 twips per
    // pixel gives 180.
    mRangeRadius = std::max(0.0, 4.0 * Range * ScreenTwips::PerPixelX());
    mHasRange = mRangeRadius > 0;
    if (mHasRange) ShowRangeControls(Range);
    ShowPointMarks();
    mLblSelect->setText(QStringLiteral("Selected: %1:%2").arg(X).arg(Y));
    ScrollIntoView(mPoint);
    // Press and release handling reads this state, so it is set only after the marks and label are
    // in place.
    mState = kPointShown;
    setWindowTitle(QStringLiteral("Select Target Point"));
}

void frmPointSelect::ShowRangeControls(int32_t Range) {
    const int width = mDocument != nullptr ? mDocument->X_Size() : 0;
    // A range beyond the usual end widens the slider, so an untouched
    // dialog hands the same range back.
    const int upper = std::max(std::min((width / 10) * 5, kRangeCap), int(Range));
    {
        // Without the blocker, setRange or setValue could fire RangeMoved before mLastRange holds
        // the entry range. That would change the radius and label early.
        const QSignalBlocker blocker(mSldRange);
        mSldRange->setRange(kRangeMinimum, upper);
        mSldRange->setPageStep(5);
        mSldRange->setTickInterval(std::max(1, upper / 10));
        mSldRange->setValue(Range);
    }
    mLastRange = Range;
    mLblRange->setText(QStringLiteral("Range: %1").arg(Range));
    mSldRange->show();
    mLblRange->show();
}

void frmPointSelect::PrepareRectangle(VX_Map* mMap, int32_t X1, int32_t Y1, int32_t X2,
                                      int32_t Y2) {
    PreparePicture(mMap);
    // Rectangle corners use the cell's top-left offset, not its centre.
    mPoint = CellPosition(X1, Y1, kCellCorner);
    mCorner2 = CellPosition(X2, Y2, kCellCorner);
    ShowBox(mPoint, mCorner2);
    mLblSelect->setText(QStringLiteral("Selected: %1:%2 - %3:%4").arg(X1).arg(Y1).arg(X2).arg(Y2));
    ScrollIntoView((mPoint + mCorner2) / 2);
    mState = kRectangleShown;
    setWindowTitle(QStringLiteral("Select Target Rectangle"));
}

// On a map too big for the frame, the point or rectangle given may lie far
// from the top-left corner: the view opens scrolled to bring it to the middle
// of the frame, as far as the bars reach.
void frmPointSelect::ScrollIntoView(QPointF centre) {
    QScrollBar* across = mPicFrame->HorizontalBar();
    QScrollBar* down = mPicFrame->VerticalBar();
    // Only the horizontal bar is checked: when it is hidden, the map fits the frame and nothing is
    // scrolled.
    if (across->isHidden()) return;
    const int side = PxX(kFrameBars.barAt);
    // Subtracts half of the bar position in pixels to centre the point. setValue keeps the value
    // within the bar's range, so near an edge the view stops at the end.
    across->setValue(int(centre.x() / ScreenTwips::PerPixelX()) - side / 2);
    down->setValue(int(centre.y() / ScreenTwips::PerPixelY()) - side / 2);
}

// ---- Mouse and slider ---------------------------------------------------

void frmPointSelect::Track(QPoint pos) {
    mPointer = MapCanvas::ToTwips(pos);
    // Without a map the cells come back as -1, and the label then shows no position.
    const int16_t column = CellX(mPointer.x());
    const int16_t row = CellY(mPointer.y());
    if (column >= 0 && row >= 0)
        mLblPos->setText(QStringLiteral("Pos: %1,%2").arg(column).arg(row));
    else
        mLblPos->setText(QStringLiteral("Pos: "));
}

void frmPointSelect::PointerAt(QPoint pos) {
    Track(pos);
    // While dragging, the box follows the pointer; ShowBox does nothing when the corners have not
    // moved.
    if (mState == kDragging) ShowBox(mPoint, mPointer);
}

void frmPointSelect::PressAt(Qt::MouseButtons b, QPoint pos) {
    // A press with no button is ignored. A press during kDragging changes nothing but the position
    // label.
    if (b == Qt::NoButton) return;
    Track(pos);
    if (mState == kPointShown) {
        // The point mark disappears while the button is down; the release puts it at the new
        // place.
        HidePointMarks();
        mPoint = mPointer;
    } else if (mState == kRectangleShown) {
        // A fresh press starts a new rectangle from the pointer, and the old box is removed first.
        HideBox();
        mState = kDragging;
        mPoint = mPointer;
    }
}

void frmPointSelect::ReleaseAt(QPoint pos) {
    Track(pos);
    if (mState == kPointShown) {
        HidePointMarks();
        mPoint = mPointer;
        // The label is written from the stored twips, so it shows the cell the map's conversion
        // gives.
        mLblSelect->setText(QStringLiteral("Selected: ") + CellText(mPoint));
        ShowPointMarks();
    } else if (mState == kDragging) {
        mCorner2 = mPointer;
        ShowBox(mPoint, mCorner2);
        mLblSelect->setText(QStringLiteral("Selected: ") + CellText(mPoint) +
                            QStringLiteral(" - ") + CellText(mCorner2));
        mState = kRectangleShown;
    }
}

void frmPointSelect::SetRange(int value) {
    // setValue keeps the value within the slider's ends and may itself fire RangeMoved. The direct
    // call then returns at once through mLastRange.
    mSldRange->setValue(value);
    RangeMoved(mSldRange->value());
}

void frmPointSelect::RangeMoved(int value) {
    // The mLastRange guard makes the duplicate call from SetRange harmless. Without a range, the
    // slider is hidden and moves are ignored.
    if (!mHasRange || value == mLastRange) return;
    mLastRange = value;
    // HidePointMarks clears mPointShown, so the earlier state is kept to decide whether to draw
    // again.
    const bool shown = mPointShown;
    HidePointMarks();
    mRangeRadius = 4.0 * value * ScreenTwips::PerPixelX();
    if (shown) ShowPointMarks();
    mLblRange->setText(QStringLiteral("Range: %1").arg(value));
}

// ---- Results ------------------------------------------------------------

int16_t frmPointSelect::CellX(double twips) const {
    return mDocument != nullptr ? mDocument->ConvertX(twips) : int16_t(-1);
}

int16_t frmPointSelect::CellY(double twips) const {
    return mDocument != nullptr ? mDocument->ConvertY(twips) : int16_t(-1);
}

QString frmPointSelect::CellText(QPointF twips) const {
    return QStringLiteral("%1:%2").arg(CellX(twips.x())).arg(CellY(twips.y()));
}

void frmPointSelect::ReadPoint(int32_t& X, int32_t& Y, int32_t& Range) const {
    X = CellX(mPoint.x());
    Y = CellY(mPoint.y());
    // Range is written only when the dialog was opened with one; otherwise the caller's value is
    // left as it was.
    if (mRangeRadius > 0) Range = mSldRange->value();
}

void frmPointSelect::ReadRectangle(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2) const {
    X1 = CellX(mPoint.x());
    Y1 = CellY(mPoint.y());
    X2 = CellX(mCorner2.x());
    Y2 = CellY(mCorner2.y());
    // The corners may have been dragged in any direction, so they are swapped into order here.
    if (X2 < X1) Scenarios::SwapValues(X1, X2);
    if (Y2 < Y1) Scenarios::SwapValues(Y1, Y2);
}

// ---- Marks --------------------------------------------------------------

void frmPointSelect::ShowPointMarks() {
    // Inverting an already drawn mark again would erase it, so an unchanged mark is left alone.
    if (mPointShown && mShownPoint == mPoint && mShownRadius == mRangeRadius) return;
    // The old mark is hidden with its old position and radius before the new ones are recorded and
    // inverted.
    HidePointMarks();
    mShownPoint = mPoint;
    mShownRadius = mRangeRadius;
    InvertPointMarks();
    mPointShown = true;
    RefreshPicture();
}

void frmPointSelect::HidePointMarks() {
    if (!mPointShown) return;
    InvertPointMarks();
    mPointShown = false;
    RefreshPicture();
}

void frmPointSelect::InvertPointMarks() {
    PictureSurface& surface = picMap()->Surface();
    // The circles are drawn at the recorded position, not at mPoint, so a later hide inverts
    // exactly the pixels this one changed.
    surface.InvertCircle(mShownPoint.x(), mShownPoint.y(), kMarkerRadius);
    if (mShownRadius > 0)
        surface.InvertCircle(mShownPoint.x(), mShownPoint.y(), mShownRadius + kRangeMargin);
}

void frmPointSelect::ShowBox(QPointF from, QPointF to) {
    if (mBoxShown && mBoxFrom == from && mBoxTo == to) return;
    HideBox();
    mBoxFrom = from;
    mBoxTo = to;
    InvertBox(from, to);
    mBoxShown = true;
    RefreshPicture();
}

void frmPointSelect::HideBox() {
    if (!mBoxShown) return;
    InvertBox(mBoxFrom, mBoxTo);
    mBoxShown = false;
    RefreshPicture();
}

void frmPointSelect::InvertBox(QPointF from, QPointF to) {
    PictureSurface& surface = picMap()->Surface();
    // Corners far off the picture (cells given from any 32-bit number) are
    // brought to just outside it: the visible part stays the same and the
    // drawing stays within the picture's size.
    const double tx = surface.TwipsPerPixelX();
    const double ty = surface.TwipsPerPixelY();
    // For example, with 15 twips per pixel, x = -100000 becomes -15, one pixel left of the
    // picture.
    const auto clampX = [&](double x) { return std::clamp(x, -tx, surface.WidthTwips() + tx); };
    const auto clampY = [&](double y) { return std::clamp(y, -ty, surface.HeightTwips() + ty); };
    const double left = clampX(std::min(from.x(), to.x()));
    const double right = clampX(std::max(from.x(), to.x()));
    const double top = clampY(std::min(from.y(), to.y()));
    const double bottom = clampY(std::max(from.y(), to.y()));
    // A pen two pixels wide: the outline between the corners and one more
    // just outside it, each pixel inverted once, so drawing it again still
    // takes it away.
    surface.InvertBox(left, top, right, bottom);
    surface.InvertBox(left - tx, top - ty, right + tx, bottom + ty);
}

void frmPointSelect::RefreshPicture() {
    picMap()->Refresh();
}

// ---- Ending -------------------------------------------------------------

void frmPointSelect::PressOk() {
    // ResultText reads this string. accept() makes the modal call return Accepted, which the
    // Select methods test.
    mResultText = QStringLiteral("Ok");
    accept();
}

void frmPointSelect::PressCancel() {
    mResultText = QStringLiteral("Cancel");
    QDialog::reject();
}

// Escape and the close box end the dialog as Cancel does.
void frmPointSelect::reject() {
    PressCancel();
}

bool frmPointSelect::SelectPoint(VX_Map* mMap, int32_t& X, int32_t& Y, int32_t& Range,
                                 EditorPrompt& prompt, QWidget* parent) {
    // Without a map, no dialog is made and the arguments stay as given.
    if (mMap == nullptr) return false;
    frmPointSelect dialog(parent);
    dialog.PreparePoint(mMap, X, Y, Range);
    // Only an Accepted result reads the selection back into the caller's arguments; any other
    // result leaves them unchanged.
    if (prompt.ShowModal(dialog) != QDialog::Accepted) return false;
    dialog.ReadPoint(X, Y, Range);
    return true;
}

bool frmPointSelect::SelectRectangle(VX_Map* mMap, int32_t& X1, int32_t& Y1, int32_t& X2,
                                     int32_t& Y2, EditorPrompt& prompt, QWidget* parent) {
    if (mMap == nullptr) return false;
    frmPointSelect dialog(parent);
    dialog.PrepareRectangle(mMap, X1, Y1, X2, Y2);
    if (prompt.ShowModal(dialog) != QDialog::Accepted) return false;
    dialog.ReadRectangle(X1, Y1, X2, Y2);
    return true;
}
