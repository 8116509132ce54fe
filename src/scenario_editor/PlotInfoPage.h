#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class VX_Scenario;

// The "Plot Information" page of a scenario window: the scenario's name and
// its six plot texts, one shown at a time. A text is stored in the document
// when its box loses the focus, and only when it differs from what is there.
class PlotInfoPage : public QWidget {
    Q_OBJECT

public:
    PlotInfoPage(VX_Scenario& scenario, QWidget* parent = nullptr);

    // Lists the plot items, shows the first one and the scenario's name.
    void Load();
    // Shows the plot text of list position index (what selecting it does).
    void ShowPlotItem(int index);
    // What leaving each box does: store its text when it differs.
    void CommitScenarioName();
    void CommitPlotText();

    QLineEdit* txtScenarioName() const { return mName; }
    QComboBox* cboPlotItem() const { return mItem; }
    QPlainTextEdit* txtPlotInfo() const { return mInfo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VX_Scenario& mScenario;
    QLineEdit* mName;
    QComboBox* mItem;
    QPlainTextEdit* mInfo;
    // The plot text the box shows: the item shown before the list changes.
    int mShown = -1;
    // That text as the box gave it back when it was shown.
    QString mShownText;
};
