// Every kind of edit a designer makes in a scenario window, as an undo step
// of the document: the step changes the file, undo gives back the file
// byte for byte, redo gives the edited file again; an edit that changes
// nothing makes no step; the saved state follows the stack.
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "ConditionCommand.h"
#include "MapChangeCommand.h"
#include "PlayerCommand.h"
#include "ScenarioFieldCommand.h"
#include "ScenarioFixture.h"
#include "ScriptedPrompt.h"
#include "TestCatalogue.h"
#include "UnitCommand.h"
#include "VX_Scenario.h"

using namespace ScenarioFixture;

namespace {

// An edit: pushes its step onto the document's stack.
using Edit = std::function<bool(VX_Scenario&)>;

// Copies the player at position pid and applies the change to the copy only, so the live player
// stays as it was and the edit command can compare the old player with the new one.
cPlayer Edited(const VX_Scenario& doc, int pid, const std::function<void(cPlayer&)>& change) {
    cPlayer player = *doc.Players.Item(pid);
    change(player);
    return player;
}

// Each run looks the player up again and builds the edited copy from the document's present state,
// so one Edit can run against any freshly read document. The bool is Push's result, which the
// tests expect to be true only when a step went onto the stack.
Edit EditPlayer(int pid, std::function<void(cPlayer&)> change) {
    return [pid, change](VX_Scenario& doc) {
        return ScenarioCommand::Push(
            PlayerCommand::Edit(doc, doc.Players.Item(pid), Edited(doc, pid, change)));
    };
}

// madeWith goes both to InitPlayer and to the Add command, while position becomes the PID. The
// expected caption follows the PID: AddPlayer(4, 2) is captioned "Add Player 2".
Edit AddPlayer(int madeWith, int position) {
    return [madeWith, position](VX_Scenario& doc) {
        auto player = std::make_shared<cPlayer>();
        player->InitPlayer(madeWith);
        player->PID = position;
        player->PlayerName = QStringLiteral("Newcomer");
        return ScenarioCommand::Push(PlayerCommand::Add(doc, player, madeWith));
    };
}

// The unit is found by its cell, and the edit command is given both the live unit and an edited
// copy of it.
Edit EditUnit(int x, int y, std::function<void(cUnit&)> change) {
    return [x, y, change](VX_Scenario& doc) {
        cUnits::Ptr unit = doc.Units.Item(x, y);
        cUnit edited = *unit;
        change(edited);
        return ScenarioCommand::Push(UnitCommand::Edit(doc, unit, edited));
    };
}

// The new unit is owned by player 2. When the cell is taken, the expected caption shows a
// different cell: AddUnit(10, 12) is captioned "Add Unit @11,12".
Edit AddUnit(int x, int y) {
    return [x, y](VX_Scenario& doc) {
        auto unit = std::make_shared<cUnit>();
        unit->X = int16_t(x);
        unit->Y = int16_t(y);
        unit->Owner = 2;
        unit->UnitName = QStringLiteral("Vito");
        return ScenarioCommand::Push(UnitCommand::Add(doc, unit));
    };
}

Edit EditCondition(int id, std::function<void(cCondition&)> change) {
    return [id, change](VX_Scenario& doc) {
        cConditions::Ptr condition = doc.Conditions.Item(id);
        cCondition edited = *condition;
        change(edited);
        return ScenarioCommand::Push(ConditionCommand::Edit(doc, condition, edited));
    };
}

// The map is read from the document's map folder joined with name. MapChangeCommand takes the
// whole next state, and removeUnfit is passed on unchanged.
Edit ChangeMap(const QString& name, bool removeUnfit) {
    return [name, removeUnfit](VX_Scenario& doc) {
        VX_Scenario::MapState next;
        next.name = name;
        next.map = doc.ReadMap(doc.MapFolder() + QLatin1Char('/') + name, next.load);
        return ScenarioCommand::Push(
            std::make_unique<MapChangeCommand>(doc, std::move(next), removeUnfit));
    };
}

// A map file text with the given number of start points.
QByteArray MapWithStarts(int count) {
    // Start point i sits at (1+4i, 2+4i), so a count of 4 gives (1,2), (5,6), (9,10) and (13,14),
    // followed by the "-1 -1" end line.
    QByteArray text =
        "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n   0   0  12\r\n  -1  -1  -1\r\n\r\n"
        "STARTPOINTS\r\n";
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(1 + 4 * i) + " " + QByteArray::number(2 + 4 * i) + "\r\n";
    return text + "  -1  -1\r\n\r\n' test\r\n";
}

// The worked example on a map of four start points, with a third player
// who has a unit of his own.
QByteArray ScenarioText() {
    // Each replace needs the exact line from ExampleLines. A line that does not match leaves the
    // text unchanged without any error, so the third player or Tommy's unit would be missing.
    QByteArray text = ExampleLines() + "' test\r\n\r\n";
    text.replace("MAP NewEqualFour.map", "MAP Four.map");
    text.replace("PLAYER 2 3 1 Rocco\r\n", "PLAYER 2 3 1 Rocco\r\nPLAYER 3 2 0 Delgado\r\n");
    text.replace("UNIT 5 0 20 20 0 1\r\n", "UNIT 5 0 20 20 0 1\r\nUNIT 2 3 4 4 1 1 Tommy\r\n");
    return text;
}

// Lists "PID name" in the iteration order of doc.Players, so a single comparison checks both the
// order and the positions.
QStringList Pids(const VX_Scenario& doc) {
    QStringList pids;
    for (const auto& p : doc.Players)
        pids << QString::number(p->PID) + QLatin1Char(' ') + p->PlayerName;
    return pids;
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry a std::function as a test column.
Q_DECLARE_METATYPE(Edit)

class TestScenarioUndo : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, so each test starts with fresh map files and a
    // reset prompt.
    void init();

    void undoGivesBackTheFile_data();
    void undoGivesBackTheFile();
    void deletedPlayerComesBackInItsPlaceWithItsUnits();
    void deletedConditionKeepsItsNumber();
    void editThatChangesNothingMakesNoStep_data();
    void editThatChangesNothingMakesNoStep();
    void savedFollowsTheStack();
    void changeOutsideTheStackStaysUnsaved();
    void mapsReadAgainAreShared();

private:
    std::unique_ptr<VX_Scenario> Read();

    // Held by pointer so init can replace it for each test; the old directory, with any map
    // rewritten on disk, goes away on replacement.
    std::unique_ptr<QTemporaryDir> mDir;
    // Every document made by Read shares this prompt.
    ScriptedPrompt mPrompt;
};

void TestScenarioUndo::init() {
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    QVERIFY(WriteFile(mDir->filePath("Four.map"), MapWithStarts(4)));
    QVERIFY(WriteFile(mDir->filePath("Two.map"), MapWithStarts(2)));
    mPrompt.Reset();
}

// The map folder is set before reading so that maps named later by ChangeMap are looked up in the
// temporary directory.
std::unique_ptr<VX_Scenario> TestScenarioUndo::Read() {
    auto doc = std::make_unique<VX_Scenario>(TestCatalogue::Standard(), mPrompt);
    doc->SetMapFolder(mDir->path());
    doc->ReadText(ScenarioText(), mDir->path());
    return doc;
}

// Each row pairs an edit with the caption it must leave as the undo text.
void TestScenarioUndo::undoGivesBackTheFile_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("caption");
    QTest::newRow("add player") << AddPlayer(4, 4) << "Add Player 4";
    // Position 2 is already held by Rocco, yet the add must still make one step that undo reverses
    // byte for byte.
    QTest::newRow("add player at a held position") << AddPlayer(4, 2) << "Add Player 2";
    QTest::newRow("edit player") << EditPlayer(2, [](cPlayer& p) {
        p.PlayerName = QStringLiteral("Big Rocco");
        p.PlayerType = 6;
        p.HQ = false;
        p.Ally = 3;
        p.SetBribeInfo(7, 5000);
    }) << "Edit Player 2";
    // Player 3 takes position 1, which User holds. The caption names the player by its position
    // before the edit.
    QTest::newRow("exchange of positions")
        << EditPlayer(3, [](cPlayer& p) { p.PID = 1; }) << "Edit Player 3";
    QTest::newRow("move to a free position")
        << EditPlayer(3, [](cPlayer& p) { p.PID = 4; }) << "Edit Player 3";
    QTest::newRow("delete player") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(PlayerCommand::Delete(doc, 1));
    }) << "Delete Player 1";
    QTest::newRow("add unit") << AddUnit(30, 30) << "Add Unit @30,30";
    QTest::newRow("add unit on a taken cell") << AddUnit(10, 12) << "Add Unit @11,12";
    QTest::newRow("edit unit") << EditUnit(20, 20, [](cUnit& u) {
        u.Owner = 3;
        u.UnitType = 12;
        u.Salary = true;
        u.Stationary = false;
        u.UnitName = QStringLiteral("The Boss");
    }) << "Edit Unit @20,20";
    QTest::newRow("delete first unit") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(UnitCommand::Delete(doc, 10, 12));
    }) << "Delete Unit @10,12";
    QTest::newRow("add condition") << Edit([](VX_Scenario& doc) {
        auto condition = std::make_shared<cCondition>();
        condition->VictoryType = 9;
        condition->PID = 3;
        condition->SetParms(0, 4);
        condition->SetParms(1, 1);
        return ScenarioCommand::Push(ConditionCommand::Add(doc, condition));
    }) << "Add Condition 3";
    QTest::newRow("edit condition") << EditCondition(2, [](cCondition& c) {
        c.VictoryType = 7;
        c.SetParms(1, 8);
        c.SetParms(2, 3);
    }) << "Edit Condition 2";
    QTest::newRow("delete first condition") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(ConditionCommand::Delete(doc, 1));
    }) << "Delete Condition 1";
    QTest::newRow("scenario name") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(
            ScenarioFieldCommand::Name(doc, QStringLiteral("Harbor City")));
    }) << "Change Scenario Name";
    QTest::newRow("starting funds") << Edit([](VX_Scenario& doc) {
        // A negative amount still counts as a change and makes a step.
        return ScenarioCommand::Push(ScenarioFieldCommand::StartFunds(doc, -5));
    }) << "Change Starting Funds";
    QTest::newRow("random start") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(ScenarioFieldCommand::RandomStart(doc, true));
    }) << "Turn Random Starting Points On";
    QTest::newRow("story text") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(
            ScenarioFieldCommand::PlotText(doc, 0, QStringLiteral("One gang\r\nleft.")));
    }) << "Edit Story Text";
    // The plot index chooses the caption: index 0 gives "Edit Story Text" and index 5 gives "Edit
    // Comments".
    QTest::newRow("empty comments filled") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(
            ScenarioFieldCommand::PlotText(doc, 5, QStringLiteral("Draft 2")));
    }) << "Edit Comments";
    // Both rows switch from Four.map to Two.map; they differ only in removeUnfit, and each must
    // still change the file and undo exactly.
    QTest::newRow("map with fewer start points")
        << ChangeMap("Two.map", true) << "Change Map to Two.map";
    QTest::newRow("first map, nothing removed")
        << ChangeMap("Two.map", false) << "Change Map to Two.map";
}

