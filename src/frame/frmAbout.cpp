/*
 * Builds the About box: an icon and title, a version line, a description and a disclaimer, with OK
 * and System Info buttons. Every way of closing the box goes through PressOk and accept, so it
 * always ends as accepted. System Info hands off to the injected tool and shows a message through
 * the prompt only when the tool fails to start. The Shown* accessors read back the texts the
 * labels actually display.
 */
#include "frmAbout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "AppInfo.h"
#include "Prompt.h"

namespace {

// Gives each widget an object name, so findChild can look it up by that name.
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A grey line with a white line under it.
QWidget* MakeSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// CustomizeWindowHint with only the title and close hints leaves the title bar without minimize,
// maximize or help buttons.
frmAbout::frmAbout(Prompt& prompt, SystemInfoTool tool, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mPrompt(prompt),
      mTool(std::move(tool)) {
    setWindowTitle(QStringLiteral("About ") + AppInfo::kTitle);
    setObjectName(QStringLiteral("frmAbout"));
    // Without a parent the icon stays unset, so the picture shows whatever windowIcon() returns by
    // default.
    if (parent != nullptr) setWindowIcon(parent->windowIcon());

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(windowIcon().pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The 32x32 picture sits in a fixed 40x40 label, which leaves a margin before the texts.
    picIcon->setFixedSize(40, 40);

    lblTitle = MakeLabel(QStringLiteral("lblTitle"), TitleText(), this);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(12);
    lblTitle->setFont(titleFont);

    lblVersion = MakeLabel(QStringLiteral("lblVersion"), VersionText(), this);
    QFont versionFont = lblVersion->font();
    versionFont.setBold(true);
    versionFont.setPointSizeF(9.75);
    lblVersion->setFont(versionFont);

    lblDescription = MakeLabel(QStringLiteral("lblDescription"), DescriptionText(), this);
    lblDescription->setWordWrap(true);
    lblDisclaimer = MakeLabel(QStringLiteral("lblDisclaimer"), DisclaimerText(), this);
    lblDisclaimer->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK answers Enter; autoDefault is off on System Info so that focusing it does not make it the
    // Enter button.
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(8);
    texts->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch(1);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MakeSeparator(this));
    layout->addLayout(bottom);
    // Wrapped labels need a width to wrap at; the box keeps it.
    lblDescription->setFixedWidth(360);
    lblDisclaimer->setFixedWidth(360);
    // The box takes its layout's size hint and cannot be resized, which keeps the 360-pixel
    // wrapping width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::PressOk);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::PressSystemInfo);
}

QString frmAbout::TitleText() {
    return AppInfo::kTitle;
}

QString frmAbout::VersionText() {
    // Parts missing from the version string read as 0, so "2.1" is shown as "Version 2.1.0".
    const QVersionNumber version = QVersionNumber::fromString(AppInfo::kVersion);
    return QStringLiteral("Version %1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

QString frmAbout::DescriptionText() {
    return QStringLiteral(
               "This program is a simple utility to create and modify Corvasso Maps and "
               "Scenarios.  ") +
           QStringLiteral(
               "You may copy it and pass it on freely, as long as it stays unchanged and no "
               "charge is made for it.");
}

QString frmAbout::DisclaimerText() {
    return QStringLiteral(
        "Warning: This program is provided as it is, without warranty of any kind. You use it "
        "at your own risk; keep copies of the maps and scenarios you value.");
}

QString frmAbout::UnavailableMessage() {
    return QStringLiteral("System Information Is Unavailable At This Time");
}

// Returns the label's current text rather than recomputing TitleText, so it reflects what the user
// sees.
QString frmAbout::ShownTitle() const {
    return lblTitle->text();
}
QString frmAbout::ShownVersion() const {
    return lblVersion->text();
}
QString frmAbout::ShownDescription() const {
    return lblDescription->text();
}
QString frmAbout::ShownDisclaimer() const {
    return lblDisclaimer->text();
}

void frmAbout::PressOk() {
    accept();
}

void frmAbout::PressSystemInfo() {
    StartSysInfo();
}

// Escape and the close button accept the box instead of rejecting it, so exec() returns Accepted
// either way.
void frmAbout::reject() {
    PressOk();
}

void frmAbout::StartSysInfo() {
    // A failed start leaves the box open and shows a message with no icon under the program's
    // title.
    if (!mTool.Start()) mPrompt.Message(UnavailableMessage(), AppInfo::kTitle, Prompt::Icon::None);
}
