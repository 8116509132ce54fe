#pragma once

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <memory>

#include "BlockInfo.h"
#include "CityStyle.h"
#include "CitySymmetry.h"

class Prompt;
class QComboBox;
class QPixmap;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class VX_Map;

// The Generate City dialog: the new-map dialog's sizes, the number of
// players, the symmetry, the plan and the seed, a preview that is drawn again
// whenever a setting changes (at the screen's own pixel density) with the
// plan the seed chose beneath it, "New seed", and "Ok" only while the city can
// be made.
// Every user action is a public method, so tests drive the dialog without
// showing it; exec() only shows it.
class frmGenerateCity : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPreviewSide = 280;

    frmGenerateCity(BlockInfo catalogue, Prompt& prompt, uint64_t firstSeed,
                    QWidget* parent = nullptr);
    ~frmGenerateCity() override;

    // The size list: the options of the new-map dialog, the last "Custom:".
    void SelectSize(int index);
    void SetCustomText(const QString& text);
    void SetPlayers(int players);
    void SetSymmetry(CitySymmetry symmetry);
    void SetStyle(CityStyle style);
    void SetSeedText(const QString& text);
    // "New seed": the next seed of a sequence that starts at firstSeed.
    void PressNewSeed();
    void PressOk();
    void PressCancel();

    int Side() const { return mSide; }
    int Players() const;
    uint64_t Seed() const { return mSeed; }
    bool OkEnabled() const;
    // Why no city can be made with the settings; empty when one can.
    QString Refusal() const { return mRefusal; }
    QImage Preview() const { return mPreview; }
    // What the preview shows on the screen: the picture at the dialog's
    // device pixel ratio.
    QPixmap PreviewPixmap() const;
    // The text under the preview: the size, the players and the plan used,
    // or why no city can be made.
    QString Message() const;
    // The plan of the city shown (the seed's choice when the plan is auto).
    CityStyle UsedStyle() const { return mUsedStyle; }
    int PreviewCount() const { return mPreviewCount; }
    // The city shown, for the new map window; null when there is none.
    std::unique_ptr<VX_Map> TakeMap();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Regenerate();
    // The preview drawn again from the city shown, for the screen it is on.
    void ShowPreview();

    BlockInfo mCatalogue;
    Prompt& mPrompt;
    uint64_t mSeedSequence;
    QComboBox* cboSize = nullptr;
    QLineEdit* txtCustom = nullptr;
    QSpinBox* txtPlayers = nullptr;
    QComboBox* cboSymmetry = nullptr;
    QComboBox* cboStyle = nullptr;
    QLineEdit* txtSeed = nullptr;
    QPushButton* cmdNewSeed = nullptr;
    QLabel* picPreview = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    int mSide = -1;
    uint64_t mSeed = 0;
    bool mSeedValid = true;
    QString mRefusal;
    QImage mPreview;
    CityStyle mUsedStyle = CityStyle::Auto;
    int mPreviewCount = 0;
    std::unique_ptr<VX_Map> mMap;
};
