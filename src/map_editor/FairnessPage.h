#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class VX_Map;

// The fairness report of the map beside it: per start point its distance to
// the centre and to the nearest other start point, the cells of each
// district and the headquarters sites within a radius, the spreads of those
// columns, and the share of blocks that have their counterpart under a
// symmetry. It follows every change of the map while it is shown.
class FairnessPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 400;

    explicit FairnessPage(QWidget* parent = nullptr);

    void SetMap(const VX_Map* map);
    // Measures the map again (when shown).
    void Refresh();

    QTableWidget* Table() const { return tblFairness; }
    QLabel* SymmetryLabel() const { return lblSymmetry; }
    QComboBox* SymmetryBox() const { return cboSymmetry; }
    QSpinBox* RadiusBox() const { return spnRadius; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const VX_Map* mMap = nullptr;
    QComboBox* cboSymmetry;
    QSpinBox* spnRadius;
    QLabel* lblSymmetry;
    QTableWidget* tblFairness;
};
