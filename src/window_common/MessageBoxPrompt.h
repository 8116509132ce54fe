#pragma once

#include "EditorPrompt.h"
#include "SharedFileDialog.h"

class QWidget;

// The editor's prompt: real message boxes, input box and file dialog, the
// system beep and the wait cursor.
class MessageBoxPrompt : public EditorPrompt {
public:
    MessageBoxPrompt() = default;
    // Message boxes and the file dialog belong to this window (the frame).
    void SetOwner(QWidget* owner) { mOwner = owner; }

    void Message(const QString& text, const QString& title, Icon icon) override;
    bool OkCancel(const QString& text, const QString& title, Icon icon) override;
    bool YesNo(const QString& text, const QString& title, Icon icon) override;
    bool YesNoDefaultNo(const QString& text, const QString& title, Icon icon) override;
    Answer YesNoCancel(const QString& text, const QString& title, Icon icon) override;
    void Beep() override;
    void SetBusy(bool busy) override;

    QString InputText(const QString& prompt, const QString& title,
                      const QString& proposed) override;
    QString AskFileName(const FileDialogRequest& request) override;
    int ShowModal(QDialog& dialog) override;
    bool OpenDocument(const QString& path) override;

private:
    QWidget* mOwner = nullptr;
    SharedFileDialog mFileDialog;
};
