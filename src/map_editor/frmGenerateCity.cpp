/*
 * Builds a city map from the chosen size, player count, symmetry, plan and seed, and shows a
 * preview of it. Every change to a setting ends in Regenerate, which drops the previous map,
 * checks the seed and the side, fills CitySettings, and asks CityGenerator for a plan that CityMap
 * turns into a map. When something is refused, the message label shows the reason and "Ok" stays
 * disabled. The size list reuses frmCreateOpts' options and rules. After "Ok", TakeMap hands the
 * built map to the caller.
 */
#include "frmGenerateCity.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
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

// The order of these entries is the order of the Plan box. Regenerate treats index 0 as Auto when
// it words the message, so Auto must stay first.
constexpr std::array<CityStyle, 5> kStyles{CityStyle::Auto, CityStyle::Ring, CityStyle::Cross,
                                           CityStyle::Twin, CityStyle::Satellites};

const char* StyleCaption(CityStyle s) {
    switch (s) {
        case CityStyle::Auto:
            return "Chosen by the seed (auto)";
        case CityStyle::Ring:
            return "Boulevard ring (ring)";
        case CityStyle::Cross:
            return "Crossing avenues (cross)";
        case CityStyle::Twin:
            return "Twin downtowns (twin)";
        case CityStyle::Satellites:
            return "Satellite centres (satellites)";
    }
    return "";
}

// The order of these entries is the order of the Symmetry box. Full is not listed, so it cannot be
// chosen here, and its caption is empty.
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

// The prompt is held by reference and is used each time a map is built, so it must outlive the
// dialog. firstSeed starts the sequence that "New seed" draws from.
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
    // Set before the connections below exist, so it does not start a generation.
    txtPlayers->setValue(4);

    cboSymmetry = new QComboBox(this);
    cboSymmetry->setObjectName(QStringLiteral("cboSymmetry"));
    cboSymmetry->setAccessibleName(QStringLiteral("Symmetry"));
    for (CitySymmetry s : kSymmetries) cboSymmetry->addItem(QString::fromUtf8(SymmetryCaption(s)));

    cboStyle = new QComboBox(this);
    cboStyle->setObjectName(QStringLiteral("cboStyle"));
    cboStyle->setAccessibleName(QStringLiteral("Plan"));
    for (CityStyle s : kStyles) cboStyle->addItem(QString::fromUtf8(StyleCaption(s)));

    txtSeed = new QLineEdit(this);
    txtSeed->setObjectName(QStringLiteral("txtSeed"));
    txtSeed->setAccessibleName(QStringLiteral("Seed"));
    cmdNewSeed = new QPushButton(QStringLiteral("&New seed"), this);
    cmdNewSeed->setObjectName(QStringLiteral("cmdNewSeed"));
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(txtSeed, 1);
    seedRow->addWidget(cmdNewSeed);

    // Rows whose field is a row of widgets name the first as the label's
    // buddy, so that the access key shows underlined and reaches it.
    auto* form = new QFormLayout;
    auto* lblSize = new QLabel(QStringLiteral("Map &size:"), this);
    lblSize->setBuddy(cboSize);
    form->addRow(lblSize, sizeRow);
    form->addRow(QStringLiteral("&Players:"), txtPlayers);
    form->addRow(QStringLiteral("S&ymmetry:"), cboSymmetry);
    form->addRow(QStringLiteral("P&lan:"), cboStyle);
    auto* lblSeed = new QLabel(QStringLiteral("S&eed:"), this);
    lblSeed->setBuddy(txtSeed);
    form->addRow(lblSeed, seedRow);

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

    // activated fires only on a user's choice, not on setCurrentIndex, which is why SelectSize
    // sets the current index itself when it is called directly.
    connect(cboSize, &QComboBox::activated, this, &frmGenerateCity::SelectSize);
    connect(txtCustom, &QLineEdit::textEdited, this, &frmGenerateCity::SetCustomText);
    // valueChanged fires only when the value actually changes, so a SetPlayers with the current
    // count does not regenerate.
    connect(txtPlayers, &QSpinBox::valueChanged, this, [this] { Regenerate(); });
    connect(cboSymmetry, &QComboBox::activated, this, [this] { Regenerate(); });
    connect(cboStyle, &QComboBox::activated, this, [this] { Regenerate(); });
    connect(txtSeed, &QLineEdit::textEdited, this, &frmGenerateCity::SetSeedText);
    connect(cmdNewSeed, &QPushButton::clicked, this, &frmGenerateCity::PressNewSeed);
    connect(cmdOk, &QPushButton::clicked, this, &frmGenerateCity::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGenerateCity::PressCancel);

    // Opens on "Large", with a fresh seed.
    cboSize->setCurrentIndex(frmCreateOpts::kDefaultOption);
    // mSide is set directly rather than through SelectSize, so the only generation at opening is
    // the one that PressNewSeed starts, once a seed exists.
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
    // The custom choice reads whatever the box holds at this moment, including text set by
    // SetCustomText while another size was chosen.
    mSide = custom ? MapSizeRule::ReadSide(txtCustom->text()) : frmCreateOpts::OptionSide(index);
    Regenerate();
}

