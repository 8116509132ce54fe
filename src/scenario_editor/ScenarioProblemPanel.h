#pragma once

#include <QList>
#include <QWidget>

#include "ScenarioProblem.h"

class QLabel;
class QListWidget;

// The scenario window's list of what the last scenario check found, below
// its pages: a status line and one line per problem. It keeps what the check
// found until the next check; the status line also tells of later edits that
// leave names dangling. Choosing a line asks the window to show the problem.
class ScenarioProblemPanel : public QWidget {
    Q_OBJECT

public:
    explicit ScenarioProblemPanel(QWidget* parent = nullptr);

    void SetProblems(const QList<ScenarioProblem>& problems);
    void SetStatus(const QString& text);
    // "No problems found.", "1 problem:", "3 problems:".
    static QString Title(int count);

    QLabel* lblCheckStatus() const { return mStatus; }
    QListWidget* lstScenarioProblems() const { return mList; }

signals:
    // The index of the chosen problem in the list last set.
    void ProblemChosen(int index);

private:
    QLabel* mStatus;
    QListWidget* mList;
};
