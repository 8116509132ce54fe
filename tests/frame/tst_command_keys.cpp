// Every key of the program through the assembled frame, with real key
// events through the application to the focused widget. The commands and
// their keys come from the frame's command registry. In each state (no
// window, a map window, a scenario window on each page, a dialog open, two
// windows of each kind) no key is claimed by two commands and each key of
// every command that applies there reaches that command (Undo and Redo of a
// scenario window only while it is active). The help page's table of keys
// tells each of them truly. Then the keys that failed a new user, as a
// person presses them.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QtTest>
#include <functional>

#include "BlockPalette.h"
#include "CommandActions.h"
#include "EditorFixture.h"
#include "FairnessPage.h"
#include "MapCanvas.h"
#include "MapMenus.h"
#include "MapView.h"
#include "PlotInfoPage.h"
#include "ProblemPanel.h"
#include "ProgramCommands.h"
#include "RegionCommands.h"
#include "ScenarioFieldCommand.h"
#include "ScenarioWindows.h"
#include "SymmetryCommands.h"
#include "VX_Map.h"
#include "VX_Scenario.h"
#include "frmScenarios.h"

namespace {

using KeyTable = QList<QPair<QKeySequence, QObject*>>;

QKeySequence Key(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    return QKeySequence(QKeyCombination(modifiers, key));
}

QString Describe(const QObject* holder) {
    if (holder == nullptr) return QStringLiteral("nothing");
    QString text = holder->metaObject()->className();
    if (const auto* action = qobject_cast<const QAction*>(holder))
        text +=
            QStringLiteral(" '%1'%2").arg(action->text(), action->isEnabled() ? "" : " (disabled)");
    if (!holder->objectName().isEmpty()) text += QStringLiteral(" ") + holder->objectName();
    if (holder->parent() != nullptr)
        text += QStringLiteral(" in ") + holder->parent()->metaObject()->className();
    return text;
}

// Records which object each key press is delivered to as a shortcut, and
// stops it there; a key that no shortcut takes goes no further either, so
// no box types it and the workspace does not step to another window.
class KeyRecorder : public QObject {
public:
    struct Claim {
        QObject* holder;
        bool ambiguous;
    };

    KeyRecorder() { qApp->installEventFilter(this); }
    ~KeyRecorder() override { qApp->removeEventFilter(this); }

    QList<Claim> Press(const QKeySequence& key) {
        mClaims.clear();
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) target = QApplication::activeWindow();
        const QKeyCombination combination = key[0];
        if (target != nullptr)
            QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
        return mClaims;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            mClaims << Claim{watched, static_cast<QShortcutEvent*>(event)->isAmbiguous()};
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    QList<Claim> mClaims;
};

// Whether the focused widget keeps a key for itself, as a text box keeps
// its editing keys: it accepts the key's shortcut override.
bool BoxKeepsKey(const QKeySequence& key) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return false;
    const QKeyCombination combination = key[0];
    QKeyEvent override(QEvent::ShortcutOverride, combination.key(),
                       combination.keyboardModifiers());
    override.ignore();
    QApplication::sendEvent(focus, &override);
    return override.isAccepted();
}

// Every key that any action, shortcut or menu bar of the program holds.
QList<QKeySequence> HeldKeys() {
    QList<QKeySequence> keys;
    const auto add = [&keys](const QKeySequence& key) {
        if (!key.isEmpty() && !keys.contains(key)) keys << key;
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QAction* action : top->findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts()) add(key);
        for (QShortcut* shortcut : top->findChildren<QShortcut*>())
            for (const QKeySequence& key : shortcut->keys()) add(key);
        for (QMenuBar* bar : top->findChildren<QMenuBar*>())
            for (QAction* menu : bar->actions()) add(QKeySequence::mnemonic(menu->text()));
    }
    return keys;
}

