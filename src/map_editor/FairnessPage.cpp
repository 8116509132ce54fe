/*
 * Builds the fairness page: a symmetry box and a radius box in a form above a label and a
 * read-only table, all refreshed from a FairnessReport of the shown map. Refresh runs on any
 * change of either box, on each MapChanged of the current map and when the page is shown, but does
 * nothing while the page is hidden or has no map. Each refresh rebuilds every table cell: one row
 * per report row, then a bold "Spread" row whose first two cells are merged.
 */
#include "FairnessPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FairnessReport.h"
#include "VX_Map.h"

namespace {

// Eight headers whose order must match the cells built in Refresh for both the start point rows
// and the spread row.
const QStringList kColumns{
    QStringLiteral("#"), QStringLiteral("X,Y"), QStringLiteral("Centre"), QStringLiteral("Nearest"),
    QStringLiteral("S"), QStringLiteral("M"),   QStringLiteral("C"),      QStringLiteral("Sites")};

// Right-aligned and selectable, but without ItemIsEditable, so it cannot be edited even if the
// triggers change.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

FairnessPage::FairnessPage(QWidget* parent)
    : QWidget(parent),
      cboSymmetry(new QComboBox(this)),
      spnRadius(new QSpinBox(this)),
      lblSymmetry(new QLabel(this)),
      tblFairness(new QTableWidget(this)) {
    setObjectName(QStringLiteral("pagFairness"));
    setAccessibleName(QStringLiteral("Fairness report"));
    cboSymmetry->setObjectName(QStringLiteral("cboFairnessSymmetry"));
    cboSymmetry->setAccessibleName(QStringLiteral("Symmetry"));
    // The first entry lets the report take the symmetry most blocks follow.
    cboSymmetry->addItem(QStringLiteral("best fitting"), -1);
    const std::vector<MapSymmetry> all = MapSymmetry::All();
    // Refresh looks the symmetry up by this index in a fresh call to All(), so the stored index
    // must match that list's order.
    for (size_t i = 0; i < all.size(); ++i)
        cboSymmetry->addItem(all[i].Name() + QStringLiteral(": ") + all[i].Description(), int(i));
    spnRadius->setObjectName(QStringLiteral("spnFairnessRadius"));
    spnRadius->setAccessibleName(QStringLiteral("Radius in cells"));
    // The radius runs from 1 to the largest map side.
    spnRadius->setRange(1, VX_Map::kMaxSide);
    spnRadius->setValue(FairnessReport::kDefaultRadius);
    lblSymmetry->setObjectName(QStringLiteral("lblFairnessSymmetry"));
    lblSymmetry->setWordWrap(true);
    tblFairness->setObjectName(QStringLiteral("tblFairness"));
    tblFairness->setAccessibleName(QStringLiteral("Fairness per start point"));
    tblFairness->setColumnCount(int(kColumns.size()));
    tblFairness->setHorizontalHeaderLabels(kColumns);
    tblFairness->verticalHeader()->hide();
    tblFairness->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblFairness->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblFairness->setToolTip(
        QStringLiteral("Centre and Nearest: distances in cells. S, M, C: cells of each district "
                       "within the radius. Sites: headquarters sites within it. Spread: largest "
                       "less smallest."));
    // Access keys clear of the map window's menus (Alt+R is Region, Alt+Y
    // Symmetry) and of its editing keys (A and D with any modifier).
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Sy&mmetry:"), cboSymmetry);
    form->addRow(QStringLiteral("Rad&ius:"), spnRadius);
    // On a narrow page the boxes go below their labels rather than cut them.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    column->addLayout(form);
    column->addWidget(lblSymmetry);
    column->addWidget(tblFairness, 1);
    // Connected after the items are added, so filling the box in the constructor triggers no
    // refresh.
    connect(cboSymmetry, &QComboBox::currentIndexChanged, this, &FairnessPage::Refresh);
    connect(spnRadius, &QSpinBox::valueChanged, this, &FairnessPage::Refresh);
}

void FairnessPage::SetMap(const VX_Map* map) {
    // Drops the connection to the previous map so its edits stop refreshing this page.
    if (mMap != nullptr) disconnect(mMap, nullptr, this, nullptr);
    mMap = map;
    if (mMap != nullptr) connect(mMap, &VX_Map::MapChanged, this, &FairnessPage::Refresh);
    Refresh();
}

void FairnessPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on edits made while hidden, since Refresh skipped them.
    Refresh();
}

void FairnessPage::Refresh() {
    // Measured only where someone reads it.
    if (mMap == nullptr || !isVisible()) return;
    // -1 leaves the optional empty, so the report picks the best fitting symmetry.
    const int chosen = cboSymmetry->currentData().toInt();
    std::optional<MapSymmetry> symmetry;
    if (chosen >= 0) symmetry = MapSymmetry::All().at(size_t(chosen));
    const FairnessReport report(*mMap, spnRadius->value(), symmetry);
    // It reads, for example, "Symmetry X: 45 of 50 blocks have their counterpart (90.0%).", with
    // the percentage given in tenths from the per-mille value.
    lblSymmetry->setText(
        QStringLiteral("Symmetry %1: %2 of %3 blocks have their counterpart (%4%).")
            .arg(report.Symmetry().Name())
            .arg(report.MatchedBlocks())
            .arg(report.Blocks())
            .arg(FairnessReport::Tenths(report.MatchedPerMille())));
    const auto& rows = report.Rows();
    // Repainting is held off while every cell is replaced, then allowed again at the end.
    tblFairness->setUpdatesEnabled(false);
    // One extra row for the spread: 4 start points give 5 rows, with the spread at row 4.
    tblFairness->setRowCount(int(rows.size()) + 1);
    int r = 0;
    for (const FairnessReport::Row& row : rows) {
        // A negative nearest distance shows as a dash; the spread row prints its value without
        // that check.
        const QStringList cells{
            QString::number(row.number),
            QStringLiteral("%1,%2").arg(row.x).arg(row.y),
            FairnessReport::Tenths(row.centreTenths),
            row.nearestTenths < 0 ? QStringLiteral("-") : FairnessReport::Tenths(row.nearestTenths),
            QString::number(row.districtCells[0]),
            QString::number(row.districtCells[1]),
            QString::number(row.districtCells[2]),
            QString::number(row.sites)};
        // setItem replaces and deletes any item the table held at that cell.
        for (int c = 0; c < cells.size(); ++c) tblFairness->setItem(r, c, Cell(cells.at(c)));
        ++r;
    }
    const FairnessReport::Spread& s = report.Spreads();
    // The empty second cell is covered by the span set below.
    const QStringList spread{QStringLiteral("Spread"),
                             QString(),
                             FairnessReport::Tenths(s.centreTenths),
                             FairnessReport::Tenths(s.nearestTenths),
                             QString::number(s.districtCells[0]),
                             QString::number(s.districtCells[1]),
                             QString::number(s.districtCells[2]),
                             QString::number(s.sites)};
    for (int c = 0; c < spread.size(); ++c) {
        QTableWidgetItem* item = Cell(spread.at(c));
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        tblFairness->setItem(r, c, item);
    }
    tblFairness->setSpan(r, 0, 1, 2);
    tblFairness->setUpdatesEnabled(true);
}
