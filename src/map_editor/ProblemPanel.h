#pragma once

#include <QList>
#include <QWidget>

#include "MapProblem.h"

class QLabel;
class QListWidget;

// The map window's list of what the map check found, beside the map: a
// title with the count and one line per problem. Choosing a line asks the
// window to bring that problem into view.
class ProblemPanel : public QWidget {
    Q_OBJECT

public:
    // More lines than this would only slow every edit; the marks on the map
    // still show all of them.
    static constexpr int kListLimit = 1000;

    explicit ProblemPanel(QWidget* parent = nullptr);

    void SetProblems(const QList<MapProblem>& problems);
    // "No problems", "1 problem", "3 problems".
    static QString Title(int count);

    QLabel* TitleLabel() const { return lblProblems; }
    QListWidget* List() const { return lstProblems; }

signals:
    // The index of the chosen problem in the list last set.
    void ProblemChosen(int index);

private:
    QLabel* lblProblems;
    QListWidget* lstProblems;
};
