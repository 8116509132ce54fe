/*
 * Runs the modal editor for one unit. The constructor places an owner list, a name box, a type
 * list, two check boxes and three buttons at fixed twip positions. Load copies a unit into these
 * fields, and Apply copies them back according to how the dialog ended. Each button slot records
 * its Result in mPressed before closing the dialog, and Outcome prefers that record over the code
 * that the modal run returns. Edit calls these in the order they need: Load before showing, then
 * Outcome and Apply after. The unit's owner also works as a flag: -1 on entry means a new unit,
 * and -1 after Apply means delete it.
 */
#include "frmUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "AppInfo.h"
#include "ComboCodeList.h"
#include "DialogLayout.h"
#include "DialogPlacement.h"
#include "EditorPrompt.h"
#include "Scenarios.h"
#include "cPlayers.h"
#include "cUnit.h"

namespace {

using DialogLayout::PxX;
using DialogLayout::PxY;
using DialogLayout::Twips;

// All three fields share this column and size, so FieldLabel can work out each label's box from
// its field's geometry alone.
constexpr int kFieldX = 1830;
constexpr int kFieldWidth = 2175;
constexpr int kFieldHeight = 315;
// Labels stand right-aligned to the left of their fields, from this edge.
constexpr int kLabelLeft = 120;
constexpr int kLabelGap = 90;
// Owner value of a unit that is new, or that is to be deleted.
constexpr int16_t kMarkedOwner = -1;

// The field must already have its geometry, because the label copies its top and height and ends
// kLabelGap short of its left edge.
void FieldLabel(const QString& caption, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    const QRect f = field->geometry();
    const int left = PxX(kLabelLeft);
    label->setGeometry(left, f.top(), f.left() - PxX(kLabelGap) - left, f.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy link ties the caption to the field it names.
    label->setBuddy(field);
}

// The list is not editable, so only listed codes can be chosen; the object name lets tests find
// it.
QComboBox* DropDown(const char* name, int y, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    combo->setGeometry(Twips(kFieldX, y, kFieldWidth, kFieldHeight));
    return combo;
}

}  // namespace

frmUnit::frmUnit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmUnit"));
    setWindowTitle(QStringLiteral("Edit Unit"));
    setFixedSize(PxX(4635), PxY(2835));
    BuildFields();
    BuildButtons();
}

void frmUnit::BuildFields() {
    mPlayer = DropDown("cboPlayer", 120, this);
    FieldLabel(QStringLiteral("Owner:"), mPlayer, this);
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("txtName"));
    mName->setGeometry(Twips(kFieldX, 600, kFieldWidth, kFieldHeight));
    FieldLabel(QStringLiteral("Name (optional):"), mName, this);
    mType = DropDown("cboType", 1110, this);
    FieldLabel(QStringLiteral("Unit Type:"), mType, this);

    mIncome = new QCheckBox(QStringLiteral("Has Income"), this);
    mIncome->setObjectName(QStringLiteral("chkIncome"));
    mIncome->setGeometry(Twips(720, 1680, 1800, 285));
    mStationary = new QCheckBox(QStringLiteral("Is Stationary"), this);
    mStationary->setObjectName(QStringLiteral("chkStationary"));
    mStationary->setGeometry(Twips(2640, 1680, 1875, 285));
}

QPushButton* frmUnit::Button(const QString& caption, const char* name, int x) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(Twips(x, 2280, 1140, 390));
    // Auto-default is off so that Enter, when focus sits on Delete or Cancel, still goes to OK,
    // which BuildButtons makes the default.
    button->setAutoDefault(false);
    return button;
}

void frmUnit::BuildButtons() {
    mOk = Button(QStringLiteral("OK"), "cmdOk", 247);
    mOk->setDefault(true);
    mDelete = Button(QStringLiteral("Delete"), "cmdDelete", 1760);
    mCancel = Button(QStringLiteral("Cancel"), "cmdCancel", 3247);
    connect(mOk, &QPushButton::clicked, this, &frmUnit::PressOk);
    connect(mDelete, &QPushButton::clicked, this, &frmUnit::PressDelete);
    connect(mCancel, &QPushButton::clicked, this, &frmUnit::PressCancel);
}

