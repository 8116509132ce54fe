#pragma once

#include <QString>

class QWidget;

// Makes the scenario editor windows for the frame's scenario commands. The
// frame puts the widget it gets into a child window; a window that failed to
// load its file is not returned (nullptr) and so never shown. A scenario
// window offers Save() and SaveAs() as invokable methods, which the frame's
// File menu calls by name, and an int property "mnFormNumber".
class ScenarioWindowFactory {
public:
    virtual ~ScenarioWindowFactory() = default;
    virtual QWidget* CreateNewScenario(int formNumber) = 0;
    virtual QWidget* LoadScenario(int formNumber, const QString& path) = 0;
};
