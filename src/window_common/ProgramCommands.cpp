/*
 * Builds the program's command table: each entry pairs an id with a caption, a menu path, shortcut
 * keys and the context where it applies. Small helpers make the entries, and Line and Checkable
 * mark them with a separator or a check state. Menu paths separate submenus with '/', and an empty
 * path gives a command reached only through its keys. The order of the Add calls in
 * ProgramCommands, and of the items within each, is the order of the returned list.
 */
#include "ProgramCommands.h"

#include <QCoreApplication>

namespace {

using C = CommandContext;

QKeySequence Ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// Without keys or a context, an entry has no shortcut and applies to the whole program. The id and
// menu path are read as Latin-1 text.
CommandInfo Item(const char* id, const QString& text, const char* menu,
                 QList<QKeySequence> keys = {}, C context = C::Program) {
    CommandInfo command;
    command.id = QLatin1String(id);
    command.text = text;
    command.menu = QLatin1String(menu);
    command.keys = std::move(keys);
    command.context = context;
    return command;
}

// Marks a separator in front of the item, not after it.
CommandInfo Line(CommandInfo command) {
    command.separatorBefore = true;
    return command;
}

CommandInfo Checkable(CommandInfo command) {
    command.checkable = true;
    return command;
}

// Only captions passed through Tr use the "ProgramCommands" translation context; the others are
// fixed strings.
QString Tr(const char* text) {
    return QCoreApplication::translate("ProgramCommands", text);
}

// "&File/&Load" and "&File/&Create" make two submenus under File. Save As appears twice:
// file.saveAs for the frame's menus without a key, and map.saveAs with Ctrl+A in map windows.
void AddFileAndWindow(QList<CommandInfo>& all) {
    const char* file = "&File";
    all << Item("file.loadMap", QStringLiteral("&Map"), "&File/&Load")
        << Item("file.loadScenario", QStringLiteral("&Scenario"), "&File/&Load")
        << Item("file.newMap", QStringLiteral("&Map"), "&File/&Create")
        << Item("file.generateCity", QStringLiteral("&Generate City\u2026"), "&File/&Create")
        << Item("file.newScenario", QStringLiteral("&Scenario"), "&File/&Create")
        << Line(Item("file.save", QStringLiteral("&Save"), file, {Ctrl(Qt::Key_S)}))
        << Item("file.saveAs", QStringLiteral("Save &as"), file, {}, C::FrameMenus)
        << Item("map.saveAs", QStringLiteral("Save &as"), file, {Ctrl(Qt::Key_A)}, C::MapWindow)
        << Item("map.savePicture", QStringLiteral("Save map &Picture"), file, {Ctrl(Qt::Key_P)},
                C::MapWindow)
        << Item("map.compareWith", Tr("Co&mpare With\u2026"), file, {}, C::MapWindow)
        << Line(Item("map.undo", QStringLiteral("Undo "), file, {Ctrl(Qt::Key_Z)}, C::MapWindow))
        << Item("map.redo", QStringLiteral("Redo"), file, {}, C::MapWindow);
    // Marked as a submenu; it is given no items here.
    CommandInfo recent = Line(Item("file.recent", QStringLiteral("Recent &files"), file));
    recent.submenu = true;
    all << recent << Line(Item("file.exit", QStringLiteral("E&xit"), file));
    // The Window menu lists the windows above these; the frame lays it out.
    all << Checkable(Item("window.toolBar", QStringLiteral("View &Tool Bar"), "&Window",
                          {Ctrl(Qt::Key_T)}))
        << Item("window.cascade", QStringLiteral("&Cascade"), "&Window")
        << Item("window.tile", QStringLiteral("T&ile"), "&Window")
        << Item("window.close", QStringLiteral("Cl&ose"), "&Window", {Ctrl(Qt::Key_F4)})
        << Item("window.closeAll", QStringLiteral("Close &All"), "&Window");
}

// Zoom In has two key sequences, Ctrl+Plus and Ctrl+Equal, both in map windows.
void AddMapView(QList<CommandInfo>& all) {
    const char* view = "&View";
    all << Item("map.zoomIn", QStringLiteral("Zoom &In"), view,
                {Ctrl(Qt::Key_Plus), Ctrl(Qt::Key_Equal)}, C::MapWindow)
        << Item("map.zoomOut", QStringLiteral("Zoom &Out"), view, {Ctrl(Qt::Key_Minus)},
                C::MapWindow)
        << Item("map.actualSize", QStringLiteral("&Actual Size"), view, {Ctrl(Qt::Key_0)},
                C::MapWindow)
        << Line(Checkable(
               Item("map.showGrid", QStringLiteral("Show &Grid"), view, {}, C::MapWindow)))
        << Checkable(
               Item("map.showProblems", QStringLiteral("Show &Problems"), view, {}, C::MapWindow));
}

// Cut, Copy, the mirror, turn and fill items and Delete need a selection. Select Region and Paste
// need only a map window.
void AddRegion(QList<CommandInfo>& all) {
    const char* region = "&Region";
    all << Checkable(Item("region.select", QStringLiteral("&Select Region"), region,
                          {Ctrl(Qt::Key_R)}, C::MapWindow))
        << Line(Item("region.cut", QStringLiteral("Cu&t"), region, {Ctrl(Qt::Key_X)}, C::Selection))
        << Item("region.copy", QStringLiteral("&Copy"), region, {Ctrl(Qt::Key_C)}, C::Selection)
        << Item("region.paste", QStringLiteral("&Paste"), region, {Ctrl(Qt::Key_V)}, C::MapWindow)
        // Delete and D are the window's Delete Block keys; with a selection
        // they delete it. Named here, not held twice.
        << Item("region.delete", QStringLiteral("&Delete\tDel"), region, {}, C::Selection)
        << Line(Item("region.mirrorLeftRight", QStringLiteral("&Mirror Left-Right"), region,
                     {Ctrl(Qt::Key_M)}, C::Selection))
        << Item("region.mirrorTopBottom", QStringLiteral("Mirror T&op-Bottom"), region, {},
                C::Selection)
        << Item("region.turn90", QStringLiteral("Turn &90\u00B0"), region,
                {Ctrl(Qt::Key_BracketRight)}, C::Selection)
        << Item("region.turn180", QStringLiteral("Turn &180\u00B0"), region, {}, C::Selection)
        << Item("region.turn270", QStringLiteral("Turn &270\u00B0"), region,
                {Ctrl(Qt::Key_BracketLeft)}, C::Selection)
        << Line(Item("region.fill", QStringLiteral("&Fill with Palette Type"), region,
                     {Ctrl(Qt::Key_F)}, C::Selection));
}

// The digit after "map.symmetrize" is the position in that order, 0 to 4.
void AddSymmetry(QList<CommandInfo>& all) {
    const char* mirror = "S&ymmetry/&Mirror Map";
    const char* turn = "S&ymmetry/&Turn Map";
    const char* symmetrize = "S&ymmetry/&Symmetrize";
    all << Item("map.mirrorLeftRight", QStringLiteral("&Left-Right"), mirror, {}, C::MapWindow)
        << Item("map.mirrorTopBottom", QStringLiteral("&Top-Bottom"), mirror, {}, C::MapWindow)
        << Item("map.turn90", QStringLiteral("&90\u00B0"), turn, {}, C::MapWindow)
        << Item("map.turn180", QStringLiteral("&180\u00B0"), turn, {}, C::MapWindow)
        << Item("map.turn270", QStringLiteral("&270\u00B0"), turn, {}, C::MapWindow)
        // One per symmetry, in the order of MapSymmetry::All().
        << Item("map.symmetrize0", QStringLiteral("&Left Half onto the Right (mirror)"), symmetrize,
                {}, C::MapWindow)
        << Item("map.symmetrize1", QStringLiteral("&Top Half onto the Bottom (mirror)"), symmetrize,
                {}, C::MapWindow)
        << Item("map.symmetrize2",
                QStringLiteral("Top-Left &Quarter onto the Rest (mirror both ways)"), symmetrize,
                {}, C::MapWindow)
        << Item("map.symmetrize3", QStringLiteral("Left &Half Turned by 180\u00B0"), symmetrize, {},
                C::MapWindow)
        << Item("map.symmetrize4",
                QStringLiteral("Top-Left Quarter Turned by &90\u00B0, 180\u00B0, 270\u00B0"),
                symmetrize, {}, C::MapWindow)
        << Line(Checkable(Item("map.showFairness", QStringLiteral("Show &Fairness"), "S&ymmetry",
                               {}, C::MapWindow)));
}

// Undo uses Ctrl+Z in both the scenario and map contexts, the two entries set apart by context.
// Redo in the scenario window also answers Ctrl+Shift+Z.
void AddKeysAndScenario(QList<CommandInfo>& all) {
    // The scenario window's Edit menu; the captions name the step.
    all << Item("scenario.undo", Tr("&Undo"), "&Edit", {Ctrl(Qt::Key_Z)}, C::ScenarioWindow)
        << Item("scenario.redo", Tr("&Redo"), "&Edit",
                {Ctrl(Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                C::ScenarioWindow);
    // An empty menu path gives these key-only commands. EditingKeys gives each block command its
    // key under every mix of Shift, Ctrl and Alt.
    all << Item("map.insertBlockKey", QStringLiteral("Insert Block"), "",
                EditingKeys(Qt::Key_Insert, Qt::Key_A), C::MapWindow)
        << Item("map.deleteBlockKey", QStringLiteral("Delete Block"), "",
                EditingKeys(Qt::Key_Delete, Qt::Key_D), C::MapWindow)
        << Item("region.clearSelection", QStringLiteral("Clear Selection"), "",
                {QKeySequence(Qt::Key_Escape)}, C::Selection)
        << Item("scenario.check", QStringLiteral("&Check Scenario"), "&Scenario",
                {QKeySequence(Qt::Key_F7)}, C::ScenarioWindow)
        << Item("scenario.nextTab", QStringLiteral("Next tab"), "", {Ctrl(Qt::Key_Tab)},
                C::ScenarioWindow);
}

// The frame's About uses Ctrl+A in FrameMenus; the map window's About has no key.
void AddHelp(QList<CommandInfo>& all) {
    all << Item("settings.keyboard", Tr("&Keyboard Shortcuts…"), "Se&ttings")
        << Item("help.howTo", QStringLiteral("&How to use RU_Ridudo"), "&Help",
                {QKeySequence(Qt::Key_F1)})
        << Item("help.findCommand", Tr("Find &Command\u2026"), "&Help",
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)})
        << Item("help.about", QStringLiteral("&About RU_Ridudo"), "&Help", {Ctrl(Qt::Key_A)},
                C::FrameMenus)
        << Item("map.about", QStringLiteral("&About RU_Ridudo"), "&Help", {}, C::MapWindow);
}

}  // namespace

// Each key is taken with all 8 combinations of Shift, Ctrl and Alt, from the three bits of the
// counter. Ctrl+A is left out, which leaves it to map.saveAs in the same map-window context.
// Insert with A gives 15 sequences and Delete with D gives 16.
QList<QKeySequence> EditingKeys(Qt::Key first, Qt::Key second) {
    QList<QKeySequence> keys;
    for (Qt::Key key : {first, second}) {
        for (int bits = 0; bits < 8; ++bits) {
            Qt::KeyboardModifiers modifiers;
            if (bits & 1) modifiers |= Qt::ShiftModifier;
            if (bits & 2) modifiers |= Qt::ControlModifier;
            if (bits & 4) modifiers |= Qt::AltModifier;
            const QKeySequence sequence(QKeyCombination(modifiers, key));
            if (sequence != Ctrl(Qt::Key_A)) keys << sequence;
        }
    }
    return keys;
}

// All entries, in the order of these calls.
QList<CommandInfo> ProgramCommands() {
    QList<CommandInfo> all;
    AddFileAndWindow(all);
    AddMapView(all);
    AddRegion(all);
    AddSymmetry(all);
    AddKeysAndScenario(all);
    AddHelp(all);
    return all;
}
