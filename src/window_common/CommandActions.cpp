/*
 * Turns registry entries into actions owned by one widget and keeps each action's shortcuts in
 * step with the registry through its KeysChanged signal. Make creates at most one action per id
 * and records the order of creation, which Actions and the all-keys refresh follow. BuildMenu
 * walks the registry and calls Make for each item, so menu items and key-only actions share one
 * map. Enabled and checked predicates are stored per id and applied only when Refresh runs.
 */
#include "CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

CommandActions::CommandActions(CommandRegistry& registry, QWidget* owner)
    : QObject(owner), mRegistry(registry), mOwner(owner) {
    // An empty id comes from ResetAllKeys and means every command changed, so each action made so
    // far takes its keys again.
    connect(&registry, &CommandRegistry::KeysChanged, this, [this](const QString& id) {
        if (!id.isEmpty()) {
            ApplyKeys(id);
            return;
        }
        for (const QString& each : mOrder) ApplyKeys(each);
    });
}

QAction* CommandActions::Make(const QString& id, std::function<void()> handler) {
    // A repeated call returns the existing action; a handler passed again is connected again and
    // then runs once per connection.
    QAction* action = mActions.value(id);
    if (action == nullptr) {
        const CommandInfo* command = mRegistry.Find(id);
        Q_ASSERT_X(command != nullptr, "CommandActions::Make", qPrintable(id));
        // For an unknown id, a release build gets an action captioned with the id and no keys.
        action = new QAction(command != nullptr ? command->text : id, mOwner);
        action->setObjectName(id);
        if (command != nullptr && command->checkable) action->setCheckable(true);
        if (command != nullptr && command->menu.isEmpty()) {
            // A key of the owner's alone: with several windows open it acts
            // in the one that has the focus, before any list or box sees it.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            mOwner->addAction(action);
        }
        mActions.insert(id, action);
        mOrder << id;
        // Applied at once so the action starts with the user's keys, not only the defaults.
        ApplyKeys(id);
    }
    if (handler) connect(action, &QAction::triggered, this, std::move(handler));
    return action;
}

QList<QAction*> CommandActions::Actions() const {
    QList<QAction*> actions;
    for (const QString& id : mOrder) actions << mActions.value(id);
    return actions;
}

void CommandActions::ApplyKeys(const QString& id) {
    if (QAction* action = mActions.value(id)) action->setShortcuts(mRegistry.Keys(id));
}

void CommandActions::EnableWhen(const QString& id, Predicate enabled) {
    mEnabled.insert(id, std::move(enabled));
    Refresh();
}

void CommandActions::CheckWhen(const QString& id, Predicate checked) {
    mChecked.insert(id, std::move(checked));
    Refresh();
}

void CommandActions::Refresh() {
    // A predicate whose action is not made yet is kept and takes effect on the first Refresh after
    // Make.
    for (auto it = mEnabled.cbegin(); it != mEnabled.cend(); ++it)
        if (QAction* action = mActions.value(it.key())) action->setEnabled(it.value()());
    for (auto it = mChecked.cbegin(); it != mChecked.cend(); ++it) {
        if (QAction* action = mActions.value(it.key())) action->setChecked(it.value()());
    }
}

QMenu* CommandActions::BuildMenu(const QString& title,
                                 const std::function<bool(const CommandInfo&)>& take) {
    auto* menu = new QMenu(title, mOwner);
    QHash<QString, QMenu*> menus{{title, menu}};
    for (const CommandInfo& command : mRegistry.All()) {
        // The "/" guard means title "&File" takes "&File/&Load" but not "&Filed".
        const bool inside = command.menu == title || command.menu.startsWith(title + '/');
        if (!inside || (take && !take(command))) continue;
        // The submenus on the way, made on first use.
        QMenu* into = menu;
        QString path = title;
        // For title "&File" and menu "&File/&Load", the part "&Load" gives path "&File/&Load";
        // later commands under that path reuse the same submenu.
        for (const QString& part : command.menu.mid(title.size()).split('/', Qt::SkipEmptyParts)) {
            path += '/' + part;
            QMenu*& sub = menus[path];
            if (sub == nullptr) sub = into->addMenu(part);
            into = sub;
        }
        // The line goes and comes with the item under it.
        if (command.separatorBefore) into->addSeparator()->setObjectName(LinePrefix() + command.id);
        if (command.submenu) {
            QMenu* sub = into->addMenu(command.text);
            sub->menuAction()->setObjectName(command.id);
            mSubmenus.insert(command.id, sub);
            // Later entries whose menu names this submenu's path are placed inside it instead of
            // getting a second one.
            menus.insert(command.menu + '/' + command.text, sub);
            continue;
        }
        into->addAction(Make(command.id));
    }
    return menu;
}
