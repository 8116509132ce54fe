#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class CoordinatePicker;
class EditorPrompt;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class VX_Map;
class cCondition;
class cPlayers;

// The "Edit Victory Condition" dialog: the condition's type and player, a
// sentence that explains the type, and one panel of parameter fields per
// type, of which only the chosen type's is shown. Every user action is a
// public method, so tests drive the dialog without showing it.
class frmVictoryEdit : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPanelCount = 9;

    explicit frmVictoryEdit(CoordinatePicker& picker, QWidget* parent = nullptr);

    // Fills the lists and the defaults, then shows the condition: its type's
    // panel, its player and its type's parameters. The map is kept for the
    // pick buttons.
    void Load(const cCondition& VCond, const cPlayers& PlayerList, VX_Map* cMap);
    // Writes the chosen type, the player and the type's parameters into the
    // condition; parameters the type does not use keep what they held.
    void Apply(cCondition& VCond) const;

    // Shows panel k (type k + 1) and its description; any other k hides all.
    void ShowPanel(int k);
    // The "..." buttons: open the picker on the boxes' values and take back a
    // confirmed choice. A box whose number does not fit 32 bits keeps the
    // picker closed.
    void PickPoint();
    void PickRectangle();
    QString Description() const;

    // Edits a condition in a fresh dialog shown through the prompt; true when
    // the user confirmed with OK and the condition was updated. False at once
    // for a null condition. It opens centred on the window that holds over
    // (when given).
    static bool Edit(cCondition* VCond, const cPlayers& PlayerList, VX_Map* cMap,
                     CoordinatePicker& picker, EditorPrompt& prompt, QWidget* parent,
                     const QWidget* over = nullptr);

    // How the dialog ended: "Ok", "Cancel", or empty while it is open.
    QString ResultText() const { return mResultText; }
    void PressOk();
    void PressCancel();

    QComboBox* cboType() const { return mCboType; }
    QComboBox* cboPlayer() const { return mCboPlayer; }
    QLabel* lblDescription() const { return mLblDescription; }
    // Null for k outside 0..8.
    QFrame* picFrame(int k) const;
    QLineEdit* txtIncome() const { return mTxtIncome; }
    QLineEdit* txtNR1() const { return mTxtNR1; }
    QComboBox* cboBusiness1() const { return mCboBusiness1; }
    QComboBox* cboUnits1() const { return mCboUnits1; }
    QComboBox* cboUnits2() const { return mCboUnits2; }
    QLineEdit* txtMkShare() const { return mTxtMkShare; }
    QComboBox* cboBusiness2() const { return mCboBusiness2; }
    QComboBox* cboClass() const { return mCboClass; }
    QLineEdit* txtXVal() const { return mTxtXVal; }
    QLineEdit* txtYVal() const { return mTxtYVal; }
    QLineEdit* txtRange() const { return mTxtRange; }
    QComboBox* cboUnits3() const { return mCboUnits3; }
    QPushButton* cmdSetPoint() const { return mCmdSetPoint; }
    QLineEdit* txtX1Val() const { return mTxtX1Val; }
    QLineEdit* txtY1Val() const { return mTxtY1Val; }
    QLineEdit* txtX2Val() const { return mTxtX2Val; }
    QLineEdit* txtY2Val() const { return mTxtY2Val; }
    QPushButton* cmdSetRect() const { return mCmdSetRect; }
    QComboBox* cboBusiness3() const { return mCboBusiness3; }
    QLineEdit* txtNR() const { return mTxtNR; }
    QLineEdit* txtNR2() const { return mTxtNR2; }
    QComboBox* cboUnits4() const { return mCboUnits4; }
    QPushButton* cmdOK() const { return mCmdOK; }
    QPushButton* cmdCancel() const { return mCmdCancel; }

protected:
    void reject() override;

private:
    // The lines of each panel: a label followed by its fields.
    using PanelRows = std::array<std::vector<std::vector<QWidget*>>, kPanelCount>;

    void BuildHeader();
    PanelRows BuildPanels();
    static void NameFields(const PanelRows& rows);
    void BuildButtons();
    void LayOut(const PanelRows& rows);
    void PlaceHeader(int listLeft, int formWidth);
    int PlaceDescription(int extraWidth);
    void FillPlayers(const cPlayers& PlayerList);
    void FillTypeLists();
    void SetDefaults();
    void LoadParms(const cCondition& VCond);
    void ApplyParms(cCondition& VCond) const;

    CoordinatePicker& mPicker;
    VX_Map* mMap = nullptr;
    QString mResultText;

    QLabel* mLblType = nullptr;
    QLabel* mLblPlayer = nullptr;
    QComboBox* mCboType = nullptr;
    QComboBox* mCboPlayer = nullptr;
    QLabel* mLblDescription = nullptr;
    std::array<QFrame*, kPanelCount> mPicFrame{};
    QLineEdit* mTxtIncome = nullptr;
    QLineEdit* mTxtNR1 = nullptr;
    QComboBox* mCboBusiness1 = nullptr;
    QComboBox* mCboUnits1 = nullptr;
    QComboBox* mCboUnits2 = nullptr;
    QLineEdit* mTxtMkShare = nullptr;
    QComboBox* mCboBusiness2 = nullptr;
    QComboBox* mCboClass = nullptr;
    QLineEdit* mTxtXVal = nullptr;
    QLineEdit* mTxtYVal = nullptr;
    QLineEdit* mTxtRange = nullptr;
    QComboBox* mCboUnits3 = nullptr;
    QPushButton* mCmdSetPoint = nullptr;
    QLineEdit* mTxtX1Val = nullptr;
    QLineEdit* mTxtY1Val = nullptr;
    QLineEdit* mTxtX2Val = nullptr;
    QLineEdit* mTxtY2Val = nullptr;
    QPushButton* mCmdSetRect = nullptr;
    QComboBox* mCboBusiness3 = nullptr;
    QLineEdit* mTxtNR = nullptr;
    QLineEdit* mTxtNR2 = nullptr;
    QComboBox* mCboUnits4 = nullptr;
    QPushButton* mCmdOK = nullptr;
    QPushButton* mCmdCancel = nullptr;
};
