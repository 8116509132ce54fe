/*
 * Tests the victory condition dialog frmVictoryEdit, which edits one cCondition through a type
 * list, a player list and one panel per condition type, the panel being chosen by the type list's
 * index. Load selects the type and player and fills only the panel of the condition's own type
 * from its parameters. Apply, or the static Edit ending with OK, writes the chosen type, the
 * player and that panel's parameters back. Edit runs the dialog through ScriptedEditorPrompt,
 * whose script types into controls and ends the dialog. ScriptedPicker stands in for the map
 * picker behind the point and rectangle buttons. Helpers express parameters and control contents
 * as short text so table rows stay readable.
 */
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>

#include "CoordinatePicker.h"
#include "ScriptedEditorPrompt.h"
#include "TestCatalogue.h"
#include "VX_Map.h"
#include "cCondition.h"
#include "cPlayers.h"
#include "frmVictoryEdit.h"

namespace {

// Opening of every description; showPanel appends each type's own ending to it.
const QString kStart =
    QStringLiteral("Victory condition is satisfied when the player designated above ");

// Answers the pick buttons from a script and records what it was asked.
class ScriptedPicker : public CoordinatePicker {
public:
    // One picker request: the map passed in and the values the dialog offered, in argument order.
    struct Call {
        VX_Map* map;
        QList<int32_t> values;
    };

    // Until this is set, every request is answered as cancelled and its arguments are left
    // unchanged.
    bool confirm = false;
    // Values written back on confirm; QList::value gives 0 for any missing position.
    QList<int32_t> answer;
    QList<Call> points;
    QList<Call> rectangles;

    // Records the request before deciding, so a cancelled pick still shows up in points.
    bool SelectPoint(VX_Map* mMap, int32_t& X, int32_t& Y, int32_t& Range) override {
        points << Call{mMap, {X, Y, Range}};
        if (!confirm) return false;
        X = answer.value(0);
        Y = answer.value(1);
        Range = answer.value(2);
        return true;
    }
    // Same as SelectPoint, for the two corners of a rectangle.
    bool SelectRectangle(VX_Map* mMap, int32_t& X1, int32_t& Y1, int32_t& X2,
                         int32_t& Y2) override {
        rectangles << Call{mMap, {X1, Y1, X2, Y2}};
        if (!confirm) return false;
        X1 = answer.value(0);
        Y1 = answer.value(1);
        X2 = answer.value(2);
        Y2 = answer.value(3);
        return true;
    }
};

std::shared_ptr<cPlayer> MakePlayer(int32_t pid, const QString& name) {
    auto player = std::make_shared<cPlayer>();
    player->InitPlayer(pid);
    player->PlayerName = name;
    return player;
}

// Players 1 to 3 in this order; listsCarryCodes expects the player list to show them in this
// order, with their ids as codes.
void AddPlayers(cPlayers& players) {
    players.Add(MakePlayer(1, QStringLiteral("Lou")));
    players.Add(MakePlayer(2, QStringLiteral("Vic")));
    players.Add(MakePlayer(3, QStringLiteral("Sal")));
}

// Parameters as blank-separated numbers, "_" for an absent one.
void SetParmText(cCondition& condition, const QString& parms) {
    const QStringList items = parms.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] == QLatin1String("_")) {
            condition.SetParms(i, std::nullopt);
        } else {
            condition.SetParms(i, items[i].toDouble());
        }
    }
}

QString ParmText(const cCondition& condition) {
    QStringList items;
    for (int i = 0; i < cCondition::kParmCount; ++i) {
        std::optional<double> value = condition.Parms(i);
        // Seventeen significant digits print a double exactly, so values such as 12.75 or 1234.5
        // come back as typed.
        items << (value ? QString::number(*value, 'g', 17) : QStringLiteral("_"));
    }
    while (!items.isEmpty() && items.last() == QLatin1String("_")) items.removeLast();
    return items.join(QLatin1Char(' '));
}

// What a control shows: a box its text, a list its selected entry ("#none"
// when nothing is selected).
QString Shown(const QWidget* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
    if (auto* list = qobject_cast<const QComboBox*>(control)) {
        return list->currentIndex() < 0 ? QStringLiteral("#none") : list->currentText();
    }
    // Any other widget gives a marker that no expected value uses, so the comparison fails.
    return QStringLiteral("#unknown");
}

// How much the dialog has grown beyond its layout size for the font in use.
int Wider(const frmVictoryEdit& dialog) {
    // 288 by 279 is the size layoutAtSmallFont expects at a 6-point font, where both differences
    // are 0.
    return dialog.width() - 288;
}
int Taller(const frmVictoryEdit& dialog) {
    return dialog.height() - 279;
}

QWidget* Control(frmVictoryEdit& dialog, const QString& name) {
    auto* control = dialog.findChild<QWidget*>(name);
    // The warning names the missing control, so a failing table row shows which name was wrong.
    if (control == nullptr) qWarning("no control %s", qPrintable(name));
    return control;
}

// "name=value|name=value": every control shows its value.
void CheckShown(frmVictoryEdit& dialog, const QString& expected) {
    for (const QString& pair : expected.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        // Taking the section from field 1 to the end keeps any further '=' as part of the value.
        const QString value = pair.section(QLatin1Char('='), 1);
        QWidget* control = Control(dialog, name);
        // QVERIFY returns from this helper only, so the calling test goes on after the failure is
        // recorded.
        QVERIFY(control != nullptr);
        // Comparing the whole pair rather than the bare value puts the control name into the
        // failure message.
        QCOMPARE(name + QLatin1Char('=') + Shown(control), pair);
    }
}

