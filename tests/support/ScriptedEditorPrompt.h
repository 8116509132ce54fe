/*
 * Stands in for an EditorPrompt in window tests. Messages, questions, beeps and busy state pass
 * straight to an owned ScriptedPrompt, while text input, file names and modal dialogs are answered
 * from three first-in-first-out queues filled beforehand by ScriptInput, ScriptFile and
 * ScriptDialog. Each of those asks is logged before its queue is consulted, so tests can check
 * what was asked even when no answer was scripted. Answers must be queued before the action that
 * asks for them, in the order they will be asked.
 */
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "EditorPrompt.h"
#include "ScriptedPrompt.h"

// An EditorPrompt for window tests: messages and questions go to a
// ScriptedPrompt; input boxes, file dialogs and modal dialogs are answered
// from scripts of their own. Anything asked without a scripted answer is
// counted as unexpected and cancelled, so no test waits on a dialog.
class ScriptedEditorPrompt : public EditorPrompt {
public:
    using DialogScript = std::function<int(QDialog&)>;

    // Gives tests the inner prompt so they can script its answers and read its records.
    ScriptedPrompt& Base() { return mBase; }

    void ScriptInput(const QString& answer) { mInputs << answer; }
    void ScriptFile(const QString& path) { mFiles << path; }
    // The script receives the live dialog, so it can fill in fields before returning the result
    // code that ShowModal hands back.
    void ScriptDialog(DialogScript script) { mDialogs << std::move(script); }
    // OpenDocument opens nothing; it records the path and returns this flag, which stays true
    // until set.
    void SetOpenResult(bool ok) { mOpenResult = ok; }

    void Message(const QString& text, const QString& title, Icon icon) override {
        mBase.Message(text, title, icon);
    }
    bool OkCancel(const QString& text, const QString& title, Icon icon) override {
        return mBase.OkCancel(text, title, icon);
    }
    bool YesNo(const QString& text, const QString& title, Icon icon) override {
        return mBase.YesNo(text, title, icon);
    }
    bool YesNoDefaultNo(const QString& text, const QString& title, Icon icon) override {
        return mBase.YesNoDefaultNo(text, title, icon);
    }
    Answer YesNoCancel(const QString& text, const QString& title, Icon icon) override {
        return mBase.YesNoCancel(text, title, icon);
    }
    void Beep() override { mBase.Beep(); }
    void SetBusy(bool busy) override { mBase.SetBusy(busy); }

    QString InputText(const QString& prompt, const QString& title,
                      const QString& proposed) override {
        // Logged before the queue is checked, so an unanswered ask still appears in InputAsks().
        mInputAsks << QStringList{prompt, title, proposed};
        if (mInputs.isEmpty()) {
            ++mUnexpected;
            return QString();
        }
        return mInputs.takeFirst();
    }
    QString AskFileName(const FileDialogRequest& request) override {
        mFileAsks << request;
        if (mFiles.isEmpty()) {
            ++mUnexpected;
            return QString();
        }
        return mFiles.takeFirst();
    }
    int ShowModal(QDialog& dialog) override {
        // Records the class name from the dialog's meta-object, so tests can tell which dialog was
        // shown.
        mDialogNames << dialog.metaObject()->className();
        if (mDialogs.isEmpty()) {
            ++mUnexpected;
            return QDialog::Rejected;
        }
        return mDialogs.takeFirst()(dialog);
    }
    bool OpenDocument(const QString& path) override {
        mOpened << path;
        return mOpenResult;
    }

    const QList<QStringList>& InputAsks() const { return mInputAsks; }
    const QList<FileDialogRequest>& FileAsks() const { return mFileAsks; }
    const QStringList& DialogNames() const { return mDialogNames; }
    const QStringList& Opened() const { return mOpened; }
    // Unanswered asks here and in the base prompt.
    int Unexpected() const { return mUnexpected + mBase.Unexpected(); }

private:
    ScriptedPrompt mBase;
    QStringList mInputs;
    QStringList mFiles;
    QList<DialogScript> mDialogs;
    QList<QStringList> mInputAsks;
    QList<FileDialogRequest> mFileAsks;
    QStringList mDialogNames;
    QStringList mOpened;
    bool mOpenResult = true;
    int mUnexpected = 0;
};
