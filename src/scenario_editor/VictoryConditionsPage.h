#pragma once

#include <QWidget>

#include "VX_Scenario.h"

class CoordinatePicker;
class EditorPrompt;
class QListWidget;
class QPushButton;

// The "Victory Conditions" page of a scenario window: the conditions as
// sentences, each entry carrying its condition's sequence number, and
// adding, editing and deleting them through the victory condition dialog,
// each one undo step. The list follows every undo and redo.
class VictoryConditionsPage : public QWidget {
    Q_OBJECT

public:
    VictoryConditionsPage(VX_Scenario& scenario, CoordinatePicker& picker, EditorPrompt& prompt,
                          QWidget* dialogOwner, QWidget* parent = nullptr);

    // Lists the conditions in the collection's order; the entry selected
    // stays selected while its condition is listed.
    void Load();

    void AddCondition();
    void EditCondition();
    void DeleteCondition();

    QListWidget* lstVCond() const { return mList; }
    QPushButton* cmdAddVCond() const { return mAdd; }
    QPushButton* cmdEditVCond() const { return mEdit; }
    QPushButton* cmdDeleteVCond() const { return mDelete; }

private:
    void DocumentChanged(VX_Scenario::Parts parts);

    VX_Scenario& mScenario;
    CoordinatePicker& mPicker;
    EditorPrompt& mPrompt;
    QWidget* mDialogOwner;
    QListWidget* mList;
    QPushButton* mAdd;
    QPushButton* mEdit;
    QPushButton* mDelete;
};
