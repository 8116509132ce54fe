/*
 * A fixed-size modal dialog for one player: name, headquarters, type, ally, start position and a
 * grid of bribe values. Ask builds it, Load fills the lists from the scenario and the fields from
 * the player, the prompt shows it, and on OK Edited copies the player and overwrites what the
 * widgets hold. Edit and Apply push that copy as a PlayerCommand::Edit, one undo step. mPressed
 * records which button or close ended the dialog, and Outcome trusts it before the exit code. All
 * geometry is given in twips and converted to pixels by DialogLayout.
 */
#include "frmPlayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <cmath>
#include <limits>

#include "AppInfo.h"
#include "ComboCodeList.h"
#include "DialogLayout.h"
#include "DialogPlacement.h"
#include "EditorPrompt.h"
#include "NumberText.h"
#include "PlayerCommand.h"
#include "Scenarios.h"
#include "VX_Scenario.h"

namespace {

using DialogLayout::PxX;
using DialogLayout::PxY;
using DialogLayout::Twips;

// The shared column of the drop-downs and the checkbox, in twips.
constexpr int kFieldX = 1680;
constexpr int kFieldWidth = 2295;
constexpr int kFieldHeight = 315;
// Labels stand right-aligned to the left of their fields, from this edge.
constexpr int kLabelLeft = 30;
// The label's right edge stops this many twips short of its field.
constexpr int kLabelGap = 45;
// Bribe frame rows and columns, inside the frame.
constexpr int kBribeRowTop = 720;
// Rows lie 360 twips apart and boxes are 285 tall, leaving a 75-twip gap; target 3's row starts at
// 720 + 2 × 360 = 1440.
constexpr int kBribeRowStep = 360;
constexpr int kBribeBoxHeight = 285;
// The two box columns: IOU points from 1200 twips, dollars from 2280.
constexpr int kIouX = 1200;
constexpr int kIouWidth = 615;
constexpr int kDollarX = 2280;
constexpr int kDollarWidth = 1095;

// The row index is the stored PlayerType, so Load and Edited depend on this order.
const QStringList& PlayerTypes() {
    static const QStringList types = {QStringLiteral("Human"),
                                      QStringLiteral("Computer Recruit"),
                                      QStringLiteral("Computer Rookie"),
                                      QStringLiteral("Computer Amatuer"),
                                      QStringLiteral("Computer Veteran"),
                                      QStringLiteral("Computer Broke"),
                                      QStringLiteral("Computer Berserker")};
    return types;
}

// A right-aligned label ending just left of the field it names; the access
// key of its caption moves the focus to that field.
QLabel* FieldLabel(const QString& caption, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    const QRect f = field->geometry();
    const int left = PxX(kLabelLeft);
    // Width is what remains between the label's left edge and the gap; for a field at 1680 twips
    // the label spans 30 to 1635 twips, converted to pixels.
    label->setGeometry(left, f.top(), f.left() - PxX(kLabelGap) - left, f.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    return label;
}

QComboBox* DropDown(const char* name, int y, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // Not editable, so the only values are list entries and their codes.
    combo->setEditable(false);
    combo->setGeometry(Twips(kFieldX, y, kFieldWidth, kFieldHeight));
    return combo;
}

QLabel* BribeHead(const QString& text, const QRect& rect, Qt::Alignment align, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

}  // namespace

frmPlayer::frmPlayer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QStringLiteral("Edit Player"));
    // The window size is set in twips and converted, like every child.
    setFixedSize(PxX(4620), PxY(5370));
    BuildFields();
    BuildBribeFrame();
    BuildButtons();
}

void frmPlayer::BuildFields() {
    mUserName = new QLineEdit(this);
    mUserName->setObjectName(QStringLiteral("txtUserName"));
    mUserName->setGeometry(Twips(1650, 165, 2325, kFieldHeight));
    FieldLabel(QStringLiteral("&Name (optional):"), mUserName, this);

    mHQ = new QCheckBox(QStringLiteral("Has HeadQuarters"), this);
    mHQ->setObjectName(QStringLiteral("chkHQ"));
    mHQ->setGeometry(Twips(kFieldX, 600, kFieldWidth, kFieldHeight - 30));

    mType = DropDown("cboType", 915, this);
    FieldLabel(QStringLiteral("Player &Type:"), mType, this);
    mAlly = DropDown("cboAlly", 1320, this);
    FieldLabel(QStringLiteral("&Allied with:"), mAlly, this);
    mStart = DropDown("cboStart", 1743, this);
    FieldLabel(QStringLiteral("Starting Position:"), mStart, this);

    // Stands under the position list and shows only while the list is hidden.
    mRandom = new QLabel(QStringLiteral("{RANDOM}"), this);
    mRandom->setObjectName(QStringLiteral("lblLabels4"));
    mRandom->setGeometry(mStart->geometry());
    mRandom->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette red = mRandom->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    mRandom->setPalette(red);
    // Lowered beneath the position list, so it shows only while that list is hidden.
    mRandom->lower();
}

