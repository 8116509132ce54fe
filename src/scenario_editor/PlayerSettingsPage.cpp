/*
 * Builds the Player Settings page. The left side holds the random-start check box and the player
 * list with its Add, Edit and Delete buttons. The right side holds the face picture and an info
 * frame with the HQ badge, type title, ally and bribe table. The list is refilled whenever
 * PartsChanged reports the players part, and choosing a row shows that player in the panel. Edits
 * go through undoable commands pushed with ScenarioCommand::Push and frmPlayer dialogs, so the
 * page redraws from the scenario's signal; after an edit, it reselects the entry itself.
 */
#include "PlayerSettingsPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "AppInfo.h"
#include "EditorPrompt.h"
#include "ListWidgetCodeList.h"
#include "PageLayout.h"
#include "PictureWidget.h"
#include "PlayerCommand.h"
#include "ScenarioFieldCommand.h"
#include "Scenarios.h"
#include "frmPlayer.h"

using PageLayout::Caption;
using PageLayout::Place;

namespace {

// The face strip: seven faces side by side, 85 pixels apart, each 84 x 95.
constexpr int kFaceStep = 85;
constexpr int kFaceWidth = 84;
constexpr int kFaceHeight = 95;

QFont ListFont(const QFont& base) {
    QFont font = base;
    // The base font is copied, so the family and style stay and only the size becomes 9.75 points.
    font.setPointSizeF(9.75);
    return font;
}

}  // namespace

PlayerSettingsPage::PlayerSettingsPage(VX_Scenario& scenario, EditorPrompt& prompt,
                                       QWidget* dialogOwner, QWidget* parent)
    : QWidget(parent),
      mScenario(scenario),
      mPrompt(prompt),
      mDialogOwner(dialogOwner),
      mFaces(AppInfo::DataFolder() + QStringLiteral("/FACES.BMP")) {
    BuildList();
    BuildInfoFrame();
    connect(&mScenario, &VX_Scenario::PartsChanged, this, &PlayerSettingsPage::DocumentChanged);
}

void PlayerSettingsPage::DocumentChanged(VX_Scenario::Parts parts) {
    // setChecked does not emit clicked, so bringing the box in step pushes no further command.
    if (parts.testFlag(VX_Scenario::Part::Random)) mRandom->setChecked(mScenario.RandomStart);
    // Rebuilt as after every change of the players: nothing selected, the
    // info panel as it was.
    if (parts.testFlag(VX_Scenario::Part::Players)) FillPlayerList();
}

void PlayerSettingsPage::BuildList() {
    mRandom = new QCheckBox(QStringLiteral("Random Starting Points "), this);
    mRandom->setObjectName(QStringLiteral("chkRandom"));
    Place(mRandom, 120, 120, 2775, 300);
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("lstPlayers"));
    mList->setFont(ListFont(mList->font()));
    Place(mList, 120, 480, 2775, 3000);
    mAdd = new QPushButton(QStringLiteral("Add Player"), this);
    mAdd->setObjectName(QStringLiteral("cmdAddPlayer"));
    Place(mAdd, 120, 3600, 2775, 375);
    mEdit = new QPushButton(QStringLiteral("Edit Player"), this);
    mEdit->setObjectName(QStringLiteral("cmdEdit"));
    Place(mEdit, 120, 4035, 2775, 375);
    mDelete = new QPushButton(QStringLiteral("Delete Player"), this);
    mDelete->setObjectName(QStringLiteral("cmdDelete"));
    Place(mDelete, 120, 4470, 2775, 375);
    // Connected to clicked, not toggled, so only the user's clicks push a RandomStart command.
    connect(mRandom, &QCheckBox::clicked, this, &PlayerSettingsPage::RandomClicked);
    // currentRowChanged also fires with -1, which SelectionChanged ignores.
    connect(mList, &QListWidget::currentRowChanged, this, &PlayerSettingsPage::SelectionChanged);
    connect(mAdd, &QPushButton::clicked, this, &PlayerSettingsPage::AddPlayer);
    connect(mEdit, &QPushButton::clicked, this, &PlayerSettingsPage::EditPlayer);
    connect(mDelete, &QPushButton::clicked, this, &PlayerSettingsPage::DeletePlayer);
}

