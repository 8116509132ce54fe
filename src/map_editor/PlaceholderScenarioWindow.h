#pragma once

#include <QWidget>

#include "ChildWindow.h"
#include "ScenarioWindowFactory.h"

// Stands in for the scenario editor window in builds without one: a child
// window that says so, numbered like a real one, whose Save and Save As do
// nothing.
class PlaceholderScenarioWindow : public QWidget, public ChildWindow {
    Q_OBJECT

public:
    PlaceholderScenarioWindow(int formNumber, const QString& path, QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    int FormNumber() const override { return mFormNumber; }
    QList<QMenu*> WindowMenus() const override { return {}; }
    bool QueryClose() override { return true; }
    static QString Notice() {
        return QStringLiteral("The scenario editor is not part of this build yet.");
    }

    void Save() override {}
    void SaveAs() override {}

private:
    int mFormNumber;
};

// Makes placeholder windows for both scenario commands.
class PlaceholderScenarioFactory : public ScenarioWindowFactory {
public:
    ChildWindow* CreateNewScenario(int formNumber) override;
    ChildWindow* LoadScenario(int formNumber, const QString& path) override;
};
