#include "VictoryConditionsPage.h"

#include <QListWidget>
#include <QPushButton>

#include "ListWidgetCodeList.h"
#include "PageLayout.h"
#include "Scenarios.h"
#include "VX_Scenario.h"
#include "frmVictoryEdit.h"

using PageLayout::Place;

VictoryConditionsPage::VictoryConditionsPage(VX_Scenario& scenario, CoordinatePicker& picker,
                                             EditorPrompt& prompt, QWidget* dialogOwner,
                                             QWidget* parent)
    : QWidget(parent),
      mScenario(scenario),
      mPicker(picker),
      mPrompt(prompt),
      mDialogOwner(dialogOwner),
      mList(new QListWidget(this)),
      mAdd(new QPushButton(QStringLiteral("Add Condition"), this)),
      mEdit(new QPushButton(QStringLiteral("Edit Condition"), this)),
      mDelete(new QPushButton(QStringLiteral("Delete Condition"), this)) {
    mList->setObjectName(QStringLiteral("lstVCond"));
    QFont font = mList->font();
    font.setPointSizeF(9.75);
    mList->setFont(font);
    Place(mList, 120, 120, 7170, 4260);
    mAdd->setObjectName(QStringLiteral("cmdAddVCond"));
    Place(mAdd, 120, 4500, 1935, 375);
    mEdit->setObjectName(QStringLiteral("cmdEditVCond"));
    Place(mEdit, 2175, 4500, 1935, 375);
    mDelete->setObjectName(QStringLiteral("cmdDeleteVCond"));
    Place(mDelete, 4230, 4500, 1935, 375);
    connect(mAdd, &QPushButton::clicked, this, &VictoryConditionsPage::AddCondition);
    connect(mEdit, &QPushButton::clicked, this, &VictoryConditionsPage::EditCondition);
    connect(mDelete, &QPushButton::clicked, this, &VictoryConditionsPage::DeleteCondition);
}

void VictoryConditionsPage::Load() {
    ListWidgetCodeList list(*mList);
    list.Clear();
    for (const cConditions::Ptr& condition : mScenario.Conditions)
        AddListItem(list, condition->VictoryText(), condition->SequenceID);
}

void VictoryConditionsPage::AddCondition() {
    auto condition = std::make_shared<cCondition>();
    if (!frmVictoryEdit::Edit(condition.get(), mScenario.Players, mScenario.Map(), mPicker, mPrompt,
                              mDialogOwner, this))
        return;
    mScenario.Conditions.Add(condition);
    ListWidgetCodeList list(*mList);
    AddListItem(list, condition->VictoryText(), condition->SequenceID);
    mScenario.SetSaved(false);
}

void VictoryConditionsPage::EditCondition() {
    QListWidgetItem* item = mList->currentItem();
    if (item == nullptr) return;
    const cConditions::Ptr condition = mScenario.Conditions.Item(item->data(Qt::UserRole).toInt());
    if (!frmVictoryEdit::Edit(condition.get(), mScenario.Players, mScenario.Map(), mPicker, mPrompt,
                              mDialogOwner, this))
        return;
    item->setText(condition->VictoryText());
    mScenario.SetSaved(false);
}

void VictoryConditionsPage::DeleteCondition() {
    const int row = mList->currentRow();
    if (row < 0) return;
    mScenario.Conditions.Remove(Scenarios::SelectedCode(ListWidgetCodeList(*mList)));
    delete mList->takeItem(row);
    // As after any removal, no entry stays selected.
    mList->setCurrentRow(-1);
    mScenario.SetSaved(false);
}