// The document must start saved. The edit must push exactly one step carrying the row's caption.
// Undo must restore both the bytes and the saved state, and redo must produce the same edited
// bytes again.
void TestScenarioUndo::undoGivesBackTheFile() {
    QFETCH(Edit, edit);
    QFETCH(QString, caption);
    std::unique_ptr<VX_Scenario> doc = Read();
    QVERIFY(doc->Saved());
    const QByteArray before = doc->FileText();

    QVERIFY(edit(*doc));
    const QByteArray edited = doc->FileText();
    QVERIFY(edited != before);
    QCOMPARE(doc->UndoStack().count(), 1);
    QCOMPARE(doc->UndoStack().undoText(), caption);
    QVERIFY(!doc->Saved());

    doc->UndoStack().undo();
    QCOMPARE(doc->FileText(), before);
    QVERIFY(doc->Saved());
    QCOMPARE(doc->UndoStack().redoText(), caption);

    doc->UndoStack().redo();
    QCOMPARE(doc->FileText(), edited);
    // Back and forth once more: the step holds no state of its first run.
    doc->UndoStack().undo();
    QCOMPARE(doc->FileText(), before);
    doc->UndoStack().redo();
    QCOMPARE(doc->FileText(), edited);
}

// The players are deleted in the order 2 then 1, and undo runs in reverse. After both deletions
// Sal's cell at 10,12 belongs to owner 0.
void TestScenarioUndo::deletedPlayerComesBackInItsPlaceWithItsUnits() {
    std::unique_ptr<VX_Scenario> doc = Read();
    const cPlayers::Ptr rocco = doc->Players.Item(2);
    QVERIFY(ScenarioCommand::Push(PlayerCommand::Delete(*doc, 2)));
    QVERIFY(ScenarioCommand::Push(PlayerCommand::Delete(*doc, 1)));
    QCOMPARE(Pids(*doc), QStringList{"3 Delgado"});
    QCOMPARE(doc->Units.Item(10, 12)->Owner, int16_t(0));

    doc->UndoStack().undo();
    doc->UndoStack().undo();
    QCOMPARE(Pids(*doc), (QStringList{"1 User", "2 Rocco", "3 Delgado"}));
    // The comparison is between pointers, so undo must put back the very object that was deleted,
    // not a copy of it.
    QCOMPARE(doc->Players.Item(2), rocco);
    // Sal is player 1's again; the neutral car stays neutral.
    QCOMPARE(doc->Units.Item(10, 12)->Owner, int16_t(1));
    QCOMPARE(doc->Units.Item(20, 20)->Owner, int16_t(0));
    QCOMPARE(doc->Units.Item(4, 4)->Owner, int16_t(3));
    // Alliance and bribes came back with the players.
    QCOMPARE(doc->Players.Item(2)->Ally, 1);
    QCOMPARE(doc->Players.Item(1)->BribeInfo(3), 10000);
}

