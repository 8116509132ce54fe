#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "EditorPrompt.h"

class QWidget;

// The program's one open/save dialog. The folder, the view and the file name
// of one use carry over to the next.
class SharedFileDialog {
public:
    SharedFileDialog() = default;
    SharedFileDialog(const SharedFileDialog&) = delete;
    SharedFileDialog& operator=(const SharedFileDialog&) = delete;

    // Shows the dialog, as a child of the owner; the chosen
    // path, or empty text when cancelled.
    QString Ask(const FileDialogRequest& request, QWidget* owner);

    // "Map Files (*.map)|*.map|All Files (*.*)|*.*" -> the display texts, one
    // per pair, which carry their patterns in brackets as the dialog wants.
    static QStringList NameFilters(const QString& filter);

    // The sample maps and scenarios installed with the program; the dialog's
    // side bar lists it after the usual places.
    static QString SamplesFolder();

private:
    QByteArray mState;  // the last dialog's folder, history and view
    QString mName;      // the file name last chosen
};
