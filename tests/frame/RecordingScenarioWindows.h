#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "ChildWindow.h"
#include "ScenarioWindowFactory.h"

// A scenario window for frame tests that only counts what the frame asks of it.
class RecordingScenarioWindow : public ChildWindow {
public:
    RecordingScenarioWindow(int number, const QString& path) : loadedFrom(path), mNumber(number) {
        setWindowTitle(QStringLiteral("Corvasso Scenario: test"));
    }
    QWidget* Widget() override { return this; }
    int FormNumber() const override { return mNumber; }
    QList<QMenu*> WindowMenus() const override { return {}; }
    void Save() override { ++saves; }
    void SaveAs() override { ++savesAs; }
    Commands EnabledCommands() const override { return enabled; }
    bool QueryClose() override { return true; }
    // Takes other commands and says so, as a window does when its state
    // changes.
    void Enable(Commands commands) {
        enabled = commands;
        emit CommandsChanged();
    }

    QString loadedFrom;
    int saves = 0;
    int savesAs = 0;
    Commands enabled = Commands(Command::Save) | Command::SaveAs;

private:
    int mNumber;
};

// Makes recording scenario windows and keeps a list of them (the workspace
// owns the windows themselves).
class RecordingScenarioWindows : public ScenarioWindowFactory {
public:
    ChildWindow* CreateNewScenario(int formNumber) override { return Make(formNumber, QString()); }
    ChildWindow* LoadScenario(int formNumber, const QString& path) override {
        return Make(formNumber, path);
    }
    QList<RecordingScenarioWindow*> made;

private:
    ChildWindow* Make(int formNumber, const QString& path) {
        made << new RecordingScenarioWindow(formNumber, path);
        return made.last();
    }
};
