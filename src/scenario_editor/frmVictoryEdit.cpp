/*
 * Runs the editor for one victory condition. It has a type list, a player list, a wrapped
 * description and nine parameter panels stacked in one place, and ShowPanel keeps only the chosen
 * panel visible, on screen and enabled. The constructor builds every widget, fills the fixed
 * lists, lays everything out from measured text sizes, connects the signals and sets default
 * values. Load refills the lists, resets the defaults and copies a condition's type, player and
 * per-type parameters in; Apply copies them back. The two pick buttons pass the typed coordinates
 * and the map set in Load to the CoordinatePicker, and they write back what it returns.
 */
#include "frmVictoryEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "AppInfo.h"
#include "ComboCodeList.h"
#include "CoordinatePicker.h"
#include "DialogLayout.h"
#include "DialogPlacement.h"
#include "EditorPrompt.h"
#include "NumberText.h"
#include "Scenarios.h"
#include "cCondition.h"
#include "cPlayers.h"

namespace {

// The name is the type's entry in the list and part of its panel's accessible name; the ending
// completes the description sentence.
struct ConditionType {
    const char* name;
    const char* ending;
};

// The types in list order; list index k is type k + 1 and panel k.
constexpr std::array<ConditionType, frmVictoryEdit::kPanelCount> kTypes{{
    {"Income Requirement", "has an income exceeding the amount entered below."},
    {"Number of Businesses Owned",
     "has obtained the given number of businesses in the selected business segment."},
    {"Loses Unit", "no longer has any units of the type specified below."},
    {"Recruits Unit", "has acquired the unit type below."},
    {"Market Share Exceeds", "obtains the target market share in the selected business segment."},
    {"Business Placement", "places an appropriate business in the designated neighborhood class."},
    {"Unit Location", "places an appropriate unit within the given range of the target location."},
    {"# Businesses in square",
     "places a sufficient number of businesses within the target rectangle."},
    {"Attrition of Units", "has been reduced to the target number of specified unit types."},
}};

// TypeDescription appends a type's ending to this shared start.
const QString kDescriptionStart =
    QStringLiteral("Victory condition is satisfied when the player designated above ");

// Geometry in twips.
constexpr int kFormWidth = 4320;
constexpr int kFormHeight = 4185;
constexpr int kMargin = 120;
constexpr int kListLeft = 1575;
constexpr int kListWidth = 2295;
constexpr int kFieldHeight = 315;
constexpr int kTypeTop = 150;
constexpr int kPlayerTop = 675;
constexpr int kDescriptionTop = 1200;
constexpr int kDescriptionWidth = 3975;
constexpr int kDescriptionHeight = 615;
constexpr int kPanelLeft = 240;
// Panels that are not chosen are moved off the form's left edge as well as hidden.
constexpr int kPanelHiddenLeft = -2000;
constexpr int kPanelTop = 1920;
constexpr int kPanelWidth = 3855;
constexpr int kPanelHeight = 1695;
constexpr int kButtonTop = 3720;
constexpr int kOkLeft = 630;
constexpr int kCancelLeft = 2400;
constexpr int kButtonWidth = 1140;
constexpr int kButtonHeight = 390;
constexpr int kPickButtonSize = 285;
constexpr int kGap = 60;
constexpr int kRowGap = 90;
// Where the fields of a panel start unless a label needs more room.
constexpr int kFieldLeft = 1740;

// This is a list index, not a code, so 1 selects type 2, Number of Businesses Owned; the class
// default is likewise an index into the class list.
constexpr int kDefaultTypeIndex = 1;
constexpr int kDefaultIndustry = 1;
constexpr int kDefaultUnitType = 1;
constexpr int kDefaultClassIndex = 3;

using DialogLayout::PxX;
using DialogLayout::PxY;

// k = -1 (no selection) or any out-of-range k gives the bare start; k = 0 gives the start followed
// by "has an income exceeding the amount entered below."
QString TypeDescription(int k) {
    if (k < 0 || k >= frmVictoryEdit::kPanelCount) return kDescriptionStart;
    return kDescriptionStart + QString::fromLatin1(kTypes[static_cast<std::size_t>(k)].ending);
}

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Only the size is set here, with the width in twips; PlaceRows sets the position later.
QLineEdit* MakeBox(const QString& name, int widthTwips, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->resize(PxX(widthTwips), PxY(kFieldHeight));
    return box;
}

// A drop-down list without typing; its width is set when its panel is laid out.
QComboBox* MakeList(const QString& name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

// The button is square, and its accessible name reads, for example, "Pick the point on the map";
// auto-default is off so that Enter stays with OK.
QPushButton* MakePickButton(const QString& name, const QString& what, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setAccessibleName(QStringLiteral("Pick ") + what + QStringLiteral(" on the map"));
    button->setAutoDefault(false);
    button->resize(PxX(kPickButtonSize), PxY(kPickButtonSize));
    return button;
}

// One line of a panel: its label, then its fields. Lists stretch to the
// panel's right edge; other fields keep their own width.
using PanelRow = std::vector<QWidget*>;

// The room a field needs: a list its longest entry, anything else its width.
int FieldWidth(QWidget* field) {
    // Lists are measured by their size hint because PlaceRows stretches them; boxes and buttons
    // keep the width they were given.
    return qobject_cast<QComboBox*>(field) ? field->sizeHint().width() : field->width();
}

// Skips the label at row[0] and adds one gap between fields: two 50 px boxes with a 4 px gap give
// 50+4+50+4-4 = 104.
int FieldsWidth(const PanelRow& row) {
    int width = 0;
    for (std::size_t i = 1; i < row.size(); ++i) width += FieldWidth(row[i]) + PxX(kGap);
    return width - PxX(kGap);
}

// Rows are centred in the panel, labels right-aligned before a common column.
void PlaceRows(QFrame* panel, const std::vector<PanelRow>& rows, int fieldLeft) {
    const int rowHeight = PxY(kFieldHeight);
    const int rowGap = PxY(kRowGap);
    const int count = static_cast<int>(rows.size());
    // Centres the block of rows vertically. For example, a 113 px panel with 3 rows of 21 px and
    // gaps of 6 px starts at (113-63-12)/2 = 19.
    int top = (panel->height() - count * rowHeight - (count - 1) * rowGap) / 2;
    const int right = panel->width() - PxX(kGap);
    for (const PanelRow& row : rows) {
        // The label starts one gap in from the panel's left edge and ends one gap before the
        // shared field column.
        row[0]->setGeometry(PxX(kGap), top, fieldLeft - PxX(2 * kGap), rowHeight);
        int x = fieldLeft;
        for (std::size_t i = 1; i < row.size(); ++i) {
            QWidget* field = row[i];
            const bool stretch = qobject_cast<QComboBox*>(field) != nullptr;
            // A list takes whatever room is left up to one gap from the right edge, so in every
            // row it is the last field.
            const int width = stretch ? right - x : field->width();
            // Pick buttons keep their own square height and are centred vertically in the row.
            const int height = qobject_cast<QPushButton*>(field) ? field->height() : rowHeight;
            field->setGeometry(x, top + (rowHeight - height) / 2, width, height);
            x += width + PxX(kGap);
        }
        top += rowHeight + rowGap;
    }
}

// The number a box holds for a pick: its leading number rounded half to
// even; nothing when that does not fit 32 bits.
std::optional<int32_t> PickValue(const QLineEdit* box) {
    // With the default rounding mode, "2.5" gives 2 and "3.5" gives 4.
    const double rounded = std::nearbyint(NumberText::LeadingValue(box->text()));
    // The test is written in negated form so that NaN, which fails every comparison, is also
    // rejected.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(rounded);
}

double BoxNumber(const QLineEdit* box) {
    return NumberText::LeadingValue(box->text());
}

// Returns the selected entry's code as a double for SetParms.
double ListValue(QComboBox* list) {
    return Scenarios::SelectedCode(ComboCodeList(*list));
}

// A missing parameter leaves the box empty.
QString PlainText(const std::optional<double>& value) {
    return value ? cCondition::PlainNumber(*value) : QString();
}

// Selects the entry carrying the parameter's code; an absent one counts as 0.
void SelectParm(QComboBox* list, const std::optional<double>& value) {
    ComboCodeList codes(*list);
    Scenarios::SelectByCode(codes, NumberText::ToInt32(value.value_or(0.0)));
}

}  // namespace

frmVictoryEdit::frmVictoryEdit(CoordinatePicker& picker, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mPicker(picker) {
    setObjectName(QStringLiteral("frmVictoryEdit"));
    setWindowTitle(QStringLiteral("Edit Victory Condition"));
    BuildHeader();
    // The rows are kept so that LayOut can measure and place them once every list has been filled.
    const PanelRows rows = BuildPanels();
    BuildButtons();
    // The lists hold their entries before the layout measures them.
    FillTypeLists();
    LayOut(rows);

    // The signals are connected only after filling, so the index changes made while the lists fill
    // do not reach ShowPanel before the layout exists.
    connect(mCboType, &QComboBox::currentIndexChanged, this, &frmVictoryEdit::ShowPanel);
    connect(mCmdSetPoint, &QPushButton::clicked, this, &frmVictoryEdit::PickPoint);
    connect(mCmdSetRect, &QPushButton::clicked, this, &frmVictoryEdit::PickRectangle);
    connect(mCmdOK, &QPushButton::clicked, this, &frmVictoryEdit::PressOk);
    connect(mCmdCancel, &QPushButton::clicked, this, &frmVictoryEdit::PressCancel);

    // Runs last so that ShowPanel moves the chosen panel after LayOut has given every panel its
    // top and width.
    SetDefaults();
}

void frmVictoryEdit::BuildHeader() {
    mLblType = MakeLabel(QStringLiteral("lblType"), QStringLiteral("Condition Type:"), this);
    mLblPlayer = MakeLabel(QStringLiteral("lblPlayer"), QStringLiteral("Player:"), this);
    mCboType = MakeList(QStringLiteral("cboType"), this);
    mCboPlayer = MakeList(QStringLiteral("cboPlayer"), this);
    // A screen reader names each list by its caption, not by its entry.
    mLblType->setBuddy(mCboType);
    mLblPlayer->setBuddy(mCboPlayer);
    mLblDescription = new QLabel(this);
    mLblDescription->setObjectName(QStringLiteral("lblDescription"));
    mLblDescription->setWordWrap(true);
    mLblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

frmVictoryEdit::PanelRows frmVictoryEdit::BuildPanels() {
    for (int k = 0; k < kPanelCount; ++k) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("picFrame%1").arg(k));
        panel->setAccessibleName(QStringLiteral("Parameters of ") +
                                 QString::fromLatin1(kTypes[static_cast<std::size_t>(k)].name));
        panel->setFrameShape(QFrame::NoFrame);
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, QColor(192, 192, 192));
        panel->setPalette(palette);
        // Every panel starts off the form's left edge; ShowPanel brings only one of them in.
        panel->setGeometry(PxX(kPanelHiddenLeft), PxY(kPanelTop), PxX(kPanelWidth),
                           PxY(kPanelHeight));
        mPicFrame[static_cast<std::size_t>(k)] = panel;
    }
    // The object name is the prefix plus the panel number, for example "lblUnits2", so captions
    // repeated across panels keep distinct names.
    auto label = [](int k, const char* name, const char* text, QFrame* panel) -> QWidget* {
        return MakeLabel(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(k),
                         QString::fromLatin1(text), panel);
    };
    PanelRows rows;

