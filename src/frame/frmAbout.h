#pragma once

#include <QDialog>
#include <QString>

#include "SystemInfoTool.h"

class Prompt;
class QLabel;
class QPushButton;

// The About box: the program's title, version, description and disclaimer,
// and a button that starts the system information viewer. Every user action
// is a public method, so tests drive the box without showing it; exec() only
// shows it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    frmAbout(Prompt& prompt, SystemInfoTool tool = SystemInfoTool(), QWidget* parent = nullptr);

    static QString TitleText();
    static QString VersionText();
    static QString DescriptionText();
    static QString DisclaimerText();
    static QString UnavailableMessage();

    QString ShownTitle() const;
    QString ShownVersion() const;
    QString ShownDescription() const;
    QString ShownDisclaimer() const;

    // "OK" (also Enter and Escape): closes the box.
    void PressOk();
    // "&System Info...": starts the viewer, or says that there is none.
    void PressSystemInfo();

protected:
    void reject() override;

private:
    void StartSysInfo();

    Prompt& mPrompt;
    SystemInfoTool mTool;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
