/*
 * Holds the fixed list of commands and, per id, the keys the user chose instead of the defaults;
 * Keys falls back to the defaults when no choice is stored. Every change goes through SetKeys,
 * ResetKeys or ResetAllKeys, and each emits KeysChanged so that CommandActions update their
 * shortcuts. ConflictWith and ShareAState decide when two commands may not hold the same key.
 * ChangedKeysText and TakeChangedKeysText turn the user's choices into portable text for storage
 * and back.
 */
#include "CommandRegistry.h"

CommandRegistry::CommandRegistry(QList<CommandInfo> commands, QObject* parent)
    : QObject(parent), mCommands(std::move(commands)) {}

const CommandInfo* CommandRegistry::Find(const QString& id) const {
    // With duplicate ids the first entry wins; the pointer refers into mCommands.
    for (const CommandInfo& command : mCommands)
        if (command.id == id) return &command;
    return nullptr;
}

QList<QKeySequence> CommandRegistry::Keys(const QString& id) const {
    const auto changed = mChanged.constFind(id);
    return changed != mChanged.cend() ? *changed : DefaultKeys(id);
}

QList<QKeySequence> CommandRegistry::DefaultKeys(const QString& id) const {
    const CommandInfo* command = Find(id);
    return command != nullptr ? command->keys : QList<QKeySequence>();
}

bool CommandRegistry::ShareAState(CommandContext a, CommandContext b) {
    using C = CommandContext;
    // Program is in force in every state, so it shares a state with every context, and each
    // context shares one with itself.
    if (a == C::Program || b == C::Program || a == b) return true;
    // The map window's commands stay in force in selection mode; the
    // frame's own menus are up while a scenario window is active.
    const auto pair = [a, b](C x, C y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(C::MapWindow, C::Selection) || pair(C::FrameMenus, C::ScenarioWindow);
}

QString CommandRegistry::ConflictWith(const QString& id, const QList<QKeySequence>& keys) const {
    const CommandInfo* command = Find(id);
    if (command == nullptr) return {};
    for (const CommandInfo& other : mCommands) {
        // The command itself is skipped, so giving it keys it already holds is no conflict.
        if (other.id == id || !ShareAState(command->context, other.context)) continue;
        const QList<QKeySequence> held = Keys(other.id);
        for (const QKeySequence& key : keys)
            if (!key.isEmpty() && held.contains(key)) return other.id;
    }
    return {};
}

bool CommandRegistry::SetKeys(const QString& id, const QList<QKeySequence>& keys) {
    if (Find(id) == nullptr || !ConflictWith(id, keys).isEmpty()) return false;
    // Keys equal to the defaults are not stored, so HasChangedKeys turns false and ChangedKeysText
    // leaves the id out; an empty list against non-empty defaults is stored and means no keys.
    if (keys == DefaultKeys(id))
        mChanged.remove(id);
    else
        mChanged.insert(id, keys);
    emit KeysChanged(id);
    return true;
}

void CommandRegistry::ResetKeys(const QString& id) {
    // Nothing stored means nothing changes and no signal is sent.
    if (mChanged.remove(id) == 0) return;
    // A default taken meanwhile by another command's changed keys: that
    // command goes back to its defaults as well, so no key is held twice.
    for (const QKeySequence& key : DefaultKeys(id)) {
        for (auto it = mChanged.begin(); it != mChanged.end();) {
            const CommandInfo* holder = Find(it.key());
            if (holder != nullptr && it->contains(key) &&
                ShareAState(holder->context, Find(id)->context)) {
                const QString changedId = it.key();
                // erase hands back the next entry, so the walk continues past the removed one.
                // Example: A's default Ctrl+S was given to B after A moved away; resetting A also
                // resets B.
                it = mChanged.erase(it);
                emit KeysChanged(changedId);
            } else {
                ++it;
            }
        }
    }
    emit KeysChanged(id);
}

void CommandRegistry::ResetAllKeys() {
    if (mChanged.isEmpty()) return;
    mChanged.clear();
    // The empty id tells listeners that every command changed.
    emit KeysChanged(QString());
}

QHash<QString, QString> CommandRegistry::ChangedKeysText() const {
    QHash<QString, QString> stored;
    for (auto it = mChanged.cbegin(); it != mChanged.cend(); ++it) {
        QStringList texts;
        for (const QKeySequence& key : *it) texts << key.toString(QKeySequence::PortableText);
        // An empty list joins to "", which TakeChangedKeysText reads back as no keys.
        stored.insert(it.key(), texts.join(QLatin1Char('\n')));
    }
    return stored;
}

void CommandRegistry::TakeChangedKeysText(const QHash<QString, QString>& stored) {
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QList<QKeySequence> keys;
        // Lines that do not parse are dropped, so a stored text with none readable becomes an
        // empty key list.
        for (const QString& text : it->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
            if (!key.isEmpty()) keys << key;
        }
        // Going through SetKeys drops unknown ids and conflicting keys.
        SetKeys(it.key(), keys);
    }
}

QString CommandRegistry::PlainText(const QString& text) {
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    // A placeholder keeps "&&" from being stripped. Example: "Fish && &Chips\tCtrl+F" gives "Fish
    // & Chips".
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return plain.trimmed();
}

QString CommandRegistry::ContextName(CommandContext context) {
    switch (context) {
        case CommandContext::Program:
            return tr("Everywhere");
        case CommandContext::FrameMenus:
            return tr("No map window");
        case CommandContext::MapWindow:
            return tr("Map window");
        case CommandContext::Selection:
            return tr("Selection mode");
        case CommandContext::ScenarioWindow:
            return tr("Scenario window");
    }
    // Reached only for a value outside the enum.
    return {};
}