    QFrame* p = mPicFrame[0];
    mTxtIncome = MakeBox(QStringLiteral("txtIncome"), 1455, p);
    rows[0] = {{label(0, "lblIncome", "Income Requirement:", p), mTxtIncome}};

    p = mPicFrame[1];
    mTxtNR1 = MakeBox(QStringLiteral("txtNR1"), 855, p);
    mCboBusiness1 = MakeList(QStringLiteral("cboBusiness1"), p);
    rows[1] = {{label(1, "lblNumber", "Number Required:", p), mTxtNR1},
               {label(1, "lblBusiness", "Buiness Segment:", p), mCboBusiness1}};

    p = mPicFrame[2];
    mCboUnits1 = MakeList(QStringLiteral("cboUnits1"), p);
    rows[2] = {{label(2, "lblUnits", "Unit Type:", p), mCboUnits1}};

    p = mPicFrame[3];
    mCboUnits2 = MakeList(QStringLiteral("cboUnits2"), p);
    rows[3] = {{label(3, "lblUnits", "Unit Type:", p), mCboUnits2}};

    p = mPicFrame[4];
    mTxtMkShare = MakeBox(QStringLiteral("txtMkShare"), 855, p);
    mCboBusiness2 = MakeList(QStringLiteral("cboBusiness2"), p);
    rows[4] = {{label(4, "lblShare", "Market Share:", p), mTxtMkShare},
               {label(4, "lblBusiness", "Buiness Segment:", p), mCboBusiness2}};

