/*
 * Tests the unit editing dialog frmUnit against a scripted prompt and a two-player list that init
 * rebuilds before every test function. Most tests build the dialog directly and call Load to fill
 * the owner list, name box, type list and two check boxes from a cUnit. They then drive the
 * controls and read the outcome back through PressOk, LastResult and Apply. The tests of the
 * static Edit entry point instead hand the dialog to ScriptedEditorPrompt, whose script acts on
 * the shown dialog and returns its result code. Each ending is checked for whether the unit is
 * written, marked deleted with Owner -1, or left as it was.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "ScriptedEditorPrompt.h"
#include "cPlayers.h"
#include "cUnit.h"
#include "frmUnit.h"

namespace {

// Owner value that makes Load treat the unit as new: the Delete button is disabled and an owner is
// proposed in its place.
constexpr int16_t kNewUnit = -1;

// With an empty name the player keeps whatever name InitPlayer gave it, so the owner list shows
// that default text for it.
void AddPlayer(cPlayers& players, int pid, const QString& name = QString()) {
    auto player = std::make_shared<cPlayer>();
    player->InitPlayer(pid);
    if (!name.isEmpty()) player->PlayerName = name;
    players.Add(player);
}

// Collects every entry text in list order so a whole list can be checked with one comparison.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// A placed unit owned by the second player. X and Y have no control in the dialog, so
// confirmsFields checks that they come back unchanged.
cUnit ExistingUnit() {
    cUnit unit;
    unit.UnitType = 7;
    unit.Owner = 2;
    unit.X = 10;
    unit.Y = 4;
    unit.Salary = true;
    unit.UnitName = QStringLiteral("Fast Eddie");
    return unit;
}

// Joins every field into one line so a single comparison reports any field that changed, X and Y
// included.
QString Describe(const cUnit& u) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(u.UnitType)
        .arg(u.Owner)
        .arg(u.X)
        .arg(u.Y)
        .arg(u.Salary)
        .arg(u.Stationary)
        .arg(u.UnitName);
}

}  // namespace

// Registers the result enum with the meta-type system so applyResults_data can use it as a column
// type.
Q_DECLARE_METATYPE(frmUnit::Result)

class TestFrmUnit : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so every test starts with a fresh prompt and exactly players
    // 1 and 2, even after newUnitWithoutPlayerOne has removed player 1.
    void init();

    void layout();
    void textsFitTheirControls();
    void loadsNewUnit();
    void newUnitWithoutPlayerOne();
    void loadsExistingUnit();
    void confirmsFields_data();
    void confirmsFields();
    void applyResults_data();
    void applyResults();
    void endings_data();
    void endings();

private:
    cPlayers mPlayers;
    std::unique_ptr<ScriptedEditorPrompt> mPrompt;
};

void TestFrmUnit::init() {
    mPrompt = std::make_unique<ScriptedEditorPrompt>();
    mPlayers.Clear();
    AddPlayer(mPlayers, 1);
    AddPlayer(mPlayers, 2, QStringLiteral("Rocco"));
}

// The dialog is fixed in size, with equal minimum and maximum and no minimize or maximize buttons.
// Every control carries the object name listed at the end, so findChild can reach it by that name.
void TestFrmUnit::layout() {
    frmUnit dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Edit Unit"));
    QCOMPARE(dlg.size(), QSize(309, 189));
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    QVERIFY(!(dlg.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dlg.cboPlayer()->geometry(), QRect(122, 8, 145, 21));
    QCOMPARE(dlg.txtName()->geometry(), QRect(122, 40, 145, 21));
    QCOMPARE(dlg.cboType()->geometry(), QRect(122, 74, 145, 21));
    QCOMPARE(dlg.chkIncome()->pos(), QPoint(48, 112));
    QCOMPARE(dlg.chkStationary()->pos(), QPoint(176, 112));
    QCOMPARE(dlg.cmdOk()->geometry(), QRect(16, 152, 76, 26));
    QCOMPARE(dlg.cmdDelete()->geometry(), QRect(117, 152, 76, 26));
    QCOMPARE(dlg.cmdCancel()->geometry(), QRect(216, 152, 76, 26));
    QVERIFY(dlg.cmdOk()->isDefault());
    QVERIFY(!dlg.cboPlayer()->isEditable());
    QVERIFY(!dlg.cboType()->isEditable());
    QStringList labels;
    for (auto* label : dlg.findChildren<QLabel*>()) labels << label->text();
    labels.sort();
    QCOMPARE(labels, QStringList({"Name (optional):", "Owner:", "Unit Type:"}));
    for (const char* name : {"cboPlayer", "txtName", "cboType", "chkIncome", "chkStationary",
                             "cmdOk", "cmdDelete", "cmdCancel"})
        QVERIFY2(dlg.findChild<QWidget*>(QString::fromLatin1(name)), name);
}

void TestFrmUnit::textsFitTheirControls() {
    frmUnit dlg;
    for (auto* label : dlg.findChildren<QLabel*>())
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
    for (auto* check : dlg.findChildren<QCheckBox*>())
        QVERIFY2(check->sizeHint().width() <= check->width(), qPrintable(check->text()));
    // Push buttons hint a minimum width of their own; only the caption must fit.
    for (auto* button : dlg.findChildren<QPushButton*>()) {
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        // The 12 pixels leave room for the frame and margins around the caption; at a button width
        // of 76 the caption may be at most 64 pixels wide.
        QVERIFY2(text + 12 <= button->width(), qPrintable(button->text()));
    }
}

void TestFrmUnit::loadsNewUnit() {
    cUnit unit;
    unit.Owner = kNewUnit;
    frmUnit dlg;
    dlg.Load(unit, mPlayers);
    QVERIFY(!dlg.cmdDelete()->isEnabled());
    // Player 1 is proposed, and written into the unit at once.
    QCOMPARE(unit.Owner, int16_t(1));
    // The neutral entry comes first and the players follow in order, so in these tests index 1
    // maps to owner 1 and index 2 to owner 2.
    QCOMPARE(Items(dlg.cboPlayer()), QStringList({"{Neutral Unit}", "<Player 1>", "Rocco"}));
    QCOMPARE(dlg.cboPlayer()->currentText(), QStringLiteral("<Player 1>"));
    QCOMPARE(dlg.txtName()->text(), QString());
    // The type list has 11 entries and lacks the any-unit entry, so list indexes and type codes
    // differ: confirmsFields expects index 10 to write code 12 and index 6 to write code 7.
    QCOMPARE(dlg.cboType()->count(), 11);
    QVERIFY(!Items(dlg.cboType()).contains(QStringLiteral("<any unit>")));
    QCOMPARE(dlg.cboType()->currentText(), QStringLiteral("Thug"));
    QVERIFY(!dlg.chkIncome()->isChecked());
    QVERIFY(!dlg.chkStationary()->isChecked());
}

void TestFrmUnit::newUnitWithoutPlayerOne() {
    mPlayers.Remove(1);
    cUnit unit;
    unit.Owner = kNewUnit;
    // With player 1 gone the proposed owner has no entry. The script rejects unless the owner list
    // has no selection, and OK then writes owner 0, the same as the no-owner-selected row.
    mPrompt->ScriptDialog([](QDialog& d) {
        auto& dlg = static_cast<frmUnit&>(d);
        if (dlg.cboPlayer()->currentIndex() != -1) return int(QDialog::Rejected);
        dlg.PressOk();
        return dlg.result();
    });
    QVERIFY(frmUnit::Edit(unit, mPlayers, *mPrompt, nullptr));
    // Exactly one dialog, named frmUnit, went through the prompt.
    QCOMPARE(mPrompt->DialogNames(), QStringList{"frmUnit"});
    QCOMPARE(unit.Owner, int16_t(0));
}

void TestFrmUnit::loadsExistingUnit() {
    cUnit unit = ExistingUnit();
    unit.Stationary = true;
    frmUnit dlg;
    dlg.Load(unit, mPlayers);
    QVERIFY(dlg.cmdDelete()->isEnabled());
    QCOMPARE(unit.Owner, int16_t(2));
    QCOMPARE(dlg.cboPlayer()->currentText(), QStringLiteral("Rocco"));
    QCOMPARE(dlg.txtName()->text(), QStringLiteral("Fast Eddie"));
    QCOMPARE(dlg.cboType()->currentText(), QStringLiteral("Collector"));
    QVERIFY(dlg.chkIncome()->isChecked());
    QVERIFY(dlg.chkStationary()->isChecked());
}

// Each row sets the list indexes, flags and name, then gives the owner and type code Apply must
// write. An owner index of -1 writes 0, like the neutral entry, and the name is stored as typed,
// surrounding spaces included.
void TestFrmUnit::confirmsFields_data() {
    QTest::addColumn<int>("ownerIndex");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<bool>("income");
    QTest::addColumn<bool>("stationary");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("type");
    QTest::newRow("neutral") << 0 << 0 << false << false << "" << 0 << 0;
    QTest::newRow("both flags") << 2 << 10 << true << true << "Big Tony" << 2 << 12;
    QTest::newRow("income only") << 1 << 6 << true << false << " x " << 1 << 7;
    QTest::newRow("no owner selected") << -1 << 5 << false << true << "Car" << 0 << 5;
}

void TestFrmUnit::confirmsFields() {
    QFETCH(int, ownerIndex);
    QFETCH(int, typeIndex);
    QFETCH(bool, income);
    QFETCH(bool, stationary);
    QFETCH(QString, name);
    QFETCH(int, owner);
    QFETCH(int, type);
    cUnit unit = ExistingUnit();
    frmUnit dlg;
    dlg.Load(unit, mPlayers);
    dlg.cboPlayer()->setCurrentIndex(ownerIndex);
    dlg.cboType()->setCurrentIndex(typeIndex);
    dlg.chkIncome()->setChecked(income);
    dlg.chkStationary()->setChecked(stationary);
    dlg.txtName()->setText(name);
    dlg.PressOk();
    // PressOk records the result that LastResult returns, and Apply then writes the fields and
    // returns true for OK.
    QVERIFY(dlg.Apply(unit, dlg.LastResult()));
    QCOMPARE(unit.Owner, int16_t(owner));
    QCOMPARE(unit.UnitType, int16_t(type));
    QCOMPARE(unit.Salary, income);
    QCOMPARE(unit.Stationary, stationary);
    QCOMPARE(unit.UnitName, name);
    QCOMPARE(unit.X, int16_t(10));
    QCOMPARE(unit.Y, int16_t(4));
}

// Apply is called without pressing any button, with the owner list set to neutral. Only Ok writes
// that owner (0), Delete sets Owner to -1 and still returns true, and Cancel returns false and
// keeps owner 2.
void TestFrmUnit::applyResults_data() {
    QTest::addColumn<frmUnit::Result>("result");
    QTest::addColumn<bool>("returned");
    QTest::addColumn<int>("owner");
    QTest::newRow("ok") << frmUnit::Result::Ok << true << 0;
    QTest::newRow("delete") << frmUnit::Result::Delete << true << -1;
    QTest::newRow("cancel") << frmUnit::Result::Cancel << false << 2;
}

void TestFrmUnit::applyResults() {
    QFETCH(frmUnit::Result, result);
    QFETCH(bool, returned);
    QFETCH(int, owner);
    cUnit unit = ExistingUnit();
    frmUnit dlg;
    dlg.Load(unit, mPlayers);
    dlg.cboPlayer()->setCurrentIndex(0);
    QCOMPARE(dlg.Apply(unit, result), returned);
    QCOMPARE(unit.Owner, int16_t(owner));
}

// Rows say how the dialog ends. For an existing unit Escape acts like Delete. For a new unit
// Escape and PressDelete leave the dialog open, and every ending keeps the proposed owner 1 that
// Load wrote.
void TestFrmUnit::endings_data() {
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("returned");
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("leftOpen");
    QTest::newRow("existing, Delete button") << false << "delete button" << true << -1 << false;
    QTest::newRow("existing, PressDelete") << false << "PressDelete" << true << -1 << false;
    QTest::newRow("existing, Escape") << false << "escape" << true << -1 << false;
    QTest::newRow("existing, Cancel") << false << "cancel" << false << 2 << false;
    QTest::newRow("existing, close box") << false << "close" << false << 2 << false;
    QTest::newRow("new, Escape does nothing") << true << "escape" << false << 1 << true;
    QTest::newRow("new, PressDelete does nothing") << true << "PressDelete" << false << 1 << true;
    QTest::newRow("new, Cancel") << true << "cancel" << false << 1 << false;
}

void TestFrmUnit::endings() {
    QFETCH(bool, isNew);
    QFETCH(QString, how);
    QFETCH(bool, returned);
    QFETCH(int, owner);
    QFETCH(bool, leftOpen);
    cUnit unit = ExistingUnit();
    // A new unit starts from a default cUnit with Owner -1. The expected unit copies every other
    // field as loaded, because no ending here presses OK.
    if (isNew) unit = cUnit{};
    if (isNew) unit.Owner = kNewUnit;
    cUnit expected = unit;
    expected.Owner = static_cast<int16_t>(owner);
    bool open = false;
    // The script changes the name, the stationary flag and the type before ending, so the final
    // Describe comparison proves none of those edits reach the unit without OK.
    mPrompt->ScriptDialog([how, &open](QDialog& d) {
        auto& dlg = static_cast<frmUnit&>(d);
        dlg.txtName()->setText(QStringLiteral("Changed"));
        dlg.chkStationary()->setChecked(true);
        dlg.cboType()->setCurrentIndex(3);
        // Showing the dialog lets the Escape key and close act as they would on a modal window.
        dlg.show();
        if (how == QLatin1String("delete button")) dlg.cmdDelete()->click();
        if (how == QLatin1String("PressDelete")) dlg.PressDelete();
        if (how == QLatin1String("escape")) QTest::keyClick(&dlg, Qt::Key_Escape);
        if (how == QLatin1String("cancel")) dlg.cmdCancel()->click();
        if (how == QLatin1String("close")) dlg.close();
        open = dlg.isVisible();
        // A dialog still open after the key is left by the close box.
        if (open) dlg.close();
        return dlg.result();
    });
    // Edit returns true only for the delete endings, matching the returned column.
    QCOMPARE(frmUnit::Edit(unit, mPlayers, *mPrompt, nullptr), returned);
    QCOMPARE(open, leftOpen);
    QCOMPARE(Describe(unit), Describe(expected));
    QCOMPARE(mPrompt->Unexpected(), 0);
}

QTEST_MAIN(TestFrmUnit)
#include "tst_frm_unit.moc"