// "name=value|...": types into boxes, chooses list entries by text ("#none"
// clears the selection).
void Enter(frmVictoryEdit& dialog, const QString& edits) {
    for (const QString& pair : edits.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        QWidget* control = Control(dialog, name);
        if (auto* box = qobject_cast<QLineEdit*>(control)) box->setText(value);
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            // An entry text that is not found also gives -1, so a misspelt value clears the
            // selection after the warning.
            const int index = value == QLatin1String("#none") ? -1 : list->findText(value);
            if (index < 0 && value != QLatin1String("#none"))
                qWarning("no entry %s", qPrintable(value));
            list->setCurrentIndex(index);
        }
    }
}

// Lists each entry as text=code, the code being the item data read as an integer.
QStringList Entries(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->itemText(i) + QLatin1Char('=') +
                       QString::number(list->itemData(i).toInt());
    }
    return entries;
}

}  // namespace

class TstFrmVictoryEdit : public QObject {
    Q_OBJECT

private:
    ScriptedPrompt mMapPrompt;
    // Passed as-is to Load and Edit, so the picker requests can be checked against this pointer.
    std::unique_ptr<VX_Map> mMap;
    cPlayers mPlayers;

private slots:
    // Runs once for the whole class, so mPlayers holds the same three players in every test. Tests
    // that need other players build their own list.
    void initTestCase() {
        mMap = std::make_unique<VX_Map>(TestCatalogue::Standard(), mMapPrompt);
        AddPlayers(mPlayers);
    }

    void addConditionOpensWithIncome() {
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        cCondition condition;
        // A default cCondition opens as the income type with the first player and an empty income
        // box. OK then writes type 1, player 1 and an income of 0, the empty box being read as 0.
        dialog.Load(condition, mPlayers, mMap.get());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Victory Condition"));
        CheckShown(dialog, QStringLiteral("cboType=Income Requirement|cboPlayer=Lou|txtIncome="));
        QCOMPARE(dialog.Description(),
                 QStringLiteral("Victory condition is satisfied when the player designated above "
                                "has an income exceeding the amount entered below."));
        // The description label shows exactly what Description returns.
        QCOMPARE(dialog.lblDescription()->text(), dialog.Description());

        ScriptedEditorPrompt prompt;
        prompt.ScriptDialog([](QDialog& shown) {
            static_cast<frmVictoryEdit&>(shown).PressOk();
            return shown.result();
        });
        QVERIFY(frmVictoryEdit::Edit(&condition, mPlayers, mMap.get(), picker, prompt, nullptr));
        QCOMPARE(prompt.DialogNames(), QStringList{QStringLiteral("frmVictoryEdit")});
        QCOMPARE(condition.VictoryType, 1);
        QCOMPARE(condition.PID, 1);
        QCOMPARE(condition.PlayerName, QStringLiteral("Lou"));
        QCOMPARE(ParmText(condition), QStringLiteral("0"));
    }

