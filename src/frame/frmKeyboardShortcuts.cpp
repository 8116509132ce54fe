/*
 * Shows one row per non-submenu command in the registry, with its menu path, context name and
 * current keys, and stores the command id in the first column's user data. Assign, Reset and Reset
 * All change keys only through the registry. The Keys column is redrawn whenever the registry
 * emits KeysChanged, so the table follows key changes made anywhere. The message label holds the
 * last conflict, and every button and every move to another row clears it.
 */
#include "frmKeyboardShortcuts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "CommandRegistry.h"
#include "EditorPrompt.h"

namespace {

// "File › Load › Map": where a command stands in the menus.
QString MenuPath(const CommandInfo& command) {
    // The menu text is split on "/" with empty parts dropped, each part loses its mnemonic, and
    // the command's own caption is appended last before joining.
    QStringList parts;
    for (const QString& menu : command.menu.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << CommandRegistry::PlainText(menu);
    parts << CommandRegistry::PlainText(command.text);
    return parts.join(QStringLiteral(" \u203A "));
}

QString KeysText(const QList<QKeySequence>& keys) {
    QStringList texts;
    for (const QKeySequence& key : keys) texts << key.toString(QKeySequence::NativeText);
    return texts.join(QStringLiteral(", "));
}

}  // namespace

frmKeyboardShortcuts::frmKeyboardShortcuts(CommandRegistry& registry, EditorPrompt& prompt,
                                           QWidget* parent)
    : QDialog(parent),
      mRegistry(registry),
      mPrompt(prompt),
      mList(new QTreeWidget(this)),
      mKey(new QKeySequenceEdit(this)),
      mAssign(new QPushButton(tr("A&ssign"), this)),
      mReset(new QPushButton(tr("&Reset"), this)),
      mResetAll(new QPushButton(tr("Reset &All"), this)),
      mMessage(new QLabel(this)) {
    setObjectName(QStringLiteral("frmKeyboardShortcuts"));
    setWindowTitle(tr("Keyboard Shortcuts"));
    mList->setObjectName(QStringLiteral("lstCommands"));
    mList->setAccessibleName(tr("Commands"));
    mList->setHeaderLabels({tr("Command"), tr("Where"), tr("Keys")});
    mList->setRootIsDecorated(false);
    // The command's path takes the room left; where and keys show whole.
    mList->header()->setStretchLastSection(false);
    // Every column is first set to fit its contents and column 0 is then switched to stretch; the
    // order matters, because the first call sets every section.
    mList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    mList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    mKey->setObjectName(QStringLiteral("txtKey"));
    mKey->setAccessibleName(tr("New key"));
    mMessage->setObjectName(QStringLiteral("lblMessage"));
    mMessage->setWordWrap(true);
    auto* keyLabel = new QLabel(tr("New &key:"), this);
    keyLabel->setBuddy(mKey);
    auto* row = new QHBoxLayout;
    row->addWidget(keyLabel);
    row->addWidget(mKey, 1);
    row->addWidget(mAssign);
    row->addWidget(mReset);
    row->addWidget(mResetAll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(mList, 1);
    column->addLayout(row);
    column->addWidget(mMessage);
    column->addWidget(buttons);
    // Room for the list, but never more than the screen has.
    QSize wanted(720, 480);
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(wanted);
    // The rows are filled before the signals are connected, so choosing the first row here runs
    // none of the handlers below.
    Fill();
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mAssign, &QPushButton::clicked, this, &frmKeyboardShortcuts::Assign);
    connect(mReset, &QPushButton::clicked, this, [this] {
        mMessage->clear();
        // The table is not touched here; the rows change only when the registry's KeysChanged
        // signal reaches ShowKeys.
        mRegistry.ResetKeys(ChosenId());
    });
    connect(mResetAll, &QPushButton::clicked, this, [this] {
        mMessage->clear();
        mRegistry.ResetAllKeys();
    });
    connect(mList, &QTreeWidget::currentItemChanged, this, [this] {
        mMessage->clear();
        // Moving to another row drops the recorded key and any conflict message, so a key recorded
        // for one command is not assigned to the next by accident.
        mKey->clear();
    });
    connect(&mRegistry, &CommandRegistry::KeysChanged, this, &frmKeyboardShortcuts::ShowKeys);
}

void frmKeyboardShortcuts::Fill() {
    for (const CommandInfo& command : mRegistry.All()) {
        // Submenu entries get no row. Every other command gets one, in the registry's order, with
        // the Keys column left blank for ShowKeys to fill.
        if (command.submenu) continue;
        auto* item = new QTreeWidgetItem(
            mList, {MenuPath(command), CommandRegistry::ContextName(command.context), QString()});
        item->setData(0, Qt::UserRole, command.id);
    }
    ShowKeys();
    // Chooses the first row; with no rows, topLevelItem(0) is null and no row is chosen.
    mList->setCurrentItem(mList->topLevelItem(0));
}

void frmKeyboardShortcuts::ShowKeys() {
    // Redraws every row from the registry, reading each row's command id back from column 0's user
    // data.
    for (int i = 0; i < mList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = mList->topLevelItem(i);
        const QString id = item->data(0, Qt::UserRole).toString();
        const QList<QKeySequence> keys = mRegistry.Keys(id);
        // The editing keys hold a key with every Shift, Ctrl and Alt: the
        // first names them, the tip lists all.
        item->setText(2, KeysText(keys.size() > 2 ? keys.mid(0, 1) : keys) +
                             (keys.size() > 2 ? QStringLiteral(", \u2026") : QString()));
        // Example: a command with six keys shows its first key followed by ", …", and the tooltip
        // lists all six; two or fewer keys show in full.
        item->setToolTip(2, KeysText(keys));
        // A changed key stands out from the defaults.
        QFont font = item->font(2);
        font.setBold(mRegistry.HasChangedKeys(id));
        item->setFont(2, font);
    }
}

QString frmKeyboardShortcuts::ChosenId() const {
    const QTreeWidgetItem* item = mList->currentItem();
    // Empty when no row is current, which Assign treats as nothing to do.
    return item != nullptr ? item->data(0, Qt::UserRole).toString() : QString();
}

bool frmKeyboardShortcuts::SelectCommand(const QString& id) {
    for (int i = 0; i < mList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = mList->topLevelItem(i);
        // Rows are matched by their stored id, not their shown text; the first match becomes
        // current and is scrolled into view.
        if (item->data(0, Qt::UserRole).toString() != id) continue;
        mList->setCurrentItem(item);
        mList->scrollToItem(item);
        return true;
    }
    return false;
}

QString frmKeyboardShortcuts::TakenMessage(const QString& key, const QString& command,
                                           const QString& where) {
    // %1 is the key in native text, %2 the holder's menu path and %3 its context name; the curly
    // quotes are written as escapes.
    return tr("%1 is already the key of \u201C%2\u201D (%3). Choose another key, or give "
              "that command another key first.")
        .arg(key, command, where);
}

void frmKeyboardShortcuts::Assign() {
    const QString id = ChosenId();
    if (id.isEmpty()) return;
    // One key of one chord: what the box recorded first.
    const QKeySequence recorded = mKey->keySequence();
    QList<QKeySequence> keys;
    // Only the first key of the recorded sequence is kept, so the chord Ctrl+K, Ctrl+C becomes
    // Ctrl+K. An empty box leaves the list empty, and that list is checked and stored like any
    // other.
    if (!recorded.isEmpty()) keys << QKeySequence(recorded[0]);
    const QString other = mRegistry.ConflictWith(id, keys);
    // On a conflict the chosen command's keys stay as they were. The message names the holder by
    // menu path and context, and the prompt beeps.
    if (!other.isEmpty()) {
        const CommandInfo* holder = mRegistry.Find(other);
        mMessage->setText(TakenMessage(keys.first().toString(QKeySequence::NativeText),
                                       MenuPath(*holder),
                                       CommandRegistry::ContextName(holder->context)));
        mPrompt.Beep();
        return;
    }
    mMessage->clear();
    // The table is not updated directly; it follows the registry through its KeysChanged signal.
    mRegistry.SetKeys(id, keys);
}
