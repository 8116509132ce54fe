/*
 * Tests the frmPlayer dialog against a scenario document. It covers the dialog's fixed layout and
 * text fits, how Load fills the name, type, ally, start position and bribe boxes from a cPlayer
 * and the document, and how Apply writes them back. init builds a fresh VX_Scenario with no
 * players, four start points and the saved flag set. Each test therefore adds only the players it
 * needs and can see whether Apply cleared the flag. The last tests go through frmPlayer::Edit with
 * a ScriptedEditorPrompt whose script drives the dialog, and they check that only an accepted
 * dialog changes anything.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <limits>
#include <memory>

#include "ScriptedEditorPrompt.h"
#include "TestCatalogue.h"
#include "VX_Scenario.h"
#include "frmPlayer.h"

namespace {

using PlayerPtr = std::shared_ptr<cPlayer>;

// Unlike NewPlayer, this puts the player into the document's list, so it is offered as an ally and
// can take part in a position exchange.
PlayerPtr AddPlayer(VX_Scenario& doc, int pid) {
    auto player = std::make_shared<cPlayer>();
    player->InitPlayer(pid);
    doc.Players.Add(player);
    return player;
}

// Stands for a player that is being added and is not yet in the document.
PlayerPtr NewPlayer(int pid) {
    auto player = std::make_shared<cPlayer>();
    player->InitPlayer(pid);
    return player;
}

QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Flattens the number, name, HQ, type, ally and every bribe value into one string, so a
// before/after compare catches a change to any of them.
QString Describe(const cPlayer& p) {
    QString bribes;
    for (int i = 0; i < cPlayer::kBribeCount; ++i)
        bribes += QStringLiteral(" %1").arg(p.BribeInfo(i));
    return QStringLiteral("%1 %2 %3 %4 %5%6")
        .arg(p.PID)
        .arg(p.PlayerName)
        .arg(p.HQ)
        .arg(p.PlayerType)
        .arg(p.Ally)
        .arg(bribes);
}

// Changes every field of the dialog, so a cancelled edit that leaked any of
// them would show.
void ChangeEverything(frmPlayer& dlg) {
    // HQ is flipped rather than set, so it differs from whatever Load showed. Start index 0 is
    // Position 1, which makes Apply, if it ran, exchange with player 1.
    dlg.txtUserName()->setText(QStringLiteral("Changed"));
    dlg.chkHQ()->setChecked(!dlg.chkHQ()->isChecked());
    dlg.cboType()->setCurrentIndex(0);
    dlg.cboAlly()->setCurrentIndex(dlg.cboAlly()->count() - 1);
    dlg.cboStart()->setCurrentIndex(0);
    for (int i = 0; i < cPlayer::kBribeCount; ++i) dlg.txtInfo(i)->setText(QStringLiteral("99"));
}

}  // namespace

class TestFrmPlayer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void textsFitTheirControls();
    void loadsNewThirdPlayer();
    void allyListSkipsNumberZero();
    void loadSelectsAlly_data();
    void loadSelectsAlly();
    void choosingTakenPositionExchanges();
    void positionKept_data();
    void positionKept();
    void appliesFields();
    void readsBribes_data();
    void readsBribes();
    void unknownPlayerType_data();
    void unknownPlayerType();
    void editConfirmed_data();
    void editConfirmed();
    void editCancelled_data();
    void editCancelled();

private:
    // A scenario on a map with four start points, saved.
    std::unique_ptr<VX_Scenario> mDoc;
    std::unique_ptr<ScriptedEditorPrompt> mPrompt;
};

void TestFrmPlayer::init() {
    mPrompt = std::make_unique<ScriptedEditorPrompt>();
    mDoc = std::make_unique<VX_Scenario>(TestCatalogue::Standard(), *mPrompt);
    // Every test names the players it needs.
    mDoc->Players.Clear();
    // Start points at x 0, 4, 8 and 12 on row 1 give the four entries of the start list.
    for (int n = 0; n < 4; ++n) mDoc->Map()->AddStartPoint(static_cast<int16_t>(4 * n), 1);
    // Marked saved so a test can see Apply clear the flag and a cancelled edit keep it.
    mDoc->SetSaved(true);
}

// Drops the document before the next init replaces mPrompt, the prompt the document was built
// with.
void TestFrmPlayer::cleanup() {
    mDoc.reset();
}

// The dialog has a fixed size, with no minimize or maximize button. lblRandom takes exactly
// cboStart's place, and positionKept checks that one hides the other.
void TestFrmPlayer::layout() {
    frmPlayer dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Edit Player"));
    QCOMPARE(dlg.size(), QSize(308, 358));
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    QVERIFY(!(dlg.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dlg.txtUserName()->geometry(), QRect(110, 11, 155, 21));
    QCOMPARE(dlg.cboType()->geometry(), QRect(112, 61, 153, 21));
    QCOMPARE(dlg.cboAlly()->pos(), QPoint(112, 88));
    QCOMPARE(dlg.cboStart()->pos(), QPoint(112, 116));
    QCOMPARE(dlg.lblRandom()->geometry(), dlg.cboStart()->geometry());
    QCOMPARE(dlg.lblRandom()->text(), QStringLiteral("{RANDOM}"));
    QCOMPARE(dlg.lblRandom()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(dlg.cmdOk()->geometry(), QRect(57, 324, 76, 26));
    QCOMPARE(dlg.cmdCancel()->geometry(), QRect(176, 324, 76, 26));
    QVERIFY(dlg.cmdOk()->isDefault());
    QCOMPARE(dlg.txtInfo(0)->geometry(), QRect(80, 48, 41, 19));
    QCOMPARE(dlg.txtInfo(7)->geometry(), QRect(152, 120, 73, 19));
    // txtInfo covers indexes 0 to 7 and gives nullptr past them.
    QCOMPARE(dlg.txtInfo(8), nullptr);
    QVERIFY(dlg.txtInfo(3)->alignment() & Qt::AlignRight);

    auto* frame = dlg.findChild<QGroupBox*>(QStringLiteral("fraBribe"));
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral(" &Bribe Information: "));
    QCOMPARE(frame->geometry(), QRect(32, 152, 245, 153));
    // The bribe boxes are children of fraBribe, so their geometry is relative to the group box.
    QCOMPARE(dlg.txtInfo(5)->parentWidget(), frame);

    QStringList labels;
    for (auto* label : dlg.findChildren<QLabel*>()) labels << label->text();
    for (const char* text :
         {"&Name (optional):", "Player &Type:", "&Allied with:", "Starting Position:", "IOU Pts.",
          "Cum. Bribe $", "Army:", "FBI:", "Polititions:", "Police:"})
        QVERIFY2(labels.contains(QString::fromLatin1(text)), text);
    // Every label with an & mnemonic needs a buddy, or its shortcut would have no control to move
    // the focus to.
    for (auto* label : dlg.findChildren<QLabel*>()) {
        if (label->text().contains(QLatin1Char('&')))
            QVERIFY2(label->buddy() != nullptr, qPrintable(label->text()));
    }
    for (const char* name : {"txtUserName", "chkHQ", "cboType", "cboAlly", "cboStart", "lblLabels4",
                             "txtInfo0", "txtInfo7", "cmdOk", "cmdCancel"})
        QVERIFY2(dlg.findChild<QWidget*>(QString::fromLatin1(name)), name);
}

// Labels and check boxes must be at least as wide as their size hint so that no text is clipped,
// and no label may start left of the dialog.
void TestFrmPlayer::textsFitTheirControls() {
    frmPlayer dlg;
    for (auto* label : dlg.findChildren<QLabel*>()) {
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        QVERIFY2(label->geometry().left() >= 0, qPrintable(label->text()));
    }
    for (auto* check : dlg.findChildren<QCheckBox*>())
        QVERIFY2(check->sizeHint().width() <= check->width(), qPrintable(check->text()));
    // Push buttons hint a minimum width of their own; only the caption must fit.
    for (auto* button : dlg.findChildren<QPushButton*>()) {
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(text + 12 <= button->width(), qPrintable(button->text()));
    }
    auto* frame = dlg.findChild<QGroupBox*>(QStringLiteral("fraBribe"));
    // The group box only has to hold its own minimum size hint.
    QVERIFY(frame->minimumSizeHint().width() <= frame->width());
}

// Players 1 and 2 exist, so the new player 3 gets the default name "<Player 3>", type 3 and
// Position 3. Each start entry carries its position number as item data.
void TestFrmPlayer::loadsNewThirdPlayer() {
    AddPlayer(*mDoc, 1);
    AddPlayer(*mDoc, 2);
    auto player = NewPlayer(3);
    frmPlayer dlg;
    dlg.Load(*player, *mDoc);

    QCOMPARE(dlg.txtUserName()->text(), QStringLiteral("<Player 3>"));
    QVERIFY(dlg.chkHQ()->isChecked());
    QCOMPARE(Items(dlg.cboType()),
             QStringList({"Human", "Computer Recruit", "Computer Rookie", "Computer Amatuer",
                          "Computer Veteran", "Computer Broke", "Computer Berserker"}));
    QCOMPARE(dlg.cboType()->currentText(), QStringLiteral("Computer Amatuer"));
    // A player being added is not offered as its own ally.
    QCOMPARE(Items(dlg.cboAlly()), QStringList({"<not allied>", "<Player 1>", "<Player 2>"}));
    QCOMPARE(dlg.cboAlly()->currentIndex(), 0);
    QCOMPARE(Items(dlg.cboStart()),
             QStringList({"Position 1", "Position 2", "Position 3", "Position 4"}));
    QCOMPARE(dlg.cboStart()->currentText(), QStringLiteral("Position 3"));
    QCOMPARE(dlg.cboStart()->currentData().toInt(), 3);
    // isHidden is checked before show and isVisible after, since no child is visible while its
    // window is not shown.
    QVERIFY(!dlg.cboStart()->isHidden());
    dlg.show();
    QVERIFY(dlg.cboStart()->isVisible());
    for (int i = 0; i < cPlayer::kBribeCount; ++i)
        QCOMPARE(dlg.txtInfo(i)->text(), QStringLiteral("0"));
}

// The player numbered 0 ("Nobody") is left out of the list. A named player is listed by its name,
// an unnamed one as "<Player n>".
void TestFrmPlayer::allyListSkipsNumberZero() {
    auto first = AddPlayer(*mDoc, 1);
    AddPlayer(*mDoc, 0)->PlayerName = QStringLiteral("Nobody");
    auto second = AddPlayer(*mDoc, 2);
    second->PlayerName = QStringLiteral("Rocco");
    frmPlayer dlg;
    // An existing player is listed with the others, itself included.
    dlg.Load(*second, *mDoc);
    QCOMPARE(Items(dlg.cboAlly()), QStringList({"<not allied>", "<Player 1>", "Rocco"}));
    // Item data holds the player number, so Rocco at index 2 carries 2.
    QCOMPARE(dlg.cboAlly()->itemData(2).toInt(), 2);
}

void TestFrmPlayer::loadSelectsAlly_data() {
    QTest::addColumn<int>("ally");
    QTest::addColumn<int>("index");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("player 2") << 2 << 2;
    QTest::newRow("unknown player") << 9 << -1;
}

// An ally number with no listed player selects nothing. Apply then stores 0, so an unknown ally is
// cleared rather than kept.
void TestFrmPlayer::loadSelectsAlly() {
    QFETCH(int, ally);
    QFETCH(int, index);
    AddPlayer(*mDoc, 1);
    AddPlayer(*mDoc, 2);
    auto player = NewPlayer(3);
    player->Ally = ally;
    frmPlayer dlg;
    dlg.Load(*player, *mDoc);
    QCOMPARE(dlg.cboAlly()->currentIndex(), index);
    dlg.Apply(player, *mDoc);
    QCOMPARE(player->Ally, index < 0 ? 0 : ally);
}

// Player 3 picks Position 1, which player 1 holds, so the two swap numbers. Player 2 keeps its own
// number, and Item(1) now finds the third player.
void TestFrmPlayer::choosingTakenPositionExchanges() {
    auto first = AddPlayer(*mDoc, 1);
    AddPlayer(*mDoc, 2);
    auto third = AddPlayer(*mDoc, 3);
    auto unit = std::make_shared<cUnit>();
    unit->Owner = 1;
    mDoc->Units.Add(unit);
    first->Ally = 1;

    frmPlayer dlg;
    dlg.Load(*third, *mDoc);
    dlg.cboStart()->setCurrentIndex(0);
    dlg.Apply(third, *mDoc);

    QCOMPARE(third->PID, 1);
    QCOMPARE(first->PID, 3);
    QCOMPARE(mDoc->Players.Item(2)->PID, 2);
    // Units and alliances keep their numbers, so they follow the position.
    QCOMPARE(unit->Owner, int16_t(1));
    QCOMPARE(mDoc->Players.Item(1), third);
    QCOMPARE(first->Ally, 1);
    // The exchange counts as a change to the document.
    QVERIFY(!mDoc->Saved());
}

void TestFrmPlayer::positionKept_data() {
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("pid");
    QTest::newRow("random start") << true << 2;
    QTest::newRow("number above the start points") << false << 5;
}

// These are two cases where the start list has nothing to select. With RandomStart the list is
// empty and hidden behind lblRandom, and number 5 lies above the four positions. In both, Apply
// keeps the player's number and leaves player 1 alone.
void TestFrmPlayer::positionKept() {
    QFETCH(bool, random);
    QFETCH(int, pid);
    mDoc->RandomStart = random;
    AddPlayer(*mDoc, 1);
    auto player = AddPlayer(*mDoc, pid);
    frmPlayer dlg;
    dlg.Load(*player, *mDoc);
    QCOMPARE(dlg.cboStart()->currentIndex(), -1);
    QCOMPARE(dlg.cboStart()->isHidden(), random);
    QCOMPARE(dlg.cboStart()->count(), random ? 0 : 4);
    QCOMPARE(dlg.lblRandom()->isHidden(), false);
    if (random) {
        dlg.show();
        QVERIFY(dlg.lblRandom()->isVisible());
        QVERIFY(!dlg.cboStart()->isVisible());
    }
    dlg.Apply(player, *mDoc);
    QCOMPARE(player->PID, pid);
    QCOMPARE(mDoc->Players.Item(1)->PID, 1);
}

// An emptied name is stored empty rather than replaced by "<Player 2>". Type index 6 is stored as
// type 6, because the type list's index is the code.
void TestFrmPlayer::appliesFields() {
    AddPlayer(*mDoc, 1);
    auto player = AddPlayer(*mDoc, 2);
    frmPlayer dlg;
    dlg.Load(*player, *mDoc);
    dlg.txtUserName()->setText(QString());
    dlg.chkHQ()->setChecked(false);
    dlg.cboType()->setCurrentIndex(6);
    dlg.cboAlly()->setCurrentIndex(2);  // itself: accepted as entered
    dlg.Apply(player, *mDoc);
    QCOMPARE(player->PlayerName, QString());
    QVERIFY(!player->HQ);
    QCOMPARE(player->PlayerType, 6);
    QCOMPARE(player->Ally, 2);
    QCOMPARE(player->PID, 2);
    QVERIFY(!mDoc->Saved());
}

// The expected values show how Apply reads a bribe box. Leading blanks are skipped and inner
// blanks dropped ("1 000" gives 1000). Reading stops at the first other character ("1,000" gives
// 1, "12abc" gives 12, "$500" gives 0), and "&H" starts a hexadecimal number. Fractions round half
// to even (250.5 gives 250, 251.5 gives 252). "2147483647.5" rounds to 2147483648, which is past
// the int32 range, so like the other out-of-range rows it leaves the old 77.
void TestFrmPlayer::readsBribes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    constexpr int kOld = 77;  // stays when the text's number does not fit
    QTest::newRow("leading blanks") << "  250" << 250;
    QTest::newRow("half to even down") << "250.5" << 250;
    QTest::newRow("half to even up") << "251.5" << 252;
    QTest::newRow("negative half") << "-3.5" << -4;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("dollar sign") << "$500" << 0;
    QTest::newRow("thousands comma") << "1,000" << 1;
    QTest::newRow("blank inside") << "1 000" << 1000;
    QTest::newRow("trailing letters") << "12abc" << 12;
    QTest::newRow("hexadecimal") << "&H10" << 16;
    QTest::newRow("largest") << "2147483647" << std::numeric_limits<int32_t>::max();
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int32_t>::min();
    QTest::newRow("too large") << "2147483648" << kOld;
    QTest::newRow("too small") << "-2147483649" << kOld;
    QTest::newRow("rounds out of range") << "2147483647.5" << kOld;
    QTest::newRow("huge exponent") << "1e300" << kOld;
}

void TestFrmPlayer::readsBribes() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    auto player = AddPlayer(*mDoc, 1);
    // Every bribe starts at 77, so a box written to the wrong index, or one not read at all, would
    // show up.
    for (int i = 0; i < cPlayer::kBribeCount; ++i) player->SetBribeInfo(i, 77);
    frmPlayer dlg;
    dlg.Load(*player, *mDoc);
    for (int i = 0; i < cPlayer::kBribeCount; ++i)
        QCOMPARE(dlg.txtInfo(i)->text(), QStringLiteral("77"));
    // Each box goes to the bribe value of its own index.
    dlg.txtInfo(5)->setText(text);
    dlg.txtInfo(6)->setText(QStringLiteral("6"));
    dlg.Apply(player, *mDoc);
    QCOMPARE(player->BribeInfo(5), expected);
    QCOMPARE(player->BribeInfo(6), 6);
    // Box 4 is left as Load filled it and must read back unchanged.
    QCOMPARE(player->BribeInfo(4), 77);
}

void TestFrmPlayer::unknownPlayerType_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("highest known") << 6 << 6;
    QTest::newRow("above") << 7 << -1;
    QTest::newRow("negative") << -1 << -1;
    QTest::newRow("far above") << 42 << -1;
}

// A stored type outside 0 to 6 selects nothing. Apply then writes the combo's index -1 back, so an
// unknown type becomes -1 rather than being kept.
void TestFrmPlayer::unknownPlayerType() {
    QFETCH(int, stored);
    QFETCH(int, index);
    auto player = AddPlayer(*mDoc, 1);
    player->PlayerType = stored;
    frmPlayer dlg;
    dlg.Load(*player, *mDoc);
    QCOMPARE(dlg.cboType()->currentIndex(), index);
    dlg.Apply(player, *mDoc);
    QCOMPARE(player->PlayerType, index);
}

void TestFrmPlayer::editConfirmed_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Enter key") << "enter";
    QTest::newRow("accepted without a button") << "accepted";
}

// The script takes the place of running the dialog: it edits the fields, then returns a result
// code. In the "accepted" row no button is pressed, so Edit must apply the changes on the Accepted
// result alone.
void TestFrmPlayer::editConfirmed() {
    QFETCH(QString, how);
    AddPlayer(*mDoc, 1);
    auto player = AddPlayer(*mDoc, 2);
    mPrompt->ScriptDialog([how](QDialog& d) {
        auto& dlg = static_cast<frmPlayer&>(d);
        dlg.txtUserName()->setText(QStringLiteral("Rocco"));
        dlg.txtInfo(1)->setText(QStringLiteral("1 000"));
        if (how == QLatin1String("accepted")) return int(QDialog::Accepted);
        if (how == QLatin1String("ok")) {
            dlg.cmdOk()->click();
        } else {
            // QDialog presses its default button on Enter only when that button is visible, so the
            // dialog is shown first and cmdOk, the default, takes the key.
            dlg.show();
            QTest::keyClick(dlg.txtUserName(), Qt::Key_Return);
        }
        return dlg.result();
    });
    QVERIFY(frmPlayer::Edit(player, *mDoc, *mPrompt, nullptr));
    // Exactly one dialog, frmPlayer, went through the prompt.
    QCOMPARE(mPrompt->DialogNames(), QStringList{"frmPlayer"});
    QCOMPARE(player->PlayerName, QStringLiteral("Rocco"));
    QCOMPARE(player->BribeInfo(1), 1000);
    QVERIFY(!mDoc->Saved());
}

void TestFrmPlayer::editCancelled_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Escape key") << "escape";
    QTest::newRow("close box") << "close";
    QTest::newRow("rejected without a button") << "rejected";
}

// Every field is changed, then the dialog is closed by Cancel, Escape, the close box, or a bare
// Rejected result. Afterwards both players must describe as before and the document must stay
// saved.
void TestFrmPlayer::editCancelled() {
    QFETCH(QString, how);
    AddPlayer(*mDoc, 1);
    auto player = AddPlayer(*mDoc, 2);
    const QString before = Describe(*player);
    const QString firstBefore = Describe(*mDoc->Players.Item(1));
    bool stillShown = true;
    mPrompt->ScriptDialog([how, &stillShown](QDialog& d) {
        auto& dlg = static_cast<frmPlayer&>(d);
        ChangeEverything(dlg);
        if (how == QLatin1String("rejected")) return int(QDialog::Rejected);
        dlg.show();
        if (how == QLatin1String("cancel")) dlg.cmdCancel()->click();
        if (how == QLatin1String("escape")) QTest::keyClick(&dlg, Qt::Key_Escape);
        if (how == QLatin1String("close")) dlg.close();
        // Records whether each way of closing really hid the dialog. The rejected row never shows
        // it, so that row is skipped at the check below.
        stillShown = dlg.isVisible();
        return dlg.result();
    });
    QVERIFY(!frmPlayer::Edit(player, *mDoc, *mPrompt, nullptr));
    if (how != QLatin1String("rejected")) QVERIFY(!stillShown);
    QCOMPARE(Describe(*player), before);
    // Player 1 is checked too, because the changed start position would have exchanged numbers
    // with it.
    QCOMPARE(Describe(*mDoc->Players.Item(1)), firstBefore);
    QVERIFY(mDoc->Saved());
}

// QTEST_MAIN provides the QApplication that these widgets need.
QTEST_MAIN(TestFrmPlayer)
#include "tst_frm_player.moc"
