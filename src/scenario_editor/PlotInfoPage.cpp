/*
 * Keeps the page's boxes in step with the document. Load fills the item list and shows the first
 * text. Switching items or leaving a box commits what was typed, and DocumentChanged reloads a box
 * only when the stored value differs from what it shows. Text enters the box with CR LF turned
 * into LF and leaves it with LF turned back into CR LF. A "}" is stopped at the key press, and any
 * that arrive some other way are stripped afterwards.
 */
#include "PlotInfoPage.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include "EditorPrompt.h"
#include "PageLayout.h"
#include "ScenarioFieldCommand.h"
#include "VX_Scenario.h"

using PageLayout::Caption;
using PageLayout::Place;

namespace {

// The one character a plot text may not hold; checked against key text and against the box's whole
// contents.
const QChar kBrace = QLatin1Char('}');

}  // namespace

PlotInfoPage::PlotInfoPage(VX_Scenario& scenario, EditorPrompt& prompt, QWidget* parent)
    : QWidget(parent),
      mScenario(scenario),
      mPrompt(prompt),
      mName(new QLineEdit(this)),
      mItem(new QComboBox(this)),
      mInfo(new QPlainTextEdit(this)) {
    // Each caption names its field, so a screen reader announces the field
    // by it rather than by what the field holds.
    Caption(this, QStringLiteral("Scenario Name:"), 120, 150, 1575, 255)->setBuddy(mName);
    Caption(this, QStringLiteral("Plot Item:"), 120, 585, 1575, 255)->setBuddy(mItem);
    Caption(this, QStringLiteral("Plot Info:"), 120, 1020, 1575, 255)->setBuddy(mInfo);
    mName->setObjectName(QStringLiteral("txtScenarioName"));
    Place(mName, 1740, 120, 5535, 315);
    mItem->setObjectName(QStringLiteral("cboPlotItem"));
    mItem->setEditable(false);
    Place(mItem, 1740, 555, 2415, 315);
    mInfo->setObjectName(QStringLiteral("txtPlotInfo"));
    mInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mInfo->setTabChangesFocus(true);
    Place(mInfo, 120, 1290, 7155, 3615);
    mName->installEventFilter(this);
    mInfo->installEventFilter(this);
    // ShowPlotItem runs before mShown moves on, so the text typed so far is committed to the item
    // it was typed under.
    connect(mItem, &QComboBox::currentIndexChanged, this, &PlotInfoPage::ShowPlotItem);
    // Pasted or dropped text comes in whole: its braces go afterwards.
    connect(mInfo, &QPlainTextEdit::textChanged, this, &PlotInfoPage::DropBraces);
    // Undo, redo and every other store into the document reach the boxes through this.
    connect(&mScenario, &VX_Scenario::PartsChanged, this, &PlotInfoPage::DocumentChanged);
}

QString PlotInfoPage::BraceRefusedText() {
    return QStringLiteral(
        "A plot text cannot hold \"}\": the scenario file ends the text at that character.");
}

void PlotInfoPage::RefuseBrace() {
    mPrompt.Beep();
    // The note sits just below the text cursor, mapped from the viewport to screen coordinates.
    const QPoint at = mInfo->viewport()->mapToGlobal(mInfo->cursorRect().bottomLeft());
    QToolTip::showText(at, BraceRefusedText(), mInfo);
}

void PlotInfoPage::DropBraces() {
    // Removing text raises textChanged again; the flag stops that re-entry, and a text with no "}"
    // returns at once.
    if (mDroppingBraces || !mInfo->toPlainText().contains(kBrace)) return;
    mDroppingBraces = true;
    QTextCursor found = mInfo->document()->find(QString(kBrace));
    QTextCursor edit(mInfo->document());
    // The block groups the document's removals, so the box's own undo takes them back as one step.
    edit.beginEditBlock();
    while (!found.isNull()) {
        found.removeSelectedText();
        // Searching on from the cursor just emptied continues past the removed character, so each
        // "}" is removed once.
        found = mInfo->document()->find(QString(kBrace), found);
    }
    edit.endEditBlock();
    mDroppingBraces = false;
    // One beep and note per change, however many characters were dropped.
    RefuseBrace();
}

void PlotInfoPage::Load() {
    // Blocked so that filling and selecting do not call ShowPlotItem for each item added.
    const QSignalBlocker block(mItem);
    mItem->clear();
    for (int i = 0; i < VX_Scenario::kTextCount; ++i) mItem->addItem(VX_Scenario::PlotItemName(i));
    mItem->setCurrentIndex(0);
    // With -1, ShowPlotItem(0) has no earlier item to commit into the freshly loaded document.
    mShown = -1;
    ShowPlotItem(0);
    mName->setText(mScenario.ScenarioName);
}

void PlotInfoPage::ShowPlotItem(int index) {
    // A text still being typed belongs to the item it was typed under.
    if (mShown >= 0) CommitPlotText();
    mShown = index;
    ShowText();
}

void PlotInfoPage::ShowText() {
    // The box shows line breaks as its own; the file keeps them as CR LF.
    QString text = mScenario.MapText(mShown);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    mInfo->setPlainText(text);
    // Read back from the box rather than taken from text, so CommitPlotText finds them equal when
    // nothing was typed.
    mShownText = mInfo->toPlainText();
}

void PlotInfoPage::CommitScenarioName() {
    // No comparison with the stored name is made here.
    ScenarioCommand::Push(ScenarioFieldCommand::Name(mScenario, mName->text()));
}

void PlotInfoPage::CommitPlotText() {
    if (mShown < 0) return;
    QString text = mInfo->toPlainText();
    // An unchanged box pushes nothing, so a visit without edits leaves no undo step.
    if (text == mShownText) return;
    // Updated before pushing, so a DocumentChanged raised by the push finds stored and shown equal
    // and leaves the box and its cursor alone.
    mShownText = text;
    // Back to the file's line breaks: "a\nb" is stored as "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    ScenarioCommand::Push(ScenarioFieldCommand::PlotText(mScenario, mShown, text));
}

void PlotInfoPage::DocumentChanged(VX_Scenario::Parts parts) {
    // What the boxes show already (the edit just stored) stays untouched,
    // cursor and all.
    if (parts.testFlag(VX_Scenario::Part::Name) && mName->text() != mScenario.ScenarioName)
        mName->setText(mScenario.ScenarioName);
    if (parts.testFlag(VX_Scenario::Part::Texts) && mShown >= 0) {
        QString stored = mScenario.MapText(mShown);
        stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Only a real difference, as after an undo, reloads the box and resets its own undo.
        if (stored != mShownText) ShowText();
    }
}

bool PlotInfoPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mInfo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text().contains(kBrace)) {
        RefuseBrace();
        // Returning true keeps the key from ever reaching the box.
        return true;
    }
    // Losing the focus is when a box's text goes to the document.
    if (event->type() == QEvent::FocusOut) {
        if (watched == mName) CommitScenarioName();
        if (watched == mInfo) CommitPlotText();
    }
    return QWidget::eventFilter(watched, event);
}
