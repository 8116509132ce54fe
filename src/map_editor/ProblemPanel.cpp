#include "ProblemPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kPanelWidth = 220;

}  // namespace

ProblemPanel::ProblemPanel(QWidget* parent)
    : QWidget(parent), lblProblems(new QLabel(this)), lstProblems(new QListWidget(this)) {
    setObjectName(QStringLiteral("fraProblems"));
    setAccessibleName(QStringLiteral("Map problems"));
    lblProblems->setObjectName(QStringLiteral("lblProblems"));
    lstProblems->setObjectName(QStringLiteral("lstProblems"));
    lstProblems->setAccessibleName(QStringLiteral("Problems list"));
    lstProblems->setUniformItemSizes(true);
    lblProblems->setBuddy(lstProblems);
    setFixedWidth(kPanelWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    column->addWidget(lblProblems);
    column->addWidget(lstProblems, 1);
    const auto choose = [this](QListWidgetItem* item) {
        const int row = lstProblems->row(item);
        if (row >= 0 && row < kListLimit) emit ProblemChosen(row);
    };
    connect(lstProblems, &QListWidget::itemActivated, this, choose);
    connect(lstProblems, &QListWidget::itemClicked, this, choose);
    SetProblems({});
}

QString ProblemPanel::Title(int count) {
    if (count == 0) return QStringLiteral("No problems");
    if (count == 1) return QStringLiteral("1 problem");
    return QStringLiteral("%1 problems").arg(count);
}

void ProblemPanel::SetProblems(const QList<MapProblem>& problems) {
    lblProblems->setText(Title(int(problems.size())));
    lstProblems->setAccessibleDescription(lblProblems->text());
    // Keep the reader's place when an edit leaves the list much as it was.
    const int row = lstProblems->currentRow();
    const int scroll = lstProblems->verticalScrollBar()->value();
    lstProblems->setUpdatesEnabled(false);
    lstProblems->clear();
    const int shown = qMin(int(problems.size()), kListLimit);
    QStringList lines;
    lines.reserve(shown + 1);
    for (int i = 0; i < shown; ++i) lines << problems.at(i).text;
    if (problems.size() > shown)
        lines << QStringLiteral("... and %1 more").arg(problems.size() - shown);
    lstProblems->addItems(lines);
    if (row >= 0 && row < shown) {
        const QSignalBlocker quiet(lstProblems);
        lstProblems->setCurrentRow(row);
    }
    lstProblems->verticalScrollBar()->setValue(scroll);
    lstProblems->setUpdatesEnabled(true);
}
