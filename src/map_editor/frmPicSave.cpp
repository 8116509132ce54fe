/*
 * Builds the Save Map Picture dialog and carries out its actions. Prepare proposes a name and
 * keeps a full-size picture, and each scale choice makes the scaled copy from it. OK checks the
 * path, asks through the prompt before overwriting, then writes that copy as a BMP. Every refusal
 * beeps, warns and leaves the dialog open. Cancel, Escape and the close button all end in
 * QDialog::reject.
 */
#include "frmPicSave.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "AppInfo.h"
#include "MapPicture.h"
#include "OverwriteQuestion.h"
#include "Prompt.h"
#include "VX_Map.h"

namespace {

// One scale option: its radio caption, with the accelerator mark, and the divisor applied to the
// picture's sides.
struct ScaleOption {
    const char* caption;
    int divisor;
};

// Indexed by the button id given in the constructor, so kFullScale, kHalfScale and kQuarterScale
// pick rows 0, 1 and 2.
constexpr std::array<ScaleOption, frmPicSave::kScaleCount> kScales{{
    {"&Full (1:1)", 1},
    {"&Half (1:2)", 2},
    {"&Quarter (1:4)", 4},
}};

}  // namespace

frmPicSave::frmPicSave(Prompt& prompt, AskFileName askFileName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mPrompt(prompt),
      mAskFileName(std::move(askFileName)) {
    setWindowTitle(QStringLiteral("Save Map Picture"));
    setObjectName(QStringLiteral("frmPicSave"));

    auto* fraFileName = new QGroupBox(QStringLiteral(" File Name: "), this);
    txtFilePath = new QLineEdit(fraFileName);
    txtFilePath->setObjectName(QStringLiteral("txtFilePath"));
    txtFilePath->setMinimumWidth(320);
    cmdGetFileName = new QPushButton(QStringLiteral("..."), fraFileName);
    cmdGetFileName->setObjectName(QStringLiteral("cmdGetFileName"));
    // Not auto-default, so Enter in the name box presses OK rather than this button.
    cmdGetFileName->setAutoDefault(false);
    cmdGetFileName->setFixedWidth(
        cmdGetFileName->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto* nameRow = new QHBoxLayout(fraFileName);
    nameRow->addWidget(txtFilePath, 1);
    nameRow->addWidget(cmdGetFileName);

    auto* fraScale = new QGroupBox(QStringLiteral(" Scale: "), this);
    auto* scaleRow = new QHBoxLayout(fraScale);
    mGroup = new QButtonGroup(this);
    for (int i = 0; i < kScaleCount; ++i) {
        optScale[i] = new QRadioButton(ScaleCaption(i), fraScale);
        optScale[i]->setObjectName(QStringLiteral("optScale%1").arg(i));
        // The id is the loop index, so idClicked hands SelectScale the option's index directly.
        mGroup->addButton(optScale[i], i);
        scaleRow->addWidget(optScale[i]);
    }
    scaleRow->addStretch(1);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOK"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFileName);
    layout->addWidget(fraScale);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(mGroup, &QButtonGroup::idClicked, this, &frmPicSave::SelectScale);
    connect(cmdGetFileName, &QPushButton::clicked, this, &frmPicSave::PressGetFileName);
    connect(cmdOk, &QPushButton::clicked, this, &frmPicSave::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPicSave::PressCancel);

    // "Half" is the choice the dialog opens with, also before a picture is given.
    SelectScale(kHalfScale);
}

QString frmPicSave::ScaleCaption(int index) {
    if (index < 0 || index >= kScaleCount) return QString();
    return QString::fromLatin1(kScales[index].caption);
}

int frmPicSave::ScaleDivisor(int index) {
    if (index < 0 || index >= kScaleCount) return 0;
    return kScales[index].divisor;
}

QString frmPicSave::ProposedPath(const QString& mapFileName) {
    // Drops the last three characters whatever they are: "city.abc" becomes "city." plus "bmp",
    // giving "city.bmp"; a name of three or fewer characters gives just "bmp".
    return mapFileName.left(qMax<qsizetype>(0, mapFileName.size() - 3)) + QStringLiteral("bmp");
}

void frmPicSave::Prepare(const VX_Map& map) {
    Prepare(map.FileName(), MapPicture::Full(map));
}

void frmPicSave::Prepare(const QString& mapFileName, const QImage& fullPicture) {
    SetFilePath(ProposedPath(mapFileName));
    mPicMap = fullPicture;
    // Reselecting Half both resets the choice and rescales the new picture, replacing any earlier
    // scaled copy.
    SelectScale(kHalfScale);
}

void frmPicSave::SetFilePath(const QString& path) {
    txtFilePath->setText(path);
}

QString frmPicSave::FilePath() const {
    return txtFilePath->text();
}

void frmPicSave::SelectScale(int index) {
    const int divisor = ScaleDivisor(index);
    // Rejecting here also keeps optScale from being indexed out of range.
    if (divisor == 0) return;
    mSelected = index;
    optScale[index]->setChecked(true);
    // A plain pixel copy, so the picture is the one the command-line tool
    // writes at the same scale.
    mPicBMP = mPicMap.isNull() ? QImage() : MapPicture::Scaled(mPicMap, divisor);
}

void frmPicSave::PressGetFileName() {
    if (!mAskFileName) return;
    const QString chosen = mAskFileName(FilePath());
    // An empty answer means the ask was cancelled, so the typed text stays.
    if (!chosen.isEmpty()) SetFilePath(chosen);
}

bool frmPicSave::PressOk() {
    const QString path = FilePath();
    // Path problems are reported before the overwrite question, so the user is never asked to
    // replace a file that could not be written anyway.
    const QString obstacle = Obstacle(path);
    if (!obstacle.isEmpty()) {
        Refuse(obstacle);
        return false;
    }
    if (QFileInfo::exists(path) &&
        !mPrompt.YesNoDefaultNo(OverwriteQuestion(path), AppInfo::kTitle, Prompt::Icon::Question)) {
        return false;
    }
    // Preset as the reason for a missing scaled picture; the null test comes first, so Save is
    // only called with a picture.
    QString errorText = QStringLiteral("There is no map picture to save.");
    if (mPicBMP.isNull() || !MapPicture::Save(mPicBMP, path, errorText, "BMP")) {
        Refuse(WriteFailedMessage(path, errorText));
        return false;
    }
    mSavedPath = path;
    accept();
    return true;
}

void frmPicSave::PressCancel() {
    // Calls the base class directly, since the reject override routes back here.
    QDialog::reject();
}

void frmPicSave::reject() {
    // Escape and the window's close button arrive here, so they take the same path as the Cancel
    // button.
    PressCancel();
}

void frmPicSave::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the base show, the frame is centred on the available area of the dialog's screen.
    if (QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString frmPicSave::OverwriteQuestion(const QString& path) {
    return OverwriteQuestion::Text(path);
}

QString frmPicSave::NoNameMessage() {
    return QStringLiteral("Please enter a file name for the map picture.");
}

QString frmPicSave::WriteFailedMessage(const QString& path, const QString& reason) {
    QString text = QStringLiteral("Unable to save the map picture to: ") + path;
    if (!reason.isEmpty()) text += QStringLiteral("\n") + reason;
    return text;
}

QString frmPicSave::Obstacle(const QString& path) const {
    if (path.trimmed().isEmpty()) return NoNameMessage();
    const QFileInfo info(path);
    QString reason;
    if (info.isDir()) {
        reason = QStringLiteral("That name belongs to a folder.");
    } else if (!info.absoluteDir().exists()) {
        reason = QStringLiteral("The folder does not exist.");
    } else if (info.exists() && !info.isWritable()) {
        // Replacing the file whole would get round its write protection.
        reason = QStringLiteral("The file is read-only.");
    }
    // Each reason is wrapped in the same "Unable to save" message used for write failures.
    return reason.isEmpty() ? QString() : WriteFailedMessage(path, reason);
}

void frmPicSave::Refuse(const QString& message) {
    mPrompt.Beep();
    mPrompt.Message(message, AppInfo::kTitle, Prompt::Icon::Warning);
}