void PlayerSettingsPage::BuildInfoFrame() {
    mFace = new PictureWidget(this);
    mFace->setObjectName(QStringLiteral("picFace"));
    mFace->setAccessibleName(QStringLiteral("Player face"));
    mFace->Surface().SetBackColor(palette().color(QPalette::Window));
    mFace->Surface().SetSizeTwips(1290, 1455);
    mFace->Surface().Clear();
    Place(mFace, 3060, 120, 1290, 1455);
    mFace->Refresh();

    mInfoFrame = new QGroupBox(QStringLiteral(" Selected Player Info: "), this);
    mInfoFrame->setObjectName(QStringLiteral("fraPlayerInfo"));
    Place(mInfoFrame, 3060, 1680, 4230, 3240);
    mHQ = new QLabel(mInfoFrame);
    mHQ->setObjectName(QStringLiteral("imgHQ"));
    mHQ->setAccessibleName(QStringLiteral("Headquarters"));
    mHQ->setPixmap(QPixmap(AppInfo::DataFolder() + QStringLiteral("/HQ.BMP")));
    Place(mHQ, 120, 300, 960, 960);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    mTitle = Caption(mInfoFrame, QStringLiteral("<User> "), 1200, 360, 2910, 255, right);
    mTitle->setObjectName(QStringLiteral("lblTitle"));
    mAlly = Caption(mInfoFrame, QStringLiteral(" Allied with: "), 1200, 720, 2910, 255, right);
    mAlly->setObjectName(QStringLiteral("lblAlly"));
    BuildBribeTable();
}

void PlayerSettingsPage::BuildBribeTable() {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Caption(mInfoFrame, QStringLiteral("IOU Pts."), 1560, 1320, 900, 255, right);
    Caption(mInfoFrame, QStringLiteral("Cum. Bribe $"), 2520, 1320, 1440, 255, right);
    auto* line = new QFrame(mInfoFrame);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Place(line, 120, 1590, 3990, 60);
    // Each bribe target k gets a row 345 twips below the last, starting at 1740. Its labels are
    // mInfo[2k-2] for IOU points and mInfo[2k-1] for cumulative dollars, as in cPlayer's bribe
    // indexing. Target 3 sits at y 2430 with labels 4 and 5.
    for (int32_t target = 1; target <= Scenarios::kBribeTargets; ++target) {
        const int y = 1740 + (target - 1) * 345;
        Caption(mInfoFrame, Scenarios::BribeTargetLabel(target), 120, y, 1320, 255, right);
        for (int column = 0; column < 2; ++column) {
            const int i = 2 * (target - 1) + column;
            mInfo[i] = Caption(mInfoFrame, QString(), column == 0 ? 1560 : 2520, y,
                               column == 0 ? 900 : 1440, 255, right);
            mInfo[i]->setObjectName(QStringLiteral("lblInfo%1").arg(i));
        }
    }
}

QLabel* PlayerSettingsPage::lblInfo(int i) const {
    // Indexes outside the array give null instead of reading past it.
    return i >= 0 && i < cPlayer::kBribeCount ? mInfo[i] : nullptr;
}

void PlayerSettingsPage::Load() {
    // Only the bribe figures are emptied; the title, ally, HQ and face stay as they were.
    for (QLabel* label : mInfo) label->clear();
    mRandom->setChecked(mScenario.RandomStart);
}

int PlayerSettingsPage::NumStartPoints() const {
    // Without a map there are no start points, so FillPlayerList lists nobody.
    return mScenario.Map() != nullptr ? mScenario.Map()->NumStartPoints() : 0;
}

QString PlayerSettingsPage::EntryText(int32_t number, const QString& name) {
    // The number is padded, or cut, to four characters before the name: player 3 "Red" gives "3
    // Red".
    return QString::number(number).leftJustified(4, QLatin1Char(' '), true) + name;
}

void PlayerSettingsPage::FillPlayerList() {
    // Blocked signals keep the clear and the final setCurrentRow(-1) from reaching
    // SelectionChanged.
    const QSignalBlocker block(mList);
    ListWidgetCodeList list(*mList);
    list.Clear();
    const int count = NumStartPoints();
    // Numbers are looked up from 1 to NumStartPoints in order, so the list runs by number, and a
    // player whose PID lies beyond the map's start points is not listed.
    for (int32_t n = 1; n <= count; ++n) {
        if (const cPlayers::Ptr player = mScenario.Players.Item(n))
            AddListItem(list, EntryText(n, player->PlayerName), n);
    }
    mList->setCurrentRow(-1);
}

