#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// One victory condition: its type, the player it concerns and its parameters.
class cCondition {
public:
    static constexpr int kParmCount = 8;
    // Parameters each type uses, by type 1..9.
    static constexpr char kParmCounts[] = "121121462";

    int32_t VictoryType = 1;
    int32_t PID = 0;
    QString PlayerName;
    int32_t SequenceID = 0;
    // The line of the scenario file this was read from (1-based); 0 when it
    // was made in the editor.
    int FileLine = 0;

    // Parameter 0..7; absent when never set (and for any other index).
    std::optional<double> Parms(int Item) const;
    // Sets parameter 0..7; other indexes are ignored.
    void SetParms(int Item, std::optional<double> sInfoText);

    // How many parameters a condition type uses; 0 for a type outside 1..9.
    static int ParmCount(int32_t type);
    // The condition as a sentence for the editor's list.
    QString VictoryText() const;
    // The file line, ended by CR LF; empty for a type of 0 or below, which
    // has no line.
    QString Entry() const;

    // A number in its shortest plain decimal form: no exponent, "-" before a
    // negative value, as many decimals as it takes to read back the same value.
    static QString PlainNumber(double value);
    // The "##" pattern: the whole number, rounded half to even, no digits for 0.
    static QString WholePattern(double value);

    // Every field alike, the parameters included.
    bool operator==(const cCondition& other) const = default;

private:
    double Value(int Item) const { return Parms(Item).value_or(0.0); }
    int32_t Code(int Item) const;
    QString Num(int Item) const;

    std::array<std::optional<double>, kParmCount> mParms{};
};