// The condition at SequenceID 1 is deleted and then restored. Undo must return the same object to
// index 0.
void TestScenarioUndo::deletedConditionKeepsItsNumber() {
    std::unique_ptr<VX_Scenario> doc = Read();
    const cConditions::Ptr first = doc->Conditions.Item(1);
    QVERIFY(ScenarioCommand::Push(ConditionCommand::Delete(*doc, 1)));
    QVERIFY(doc->Conditions.Item(1) == nullptr);
    doc->UndoStack().undo();
    QCOMPARE(doc->Conditions.Item(1), first);
    QCOMPARE(doc->Conditions.IndexOf(first.get()), 0);
    // New conditions keep clear of it.
    auto added = std::make_shared<cCondition>();
    QVERIFY(ScenarioCommand::Push(ConditionCommand::Add(*doc, added)));
    // Conditions 1 and 2 exist, so the next number is 3 even after 1 was deleted and restored.
    // Redo must then put back the same object under number 3.
    QCOMPARE(added->SequenceID, 3);
    doc->UndoStack().undo();
    doc->UndoStack().redo();
    QCOMPARE(doc->Conditions.Item(3), added);
}

// Every row must make Push return false and leave the stack, the text and the saved state
// untouched.
void TestScenarioUndo::editThatChangesNothingMakesNoStep_data() {
    QTest::addColumn<Edit>("edit");
    QTest::newRow("player dialog confirmed as it was") << EditPlayer(2, [](cPlayer&) {});
    QTest::newRow("unit dialog confirmed as it was") << EditUnit(10, 12, [](cUnit&) {});
    // The X coordinate is changed, yet no step is expected, so the cell is not among the fields
    // the unit edit compares.
    QTest::newRow("a unit's cell is not the dialog's")
        << EditUnit(10, 12, [](cUnit& u) { u.X = 3; });
    QTest::newRow("condition dialog confirmed as it was") << EditCondition(1, [](cCondition&) {});
    QTest::newRow("no such player") << Edit(
        [](VX_Scenario& doc) { return ScenarioCommand::Push(PlayerCommand::Delete(doc, 9)); });
    QTest::newRow("no such unit") << Edit(
        [](VX_Scenario& doc) { return ScenarioCommand::Push(UnitCommand::Delete(doc, 0, 0)); });
    QTest::newRow("no such condition") << Edit(
        [](VX_Scenario& doc) { return ScenarioCommand::Push(ConditionCommand::Delete(doc, 7)); });
    // These values match the ones read from the scenario text: the name, funds of 200000, random
    // start off, and plot item 4.
    QTest::newRow("same name") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(
            ScenarioFieldCommand::Name(doc, QStringLiteral("Harbor Town")));
    });
    QTest::newRow("same funds") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(ScenarioFieldCommand::StartFunds(doc, 200000));
    });
    QTest::newRow("same switch") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(ScenarioFieldCommand::RandomStart(doc, false));
    });
    QTest::newRow("same text") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(
            ScenarioFieldCommand::PlotText(doc, 4, QStringLiteral("Buy the docks early.")));
    });
    // Index 6 names no plot item, so no step is made.
    QTest::newRow("text without an item") << Edit([](VX_Scenario& doc) {
        return ScenarioCommand::Push(
            ScenarioFieldCommand::PlotText(doc, 6, QStringLiteral("lost")));
    });
}

