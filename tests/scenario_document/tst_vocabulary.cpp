/*
 * Checks the Scenarios name lookups and list helpers. The lookups turn a numeric code into a
 * display name, and the helpers fill a CodeList with industries or unit types and select or read
 * back an entry by code or by text. Lookups are expected to give an empty string for any code
 * without an entry. That covers gaps inside the range and extreme 32-bit values alike. The fill
 * tests use MemoryCodeList and also check that UnitTypePosition agrees with the index each code
 * was placed at.
 */
#include <QtTest>

#include "MemoryCodeList.h"
#include "Scenarios.h"

using namespace Scenarios;

class TestVocabulary : public QObject {
    Q_OBJECT

private slots:
    void industryName_data();
    void industryName();
    void unitTypeName_data();
    void unitTypeName();
    void playerAndDistrictNames();
    void fillIndustryList();
    void fillUnitTypeList_data();
    void fillUnitTypeList();
    void selection();
    void swapValues();
};

void TestVocabulary::industryName_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // Codes 0 to 5 are the industries and 6 is the {any} entry. 7 and -1 fall outside and give an
    // empty name.
    QTest::newRow("0") << 0 << "Extortion";
    QTest::newRow("3") << 3 << "Gambling";
    QTest::newRow("5") << 5 << "Support";
    QTest::newRow("any") << 6 << "{any}";
    QTest::newRow("7 empty") << 7 << "";
    QTest::newRow("-1 empty") << -1 << "";
}

void TestVocabulary::industryName() {
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(IndustryName(code), name);
}

void TestVocabulary::unitTypeName_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("singular");
    QTest::addColumn<QString>("plural");
    QTest::newRow("thug") << 0 << "Thug"
                          << "Thugs";
    QTest::newRow("cadillac") << 5 << "Cadillac"
                              << "Cadillacs";
    // Unit type codes have gaps: 6, 10 and 14 have no name. Code 13 is the generic Unit entry just
    // past the last real type, 12.
    QTest::newRow("6 none") << 6 << ""
                            << "";
    QTest::newRow("collector") << 7 << "Collector"
                               << "Collectors";
    // Plurals are not formed by adding an s: "Hit man" becomes "Hit men" and "Thief" becomes
    // "Thieves".
    QTest::newRow("hit man") << 9 << "Hit man"
                             << "Hit men";
    QTest::newRow("10 none") << 10 << ""
                             << "";
    QTest::newRow("thief") << 11 << "Thief"
                           << "Thieves";
    QTest::newRow("godfather") << 12 << "Godfather"
                               << "Godfathers";
    QTest::newRow("any") << 13 << "Unit"
                         << "Units";
    QTest::newRow("14 none") << 14 << ""
                             << "";
    QTest::newRow("-1 none") << -1 << ""
                             << "";
}

void TestVocabulary::unitTypeName() {
    QFETCH(int, code);
    QFETCH(QString, singular);
    QFETCH(QString, plural);
    QCOMPARE(UnitTypeName(code, false), singular);
    QCOMPARE(UnitTypeName(code, true), plural);
}

// Player types run from 0 to 6. For districts, 1 and 4 have captions, with 4 being {any}, and
// phrases are empty for 0 and 5.
void TestVocabulary::playerAndDistrictNames() {
    QCOMPARE(PlayerTypeName(0), QStringLiteral("Human"));
    QCOMPARE(PlayerTypeName(3), QStringLiteral("Computer Amatuer"));
    QCOMPARE(PlayerTypeName(6), QStringLiteral("Computer Berserker"));
    QCOMPARE(PlayerTypeName(7), QString());
    QCOMPARE(DistrictCaption(1), QStringLiteral("Slum"));
    QCOMPARE(DistrictCaption(4), QStringLiteral("{any}"));
    QCOMPARE(DistrictPhrase(2), QStringLiteral("the middle class district"));
    QCOMPARE(DistrictPhrase(0), QString());
    QCOMPARE(DistrictPhrase(5), QString());
    // Codes from a file may be any 32-bit number.
    QCOMPARE(DistrictPhrase(INT32_MIN), QString());
    QCOMPARE(DistrictCaption(INT32_MIN), QString());
    QCOMPARE(DistrictCaption(INT32_MAX), QString());
    QCOMPARE(BribeTargetLabel(INT32_MIN), QString());
    QCOMPARE(BribeTargetLabel(3), QStringLiteral("Polititions:"));
}

