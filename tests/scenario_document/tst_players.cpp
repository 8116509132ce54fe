/*
 * Tests cPlayer and its cPlayers collection. They cover the defaults set by InitPlayer, the
 * PLAYER, BRIBEADVANCE and ALLIANCE lines, bribe index bounds, the Title text for each player
 * type, and lookup and removal by PID when PIDs repeat.
 */
#include <QtTest>

#include "cPlayers.h"

class TestPlayers : public QObject {
    Q_OBJECT

private slots:
    void initPlayer();
    void playerEntry_data();
    void playerEntry();
    void bribeEntries_data();
    void bribeEntries();
    void allyEntry();
    void bribeIndexOutOfRange();
    void title_data();
    void title();
    void collection();
};

void TestPlayers::initPlayer() {
    cPlayer p;
    p.InitPlayer(2);
    QCOMPARE(p.PID, 2);
    QCOMPARE(p.PlayerName, QStringLiteral("<Player 2>"));
    QCOMPARE(p.PlayerType, 3);
    QVERIFY(p.HQ);
    QCOMPARE(p.Ally, 0);
    for (int i = 0; i < 8; ++i) QCOMPARE(p.BribeInfo(i), 0);
    // Defaults are type 3, HQ on, no ally and all eight bribe values 0. The name is built from the
    // PID.
    QCOMPARE(p.PlayerEntry(), QStringLiteral("PLAYER 2 3 1 <Player 2>\r\n"));
}

void TestPlayers::playerEntry_data() {
    QTest::addColumn<int>("pid");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hq");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    // Names are written as they stand, blanks included. An empty name leaves the trailing space.
    QTest::newRow("blanks kept") << 1 << 0 << false << "Big Tony"
                                 << "PLAYER 1 0 0 Big Tony\r\n";
    QTest::newRow("empty name") << 1 << 0 << true << ""
                                << "PLAYER 1 0 1 \r\n";
    // Negative PIDs and types are written without any check.
    QTest::newRow("negative") << -4 << -1 << true << "X"
                              << "PLAYER -4 -1 1 X\r\n";
}

void TestPlayers::playerEntry() {
    QFETCH(int, pid);
    QFETCH(int, type);
    QFETCH(bool, hq);
    QFETCH(QString, name);
    QFETCH(QString, entry);
    cPlayer p;
    p.InitPlayer(pid);
    p.PlayerType = type;
    p.HQ = hq;
    p.PlayerName = name;
    QCOMPARE(p.PlayerEntry(), entry);
}

void TestPlayers::bribeEntries_data() {
    QTest::addColumn<QList<int>>("bribes");
    QTest::addColumn<QString>("lines");
    // Bribe indices 2k and 2k+1 form the pair for target k+1. Here index 0 holds 5, giving target
    // 1, and index 5 holds 1000, giving target 3. A line is written only when the pair's sum is
    // non-zero.
    QTest::newRow("two targets") << QList<int>{5, 0, 0, 0, 0, 1000, 0, 0}
                                 << "BRIBEADVANCE 3 1 5 0\r\nBRIBEADVANCE 3 3 0 1000\r\n";
    // -5 and 5 sum to 0, so no line is written even though both values are non-zero.
    QTest::newRow("sum zero") << QList<int>{-5, 5, 0, 0, 0, 0, 0, 0} << "";
    QTest::newRow("none") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << "";
    // Indices 6 and 7 form the pair for target 4.
    QTest::newRow("police") << QList<int>{0, 0, 0, 0, 0, 0, 2, -1} << "BRIBEADVANCE 3 4 2 -1\r\n";
    // Two large values must not wrap into a negative sum and lose the line.
    QTest::newRow("large") << QList<int>{2000000000, 2000000000, 0, 0, 0, 0, 0, 0}
                           << "BRIBEADVANCE 3 1 2000000000 2000000000\r\n";
}

void TestPlayers::bribeEntries() {
    QFETCH(QList<int>, bribes);
    QFETCH(QString, lines);
    cPlayer p;
    p.InitPlayer(3);
    for (int i = 0; i < 8; ++i) p.SetBribeInfo(i, bribes[i]);
    QCOMPARE(p.BribeEntries(), lines);
}

void TestPlayers::allyEntry() {
    cPlayer p;
    p.InitPlayer(1);
    QCOMPARE(p.AllyEntry(), QString());
    p.Ally = 2;
    // A line is written only for a positive ally. Both 0 and -1 give an empty string.
    QCOMPARE(p.AllyEntry(), QStringLiteral("ALLIANCE 1 2\r\n"));
    p.Ally = -1;
    QCOMPARE(p.AllyEntry(), QString());
}

void TestPlayers::bribeIndexOutOfRange() {
    cPlayer p;
    p.InitPlayer(1);
    // Out-of-range indices are ignored on write and read back as 0, so no bribe line appears.
    p.SetBribeInfo(8, 7);
    p.SetBribeInfo(-1, 7);
    QCOMPARE(p.BribeInfo(8), 0);
    QCOMPARE(p.BribeInfo(-1), 0);
    QCOMPARE(p.BribeEntries(), QString());
}

void TestPlayers::title_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("human") << 0 << "Human";
    QTest::newRow("amatuer") << 3 << "Computer Amatuer";
    QTest::newRow("berserker") << 6 << "Computer Berserker";
    // Types outside the known set fall back to "Unknown type" followed by the number, negatives
    // included.
    QTest::newRow("unknown 7") << 7 << "Unknown type 7";
    QTest::newRow("unknown -2") << -2 << "Unknown type -2";
}

void TestPlayers::title() {
    QFETCH(int, type);
    QFETCH(QString, title);
    cPlayer p;
    p.InitPlayer(1);
    p.PlayerType = type;
    QCOMPARE(p.Title(), title);
}

void TestPlayers::collection() {
    cPlayers players;
    // PIDs repeat here, and each name records the count at the time of adding: "0", "1" and "2".
    for (int pid : {2, 1, 2}) {
        auto p = std::make_shared<cPlayer>();
        p->InitPlayer(pid);
        p->PlayerName = QString::number(players.Count());
        players.Add(p);
    }
    QCOMPARE(players.Count(), 3);
    // Item returns the first player with the given PID, here the one named "0". An unknown PID
    // gives null.
    QCOMPARE(players.Item(2)->PlayerName, QStringLiteral("0"));
    QVERIFY(!players.Item(9));
    // Removing an unknown PID changes nothing.
    players.Remove(9);
    QCOMPARE(players.Count(), 3);
    // Removes only the first player with PID 2. The later one, named "2", is then found by
    // Item(2).
    players.Remove(2);
    QCOMPARE(players.Item(2)->PlayerName, QStringLiteral("2"));
    QStringList order;
    for (const auto& p : players) order << p->PlayerName;
    // Iteration keeps insertion order.
    QCOMPARE(order, (QStringList{"1", "2"}));
    players.Clear();
    QCOMPARE(players.Count(), 0);
}

QTEST_GUILESS_MAIN(TestPlayers)
#include "tst_players.moc"
