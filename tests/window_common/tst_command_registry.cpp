// The command registry on its own: which keys two commands may share, what
// a change, a reset and the stored text do, and the actions made from it
// following a changed key and their predicates.
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <QtTest>

#include "CommandActions.h"
#include "CommandRegistry.h"

namespace {

using C = CommandContext;

CommandInfo Command(const char* id, QList<QKeySequence> keys, C context,
                    const char* menu = "&Test") {
    CommandInfo command;
    command.id = QLatin1String(id);
    command.text = QLatin1String(id);
    command.menu = QLatin1String(menu);
    command.keys = std::move(keys);
    command.context = context;
    return command;
}

QKeySequence Ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// Save on Ctrl+S everywhere, About on Ctrl+A with the frame's menus, Save
// As on Ctrl+A in a map window, Copy on Ctrl+C in selection mode, Check on
// F7 in a scenario window, Zoom on Ctrl++ in a map window.
CommandRegistry Sample() {
    return CommandRegistry({Command("save", {Ctrl(Qt::Key_S)}, C::Program),
                            Command("about", {Ctrl(Qt::Key_A)}, C::FrameMenus),
                            Command("saveAs", {Ctrl(Qt::Key_A)}, C::MapWindow),
                            Command("copy", {Ctrl(Qt::Key_C)}, C::Selection),
                            Command("check", {QKeySequence(Qt::Key_F7)}, C::ScenarioWindow),
                            Command("zoom", {Ctrl(Qt::Key_Plus)}, C::MapWindow)});
}

}  // namespace

class CommandRegistryTest : public QObject {
    Q_OBJECT

private slots:
    void conflicts_data();
    void conflicts();
    void resetTakesBackWhatTookTheDefault();
    void storedTextRoundTrips();
    void actionsFollowTheRegistry();
};

void CommandRegistryTest::conflicts_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("holder");
    QTest::newRow("a program key in a map window") << "zoom" << Ctrl(Qt::Key_S) << "save";
    QTest::newRow("a map key in selection mode") << "copy" << Ctrl(Qt::Key_Plus) << "zoom";
    QTest::newRow("a frame key in a scenario window") << "check" << Ctrl(Qt::Key_A) << "about";
    QTest::newRow("a map key beside the frame's menus") << "about" << Ctrl(Qt::Key_Plus) << "";
    QTest::newRow("a scenario key in a map window") << "zoom" << QKeySequence(Qt::Key_F7) << "";
    QTest::newRow("a free key") << "save" << Ctrl(Qt::Key_Y) << "";
    QTest::newRow("its own key") << "zoom" << Ctrl(Qt::Key_Plus) << "";
}

void CommandRegistryTest::conflicts() {
    QFETCH(QString, id);
    QFETCH(QKeySequence, key);
    QFETCH(QString, holder);
    CommandRegistry registry = Sample();
    QCOMPARE(registry.ConflictWith(id, {key}), holder);
    const QList<QKeySequence> before = registry.Keys(id);
    QCOMPARE(registry.SetKeys(id, {key}), holder.isEmpty());
    QCOMPARE(registry.Keys(id), holder.isEmpty() ? QList<QKeySequence>{key} : before);
}

void CommandRegistryTest::resetTakesBackWhatTookTheDefault() {
    CommandRegistry registry = Sample();
    QVERIFY(registry.SetKeys("zoom", {}));
    QVERIFY(registry.SetKeys("copy", {Ctrl(Qt::Key_Plus)}));
    // Zoom's default is Copy's now: both go back to their defaults.
    registry.ResetKeys("zoom");
    QCOMPARE(registry.Keys("zoom"), QList<QKeySequence>{Ctrl(Qt::Key_Plus)});
    QCOMPARE(registry.Keys("copy"), QList<QKeySequence>{Ctrl(Qt::Key_C)});
    QVERIFY(registry.ChangedKeysText().isEmpty());
}

void CommandRegistryTest::storedTextRoundTrips() {
    CommandRegistry registry = Sample();
    QVERIFY(registry.SetKeys("zoom", {Ctrl(Qt::Key_Equal), Ctrl(Qt::Key_Comma)}));
    QVERIFY(registry.SetKeys("check", {}));
    QHash<QString, QString> stored = registry.ChangedKeysText();
    QCOMPARE(stored.value("check"), QString());
    // An id that is gone and a key that another command holds are dropped.
    stored.insert("gone", "Ctrl+G");
    stored.insert("about", "Ctrl+S");
    CommandRegistry next = Sample();
    next.TakeChangedKeysText(stored);
    QCOMPARE(next.Keys("zoom"), QList<QKeySequence>({Ctrl(Qt::Key_Equal), Ctrl(Qt::Key_Comma)}));
    QVERIFY(next.Keys("check").isEmpty());
    QCOMPARE(next.Keys("about"), QList<QKeySequence>{Ctrl(Qt::Key_A)});
    QCOMPARE(next.ChangedKeysText().keys().size(), 2);
}

void CommandRegistryTest::actionsFollowTheRegistry() {
    CommandRegistry registry = Sample();
    QWidget owner;
    CommandActions actions(registry, &owner);
    int saved = 0;
    QAction* save = actions.Make("save", [&saved] { ++saved; });
    bool enabled = false;
    actions.EnableWhen("save", [&enabled] { return enabled; });
    QMenu* menu = actions.BuildMenu("&Test");
    QCOMPARE(menu->actions().first(), save);
    QCOMPARE(save->objectName(), QStringLiteral("save"));
    QVERIFY(!save->isEnabled());
    enabled = true;
    actions.Refresh();
    QVERIFY(save->isEnabled());
    save->trigger();
    QCOMPARE(saved, 1);
    QVERIFY(registry.SetKeys("save", {Ctrl(Qt::Key_W)}));
    QCOMPARE(save->shortcut(), Ctrl(Qt::Key_W));
    registry.ResetAllKeys();
    QCOMPARE(save->shortcut(), Ctrl(Qt::Key_S));
}

QTEST_MAIN(CommandRegistryTest)
#include "tst_command_registry.moc"
