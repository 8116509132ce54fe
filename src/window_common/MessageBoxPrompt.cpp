/*
 * Implements the editor's prompt interface with Qt's standard dialogs. All message boxes go
 * through Ask, which sets the default button and runs the box modally on the owner window. Each
 * method turns the clicked standard button into its result. File names come from the shared file
 * dialog, also on the owner.
 */
#include "MessageBoxPrompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

// Prompt::Icon::None, and any value without a case, gives a box without an icon.
QMessageBox::Icon BoxIcon(Prompt::Icon icon) {
    switch (icon) {
        case Prompt::Icon::Information:
            return QMessageBox::Information;
        case Prompt::Icon::Question:
            return QMessageBox::Question;
        case Prompt::Icon::Warning:
            return QMessageBox::Warning;
        case Prompt::Icon::Critical:
            return QMessageBox::Critical;
        case Prompt::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// exec returns the clicked StandardButton value, which the callers compare with their buttons.
static int Ask(QWidget* owner, const QString& text, const QString& title, Prompt::Icon icon,
               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault) {
    QMessageBox box(BoxIcon(icon), title, text, buttons, owner);
    box.setDefaultButton(byDefault);
    return box.exec();
}

void MessageBoxPrompt::Message(const QString& text, const QString& title, Icon icon) {
    Ask(mOwner, text, title, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxPrompt::OkCancel(const QString& text, const QString& title, Icon icon) {
    return Ask(mOwner, text, title, icon, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
           QMessageBox::Ok;
}

bool MessageBoxPrompt::YesNo(const QString& text, const QString& title, Icon icon) {
    return Ask(mOwner, text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

// The same box as YesNo with No as the default, so Enter answers No.
bool MessageBoxPrompt::YesNoDefaultNo(const QString& text, const QString& title, Icon icon) {
    return Ask(mOwner, text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

// Any result other than Yes or No counts as Cancel.
Prompt::Answer MessageBoxPrompt::YesNoCancel(const QString& text, const QString& title, Icon icon) {
    const int result =
        Ask(mOwner, text, title, icon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            QMessageBox::Yes);
    if (result == QMessageBox::Yes) return Answer::Yes;
    if (result == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

void MessageBoxPrompt::Beep() {
    QApplication::beep();
}

// Qt stacks override cursors, so each SetBusy(true) needs its own SetBusy(false) to bring the
// normal cursor back.
void MessageBoxPrompt::SetBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// A cancelled dialog gives an empty string, as an empty entry does.
QString MessageBoxPrompt::InputText(const QString& prompt, const QString& title,
                                    const QString& proposed) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(mOwner, title, prompt, QLineEdit::Normal, proposed, &ok);
    return ok ? text : QString();
}

QString MessageBoxPrompt::AskFileName(const FileDialogRequest& request) {
    return mFileDialog.Ask(request, mOwner);
}

int MessageBoxPrompt::ShowModal(QDialog& dialog) {
    return dialog.exec();
}

bool MessageBoxPrompt::OpenDocument(const QString& path) {
    // A missing file counts as a failed launch: the desktop would otherwise
    // report success and show an error of its own, or nothing.
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
