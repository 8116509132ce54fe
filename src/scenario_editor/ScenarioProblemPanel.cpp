/*
 * Stacks a status label over a word-wrapping list and turns a click or activation of a line into
 * ProblemChosen with that line's row. SetProblems replaces every line and sets the status from the
 * count. SetStatus also copies its text into the list's accessible description, so a screen reader
 * on the list hears it too.
 */
#include "ScenarioProblemPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ScenarioProblemPanel::ScenarioProblemPanel(QWidget* parent)
    : QWidget(parent), mStatus(new QLabel(this)), mList(new QListWidget(this)) {
    setObjectName(QStringLiteral("fraScenarioProblems"));
    setAccessibleName(QStringLiteral("Scenario problems"));
    mStatus->setObjectName(QStringLiteral("lblCheckStatus"));
    // No name of its own: a screen reader reads what it says ("1 problem:").
    mStatus->setWordWrap(true);
    mList->setObjectName(QStringLiteral("lstScenarioProblems"));
    mList->setAccessibleName(QStringLiteral("Scenario problems list"));
    // Long lines wrap within the list's width; each also shows whole as its
    // tool tip.
    mList->setWordWrap(true);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setResizeMode(QListView::Adjust);
    mStatus->setBuddy(mList);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(2);
    column->addWidget(mStatus);
    column->addWidget(mList, 1);
    const auto choose = [this](QListWidgetItem* item) {
        const int row = mList->row(item);
        // A row of -1 means the item is not in the list; nothing is emitted then.
        if (row >= 0) emit ProblemChosen(row);
    };
    connect(mList, &QListWidget::itemActivated, this, choose);
    // One gesture that raises both signals emits ProblemChosen twice with the same row.
    connect(mList, &QListWidget::itemClicked, this, choose);
}

QString ScenarioProblemPanel::Title(int count) {
    if (count == 0) return QStringLiteral("No problems found.");
    if (count == 1) return QStringLiteral("1 problem:");
    return QStringLiteral("%1 problems:").arg(count);
}

void ScenarioProblemPanel::SetProblems(const QList<ScenarioProblem>& problems) {
    mList->clear();
    for (const ScenarioProblem& problem : problems) {
        auto* item = new QListWidgetItem(problem.text, mList);
        item->setToolTip(problem.text);
    }
    SetStatus(Title(int(problems.size())));
}

void ScenarioProblemPanel::SetStatus(const QString& text) {
    mStatus->setText(text);
    mList->setAccessibleDescription(text);
}