// The Alt+letter of every menu the frame's bar shows.
void AddMenuBarKeys(KeyTable& table, VX_Main& frame) {
    for (QMenu* menu : frame.ShownMenus())
        table << qMakePair(QKeySequence::mnemonic(menu->title()),
                           static_cast<QObject*>(frame.menuBar()));
}

void Add(KeyTable& table, QObject* holder, const QList<QKeySequence>& keys) {
    for (const QKeySequence& key : keys) table << qMakePair(key, holder);
}

// The action that holds a command's keys now: the active window's own,
// else the frame's.
QAction* Holder(VX_Main& frame, const QString& id) {
    if (ChildWindow* child = frame.ActiveChild())
        if (CommandActions* own = child->OwnCommands())
            if (QAction* action = own->Action(id)) return action;
    return frame.FrameActions().Action(id);
}

// The keys of every registered command that applies to the active window,
// each with the action that holds it, and the Alt keys of the menu bar;
// the ids of commands that apply but have no action go to `missing`.
KeyTable RegistryTable(VX_Main& frame, QStringList* missing = nullptr) {
    const ChildWindow* child = frame.ActiveChild();
    const CommandContext context = child != nullptr ? child->Context() : CommandContext::FrameMenus;
    KeyTable table;
    for (const CommandInfo& command : frame.Commands().All()) {
        if (command.submenu || !VX_Main::AppliesIn(command.context, context)) continue;
        QAction* holder = Holder(frame, command.id);
        if (holder == nullptr) {
            if (missing != nullptr) *missing << command.id;
            continue;
        }
        Add(table, holder, frame.Commands().Keys(command.id));
    }
    AddMenuBarKeys(table, frame);
    return table;
}

// The actions of the table that are disabled now (the selection's commands
// outside selection mode, Save without a window): each takes its key and
// does nothing.
QList<QObject*> DisabledNow(const KeyTable& table) {
    QList<QObject*> disabled;
    for (const auto& [key, holder] : table) {
        const auto* action = qobject_cast<const QAction*>(holder);
        if (action != nullptr && !action->isEnabled()) disabled << holder;
    }
    return disabled;
}

// A step to undo and one to redo, so Edit > Undo and Redo are enabled.
void GiveUndoAndRedo(frmScenarios& window) {
    VX_Scenario& s = window.Scenario();
    ScenarioCommand::Push(ScenarioFieldCommand::StartFunds(s, 1));
    ScenarioCommand::Push(ScenarioFieldCommand::StartFunds(s, 2));
    s.UndoStack().undo();
}

// Presses every key held anywhere in the program, and those of the table:
// no key is claimed twice, a key of the table reaches its command (enabled,
// or for Save and Save As without a window, disabled), and no action,
// shortcut or menu bar outside the table claims a key.
void CheckKeys(const QString& state, const KeyTable& table,
               const QList<QObject*>& disabledToo = {}) {
    QList<QKeySequence> keys = HeldKeys();
    for (const auto& [key, holder] : table)
        if (!keys.contains(key)) keys << key;
    KeyRecorder recorder;
    for (const QKeySequence& key : keys) {
        const QList<KeyRecorder::Claim> claims = recorder.Press(key);
        const QString where = state + QStringLiteral(", ") + key.toString() + QStringLiteral(": ");
        QVERIFY2(claims.size() <= 1,
                 qPrintable(where + QStringLiteral("claimed %1 times").arg(claims.size())));
        QObject* expected = nullptr;
        for (const auto& [tableKey, holder] : table)
            if (tableKey == key) expected = holder;
        QObject* got = claims.isEmpty() ? nullptr : claims.first().holder;
        // A disabled command takes its key and does nothing; no other has it.
        if (got == nullptr && disabledToo.contains(expected)) continue;
        // A box keeps its own editing keys (Ctrl+A selects its text).
        if (got == nullptr && expected != nullptr && BoxKeepsKey(key)) continue;
        QVERIFY2(claims.isEmpty() || !claims.first().ambiguous,
                 qPrintable(where + QStringLiteral("ambiguous, delivered to ") + Describe(got)));
        const bool ours = qobject_cast<QAction*>(got) != nullptr ||
                          qobject_cast<QShortcut*>(got) != nullptr ||
                          qobject_cast<QMenuBar*>(got) != nullptr;
        if (expected == nullptr && !ours) continue;
        QVERIFY2(got == expected, qPrintable(where + QStringLiteral("reached ") + Describe(got) +
                                             QStringLiteral(", not ") + Describe(expected)));
        if (auto* action = qobject_cast<QAction*>(got))
            QVERIFY2(action->isEnabled() || disabledToo.contains(action),
                     qPrintable(where + QStringLiteral("reached a disabled ") + Describe(got)));
    }
}