void TestScenarioUndo::editThatChangesNothingMakesNoStep() {
    QFETCH(Edit, edit);
    std::unique_ptr<VX_Scenario> doc = Read();
    const QByteArray before = doc->FileText();
    // The spy checks that a rejected edit also sends no Edited signal.
    QSignalSpy edited(doc.get(), &VX_Scenario::Edited);
    QVERIFY(!edit(*doc));
    QCOMPARE(doc->UndoStack().count(), 0);
    QCOMPARE(doc->FileText(), before);
    QVERIFY(doc->Saved());
    QCOMPARE(edited.count(), 0);
}

void TestScenarioUndo::savedFollowsTheStack() {
    std::unique_ptr<VX_Scenario> doc = Read();
    QSignalSpy saved(doc.get(), &VX_Scenario::SavedChanged);
    QSignalSpy parts(doc.get(), &VX_Scenario::PartsChanged);
    QVERIFY(ScenarioCommand::Push(ScenarioFieldCommand::Name(*doc, QStringLiteral("One"))));
    QVERIFY(ScenarioCommand::Push(ScenarioFieldCommand::StartFunds(*doc, 1)));
    // Two pushes send SavedChanged only once, on the change to unsaved. PartsChanged fires for
    // each push, and the last one carries only Funds.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.last().first().toBool(), false);
    QCOMPARE(parts.count(), 2);
    QCOMPARE(parts.last().first().value<VX_Scenario::Parts>(),
             VX_Scenario::Parts(VX_Scenario::Part::Funds));
    // A save makes the present step the saved one.
    const QString path = mDir->filePath("saved.sce");
    doc->SaveScenario(path);
    QVERIFY(doc->Saved());
    // The save adds one SavedChanged (count 2), the undo adds one (3) and the redo adds one (4).
    QCOMPARE(saved.count(), 2);
    doc->UndoStack().undo();
    QVERIFY(!doc->Saved());
    QCOMPARE(doc->StartFunds(), 200000);
    doc->UndoStack().redo();
    QVERIFY(doc->Saved());
    // The file written at the save must match the text at the saved step.
    QCOMPARE(ReadBytes(path), doc->FileText());
    QCOMPARE(saved.count(), 4);
    // Undone and edited anew: the saved step cannot be reached any more.
    doc->UndoStack().undo();
    // A new step pushed after an undo replaces the saved step, so no later undo or redo reaches
    // the saved state.
    QVERIFY(ScenarioCommand::Push(ScenarioFieldCommand::RandomStart(*doc, true)));
    doc->UndoStack().undo();
    QVERIFY(!doc->Saved());
}

