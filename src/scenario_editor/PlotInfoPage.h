#pragma once

#include <QWidget>

#include "VX_Scenario.h"

class EditorPrompt;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The "Plot Information" page of a scenario window: the scenario's name and
// its six plot texts, one shown at a time. A text is stored in the document
// when its box loses the focus, and only when it differs from what is there:
// one undo step for each visit to the box. Undo and redo show the text they
// bring back.
// A plot text never holds "}": in the file that character ends the text, so
// the rest would be lost on reading it back. The box refuses it, typed or
// pasted, with a beep and a note at the cursor.
class PlotInfoPage : public QWidget {
    Q_OBJECT

public:
    PlotInfoPage(VX_Scenario& scenario, EditorPrompt& prompt, QWidget* parent = nullptr);

    // The note shown where a "}" was refused.
    static QString BraceRefusedText();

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
    void RefuseBrace();
    void DropBraces();
    // Shows the plot text in the box, as stored; the box's own undo starts afresh.
    void ShowText();
    void DocumentChanged(VX_Scenario::Parts parts);

    VX_Scenario& mScenario;
    EditorPrompt& mPrompt;
    QLineEdit* mName;
    QComboBox* mItem;
    QPlainTextEdit* mInfo;
    // The plot text the box shows: the item shown before the list changes.
    int mShown = -1;
    // That text as the box gave it back when it was shown.
    QString mShownText;
    bool mDroppingBraces = false;
};