// The widget that Tab would reach first on a page.
QWidget* FirstControl(QWidget* page) {
    for (QWidget* w : page->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) return w;
    return nullptr;
}

// Shows a modal dialog as the window system does for one that opens: it is
// the active window, and its first control has the focus. False when it
// never became active.
bool OpenAsTheWindowSystemDoes(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) return false;
    QApplication::setActiveWindow(&dialog);
    if (!dialog.isAncestorOf(QApplication::focusWidget())) dialog.nextInFocusChain()->setFocus();
    return true;
}

// A small map file that the map writer accepts: 64 x 64, two start points.
QString WriteMap(const QString& path) {
    SilentPrompt silent;
    VX_Map map(TestCatalogue::Standard(), silent);
    map.ChangeSize(64, 64);
    map.AddBlock(10, 10, 0);
    map.AddBlock(20, 20, 0);
    map.AddStartPoint(10, 10);
    map.AddStartPoint(20, 20);
    return map.SaveFile(path) ? path : QString();
}

// One line of the help page's table of keys: the keys, where they act (its
// words, lower case) and what they do (its plain text).
struct HelpKey {
    QList<QKeySequence> keys;
    QString where;
    QString does;
};

QString PlainText(const QString& html) {
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The table under the help page's "Keys" heading. A key is written as
// <kbd>Ctrl</kbd>+<kbd>Z</kbd>; one cell may name several.
QList<HelpKey> HelpKeys() {
    QFile file(QStringLiteral(RIDUDO_HELP_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString page = QString::fromUtf8(file.readAll());
    const qsizetype start = page.indexOf(QStringLiteral("<h2 id=\"keys\">"));
    const qsizetype end = page.indexOf(QStringLiteral("</table>"), start);
    if (start < 0 || end < 0) return {};
    const QString table = page.mid(start, end - start);
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression key(QStringLiteral("<kbd>[^<]*</kbd>(\\s*\\+\\s*<kbd>[^<]*</kbd>)*"));
    QList<HelpKey> keys;
    for (const QRegularExpressionMatch& r : row.globalMatch(table)) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1)))
            cells << c.captured(1);
        if (cells.size() != 3) continue;
        HelpKey line;
        for (const QRegularExpressionMatch& k : key.globalMatch(cells.at(0)))
            line.keys << QKeySequence::fromString(
                PlainText(k.captured(0)).remove(QLatin1Char(' ')));
        line.where = PlainText(cells.at(1)).toLower();
        line.does = PlainText(cells.at(2));
        keys << line;
    }
    return keys;
}

// What a menu item's caption says, without its access key, key hint and
// the dots of a command that asks first; of Undo and Redo, which name the
// step they act on, only the first word.
QString Caption(const QAction* action) {
    QString caption = CommandRegistry::PlainText(action->text());
    if (caption.endsWith(QChar(0x2026))) caption.chop(1);
    for (const QString verb : {QStringLiteral("Undo"), QStringLiteral("Redo")}) {
        if (caption.startsWith(verb + QLatin1Char(' '))) return verb;
    }
    return caption;
}

}  // namespace

class CommandKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void noCommandSharesAKeyInAState();
    void keysInEachState_data();
    void keysInEachState();
    void helpPageTellsTheKeys_data();
    void helpPageTellsTheKeys();
    void keysWhileADialogIsOpen_data();
    void keysWhileADialogIsOpen();
    void ctrlSSavesALoadedScenarioAtOnce();
    void ctrlSAsksANameForANewScenario();
    void ctrlTabAfterAClickOnATab_data();
    void ctrlTabAfterAClickOnATab();
    void editingKeysActWhereThePointerIsAfterAZoom_data();
    void editingKeysActWhereThePointerIsAfterAZoom();
    void problemListLeavesTheEditingKeysToTheWindow_data();
    void problemListLeavesTheEditingKeysToTheWindow();
    void helpOpensWhileADialogIsOpen_data();
    void helpOpensWhileADialogIsOpen();

private:
    // A shown, active frame whose scenario commands make real scenario
    // windows, with a map folder holding TwoStarts.map.
    std::unique_ptr<EditorFixture> Frame();
    static frmScenarios* ActiveScenario(VX_Main& frame) {
        return dynamic_cast<frmScenarios*>(frame.ActiveChild());
    }

    QTemporaryDir mDir;
};

void CommandKeysTest::init() {
    QVERIFY(mDir.isValid());
    QVERIFY(!WriteMap(mDir.filePath(QStringLiteral("TwoStarts.map"))).isEmpty());
}

std::unique_ptr<EditorFixture> CommandKeysTest::Frame() {
    auto f = std::make_unique<EditorFixture>();
    f->frame->SetScenarioWindows(std::make_unique<ScenarioWindows>(*f->frame));
    f->frame->AppSettings().RememberMapFolder(mDir.filePath(QStringLiteral("any.map")));
    f->frame->resize(1100, 800);
    f->frame->show();
    f->frame->activateWindow();
    if (!QTest::qWaitForWindowActive(f->frame.get())) return nullptr;
    return f;
}

// ---- The key tables in each state -------------------------------------------

// The registry itself: ids are unique, and no two commands that can be in
// force at once hold the same default key.
void CommandKeysTest::noCommandSharesAKeyInAState() {
    const CommandRegistry registry(ProgramCommands());
    QStringList ids;
    for (const CommandInfo& command : registry.All()) {
        QVERIFY2(!ids.contains(command.id), qPrintable(command.id));
        ids << command.id;
        const QString other = registry.ConflictWith(command.id, command.keys);
        QVERIFY2(other.isEmpty(), qPrintable(command.id + QStringLiteral(" and ") + other));
    }
}

void CommandKeysTest::keysInEachState_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("no window") << QStringLiteral("none");
    QTest::newRow("a map window") << QStringLiteral("map");
    for (int page = 0; page < frmScenarios::kPageCount; ++page)
        QTest::newRow(qPrintable(QStringLiteral("a scenario window, page %1").arg(page)))
            << QStringLiteral("scenario %1").arg(page);
    QTest::newRow("a scenario window, focus on the tab strip") << QStringLiteral("strip");
    QTest::newRow("two map windows") << QStringLiteral("two maps");
    QTest::newRow("a map window with a region selected") << QStringLiteral("selection");
    QTest::newRow("a map window with its fairness page") << QStringLiteral("fairness");
    QTest::newRow("two scenario windows") << QStringLiteral("two scenarios");
    QTest::newRow("a map window, then a scenario window") << QStringLiteral("map, scenario");
    QTest::newRow("a scenario window, then a map window") << QStringLiteral("scenario, map");
}

