// The dialog that offers what a crashed run left: its lines, ticks and
// buttons.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "frmRecovery.h"

namespace {

// Returns a map that has an original path and an untitled scenario, a minute apart, in that order.
// The map's name is its full path, yet the first row is expected to read only Harbour.map.
QList<RecoveryCopy> TwoCopies() {
    RecoveryCopy map;
    map.kind = RecoveryCopy::MapKind();
    map.originalPath = QStringLiteral("/home/me/maps/Harbour.map");
    map.name = map.originalPath;
    // The time is given in UTC, and the rows are compared in local time, so the test passes in any
    // time zone.
    map.time = QDateTime(QDate(2026, 12, 14), QTime(1, 2, 3), Qt::UTC);
    RecoveryCopy scenario;
    scenario.kind = RecoveryCopy::ScenarioKind();
    scenario.name = QStringLiteral("Untitled.sce");
    scenario.time = map.time.addSecs(60);
    return {map, scenario};
}

}  // namespace

class frmRecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAndCaption();
    void linesShowNameKindAndTime_data();
    void linesShowNameKindAndTime();
    void everyCopyStartsTicked();
    void buttonsNeedATick();
    void choices_data();
    void choices();
};

void frmRecoveryTest::controlsAndCaption() {
    frmRecovery dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmRecovery"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Recover Unsaved Work"));
    QCOMPARE(dialog.cmdRestore()->objectName(), QStringLiteral("cmdRestore"));
    QCOMPARE(dialog.cmdRestore()->text(), QStringLiteral("&Restore"));
    QCOMPARE(dialog.cmdDelete()->text(), QStringLiteral("&Delete"));
    QCOMPARE(dialog.cmdLater()->text(), QStringLiteral("&Later"));
    QCOMPARE(dialog.lstRecovery()->objectName(), QStringLiteral("lstRecovery"));
    // The list must carry a non-empty accessible name; its text is not fixed.
    QVERIFY(!dialog.lstRecovery()->accessibleName().isEmpty());
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lblRecovery")) != nullptr);
}

void frmRecoveryTest::linesShowNameKindAndTime_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("saved map") << 0 << "Harbour.map"
                               << "Map";
    QTest::newRow("untitled scenario") << 1 << "Untitled.sce"
                                       << "Scenario";
}

void frmRecoveryTest::linesShowNameKindAndTime() {
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    frmRecovery dialog;
    dialog.SetCopies(TwoCopies());
    QCOMPARE(dialog.lstRecovery()->topLevelItemCount(), 2);
    // RowTexts gives the name, kind and time of a row in that order. The loop below checks that
    // the tree item shows the same three texts.
    const QStringList texts = dialog.RowTexts(row);
    QCOMPARE(texts.at(0), name);
    QCOMPARE(texts.at(1), kind);
    // The expected time is the copy's time in local time, formatted down to the second.
    QCOMPARE(texts.at(2), TwoCopies().at(row).time.toLocalTime().toString(
                              QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QTreeWidgetItem* item = dialog.lstRecovery()->topLevelItem(row);
    for (int column = 0; column < 3; ++column) QCOMPARE(item->text(column), texts.at(column));
}

void frmRecoveryTest::everyCopyStartsTicked() {
    frmRecovery dialog;
    dialog.SetCopies(TwoCopies());
    QVERIFY(dialog.IsChecked(0));
    QVERIFY(dialog.IsChecked(1));
    // With the map unticked, only the scenario is left in CheckedCopies.
    dialog.SetChecked(0, false);
    const QList<RecoveryCopy> checked = dialog.CheckedCopies();
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.at(0).name, QStringLiteral("Untitled.sce"));
}

void frmRecoveryTest::buttonsNeedATick() {
    frmRecovery dialog;
    dialog.SetCopies(TwoCopies());
    QVERIFY(dialog.cmdRestore()->isEnabled());
    dialog.SetChecked(0, false);
    dialog.SetChecked(1, false);
    QVERIFY(!dialog.cmdRestore()->isEnabled());
    QVERIFY(!dialog.cmdDelete()->isEnabled());
    // Later stays enabled with nothing ticked. Restore and Delete come back as soon as any one
    // copy is ticked again.
    QVERIFY(dialog.cmdLater()->isEnabled());
    dialog.SetChecked(1, true);
    QVERIFY(dialog.cmdDelete()->isEnabled());
}

void frmRecoveryTest::choices_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("result");
    // Restore and Delete accept the dialog and Later rejects it. Chosen tells the two accepting
    // buttons apart.
    QTest::newRow("Restore") << "cmdRestore" << int(frmRecovery::Choice::Restore)
                             << int(QDialog::Accepted);
    QTest::newRow("Delete") << "cmdDelete" << int(frmRecovery::Choice::Delete)
                            << int(QDialog::Accepted);
    QTest::newRow("Later") << "cmdLater" << int(frmRecovery::Choice::Later)
                           << int(QDialog::Rejected);
}

void frmRecoveryTest::choices() {
    QFETCH(QString, button);
    QFETCH(int, choice);
    QFETCH(int, result);
    frmRecovery dialog;
    dialog.SetCopies(TwoCopies());
    // The button is found by its object name, so the names checked in controlsAndCaption are what
    // these rows depend on.
    dialog.findChild<QPushButton*>(button)->click();
    QCOMPARE(int(dialog.Chosen()), choice);
    QCOMPARE(dialog.result(), result);
}

QTEST_MAIN(frmRecoveryTest)
#include "tst_frm_recovery.moc"