void TestScenarioUndo::changeOutsideTheStackStaysUnsaved() {
    // A restored recovery copy differs from its file whatever is undone.
    std::unique_ptr<VX_Scenario> doc = Read();
    // SetSaved(false) marks the document unsaved apart from the stack, so undoing back to the
    // first state does not make it saved.
    doc->SetSaved(false);
    QVERIFY(ScenarioCommand::Push(ScenarioFieldCommand::Name(*doc, QStringLiteral("One"))));
    doc->UndoStack().undo();
    QVERIFY(!doc->Saved());
    doc->SetSaved(true);
    QVERIFY(doc->Saved());
}

void TestScenarioUndo::mapsReadAgainAreShared() {
    std::unique_ptr<VX_Scenario> doc = Read();
    // Eight map changes alternate Two and Four, so the last one leaves Four.map as the current
    // map.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(ChangeMap("Two.map", false)(*doc));
        QVERIFY(ChangeMap("Four.map", false)(*doc));
    }
    const VX_Map* four = doc->Map();
    doc->UndoStack().undo();
    const VX_Map* two = doc->Map();
    doc->UndoStack().undo();
    // Pointer equality shows that a map file read again while unchanged gives back the same map
    // object.
    QCOMPARE(doc->Map(), four);
    doc->UndoStack().undo();
    QCOMPARE(doc->Map(), two);
    // A file changed on disk is read anew.
    QVERIFY(WriteFile(mDir->filePath("Two.map"), MapWithStarts(3)));
    QVERIFY(ChangeMap("Two.map", false)(*doc));
    // After Two.map is rewritten with three start points, the change must produce a new map object
    // read from the new file.
    QVERIFY(doc->Map() != two);
    QCOMPARE(doc->Map()->NumStartPoints(), 3);
}

// Builds main without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestScenarioUndo)
#include "tst_scenario_undo.moc"
