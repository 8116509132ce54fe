/*
 * Shared helpers for the scenario document tests. MapText gives a small map in the map file's
 * format. ExampleLines and BuildExample give one worked example in two forms: ExampleLines as file
 * lines, BuildExample as values set through the document's fields. WriteFile and ReadBytes move
 * raw bytes to and from disk. Describe turns every compared field into one line each, so two
 * documents can be compared as plain string lists and any mismatch shows as a single differing
 * line.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include "VX_Scenario.h"

// Shared pieces of the scenario file tests: the worked example and a
// description of a document that compares every field.
namespace ScenarioFixture {

// A 32 x 32 map with four start points, in the map file's format.
inline QByteArray MapText() {
    // The BLOCKS section and the STARTPOINTS section each end with a row of -1 values. The four
    // rows before the STARTPOINTS terminator are the four start points.
    return "VER03\r\n\r\nXDIM 32\r\nYDIM 32\r\n\r\nBLOCKS\r\n   0   0  12\r\n  -1  -1  -1\r\n\r\n"
           "STARTPOINTS\r\n   1   2\r\n   5   1\r\n   9   9\r\n  20  20\r\n  -1  -1\r\n\r\n' "
           "test\r\n";
}

// Returns false if the file cannot be opened or if fewer bytes were written than given. An
// existing file is replaced.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(bytes) == bytes.size();
}

// An empty array stands both for a file that could not be opened and for an empty file, so callers
// cannot tell the two apart.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

// The lines of the worked example, without the comment line and the last empty line.
inline QByteArray ExampleLines() {
    const QStringList lines = {"VOD_VER10",
                               "",
                               "FUNDS 200000",
                               "MAP NewEqualFour.map",
                               "RANDOM 0",
                               "",
                               "PLAYER 1 0 1 User",
                               "PLAYER 2 3 1 Rocco",
                               "",
                               "VCOND 2 1 15 3",
                               "VCOND 3 2 12",
                               "",
                               "UNIT 0 1 10 12 1 0 Sal",
                               "UNIT 5 0 20 20 0 1",
                               "",
                               "ALLIANCE 2 1",
                               "",
                               "BRIBEADVANCE 1 2 5 10000",
                               "",
                               "SCENARIONAME {Harbor Town}",
                               "",
                               "STORYTEXT {Two gangs",
                               "fight over the harbor.}",
                               "",
                               "TIPTEXT {Buy the docks early.}",
                               "",
                               "OBJECTIVETEXT {Own fifteen gambling houses.}",
                               "",
                               "SUCCESSTEXT {The harbor is yours.}",
                               "",
                               "FAILURETEXT {Rocco wins.}",
                               "",
                               "COMMENTTEXT {}",
                               ""};
    // The last list entry is empty, so the join already ends in CRLF. The extra CRLF adds one
    // blank line, and the bytes end "COMMENTTEXT {}\r\n\r\n". toLatin1 is enough here because
    // every line is ASCII.
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// The worked example as a document, built through the document's own fields.
inline void BuildExample(VX_Scenario& doc) {
    // Only the players are cleared. Conditions and units are appended to whatever the document
    // already holds, so the document should start without any.
    doc.Players.Clear();
    auto user = std::make_shared<cPlayer>();
    user->InitPlayer(1);
    user->PlayerType = 0;
    user->PlayerName = QStringLiteral("User");
    // Bribe indices 2 and 3 form the pair for target player 2. This gives the file line
    // "BRIBEADVANCE 1 2 5 10000".
    user->SetBribeInfo(2, 5);
    user->SetBribeInfo(3, 10000);
    auto rocco = std::make_shared<cPlayer>();
    rocco->InitPlayer(2);
    rocco->PlayerName = QStringLiteral("Rocco");
    // Gives "ALLIANCE 2 1". Rocco keeps the type 3 and HQ set by InitPlayer, which matches "PLAYER
    // 2 3 1 Rocco".
    rocco->Ally = 1;
    doc.Players.Add(user);
    doc.Players.Add(rocco);
    auto c1 = std::make_shared<cCondition>();
    c1->VictoryType = 2;
    c1->PID = 1;
    c1->PlayerName = QStringLiteral("User");
    // Parameters fill from index 0 in file order, giving "VCOND 2 1 15 3". SequenceID is left for
    // Conditions.Add to assign.
    c1->SetParms(0, 15);
    c1->SetParms(1, 3);
    auto c2 = std::make_shared<cCondition>();
    c2->VictoryType = 3;
    c2->PID = 2;
    c2->PlayerName = QStringLiteral("Rocco");
    c2->SetParms(0, 12);
    doc.Conditions.Add(c1);
    doc.Conditions.Add(c2);
    auto sal = std::make_shared<cUnit>();
    sal->UnitType = 0;
    sal->Owner = 1;
    sal->X = 10;
    sal->Y = 12;
    // Salary and Stationary are the fifth and sixth UNIT fields: "UNIT 0 1 10 12 1 0 Sal".
    sal->Salary = true;
    sal->UnitName = QStringLiteral("Sal");
    auto car = std::make_shared<cUnit>();
    car->UnitType = 5;
    car->X = 20;
    car->Y = 20;
    // Owner is left at its default, which the file writes as 0 in "UNIT 5 0 20 20 0 1".
    car->Stationary = true;
    doc.Units.Add(sal);
    doc.Units.Add(car);
    doc.ScenarioName = QStringLiteral("Harbor Town");
    // Text indices do not follow the file's order. Index 0 is the story, 1 the objective, 2
    // success, 3 failure, 4 the tip and 5 the comment. The story's CRLF matches the line break
    // inside its braces.
    doc.SetMapText(0, QStringLiteral("Two gangs\r\nfight over the harbor."));
    doc.SetMapText(1, QStringLiteral("Own fifteen gambling houses."));
    doc.SetMapText(2, QStringLiteral("The harbor is yours."));
    doc.SetMapText(3, QStringLiteral("Rocco wins."));
    doc.SetMapText(4, QStringLiteral("Buy the docks early."));
    // An empty text is written as "COMMENTTEXT {}".
    doc.SetMapText(5, QString());
}

// Every field of a document, one per line, for comparing two documents.
inline QStringList Describe(const VX_Scenario& doc) {
    QStringList d;
    d << "name " + doc.ScenarioName << "map " + doc.MapName
      << QStringLiteral("funds %1 random %2").arg(doc.StartFunds()).arg(doc.RandomStart);
    // All kTextCount texts are listed by index, so a text stored under the wrong index shows as a
    // mismatch.
    for (int i = 0; i < VX_Scenario::kTextCount; ++i) d << "text " + doc.MapText(i);
    for (const auto& p : doc.Players) {
        QString bribes;
        for (int i = 0; i < cPlayer::kBribeCount; ++i)
            bribes += QStringLiteral(" %1").arg(p->BribeInfo(i));
        d << QStringLiteral("player %1 %2 %3 %4 ally %5 bribes%6")
                 .arg(p->PID)
                 .arg(p->PlayerType)
                 .arg(p->HQ)
                 .arg(p->PlayerName)
                 .arg(p->Ally)
                 .arg(bribes);
    }
    for (const auto& c : doc.Conditions) {
        QString parms;
        for (int i = 0; i < cCondition::kParmCount; ++i) {
            auto v = c->Parms(i);
            // An absent parameter shows as "-", which keeps it apart from a stored 0. Seventeen
            // significant digits make any two different doubles print differently.
            parms += v ? QStringLiteral(" %1").arg(*v, 0, 'g', 17) : QStringLiteral(" -");
        }
        // SequenceID is part of the line, so numbering differences are caught as well as content
        // differences.
        d << QStringLiteral("condition %1 type %2 pid %3 %4 parms%5")
                 .arg(c->SequenceID)
                 .arg(c->VictoryType)
                 .arg(c->PID)
                 .arg(c->PlayerName)
                 .arg(parms);
    }
    for (const auto& u : doc.Units) {
        // Units have no identifier, so they are compared by order and by every field.
        d << QStringLiteral("unit %1 %2 %3 %4 %5 %6 %7")
                 .arg(u->UnitType)
                 .arg(u->Owner)
                 .arg(u->X)
                 .arg(u->Y)
                 .arg(u->Salary)
                 .arg(u->Stationary)
                 .arg(u->UnitName);
    }
    return d;
}

}  // namespace ScenarioFixture