void CommandKeysTest::keysInEachState() {
    QFETCH(QString, state);
    auto f = Frame();
    QVERIFY(f);
    VX_Main& frame = *f->frame;
    if (state == QLatin1String("none")) {
    } else if (state.endsWith(QLatin1String("map"))) {
        if (state.startsWith(QLatin1String("scenario"))) {
            // Its Undo and Redo, enabled, must not answer behind the map window.
            frame.Files().NewScenario();
            GiveUndoAndRedo(*ActiveScenario(frame));
        }
        VX_Map_2d* window = f->NewMap(64);
        window->Map()->AddBlock(0, 0, 5);  // something to undo
        QVERIFY(window->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == window);
    } else if (state == QLatin1String("selection")) {
        VX_Map_2d* window = f->NewMap(64);
        window->Map()->AddBlock(0, 0, 5);
        window->Menus()->SelectRegion->setChecked(true);
        // A band from cell 0,0 to 10,10 (picture pixels).
        window->Regions()->Press(Qt::LeftButton, QPoint(5, 5));
        window->Regions()->Release(Qt::LeftButton, QPoint(45, 45));
        QVERIFY(window->Menus()->Copy->isEnabled());
    } else if (state == QLatin1String("fairness")) {
        // The page's labels keep out of the menu bar's Alt keys.
        VX_Map_2d* window = f->NewMap(64);
        window->Map()->AddBlock(0, 0, 5);
        window->Menus()->ShowFairness->trigger();
        QVERIFY(window->Symmetry()->Fairness()->isVisible());
    } else if (state == QLatin1String("two maps")) {
        f->NewMap(64)->Map()->AddBlock(0, 0, 5);
        VX_Map_2d* second = f->NewMap(64);
        second->Map()->AddBlock(0, 0, 5);
    } else {
        if (state.startsWith(QLatin1String("map"))) f->NewMap(64);
        if (state == QLatin1String("two scenarios")) {
            frame.Files().NewScenario();
            GiveUndoAndRedo(*ActiveScenario(frame));
        }
        frame.Files().NewScenario();
        frmScenarios* window = ActiveScenario(frame);
        QVERIFY(window != nullptr);
        GiveUndoAndRedo(*window);
        QVERIFY(window->isAncestorOf(QApplication::focusWidget()));
        if (state.startsWith(QLatin1String("scenario "))) {
            const int page = state.section(QLatin1Char(' '), 1).toInt();
            window->tbsScenario()->setCurrentIndex(page);
            // A control of the page, or the strip where the page has none.
            QWidget* control = FirstControl(window->Page(page));
            (control != nullptr ? control : window->tbsScenario())->setFocus();
        } else if (state == QLatin1String("strip")) {
            window->tbsScenario()->setFocus();
        }
    }
    QStringList missing;
    const KeyTable table = RegistryTable(frame, &missing);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    CheckKeys(state, table, DisabledNow(table));
}

void CommandKeysTest::helpPageTellsTheKeys_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("no window") << QStringLiteral("no window");
    QTest::newRow("a map window") << QStringLiteral("map window");
    QTest::newRow("a scenario window") << QStringLiteral("scenario window");
}