    p = mPicFrame[5];
    mCboClass = MakeList(QStringLiteral("cboClass"), p);
    rows[5] = {{label(5, "lblClass", "Business Class:", p), mCboClass}};

    p = mPicFrame[6];
    mTxtXVal = MakeBox(QStringLiteral("txtXVal"), 695, p);
    mTxtYVal = MakeBox(QStringLiteral("txtYVal"), 695, p);
    mCmdSetPoint = MakePickButton(QStringLiteral("cmdSetPoint"), QStringLiteral("the point"), p);
    mTxtRange = MakeBox(QStringLiteral("txtRange"), 855, p);
    mCboUnits3 = MakeList(QStringLiteral("cboUnits3"), p);
    // The first row holds the X box, the Y box and the pick button; the unit list is alone on its
    // row so it can stretch.
    rows[6] = {{label(6, "lblTarget", "Target Coordinates:", p), mTxtXVal, mTxtYVal, mCmdSetPoint},
               {label(6, "lblRange", "Target Range:", p), mTxtRange},
               {label(6, "lblUnits", "Unit Type:", p), mCboUnits3}};

    p = mPicFrame[7];
    mTxtX1Val = MakeBox(QStringLiteral("txtX1Val"), 695, p);
    mTxtY1Val = MakeBox(QStringLiteral("txtY1Val"), 695, p);
    mCmdSetRect = MakePickButton(QStringLiteral("cmdSetRect"), QStringLiteral("the rectangle"), p);
    mTxtX2Val = MakeBox(QStringLiteral("txtX2Val"), 695, p);
    mTxtY2Val = MakeBox(QStringLiteral("txtY2Val"), 695, p);
    mCboBusiness3 = MakeList(QStringLiteral("cboBusiness3"), p);
    mTxtNR = MakeBox(QStringLiteral("txtNR"), 1455, p);
    rows[7] = {
        {label(7, "lblUpperLeft", "Upper Left Coord.:", p), mTxtX1Val, mTxtY1Val, mCmdSetRect},
        {label(7, "lblLowerRight", "Lower Right Coord.:", p), mTxtX2Val, mTxtY2Val},
        {label(7, "lblBusiness", "Buiness Segment:", p), mCboBusiness3},
        {label(7, "lblNumber", "Number Required:", p), mTxtNR}};

