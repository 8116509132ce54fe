#pragma once

#include <QDialog>
#include <optional>

class EditorPrompt;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class cPlayers;
class cUnit;

// The "Edit Unit" dialog: owner, name, type and the income and stationary
// flags of the unit on one cell. "Delete" marks the unit with owner -1 for the
// caller to remove; Escape presses "Delete" (and does nothing while it is
// disabled, for a new unit). Every user action is a public method, so tests
// drive the dialog without showing it.
class frmUnit : public QDialog {
    Q_OBJECT

public:
    enum class Result { Ok, Delete, Cancel };

    explicit frmUnit(QWidget* parent = nullptr);

    // Fills the lists and the fields from the unit. A new unit (owner -1)
    // disables "Delete" and gets owner 1 proposed, written into the unit.
    void Load(cUnit& Unit, const cPlayers& PlayerList);
    // Acts on how the dialog ended: OK writes the fields into the unit, Delete
    // sets its owner to -1, Cancel changes nothing. True for OK and Delete.
    bool Apply(cUnit& Unit, Result result) const;
    // A fresh dialog for the unit, shown through the prompt; true when it
    // ended with OK or Delete. It opens centred on the window that holds
    // over (when given).
    static bool Edit(cUnit& Unit, const cPlayers& PlayerList, EditorPrompt& prompt, QWidget* parent,
                     const QWidget* over = nullptr);

    QComboBox* cboPlayer() const { return mPlayer; }
    QLineEdit* txtName() const { return mName; }
    QComboBox* cboType() const { return mType; }
    QCheckBox* chkIncome() const { return mIncome; }
    QCheckBox* chkStationary() const { return mStationary; }
    QPushButton* cmdOk() const { return mOk; }
    QPushButton* cmdDelete() const { return mDelete; }
    QPushButton* cmdCancel() const { return mCancel; }

    void PressOk();
    // Does nothing while "Delete" is disabled.
    void PressDelete();
    void PressCancel();
    // The button that ended the dialog; Cancel also for the close box.
    Result LastResult() const { return mPressed.value_or(Result::Cancel); }
    // How the dialog ended, given what showing it returned: the button pressed,
    // or, when none was, OK for Accepted and Cancel for anything else.
    Result Outcome(int code) const;

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildFields();
    void BuildButtons();
    QPushButton* Button(const QString& caption, const char* name, int x);

    QComboBox* mPlayer = nullptr;
    QLineEdit* mName = nullptr;
    QComboBox* mType = nullptr;
    QCheckBox* mIncome = nullptr;
    QCheckBox* mStationary = nullptr;
    QPushButton* mOk = nullptr;
    QPushButton* mDelete = nullptr;
    QPushButton* mCancel = nullptr;
    std::optional<Result> mPressed;
};