    // A screen reader names each field by its caption, not by its content.
    void captionsNameTheirFields_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::newRow("type") << "Condition Type:"
                              << "cboType";
        QTest::newRow("player") << "Player:"
                                << "cboPlayer";
        QTest::newRow("income") << "Income Requirement:"
                                << "txtIncome";
        QTest::newRow("class") << "Business Class:"
                               << "cboClass";
        QTest::newRow("range") << "Target Range:"
                               << "txtRange";
        QTest::newRow("target number") << "Target Number:"
                                       << "txtNR2";
    }
    // The label is found by its exact caption, and its buddy must be the named field.
    void captionsNameTheirFields() {
        QFETCH(QString, caption);
        QFETCH(QString, field);
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [&](QLabel* l) { return l->text() == caption; });
        QVERIFY(found != labels.end());
        QVERIFY((*found)->buddy() != nullptr);
        QCOMPARE((*found)->buddy()->objectName(), field);
    }

    // Rows give each list's entries as text=code and the entry chosen when Load gets nothing it
    // can use. The unit codes skip 6 and 10, so past position 5 the index and the code differ.
    // Only cboUnits3 carries the any-unit code 13.
    void listsCarryCodes_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("preselected");
        const QStringList industries{"Extortion=0", "Bootlegging=1",     "Entertainment=2",
                                     "Gambling=3",  "Troubleshooting=4", "Support=5",
                                     "{any}=6"};
        const QStringList units{"Thug=0",    "Pistol man=1", "Thompson man=2", "Terrorist=3",
                                "Sniper=4",  "Cadillac=5",   "Collector=7",    "Shotgun man=8",
                                "Hit man=9", "Thief=11",     "Godfather=12"};
        QTest::newRow("cboType")
            << "cboType" << QStringList{"Income Requirement=1",   "Number of Businesses Owned=2",
                                        "Loses Unit=3",           "Recruits Unit=4",
                                        "Market Share Exceeds=5", "Business Placement=6",
                                        "Unit Location=7",        "# Businesses in square=8",
                                        "Attrition of Units=9"}
            << "Number of Businesses Owned";
        QTest::newRow("cboPlayer")
            << "cboPlayer" << QStringList{"Lou=1", "Vic=2", "Sal=3"} << "Lou";
        QTest::newRow("cboClass") << "cboClass"
                                  << QStringList{"Slum=1", "Middle=2", "Center=3", "{any}=4"}
                                  << "{any}";
        for (const char* name : {"cboBusiness1", "cboBusiness2", "cboBusiness3"}) {
            QTest::newRow(name) << name << industries << "Bootlegging";
        }
        for (const char* name : {"cboUnits1", "cboUnits2", "cboUnits4"}) {
            QTest::newRow(name) << name << units << "Pistol man";
        }
        QTest::newRow("cboUnits3")
            << "cboUnits3" << (units + QStringList{"<any unit>=13"}) << "Pistol man";
    }
    // A condition of a type outside 1..9 shows every default.
    void listsCarryCodes() {
        QFETCH(QString, list);
        QFETCH(QStringList, entries);
        QFETCH(QString, preselected);
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        cCondition condition;
        condition.VictoryType = 0;
        // PID 99 matches no player, so the first player stays chosen as well.
        condition.PID = 99;
        dialog.Load(condition, mPlayers, mMap.get());
        auto* combo = dialog.findChild<QComboBox*>(list);
        QVERIFY(combo != nullptr);
        QVERIFY(!combo->isEditable());
        QCOMPARE(Entries(combo), entries);
        QCOMPARE(Shown(combo), preselected);
    }

    void defaultTexts() {
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        cCondition condition;
        // Type 3 loads only its unit list, so every box here shows its built-in default, in the
        // money and percent formats.
        condition.VictoryType = 3;
        dialog.Load(condition, mPlayers, mMap.get());
        CheckShown(dialog,
                   QStringLiteral("txtIncome=$1,000,000|txtNR1=15|txtMkShare=50%|txtRange=8|"
                                  "txtXVal=0|txtYVal=0|txtX1Val=0|txtY1Val=0|txtX2Val=0|"
                                  "txtY2Val=0|txtNR=3|txtNR2=3"));
    }

    void loadType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("parms");
        QTest::addColumn<QString>("shown");
        // Each row gives the type, the stored parameters, and what the controls show besides the
        // second player. An absent parameter reads as 0 for a list, so "2 absent" selects the
        // code-0 industry. A code a list lacks keeps its preselection: 9 in the industry list, 13
        // in cboUnits1 and 0 in the class list ("6 absent") all do.
        QTest::newRow("1 income") << 1 << "2500000"
                                  << "cboType=Income Requirement|txtIncome=2500000";
        QTest::newRow("1 fraction") << 1 << "1234.5"
                                    << "txtIncome=1234.5";
        QTest::newRow("1 absent") << 1 << ""
                                  << "txtIncome=";
        QTest::newRow("2 businesses")
            << 2 << "15 3"
            << "cboType=Number of Businesses Owned|txtNR1=15|cboBusiness1=Gambling";
        QTest::newRow("2 any industry") << 2 << "7 6"
                                        << "txtNR1=7|cboBusiness1={any}";
        QTest::newRow("2 absent") << 2 << ""
                                  << "txtNR1=|cboBusiness1=Extortion";
        QTest::newRow("2 unknown industry") << 2 << "4 9"
                                            << "txtNR1=4|cboBusiness1=Bootlegging";
        QTest::newRow("3 loses") << 3 << "12"
                                 << "cboType=Loses Unit|cboUnits1=Godfather";
        QTest::newRow("3 any unit not offered") << 3 << "13"
                                                << "cboUnits1=Pistol man";
        QTest::newRow("4 recruits") << 4 << "7"
                                    << "cboType=Recruits Unit|cboUnits2=Collector";
        QTest::newRow("5 share") << 5 << "50 2"
                                 << "cboType=Market Share Exceeds|txtMkShare=50%|"
                                    "cboBusiness2=Entertainment";
        QTest::newRow("5 zero") << 5 << "0 6"
                                << "txtMkShare=%|cboBusiness2={any}";
        QTest::newRow("5 absent") << 5 << ""
                                  << "txtMkShare=%";
        // Market share loads rounded half to even, so 12.5 shows as 12% and 33.7 as 34%. Zero and
        // absent both show only the percent sign.
        QTest::newRow("5 fraction half even") << 5 << "12.5 1"
                                              << "txtMkShare=12%";
        QTest::newRow("5 fraction up") << 5 << "33.7 1"
                                       << "txtMkShare=34%";
        QTest::newRow("6 slum") << 6 << "1"
                                << "cboType=Business Placement|cboClass=Slum";
        QTest::newRow("6 any") << 6 << "4"
                               << "cboClass={any}";
        QTest::newRow("6 absent keeps any") << 6 << ""
                                            << "cboClass={any}";
        QTest::newRow("7 location")
            << 7 << "10 12 5 13"
            << "cboType=Unit Location|txtXVal=10|txtYVal=12|txtRange=5|cboUnits3=<any unit>";
        QTest::newRow("7 absent") << 7 << ""
                                  << "txtXVal=|txtYVal=|txtRange=|cboUnits3=Thug";
        QTest::newRow("8 square")
            << 8 << "2 3 5 6 4 9"
            << "cboType=# Businesses in square|txtX1Val=2|txtY1Val=3|txtX2Val=5|txtY2Val=6|"
               "cboBusiness3=Troubleshooting|txtNR=9";
        // Coordinates and the target number show as stored, without rounding: -2.5 and 2.25 stay
        // fractional.
        QTest::newRow("8 negative") << 8 << "-1 0 -2.5 0 6 1"
                                    << "txtX1Val=-1|txtX2Val=-2.5";
        QTest::newRow("9 attrition") << 9 << "4 1"
                                     << "cboType=Attrition of Units|cboUnits4=Sniper|txtNR2=1";
        QTest::newRow("9 as text") << 9 << "0 2.25"
                                   << "cboUnits4=Thug|txtNR2=2.25";
        QTest::newRow("9 absent") << 9 << ""
                                  << "txtNR2=";
        // Only the condition's own type is loaded; other panels keep their defaults.
        QTest::newRow("other panels default")
            << 3 << "12 99 99 99 99 99"
            << "txtIncome=$1,000,000|txtNR1=15|txtMkShare=50%|txtXVal=0|txtNR=3|txtNR2=3|"
               "cboBusiness1=Bootlegging|cboUnits4=Pistol man";
        // Type 12 is outside 1..9, so the type list keeps index 1 and that panel keeps its
        // defaults.
        QTest::newRow("unknown type keeps list index 1")
            << 12 << "5 5"
            << "cboType=Number of Businesses Owned|txtNR1=15|cboBusiness1=Bootlegging";
    }
    void loadType() {
        QFETCH(int, type);
        QFETCH(QString, parms);
        QFETCH(QString, shown);
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        cCondition condition;
        condition.VictoryType = type;
        condition.PID = 2;
        SetParmText(condition, parms);
        dialog.Load(condition, mPlayers, mMap.get());
        CheckShown(dialog, QStringLiteral("cboPlayer=Vic|") + shown);
        const int k = dialog.cboType()->currentIndex();
        // Whatever type was loaded, the panel at the type list's current index must be visible.
        QVERIFY(!dialog.picFrame(k)->isHidden());
    }

    void writeType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("parms");
        // Each row gives the stored type and parameters, the edits typed before OK, and the type
        // and parameters Edit must write; the player is always the third one. The income box drops
        // the dollar sign and commas before reading its leading number, so "$1,5 00abc" gives 1500
        // with the blank skipped. Other boxes keep the comma, so "1,000" gives 1. A cleared list
        // writes code 0.
        QTest::newRow("1 money text") << 1 << ""
                                      << "txtIncome=$2,500,000" << 1 << "2500000";
        QTest::newRow("1 empty") << 1 << "5"
                                 << "txtIncome=" << 1 << "0";
        QTest::newRow("1 leading number") << 1 << ""
                                          << "txtIncome=$1,5 00abc" << 1 << "1500";
        QTest::newRow("2 businesses") << 2 << ""
                                      << "txtNR1=20|cboBusiness1=Support" << 2 << "20 5";
        QTest::newRow("2 comma not removed") << 2 << ""
                                             << "txtNR1=1,000|cboBusiness1={any}" << 2 << "1 6";
        QTest::newRow("2 no industry chosen") << 2 << ""
                                              << "txtNR1=x|cboBusiness1=#none" << 2 << "0 0";
        QTest::newRow("3 loses") << 3 << ""
                                 << "cboUnits1=Hit man" << 3 << "9";
        QTest::newRow("4 recruits") << 4 << ""
                                    << "cboUnits2=Thief" << 4 << "11";
        // Market share drops the percent sign and keeps fractions when writing, unlike when
        // loading.
        QTest::newRow("5 percent") << 5 << ""
                                   << "txtMkShare=50%|cboBusiness2=Gambling" << 5 << "50 3";
        QTest::newRow("5 fraction kept") << 5 << ""
                                         << "txtMkShare=12.75 %" << 5 << "12.75 0";
        QTest::newRow("6 any district") << 6 << ""
                                        << "cboClass={any}" << 6 << "4";
        QTest::newRow("6 slum") << 6 << ""
                                << "cboClass=Slum" << 6 << "1";
        QTest::newRow("7 location")
            << 7 << ""
            << "txtXVal=10|txtYVal=12|txtRange=-3|cboUnits3=<any unit>" << 7 << "10 12 -3 13";
        QTest::newRow("7 absent loads empty") << 7 << ""
                                              << "" << 7 << "0 0 0 0";
        // Type 8 writes X1, Y1, X2, Y2, the industry code and the count, in that order. "&H10"
        // reads as 16, and "1 2" in the count box reads as 12.
        QTest::newRow("8 square") << 8 << ""
                                  << "txtX1Val=2|txtY1Val=&H10|txtX2Val=5.5|txtY2Val=6|"
                                     "cboBusiness3=Extortion|txtNR=1 2"
                                  << 8 << "2 16 5.5 6 0 12";
        QTest::newRow("9 attrition") << 9 << ""
                                     << "cboUnits4=Cadillac|txtNR2=2" << 9 << "5 2";
        // Switching type writes the new type's parameters and keeps the rest.
        QTest::newRow("switch to 3 keeps the rest")
            << 8 << "1 2 3 4 5 6 7 8"
            << "cboType=Loses Unit|cboUnits1=Thug" << 3 << "0 2 3 4 5 6 7 8";
        // Switching from type 3 to income writes the income box's default of $1,000,000 as
        // 1000000. A switch to location writes that panel's defaults: 0, 0, range 8 and unit code
        // 1.
        QTest::newRow("switch loses to income") << 3 << "12"
                                                << "cboType=Income Requirement" << 1 << "1000000";
        QTest::newRow("switch new to location") << 1 << ""
                                                << "cboType=Unit Location" << 7 << "0 0 8 1";
        // Placement writes only its class code, default 4, over parameter 0, so the stored 3 stays
        // second.
        QTest::newRow("switch to placement") << 2 << "15 3"
                                             << "cboType=Business Placement" << 6 << "4 3";
        // With no type chosen the type becomes 0 and all stored parameters stay as they were.
        QTest::newRow("no type chosen") << 5 << "50 1 9"
                                        << "cboType=#none" << 0 << "50 1 9";
        // Unchanged fields write back what was loaded.
        QTest::newRow("round trip 1") << 1 << "750000"
                                      << "" << 1 << "750000";
        QTest::newRow("round trip 2") << 2 << "15 3"
                                      << "" << 2 << "15 3";
        QTest::newRow("round trip 3") << 3 << "12"
                                      << "" << 3 << "12";
        QTest::newRow("round trip 4") << 4 << "0"
                                      << "" << 4 << "0";
        QTest::newRow("round trip 5") << 5 << "50 6"
                                      << "" << 5 << "50 6";
        // 50.4 loads as 50% and so writes back as 50.
        QTest::newRow("round trip 5 rounds") << 5 << "50.4 6"
                                             << "" << 5 << "50 6";
        QTest::newRow("round trip 6") << 6 << "2"
                                      << "" << 6 << "2";
        QTest::newRow("round trip 7") << 7 << "10 12 8 13"
                                      << "" << 7 << "10 12 8 13";
        QTest::newRow("round trip 8") << 8 << "2 2 5 6 6 3"
                                      << "" << 8 << "2 2 5 6 6 3";
        QTest::newRow("round trip 9") << 9 << "4 1"
                                      << "" << 9 << "4 1";
    }
    void writeType() {
        QFETCH(int, type);
        QFETCH(QString, stored);
        QFETCH(QString, edits);
        QFETCH(int, written);
        QFETCH(QString, parms);
        ScriptedPicker picker;
        cCondition condition;
        condition.VictoryType = type;
        condition.PID = 3;
        SetParmText(condition, stored);
        ScriptedEditorPrompt prompt;
        // The script types the row's edits into the shown dialog and presses OK, so Edit returns
        // true for every row.
        prompt.ScriptDialog([&edits](QDialog& shown) {
            auto& dialog = static_cast<frmVictoryEdit&>(shown);
            Enter(dialog, edits);
            dialog.PressOk();
            return dialog.result();
        });
        QVERIFY(frmVictoryEdit::Edit(&condition, mPlayers, mMap.get(), picker, prompt, nullptr));
        QCOMPARE(condition.VictoryType, written);
        QCOMPARE(condition.PID, 3);
        // PID 3 resolves to the third player, whose name is copied into the condition.
        QCOMPARE(condition.PlayerName, QStringLiteral("Sal"));
        QCOMPARE(ParmText(condition), parms);
    }

    // List codes are stored as whole numbers, box numbers as doubles.
    void writesPlayerChosen() {
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        cCondition condition;
        dialog.Load(condition, mPlayers, mMap.get());
        Enter(dialog, QStringLiteral("cboPlayer=Vic"));
        dialog.Apply(condition);
        QCOMPARE(condition.PID, 2);
        QCOMPARE(condition.PlayerName, QStringLiteral("Vic"));
        // Clearing the player list writes PID 0 and an empty name rather than keeping the previous
        // player.
        Enter(dialog, QStringLiteral("cboPlayer=#none"));
        dialog.Apply(condition);
        QCOMPARE(condition.PID, 0);
        QCOMPARE(condition.PlayerName, QString());
    }

    void noPlayers() {
        ScriptedPicker picker;
        cPlayers none;
        cCondition condition;
        condition.PID = 4;
        condition.PlayerName = QStringLiteral("Gone");
        ScriptedEditorPrompt prompt;
        // With an empty player list the player list must be empty with no selection. The script
        // rejects otherwise, so Edit returning true also proves that state. OK then clears the
        // stored PID 4 and its name.
        prompt.ScriptDialog([](QDialog& shown) {
            auto& dialog = static_cast<frmVictoryEdit&>(shown);
            if (dialog.cboPlayer()->count() != 0 || dialog.cboPlayer()->currentIndex() != -1) {
                return int(QDialog::Rejected);
            }
            dialog.PressOk();
            return dialog.result();
        });
        QVERIFY(frmVictoryEdit::Edit(&condition, none, mMap.get(), picker, prompt, nullptr));
        QCOMPARE(condition.PID, 0);
        QCOMPARE(condition.PlayerName, QString());
    }

    void unknownPlayerKeepsFirst() {
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        cCondition condition;
        condition.PID = 42;
        // PID 42 matches no entry, so the first player stays selected.
        dialog.Load(condition, mPlayers, mMap.get());
        CheckShown(dialog, QStringLiteral("cboPlayer=Lou"));
    }

    void playerNameIsACopy() {
        ScriptedPicker picker;
        cPlayers players;
        players.Add(MakePlayer(1, QStringLiteral("Lou")));
        cCondition condition;
        auto confirm = [](QDialog& shown) {
            static_cast<frmVictoryEdit&>(shown).PressOk();
            return shown.result();
        };
        ScriptedEditorPrompt prompt;
        prompt.ScriptDialog(confirm);
        QVERIFY(frmVictoryEdit::Edit(&condition, players, mMap.get(), picker, prompt, nullptr));
        // The name was copied when the condition was written, so renaming the player changes
        // nothing until the condition is edited again.
        players.Item(1)->PlayerName = QStringLiteral("Lucky Lou");
        QCOMPARE(condition.PlayerName, QStringLiteral("Lou"));
        prompt.ScriptDialog(confirm);
        QVERIFY(frmVictoryEdit::Edit(&condition, players, mMap.get(), picker, prompt, nullptr));
        QCOMPARE(condition.PlayerName, QStringLiteral("Lucky Lou"));
    }

    void endings_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("resultText");
        QTest::newRow("ok") << "ok" << true << "Ok";
        // The Enter key ends like OK. Escape, the close box and both cancel routes end as Cancel.
        QTest::newRow("enter") << "enter" << true << "Ok";
        QTest::newRow("cancel") << "cancel" << false << "Cancel";
        QTest::newRow("cancel button") << "cancel button" << false << "Cancel";
        QTest::newRow("escape") << "escape" << false << "Cancel";
        QTest::newRow("close box") << "close" << false << "Cancel";
    }
    // Fields changed and then left by anything but OK leave the condition as it was.
    void endings() {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        QFETCH(QString, resultText);
        ScriptedPicker picker;
        cCondition condition;
        condition.VictoryType = 2;
        condition.PID = 1;
        condition.PlayerName = QStringLiteral("Lou");
        SetParmText(condition, QStringLiteral("15 3"));
        // Entry gives the condition's stored line, used below to prove that nothing changed.
        const QString before = condition.Entry();
        QString ended;
        ScriptedEditorPrompt prompt;
        prompt.ScriptDialog([&](QDialog& shown) {
            auto& dialog = static_cast<frmVictoryEdit&>(shown);
            // Shown as the modal dialog would be: Enter and the close box act
            // only on a visible window.
            dialog.show();
            // The edits switch to type 7, choose the second player and set X to 9 before the
            // ending runs.
            Enter(dialog, QStringLiteral("cboType=Unit Location|cboPlayer=Vic|txtXVal=9"));
            if (how == QLatin1String("ok")) dialog.PressOk();
            if (how == QLatin1String("cancel")) dialog.PressCancel();
            if (how == QLatin1String("cancel button")) dialog.cmdCancel()->click();
            if (how == QLatin1String("enter") || how == QLatin1String("escape")) {
                // Return and Escape reach the dialog as key press events, as a typed key would.
                QKeyEvent press(QEvent::KeyPress,
                                how == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape,
                                Qt::NoModifier);
                QApplication::sendEvent(&dialog, &press);
            }
            if (how == QLatin1String("close")) dialog.close();
            ended = dialog.ResultText();
            return dialog.result();
        });
        QCOMPARE(frmVictoryEdit::Edit(&condition, mPlayers, mMap.get(), picker, prompt, nullptr),
                 confirmed);
        QCOMPARE(ended, resultText);
        if (confirmed) {
            // Type 7 and player 2, then X 9, Y 0, and the panel's default range 8 and unit code 1.
            QCOMPARE(condition.Entry(), QStringLiteral("VCOND 7 2 9 0 8 1\r\n"));
            QCOMPARE(condition.PlayerName, QStringLiteral("Vic"));
        } else {
            QCOMPARE(condition.Entry(), before);
            QCOMPARE(condition.PlayerName, QStringLiteral("Lou"));
        }
    }

    void nullConditionShowsNothing() {
        ScriptedPicker picker;
        ScriptedEditorPrompt prompt;
        // A null condition makes Edit return false without showing any dialog.
        QVERIFY(!frmVictoryEdit::Edit(nullptr, mPlayers, mMap.get(), picker, prompt, nullptr));
        QVERIFY(prompt.DialogNames().isEmpty());
    }

    void showPanel_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("ending");
        // k is the panel index, one less than the type code. Rows -1 and 9 name no panel and leave
        // only the opening sentence.
        QTest::newRow("0") << 0 << "has an income exceeding the amount entered below.";
        QTest::newRow("1") << 1
                           << "has obtained the given number of businesses in the selected "
                              "business segment.";
        QTest::newRow("2") << 2 << "no longer has any units of the type specified below.";
        QTest::newRow("3") << 3 << "has acquired the unit type below.";
        QTest::newRow("4") << 4
                           << "obtains the target market share in the selected business segment.";
        QTest::newRow("5") << 5
                           << "places an appropriate business in the designated neighborhood "
                              "class.";
        QTest::newRow("6") << 6
                           << "places an appropriate unit within the given range of the target "
                              "location.";
        QTest::newRow("7") << 7
                           << "places a sufficient number of businesses within the target "
                              "rectangle.";
        QTest::newRow("8") << 8 << "has been reduced to the target number of specified unit types.";
        QTest::newRow("none") << -1 << "";
        QTest::newRow("past the end") << 9 << "";
    }
    void showPanel() {
        QFETCH(int, k);
        QFETCH(QString, ending);
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        dialog.ShowPanel(k);
        QCOMPARE(dialog.Description(), kStart + ending);
        // Only the chosen panel is shown and enabled. The others sit at x -133, left of the
        // dialog, and every panel's y and width follow the font growth.
        for (int i = 0; i < frmVictoryEdit::kPanelCount; ++i) {
            QFrame* panel = dialog.picFrame(i);
            const bool chosen = i == k;
            QCOMPARE(!panel->isHidden(), chosen);
            QCOMPARE(panel->isEnabled(), chosen);
            QCOMPARE(panel->geometry(),
                     QRect(chosen ? 16 : -133, 128 + Taller(dialog), 257 + Wider(dialog), 113));
            QCOMPARE(panel->frameShape(), QFrame::NoFrame);
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(panel->palette().color(QPalette::Window), QColor(192, 192, 192));
        }
        // Indexes outside the panels give no frame at all.
        QVERIFY(dialog.picFrame(-1) == nullptr);
        QVERIFY(dialog.picFrame(9) == nullptr);
    }

    void choosingTypeShowsItsPanel() {
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        cCondition condition;
        condition.VictoryType = 3;
        dialog.Load(condition, mPlayers, mMap.get());
        QVERIFY(!dialog.picFrame(2)->isHidden());
        // Loading type 3 showed panel 2. Choosing index 6 swaps to panel 6, whose fields show
        // defaults because Load filled only type 3's panel.
        dialog.cboType()->setCurrentIndex(6);
        QVERIFY(!dialog.picFrame(6)->isHidden());
        QVERIFY(dialog.picFrame(2)->isHidden());
        CheckShown(dialog, QStringLiteral("txtXVal=0|txtYVal=0|txtRange=8|cboUnits3=Pistol man"));
        QVERIFY(dialog.Description().endsWith(QStringLiteral("range of the target location.")));
    }

    void pickPoint_data() {
        QTest::addColumn<QString>("texts");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("after");
        // The boxes are read as numbers rounded half to even before the picker is asked: 2.5 gives
        // 2, 3.5 gives 4, "x" gives 0, "1e1" gives 10 and -0.5 gives 0. A confirmed pick writes
        // 30, 40 and 5 into the boxes, while a cancelled one leaves the text as typed.
        QTest::newRow("confirmed") << "12 7 8" << true << "12 7 8"
                                   << "30 40 5";
        QTest::newRow("cancelled") << "12 7 8" << false << "12 7 8"
                                   << "12 7 8";
        QTest::newRow("rounded half even") << "2.5 3.5 x" << true << "2 4 0"
                                           << "30 40 5";
        QTest::newRow("text without number") << "abc 1e1 -0.5" << false << "0 10 0"
                                             << "abc 1e1 -0.5";
        QTest::newRow("32-bit ends")
            << "2147483647 -2147483648 0" << true << "2147483647 -2147483648 0"
            << "30 40 5";
        // A value outside the 32-bit range skips the picker and leaves the boxes alone;
        // 2147483647.5 counts as outside because it rounds to 2147483648.
        QTest::newRow("too large") << "2147483648 1 1" << true << ""
                                   << "2147483648 1 1";
        QTest::newRow("rounds past the end") << "1 2147483647.5 1" << true << ""
                                             << "1 2147483647.5 1";
        QTest::newRow("too small") << "1 1 -2147483649" << true << ""
                                   << "1 1 -2147483649";
    }
    void pickPoint() {
        QFETCH(QString, texts);
        QFETCH(bool, confirm);
        QFETCH(QString, asked);
        QFETCH(QString, after);
        ScriptedPicker picker;
        picker.confirm = confirm;
        picker.answer = {30, 40, 5};
        frmVictoryEdit dialog(picker);
        cCondition condition;
        condition.VictoryType = 7;
        dialog.Load(condition, mPlayers, mMap.get());
        const QStringList in = texts.split(QLatin1Char(' '));
        dialog.txtXVal()->setText(in[0]);
        dialog.txtYVal()->setText(in[1]);
        dialog.txtRange()->setText(in[2]);
        dialog.cmdSetPoint()->click();
        // Only the point picker may be asked.
        QVERIFY(picker.rectangles.isEmpty());
        if (asked.isEmpty()) {
            QVERIFY(picker.points.isEmpty());
        } else {
            QCOMPARE(picker.points.size(), 1);
            QCOMPARE(picker.points[0].map, mMap.get());
            QStringList values;
            for (int32_t v : picker.points[0].values) values << QString::number(v);
            QCOMPARE(values.join(QLatin1Char(' ')), asked);
        }
        QCOMPARE(QStringList({dialog.txtXVal()->text(), dialog.txtYVal()->text(),
                              dialog.txtRange()->text()})
                     .join(QLatin1Char(' ')),
                 after);
    }

    void pickRectangle_data() {
        QTest::addColumn<QString>("texts");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("after");
        QTest::newRow("confirmed") << "0 0 0 0" << true << "0 0 0 0"
                                   << "2 3 -1 9";
        QTest::newRow("cancelled") << "5 6 7 8" << false << "5 6 7 8"
                                   << "5 6 7 8";
        // "10px" reads as its leading 10 and "&H1F" as 31. 9e9 is beyond 32 bits, so the picker is
        // not asked.
        QTest::newRow("leading numbers") << "4.5 5.5 10px &H1F" << true << "4 6 10 31"
                                         << "2 3 -1 9";
        QTest::newRow("out of range") << "1 2 3 9e9" << true << ""
                                      << "1 2 3 9e9";
    }
    void pickRectangle() {
        QFETCH(QString, texts);
        QFETCH(bool, confirm);
        QFETCH(QString, asked);
        QFETCH(QString, after);
        ScriptedPicker picker;
        picker.confirm = confirm;
        picker.answer = {2, 3, -1, 9};
        frmVictoryEdit dialog(picker);
        cCondition condition;
        condition.VictoryType = 8;
        dialog.Load(condition, mPlayers, mMap.get());
        const QStringList in = texts.split(QLatin1Char(' '));
        QList<QLineEdit*> boxes{dialog.txtX1Val(), dialog.txtY1Val(), dialog.txtX2Val(),
                                dialog.txtY2Val()};
        for (int i = 0; i < 4; ++i) boxes[i]->setText(in[i]);
        dialog.cmdSetRect()->click();
        // Only the rectangle picker may be asked.
        QVERIFY(picker.points.isEmpty());
        if (asked.isEmpty()) {
            QVERIFY(picker.rectangles.isEmpty());
        } else {
            QCOMPARE(picker.rectangles.size(), 1);
            QCOMPARE(picker.rectangles[0].map, mMap.get());
            QStringList values;
            for (int32_t v : picker.rectangles[0].values) values << QString::number(v);
            QCOMPARE(values.join(QLatin1Char(' ')), asked);
        }
        QStringList shown;
        for (QLineEdit* box : boxes) shown << box->text();
        QCOMPARE(shown.join(QLatin1Char(' ')), after);
    }

    // With a font as small as the layout was made for, every control stands
    // exactly where the layout puts it.
    void layoutAtSmallFont() {
        const QFont before = QApplication::font();
        QFont small = before;
        small.setPointSize(6);
        // The small font is in force only while the dialog is built, so the geometry checked below
        // is the one computed at construction.
        QApplication::setFont(small);
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        QApplication::setFont(before);
        QCOMPARE(dialog.size(), QSize(288, 279));
        QCOMPARE(dialog.cboType()->geometry(), QRect(105, 10, 153, 21));
        QCOMPARE(dialog.cboPlayer()->geometry(), QRect(105, 45, 153, 21));
        QCOMPARE(dialog.lblDescription()->geometry(), QRect(8, 80, 265, 41));
        // Panel 1 stands at x 16, the chosen position, and panel 0 at -133, the hidden position.
        QCOMPARE(dialog.picFrame(1)->geometry(), QRect(16, 128, 257, 113));
        QCOMPARE(dialog.picFrame(0)->geometry(), QRect(-133, 128, 257, 113));
        QCOMPARE(dialog.cmdOK()->geometry(), QRect(42, 248, 76, 26));
        QCOMPARE(dialog.cmdCancel()->geometry(), QRect(160, 248, 76, 26));
    }

    // A larger font grows the dialog to the right and below just enough.
    void geometry() {
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        // dx and dy are the growth over the 288 by 279 layout, and neither may be negative.
        const int dx = Wider(dialog);
        const int dy = Taller(dialog);
        QVERIFY(dx >= 0);
        QVERIFY(dy >= 0);
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
        // The buttons move right by half of dx, which keeps the pair centred, and down by the full
        // dy.
        QCOMPARE(dialog.cmdOK()->geometry(), QRect(42 + dx / 2, 248 + dy, 76, 26));
        QCOMPARE(dialog.cmdCancel()->geometry(), QRect(160 + dx / 2, 248 + dy, 76, 26));
        QVERIFY(dialog.cmdOK()->isDefault());
        QVERIFY(!dialog.cmdCancel()->autoDefault());
        QCOMPARE(dialog.cboType()->y(), 10);
        QCOMPARE(dialog.cboPlayer()->y(), 45);
        QVERIFY(dialog.cboType()->x() >= 105);
        QVERIFY(dialog.cboType()->geometry().right() < dialog.width());
        QCOMPARE(dialog.lblDescription()->pos(), QPoint(8, 80));
        QCOMPARE(dialog.lblDescription()->width(), 265 + dx);
        QVERIFY(dialog.lblDescription()->wordWrap());
        // The field widths stay fixed whatever the font; only the dialog, the description and the
        // panels widen.
        QCOMPARE(dialog.txtIncome()->width(), 97);
        QCOMPARE(dialog.txtNR1()->width(), 57);
        QCOMPARE(dialog.txtMkShare()->width(), 57);
        QCOMPARE(dialog.txtXVal()->width(), 46);
        QCOMPARE(dialog.txtRange()->width(), 57);
        QCOMPARE(dialog.txtNR()->width(), 97);
        QCOMPARE(dialog.txtNR2()->width(), 49);
        QCOMPARE(dialog.cmdSetPoint()->size(), QSize(19, 19));
        QCOMPARE(dialog.cmdSetRect()->size(), QSize(19, 19));
        QCOMPARE(dialog.cmdSetPoint()->text(), QStringLiteral("..."));
        QCOMPARE(dialog.txtIncome()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            // Only txt and cbo fields inside the panels are checked; controls placed on the dialog
            // itself are skipped.
            if (w->parentWidget() == &dialog || w->parentWidget() == nullptr) continue;
            if (!w->objectName().startsWith(QLatin1String("txt")) &&
                !w->objectName().startsWith(QLatin1String("cbo"))) {
                continue;
            }
            // Every field lies inside its panel.
            QVERIFY2(w->parentWidget()->rect().contains(w->geometry()),
                     qPrintable(w->objectName()));
        }
    }

    // At the default font every caption, list entry and description fits its control.
    void textsFit() {
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // The description is word-wrapped, so it is checked separately for each panel below.
            if (label == dialog.lblDescription()) continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            QVERIFY2(label->height() >= label->fontMetrics().height(), qPrintable(label->text()));
        }
        for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
            // The player list is skipped because its entries come from the player data.
            if (list == dialog.cboPlayer()) continue;
            QVERIFY2(list->width() >= list->sizeHint().width(), qPrintable(list->objectName()));
        }
        // k -1 covers the description with no panel. Each text must fit the label's height and end
        // above the panels.
        for (int k = -1; k < frmVictoryEdit::kPanelCount; ++k) {
            dialog.ShowPanel(k);
            QLabel* description = dialog.lblDescription();
            QVERIFY2(description->heightForWidth(description->width()) <= description->height(),
                     qPrintable(description->text()));
            QVERIFY(description->geometry().bottom() < dialog.picFrame(0)->y());
        }
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()),
                     qPrintable(button->objectName()));
        }
    }

    void objectNames() {
        ScriptedPicker picker;
        frmVictoryEdit dialog(picker);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmVictoryEdit"));
        const QList<QWidget*> controls{
            dialog.cboType(),      dialog.cboPlayer(), dialog.lblDescription(),
            dialog.txtIncome(),    dialog.txtNR1(),    dialog.cboBusiness1(),
            dialog.cboUnits1(),    dialog.cboUnits2(), dialog.txtMkShare(),
            dialog.cboBusiness2(), dialog.cboClass(),  dialog.txtXVal(),
            dialog.txtYVal(),      dialog.txtRange(),  dialog.cboUnits3(),
            dialog.cmdSetPoint(),  dialog.txtX1Val(),  dialog.txtY1Val(),
            dialog.txtX2Val(),     dialog.txtY2Val(),  dialog.cmdSetRect(),
            dialog.cboBusiness3(), dialog.txtNR(),     dialog.txtNR2(),
            dialog.cboUnits4()};
        const QStringList names{
            "cboType",      "cboPlayer",    "lblDescription", "txtIncome",  "txtNR1",
            "cboBusiness1", "cboUnits1",    "cboUnits2",      "txtMkShare", "cboBusiness2",
            "cboClass",     "txtXVal",      "txtYVal",        "txtRange",   "cboUnits3",
            "cmdSetPoint",  "txtX1Val",     "txtY1Val",       "txtX2Val",   "txtY2Val",
            "cmdSetRect",   "cboBusiness3", "txtNR",          "txtNR2",     "cboUnits4"};
        for (int i = 0; i < controls.size(); ++i) QCOMPARE(controls[i]->objectName(), names[i]);
        // Each panel is named picFrame followed by its index and carries a non-empty accessible
        // name.
        for (int k = 0; k < frmVictoryEdit::kPanelCount; ++k) {
            QCOMPARE(dialog.picFrame(k)->objectName(), QStringLiteral("picFrame%1").arg(k));
            QVERIFY(!dialog.picFrame(k)->accessibleName().isEmpty());
        }
        // The fields sit on the panel of their type.
        QCOMPARE(dialog.txtIncome()->parentWidget(), dialog.picFrame(0));
        QCOMPARE(dialog.cmdSetPoint()->parentWidget(), dialog.picFrame(6));
        QCOMPARE(dialog.cmdSetRect()->parentWidget(), dialog.picFrame(7));
        QCOMPARE(dialog.cboUnits4()->parentWidget(), dialog.picFrame(8));
    }
};

QTEST_MAIN(TstFrmVictoryEdit)
#include "tst_frm_victory_edit.moc"