    p = mPicFrame[8];
    mTxtNR2 = MakeBox(QStringLiteral("txtNR2"), 735, p);
    mCboUnits4 = MakeList(QStringLiteral("cboUnits4"), p);
    rows[8] = {{label(8, "lblNumber", "Target Number:", p), mTxtNR2},
               {label(8, "lblUnits", "Unit Type:", p), mCboUnits4}};

    NameFields(rows);
    return rows;
}

// Each row's caption names its first field for a screen reader; the boxes
// of a coordinate pair are told apart as X and Y.
void frmVictoryEdit::NameFields(const PanelRows& rows) {
    for (const auto& panelRows : rows) {
        for (const PanelRow& row : panelRows) {
            // The cast relies on every row starting with a caption made by MakeLabel.
            auto* caption = static_cast<QLabel*>(row[0]);
            caption->setBuddy(row[1]);
            // A line edit in the second field slot marks a coordinate pair; the boxes become, for
            // example, "Target Coordinates: X" and "Target Coordinates: Y".
            if (row.size() > 2 && qobject_cast<QLineEdit*>(row[2]) != nullptr) {
                const QString name = caption->text();
                row[1]->setAccessibleName(name + QStringLiteral(" X"));
                row[2]->setAccessibleName(name + QStringLiteral(" Y"));
            }
        }
    }
}