void PlayerSettingsPage::SelectionChanged(int row) {
    if (row < 0) return;
    ShowPlayerInfo(Scenarios::SelectedCode(ListWidgetCodeList(*mList)));
}

void PlayerSettingsPage::ShowPlayerInfo(int32_t number) {
    const cPlayers::Ptr player = mScenario.Players.Item(number);
    // A number no player holds leaves the panel unchanged.
    if (!player) return;
    mTitle->setText(player->Title());
    // Ally 0 means no ally. An ally number that no player holds also leaves the line empty.
    const cPlayers::Ptr ally =
        player->Ally != 0 ? mScenario.Players.Item(player->Ally) : cPlayers::Ptr();
    mAlly->setText(ally ? QStringLiteral("Allied with: ") + ally->PlayerName : QString());
    mHQ->setVisible(player->HQ);
    ShowFace(player->PlayerType);
    for (int i = 0; i < cPlayer::kBribeCount; ++i)
        mInfo[i]->setText(QString::number(player->BribeInfo(i)));
}

void PlayerSettingsPage::ShowFace(int32_t playerType) {
    PictureSurface& surface = mFace->Surface();
    surface.Clear();
    // A type without a face, or a missing strip, leaves the picture empty.
    const int64_t left = int64_t(playerType) * kFaceStep;
    // The slice starts at playerType × 85 pixels and is clipped to the strip: type 2 takes columns
    // 170 to 253. The product is formed in 64 bits, so it cannot overflow.
    if (left >= 0 && left < mFaces.width()) {
        const QRect slice = QRect(int(left), 0, kFaceWidth, kFaceHeight).intersected(mFaces.rect());
        surface.DrawPictureAt(mFaces.copy(slice), 0, 0);
    }
    mFace->Refresh();
}

void PlayerSettingsPage::RandomClicked() {
    ScenarioCommand::Push(ScenarioFieldCommand::RandomStart(mScenario, mRandom->isChecked()));
}

void PlayerSettingsPage::AddPlayer() {
    // Looks for the lowest number from 1 up that no player holds, so players 1 and 2 give 3. Once
    // the search passes NumStartPoints, the user gets a beep and a warning.
    int32_t number = 1;
    while (mScenario.Players.Item(number)) {
        ++number;
        if (number > NumStartPoints()) {
            mPrompt.Beep();
            mPrompt.Message(MaximumMessage(), AppInfo::kTitle, Prompt::Icon::Warning);
            return;
        }
    }
    cPlayer made;
    // made keeps the number the dialog started from, which goes to the command beside the edited
    // copy.
    made.InitPlayer(number);
    const std::optional<cPlayer> edited =
        frmPlayer::Ask(made, mScenario, mPrompt, mDialogOwner, this);
    // Cancelling the dialog adds nothing.
    if (!edited) return;
    // The list is rebuilt as the step announces itself.
    ScenarioCommand::Push(
        PlayerCommand::Add(mScenario, std::make_shared<cPlayer>(*edited), made.PID));
}

void PlayerSettingsPage::EditPlayer() {
    if (mList->currentRow() < 0) return;
    const int32_t number = Scenarios::SelectedCode(ListWidgetCodeList(*mList));
    const cPlayers::Ptr player = mScenario.Players.Item(number);
    if (!player || !frmPlayer::Edit(player, mScenario, mPrompt, mDialogOwner, this)) return;
    // The entry of the number the player had, and the panel from it; with
    // nothing changed, all stays as it was.
    ListWidgetCodeList list(*mList);
    Scenarios::SelectByCode(list, number);
}

void PlayerSettingsPage::DeletePlayer() {
    if (mList->currentRow() < 0) return;
    // The number is read before the push, since the rebuilt list no longer holds the entry.
    // PlayerDeleted goes out only when Push reports success.
    const int32_t number = Scenarios::SelectedCode(ListWidgetCodeList(*mList));
    // The info panel keeps the deleted player until another is chosen; the
    // list is rebuilt without it and the unit views redrawn as the step
    // announces itself.
    if (ScenarioCommand::Push(PlayerCommand::Delete(mScenario, number))) emit PlayerDeleted(number);
}
