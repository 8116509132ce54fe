#include "PlaceholderScenarioWindow.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScenarioWindow::PlaceholderScenarioWindow(int formNumber, const QString& path,
                                                     QWidget* parent)
    : QWidget(parent), mFormNumber(formNumber) {
    setObjectName(QStringLiteral("frmScenarios"));
    // An empty path gives "(untitled)".
    setWindowTitle(path.isEmpty() ? QStringLiteral("Corvasso Scenario: (untitled)")
                                  : QStringLiteral("Corvasso Scenario: ") + path);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Notice(), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    // This sets only the starting size; the window can still be resized.
    resize(420, 120);
}

ChildWindow* PlaceholderScenarioFactory::CreateNewScenario(int formNumber) {
    return new PlaceholderScenarioWindow(formNumber, QString());
}

ChildWindow* PlaceholderScenarioFactory::LoadScenario(int formNumber, const QString& path) {
    return new PlaceholderScenarioWindow(formNumber, path);
}
