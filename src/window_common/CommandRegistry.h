#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

// Where a command acts: in the whole program, while the frame's own menus
// are up (no window, or a scenario window, is active), in the active map
// window, in the map window's selection mode, or in the active scenario
// window. Two commands may share a key only when no state has both.
enum class CommandContext { Program, FrameMenus, MapWindow, Selection, ScenarioWindow };

// One command of the program as the menus, the keys, the Keyboard Shortcuts
// page and Find Command know it. A command without a menu is a key only.
struct CommandInfo {
    QString id;
    // The caption, with "&" before its access key.
    QString text;
    // "&File" or "&File/&Load": the menu and submenus it stands in; empty
    // for a key without a menu item.
    QString menu;
    QList<QKeySequence> keys;
    CommandContext context = CommandContext::Program;
    bool checkable = false;
    // A line above the item in its menu.
    bool separatorBefore = false;
    // A submenu that its owner fills (Recent files): no command of its own.
    bool submenu = false;
};

// Every command of the program, by id, with the keys the user chose in
// place of the defaults. The frame owns the one registry; windows make their
// actions from it (CommandActions), so a changed key reaches every menu at
// once.
class CommandRegistry : public QObject {
    Q_OBJECT

public:
    explicit CommandRegistry(QList<CommandInfo> commands, QObject* parent = nullptr);

    const QList<CommandInfo>& All() const { return mCommands; }
    // Null for an unknown id.
    const CommandInfo* Find(const QString& id) const;
    // The keys in force: the user's, else the defaults.
    QList<QKeySequence> Keys(const QString& id) const;
    QList<QKeySequence> DefaultKeys(const QString& id) const;
    bool HasChangedKeys(const QString& id) const { return mChanged.contains(id); }

    // The id of another command that holds one of the keys in a state the
    // command shares with it; empty when none does.
    QString ConflictWith(const QString& id, const QList<QKeySequence>& keys) const;
    // Gives the command these keys; false (and nothing changed) on a
    // conflict.
    bool SetKeys(const QString& id, const QList<QKeySequence>& keys);
    void ResetKeys(const QString& id);
    void ResetAllKeys();

    // The user's changes as stored: id -> keys in portable text, "" for none.
    QHash<QString, QString> ChangedKeysText() const;
    // Takes stored changes; unknown ids and conflicting keys are dropped.
    void TakeChangedKeysText(const QHash<QString, QString>& stored);

    // Whether some state of the program has both contexts in force.
    static bool ShareAState(CommandContext a, CommandContext b);
    // The caption without "&" and without a key hint after a tab.
    static QString PlainText(const QString& text);
    static QString ContextName(CommandContext context);

signals:
    // The keys of one command changed; an empty id: of every command.
    void KeysChanged(const QString& id);

private:
    QList<CommandInfo> mCommands;
    QHash<QString, QList<QKeySequence>> mChanged;
};
