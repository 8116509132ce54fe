#pragma once

#include <QList>
#include <QWidget>

#include "MapProblem.h"

class QLabel;
class QListWidget;
class QTabWidget;

// The map window's list of what the map check found, beside the map: a
// title with the count and one line per problem. Choosing a line asks the
// window to bring that problem into view. Further pages (the fairness
// report) may stand beside the list; the panel shows while any page is
// shown, with tabs only when there is more than one.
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

    // The pages: the problems list is page 0.
    static constexpr int kProblemsPage = 0;
    // The panel is as wide as the widest page shown, within its limit.
    int AddPage(QWidget* page, const QString& title, int width);
    void ShowPage(int index, bool on);
    bool PageShown(int index) const;
    // The most the panel may take beside the map; never less than the
    // problems list's own width. The pages scroll within it.
    void LimitWidth(int most);
    // The width the shown pages want beside the map; 0 while none shows.
    int WantedWidth() const { return mWanted; }
    QTabWidget* Tabs() const { return tabPages; }

    QLabel* TitleLabel() const { return lblProblems; }
    QListWidget* List() const { return lstProblems; }

signals:
    // The index of the chosen problem in the list last set.
    void ProblemChosen(int index);
    // The width the shown pages want changed (a page shown or hidden).
    void WantedWidthChanged(int before, int after);

private:
    void ShowShownPages();

    QTabWidget* tabPages;
    QList<bool> mShown;
    QList<int> mWidths;
    int mWanted = 0;
    int mLimit = QWIDGETSIZE_MAX;
    QLabel* lblProblems;
    QListWidget* lstProblems;
};
