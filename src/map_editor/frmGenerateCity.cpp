#include "frmGenerateCity.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "CityGenerator.h"
#include "MapPicture.h"
#include "MapSizeRule.h"
#include "SplitMix64.h"
#include "VX_Map.h"
#include "frmCreateOpts.h"

namespace {

constexpr std::array<CitySymmetry, 7> kSymmetries{
    CitySymmetry::Auto, CitySymmetry::None,  CitySymmetry::X,    CitySymmetry::Y,
    CitySymmetry::XY,   CitySymmetry::Turn2, CitySymmetry::Turn4};

const char* SymmetryCaption(CitySymmetry s) {
    switch (s) {
        case CitySymmetry::Auto:
            return "Best for the players (auto)";
        case CitySymmetry::None:
            return "None";
        case CitySymmetry::X:
            return "Mirror left-right (x)";
        case CitySymmetry::Y:
            return "Mirror top-bottom (y)";
        case CitySymmetry::XY:
            return "Mirror both ways (xy)";
        case CitySymmetry::Turn2:
            return "Turn 180\u00b0 (turn2)";
        case CitySymmetry::Turn4:
            return "Turn 90\u00b0 (turn4)";
        case CitySymmetry::Full:
            break;
    }
    return "";
}

}  // namespace

frmGenerateCity::frmGenerateCity(BlockInfo catalogue, Prompt& prompt, uint64_t firstSeed,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mCatalogue(std::move(catalogue)),
      mPrompt(prompt),
      mSeedSequence(firstSeed) {
    setWindowTitle(QStringLiteral("Generate City"));
    setObjectName(QStringLiteral("frmGenerateCity"));

    cboSize = new QComboBox(this);
    cboSize->setObjectName(QStringLiteral("cboSize"));
    cboSize->setAccessibleName(QStringLiteral("Map size"));
    for (int i = 0; i < frmCreateOpts::kOptionCount; ++i)
        cboSize->addItem(frmCreateOpts::OptionCaption(i).remove(QLatin1Char('&')));
    txtCustom = new QLineEdit(this);
    txtCustom->setObjectName(QStringLiteral("txtCustom"));
    txtCustom->setAccessibleName(QStringLiteral("Custom size"));
    txtCustom->setMaxLength(10);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(cboSize, 1);
    sizeRow->addWidget(txtCustom);

    txtPlayers = new QSpinBox(this);
    txtPlayers->setObjectName(QStringLiteral("txtPlayers"));
    txtPlayers->setAccessibleName(QStringLiteral("Players"));
    txtPlayers->setRange(2, 16);
    txtPlayers->setValue(4);

    cboSymmetry = new QComboBox(this);
    cboSymmetry->setObjectName(QStringLiteral("cboSymmetry"));
    cboSymmetry->setAccessibleName(QStringLiteral("Symmetry"));
    for (CitySymmetry s : kSymmetries) cboSymmetry->addItem(QString::fromUtf8(SymmetryCaption(s)));

    txtSeed = new QLineEdit(this);
    txtSeed->setObjectName(QStringLiteral("txtSeed"));
    txtSeed->setAccessibleName(QStringLiteral("Seed"));
    cmdNewSeed = new QPushButton(QStringLiteral("&New seed"), this);
    cmdNewSeed->setObjectName(QStringLiteral("cmdNewSeed"));
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(txtSeed, 1);
    seedRow->addWidget(cmdNewSeed);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Map &size:"), sizeRow);
    form->addRow(QStringLiteral("&Players:"), txtPlayers);
    form->addRow(QStringLiteral("S&ymmetry:"), cboSymmetry);
    form->addRow(QStringLiteral("S&eed:"), seedRow);

    picPreview = new QLabel(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setAccessibleName(QStringLiteral("Preview"));
    picPreview->setFixedSize(kPreviewSide, kPreviewSide);
    picPreview->setAlignment(Qt::AlignCenter);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setFixedWidth(kPreviewSide);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch(1);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(picPreview);
    right->addWidget(lblMessage);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cboSize, &QComboBox::activated, this, &frmGenerateCity::SelectSize);
    connect(txtCustom, &QLineEdit::textEdited, this, &frmGenerateCity::SetCustomText);
    connect(txtPlayers, &QSpinBox::valueChanged, this, [this] { Regenerate(); });
    connect(cboSymmetry, &QComboBox::activated, this, [this] { Regenerate(); });
    connect(txtSeed, &QLineEdit::textEdited, this, &frmGenerateCity::SetSeedText);
    connect(cmdNewSeed, &QPushButton::clicked, this, &frmGenerateCity::PressNewSeed);
    connect(cmdOk, &QPushButton::clicked, this, &frmGenerateCity::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGenerateCity::PressCancel);

    // Opens on "Large", with a fresh seed.
    cboSize->setCurrentIndex(frmCreateOpts::kDefaultOption);
    mSide = frmCreateOpts::OptionSide(frmCreateOpts::kDefaultOption);
    txtCustom->setEnabled(false);
    PressNewSeed();
}

frmGenerateCity::~frmGenerateCity() = default;

void frmGenerateCity::SelectSize(int index) {
    if (index < 0 || index >= frmCreateOpts::kOptionCount) return;
    if (cboSize->currentIndex() != index) cboSize->setCurrentIndex(index);
    const bool custom = index == frmCreateOpts::kCustomOption;
    txtCustom->setEnabled(custom);
    mSide = custom ? MapSizeRule::ReadSide(txtCustom->text()) : frmCreateOpts::OptionSide(index);
    Regenerate();
}

void frmGenerateCity::SetCustomText(const QString& text) {
    if (txtCustom->text() != text) txtCustom->setText(text);
    if (cboSize->currentIndex() != frmCreateOpts::kCustomOption) return;
    mSide = MapSizeRule::ReadSide(text);
    Regenerate();
}

void frmGenerateCity::SetPlayers(int players) {
    txtPlayers->setValue(players);  // redraws through valueChanged
}

int frmGenerateCity::Players() const {
    return txtPlayers->value();
}

void frmGenerateCity::SetSymmetry(CitySymmetry symmetry) {
    for (size_t i = 0; i < kSymmetries.size(); ++i)
        if (kSymmetries[i] == symmetry) cboSymmetry->setCurrentIndex(int(i));
    Regenerate();
}

void frmGenerateCity::SetSeedText(const QString& text) {
    if (txtSeed->text() != text) txtSeed->setText(text);
    mSeed = text.trimmed().toULongLong(&mSeedValid);
    Regenerate();
}

void frmGenerateCity::PressNewSeed() {
    // Seeds a person can read back and type again.
    SplitMix64 next(mSeedSequence);
    mSeedSequence = next.Next();
    SetSeedText(QString::number(1 + mSeedSequence % 999999999u));
}

void frmGenerateCity::Regenerate() {
    mMap.reset();
    mRefusal.clear();
    if (!mSeedValid) {
        mRefusal = QStringLiteral("The seed is a whole number from 0 to 18446744073709551615.");
    } else if (!MapSizeRule::IsValidSide(mSide)) {
        mRefusal = QStringLiteral("The map size runs from 32 to 200 in steps of 4.");
    } else {
        const CitySymmetry symmetry = kSymmetries[size_t(std::max(0, cboSymmetry->currentIndex()))];
        mMap = GenerateCity(QSize(mSide, mSide), Players(), mSeed, symmetry, mCatalogue, mPrompt,
                            mRefusal);
    }
    if (mMap) {
        mPreview = MapPicture::Full(*mMap).scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation);
        picPreview->setPixmap(QPixmap::fromImage(mPreview));
        lblMessage->setText(QStringLiteral("%1 x %1 cells, %2 players.").arg(mSide).arg(Players()));
    } else {
        mPreview = QImage();
        picPreview->clear();
        lblMessage->setText(mRefusal);
    }
    ++mPreviewCount;
    cmdOk->setEnabled(mMap != nullptr);
}

bool frmGenerateCity::OkEnabled() const {
    return cmdOk->isEnabled();
}

void frmGenerateCity::PressOk() {
    if (!OkEnabled()) return;
    accept();
}

void frmGenerateCity::PressCancel() {
    reject();
}

std::unique_ptr<VX_Map> frmGenerateCity::TakeMap() {
    return std::move(mMap);
}