void frmVictoryEdit::BuildButtons() {
    mCmdOK = new QPushButton(QStringLiteral("OK"), this);
    mCmdOK->setObjectName(QStringLiteral("cmdOK"));
    mCmdOK->setDefault(true);
    mCmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    mCmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Auto-default is off so that Enter goes to OK even while Cancel has focus.
    mCmdCancel->setAutoDefault(false);
}

// The controls stand where the layout puts them. Where the font in use needs
// more room than that (a longer type name, a longer label, a description of
// more lines), the dialog grows by just that much, to the right and below,
// and the panels and buttons move with it.
void frmVictoryEdit::LayOut(const PanelRows& rows) {
    int widestLabel = 0;
    int widestFields = 0;
    for (const auto& panelRows : rows) {
        for (const PanelRow& row : panelRows) {
            widestLabel = std::max(widestLabel, row[0]->sizeHint().width());
            widestFields = std::max(widestFields, FieldsWidth(row));
        }
    }
    // One field column for all panels, so switching types does not make the
    // fields jump.
    const int fieldLeft = std::max(PxX(kFieldLeft), PxX(2 * kGap) + widestLabel);
    // Room the panels need: margins on both sides, the field column, the widest group of fields
    // and a trailing gap.
    const int panelNeed = 2 * PxX(kPanelLeft) + fieldLeft + widestFields + PxX(kGap);
    const int headerLabel = std::max(mLblType->sizeHint().width(), mLblPlayer->sizeHint().width());
    // The header lists start at their design position, or further right if a header caption is
    // wider.
    const int listLeft = std::max(PxX(kListLeft), PxX(kMargin + kGap) + headerLabel);
    const int headerNeed = listLeft + mCboType->sizeHint().width() + PxX(kMargin);
    // Stays zero unless the text needs more room; if the panels need 300 px on a 288 px form, the
    // form grows by 12 px.
    const int extraWidth = std::max({0, panelNeed - PxX(kFormWidth), headerNeed - PxX(kFormWidth)});

    PlaceHeader(listLeft, PxX(kFormWidth) + extraWidth);
    const int extraHeight = PlaceDescription(extraWidth);
    for (int k = 0; k < kPanelCount; ++k) {
        QFrame* panel = mPicFrame[static_cast<std::size_t>(k)];
        // Each panel keeps its current x, whether hidden or shown, and takes its new top and
        // width.
        panel->setGeometry(panel->x(), PxY(kPanelTop) + extraHeight, PxX(kPanelWidth) + extraWidth,
                           PxY(kPanelHeight));
        PlaceRows(panel, rows[static_cast<std::size_t>(k)], fieldLeft);
    }
    const int buttonTop = PxY(kButtonTop) + extraHeight;
    // The buttons move by half the extra width so they stay centred.
    mCmdOK->setGeometry(PxX(kOkLeft) + extraWidth / 2, buttonTop, PxX(kButtonWidth),
                        PxY(kButtonHeight));
    mCmdCancel->setGeometry(PxX(kCancelLeft) + extraWidth / 2, buttonTop, PxX(kButtonWidth),
                            PxY(kButtonHeight));
    setFixedSize(PxX(kFormWidth) + extraWidth, PxY(kFormHeight) + extraHeight);
}

void frmVictoryEdit::PlaceHeader(int listLeft, int formWidth) {
    // The design right edge is shifted by the extra width, or moved further right if the type
    // list's hint needs it, but it always stays one margin inside the form; both lists share this
    // edge.
    const int listRight =
        std::min(formWidth - PxX(kMargin),
                 std::max(PxX(kListLeft + kListWidth) + formWidth - PxX(kFormWidth),
                          listLeft + mCboType->sizeHint().width()));
    const int labelWidth = listLeft - PxX(kMargin + kGap);
    mLblType->setGeometry(PxX(kMargin), PxY(kTypeTop), labelWidth, PxY(kFieldHeight));
    mLblPlayer->setGeometry(PxX(kMargin), PxY(kPlayerTop), labelWidth, PxY(kFieldHeight));
    mCboType->setGeometry(listLeft, PxY(kTypeTop), listRight - listLeft, PxY(kFieldHeight));
    mCboPlayer->setGeometry(listLeft, PxY(kPlayerTop), listRight - listLeft, PxY(kFieldHeight));
}

