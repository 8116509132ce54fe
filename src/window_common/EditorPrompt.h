#pragma once

#include <QString>

#include "Prompt.h"

class QDialog;

// What a file dialog is asked to show: the shared dialog keeps whatever a
// request leaves empty (folder, file name) from its last use.
struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    // Pairs of display text and pattern joined by "|", e.g. "Map Files (*.map)|*.map".
    QString filter;
    // Without the dot, e.g. "map".
    QString defaultExtension;
    // Empty: keep the folder the dialog last showed.
    QString startFolder;
    // Empty: keep the name the dialog last held.
    QString presetName;
    // The dialog's caption; empty: "Open" or "Save As" by the mode.
    QString title;
};

// The window layer's questions on top of the document's Prompt: the input box,
// the file dialog, modal dialogs and handing a document to the desktop. The
// editor answers with real dialogs (MessageBoxPrompt); tests answer from a
// script, so no test ever waits on a modal window.
class EditorPrompt : public Prompt {
public:
    // An input box; the typed text, or empty text when it was cancelled.
    virtual QString InputText(const QString& prompt, const QString& title,
                              const QString& proposed) = 0;
    // The shared open/save dialog; the chosen full path, or empty text when
    // it was cancelled.
    virtual QString AskFileName(const FileDialogRequest& request) = 0;
    // Shows a dialog modally and returns its result code (QDialog::Accepted
    // or Rejected).
    virtual int ShowModal(QDialog& dialog) = 0;
    // Opens a local document with the desktop's associated program; false
    // when it could not be launched.
    virtual bool OpenDocument(const QString& path) = 0;
};
