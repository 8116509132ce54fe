/*
 * Stands in for a ChildWindow whose state is plain public fields that a test reads and writes
 * directly. Edit and Save flip the unsaved flag and then call ReportWorkState, so anything
 * watching the window hears of each change. RecoveryText counts its calls in textReads, which is
 * mutable because the method is const, so a test can check how often the text was fetched.
 */
#pragma once

#include <QWidget>

#include "ChildWindow.h"

// A child window for recovery tests: its unsaved work, text, kind and file
// are whatever the test sets.
class RecoveryTestWindow : public ChildWindow {
public:
    explicit RecoveryTestWindow(QString kind = QStringLiteral("map")) : kind(std::move(kind)) {}

    QWidget* Widget() override { return this; }
    int FormNumber() const override { return 1; }
    QList<QMenu*> WindowMenus() const override { return {}; }
    void Save() override {
        unsaved = false;
        ReportWorkState();
    }
    void SaveAs() override { Save(); }
    bool QueryClose() override { return true; }

    // An edit, announced as a window announces its changes.
    void Edit(const QByteArray& newText) {
        text = newText;
        unsaved = true;
        ReportWorkState();
    }

    bool HasUnsavedWork() const override { return unsaved; }
    QByteArray RecoveryText() const override {
        ++textReads;
        return text;
    }
    QString RecoveryKind() const override { return kind; }
    QString DocumentPath() const override { return path; }
    QString DocumentName() const override { return name; }
    FileStamp DocumentStamp() const override { return documentStamp; }
    void AdoptRecoveredDocument(const QString& p, const QString& n, const FileStamp& s) override {
        path = p;
        name = n;
        documentStamp = s;
        // Adopting a recovered document marks the window unsaved, so restored work counts as
        // unsaved until Save runs.
        unsaved = true;
    }

    bool unsaved = false;
    QByteArray text = "VER03\r\n";
    QString kind;
    QString path;
    QString name = QStringLiteral("(untitled)");
    FileStamp documentStamp;
    mutable int textReads = 0;
};