// Sizes the description for the longest of its texts; returns how far that
// pushes the panels down.
int frmVictoryEdit::PlaceDescription(int extraWidth) {
    const int width = PxX(kDescriptionWidth) + extraWidth;
    int height = PxY(kDescriptionHeight);
    // Measures the bare start (k = -1) and all nine texts. The label is left holding the last one
    // until ShowPanel sets the right text.
    for (int k = -1; k < kPanelCount; ++k) {
        mLblDescription->setText(TypeDescription(k));
        height = std::max(height, mLblDescription->heightForWidth(width));
    }
    mLblDescription->setGeometry(PxX(kMargin), PxY(kDescriptionTop), width, height);
    // Returns a non-zero value only when the description's bottom plus one gap reaches past the
    // panels' design top.
    return std::max(0, PxY(kDescriptionTop) + height + PxY(kGap) - PxY(kPanelTop));
}

QFrame* frmVictoryEdit::picFrame(int k) const {
    // Returns null for any k outside 0 to kPanelCount - 1.
    if (k < 0 || k >= kPanelCount) return nullptr;
    return mPicFrame[static_cast<std::size_t>(k)];
}

void frmVictoryEdit::FillPlayers(const cPlayers& PlayerList) {
    ComboCodeList players(*mCboPlayer);
    // The list holds only players, with their PIDs as codes; there is no neutral entry.
    players.Clear();
    for (const cPlayers::Ptr& player : PlayerList) {
        AddListItem(players, player->PlayerName, player->PID);
    }
}

void frmVictoryEdit::FillTypeLists() {
    ComboCodeList types(*mCboType);
    // The type and class lists are cleared first, so refilling them from Load does not duplicate
    // their entries.
    types.Clear();
    for (int k = 0; k < kPanelCount; ++k) {
        // List index k carries code k + 1, the same number as the VictoryType that LoadParms and
        // ApplyParms switch on.
        AddListItem(types, QString::fromLatin1(kTypes[static_cast<std::size_t>(k)].name), k + 1);
    }
    ComboCodeList classes(*mCboClass);
    classes.Clear();
    // Class codes run from 1 up to Scenarios::kAnyDistrict inclusive.
    for (int32_t code = 1; code <= Scenarios::kAnyDistrict; ++code) {
        AddListItem(classes, Scenarios::DistrictCaption(code), code);
    }
    for (QComboBox* list : {mCboBusiness1, mCboBusiness2, mCboBusiness3}) {
        ComboCodeList industries(*list);
        Scenarios::FillIndustryList(industries, kDefaultIndustry);
    }
    for (QComboBox* list : {mCboUnits1, mCboUnits2, mCboUnits4}) {
        ComboCodeList units(*list);
        Scenarios::FillUnitTypeList(units, kDefaultUnitType);
    }
    ComboCodeList anyUnits(*mCboUnits3);
    Scenarios::FillUnitTypeList(anyUnits, kDefaultUnitType, true);
}

void frmVictoryEdit::SetDefaults() {
    mTxtIncome->setText(QStringLiteral("$1,000,000"));
    mTxtNR1->setText(QStringLiteral("15"));
    mTxtMkShare->setText(QStringLiteral("50%"));
    mTxtRange->setText(QStringLiteral("8"));
    for (QLineEdit* box : {mTxtXVal, mTxtYVal, mTxtX1Val, mTxtY1Val, mTxtX2Val, mTxtY2Val}) {
        box->setText(QStringLiteral("0"));
    }
    mTxtNR->setText(QStringLiteral("3"));
    mTxtNR2->setText(QStringLiteral("3"));
    ComboCodeList(*mCboType).SetCurrentIndex(kDefaultTypeIndex);
    // A list that already stood at the index sends no change; show its panel anyway.
    ShowPanel(mCboType->currentIndex());
    ComboCodeList(*mCboClass).SetCurrentIndex(kDefaultClassIndex);
    // Selects the first player; FillPlayers must already have run for this to select anything.
    ComboCodeList(*mCboPlayer).SetCurrentIndex(0);
}

