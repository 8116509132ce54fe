/*
 * Builds each frmScenarios with its own PointSelectPicker, given over to the window, and its form
 * number, then starts a new scenario or reads one from a file.
 */
#include "ScenarioWindows.h"

#include <memory>

#include "PointSelectPicker.h"
#include "WindowServices.h"
#include "frmScenarios.h"

frmScenarios* ScenarioWindows::NewWindow(int formNumber) {
    auto picker =
        std::make_unique<PointSelectPicker>(mServices.UserPrompt(), mServices.DialogOwner());
    auto* window = new frmScenarios(mServices, std::move(picker));
    window->SetFormNumber(formNumber);
    return window;
}

ChildWindow* ScenarioWindows::CreateNewScenario(int formNumber) {
    frmScenarios* window = NewWindow(formNumber);
    window->CreateNewScenario();
    return window;
}

ChildWindow* ScenarioWindows::LoadScenario(int formNumber, const QString& path) {
    // Destroyed here when loading fails; released to the caller only on success.
    std::unique_ptr<frmScenarios> window(NewWindow(formNumber));
    if (!window->LoadScenario(path)) return nullptr;
    return window.release();
}