// Every key the help page's table names for a window reaches, pressed
// there, the command the table says (its caption stands in the table's
// words); every key of the window's commands stands in the table. The Alt
// keys of the menus, and Shift, Ctrl and Alt with the editing keys, are told
// below the table.
void CommandKeysTest::helpPageTellsTheKeys() {
    QFETCH(QString, where);
    const QList<HelpKey> help = HelpKeys();
    QVERIFY2(help.size() > 10, RIDUDO_HELP_FILE);
    auto f = Frame();
    QVERIFY(f);
    VX_Main& frame = *f->frame;
    QList<QObject*> editingKeys;
    if (where == QLatin1String("map window")) {
        // A region selected in selection mode and an edit to undo: every
        // command of the window can run.
        VX_Map_2d* window = f->NewMap(64);
        window->Map()->AddBlock(0, 0, 5);
        window->Menus()->SelectRegion->setChecked(true);
        window->Regions()->Press(Qt::LeftButton, QPoint(5, 5));
        window->Regions()->Release(Qt::LeftButton, QPoint(45, 45));
        editingKeys = {window->InsertKey(), window->DeleteKey()};
    } else if (where == QLatin1String("scenario window")) {
        frame.Files().NewScenario();
        frmScenarios* window = ActiveScenario(frame);
        QVERIFY(window != nullptr);
        // Not in a text box, which keeps Ctrl+A and Ctrl+Z for itself; a
        // step to undo and one to redo.
        window->tbsScenario()->setFocus();
        GiveUndoAndRedo(*window);
    }
    const KeyTable table = RegistryTable(frame);
    KeyRecorder recorder;
    QList<QKeySequence> told;
    for (const HelpKey& line : help) {
        if (!line.where.contains(where) && !line.where.contains(QLatin1String("every window")))
            continue;
        for (const QKeySequence& key : line.keys) {
            told << key;
            const QString said = where + QStringLiteral(", ") + key.toString() +
                                 QStringLiteral(" (\"") + line.does + QStringLiteral("\"): ");
            const QList<KeyRecorder::Claim> claims = recorder.Press(key);
            QVERIFY2(claims.size() == 1,
                     qPrintable(said + QStringLiteral("claimed %1 times").arg(claims.size())));
            const auto* action = qobject_cast<const QAction*>(claims.first().holder);
            QVERIFY2(action != nullptr && action->isEnabled(),
                     qPrintable(said + QStringLiteral("reached ") + Describe(action)));
            QVERIFY2(line.does.contains(Caption(action), Qt::CaseInsensitive),
                     qPrintable(said + QStringLiteral("reached ") + Describe(action)));
        }
    }
    for (const auto& [key, holder] : table) {
        if (qobject_cast<QMenuBar*>(holder) != nullptr) continue;
        if (editingKeys.contains(holder) && key[0].keyboardModifiers() != Qt::NoModifier) continue;
        const auto* action = qobject_cast<const QAction*>(holder);
        if (action != nullptr && !action->isEnabled()) continue;
        QVERIFY2(told.contains(key),
                 qPrintable(where +
                            QStringLiteral(": the help page's table "
                                           "does not name ") +
                            key.toString() + QStringLiteral(", ") + Describe(holder)));
    }
}

void CommandKeysTest::keysWhileADialogIsOpen_data() {
    QTest::addColumn<bool>("overMap");
    QTest::newRow("About, over the frame") << false;
    QTest::newRow("map picture, over a map window") << true;
}

void CommandKeysTest::keysWhileADialogIsOpen() {
    QFETCH(bool, overMap);
    auto f = Frame();
    QVERIFY(f);
    VX_Main& frame = *f->frame;
    VX_Map_2d* window = overMap ? f->NewMap(64) : nullptr;
    bool checked = false;
    f->prompt.ScriptDialog([&](QDialog& dialog) {
        if (OpenAsTheWindowSystemDoes(dialog)) {
            // Only F1 of all the frame's and windows' keys, and what the
            // dialog's own buttons and boxes take.
            KeyTable table;
            Add(table, frame.HelpAction(), {QKeySequence(Qt::Key_F1)});
            CheckKeys(QStringLiteral("dialog"), table);
            checked = true;
        }
        dialog.hide();
        return int(QDialog::Rejected);
    });
    if (window != nullptr)
        window->SaveMapPicture();
    else
        frame.ShowAbout();
    QVERIFY(checked);
}

// ---- The keys that failed a new user ------------------------------------------

void CommandKeysTest::ctrlSSavesALoadedScenarioAtOnce() {
    // File > Load > Scenario, and Ctrl+S at once: no menu was opened.
    auto f = Frame();
    QVERIFY(f);
    const QString path = mDir.filePath(QStringLiteral("Harbor.sce"));
    QVERIFY(QFile::copy(QStringLiteral(RIDUDO_FIXTURES "/scenario_editor/Harbor.sce"), path));
    f->prompt.ScriptFile(path);
    f->frame->Files().OpenScenario();
    frmScenarios* window = ActiveScenario(*f->frame);
    QVERIFY(window != nullptr);
    window->PlotPage()->txtScenarioName()->setFocus();
    QTest::keyClicks(window->PlotPage()->txtScenarioName(), QStringLiteral(" Keys"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(mDir.filePath(QStringLiteral("Harbor.bak"))));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("SCENARIONAME {Harbor Town Keys}"));
    QCOMPARE(f->prompt.FileAsks().size(), 1);  // the Open dialog only
    QCOMPARE(f->prompt.Unexpected(), 0);
}

