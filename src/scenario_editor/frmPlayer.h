#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "cPlayers.h"

class EditorPrompt;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VX_Scenario;

// The "Edit Player" dialog: name, headquarters, player type, ally, starting
// position and the eight bribe values of one player. The player is written
// only when the dialog ends with OK, as one undo step of the scenario. Every
// user action is a public method, so tests drive the dialog without showing
// it.
class frmPlayer : public QDialog {
    Q_OBJECT

public:
    enum class Result { Ok, Cancel };

    explicit frmPlayer(QWidget* parent = nullptr);

    // Fills the lists from the scenario and the fields from the player.
    void Load(const cPlayer& Player, const VX_Scenario& Scenario);
    // The player as the fields give it: its number the chosen starting
    // position (kept when none is chosen), a bribe value the field cannot
    // hold as it was.
    cPlayer Edited(const cPlayer& Player) const;
    // Writes the fields into the player as one undo step of the scenario,
    // exchanging starting positions with the player that held the chosen
    // one; a dialog that changed nothing makes no step.
    void Apply(const cPlayers::Ptr& Player, VX_Scenario& Scenario) const;
    // A fresh dialog for the player, shown through the prompt: the player as
    // the dialog leaves it when it ends with OK, nothing otherwise. Neither
    // the player nor the scenario is changed. It opens centred on the window
    // that holds over (when given).
    static std::optional<cPlayer> Ask(const cPlayer& Player, const VX_Scenario& Scenario,
                                      EditorPrompt& prompt, QWidget* parent,
                                      const QWidget* over = nullptr);
    // Ask, then Apply: true when the dialog ended with OK.
    static bool Edit(const cPlayers::Ptr& Player, VX_Scenario& Scenario, EditorPrompt& prompt,
                     QWidget* parent, const QWidget* over = nullptr);

    QLineEdit* txtUserName() const { return mUserName; }
    QCheckBox* chkHQ() const { return mHQ; }
    QComboBox* cboType() const { return mType; }
    QComboBox* cboAlly() const { return mAlly; }
    QComboBox* cboStart() const { return mStart; }
    // "{RANDOM}", shown in the place of the position list when it is hidden.
    QLabel* lblRandom() const { return mRandom; }
    // Bribe box 0..7; null for any other index.
    QLineEdit* txtInfo(int i) const;
    QPushButton* cmdOk() const { return mOk; }
    QPushButton* cmdCancel() const { return mCancel; }

    void PressOk();
    void PressCancel();
    // The button that ended the dialog; Cancel also for Escape and the close box.
    Result LastResult() const { return mPressed.value_or(Result::Cancel); }
    // How the dialog ended, given what showing it returned: the button pressed,
    // or, when none was, OK for Accepted and Cancel for anything else.
    Result Outcome(int code) const;

    // The bribe value a text gives: its leading number rounded half to even;
    // nullopt when that lies outside the 32-bit range.
    static std::optional<int32_t> BribeValue(const QString& text);

public slots:
    void reject() override;

private:
    void BuildFields();
    void BuildBribeFrame();
    void BuildButtons();
    void FillLists(const VX_Scenario& Scenario);
    void ShowPositions(const VX_Scenario& Scenario);

    QLineEdit* mUserName = nullptr;
    QCheckBox* mHQ = nullptr;
    QComboBox* mType = nullptr;
    QComboBox* mAlly = nullptr;
    QComboBox* mStart = nullptr;
    QLabel* mRandom = nullptr;
    std::array<QLineEdit*, cPlayer::kBribeCount> mInfo{};
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
    std::optional<Result> mPressed;
};