void frmGenerateCity::SetCustomText(const QString& text) {
    if (txtCustom->text() != text) txtCustom->setText(text);
    // As in frmCreateOpts, text given while a listed size is chosen is kept but changes nothing.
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
    // A symmetry that is not in the list leaves the box unchanged, yet a new generation still
    // runs.
    for (size_t i = 0; i < kSymmetries.size(); ++i)
        if (kSymmetries[i] == symmetry) cboSymmetry->setCurrentIndex(int(i));
    Regenerate();
}

void frmGenerateCity::SetStyle(CityStyle style) {
    for (size_t i = 0; i < kStyles.size(); ++i)
        if (kStyles[i] == style) cboStyle->setCurrentIndex(int(i));
    Regenerate();
}

void frmGenerateCity::SetSeedText(const QString& text) {
    if (txtSeed->text() != text) txtSeed->setText(text);
    // Surrounding spaces are ignored. Empty or non-numeric text clears mSeedValid, and Regenerate
    // then refuses.
    mSeed = text.trimmed().toULongLong(&mSeedValid);
    Regenerate();
}

void frmGenerateCity::PressNewSeed() {
    // Seeds a person can read back and type again.
    SplitMix64 next(mSeedSequence);
    // Each press feeds the generator's output back as the next state, so successive presses give
    // different seeds from the same starting seed.
    mSeedSequence = next.Next();
    // The modulo keeps the seed between 1 and 999999999; for example, a sequence value of
    // 999999999 gives 1 + 0 = 1.
    SetSeedText(QString::number(1 + mSeedSequence % 999999999u));
}

// Dropping the old map and message first means that a refused setting leaves no stale map behind
// for the preview, for "Ok" or for TakeMap. The seed is checked before the side, and Plan may
// write its own reason into mRefusal when it fails.
void frmGenerateCity::Regenerate() {
    mMap.reset();
    mRefusal.clear();
    if (!mSeedValid) {
        mRefusal = QStringLiteral("The seed is a whole number from 0 to 18446744073709551615.");
    } else if (!MapSizeRule::IsValidSide(mSide)) {
        mRefusal = QStringLiteral("The map size runs from 32 to 200 in steps of 4.");
    } else {
        CitySettings settings;
        settings.width = settings.height = mSide;
        settings.players = Players();
        settings.seed = mSeed;
        // std::max turns the index -1 of an empty box into 0, so the array is never read at a
        // negative index.
        settings.symmetry = kSymmetries[size_t(std::max(0, cboSymmetry->currentIndex()))];
        settings.style = kStyles[size_t(std::max(0, cboStyle->currentIndex()))];
        CityPlan plan;
        if (CityGenerator(mCatalogue).Plan(settings, plan, mRefusal)) {
            // For the Auto plan this records the style the seed actually chose, which the message
            // then names.
            mUsedStyle = plan.style;
            mMap = CityMap(plan, mCatalogue, mPrompt);
        }
    }
    if (mMap) {
        const QString plan = CityStyleNames::Name(mUsedStyle);
        lblMessage->setText(
            cboStyle->currentIndex() == 0
                ? QStringLiteral("%1 x %1 cells, %2 players; the seed chose the %3 plan.")
                      .arg(mSide)
                      .arg(Players())
                      .arg(plan)
                : QStringLiteral("%1 x %1 cells, %2 players, %3 plan.")
                      .arg(mSide)
                      .arg(Players())
                      .arg(plan));
    } else {
        lblMessage->setText(mRefusal);
    }
    ShowPreview();
    // Counts every generation, refused ones included.
    ++mPreviewCount;
    cmdOk->setEnabled(mMap != nullptr);
}

void frmGenerateCity::ShowPreview() {
    if (!mMap) {
        mPreview = QImage();
        picPreview->clear();
        return;
    }
    // Drawn at the screen's pixel density, so that it is sharp at every
    // scale.
    const qreal ratio = devicePixelRatioF();
    // For a pixel ratio of 2 the image is drawn at twice kPreviewSide pixels. The pixmap's ratio
    // then makes it fill the label at kPreviewSide logical pixels.
    const int side = qRound(kPreviewSide * ratio);
    mPreview =
        MapPicture::Full(*mMap).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(mPreview);
    pixmap.setDevicePixelRatio(ratio);
    picPreview->setPixmap(pixmap);
}

void frmGenerateCity::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The screen, and with it the pixel density, is known for certain now.
    if (mMap && !qFuzzyCompare(picPreview->pixmap().devicePixelRatio(), devicePixelRatioF()))
        ShowPreview();
}

QPixmap frmGenerateCity::PreviewPixmap() const {
    return picPreview->pixmap();
}

QString frmGenerateCity::Message() const {
    return lblMessage->text();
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
    // Moves the map out, so the dialog holds none afterwards and a second call returns null.
    return std::move(mMap);
}
