/*
 * Builds the list and its three buttons at fixed twip positions and turns each button into one
 * undo step through ConditionCommand. The buttons never write to the list themselves: every change
 * to the conditions, whether pushed here, undone or redone, reaches Load through DocumentChanged,
 * so Load alone fills the list. Each entry keeps its condition's SequenceID under Qt::UserRole,
 * and Edit, Delete and the reselection in Load find the condition by that code rather than by row.
 */
#include "VictoryConditionsPage.h"

#include <QListWidget>
#include <QPushButton>

#include "ConditionCommand.h"
#include "ListWidgetCodeList.h"
#include "PageLayout.h"
#include "Scenarios.h"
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
    // Every PartsChanged signal arrives here, but DocumentChanged reloads only when the Conditions
    // flag is set.
    connect(&mScenario, &VX_Scenario::PartsChanged, this, &VictoryConditionsPage::DocumentChanged);
}

void VictoryConditionsPage::DocumentChanged(VX_Scenario::Parts parts) {
    if (parts.testFlag(VX_Scenario::Part::Conditions)) Load();
}

void VictoryConditionsPage::Load() {
    const QListWidgetItem* current = mList->currentItem();
    const bool hadSelection = current != nullptr;
    // The code is read before Clear, which drops the items and the current item with them; the 0
    // is never used because hadSelection guards the reselection.
    const int selected = hadSelection ? current->data(Qt::UserRole).toInt() : 0;
    ListWidgetCodeList list(*mList);
    list.Clear();
    // Entries follow the collection's own order, so a row number says nothing stable about a
    // condition.
    for (const cConditions::Ptr& condition : mScenario.Conditions)
        AddListItem(list, condition->VictoryText(), condition->SequenceID);
    // A removed condition leaves no entry selected, as after any removal.
    if (!hadSelection || !Scenarios::SelectByCode(list, selected)) mList->setCurrentRow(-1);
}

void VictoryConditionsPage::AddCondition() {
    // A fresh default condition; if the dialog is cancelled it is released with the shared pointer
    // and nothing is pushed.
    auto condition = std::make_shared<cCondition>();
    if (!frmVictoryEdit::Edit(condition.get(), mScenario.Players, mScenario.Map(), mPicker, mPrompt,
                              mDialogOwner, this))
        return;
    // The list follows as the step announces itself.
    ScenarioCommand::Push(ConditionCommand::Add(mScenario, condition));
}

void VictoryConditionsPage::EditCondition() {
    QListWidgetItem* item = mList->currentItem();
    if (item == nullptr) return;
    // A code that no condition carries gives an empty pointer, and the edit then quietly does
    // nothing.
    const cConditions::Ptr condition = mScenario.Conditions.Item(item->data(Qt::UserRole).toInt());
    if (!condition) return;
    // The dialog works on a copy; the condition changes as one undo step.
    cCondition edited = *condition;
    if (!frmVictoryEdit::Edit(&edited, mScenario.Players, mScenario.Map(), mPicker, mPrompt,
                              mDialogOwner, this))
        return;
    // The command gets the shared original and the dialog's copy, so the list reloads only once
    // the step is pushed.
    ScenarioCommand::Push(ConditionCommand::Edit(mScenario, condition, edited));
}

void VictoryConditionsPage::DeleteCondition() {
    // Without a selected row there is no code to hand to the delete step, so nothing is pushed.
    if (mList->currentRow() < 0) return;
    ScenarioCommand::Push(
        ConditionCommand::Delete(mScenario, Scenarios::SelectedCode(ListWidgetCodeList(*mList))));
}
