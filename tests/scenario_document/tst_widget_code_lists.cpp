/*
 * Runs one sequence of fill, select and read steps through the CodeList adapters for a QComboBox
 * and for a QListWidget. Both adapters must reach the same counts, indexes and codes.
 */
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QtTest>

#include "ComboCodeList.h"
#include "ListWidgetCodeList.h"
#include "Scenarios.h"

// The window layer's lists behave as the in-memory list does.
class TestWidgetCodeLists : public QObject {
    Q_OBJECT

private slots:
    void comboBox();
    void listWidget();

private:
    void Exercise(CodeList& list);
};

void TestWidgetCodeLists::Exercise(CodeList& list) {
    Scenarios::FillUnitTypeList(list, 7, true);
    QCOMPARE(list.Count(), 12);
    QCOMPARE(list.CurrentIndex(), 6);
    QCOMPARE(Scenarios::SelectedCode(list), 7);
    QCOMPARE(list.Text(11), QStringLiteral("<any unit>"));
    QVERIFY(Scenarios::SelectByText(list, QStringLiteral("godfather")));
    QCOMPARE(Scenarios::SelectedCode(list), 12);
    // Code 6 has no unit type, so the select fails and godfather stays selected.
    QVERIFY(!Scenarios::SelectByCode(list, 6));
    QCOMPARE(Scenarios::SelectedCode(list), 12);
    // Clearing the selection by hand must read back as code 0.
    list.SetCurrentIndex(-1);
    QCOMPARE(Scenarios::SelectedCode(list), 0);
    // Refilling with industries must drop the 12 unit entries.
    Scenarios::FillIndustryList(list);
    QCOMPARE(list.Count(), 7);
    QCOMPARE(list.Code(6), 6);
}

void TestWidgetCodeLists::comboBox() {
    QComboBox combo;
    ComboCodeList list(combo);
    Exercise(list);
}

void TestWidgetCodeLists::listWidget() {
    QListWidget widget;
    ListWidgetCodeList list(widget);
    Exercise(list);
}

// Unlike the GUI-less mains of the other tests, QTEST_MAIN creates the QApplication that real
// widgets need.
QTEST_MAIN(TestWidgetCodeLists)
#include "tst_widget_code_lists.moc"