void frmVictoryEdit::Load(const cCondition& VCond, const cPlayers& PlayerList, VX_Map* cMap) {
    // The players are filled before SetDefaults so that its index 0 exists. The defaults reset
    // every panel before the condition's own values go in.
    FillPlayers(PlayerList);
    mMap = cMap;
    FillTypeLists();
    SetDefaults();
    ComboCodeList types(*mCboType);
    // If the code changes the index, the signal calls ShowPanel; if the code matches the default
    // type, SetDefaults has already shown that panel.
    Scenarios::SelectByCode(types, VCond.VictoryType);
    ComboCodeList players(*mCboPlayer);
    Scenarios::SelectByCode(players, VCond.PID);
    // Only the chosen type's fields are overwritten; the other panels keep their defaults.
    LoadParms(VCond);
}

void frmVictoryEdit::LoadParms(const cCondition& VCond) {
    // Each parameter arrives as an optional; the helpers treat a missing one as an empty box or as
    // code 0.
    auto parm = [&VCond](int i) { return VCond.Parms(i); };
    switch (VCond.VictoryType) {
        case 1:
            mTxtIncome->setText(PlainText(parm(0)));
            break;
        case 2:
            mTxtNR1->setText(PlainText(parm(0)));
            SelectParm(mCboBusiness1, parm(1));
            break;
        case 3:
            SelectParm(mCboUnits1, parm(0));
            break;
        case 4:
            SelectParm(mCboUnits2, parm(0));
            break;
        case 5:
            mTxtMkShare->setText(cCondition::WholePattern(parm(0).value_or(0.0)) +
                                 QStringLiteral("%"));
            SelectParm(mCboBusiness2, parm(1));
            break;
        case 6:
            SelectParm(mCboClass, parm(0));
            break;
        case 7:
            mTxtXVal->setText(PlainText(parm(0)));
            mTxtYVal->setText(PlainText(parm(1)));
            mTxtRange->setText(PlainText(parm(2)));
            SelectParm(mCboUnits3, parm(3));
            break;
        case 8:
            mTxtX1Val->setText(PlainText(parm(0)));
            mTxtY1Val->setText(PlainText(parm(1)));
            mTxtX2Val->setText(PlainText(parm(2)));
            mTxtY2Val->setText(PlainText(parm(3)));
            SelectParm(mCboBusiness3, parm(4));
            mTxtNR->setText(PlainText(parm(5)));
            break;
        case 9:
            SelectParm(mCboUnits4, parm(0));
            mTxtNR2->setText(PlainText(parm(1)));
            break;
        // An unknown type leaves every field at its default.
        default:
            break;
    }
}

void frmVictoryEdit::Apply(cCondition& VCond) const {
    // VictoryType is set before ApplyParms, which switches on the new value.
    VCond.VictoryType = Scenarios::SelectedCode(ComboCodeList(*mCboType));
    VCond.PID = Scenarios::SelectedCode(ComboCodeList(*mCboPlayer));
    // With nothing selected, the name is empty.
    VCond.PlayerName = mCboPlayer->currentIndex() >= 0 ? mCboPlayer->currentText() : QString();
    ApplyParms(VCond);
}

void frmVictoryEdit::ApplyParms(cCondition& VCond) const {
    switch (VCond.VictoryType) {
        case 1: {
            // The currency sign and group commas are stripped first, so "$1,000,000" is read as
            // 1000000.
            QString income = mTxtIncome->text();
            income.remove(QLatin1Char('$')).remove(QLatin1Char(','));
            VCond.SetParms(0, NumberText::LeadingValue(income));
            break;
        }
        case 2:
            VCond.SetParms(0, BoxNumber(mTxtNR1));
            VCond.SetParms(1, ListValue(mCboBusiness1));
            break;
        case 3:
            VCond.SetParms(0, ListValue(mCboUnits1));
            break;
        case 4:
            VCond.SetParms(0, ListValue(mCboUnits2));
            break;
        case 5:
            // The leading number of "50%" is 50.
            VCond.SetParms(0, BoxNumber(mTxtMkShare));
            VCond.SetParms(1, ListValue(mCboBusiness2));
            break;
        case 6:
            VCond.SetParms(0, ListValue(mCboClass));
            break;
        case 7:
            VCond.SetParms(0, BoxNumber(mTxtXVal));
            VCond.SetParms(1, BoxNumber(mTxtYVal));
            VCond.SetParms(2, BoxNumber(mTxtRange));
            VCond.SetParms(3, ListValue(mCboUnits3));
            break;
        case 8:
            VCond.SetParms(0, BoxNumber(mTxtX1Val));
            VCond.SetParms(1, BoxNumber(mTxtY1Val));
            VCond.SetParms(2, BoxNumber(mTxtX2Val));
            VCond.SetParms(3, BoxNumber(mTxtY2Val));
            VCond.SetParms(4, ListValue(mCboBusiness3));
            VCond.SetParms(5, BoxNumber(mTxtNR));
            break;
        case 9:
            VCond.SetParms(0, ListValue(mCboUnits4));
            VCond.SetParms(1, BoxNumber(mTxtNR2));
            break;
        // Only the selected type's parameter indices are written; the condition's other parameters
        // stay as they were.
        default:
            break;
    }
}

