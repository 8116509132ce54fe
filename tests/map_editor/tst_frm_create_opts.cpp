/*
 * Checks the Create New Map Options dialog and the Change Map Size command. The dialog offers
 * eight fixed map sides plus a custom option whose text box is read through MapSizeRule: a side is
 * accepted only from 32 to 200 and only in multiples of 4, and OK follows that rule.
 * ChangeMapSize::Run takes a map, a prompt and an input callback in place of a real input box. Its
 * Outcome says whether the map was resized, left alone, rejected with a message, cancelled at the
 * shrink warning or given no answer, and whether the map needs a redraw.
 */
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include "ChangeMapSize.h"
#include "MapSizeRule.h"
#include "ScriptedPrompt.h"
#include "TestCatalogue.h"
#include "VX_Map.h"
#include "frmCreateOpts.h"

// The new-map dialog's options and custom size, and the Change Map Size
// command's input, validation and message.
class TestFrmCreateOpts : public QObject {
    Q_OBJECT

private slots:
    void opensWithLargeSelected();
    void windowHasTitleAndNoCloseBox();
    void listedOptions_data();
    void listedOptions();
    void customText_data();
    void customText();
    void switchingAwayFromCustomKeepsText();
    void textTypedWhileAnotherOptionIsChosenIsReadLater();
    void okAcceptsWithChosenSize();
    void disabledOkDoesNothing();
    void cancelAndEscapeReject();
    void outOfRangeOptionDoesNothing();

    void changeSize_data();
    void changeSize();
    void changeSizeAsksWithCurrentSide();
    void cancelledShrinkKeepsMap();
    void changeSizeCanBeUndone();
};

// A fresh dialog starts on option 3 (Large, 128), with OK on and the custom box disabled and
// empty.
void TestFrmCreateOpts::opensWithLargeSelected() {
    frmCreateOpts dlg;
    QCOMPARE(dlg.SelectedOption(), 3);
    QCOMPARE(frmCreateOpts::OptionCaption(3), QStringLiteral("&Large: 128"));
    QCOMPARE(dlg.ChosenSize(), int16_t(128));
    QVERIFY(dlg.OkEnabled());
    QVERIFY(!dlg.CustomEnabled());
    QCOMPARE(dlg.CustomText(), QString());
}

// The dialog offers neither a close box nor minimise and maximise buttons, so it can only be left
// through its own buttons or Escape.
void TestFrmCreateOpts::windowHasTitleAndNoCloseBox() {
    frmCreateOpts dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Create New Map Options"));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowMinMaxButtonsHint));
}

// Rows cover indices 0 to 7. The custom option is the separate kCustomOption. Larger marks "a" as
// its mnemonic because "L" is already taken by Large.
void TestFrmCreateOpts::listedOptions_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("side");
    QTest::newRow("tiny") << 0 << "&Tiny: 80" << 80;
    QTest::newRow("small") << 1 << "&Small: 96" << 96;
    QTest::newRow("medium") << 2 << "&Medium: 112" << 112;
    QTest::newRow("large") << 3 << "&Large: 128" << 128;
    QTest::newRow("larger") << 4 << "L&arger: 144" << 144;
    QTest::newRow("very large") << 5 << "&Very Large: 160" << 160;
    QTest::newRow("huge") << 6 << "&Huge: 176" << 176;
    QTest::newRow("gigantic") << 7 << "&Gigantic: 200" << 200;
}

void TestFrmCreateOpts::listedOptions() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, side);
    frmCreateOpts dlg;
    QCOMPARE(frmCreateOpts::OptionCaption(index), caption);
    dlg.SelectOption(index);
    QCOMPARE(dlg.SelectedOption(), index);
    QCOMPARE(int(dlg.ChosenSize()), side);
    QVERIFY(dlg.OkEnabled());
    QVERIFY(!dlg.CustomEnabled());

    // The radio buttons are named optSize0 to optSize7, so SelectOption must check the matching
    // widget as well as change the chosen size.
    auto* button = dlg.findChild<QAbstractButton*>(QStringLiteral("optSize%1").arg(index));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), caption);
    QVERIFY(button->isChecked());
}

// Each row gives the side the custom text reads as and whether that side passes the rule, and so
// whether OK is on. For example, 102 is in range but 102 / 4 = 25.5, so it fails.
void TestFrmCreateOpts::customText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("100") << "100" << 100 << true;
    QTest::newRow("102 not a multiple of 4") << "102" << 102 << false;
    QTest::newRow("30 too small") << "30" << 30 << false;
    QTest::newRow("28 multiple of 4, too small") << "28" << 28 << false;
    QTest::newRow("32 smallest") << "32" << 32 << true;
    QTest::newRow("200 largest") << "200" << 200 << true;
    QTest::newRow("204 too large") << "204" << 204 << false;
    QTest::newRow("abc") << "abc" << 0 << false;
    // Fractions are rounded to the nearest whole number, with halves going to the even neighbour.
    // 101.5 becomes 102 and 98.5 becomes 98, and neither is a multiple of 4.
    QTest::newRow("99.9 rounds up") << "99.9" << 100 << true;
    QTest::newRow("101.5 half to even") << "101.5" << 102 << false;
    QTest::newRow("98.5 half to even") << "98.5" << 98 << false;
    // Reading skips leading and inner blanks and stops at trailing letters, so "1 00" gives 100
    // and "64 cells" gives 64. An "&H" prefix reads hexadecimal.
    QTest::newRow("leading blanks") << "  64" << 64 << true;
    QTest::newRow("trailing letters") << "64 cells" << 64 << true;
    QTest::newRow("blank between digits") << "1 00" << 100 << true;
    QTest::newRow("negative") << "-64" << -64 << false;
    QTest::newRow("hexadecimal") << "&H40" << 64 << true;
    // Values that do not fit in 16 bits read as -1, which the range check then rejects.
    QTest::newRow("beyond 16 bits") << "40000" << -1 << false;
    QTest::newRow("huge exponent") << "1E300" << -1 << false;
}

