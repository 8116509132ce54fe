/*
 * A side panel whose tab pages are switched on and off by index. mShown and mWidths are appended
 * in step with each tab's index. After every change, ShowShownPages recomputes the tabs'
 * visibility, the panel's width and its wanted width. The window hears the wanted width through
 * WantedWidthChanged and caps it with LimitWidth. The problems page is built in the constructor
 * and filled by SetProblems.
 */
#include "ProblemPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ListLines.h"

namespace {

constexpr int kPanelWidth = 220;

}  // namespace

ProblemPanel::ProblemPanel(QWidget* parent)
    : QWidget(parent),
      tabPages(new QTabWidget(this)),
      lblProblems(new QLabel(this)),
      lstProblems(new QListWidget(this)) {
    setObjectName(QStringLiteral("fraProblems"));
    setAccessibleName(QStringLiteral("Map problems"));
    lblProblems->setObjectName(QStringLiteral("lblProblems"));
    lstProblems->setObjectName(QStringLiteral("lstProblems"));
    lstProblems->setAccessibleName(QStringLiteral("Problems list"));
    // Uniform sizes let the list avoid measuring each of up to kListLimit lines.
    lstProblems->setUniformItemSizes(true);
    lblProblems->setBuddy(lstProblems);
    tabPages->setObjectName(QStringLiteral("tabPanelPages"));
    tabPages->setAccessibleName(QStringLiteral("Map report pages"));
    tabPages->setDocumentMode(true);
    setFixedWidth(kPanelWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tabPages);
    auto* problems = new QWidget(tabPages);
    problems->setObjectName(QStringLiteral("pagProblems"));
    auto* column = new QVBoxLayout(problems);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    column->addWidget(lblProblems);
    column->addWidget(lstProblems, 1);
    // This is the first tab added, so its index is 0, matching kProblemsPage.
    AddPage(problems, QStringLiteral("Problems"), kPanelWidth);
    const auto choose = [this](QListWidgetItem* item) {
        const int row = lstProblems->row(item);
        // Only rows below kListLimit are passed on, as indices into the list last set.
        if (row >= 0 && row < kListLimit) emit ProblemChosen(row);
    };
    // Both keyboard or double-click activation and a single click choose a line.
    connect(lstProblems, &QListWidget::itemActivated, this, choose);
    connect(lstProblems, &QListWidget::itemClicked, this, choose);
    // Starts with the title "No problems" before any check has run.
    SetProblems({});
}

int ProblemPanel::AddPage(QWidget* page, const QString& title, int width) {
    const int index = tabPages->addTab(page, title);
    // A new page starts hidden; ShowPage turns it on.
    mShown.insert(index, false);
    mWidths.insert(index, width);
    ShowShownPages();
    return index;
}

void ProblemPanel::ShowPage(int index, bool on) {
    if (index < 0 || index >= mShown.size()) return;
    mShown[index] = on;
    ShowShownPages();
    // Showing a page also brings it to the front; hiding one leaves the current tab to the tab
    // widget.
    if (on) tabPages->setCurrentIndex(index);
}

bool ProblemPanel::PageShown(int index) const {
    return index >= 0 && index < mShown.size() && mShown.at(index);
}

void ProblemPanel::ShowShownPages() {
    int shown = 0;
    // Starting at kPanelWidth keeps the panel from ever being narrower than the problems list.
    int width = kPanelWidth;
    for (int i = 0; i < mShown.size(); ++i) {
        tabPages->setTabVisible(i, mShown.at(i));
        if (!mShown.at(i)) continue;
        ++shown;
        width = qMax(width, mWidths.at(i));
    }
    const int before = mWanted;
    // For example, shown pages of widths 220 and 400 give 400; with no page shown the result is 0.
    mWanted = shown > 0 ? width : 0;
    // For example, a wanted width of 400 with mLimit 300 gives min(400, max(220, 300)) = 300; with
    // mLimit 100 the width stays 220.
    setFixedWidth(qMin(width, qMax(kPanelWidth, mLimit)));
    // One page alone looks as the problems list always did: no tab.
    tabPages->tabBar()->setVisible(shown > 1);
    setVisible(shown > 0);
    if (mWanted != before) emit WantedWidthChanged(before, mWanted);
}

void ProblemPanel::LimitWidth(int most) {
    if (most == mLimit) return;
    mLimit = most;
    // mWanted is 0 while no page shows, so the width falls back to kPanelWidth.
    const int width = qMax(kPanelWidth, mWanted);
    setFixedWidth(qMin(width, qMax(kPanelWidth, mLimit)));
}

QString ProblemPanel::Title(int count) {
    if (count == 0) return QStringLiteral("No problems");
    if (count == 1) return QStringLiteral("1 problem");
    return QStringLiteral("%1 problems").arg(count);
}

void ProblemPanel::SetProblems(const QList<MapProblem>& problems) {
    lblProblems->setText(Title(int(problems.size())));
    // The description repeats the count so a screen reader gives it with the list.
    lstProblems->setAccessibleDescription(lblProblems->text());
    ListLines::Show(*lstProblems, int(problems.size()), kListLimit,
                    [&problems](int i) { return problems.at(i).text; });
}
