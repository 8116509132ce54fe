/*
 * Shows the map size options as a column of radio buttons built from a table, with the last option
 * taking its side from a text box. The button group passes each clicked option's index to
 * SelectOption, and typing in the box goes through SetCustomText. Both paths first set
 * mChosenSize, from the table or by reading the box through MapSizeRule::ReadSide, and then call
 * Validate. Validate enables "Ok" only while MapSizeRule::IsValidSide accepts that side. The
 * constructor ends by selecting the default option, so the dialog's state is set before it is ever
 * shown.
 */
#include "frmCreateOpts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "MapSizeRule.h"

namespace {

// One size option: its caption, where '&' marks the access key, and its side in cells, or -1 for
// the option whose side is read from the text box.
struct SizeOption {
    const char* caption;
    int side;
};

// The index of each entry is also its button id and its index in optSize, so the entry at
// kCustomOption must be the one with side -1, and the array length is tied to kOptionCount.
constexpr std::array<SizeOption, frmCreateOpts::kOptionCount> kOptions{{
    {"&Tiny: 80", 80},
    {"&Small: 96", 96},
    {"&Medium: 112", 112},
    {"&Large: 128", 128},
    {"L&arger: 144", 144},
    {"&Very Large: 160", 160},
    {"&Huge: 176", 176},
    {"&Gigantic: 200", 200},
    {"&Custom:", -1},
}};

}  // namespace

frmCreateOpts::frmCreateOpts(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Create New Map Options"));
    setObjectName(QStringLiteral("frmCreateOpts"));

    auto* fraSize = new QGroupBox(QStringLiteral(" Map Size: "), this);
    auto* options = new QVBoxLayout(fraSize);
    mGroup = new QButtonGroup(this);
    for (int i = 0; i < kOptionCount; ++i) {
        optSize[i] = new QRadioButton(OptionCaption(i), fraSize);
        optSize[i]->setObjectName(QStringLiteral("optSize%1").arg(i));
        // Using the index as the id lets idClicked hand SelectOption the index directly.
        mGroup->addButton(optSize[i], i);
        // The custom option is left out here and added below in one row with its text box.
        if (i != kCustomOption) options->addWidget(optSize[i]);
    }
    // The custom size box stands right beside its option.
    txtCustom = new QLineEdit(fraSize);
    txtCustom->setObjectName(QStringLiteral("txtCustom"));
    txtCustom->setMaxLength(10);
    // Wide enough to show five digits plus a margin, while setMaxLength(10) still lets longer text
    // be typed for ReadSide to judge.
    txtCustom->setFixedWidth(txtCustom->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                             16);
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(optSize[kCustomOption]);
    customRow->addWidget(txtCustom);
    customRow->addStretch(1);
    options->addLayout(customRow);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fraSize);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(mGroup, &QButtonGroup::idClicked, this, &frmCreateOpts::SelectOption);
    connect(txtCustom, &QLineEdit::textEdited, this, &frmCreateOpts::SetCustomText);
    connect(cmdOk, &QPushButton::clicked, this, &frmCreateOpts::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCreateOpts::PressCancel);

    // The dialog opens as if "Large" had been clicked.
    SelectOption(kDefaultOption);
}

QString frmCreateOpts::OptionCaption(int index) {
    if (index < 0 || index >= kOptionCount) return QString();
    return QString::fromLatin1(kOptions[index].caption);
}

int frmCreateOpts::OptionSide(int index) {
    if (index < 0 || index >= kOptionCount) return -1;
    return kOptions[index].side;
}

// The box is disabled and the table's side taken first; only the custom option then enables the
// box and replaces the side -1 with what the box reads. For example, index 3 gives side 128 at
// once, while index 8 with "100" in the box gives whatever ReadSide makes of "100".
void frmCreateOpts::SelectOption(int index) {
    if (index < 0 || index >= kOptionCount) return;
    mSelected = index;
    optSize[index]->setChecked(true);
    txtCustom->setEnabled(false);
    mChosenSize = static_cast<int16_t>(OptionSide(index));
    if (index == kCustomOption) {
        txtCustom->setEnabled(true);
        ReadCustomSize();
    }
    Validate();
}

void frmCreateOpts::SetCustomText(const QString& text) {
    // textEdited fires only on typing, which has already changed the box, so this setText matters
    // only when a caller such as a test passes the text in.
    if (txtCustom->text() != text) txtCustom->setText(text);
    // The box only takes typing while it is enabled; a text set while another
    // option is chosen is read when "Custom" is chosen again.
    if (mSelected != kCustomOption) return;
    ReadCustomSize();
    Validate();
}

QString frmCreateOpts::CustomText() const {
    return txtCustom->text();
}

bool frmCreateOpts::CustomEnabled() const {
    return txtCustom->isEnabled();
}

bool frmCreateOpts::OkEnabled() const {
    return cmdOk->isEnabled();
}

void frmCreateOpts::PressOk() {
    if (!OkEnabled()) return;
    accept();
}

void frmCreateOpts::PressCancel() {
    QDialog::reject();
}

// Escape and closing the window go through PressCancel, which calls the base class's reject by its
// qualified name, so this override does not call itself.
void frmCreateOpts::reject() {
    PressCancel();
}

void frmCreateOpts::ReadCustomSize() {
    mChosenSize = MapSizeRule::ReadSide(txtCustom->text());
}

// Validate only judges mChosenSize, so every caller must update that side before calling it.
void frmCreateOpts::Validate() {
    cmdOk->setEnabled(MapSizeRule::IsValidSide(mChosenSize));
}