// The stale "old" entry is gone afterwards, so FillIndustryList replaces the list's contents. The
// result is 7 entries: six industries plus {any} with code 6. Select code 1 picks index 1.
void TestVocabulary::fillIndustryList() {
    MemoryCodeList list;
    AddListItem(list, QStringLiteral("old"), 99);
    FillIndustryList(list, 1);
    QCOMPARE(list.Count(), 7);
    QCOMPARE(list.Text(0), QStringLiteral("Extortion"));
    QCOMPARE(list.Text(6), QStringLiteral("{any}"));
    QCOMPARE(list.Code(6), 6);
    QCOMPARE(list.CurrentIndex(), 1);
    // A select code outside the list selects nothing.
    FillIndustryList(list, 9);
    QCOMPARE(list.CurrentIndex(), -1);
    // A call with no select code also leaves the selection at -1.
    FillIndustryList(list);
    QCOMPARE(list.CurrentIndex(), -1);
}

void TestVocabulary::fillUnitTypeList_data() {
    QTest::addColumn<int>("select");
    QTest::addColumn<bool>("includeAny");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    // Without the any entry the list holds 11 types, codes 0 to 12 minus 6 and 10. So code 7 sits
    // at position 6 and code 12 at position 10.
    QTest::newRow("collector") << 7 << false << 11 << 6;
    QTest::newRow("godfather") << 12 << false << 11 << 10;
    QTest::newRow("thug") << 0 << false << 11 << 0;
    // includeAny appends "<any unit>" with code 13 as the 12th item, at index 11.
    QTest::newRow("any included") << 13 << true << 12 << 11;
    // Codes with no entry select nothing rather than a neighbour's entry.
    QTest::newRow("any absent") << 13 << false << 11 << -1;
    QTest::newRow("6 no unit") << 6 << true << 12 << -1;
    QTest::newRow("10 no unit") << 10 << false << 11 << -1;
    QTest::newRow("negative") << -3 << false << 11 << -1;
}

void TestVocabulary::fillUnitTypeList() {
    QFETCH(int, select);
    QFETCH(bool, includeAny);
    QFETCH(int, count);
    QFETCH(int, position);
    MemoryCodeList list;
    FillUnitTypeList(list, select, includeAny);
    QCOMPARE(list.Count(), count);
    QCOMPARE(list.CurrentIndex(), position);
    if (includeAny) {
        QCOMPARE(list.Text(11), QStringLiteral("<any unit>"));
        QCOMPARE(list.Code(11), 13);
    }
    // UnitTypePosition must give back each real type's list index, but -1 for code 13 even when
    // that code is in the list.
    for (int i = 0; i < list.Count(); ++i) {
        QCOMPARE(UnitTypePosition(list.Code(i)), list.Code(i) == 13 ? -1 : i);
    }
}

// SelectedCode is 0 both on an empty list and on a fresh fill with nothing selected. 0 is also
// Extortion's code, so a 0 alone does not show whether anything is selected.
void TestVocabulary::selection() {
    MemoryCodeList list;
    QCOMPARE(SelectedCode(list), 0);
    FillIndustryList(list);
    QCOMPARE(SelectedCode(list), 0);
    // Text matching ignores case ("gambling" finds Gambling) but needs the whole text, so "Gamble"
    // fails. A failed select returns false and keeps the current index.
    QVERIFY(SelectByText(list, QStringLiteral("gambling")));
    QCOMPARE(list.CurrentIndex(), 3);
    QCOMPARE(SelectedCode(list), 3);
    QVERIFY(!SelectByCode(list, 42));
    QCOMPARE(list.CurrentIndex(), 3);
    QVERIFY(!SelectByText(list, QStringLiteral("Gamble")));
    QCOMPARE(list.CurrentIndex(), 3);
    QVERIFY(SelectByCode(list, 6));
    QCOMPARE(list.Text(list.CurrentIndex()), QStringLiteral("{any}"));
}

void TestVocabulary::swapValues() {
    int a = 5, b = 2;
    // Exchanges the two ints in place through their references.
    SwapValues(a, b);
    QCOMPARE(a, 2);
    QCOMPARE(b, 5);
}

QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
