#pragma once

#include <QWidget>

#include "ScenarioWindowFactory.h"

// Stands in for the scenario editor window in builds without one: a child
// window that says so, numbered like a real one, whose Save and Save As do
// nothing.
class PlaceholderScenarioWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int mnFormNumber READ FormNumber)

public:
    PlaceholderScenarioWindow(int formNumber, const QString& path, QWidget* parent = nullptr);

    int FormNumber() const { return mFormNumber; }
    static QString Notice() {
        return QStringLiteral("The scenario editor is not part of this build yet.");
    }

    Q_INVOKABLE void Save() {}
    Q_INVOKABLE void SaveAs() {}

private:
    int mFormNumber;
};

// Makes placeholder windows for both scenario commands.
class PlaceholderScenarioFactory : public ScenarioWindowFactory {
public:
    QWidget* CreateNewScenario(int formNumber) override;
    QWidget* LoadScenario(int formNumber, const QString& path) override;
};
