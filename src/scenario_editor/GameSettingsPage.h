#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

class PictureWidget;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class VX_Scenario;

// The "Game Settings" page of a scenario window: the starting funds, the map
// list with its caution and the map preview. What choosing a map does to the
// scenario is the window's business; the page only lists the maps.
class GameSettingsPage : public QWidget {
    Q_OBJECT

public:
    GameSettingsPage(VX_Scenario& scenario, QWidget* parent = nullptr);

    // Shows the starting funds in the money format.
    void Load();
    // Lists the names of the map files in the folder, in name order.
    void ListMaps(const QString& folder);
    // What leaving the funds box does: store a readable, changed amount,
    // then show the stored amount again.
    void CommitFunds();
    // Copies a map picture into the preview, stretched to the preview's
    // size less 30 twips each way.
    void DrawPreview(const QImage& map);

    // An amount as the funds box takes it: blanks around it, a leading "$",
    // "," group separators and a sign; a fraction rounds half to even.
    // Nothing when it is not a number or does not fit 32 bits.
    static std::optional<int32_t> ReadMoney(const QString& text);
    static QString CautionText();

    QLineEdit* txtFunds() const { return mFunds; }
    QComboBox* cboMap() const { return mMap; }
    PictureWidget* picMap3() const { return mPreview; }
    QLabel* lblCaution1() const { return mCaution; }
    QLabel* lblCautionText() const { return mCautionText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VX_Scenario& mScenario;
    QLineEdit* mFunds;
    QComboBox* mMap;
    QLabel* mCaution;
    QLabel* mCautionText;
    PictureWidget* mPreview;
};
