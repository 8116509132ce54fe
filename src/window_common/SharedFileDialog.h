#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "EditorPrompt.h"

class QFileDialog;

class QWidget;

// The program's one open/save dialog. It is created once and reused, so the
// folder and the file name of one use carry over to the next.
class SharedFileDialog {
public:
    SharedFileDialog() = default;
    ~SharedFileDialog();
    SharedFileDialog(const SharedFileDialog&) = delete;
    SharedFileDialog& operator=(const SharedFileDialog&) = delete;

    // Shows the dialog, made on first use as a child of the owner; the chosen
    // path, or empty text when cancelled.
    QString Ask(const FileDialogRequest& request, QWidget* owner);

    // "Map Files (*.map)|*.map|All Files (*.*)|*.*" -> the display texts, one
    // per pair, which carry their patterns in brackets as the dialog wants.
    static QStringList NameFilters(const QString& filter);

    // The sample maps and scenarios installed with the program; the dialog's
    // side bar lists it after the usual places.
    static QString SamplesFolder();

private:
    // Tracks the dialog, which its owner may delete first.
    QPointer<QFileDialog> mDialog;
};