// The last check confirms that the dialog's OK state and MapSizeRule agree on the same text.
void TestFrmCreateOpts::customText() {
    QFETCH(QString, text);
    QFETCH(int, side);
    QFETCH(bool, ok);
    frmCreateOpts dlg;
    dlg.SelectOption(frmCreateOpts::kCustomOption);
    QVERIFY(dlg.CustomEnabled());
    dlg.SetCustomText(text);
    QCOMPARE(int(dlg.ChosenSize()), side);
    QCOMPARE(dlg.OkEnabled(), ok);
    QCOMPARE(MapSizeRule::IsValidSide(MapSizeRule::ReadSide(text)), ok);
}

// The custom text is kept while another option is chosen and is read again when custom is chosen
// back.
void TestFrmCreateOpts::switchingAwayFromCustomKeepsText() {
    frmCreateOpts dlg;
    dlg.SelectOption(frmCreateOpts::kCustomOption);
    QVERIFY(!dlg.OkEnabled());  // empty text reads as 0
    dlg.SetCustomText(QStringLiteral("100"));
    QCOMPARE(dlg.ChosenSize(), int16_t(100));

    dlg.SelectOption(2);
    QVERIFY(!dlg.CustomEnabled());
    QCOMPARE(dlg.CustomText(), QStringLiteral("100"));
    QCOMPARE(dlg.ChosenSize(), int16_t(112));

    dlg.SelectOption(frmCreateOpts::kCustomOption);
    QVERIFY(dlg.CustomEnabled());
    QCOMPARE(dlg.ChosenSize(), int16_t(100));
    QVERIFY(dlg.OkEnabled());
}

// The custom text does not affect the size until the custom option is chosen. The 66 typed earlier
// then becomes the size and turns OK off, because it is not a multiple of 4.
void TestFrmCreateOpts::textTypedWhileAnotherOptionIsChosenIsReadLater() {
    frmCreateOpts dlg;
    dlg.SetCustomText(QStringLiteral("66"));
    QCOMPARE(dlg.ChosenSize(), int16_t(128));
    QVERIFY(dlg.OkEnabled());
    dlg.SelectOption(frmCreateOpts::kCustomOption);
    QCOMPARE(dlg.ChosenSize(), int16_t(66));
    QVERIFY(!dlg.OkEnabled());
}

void TestFrmCreateOpts::okAcceptsWithChosenSize() {
    frmCreateOpts dlg;
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.PressOk();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.ChosenSize(), int16_t(128));
}

// With OK disabled, PressOk neither accepts nor rejects, so finished is never emitted.
void TestFrmCreateOpts::disabledOkDoesNothing() {
    frmCreateOpts dlg;
    dlg.SelectOption(frmCreateOpts::kCustomOption);
    dlg.SetCustomText(QStringLiteral("30"));
    QSignalSpy finished(&dlg, &QDialog::finished);
    dlg.PressOk();
    QCOMPARE(finished.count(), 0);
}

// Cancel and Escape each emit rejected once, which brings the count to 2.
void TestFrmCreateOpts::cancelAndEscapeReject() {
    frmCreateOpts dlg;
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    dlg.PressCancel();
    QCOMPARE(rejected.count(), 1);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 2);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

// Indices outside 0 to 7 (here 9 and -1) are ignored, and the default Large selection stays.
void TestFrmCreateOpts::outOfRangeOptionDoesNothing() {
    frmCreateOpts dlg;
    dlg.SelectOption(9);
    dlg.SelectOption(-1);
    QCOMPARE(dlg.SelectedOption(), 3);
    QCOMPARE(dlg.ChosenSize(), int16_t(128));
}

using ChangeMapSize::Outcome;