// Receives the list index from currentIndexChanged; -1 hides every panel and shows the bare
// description.
void frmVictoryEdit::ShowPanel(int k) {
    for (int i = 0; i < kPanelCount; ++i) {
        QFrame* panel = mPicFrame[static_cast<std::size_t>(i)];
        const bool chosen = i == k;
        panel->move(PxX(chosen ? kPanelLeft : kPanelHiddenLeft), panel->y());
        panel->setVisible(chosen);
        panel->setEnabled(chosen);
        panel->setFrameShape(QFrame::NoFrame);
    }
    mLblDescription->setText(TypeDescription(k));
}

QString frmVictoryEdit::Description() const {
    return mLblDescription->text();
}

void frmVictoryEdit::PickPoint() {
    const std::optional<int32_t> x = PickValue(mTxtXVal);
    const std::optional<int32_t> y = PickValue(mTxtYVal);
    const std::optional<int32_t> range = PickValue(mTxtRange);
    // If any box does not hold a 32-bit number, nothing is picked and the boxes stay as they are.
    if (!x || !y || !range) return;
    int32_t X = *x, Y = *y, Range = *range;
    // The picker gets the values by reference; the boxes are rewritten only when it reports
    // success.
    if (!mPicker.SelectPoint(mMap, X, Y, Range)) return;
    mTxtXVal->setText(QString::number(X));
    mTxtYVal->setText(QString::number(Y));
    mTxtRange->setText(QString::number(Range));
}

void frmVictoryEdit::PickRectangle() {
    const std::optional<int32_t> x1 = PickValue(mTxtX1Val);
    const std::optional<int32_t> y1 = PickValue(mTxtY1Val);
    const std::optional<int32_t> x2 = PickValue(mTxtX2Val);
    const std::optional<int32_t> y2 = PickValue(mTxtY2Val);
    // Same rule as PickPoint: all four corners must hold 32-bit numbers before the picker is
    // asked.
    if (!x1 || !y1 || !x2 || !y2) return;
    int32_t X1 = *x1, Y1 = *y1, X2 = *x2, Y2 = *y2;
    if (!mPicker.SelectRectangle(mMap, X1, Y1, X2, Y2)) return;
    mTxtX1Val->setText(QString::number(X1));
    mTxtY1Val->setText(QString::number(Y1));
    mTxtX2Val->setText(QString::number(X2));
    mTxtY2Val->setText(QString::number(Y2));
}

void frmVictoryEdit::PressOk() {
    mResultText = QStringLiteral("Ok");
    accept();
}

void frmVictoryEdit::PressCancel() {
    mResultText = QStringLiteral("Cancel");
    // Calls the base reject directly; calling this class's reject would come straight back here.
    QDialog::reject();
}

// Escape and the close box end the dialog as Cancel does.
void frmVictoryEdit::reject() {
    PressCancel();
}

bool frmVictoryEdit::Edit(cCondition* VCond, const cPlayers& PlayerList, VX_Map* cMap,
                          CoordinatePicker& picker, EditorPrompt& prompt, QWidget* parent,
                          const QWidget* over) {
    // A null condition returns false without showing anything.
    if (VCond == nullptr) return false;
    frmVictoryEdit dialog(picker, parent);
    dialog.Load(*VCond, PlayerList, cMap);
    DialogPlacement::CentreOver(dialog, over);
    // Any end other than Accepted leaves the condition unchanged.
    if (prompt.ShowModal(dialog) != QDialog::Accepted) return false;
    dialog.Apply(*VCond);
    return true;
}