void frmPlayer::BuildBribeFrame() {
    auto* fraBribe = new QGroupBox(QStringLiteral(" &Bribe Information: "), this);
    fraBribe->setObjectName(QStringLiteral("fraBribe"));
    fraBribe->setGeometry(Twips(480, 2280, 3675, 2295));

    const int headTop = 330;
    const int headHeight = 270;
    // Each heading is wider than its column by equal margins on both sides (240 and 120 twips),
    // which keeps it centred over the boxes.
    BribeHead(QStringLiteral("IOU Pts."), Twips(kIouX - 240, headTop, kIouWidth + 480, headHeight),
              Qt::AlignHCenter, fraBribe);
    BribeHead(QStringLiteral("Cum. Bribe $"),
              Twips(kDollarX - 120, headTop, kDollarWidth + 240, headHeight), Qt::AlignHCenter,
              fraBribe);
    auto* line = new QFrame(fraBribe);
    line->setObjectName(QStringLiteral("linBribe"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Inset 120 twips from each side of the 3675-twip frame.
    line->setGeometry(Twips(120, 615, 3675 - 240, 45));

    for (int target = 1; target <= Scenarios::kBribeTargets; ++target) {
        const int y = kBribeRowTop + (target - 1) * kBribeRowStep;
        const QString row = Scenarios::BribeTargetLabel(target);
        QLabel* head = BribeHead(row, Twips(60, y, kIouX - 60 - 75, kBribeBoxHeight),
                                 Qt::AlignRight, fraBribe);
        for (int column = 0; column < 2; ++column) {
            // Boxes are numbered row by row, IOU even and dollars odd; target 3's dollar box is 2
            // × 2 + 1 = 5.
            const int i = 2 * (target - 1) + column;
            auto* box = new QLineEdit(fraBribe);
            box->setObjectName(QStringLiteral("txtInfo%1").arg(i));
            // A screen reader names each box by its row and its column.
            box->setAccessibleName(
                row + QLatin1Char(' ') +
                (column == 0 ? QStringLiteral("IOU Pts.") : QStringLiteral("Cum. Bribe $")));
            // The row label's access key leads to that row's IOU box.
            if (column == 0) head->setBuddy(box);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            box->setGeometry(column == 0 ? Twips(kIouX, y, kIouWidth, kBribeBoxHeight)
                                         : Twips(kDollarX, y, kDollarWidth, kBribeBoxHeight));
            mInfo[i] = box;
        }
    }
}

void frmPlayer::BuildButtons() {
    mOk = new QPushButton(QStringLiteral("OK"), this);
    mOk->setObjectName(QStringLiteral("cmdOk"));
    mOk->setGeometry(Twips(855, 4860, 1140, 390));
    mOk->setDefault(true);
    mCancel = new QPushButton(QStringLiteral("Cancel"), this);
    mCancel->setObjectName(QStringLiteral("cmdCancel"));
    mCancel->setGeometry(Twips(2640, 4860, 1140, 390));
    // With OK the default and Cancel not auto-default, Enter presses OK even while Cancel has the
    // focus.
    mCancel->setAutoDefault(false);
    connect(mOk, &QPushButton::clicked, this, &frmPlayer::PressOk);
    connect(mCancel, &QPushButton::clicked, this, &frmPlayer::PressCancel);
}

// Out-of-range indexes give null instead of reading past mInfo.
QLineEdit* frmPlayer::txtInfo(int i) const {
    return i >= 0 && i < cPlayer::kBribeCount ? mInfo[i] : nullptr;
}

void frmPlayer::Load(const cPlayer& Player, const VX_Scenario& Scenario) {
    FillLists(Scenario);
    mUserName->setText(Player.PlayerName);
    mHQ->setChecked(Player.HQ);
    // A type outside the list leaves no entry chosen, and Edited then stores -1 unless the user
    // picks one.
    const bool knownType = Player.PlayerType >= 0 && Player.PlayerType < PlayerTypes().size();
    mType->setCurrentIndex(knownType ? Player.PlayerType : -1);
    for (int i = 0; i < cPlayer::kBribeCount; ++i)
        mInfo[i]->setText(QString::number(Player.BribeInfo(i)));
    ComboCodeList ally(*mAlly);
    // Filling a combo selects its first entry, so the selection is cleared first and a code that
    // no entry carries leaves none selected.
    ally.SetCurrentIndex(-1);
    Scenarios::SelectByCode(ally, Player.Ally);
    ComboCodeList start(*mStart);
    start.SetCurrentIndex(-1);
    // A start position's code is its number, matched against the player's PID.
    Scenarios::SelectByCode(start, Player.PID);
}

void frmPlayer::FillLists(const VX_Scenario& Scenario) {
    mType->clear();
    mType->addItems(PlayerTypes());

    ComboCodeList ally(*mAlly);
    ally.Clear();
    // Code 0 stands for no ally; players with PID 0 are left out so they cannot collide with it.
    AddListItem(ally, QStringLiteral("<not allied>"), 0);
    for (const auto& other : Scenario.Players) {
        // The edited player is among them when it already belongs to the
        // scenario; a player being added is not.
        if (other->PID != 0) AddListItem(ally, other->PlayerName, other->PID);
    }
    ShowPositions(Scenario);
}

void frmPlayer::ShowPositions(const VX_Scenario& Scenario) {
    ComboCodeList start(*mStart);
    start.Clear();
    // With random start points the game places the players; the red
    // "{RANDOM}" beneath the hidden list says so.
    mStart->setHidden(Scenario.RandomStart);
    if (Scenario.RandomStart) return;
    // Without a map there are no positions to list; a map with 3 start points gives codes 1 to 3.
    const int count = Scenario.Map() ? Scenario.Map()->NumStartPoints() : 0;
    for (int n = 1; n <= count; ++n) AddListItem(start, QStringLiteral("Position %1").arg(n), n);
}

cPlayer frmPlayer::Edited(const cPlayer& Player) const {
    cPlayer edited = Player;
    const ComboCodeList start(*mStart);
    // With random starts, or no position chosen, the player keeps its PID.
    if (start.CurrentIndex() >= 0) edited.PID = Scenarios::SelectedCode(start);
    edited.PlayerName = mUserName->text();
    edited.HQ = mHQ->isChecked();
    edited.PlayerType = mType->currentIndex();
    edited.Ally = Scenarios::SelectedCode(ComboCodeList(*mAlly));
    for (int i = 0; i < cPlayer::kBribeCount; ++i) {
        // A number the field cannot hold leaves the stored value as it was.
        if (auto value = BribeValue(mInfo[i]->text())) edited.SetBribeInfo(i, *value);
    }
    return edited;
}

void frmPlayer::Apply(const cPlayers::Ptr& Player, VX_Scenario& Scenario) const {
    // Pushes what the widgets hold now, the same step Edit pushes after the dialog.
    ScenarioCommand::Push(PlayerCommand::Edit(Scenario, Player, Edited(*Player)));
}

std::optional<int32_t> frmPlayer::BribeValue(const QString& text) {
    // nearbyint rounds halves to even under the default rounding mode, so "2.5" gives 2; text
    // beyond the leading number is ignored.
    const double value = std::nearbyint(NumberText::LeadingValue(text));
    if (!std::isfinite(value)) return std::nullopt;
    // Values an int32_t cannot hold, such as 3000000000, are refused rather than clamped.
    if (value < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        value > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return NumberText::ToInt32(value);
}

void frmPlayer::PressOk() {
    mPressed = Result::Ok;
    accept();
}

void frmPlayer::PressCancel() {
    mPressed = Result::Cancel;
    QDialog::reject();
}

void frmPlayer::reject() {
    // Escape and the close box end the dialog as Cancel does.
    if (!mPressed) mPressed = Result::Cancel;
    QDialog::reject();
}

frmPlayer::Result frmPlayer::Outcome(int code) const {
    // The exit code counts only when no button or close recorded a result.
    if (mPressed) return *mPressed;
    return code == QDialog::Accepted ? Result::Ok : Result::Cancel;
}

std::optional<cPlayer> frmPlayer::Ask(const cPlayer& Player, const VX_Scenario& Scenario,
                                      EditorPrompt& prompt, QWidget* parent, const QWidget* over) {
    frmPlayer dialog(parent);
    // Fields are filled before the dialog is centred and shown; Edited reads them before the
    // dialog on the stack is destroyed.
    dialog.Load(Player, Scenario);
    DialogPlacement::CentreOver(dialog, over);
    const int code = prompt.ShowModal(dialog);
    if (dialog.Outcome(code) != Result::Ok) return std::nullopt;
    return dialog.Edited(Player);
}

bool frmPlayer::Edit(const cPlayers::Ptr& Player, VX_Scenario& Scenario, EditorPrompt& prompt,
                     QWidget* parent, const QWidget* over) {
    // Pushes only when the user pressed OK, and tells the caller whether a step was pushed.
    const std::optional<cPlayer> edited = Ask(*Player, Scenario, prompt, parent, over);
    if (!edited) return false;
    ScenarioCommand::Push(PlayerCommand::Edit(Scenario, Player, *edited));
    return true;
}