// Every row starts from a 128 x 128 map. "side" is the size the map must have afterwards, and
// "message" says whether the invalid-input message is shown.
void TestFrmCreateOpts::changeSize_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("message");
    QTest::newRow("64 shrinks") << "64" << int(Outcome::Resized) << 64 << false;
    QTest::newRow("200 grows") << "200" << int(Outcome::Resized) << 200 << false;
    QTest::newRow("63.9 reads as 64") << "63.9" << int(Outcome::Resized) << 64 << false;
    QTest::newRow("same size") << "128" << int(Outcome::Unchanged) << 128 << false;
    QTest::newRow("66 invalid") << "66" << int(Outcome::Invalid) << 128 << true;
    QTest::newRow("28 invalid") << "28" << int(Outcome::Invalid) << 128 << true;
    QTest::newRow("204 invalid") << "204" << int(Outcome::Invalid) << 128 << true;
    QTest::newRow("abc invalid") << "abc" << int(Outcome::Invalid) << 128 << true;
    QTest::newRow("beyond 16 bits") << "65600" << int(Outcome::Invalid) << 128 << true;
    // A single blank counts as an answer and is invalid. Only the empty string, which is also what
    // a cancelled input returns, counts as no answer.
    QTest::newRow("blank answer is not empty") << " " << int(Outcome::Invalid) << 128 << true;
    QTest::newRow("empty or cancelled") << "" << int(Outcome::NoAnswer) << 128 << false;
}

// The callback stands in for the input box and returns the row's answer whatever prompt, title and
// default it is given.
void TestFrmCreateOpts::changeSize() {
    QFETCH(QString, answer);
    QFETCH(int, outcome);
    QFETCH(int, side);
    QFETCH(bool, message);
    ScriptedPrompt prompt;
    VX_Map map(TestCatalogue::Standard(), prompt);
    map.ChangeSize(128, 128);

    const Outcome result = ChangeMapSize::Run(
        map, prompt, [&](const QString&, const QString&, const QString&) { return answer; });
    QCOMPARE(int(result), outcome);
    QCOMPARE(int(map.X_Size()), side);
    QCOMPARE(int(map.Y_Size()), side);
    // Across these rows, only Resized and Unchanged ask for a redraw. Invalid and NoAnswer leave
    // the view as it was.
    QCOMPARE(ChangeMapSize::NeedsRedraw(result),
             result == Outcome::Resized || result == Outcome::Unchanged);
    // Invalid input produces exactly one message with the editor's title. Every other row must
    // show no prompt at all.
    if (message) {
        QCOMPARE(prompt.Calls().size(), 1);
        QCOMPARE(prompt.Calls()[0].kind, ScriptedPrompt::Kind::Message);
        QCOMPARE(prompt.Calls()[0].text,
                 QStringLiteral("Invalid input, size change NOT successful"));
        QCOMPARE(prompt.Calls()[0].title, QStringLiteral("RU_Ridudo"));
    } else {
        QVERIFY(prompt.Calls().isEmpty());
    }
}

// The callback records the three arguments it receives. The default answer is the current side as
// text, and returning an empty string ends the command as NoAnswer.
void TestFrmCreateOpts::changeSizeAsksWithCurrentSide() {
    ScriptedPrompt prompt;
    VX_Map map(TestCatalogue::Standard(), prompt);
    map.ChangeSize(96, 96);
    QString asked, title, proposed;
    ChangeMapSize::Run(map, prompt, [&](const QString& p, const QString& t, const QString& d) {
        asked = p;
        title = t;
        proposed = d;
        return QString();
    });
    QCOMPARE(asked, QStringLiteral("Enter new size (between 32 and 200, in multiples of 4):"));
    QCOMPARE(title, QStringLiteral("RU_Ridudo"));
    QCOMPARE(proposed, QStringLiteral("96"));
}

// A block at (100, 100) lies outside a 64-cell map, and here the shrink warning appears, unlike
// the block-free "64 shrinks" row. Cancelling the warning keeps the size and the block, yet the
// outcome still asks for a redraw.
void TestFrmCreateOpts::cancelledShrinkKeepsMap() {
    ScriptedPrompt prompt;
    VX_Map map(TestCatalogue::Standard(), prompt);
    map.ChangeSize(128, 128);
    map.AddBlock(100, 100, 5);
    prompt.Script({Prompt::Answer::Cancel});
    const Outcome result = ChangeMapSize::Run(
        map, prompt,
        [](const QString&, const QString&, const QString&) { return QStringLiteral("64"); });
    QCOMPARE(result, Outcome::ShrinkCancelled);
    QVERIFY(ChangeMapSize::NeedsRedraw(result));
    QCOMPARE(map.X_Size(), int16_t(128));
    QCOMPARE(map.BlockList().Count(), 1);
    QCOMPARE(prompt.Calls().size(), 1);
    QCOMPARE(prompt.Calls()[0].text, VX_Map::ShrinkWarning());
}

// The undo entry is named with the size before the change, and undoing it restores both sides to
// 128.
void TestFrmCreateOpts::changeSizeCanBeUndone() {
    ScriptedPrompt prompt;
    VX_Map map(TestCatalogue::Standard(), prompt);
    map.ChangeSize(128, 128);
    ChangeMapSize::Run(map, prompt, [](const QString&, const QString&, const QString&) {
        return QStringLiteral("64");
    });
    QCOMPARE(map.UndoText(), QStringLiteral("Change Size (128x128)"));
    map.Undo();
    QCOMPARE(map.X_Size(), int16_t(128));
    QCOMPARE(map.Y_Size(), int16_t(128));
}

QTEST_MAIN(TestFrmCreateOpts)
#include "tst_frm_create_opts.moc"