void CommandKeysTest::ctrlSAsksANameForANewScenario() {
    auto f = Frame();
    QVERIFY(f);
    f->frame->Files().NewScenario();
    frmScenarios* window = ActiveScenario(*f->frame);
    QVERIFY(window != nullptr);
    const QString path = mDir.filePath(QStringLiteral("Keys.sce"));
    f->prompt.ScriptFile(path);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f->prompt.FileAsks().size(), 1);
    QVERIFY(QFile::exists(path));
    // Now it has a file: Ctrl+S writes there without asking.
    window->PlotPage()->txtScenarioName()->setFocus();
    window->PlotPage()->txtScenarioName()->setText(QStringLiteral("Keys again"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f->prompt.FileAsks().size(), 1);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("SCENARIONAME {Keys again}"));
    QCOMPARE(f->prompt.Unexpected(), 0);
}

void CommandKeysTest::ctrlTabAfterAClickOnATab_data() {
    QTest::addColumn<int>("clicked");
    for (int page = 0; page < frmScenarios::kPageCount; ++page)
        QTest::newRow(qPrintable(QStringLiteral("tab %1").arg(page))) << page;
}

void CommandKeysTest::ctrlTabAfterAClickOnATab() {
    QFETCH(int, clicked);
    auto f = Frame();
    QVERIFY(f);
    f->NewMap(64);
    f->frame->Files().NewScenario();
    frmScenarios* window = ActiveScenario(*f->frame);
    QVERIFY(window != nullptr);
    QMdiSubWindow* sub = f->frame->Workspace()->activeSubWindow();
    QTabBar* tabs = window->tbsScenario();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(clicked).center());
    QCOMPARE(tabs->currentIndex(), clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), (clicked + 1) % frmScenarios::kPageCount);
    QVERIFY(window->Page(tabs->currentIndex())->isVisible());
    // The workspace did not step to the map window.
    QCOMPARE(f->frame->Workspace()->activeSubWindow(), sub);
}

void CommandKeysTest::editingKeysActWhereThePointerIsAfterAZoom_data() {
    QTest::addColumn<int>("zoomFrom");
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl++") << 1 << QStringLiteral("Ctrl++");
    QTest::newRow("Ctrl+=") << 2 << QStringLiteral("Ctrl+=");
    QTest::newRow("Ctrl+-") << 3 << QStringLiteral("Ctrl+-");
    QTest::newRow("Ctrl+0") << 4 << QStringLiteral("Ctrl+0");
    QTest::newRow("View > Zoom In") << 1 << QStringLiteral("menu");
    QTest::newRow("scroll bar") << 3 << QStringLiteral("scroll");
}

