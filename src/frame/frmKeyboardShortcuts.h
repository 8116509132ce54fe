#pragma once

#include <QDialog>

class CommandRegistry;
class EditorPrompt;
class QKeySequenceEdit;
class QLabel;
class QPushButton;
class QTreeWidget;

// Settings > Keyboard Shortcuts: every command with where it acts and its
// keys. A key recorded in the box below goes to the chosen command unless
// another command holds it where both act; then the page names that command
// and beeps. Reset gives a command its default keys back, Reset All every
// command. Every change is in force at once, in every menu.
class frmKeyboardShortcuts : public QDialog {
    Q_OBJECT

public:
    frmKeyboardShortcuts(CommandRegistry& registry, EditorPrompt& prompt,
                         QWidget* parent = nullptr);

    QTreeWidget* lstCommands() const { return mList; }
    QKeySequenceEdit* txtKey() const { return mKey; }
    QPushButton* cmdAssign() const { return mAssign; }
    QPushButton* cmdReset() const { return mReset; }
    QPushButton* cmdResetAll() const { return mResetAll; }
    QLabel* lblMessage() const { return mMessage; }
    // Chooses the command's row; false when there is none.
    bool SelectCommand(const QString& id);
    // What the page says when a key is taken.
    static QString TakenMessage(const QString& key, const QString& command, const QString& where);

private:
    void Fill();
    void ShowKeys();
    QString ChosenId() const;
    void Assign();

    CommandRegistry& mRegistry;
    EditorPrompt& mPrompt;
    QTreeWidget* mList;
    QKeySequenceEdit* mKey;
    QPushButton* mAssign;
    QPushButton* mReset;
    QPushButton* mResetAll;
    QLabel* mMessage;
};
