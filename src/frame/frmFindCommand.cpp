/*
 * Builds the Find Command box over a fixed list of actions. Each change of the search text
 * refilters the list. Enter in the field, or activating a row, records the command at the current
 * row and accepts the box. mShown keeps the actions in the same order as the list rows, so a row
 * number indexes it directly, and Filter must rebuild both together. Arrow and page keys typed in
 * the field go to the list, so the choice moves without leaving the field.
 */
#include "frmFindCommand.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "CommandRegistry.h"

frmFindCommand::frmFindCommand(QList<QAction*> commands, QWidget* parent)
    : QDialog(parent),
      mCommands(std::move(commands)),
      mFind(new QLineEdit(this)),
      mList(new QListWidget(this)) {
    setObjectName(QStringLiteral("frmFindCommand"));
    setWindowTitle(tr("Find Command"));
    mFind->setObjectName(QStringLiteral("txtFind"));
    mFind->setAccessibleName(tr("Find command"));
    mFind->setPlaceholderText(tr("Words of the command"));
    mList->setObjectName(QStringLiteral("lstCommands"));
    mList->setAccessibleName(tr("Commands"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(mFind);
    column->addWidget(mList, 1);
    resize(420, 320);
    // Up and Down move through the list while the typing goes on.
    mFind->installEventFilter(this);
    connect(mFind, &QLineEdit::textChanged, this, &frmFindCommand::Filter);
    connect(mFind, &QLineEdit::returnPressed, this, &frmFindCommand::Choose);
    connect(mList, &QListWidget::itemActivated, this, &frmFindCommand::Choose);
    // Fills the list before any typing; an empty search matches every command, so all are shown
    // with the first one chosen.
    Filter();
}

bool frmFindCommand::Matches(const QString& caption, const QString& search) {
    const QString plain = CommandRegistry::PlainText(caption);
    // Each space-separated word must appear somewhere in the plain caption, in any case; with no
    // words the loop never runs and the caption matches. Example: "map lo" matches a caption
    // reading "Load Map", but "map save" does not.
    for (const QString& word : search.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!plain.contains(word, Qt::CaseInsensitive)) return false;
    return true;
}

QString frmFindCommand::Line(const QAction& command) {
    QString line = CommandRegistry::PlainText(command.text());
    QStringList keys;
    for (const QKeySequence& key : command.shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    // The editing keys hold a key with every Shift, Ctrl and Alt: the first
    // two name them well enough.
    if (keys.size() > 2) keys = keys.mid(0, 1) << QStringLiteral("\u2026");
    // Four spaces separate the caption from its keys; an action with no shortcuts shows its
    // caption alone.
    if (!keys.isEmpty()) line += QStringLiteral("    ") + keys.join(QStringLiteral(", "));
    return line;
}

void frmFindCommand::Filter() {
    mList->clear();
    mShown.clear();
    for (QAction* command : mCommands) {
        if (!Matches(command->text(), mFind->text())) continue;
        mShown << command;
        mList->addItem(Line(*command));
    }
    // Row 0 is chosen whenever anything matches, so Enter picks the top match; -1 leaves no row
    // chosen when nothing matches.
    mList->setCurrentRow(mShown.isEmpty() ? -1 : 0);
}

void frmFindCommand::Choose() {
    const int row = mList->currentRow();
    // With no matching row, Enter does nothing: the box stays open and mChosen stays null.
    if (row < 0 || row >= mShown.size()) return;
    mChosen = mShown.at(row);
    accept();
}

bool frmFindCommand::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            // The key event is handed to the list unchanged and consumed, so the field never sees
            // it; every other key falls through to the default handling.
            QCoreApplication::sendEvent(mList, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