void CommandKeysTest::editingKeysActWhereThePointerIsAfterAZoom() {
    QFETCH(int, zoomFrom);
    QFETCH(QString, how);
    auto f = Frame();
    QVERIFY(f);
    f->frame->Palette()->SelectPaletteBlock(5);
    VX_Map_2d* w = f->NewMap(128);
    f->frame->Workspace()->activeSubWindow()->showMaximized();
    w->Area()->SetZoom(zoomFrom);
    QTest::qWait(50);
    // The pointer rests over the map, a little off the middle of the view.
    const QPoint spot = w->Area()->Viewport().center() + QPoint(-220, -160);
    QCursor::setPos(0, 0);
    QCursor::setPos(w->Area()->mapToGlobal(spot));
    QTRY_VERIFY(w->CurX() > 0);
    const QPoint before(w->CurX(), w->CurY());
    if (how == QLatin1String("menu")) {
        w->Menus()->ZoomIn->trigger();
    } else if (how == QLatin1String("scroll")) {
        QScrollBar* bar = w->Area()->VerticalBar();
        bar->setValue(bar->value() + 120);
    } else {
        QTest::keyClick(QApplication::focusWidget(), QKeySequence(how)[0].key(),
                        Qt::ControlModifier);
    }
    const QPoint now =
        w->Area()->CellAt(w->View()->ToPicture(w->View()->mapFromGlobal(QCursor::pos())));
    QVERIFY2(now != before, "the picture did not move under the pointer");
    QCOMPARE(QPoint(w->CurX(), w->CurY()), now);
    QCOMPARE(w->PosBox()->text(), QStringLiteral("Pos: %1,%2").arg(now.x()).arg(now.y()));
    // A covers the cell under the pointer now, D takes it away again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QVERIFY(w->Map()->GetBlock(int16_t(now.x()), int16_t(now.y())) != nullptr);
    const Block* placed = w->Map()->GetBlock(int16_t(now.x()), int16_t(now.y()));
    QVERIFY(w->Map()->GetBlock(int16_t(before.x()), int16_t(before.y())) != placed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
    QCOMPARE(w->Map()->BlockList().Count(), 0);
}

void CommandKeysTest::problemListLeavesTheEditingKeysToTheWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inserts");
    QTest::newRow("A") << int(Qt::Key_A) << true;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << true;
    QTest::newRow("D") << int(Qt::Key_D) << false;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << false;
}

void CommandKeysTest::problemListLeavesTheEditingKeysToTheWindow() {
    QFETCH(int, key);
    QFETCH(bool, inserts);
    auto f = Frame();
    QVERIFY(f);
    f->frame->Palette()->SelectPaletteBlock(5);
    VX_Map_2d* w = f->NewMap(64);
    f->frame->Workspace()->activeSubWindow()->showMaximized();
    if (!inserts) w->Map()->AddBlock(20, 20, 5);
    // The problems of the untiled map, listed; the list's type-ahead would
    // take the letters.
    w->Menus()->ShowProblems->setChecked(true);
    QListWidget* list = w->ProblemList()->List();
    QVERIFY(list->isVisible());
    QVERIFY(list->count() > 0);
    QTest::qWait(50);
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(QApplication::focusWidget(), list);
    // The pointer back over the map, at a cell of the block.
    QCursor::setPos(0, 0);
    QCursor::setPos(w->View()->mapToGlobal(QPoint(4 + 21 * 4 + 2, 4 + 21 * 4 + 2)));
    QTRY_COMPARE(QPoint(w->CurX(), w->CurY()), QPoint(21, 21));
    const int blocks = w->Map()->BlockList().Count();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(w->Map()->BlockList().Count(), inserts ? blocks + 1 : blocks - 1);
}

void CommandKeysTest::helpOpensWhileADialogIsOpen_data() {
    QTest::addColumn<bool>("overMap");
    QTest::newRow("About, over the frame") << false;
    QTest::newRow("map picture, over a map window") << true;
}

void CommandKeysTest::helpOpensWhileADialogIsOpen() {
    QFETCH(bool, overMap);
    auto f = Frame();
    QVERIFY(f);
    VX_Map_2d* window = overMap ? f->NewMap(64) : nullptr;
    QStringList opened;
    f->prompt.ScriptDialog([&](QDialog& dialog) {
        if (OpenAsTheWindowSystemDoes(dialog)) {
            QTest::keyClick(
                QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &dialog,
                Qt::Key_F1);
            opened = f->prompt.Opened();
        }
        dialog.hide();
        return int(QDialog::Rejected);
    });
    if (window != nullptr)
        window->SaveMapPicture();
    else
        f->frame->ShowAbout();
    QCOMPARE(opened, QStringList{VX_Main::HelpPath()});
}

QTEST_MAIN(CommandKeysTest)
#include "tst_command_keys.moc"