void frmUnit::Load(cUnit& Unit, const cPlayers& PlayerList) {
    ComboCodeList owner(*mPlayer);
    owner.Clear();
    // The neutral entry is always first and carries code 0, ahead of the players' PIDs.
    AddListItem(owner, QStringLiteral("{Neutral Unit}"), 0);
    for (const auto& player : PlayerList) AddListItem(owner, player->PlayerName, player->PID);

    // A new unit cannot be deleted, and player 1 is proposed as its owner.
    mDelete->setEnabled(Unit.Owner != kMarkedOwner);
    if (Unit.Owner == kMarkedOwner) Unit.Owner = 1;
    // The selection is cleared first so that the entry shown comes only from SelectByCode.
    owner.SetCurrentIndex(-1);
    Scenarios::SelectByCode(owner, Unit.Owner);

    mName->setText(Unit.UnitName);
    mIncome->setChecked(Unit.Salary);
    mStationary->setChecked(Unit.Stationary);
    ComboCodeList type(*mType);
    Scenarios::FillUnitTypeList(type, Unit.UnitType);
}

// OK narrows the selected codes to int16_t; picking {Neutral Unit}, for example, stores owner 0.
bool frmUnit::Apply(cUnit& Unit, Result result) const {
    switch (result) {
        case Result::Ok:
            Unit.Owner = static_cast<int16_t>(Scenarios::SelectedCode(ComboCodeList(*mPlayer)));
            Unit.UnitName = mName->text();
            Unit.Salary = mIncome->isChecked();
            Unit.Stationary = mStationary->isChecked();
            Unit.UnitType = static_cast<int16_t>(Scenarios::SelectedCode(ComboCodeList(*mType)));
            return true;
        case Result::Delete:
            // Delete changes only the owner; name, type and flags keep their loaded values.
            Unit.Owner = kMarkedOwner;
            return true;
        case Result::Cancel:
            break;
    }
    return false;
}

void frmUnit::PressOk() {
    mPressed = Result::Ok;
    accept();
}

void frmUnit::PressDelete() {
    // The guard matters because Escape and tests reach this slot even while the button is
    // disabled.
    if (!mDelete->isEnabled()) return;
    mPressed = Result::Delete;
    accept();
}

void frmUnit::PressCancel() {
    mPressed = Result::Cancel;
    // Calls the base reject directly, since mPressed is already set.
    QDialog::reject();
}

void frmUnit::reject() {
    // The close box ends the dialog as "Cancel" does.
    if (!mPressed) mPressed = Result::Cancel;
    QDialog::reject();
}

void frmUnit::keyPressEvent(QKeyEvent* event) {
    // "Delete" is the dialog's cancel button, so Escape presses it rather
    // than "Cancel"; with "Delete" disabled, Escape does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        PressDelete();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

frmUnit::Result frmUnit::Outcome(int code) const {
    // With no button recorded, an Accepted code gives Ok and Rejected or any other code gives
    // Cancel.
    if (mPressed) return *mPressed;
    return code == QDialog::Accepted ? Result::Ok : Result::Cancel;
}

bool frmUnit::Edit(cUnit& Unit, const cPlayers& PlayerList, EditorPrompt& prompt, QWidget* parent,
                   const QWidget* over) {
    // The dialog lives on the stack, so its widgets still exist when Apply reads them after
    // ShowModal returns.
    frmUnit dialog(parent);
    dialog.Load(Unit, PlayerList);
    DialogPlacement::CentreOver(dialog, over);
    const int code = prompt.ShowModal(dialog);
    return dialog.Apply(Unit, dialog.Outcome(code));
}
