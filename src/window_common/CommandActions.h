#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

#include "CommandRegistry.h"

class QAction;
class QMenu;
class QWidget;

// The actions one owner (the frame, one map window, one scenario window)
// makes from the registry: caption, keys, check box and object name (the
// command's id) come from the registry entry, the handler and the enabled
// and checked predicates from the owner. A key changed in the registry
// reaches the action at once; Refresh recomputes the predicates.
class CommandActions : public QObject {
    Q_OBJECT

public:
    using Predicate = std::function<bool()>;

    CommandActions(CommandRegistry& registry, QWidget* owner);

    CommandRegistry& Registry() const { return mRegistry; }
    // The action of a registered command, made on the first call; the
    // handler runs on every trigger. A key without a menu acts while the
    // owner or one of its parts has the focus.
    QAction* Make(const QString& id, std::function<void()> handler = {});
    // The action made for the id; null when none.
    QAction* Action(const QString& id) const { return mActions.value(id); }
    QList<QAction*> Actions() const;
    // Enabled and checked states follow these, recomputed by Refresh.
    void EnableWhen(const QString& id, Predicate enabled);
    void CheckWhen(const QString& id, Predicate checked);
    void Refresh();

    // A menu of every registered command under the title (in the
    // registry's order, submenus and lines as registered), made of this
    // owner's actions; items the owner has no handler for are made without
    // one. `take` picks the entries; all of the menu when empty.
    QMenu* BuildMenu(const QString& title,
                     const std::function<bool(const CommandInfo&)>& take = {});

    // A submenu entry's menu, made by BuildMenu; null when none.
    QMenu* Submenu(const QString& id) const { return mSubmenus.value(id); }
    // The object name of the line above an item: this, then the item's id.
    static QString LinePrefix() { return QStringLiteral("line:"); }

private:
    void ApplyKeys(const QString& id);

    CommandRegistry& mRegistry;
    QWidget* mOwner;
    QHash<QString, QAction*> mActions;
    QList<QString> mOrder;
    QHash<QString, Predicate> mEnabled;
    QHash<QString, Predicate> mChecked;
    QHash<QString, QMenu*> mSubmenus;
};
